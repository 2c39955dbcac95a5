// The operator message windows: lines and panel modes, F5, Esc, the error sound from the sounds folder (beep when
// the file is absent), the weight-release window with its log row, and the windows following the language.
#include "ApoioFramework.h"
#include "TestDb.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/U_ImpressaoEtiquetasMensagem.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "framework/U_MensagensPesagemDesossa.h"
#include "weighing/U_LoginLiberacaoPesagemDessosa.h"
#include "weighing/core/LiberacaoLog.h"
#include "weighing/core/LiberacaoUsuario.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace
{

// The sounds folder of a test: empty, or holding the error sound.
struct PastaTeste {
    // The folder member is created before this body runs, so its path is ready for the environment
    // variable. That variable holds for the whole process, so only one PastaTeste should exist at
    // a time, declared before the message window opens.
    explicit PastaTeste(bool comErro)
    {
        qputenv("PESAGEM_SONS_PASTA", dir.path().toLocal8Bit());
        if (comErro) {
            // The spelling, including the upper-case extension, matters on file systems that
            // distinguish case. The file object closes at the end of the block, so the file is
            // complete before the test goes on.
            QFile f(dir.filePath(QStringLiteral("erro.WAV")));
            f.open(QIODevice::WriteOnly);
            // Not a playable wave, just enough for the file to exist: the tests look at which path
            // is handed to the player, not at the sound.
            f.write("RIFF");
        }
    }
    // The body of a destructor runs before its members are destroyed, so the variable is gone
    // before QTemporaryDir deletes the folder it names.
    ~PastaTeste() { qunsetenv("PESAGEM_SONS_PASTA"); }
    QTemporaryDir dir;
};

} // namespace

// The sound tests share a pattern: a PastaTeste decides whether the wave file exists, and a
// TocadorGravador collects the played paths in tocados and counts beeps in bipes. Both are locals,
// so each test starts counting from zero.
class TestMensagens : public QObject
{
    Q_OBJECT
private slots:
    void exibeMensagemLinhasEF5()
    {
        PastaTeste pasta(false);
        Apoio::TocadorGravador som;
        // Repeated four times so that the text is too long for one line and the word wrap checked
        // below has a purpose.
        const QString longo =
            QString(QStringLiteral("O Produto 123 não está cadastrado como Matéria-Prima na OP 45! ")).repeated(4);
        bool painelOculto = false, quebra = false;
        int fonte = 0;
        // F_Mensagem points to a window only while ExibeMensagem runs. Everything to be checked
        // about its labels and panels is therefore copied into locals here.
        Apoio::naProximaModal([&](QWidget* m) {
            QCOMPARE(m, static_cast<QWidget*>(F_Mensagem));
            painelOculto = !F_Mensagem->Panel1->isVisible() && F_Mensagem->pnlMsgLinhas->isVisible();
            quebra = F_Mensagem->lblPnlMsg->wordWrap() && F_Mensagem->lblPnlMsg->text() == longo;
            fonte = F_Mensagem->lblPnlMsg->font().pointSize();
            QTest::keyClick(m, Qt::Key_Escape); // Esc does not close it
            QTest::keyClick(m, Qt::Key_Return);
            // Return may already have closed the window through its focused button. F5 is sent
            // only if it is still open, so either key can end the wait.
            if (m->isVisible())
                QTest::keyClick(m, Qt::Key_F5);
        });
        ExibeMensagem(longo, 20);
        QVERIFY(painelOculto);
        QVERIFY(quebra);
        // The second argument of ExibeMensagem arrives as the point size of the label's font.
        QCOMPARE(fonte, 20);
        QCOMPARE(F_Mensagem, nullptr); // released on return
        QCOMPARE(som.bipes, 1);        // no wave file: the system beep
        QVERIFY(som.tocados.isEmpty());
    }

    void somDoArquivoQuandoExiste()
    {
        PastaTeste pasta(true);
        Apoio::TocadorGravador som;
        Apoio::naProximaModal([](QWidget*) { F_Mensagem->btnOkMsg->click(); });
        ExibeMensagem(QStringLiteral("Peso Confirmado!"), 27);
        // One path and no beep: the wave file takes the place of the beep and is not played in
        // addition to it.
        QCOMPARE(som.tocados, QStringList{pasta.dir.filePath(QStringLiteral("erro.WAV"))});
        QCOMPARE(som.bipes, 0);
    }

    void modoPainelNaoEF5()
    {
        PastaTeste pasta(false);
        Apoio::TocadorGravador som;
        // Opens a new window for every call, hides two of its three buttons and lets the given
        // action close it. The window lives on this function's stack, so the action must not keep
        // the pointer after exec returns.
        auto abre = [](std::function<void(TF_Mensagem*)> age) {
            TF_Mensagem m(DonoMensagens());
            m.Panel1->setCaption(QStringLiteral("Deseja imprimir a etiqueta?"));
            m.SpeedButton1->setVisible(false);
            m.SpeedButton2->setVisible(false);
            Apoio::naProximaModal([&](QWidget*) { age(&m); });
            const int r = m.exec();
            return std::make_pair(r, m.pnlMsgLinhas->isVisible());
        };
        const auto nao = abre([](TF_Mensagem* m) { m->SpeedButton3->click(); });
        QCOMPARE(nao.first, 2); // Cancel
        QVERIFY(!nao.second);   // panel mode hides the lines panel
        const auto f5 = abre([](TF_Mensagem* m) { QTest::keyClick(m, Qt::Key_F5); });
        QCOMPARE(f5.first, 1); // OK
        // Two windows were opened, one per call of abre, and each gave one beep.
        QCOMPARE(som.bipes, 2);
    }

    void impressaoEtiquetasResultado_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("resultado");
        // Esc yields the same 7 as SpeedButton3, so leaving the window without a choice counts as
        // that button's answer.
        QTest::newRow("esc") << "esc" << 7;
        QTest::newRow("sim") << "SpeedButton2" << 6;
        QTest::newRow("nao") << "SpeedButton3" << 7;
        QTest::newRow("ok") << "SpeedButton1" << 1;
    }
    void impressaoEtiquetasResultado()
    {
        // Holds either the word esc or the object name of a button, which findChild uses to locate
        // it. Renaming a button in the window means changing the row as well.
        QFETCH(QString, acao);
        QFETCH(int, resultado);
        PastaTeste pasta(false);
        Apoio::TocadorGravador som;
        TF_ImpressaoEtiquetasMensagem m;
        m.Panel1->setCaption(QStringLiteral("Imprimir etiquetas?"));
        Apoio::naProximaModal([&](QWidget*) {
            if (acao == QLatin1String("esc"))
                QTest::keyClick(&m, Qt::Key_Escape);
            else
                m.findChild<QToolButton*>(acao)->click();
        });
        m.exec();
        // The answer is read from the member resultado; the return value of exec is not used.
        QCOMPARE(m.resultado, resultado);
        QCOMPARE(som.bipes, 1);
        QCOMPARE(m.montagem_pallet, 0);
    }

    void mensagemPadrao()
    {
        PastaTeste pasta(false);
        Apoio::TocadorGravador som;
        bool soOk = false;
        QString texto;
        Apoio::naProximaModal([&](QWidget* m) {
            // An unchecked cast: it relies on ExibeMensagemPadrao opening a TF_MensagemPadrao as
            // the next modal window.
            auto* p = static_cast<TF_MensagemPadrao*>(m);
            soOk = p->btnOk->isVisible() && !p->btnSim->isVisible() && !p->btnNao->isVisible();
            texto = p->lblMsg->text();
            QTest::keyClick(p, Qt::Key_Return); // the default button
        });
        // With false as the last argument the window is silent, and the second call with true
        // gives one beep. The spaces around the text are part of the case: the label must show it
        // without them.
        ExibeMensagemPadrao(QStringLiteral("  Etiqueta inválida!  "), 16, false);
        QVERIFY(soOk);
        QCOMPARE(texto, QStringLiteral("Etiqueta inválida!"));
        QCOMPARE(som.bipes, 0);
        Apoio::naProximaModal([](QWidget* m) { static_cast<TF_MensagemPadrao*>(m)->btnOk->click(); });
        ExibeMensagemPadrao(QStringLiteral("x"), 16, true);
        QCOMPARE(som.bipes, 1);
    }

    // Applies to the whole class, so the message tests that use no database are also repeated for
    // each engine.
    void initTestCase_data() { TestDb::addBackends(); }

    // The station's log row, as its GravaLog writes it.
    void liberacaoDePeso()
    {
        const QString backend = TestDb::currentBackend();
        TestDb::Fresh db(backend, true);
        ModuleSession s(db.url(), backend == QLatin1String("sqlite")
                                      ? QStringList{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=OPERADOR")}
                                      : QStringList{QStringLiteral("LANGUAGE=1")});
        Apoio::ErrosGravados erros;
        // The wrong password typed further down counts as a failed attempt, and counts left by an
        // earlier run would add to it.
        LimpaTentativasLogin();
        if (backend == QLatin1String("postgresql"))
            Apoio::exigeSenhaNoPostgres(s.hostConnection(), {QStringLiteral("supervisor"), QStringLiteral("operador")});
        PastaTeste pasta(false);
        Apoio::TocadorGravador som;
        auto linhasLog = [&] {
            return TestDb::scalar(s.host(), QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA_LOG"))
                .toInt();
        };

        // Starts as true although nothing was refused. The later check for false while the window
        // is still open shows that the window itself resets the flag through the pointer it was
        // given.
        bool Cancelou = true;
        int gravacoes = 0;
        // The callback needs the window, but the window takes the callback in its constructor. The
        // pointer breaks this circle and must be set after each construction, before exec can
        // trigger a log row.
        TF_MensagensPesagemDesossa* janela = nullptr;
        // Called by the window when the weight is released or refused. It reads Cancelou and
        // UsuarioLiberacao, so the window must have set both before it calls.
        auto GravaLog = [&] {
            ++gravacoes;
            LogLiberacao log;
            log.idPesagemDesossa = 77;
            log.data = QDateTime(QDate(2024, 3, 2), QTime(10, 0));
            log.usuario = UsuarioBanco();
            log.descricao = QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: 77 NÚMERO: 3 PESO: 99,00 ");
            log.idOrdemProducao = 5;
            // A refusal passes an empty name, which ends up as NULL in USUARIO_LIBERACAO. The last
            // query of this test counts the refusals that way.
            log.usuarioLiberacao = Cancelou ? QString() : janela->UsuarioLiberacao;
            GravaLogLiberacao(Database::dataBase(), log);
        };
        TF_MensagensPesagemDesossa m(nullptr, &Cancelou, GravaLog);
        janela = &m;
        m.Label1->setText(QStringLiteral("Peso Inválido !!! 99,00 acima do peso máximo 40,00"));
        // Makes one release attempt from the open weight window. The handler comes first because
        // the click returns only after the login window has closed, and m is passed since it is
        // already modal itself.
        auto continuarCom = [&](const QString& usuario, const QString& senha) {
            Apoio::naProximaModal(
                [usuario, senha](QWidget* w) {
                    // The checked cast proves that B_Continuar opened the login window and no
                    // other.
                    auto* login = qobject_cast<TF_LoginLiberacaoPesagemDesossa*>(w);
                    QVERIFY(login);
                    login->Edit1->setText(usuario);
                    login->Edit2->setFocus();
                    QTest::keyClicks(login->Edit2, senha);
                    QTest::keyClick(login->Edit2, Qt::Key_Return);
                },
                &m);
            m.B_Continuar->click();
        };
        bool esperandoSupervisor = false;
        Apoio::naProximaModal([&](QWidget*) {
            QCOMPARE(m.windowTitle(), QStringLiteral("Mensagem"));
            QVERIFY(!m.Panel_ToolBar->isVisible());
            QTest::keyClick(&m, Qt::Key_Escape); // the Esc item does nothing here
            // Two different refusals in a row: a wrong password, then a correct password of a user
            // without the release right. Neither may close the weight window.
            continuarCom(QStringLiteral("SUPERVISOR"), QStringLiteral("errada"));
            continuarCom(QStringLiteral("OPERADOR"), QStringLiteral("Operador#2024"));
            // Taken between the refusals and the accepted login, the only moment at which this
            // state can be seen.
            esperandoSupervisor = m.isVisible() && !Cancelou && gravacoes == 0;
            continuarCom(QStringLiteral("SUPERVISOR"), QStringLiteral("Supervisor#2024"));
        });
        m.exec();
        QVERIFY(esperandoSupervisor); // refused logins leave the window open, nothing logged
        QVERIFY(!m.isVisible());
        QVERIFY(!Cancelou);
        // Three logins were tried but the callback ran once, for the accepted one.
        QCOMPARE(gravacoes, 1);
        QCOMPARE(linhasLog(), 1);
        QCOMPARE(TestDb::scalar(s.host(), QStringLiteral("SELECT USUARIO_LIBERACAO FROM VALTA_PEC.PESAGEM_DESOSSA_LOG"))
                     .toString(),
                 QStringLiteral("SUPERVISOR"));
        // GravaLog sets no such value itself, so the 1 must come about when the row is written,
        // not in this test.
        QCOMPARE(
            TestDb::scalar(s.host(), QStringLiteral("SELECT LIBERACAO FROM VALTA_PEC.PESAGEM_DESOSSA_LOG")).toInt(), 1);
        QVERIFY(erros.mensagens.isEmpty());

        // Cancelar refuses the weight and logs it.
        TF_MensagensPesagemDesossa cancela(nullptr, &Cancelou, GravaLog);
        // Must point to the new window before exec, or a release would be logged with the name
        // held by the previous one.
        janela = &cancela;
        Apoio::naProximaModal([&](QWidget*) { cancela.B_Cancelar->click(); });
        cancela.exec();
        QVERIFY(Cancelou);
        QCOMPARE(gravacoes, 2);

        // The window's close command refuses the weight as Cancelar does, and the refusal is logged too.
        TF_MensagensPesagemDesossa fecha(nullptr, &Cancelou, GravaLog);
        janela = &fecha;
        Apoio::naProximaModal([&](QWidget*) { fecha.close(); });
        fecha.exec();
        QVERIFY(Cancelou);
        QCOMPARE(gravacoes, 3);
        // One release and two refusals make three rows, and the two refusals are the ones without
        // a releasing user.
        QCOMPARE(linhasLog(), 3);
        QCOMPARE(TestDb::scalar(s.host(), QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA_LOG WHERE "
                                                         "USUARIO_LIBERACAO IS NULL"))
                     .toInt(),
                 2);
    }

    // The open windows follow the language the dispatcher switches to; a screenshot shows the English texts.
    void idiomaIngles()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=3")});
        bool Cancelou = false;
        // The callback is left empty because this window is never released or cancelled, only
        // shown.
        TF_MensagensPesagemDesossa m(nullptr, &Cancelou, {});
        m.Label1->setText(QStringLiteral("Peso Inválido !!! 99,00 acima do peso máximo 40,00"));
        // The texts are already English right after construction, so the window takes the
        // session's language when it is built and not only on a later switch.
        QCOMPARE(m.B_Continuar->text(), QStringLiteral("&Continue"));
        QCOMPARE(m.B_Cancelar->toolTip(), QStringLiteral("Closes the Window"));
        QCOMPARE(m.windowTitle(), QStringLiteral("Message"));
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
        // QTRY_COMPARE keeps processing events and retries for a while, so the test does not
        // depend on the new texts being in place the moment setActiveLanguage returns.
        QTRY_COMPARE(m.B_Continuar->toolTip(), QStringLiteral("Liberación para Aceptar el Peso"));
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
        QTRY_COMPARE(m.B_Continuar->text(), QStringLiteral("&Continue"));
        // Built only after the switch back to 3, so it shows that a new window starts in the
        // language active at that time.
        TF_LoginLiberacaoPesagemDesossa login;
        QCOMPARE(login.windowTitle(), QStringLiteral("Release Login"));
        QCOMPARE(login.SpeedButton1->text(), QStringLiteral("&Cancel"));
        // show is used instead of exec, so the test goes on while the window is open. The picture
        // is taken only after the window system has exposed it.
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // The backend is part of the name, so the run on one engine does not overwrite the picture
        // of the other.
        const QString arquivo = QDir::current().filePath(QStringLiteral("tst_mensagens_%1_en.png").arg(db.backend()));
        QVERIFY(m.grab().save(arquivo));
        qInfo("screenshot: %s", qPrintable(arquivo));
        // The earlier switches happened before the window was shown; this one checks that a
        // visible window changes its texts too.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
        QTRY_COMPARE(m.B_Continuar->text(), QStringLiteral("&Continuar"));
        m.hide();
    }
};

// Runs the test functions in the order they are declared, once for each backend row.
QTEST_MAIN(TestMensagens)
#include "tst_mensagens.moc"
