#pragma once
// Shared fixtures of the framework tests: acting on the next modal window, a sound player that records what it
// was asked to do, and PostgreSQL logins that really check passwords.
#include "framework/Sons.h"
#include "platform/Database.h"
#include "platform/Guard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

namespace Apoio
{

// Runs `act` on the next modal window (other than `ignorar`) once it is shown and active (window shortcuts
// such as Esc only work in the active window).
inline void naProximaModal(std::function<void(QWidget*)> act, QWidget* ignorar = nullptr)
{
    auto poll = std::make_shared<std::function<void()>>();
    auto tentativas = std::make_shared<int>(0);
    *poll = [act, poll, ignorar, tentativas] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != ignorar && m->isVisible() && (m->isActiveWindow() || ++*tentativas > 500)) {
            act(m);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
}

// Errors that reach the exception handler are recorded instead of shown (a shown error would wait for a click).
struct ErrosGravados {
    ErrosGravados()
    {
        setExceptionHandler([this](const std::exception& e) {
            mensagens << QString::fromUtf8(e.what());
            qWarning("erro: %s", e.what());
        });
    }
    ~ErrosGravados() { setExceptionHandler({}); }
    QStringList mensagens;
};

class TocadorGravador : public TocadorSom
{
public:
    TocadorGravador() { setTocadorSom(this); }
    ~TocadorGravador() override { setTocadorSom(nullptr); }
    bool tocar(const QString& arquivo) override
    {
        tocados << arquivo;
        return true;
    }
    void bipe() override { ++bipes; }
    QStringList tocados;
    int bipes = 0;
};

// The demo logins of the PostgreSQL test cluster must be checked by password (the cluster trusts every other
// login): puts a SCRAM rule for them first in the server's host rules and reloads. Done once per cluster.
inline void exigeSenhaNoPostgres(const QSqlDatabase& superusuario, const QStringList& papeis)
{
    QSqlQuery q(superusuario);
    QVERIFY(q.exec(QStringLiteral("SHOW hba_file")) && q.next());
    const QString arquivo = q.value(0).toString();
    QLockFile trava(QDir::temp().filePath(QStringLiteral("pesagem-hba.lock")));
    QVERIFY(trava.lock());
    QFile f(arquivo);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(arquivo));
    const QByteArray atual = f.readAll();
    f.close();
    const QByteArray regra =
        "host all " + papeis.join(u',').toLatin1() + " 127.0.0.1/32 scram-sha-256 # pesagem tests\n";
    if (!atual.contains(regra)) {
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(regra + atual);
        f.close();
        QVERIFY(q.exec(QStringLiteral("SELECT pg_reload_conf()")));
    }
    // The postmaster reloads on its signal, asynchronously: wait until a wrong password is refused.
    const QString nome = QStringLiteral("pesagem_teste_hba");
    bool recusada = false;
    for (int i = 0; i < 100 && !recusada; ++i) {
        {
            QSqlDatabase t = QSqlDatabase::cloneDatabase(superusuario, nome);
            t.setUserName(papeis.first());
            t.setPassword(QStringLiteral("senha-que-nao-existe"));
            recusada = !t.open();
            t.close();
        }
        QSqlDatabase::removeDatabase(nome);
        if (!recusada)
            QThread::msleep(50);
    }
    QVERIFY(recusada);
}

} // namespace Apoio
