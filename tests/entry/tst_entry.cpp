// The host contract: session rows, DBSync, language, the clock check of the modal board and LibExit.
#include "TestDb.h"
#include "entry/PesagemDesossa.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {
// Closes the next modal window that appears and remembers what it was.
struct ModalWatcher {
    QString className;
    QString text;
    // Stays false when no modal window appeared, which an empty className could not tell apart
    // from a failed read.
    bool seen = false;
    // Call this before the code that opens the window. That call blocks, but its nested event loop
    // still runs the timer. The timer captures this object, so the watcher must still exist when
    // it fires.
    void arm()
    {
        QTimer::singleShot(50, [this] { poll(); });
    }
    void poll()
    {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) {
            // The window may not be up after the first 50 ms, so it looks again every 20 ms. After
            // one window has been closed it stops, and another would need a new arm().
            QTimer::singleShot(20, [this] { poll(); });
            return;
        }
        seen = true;
        // The meta-object gives the run-time class, so the board and a message box can be told
        // apart through a plain QWidget pointer.
        className = QString::fromLatin1(m->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(m))
            text = box->text();
        // Comes last, because closing ends the modal loop and the window may be destroyed with it.
        m->close();
    }
};

// The rows belong to one connection, so the count is meaningful only on the connection that wrote
// them.
int sessionRows(TestDb::Connection& c)
{
    return TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM valta.valta_session")).toInt();
}
} // namespace

class TestEntry : public QObject {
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
        // A missing LANGUAGE and one that is not a number must both fall back to language 1.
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
        // DBSync removes the rows it takes over, so none may be left on the host's connection.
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
        // The rows are inserted out of order. Sorted by N_VALUE they give user, password, server
        // and language; the password is dropped, and the marker also goes from inside "SERVER*BDE*
        // NAME", which leaves "SERVER NAME".
        TestDb::exec(host, QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES "
                                          "('*BDE*SERVER*BDE* NAME', 'srv', 3), ('*BDE*USER NAME', 'op', 1), "
                                          "('*BDE*PASSWORD', 'segredo', 2), ('*BDE*LANGUAGE', '3', 4), "
                                          "('OTHER', 'kept', 5)"));
        DBSync(nullptr, &host.db, nullptr);
        QCOMPARE(DataModule_Library->Database1->params(),
                 (QStringList{QStringLiteral("USER NAME=op"), QStringLiteral("SERVER NAME=srv"),
                              QStringLiteral("LANGUAGE=3")}));
        // The row left is OTHER: it has no marker, so it is not the module's to take.
        QCOMPARE(TestDb::scalar(host, QStringLiteral("SELECT COUNT(*) FROM valta.valta_session")).toInt(), 1);
        QCOMPARE(TestDb::scalar(other, QStringLiteral("SELECT C_VALUE FROM valta.valta_session")).toString(),
                 QStringLiteral("2"));
        // Called while host is still in scope, because the module was given a pointer to that
        // connection's handle.
        LibExit();
    }

    // Qt lets a connection be used only from the thread that created it, so the worker thread both
    // opens and closes this one.
    void dbsyncRefusesHandleOfAnotherThread()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        QSqlDatabase* foreign = nullptr;
        QThread t;
        QObject ctx;
        // A function invoked on ctx runs in the event loop of the thread ctx lives in, which is
        // how the two lambdas below get onto t.
        ctx.moveToThread(&t);
        t.start();
        const QString url = db.url();
        // The blocking call waits for the lambda to finish, so foreign is set on return and the
        // captured references stay valid.
        QMetaObject::invokeMethod(
            &ctx, [&] { foreign = new QSqlDatabase(openConnection(url, QStringLiteral("foreign"))); },
            Qt::BlockingQueuedConnection);
        // The outcome is kept and checked at the very end. A failing QVERIFY returns at once, and
        // doing so here would destroy a QThread that is still running.
        bool refused = false;
        try {
            DBSync(nullptr, foreign, nullptr);
        } catch (const Erro& e) {
            refused = e.mensagem() == QLatin1String("Database handle owned by a different session");
        }
        QMetaObject::invokeMethod(
            &ctx,
            [&] {
                // The handle goes before its connection is closed, since Qt expects no
                // QSqlDatabase copy to remain when a connection is removed.
                delete foreign;
                closeConnection(QStringLiteral("foreign"));
            },
            Qt::BlockingQueuedConnection);
        t.quit();
        t.wait();
        LibExit();
        QVERIFY(refused);
    }

    // The limit of 3 hours, 10800 seconds, is itself accepted and holds both ways; 10801 seconds
    // is refused.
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
        // addSecs keeps the 400 ms on both sides, so the difference is an exact number of seconds.
        const QDateTime local(QDate(2026, 12, 15), QTime(10, 0, 0, 400));
        QCOMPARE(RelogiosCompativeis(local.addSecs(serverAheadSecs), local), accepted);
    }

    // 179 and 181 minutes leave a minute on either side of the 180-minute limit, so time passing
    // between the two clock readings cannot tip the result.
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
        // Derives the local clock from the server's at each reading, so the clock of the test
        // machine plays no part.
        setRelogioLocalParaTeste([&] { return DataHoraServidor().addSecs(-60LL * localBehindMinutes); });
        ModalWatcher w;
        w.arm();
        Ex_F_PesagemDesossa(nullptr, 1);
        // The real clock is put back before the first check, because a failing check returns and
        // would leave the false one to the tests after it.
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
        // Counts the readings; zero shows that opening the board with 0 does not consult the local
        // clock at all.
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
            // PostgreSQL roles belong to the whole server, not to one database, so the role may
            // remain from an earlier run and is created only when absent.
            TestDb::exec(host, QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                                              "'valta_user') THEN CREATE ROLE valta_user; END IF; END $$"));
            // A user who is not a superuser can switch only to a role it is a member of.
            TestDb::exec(host, QStringLiteral("GRANT valta_user TO CURRENT_USER"));
            qputenv("PESAGEM_DATABASE_ROLE", "valta_user");
        }
        Database& d = *DataModule_Library->Database1;
        d.setParams({QStringLiteral("DEFAULT COMPANY=2")});
        d.open(db.url()); // a connection of its own runs the after-connect steps
        // Read during open(), so it can go now; removing it before the checks keeps a failure from
        // passing the role on to later tests.
        qunsetenv("PESAGEM_DATABASE_ROLE");
        QCOMPARE(EmpresaAtual().toInt(), 2);
        if (pg)
            QCOMPARE(Query(d, QStringLiteral("SELECT current_user FROM DUAL")).scalar().toString(),
                     QStringLiteral("valta_user"));
        LibExit();
    }

    // The first call frees the module and clears its globals and its registered database. The
    // second finds nothing left and must simply return.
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
};

QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
