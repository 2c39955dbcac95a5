// The host contract: session rows, DBSync, language, the clock check of the modal board and LibExit.
#include "TestDb.h"
#include "entry/PesagemDesossa.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Formato.h"
#include "platform/Guard.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace
{
// Closes the next modal window that appears and remembers what it was.
struct ModalWatcher {
    QString className;
    QString text;
    bool seen = false;
    void arm()
    {
        QTimer::singleShot(50, [this] { poll(); });
    }
    void poll()
    {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) {
            QTimer::singleShot(20, [this] { poll(); });
            return;
        }
        seen = true;
        className = QString::fromLatin1(m->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(m))
            text = box->text();
        m->close();
    }
};

int sessionRows(TestDb::Connection& c)
{
    return TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM valta.valta_session")).toInt();
}
} // namespace

class TestEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }

    void dbsyncAppliesLanguage_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("menuText");
        QTest::newRow("english") << QStringList{QStringLiteral("USER NAME=op"), QStringLiteral("LANGUAGE=3")} << 3
                                 << QStringLiteral("Copy technical information");
        QTest::newRow("spanish") << QStringList{QStringLiteral("LANGUAGE=2")} << 2
                                 << QStringLiteral("Copiar información técnica");
        QTest::newRow("absent") << QStringList{QStringLiteral("USER NAME=op")} << 1
                                << QStringLiteral("Copiar informações técnicas");
        QTest::newRow("not a number") << QStringList{QStringLiteral("LANGUAGE=x")} << 1
                                      << QStringLiteral("Copiar informações técnicas");
    }
    void dbsyncAppliesLanguage()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, language);
        QFETCH(QString, menuText);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url(), rows);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), language);
        QTRY_COMPARE(F_Erro->Copiarinformaestcnicas1->text(), menuText); // retranslation is posted
        QCOMPARE(sessionRows(s.host()), 0);
        // Numbers follow the language; the host's own locale is left as it was.
        QCOMPARE(FormataMascara(QStringLiteral("#,##0.000"), 1234.5),
                 language == 3 ? QStringLiteral("1,234.500") : QStringLiteral("1.234,500"));
        QCOMPARE(QLocale().name(), QLocale::system().name());
    }

    void sessionRowsOrderedMarkerRemovedPasswordDropped()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        TestDb::Connection other(db.url());
        // Another station's connection keeps its own rows.
        TestDb::exec(other, QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES "
                                           "('*BDE*LANGUAGE', '2', 1)"));
        TestDb::Connection host(db.url());
        TestDb::exec(host, QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES "
                                          "('*BDE*SERVER*BDE* NAME', 'srv', 3), ('*BDE*USER NAME', 'op', 1), "
                                          "('*BDE*PASSWORD', 'segredo', 2), ('*BDE*LANGUAGE', '3', 4), "
                                          "('OTHER', 'kept', 5)"));
        DBSync(nullptr, &host.db, nullptr);
        QCOMPARE(DataModule_Library->Database1->params(),
                 (QStringList{QStringLiteral("USER NAME=op"), QStringLiteral("SERVER NAME=srv"),
                              QStringLiteral("LANGUAGE=3")}));
        QCOMPARE(TestDb::scalar(host, QStringLiteral("SELECT COUNT(*) FROM valta.valta_session")).toInt(), 1);
        QCOMPARE(TestDb::scalar(other, QStringLiteral("SELECT C_VALUE FROM valta.valta_session")).toString(),
                 QStringLiteral("2"));
        LibExit();
    }

    void dbsyncRefusesHandleOfAnotherThread()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        QSqlDatabase* foreign = nullptr;
        QThread t;
        QObject ctx;
        ctx.moveToThread(&t);
        t.start();
        const QString url = db.url();
        QMetaObject::invokeMethod(
            &ctx, [&] { foreign = new QSqlDatabase(openConnection(url, QStringLiteral("foreign"))); },
            Qt::BlockingQueuedConnection);
        // The refusal is shown in the error window; nothing crosses the C boundary back to the host.
        QString shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (F_Erro && QApplication::activeModalWidget() == F_Erro) {
                shown = F_Erro->Memo1->toPlainText();
                F_Erro->SpeedButton1Click();
            }
        });
        poll.start(20);
        bool escaped = false;
        try {
            DBSync(nullptr, foreign, nullptr);
        } catch (...) {
            escaped = true;
        }
        poll.stop();
        QMetaObject::invokeMethod(
            &ctx,
            [&] {
                delete foreign;
                closeConnection(QStringLiteral("foreign"));
            },
            Qt::BlockingQueuedConnection);
        t.quit();
        t.wait();
        LibExit();
        QVERIFY(!escaped);
        QCOMPARE(shown, QStringLiteral("Database handle owned by a different session"));
    }

    void boardOnALostConnectionShowsTheErrorAndReturns()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        // The connection is gone and cannot come back.
        s.hostConnection().close();
        s.hostConnection().setDatabaseName(QStringLiteral("nao_existe_%1").arg(QCoreApplication::applicationPid()));
        QString shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == F_Erro) {
                shown = F_Erro->Memo1->toPlainText();
                F_Erro->SpeedButton1Click();
            }
        });
        poll.start(20);
        bool escaped = false;
        try {
            Ex_F_PesagemDesossa(nullptr, 1);
        } catch (...) {
            escaped = true;
        }
        poll.stop();
        QVERIFY(!escaped);
        QVERIFY(!shown.isEmpty());
        QVERIFY(!F_PesagemDesossa); // the modal board is freed on the error path too
    }

    void rowsLeftByAnotherSessionAreNotRead()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        TestDb::Connection host(db.url());
        const bool pg = TestDb::currentBackend() == QLatin1String("postgresql");
        // Rows of sessions that ended without reading them: one under this connection's server pid (as a crashed
        // session whose pid the server handed out again left it), one under an unrelated key.
        const QString pid =
            pg ? TestDb::scalar(host, QStringLiteral("SELECT pg_backend_pid()")).toString() : QStringLiteral("12345");
        TestDb::exec(host, QStringLiteral("INSERT INTO VALTA.VALTA_SESSION_DADOS (SESSAO, NAME, C_VALUE, N_VALUE) "
                                          "VALUES (%1, '*BDE*LANGUAGE', '2', 1), (987654321, '*BDE*USER NAME', "
                                          "'alheio', 2)")
                               .arg(pid));
        TestDb::exec(host, QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES "
                                          "('*BDE*LANGUAGE', '3', 1)"));
        DBSync(nullptr, &host.db, nullptr);
        QCOMPARE(DataModule_Library->Database1->params(), QStringList{QStringLiteral("LANGUAGE=3")});
        LibExit();
        // The other sessions' rows are neither read nor deleted by this one.
        QCOMPARE(TestDb::scalar(host, QStringLiteral("SELECT COUNT(*) FROM VALTA.VALTA_SESSION_DADOS")).toInt(), 2);
    }

    void clockWindow_data()
    {
        QTest::addColumn<qint64>("serverAheadSecs");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << 0LL << true;
        QTest::newRow("exactly 3 h ahead") << 3 * 3600LL << true;
        QTest::newRow("3 h 1 s ahead") << 3 * 3600LL + 1 << false;
        QTest::newRow("exactly 3 h behind") << -3 * 3600LL << true;
        QTest::newRow("3 h 1 s behind") << -3 * 3600LL - 1 << false;
    }
    void clockWindow()
    {
        QFETCH(qint64, serverAheadSecs);
        QFETCH(bool, accepted);
        const QDateTime local(QDate(2026, 12, 15), QTime(10, 0, 0, 400));
        QCOMPARE(RelogiosCompativeis(local.addSecs(serverAheadSecs), local), accepted);
    }

    void modalBoardFollowsClockCheck_data()
    {
        QTest::addColumn<int>("localBehindMinutes");
        QTest::addColumn<bool>("boardShown");
        QTest::newRow("2h59 behind") << 179 << true;
        QTest::newRow("3h01 behind") << 181 << false;
    }
    void modalBoardFollowsClockCheck()
    {
        QFETCH(int, localBehindMinutes);
        QFETCH(bool, boardShown);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        setRelogioLocalParaTeste([&] { return DataHoraServidor().addSecs(-60LL * localBehindMinutes); });
        ModalWatcher w;
        w.arm();
        Ex_F_PesagemDesossa(nullptr, 1);
        setRelogioLocalParaTeste({});
        QVERIFY(w.seen);
        if (boardShown) {
            QCOMPARE(w.className, QStringLiteral("TF_PesagemDesossa"));
        } else {
            QCOMPARE(w.className, QStringLiteral("QMessageBox"));
            QCOMPARE(w.text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        QVERIFY(!F_PesagemDesossa); // freed in both cases
    }

    void nonModalBoardSkipsClock()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        int reads = 0;
        setRelogioLocalParaTeste([&] {
            ++reads;
            return QDateTime();
        });
        Ex_F_PesagemDesossa(nullptr, 0);
        setRelogioLocalParaTeste({});
        QVERIFY(F_PesagemDesossa && F_PesagemDesossa->isVisible());
        QCOMPARE(reads, 0);
    }

    void ownConnectionSetsCompanyAndRole()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        TestDb::Connection host(db.url());
        DBSync(nullptr, &host.db, nullptr);
        const bool pg = TestDb::currentBackend() == QLatin1String("postgresql");
        if (pg) {
            TestDb::exec(host, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                                              "'valta_user') THEN CREATE ROLE valta_user; END IF; END $$"));
            TestDb::exec(host, QStringLiteral("GRANT valta_user TO CURRENT_USER"));
            qputenv("PESAGEM_DATABASE_ROLE", "valta_user");
        }
        Database& d = *DataModule_Library->Database1;
        d.setParams({QStringLiteral("DEFAULT COMPANY=2")});
        d.open(db.url()); // a connection of its own runs the after-connect steps
        qunsetenv("PESAGEM_DATABASE_ROLE");
        QCOMPARE(EmpresaAtual().toInt(), 2);
        if (pg)
            QCOMPARE(Query(d, QStringLiteral("SELECT current_user FROM DUAL")).scalar().toString(),
                     QStringLiteral("valta_user"));
        LibExit();
    }

    void libExitTwice()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        {
            TestDb::Connection host(db.url());
            DBSync(nullptr, &host.db, nullptr);
            QVERIFY(DataModule_Library && F_Erro);
            LibExit();
            QVERIFY(!DataModule_Library && !F_Erro && !Database::find(QStringLiteral("Data_Base")));
            LibExit();
        }
    }

    // A host ends the module from a timer that fires inside a message box the board's handler is showing. The box
    // lives on that handler's stack: it is closed, and the board freed only once the handler has returned.
    void libExitInsideAModuleHandler()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Ex_F_PesagemDesossa(nullptr, 0);
        QPointer<QWidget> quadro(F_PesagemDesossa);
        QVERIFY(quadro);
        bool voltou = false, quadroVivoNoHandler = false;
        QTimer::singleShot(100, [] { LibExit(); });
        guarded([&] {
            QMessageBox caixa(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok,
                              quadro.data());
            caixa.exec();
            voltou = true;
            quadroVivoNoHandler = !quadro.isNull();
        });
        QVERIFY(voltou);
        QVERIFY(quadroVivoNoHandler);
        QVERIFY(quadro.isNull());
        QVERIFY(!DataModule_Library && !F_PesagemDesossa);
    }
};

QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
