// Supervisor release and password check on both engines: the database checks the password (PostgreSQL login,
// SQLite salted hash), the release needs the release right, passwords go as typed, failures lock the user.
#include "ApoioFramework.h"
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/core/SenhaHash.h"
#include "platform/Clock.h"
#include "weighing/U_LoginLiberacaoPesagemDessosa.h"
#include "weighing/U_VerificaSenha.h"
#include "weighing/core/LiberacaoUsuario.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPasswordDigestor>
#include <QToolButton>
#include <QtTest>

namespace
{

// Option list that the database tests of this class pass to ModuleSession. Both variants carry
// LANGUAGE=1, and liberacao compares the window title with its Portuguese text, so changing that
// entry breaks the comparison.
QStringList sessao(const QString& backend)
{
    // SQLite has no server users: the host names the session's user.
    if (backend == QLatin1String("sqlite"))
        return {QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=OPERADOR")};
    return {QStringLiteral("LANGUAGE=1")};
}

// Needs an open session, because it queries through its host and hands on its host connection.
// LimpaTentativasLogin takes no session: failed attempts are counted outside it, and those of an
// earlier test could otherwise lock SUPERVISOR here.
void preparaLogins(ModuleSession& s, const QString& backend)
{
    LimpaTentativasLogin();
    if (backend == QLatin1String("postgresql")) {
        // PostgreSQL roles belong to the server, not to one database, so a new test database does
        // not bring them along. Unquoted role names are stored in lower case, hence the spelling
        // here.
        QCOMPARE(TestDb::scalar(s.host(), QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname IN "
                                                         "('supervisor', 'operador')"))
                     .toInt(),
                 2);
        // Without a rule of their own these two roles would fall under the cluster's trust rule.
        // As servidorQueNaoPedeSenhaNaoLibera shows, even the right password is then answered with
        // CredencialInvalida.
        Apoio::exigeSenhaNoPostgres(s.hostConnection(), {QStringLiteral("supervisor"), QStringLiteral("operador")});
    }
}

// Reads the user code straight from the database, so that the window's UserCode is compared with
// an independent value. The source differs by engine: the role's oid on PostgreSQL, the ID of the
// application user row on SQLite.
qint64 codigoEsperado(ModuleSession& s, const QString& backend, const QString& usuario)
{
    // The name is lowered to match the stored role name: SUPERVISOR is looked up as supervisor. An
    // oid is an unsigned 32-bit number, so the cast to BIGINT keeps large ones positive. The
    // SQLite query below compares the name as passed, so callers give the upper-case spelling.
    if (backend == QLatin1String("postgresql"))
        return TestDb::scalar(s.host(), QStringLiteral("SELECT CAST(oid AS BIGINT) FROM pg_roles WHERE rolname = '%1'")
                                            .arg(usuario.toLower()))
            .toLongLong();
    return TestDb::scalar(s.host(),
                          QStringLiteral("SELECT ID FROM VALTA.USUARIO_APLICACAO WHERE USERNAME = '%1'").arg(usuario))
        .toLongLong();
}

// Types user and password into the open release login and presses Enter.
void digitaLogin(TF_LoginLiberacaoPesagemDesossa& login, const QString& usuario, const QString& senha)
{
    // The handler must be registered before exec, which does not return until the window closes.
    // The strings are captured by value; the window can be captured by reference because it
    // outlives its own exec.
    Apoio::naProximaModal([&login, usuario, senha](QWidget*) {
        login.Edit1->setText(usuario);
        login.Edit2->setFocus();
        QTest::keyClicks(login.Edit2, senha);
        QTest::keyClick(login.Edit2, Qt::Key_Return);
    });
    login.exec();
}

} // namespace

// Each test that needs a database builds its own, with its own session. The failed-attempt counts
// and the test clock live outside both, so tests that log in clear the counts first and
// tentativasBloqueiam resets the clock at its end.
class TestLiberacao : public QObject
{
    Q_OBJECT
private slots:
    // Global data: Qt Test runs every test function once per backend row, multiplied by the
    // function's own rows. The seven rows of liberacao thus run seven times on each engine.
    void initTestCase_data() { TestDb::addBackends(); }

    void hashSalgado()
    {
        const QString h = SenhaHash::gerar(QStringLiteral("Segredo#1"), SenhaHash::IteracoesMinimas);
        QVERIFY(!h.contains(QStringLiteral("Segredo")));
        // Two hashes of one password differ, so stored values cannot be compared as text. conferir
        // has to take the salt from the stored string and derive the key again.
        QVERIFY(h != SenhaHash::gerar(QStringLiteral("Segredo#1"), SenhaHash::IteracoesMinimas)); // a new salt
        QVERIFY(SenhaHash::conferir(QStringLiteral("Segredo#1"), h));
        QVERIFY(!SenhaHash::conferir(QStringLiteral("segredo#1"), h));
        // A stored value that is just the plain password is refused, although both texts are
        // equal: there is no fallback to a direct comparison.
        QVERIFY(!SenhaHash::conferir(QStringLiteral("Segredo#1"), QStringLiteral("Segredo#1")));
        // The prefix and the number of fields are right here, but the count is 0 and the salt and
        // key are empty. An empty key must not count as a match.
        QVERIFY(!SenhaHash::conferir(QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$0$$")));
    }

    void contagemDeIteracoesForaDosLimites_data()
    {
        QTest::addColumn<int>("iteracoes");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("one (cheap to guess)") << 1 << false;
        // One less than the floor is refused and the floor itself is accepted, which pins the
        // lower bound as inclusive.
        QTest::newRow("below the floor") << SenhaHash::IteracoesMinimas - 1 << false;
        QTest::newRow("floor") << SenhaHash::IteracoesMinimas << true;
        // Deriving this many would keep the station busy for hours: refused before any work.
        QTest::newRow("huge") << 2147483647 << false;
    }
    void contagemDeIteracoesForaDosLimites()
    {
        // A stored hash with a planted count and the right password: refused outside the bounds.
        QFETCH(int, iteracoes);
        QFETCH(bool, aceito);
        const QByteArray sal("0123456789abcdef");
        // qMin caps the work done by the test itself: the huge row runs only the floor's number of
        // rounds here, while conferir still reads 2147483647 from the text. For the rows up to the
        // floor the key is the correct one for the stated count, so a refusal there can only come
        // from the count.
        const QByteArray chave = QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, QByteArray("Segredo#1"), sal, qMin(iteracoes, SenhaHash::IteracoesMinimas), 32);
        // Four fields separated by a dollar sign: scheme, count, salt and key. Base64 has no
        // dollar sign, so neither the salt nor the key can be mistaken for a separator.
        const QString armazenado = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                       .arg(iteracoes)
                                       .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(chave.toBase64()));
        QCOMPARE(SenhaHash::conferir(QStringLiteral("Segredo#1"), armazenado), aceito);
    }

    // Where the server accepts a login without checking the password, a successful login proves
    // nothing. The release must therefore be refused for a wrong password and for the right one
    // alike.
    void servidorQueNaoPedeSenhaNaoLibera()
    {
        if (TestDb::currentBackend() != QLatin1String("postgresql"))
            QSKIP("server logins only");
        TestDb::Fresh db(QStringLiteral("postgresql"), true);
        ModuleSession s(db.url(), sessao(QStringLiteral("postgresql")));
        // preparaLogins is not used here: this test depends on a role that stays under the trust
        // rule.
        LimpaTentativasLogin();
        // A supervisor whose login the server trusts (the test cluster's rule for every role without its own).
        TestDb::exec(s.host(), QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                                              "'chefe_confiado') THEN CREATE ROLE chefe_confiado LOGIN PASSWORD "
                                              "'Chefe#2024'; END IF; END $$"));
        // Gives the user the release right and marks it active, so the refusal below cannot come
        // from a missing right. The role above is created only if absent, because it outlives the
        // test database, whereas this row is new each time.
        TestDb::exec(s.host(), QStringLiteral("INSERT INTO VALTA.USUARIO_APLICACAO (ID, USERNAME, NOME, "
                                              "PERMITE_LIBERACAO, ATIVO) VALUES (9100, 'CHEFE_CONFIADO', 'Chefe', 1, "
                                              "1)"));
        for (const QString& senha : {QStringLiteral("qualquer"), QStringLiteral("Chefe#2024")})
            QCOMPARE(VerificaLiberacao(Database::dataBase(), QStringLiteral("CHEFE_CONFIADO"), senha).motivo,
                     ResultadoLiberacao::Motivo::CredencialInvalida);
    }

    void liberacao_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("liberado");
        QTest::newRow("supervisor") << "SUPERVISOR"
                                    << "Supervisor#2024" << true;
        // Together with the row for the password in lower case this fixes the rule: letter case is
        // ignored in the user name but counts in the password.
        QTest::newRow("supervisor em minusculas") << "supervisor"
                                                  << "Supervisor#2024" << true;
        QTest::newRow("senha errada") << "SUPERVISOR"
                                      << "errada" << false;
        QTest::newRow("senha vai como digitada") << "SUPERVISOR"
                                                 << "supervisor#2024" << false;
        QTest::newRow("senha vazia") << "SUPERVISOR"
                                     << "" << false;
        // The credentials are right and only the release right is missing, so this row fails at a
        // later condition than the wrong passwords do.
        QTest::newRow("operador sem direito") << "OPERADOR"
                                              << "Operador#2024" << false;
        QTest::newRow("usuario inexistente") << "FULANO"
                                             << "Supervisor#2024" << false;
    }
    void liberacao()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, liberado);
        const QString backend = TestDb::currentBackend();
        // The session is declared after the database and is therefore destroyed first, so it is
        // closed before its database goes away.
        TestDb::Fresh db(backend, true);
        ModuleSession s(db.url(), sessao(backend));
        Apoio::ErrosGravados erros;
        preparaLogins(s, backend);
        TF_LoginLiberacaoPesagemDesossa login;
        QCOMPARE(login.windowTitle(), QStringLiteral("Login para Liberação"));
        // What the open window shows is copied into locals and checked after exec. A failing check
        // inside the handler would leave only the handler, before the keys that close the window.
        QString preenchido;
        bool senhaComFoco = false;
        Apoio::naProximaModal([&](QWidget*) {
            preenchido = login.Edit1->text();
            // focusWidget names the child that holds the focus within the window, even when the
            // desktop has not made that window active.
            senhaComFoco = login.focusWidget() == login.Edit2;
            login.Edit1->setText(usuario);
            login.Edit2->setFocus();
            QTest::keyClicks(login.Edit2, senha);
            QTest::keyClick(login.Edit2, Qt::Key_Return);
        });
        login.exec();
        QCOMPARE(preenchido, UsuarioBanco()); // the session's user, as the window opens
        QVERIFY(senhaComFoco);
        QVERIFY(!login.isVisible());
        QVERIFY(login.Edit2->text().isEmpty()); // the password does not stay in the window
        QCOMPARE(login.Conected, liberado);
        if (liberado) {
            // Username keeps the spelling as typed: the lower-case row expects supervisor here,
            // while its code is still looked up under SUPERVISOR.
            QCOMPARE(login.Username, usuario);
            QCOMPARE(login.UserCode, codigoEsperado(s, backend, QStringLiteral("SUPERVISOR")));
            // Rules out a match of two zeros, since 0 is also the code of a window without a
            // release.
            QVERIFY(login.UserCode > 0);
        } else {
            QVERIFY(login.Username.isEmpty());
            QCOMPARE(login.UserCode, qint64(0));
        }
        // A refused login is an ordinary result and must not be recorded as an error.
        QVERIFY(erros.mensagens.isEmpty());
    }

    void falhaMantemUsuarioEEscCancela()
    {
        const QString backend = TestDb::currentBackend();
        TestDb::Fresh db(backend, true);
        ModuleSession s(db.url(), sessao(backend));
        preparaLogins(s, backend);
        TF_LoginLiberacaoPesagemDesossa login;
        digitaLogin(login, QStringLiteral("SUPERVISOR"), QStringLiteral("Supervisor#2024"));
        QVERIFY(login.Conected);
        const qint64 codigo = login.UserCode;
        // The same window object is used again. A refusal clears Conected but keeps the name and
        // code of the last release, so a caller must look at Conected before using them.
        digitaLogin(login, QStringLiteral("OPERADOR"), QStringLiteral("Operador#2024"));
        QVERIFY(!login.Conected);
        QCOMPARE(login.Username, QStringLiteral("SUPERVISOR"));
        QCOMPARE(login.UserCode, codigo);

        TF_LoginLiberacaoPesagemDesossa outro;
        Apoio::naProximaModal([&](QWidget*) {
            QTest::keyClicks(outro.Edit2, QStringLiteral("Supervisor#2024"));
            QTest::keyClick(outro.Edit2, Qt::Key_Escape);
        });
        outro.exec();
        QVERIFY(!outro.Conected);
        QVERIFY(!outro.isVisible());
    }

    void tentativasBloqueiam()
    {
        const QString backend = TestDb::currentBackend();
        TestDb::Fresh db(backend, true);
        ModuleSession s(db.url(), sessao(backend));
        preparaLogins(s, backend);
        QDateTime agora = QDateTime::currentDateTime();
        // The clock reads agora by reference, so the test can move time forward by changing the
        // variable instead of waiting.
        setRelogioLocalParaTeste([&agora] { return agora; });
        for (int i = 0; i < TentativasAntesDoBloqueio; ++i)
            QVERIFY(
                !VerificaLiberacao(Database::dataBase(), QStringLiteral("SUPERVISOR"), QStringLiteral("x")).liberado());
        // The failures were made as SUPERVISOR and this call uses supervisor with the right
        // password. The lock therefore covers both spellings and holds even against a correct
        // password.
        const ResultadoLiberacao bloqueado =
            VerificaLiberacao(Database::dataBase(), QStringLiteral("supervisor"), QStringLiteral("Supervisor#2024"));
        QCOMPARE(bloqueado.motivo, ResultadoLiberacao::Motivo::Bloqueado);
        // One second past the lock period, so the result does not hang on how the exact boundary
        // is treated.
        agora = agora.addSecs(SegundosDeBloqueio + 1);
        QVERIFY(VerificaLiberacao(Database::dataBase(), QStringLiteral("SUPERVISOR"), QStringLiteral("Supervisor#2024"))
                    .liberado());
        // Removes the lambda, which refers to the local variable agora, before that variable
        // ceases to exist.
        setRelogioLocalParaTeste({});
    }

    void verificaSenhaRepeteAteAcertar()
    {
        const QString backend = TestDb::currentBackend();
        TestDb::Fresh db(backend, true);
        ModuleSession s(db.url(), sessao(backend));
        Apoio::ErrosGravados erros;
        preparaLogins(s, backend);
        TF_VerificaSenha v;
        QStringList mensagens;
        bool abertaDepoisDoErro = false;
        Apoio::naProximaModal([&](QWidget*) {
            v.Usuario->setFocus();
            // Selecting everything first makes the typed name replace whatever the field already
            // holds. The name is typed in lower case and read back as OPERADOR further down.
            v.Usuario->selectAll();
            QTest::keyClicks(v.Usuario, QStringLiteral("operador"));
            QTest::keyClick(v.Usuario, Qt::Key_Return); // to the password
            QTest::keyClicks(v.Senha, QStringLiteral("errada"));
            // Registered before the Esc key, because that key opens the message box and returns
            // only once the box is closed. The window v is already modal at this point, and the
            // handler has to receive the box instead.
            Apoio::naProximaModal(
                [&](QWidget* m) {
                    auto* box = static_cast<QMessageBox*>(m);
                    mensagens << box->text();
                    box->buttons().first()->click();
                },
                &v);
            QTest::keyClick(v.Senha, Qt::Key_Escape); // Esc attempts the check like OK
            abertaDepoisDoErro = v.isVisible() && v.focusWidget() == v.Senha;
            // Typed without clearing the field. The check passes only if the failed attempt left
            // nothing of the old password in front of the new one.
            QTest::keyClicks(v.Senha, QStringLiteral("Operador#2024"));
            QTest::keyClick(v.Senha, Qt::Key_Return);
        });
        const int r = v.exec();
        // Exactly one message: the wrong password produced it and the second attempt passed
        // silently.
        QCOMPARE(mensagens, QStringList{QStringLiteral("Senha e usuário não combinam !")});
        QVERIFY(abertaDepoisDoErro);
        QCOMPARE(r, int(QDialog::Accepted));
        QVERIFY(v.Conectou); // credentials only: the caller checks its own permission
        QCOMPARE(v.Usuario->text(), QStringLiteral("OPERADOR"));

        TF_VerificaSenha cancela;
        Apoio::naProximaModal([&](QWidget*) { cancela.SpeedButton1->click(); });
        QCOMPARE(cancela.exec(), int(QDialog::Rejected));
        QVERIFY(!cancela.Conectou);
        QVERIFY(erros.mensagens.isEmpty());
    }
};

// Supplies main with a QApplication, which the windows need. The moc include after it is required
// because a Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestLiberacao)
#include "tst_liberacao.moc"
