// Several stations registering on one order at once, as separate processes on both engines, and stations killed
// at random moments of their registrations: numbers stay unique and gap-free, no committed weighing is lost, and
// every weighing, box and quarter is complete or absent; SQLite keeps no super-journal of the killed commits. A
// station stopped while it holds the order's lock stalls the others for seconds, not for good.
#include "PlantaRegistro.h"
#include "TestDb.h"
#include "platform/ErroBloqueio.h"
#include "platform/Query.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QUrl>
#include <QtTest>
#include <csignal>
#include <memory>

namespace
{

const QString kCarga = QStringLiteral(PESAGEM_BIN_DIR "/pesagem-carga");

// Boxes FIRST .. FIRST+n-1 of the cut in stock, for the runs that consume them.
void criaCaixas(Planta& planta, qlonglong primeira, int n)
{
    Query q(planta.db(), QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                        "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES "
                                        "(:ID, :NUMERO, 101, 10, 10, 0, 0)"));
    for (int k = 0; k < n; k += 2) {
        q.bind(QStringLiteral("ID"), primeira + k)
            .bind(QStringLiteral("NUMERO"), QStringLiteral("C%1").arg(primeira + k))
            .exec();
    }
}

std::unique_ptr<QProcess> inicia(const QString& url, qlonglong primeira, int pesagens, int pecas,
                                 const QStringList& extra = {})
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(kCarga);
    p->setArguments(QStringList{QStringLiteral("--db"), url, QStringLiteral("--ordem"), QString::number(kOrdem),
                                QStringLiteral("--caixa"), QString::number(primeira), QStringLiteral("--pesagens"),
                                QString::number(pesagens), QStringLiteral("--pecas"), QString::number(pecas),
                                QStringLiteral("--terminal"), QStringLiteral("T%1").arg(primeira)} +
                    extra);
    p->start();
    return p;
}

// SIGKILL to a driver still running. A driver that already ended has no pid (0), and kill(0) would hit this
// test's whole process group.
void mata(QProcess& p)
{
    const qint64 pid = p.processId();
    if (pid > 0 && p.state() != QProcess::NotRunning)
        ::kill(pid_t(pid), SIGKILL);
}

// The ids a driver reported as committed.
QSet<qlonglong> confirmadas(QProcess& p)
{
    QSet<qlonglong> ids;
    for (const QByteArray& linha : p.readAllStandardOutput().split('\n'))
        if (linha.startsWith("ok "))
            ids.insert(linha.mid(3).toLongLong());
    return ids;
}

// The super-journals that interrupted commits left in an SQLite plant's folder.
QStringList superJournais(const QString& url)
{
    return QDir(url.mid(int(qstrlen("sqlite:")))).entryList({QStringLiteral("main.db-mj*")}, QDir::Files);
}

// The process state letter of /proc/PID/stat ('T' when stopped).
char estadoProcesso(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray linha = f.readAll();
    const int fim = linha.lastIndexOf(')');
    return fim > 0 && fim + 2 < linha.size() ? linha.at(fim + 2) : '?';
}

qlonglong conta(Planta& planta, const char* sql)
{
    return planta.valor(QString::fromUtf8(sql)).toLongLong();
}

// The all-or-nothing rules over what the drivers left, and every reported weighing present.
void verificaBanco(Planta& planta, const QSet<qlonglong>& reportadas)
{
    // Numbers unique and without gaps: 1..count.
    QCOMPARE(conta(planta, "SELECT COUNT(*) - COUNT(DISTINCT NUMERO) FROM VALTA_PEC.PESAGEM_DESOSSA"), 0);
    QCOMPARE(conta(planta, "SELECT COALESCE(MAX(NUMERO), 0) - COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"), 0);
    // Every weighing consumed its box.
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA P LEFT JOIN VALTA_PCP.LOTE_ENTRADA L ON "
                           "L.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA WHERE L.ID_LOTE_ENTRADA IS NULL OR L.CANCELADO <> 1"),
             0);
    // Every quarter has its box and the weighing that consumed it.
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PCP.QUARTEIO Q WHERE NOT EXISTS (SELECT 1 FROM "
                           "VALTA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA) OR NOT EXISTS "
                           "(SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA P WHERE P.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA)"),
             0);
    // No consumed box without its weighing, no quarter box without its quarter, no box number twice.
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.CANCELADO = 1 AND NOT EXISTS "
                           "(SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA P WHERE P.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)"),
             0);
    QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.ORIGEM = 'QA' AND NOT EXISTS "
                           "(SELECT 1 FROM VALTA_PCP.QUARTEIO Q WHERE Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)"),
             0);
    QCOMPARE(conta(planta, "SELECT COUNT(*) - COUNT(DISTINCT NUMERO_CAIXA) FROM VALTA_PCP.LOTE_ENTRADA"), 0);
    QSet<qlonglong> gravadas;
    Query q(planta.db(), QStringLiteral("SELECT ID_PESAGEM_DESOSSA FROM VALTA_PEC.PESAGEM_DESOSSA"));
    q.exec();
    while (q.next())
        gravadas.insert(q.value(0).toLongLong());
    for (qlonglong id : reportadas)
        QVERIFY2(gravadas.contains(id), qPrintable(QStringLiteral("committed weighing %1 lost").arg(id)));
}

} // namespace

class TstRegistroConcorrencia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase() { QVERIFY2(QFile::exists(kCarga), qPrintable(kCarga)); }

    // Four stations, 60 confirmations each (two of them weighing two-piece hook racks): 360 weighings.
    void quatroEstacoes()
    {
        Planta planta(TestDb::currentBackend());
        constexpr int kPesagens = 60;
        planta.db().startTransaction();
        for (int j = 0; j < 4; ++j)
            criaCaixas(planta, 100000 * (j + 1), kPesagens);
        planta.db().commit();
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int j = 0; j < 4; ++j)
            estacoes.push_back(inicia(planta.url(), 100000 * (j + 1), kPesagens, j < 2 ? 1 : 2));
        QSet<qlonglong> reportadas;
        for (auto& e : estacoes) {
            QVERIFY(e->waitForFinished(180000));
            const QByteArray erro = e->readAllStandardError();
            QVERIFY2(e->exitStatus() == QProcess::NormalExit && e->exitCode() == 0, erro.constData());
            reportadas += confirmadas(*e);
        }
        QCOMPARE(reportadas.size(), 2 * kPesagens * 1 + 2 * kPesagens * 2);
        QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"), qlonglong(reportadas.size()));
        verificaBanco(planta, reportadas);
    }

    // Two stations at a time, each killed at a random moment of its loop, 70 rounds per engine.
    void estacoesMortas()
    {
        Planta planta(TestDb::currentBackend());
        constexpr int kRodadas = 70;
        constexpr int kPesagens = 60;
        planta.db().startTransaction();
        for (int t = 0; t < kRodadas * 2; ++t)
            criaCaixas(planta, 1000000 + 1000 * t, kPesagens);
        planta.db().commit();
        QRandomGenerator sorte(20261215);
        QSet<qlonglong> reportadas;
        for (int t = 0; t < kRodadas; ++t) {
            std::unique_ptr<QProcess> a = inicia(planta.url(), 1000000 + 1000 * (2 * t), kPesagens, 1 + t % 2);
            std::unique_ptr<QProcess> b = inicia(planta.url(), 1000000 + 1000 * (2 * t + 1), kPesagens, 1);
            QVERIFY(a->waitForStarted() && b->waitForStarted());
            const int ta = 20 + int(sorte.bounded(250)), tb = 20 + int(sorte.bounded(250));
            QTest::qWait(std::min(ta, tb));
            QProcess* primeiro = ta <= tb ? a.get() : b.get();
            QProcess* segundo = ta <= tb ? b.get() : a.get();
            mata(*primeiro);
            QTest::qWait(std::abs(ta - tb));
            mata(*segundo);
            for (QProcess* p : {a.get(), b.get()}) {
                QVERIFY(p->state() == QProcess::NotRunning || p->waitForFinished(30000));
                if (p->exitStatus() == QProcess::NormalExit)
                    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
                reportadas += confirmadas(*p);
            }
            if (t % 10 == 9) {
                verificaBanco(planta, reportadas);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(!reportadas.isEmpty());
        verificaBanco(planta, reportadas);
        if (TestDb::currentBackend() != QLatin1String("sqlite"))
            return;
        // Each opening removes what the kills before it left: the next station to open finds none.
        const QStringList deixados = superJournais(planta.url());
        qInfo() << "super-journals left by the last round's kills:" << deixados.size();
        Database proxima(QStringLiteral("Proxima"));
        proxima.open(planta.url());
        QCOMPARE(superJournais(planta.url()), QStringList());
        verificaBanco(planta, reportadas);
    }

    // A station stopped (SIGSTOP, as a frozen terminal) inside its registration, holding the order's lock: another
    // station's registration on the order gives up after the lock time limit with the clear message and records
    // nothing; once the idle-in-transaction limit ends the stopped station's session, the order takes weighings
    // again; the stopped station, resumed, records nothing and says so.
    void estacaoParadaNaoPrendeAOrdem()
    {
        if (TestDb::currentBackend() != QLatin1String("postgresql"))
            QSKIP("the lock and idle-session limits of the PostgreSQL server");
        {
            Planta padrao(TestDb::currentBackend());
            QCOMPARE(padrao.valor(QStringLiteral("SELECT current_setting('lock_timeout')")).toString(),
                     QStringLiteral("5s"));
            QCOMPARE(padrao.valor(QStringLiteral("SELECT current_setting('idle_in_transaction_session_timeout')"))
                         .toString(),
                     QStringLiteral("30s"));
        }
        qputenv("PESAGEM_BANCO_TEMPO_LIMITE_BLOQUEIO", "2");
        qputenv("PESAGEM_BANCO_TEMPO_LIMITE_TRANSACAO_OCIOSA", "8");
        const auto restaura = qScopeGuard([] {
            qunsetenv("PESAGEM_BANCO_TEMPO_LIMITE_BLOQUEIO");
            qunsetenv("PESAGEM_BANCO_TEMPO_LIMITE_TRANSACAO_OCIOSA");
        });
        Planta planta(TestDb::currentBackend());
        criaCaixas(planta, 300000, 4);
        std::unique_ptr<QProcess> parada =
            inicia(planta.url(), 300000, 4, 1, {QStringLiteral("--para-antes-do-commit"), QStringLiteral("2")});
        const auto continua = qScopeGuard([&] {
            if (parada->processId() > 0)
                ::kill(pid_t(parada->processId()), SIGCONT);
        });
        QByteArray saida;
        QTRY_VERIFY_WITH_TIMEOUT((saida += parada->readAllStandardOutput()).contains("parado 2"), 30000);
        QTRY_COMPARE(estadoProcesso(parada->processId()), 'T');
        QCOMPARE(saida.count("ok "), 2);

        QElapsedTimer t;
        t.start();
        QString mensagem;
        try {
            planta.registra(pedidoBalanca(), {Peso::gramas(12000)});
        } catch (const ErroBloqueio& e) {
            mensagem = e.mensagem();
            QVERIFY2(e.tecnica().contains(QLatin1String("lock")), qPrintable(e.tecnica()));
        }
        QCOMPARE(mensagem, QStringLiteral("Outra estação está gravando nesta ordem de produção neste momento e a "
                                          "espera terminou. Nada foi gravado: repita a operação."));
        QVERIFY2(t.elapsed() >= 1500 && t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"), 2);
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'idle in "
                                           "transaction' AND pid <> pg_backend_pid() AND datname = "
                                           "current_database()"))
                     .toInt(),
                 1);

        // The server ends the stopped station's session; the operator's repeat is recorded.
        QTRY_COMPARE_WITH_TIMEOUT(planta
                                      .valor(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid <> "
                                                            "pg_backend_pid() AND datname = current_database()"))
                                      .toInt(),
                                  0, 15000);
        const ResultadoRegistro r = planta.registra(pedidoBalanca(), {Peso::gramas(12000)});
        QCOMPARE(r.idsPesagem.size(), size_t(1));

        ::kill(pid_t(parada->processId()), SIGCONT);
        QVERIFY(parada->waitForFinished(30000));
        QCOMPARE(parada->exitCode(), 1);
        QVERIFY2(parada->readAllStandardError().contains("pesagem-carga: "), "no error reported");
        QCOMPARE((saida + parada->readAllStandardOutput()).count("ok "), 2);
        QCOMPARE(conta(planta, "SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"), 3);
        QCOMPARE(conta(planta, "SELECT COUNT(DISTINCT NUMERO) * 10 + MAX(NUMERO) FROM VALTA_PEC.PESAGEM_DESOSSA"), 33);
        QCOMPARE(conta(planta, "SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 300002"), 0);
    }
};

QTEST_GUILESS_MAIN(TstRegistroConcorrencia)
#include "tst_registro_concorrencia.moc"
