// The exception window: readable text, technical text for support, the accounting path, the slot guard.
#include "TestDb.h"
#include "entry/PesagemDesossa.h"
#include "entry/U_Erro.h"
#include "entry/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/Query.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{
// Runs `inspect` on the next modal window, then closes it with `close`.
void onNextModal(std::function<void(QWidget*)> inspect)
{
    // The function object sits behind a shared pointer because the lambda must re-arm itself after
    // onNextModal has returned and its locals are gone.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [inspect, poll] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            inspect(m);
            // The inspection may already have closed the window, as the Enter key does in
            // readableTextAndTechnicalCopy, so only a window still open is closed here.
            if (m->isVisible())
                m->close();
            return;
        }
        QTimer::singleShot(20, *poll);
    };
    // Arm this before the call that opens the window: a modal window blocks its caller, and the
    // timer then fires inside that window's own event loop.
    QTimer::singleShot(20, *poll);
}

// The table name is pasted into the statement, so pass fixed names only.
int count(TestDb::Connection& c, const char* table)
{
    return TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// The id fills each %1 of the statement, so id 2 gives key 'K2' and document 'DOC2', and rows with
// different ids stay distinct.
void pendente(TestDb::Connection& c, int id)
{
    TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_FIS.CONTABILIZACAO_PENDENTE (ID_PENDENTE, CODIGO_EMPRESA, DATA, "
                                   "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (%1, 1, '2026-12-15 08:00:00', "
                                   "'K%1', 'NF', 'DOC%1', 'Conta contábil não encontrada')")
                        .arg(id));
}
} // namespace

// Each test builds its own database and then a session on it. Destruction runs in reverse, so the
// session ends before its database goes. Windows are modal, so a test queues its inspection first
// and only then triggers the error.
class TestErro : public QObject
{
    Q_OBJECT
private slots:
    // These rows are global data for Qt, which repeats the test functions for each of them;
    // accountingPath multiplies them by its own two rows.
    void initTestCase_data() { TestDb::addBackends(); }

    void readableTextAndTechnicalCopy()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        QString mostrado;
        onNextModal([&](QWidget* m) {
            // A failed check returns from this lambda only. onNextModal then still closes the
            // window, so the test ends instead of waiting for an operator.
            QCOMPARE(m, static_cast<QWidget*>(F_Erro));
            mostrado = F_Erro->Memo1->toPlainText();
            // The copy comes before the Enter key, since that key closes the window.
            F_Erro->Copiarinformaestcnicas1Click();
            QTest::keyClick(m, Qt::Key_Return); // Enter closes it ("Fechar")
        });
        // A real constraint failure travels from a slot body into the exception handler.
        guarded([] {
            // Company 1 already exists in this database, so the insert breaks the key and yields a
            // real driver error.
            Query(Database::dataBase(), QStringLiteral("INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                                       "VALUES (1, 'dup')"))
                .exec();
        });
        QCOMPARE(mostrado, QStringLiteral("Registro já existe. Verifique os dados informados."));
        QVERIFY(!F_Erro->isVisible());
        const QString clip = QGuiApplication::clipboard()->text();
        QVERIFY(clip.startsWith(QStringLiteral("****** Mensagem Exibida ******\nRegistro já existe. Verifique os "
                                               "dados informados.\n\n****** Mensagem Técnica ******\n")));
        QVERIFY(clip.contains(QStringLiteral("INSERT INTO VALTA_FIS.EMPRESA"))); // the statement, for support
        // section(..., 1) keeps what follows the first technical heading, so the stored technical
        // text must equal the rest of the clipboard exactly.
        QCOMPARE(F_Erro->sMensagemTecnica, clip.section(QStringLiteral("****** Mensagem Técnica ******\n"), 1));
    }

    // Runs the same std::exception handler around an ordinary error and around Abort: the first
    // must stop there, the second must pass through it and end the guarded body without a window.
    void silentAbortShowsNothing()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        // Stays false only if Abort leaves the guarded body; had passo caught it, the line after
        // the second call would set it.
        bool depois = false;
        // A handler written for errors (clean-up, "could not insert" messages) must let a refusal travel on.
        QStringList tratados;
        auto passo = [&](const std::function<void()>& corpo) {
            try {
                corpo();
            } catch (const std::exception& e) {
                tratados << QString::fromUtf8(e.what());
            }
        };
        guarded([&] {
            passo([] { throw Erro(QStringLiteral("falha de banco")); });
            passo([] { Abort(); });
            depois = true;
        });
        QCOMPARE(tratados, QStringList{QStringLiteral("falha de banco")});
        QVERIFY(!depois);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void technicalTextWhenDatabaseIsGone()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        // Without this table there is no stored text to show in place of the error, so the window
        // has to fall back to the raw message.
        TestDb::exec(s.host(), QStringLiteral("DROP TABLE VALTA.ERRO_MENSAGEM"));
        QString mostrado;
        onNextModal([&](QWidget*) { mostrado = F_Erro->Memo1->toPlainText(); });
        F_Erro->Translate(nullptr, Erro(QStringLiteral("ORA-03113: end-of-file on communication channel")));
        QCOMPARE(mostrado, QStringLiteral("ORA-03113: end-of-file on communication channel"));
    }

    void accountingPath_data()
    {
        QTest::addColumn<int>("pendentes");
        QTest::newRow("inconsistencies recorded") << 2;
        QTest::newRow("nothing recorded") << 0;
    }
    void accountingPath()
    {
        QFETCH(int, pendentes);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        for (int i = 1; i <= pendentes; ++i)
            pendente(s.host(), i);
        // -1 means that no window was inspected, which differs from a window whose grid has 0
        // rows.
        int linhas = -1;
        QString titulo;
        onNextModal([&](QWidget* m) {
            titulo = m->windowTitle();
            linhas = m->findChild<QTableView*>()->model()->rowCount();
        });
        // Translate is called directly, without guarded. With pending rows this message must open
        // the inconsistency window instead of F_Erro.
        F_Erro->Translate(nullptr, Erro(QStringLiteral("ORA-20001: falha CTB_ONLINE lançamento 55")));
        if (pendentes) {
            QCOMPARE(titulo, QStringLiteral("Inconsistências Contábeis"));
            QCOMPARE(linhas, pendentes);
        } else {
            // Spins the event loop for 100 ms, about five polls of 20 ms, so that a window opened
            // late would still be noticed.
            QTest::qWait(100);
            QCOMPARE(linhas, -1); // no window without inconsistencies
        }
        QVERIFY(!F_Erro->isVisible());
        // The clean-up ran in both cases.
        QCOMPARE(count(s.host(), "VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
        // With two pending rows at the start this must also reach 0, so the clean-up covers the
        // source rows as well as the recorded inconsistencies.
        QCOMPARE(count(s.host(), "VALTA_FIS.CONTABILIZACAO_PENDENTE"), 0);
    }

    void inconsistencyReportPrints()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url());
        pendente(s.host(), 1);
        // Copies the pending row just inserted, so the order of these two calls matters: the other
        // way round the report would have no data.
        registraInconsistencia(s);
        TF_ProcessarContabilizacaoInconsistencia w;
        // The window is never shown here, so its query is opened by hand before the company name
        // is read and the report printed.
        w.Q_Inconsistencia_reabrir();
        QCOMPARE(w.sEmpresaContabil, QStringLiteral("FRIGORÍFICO VALE VERDE LTDA"));
        // Declared before the printer and the file, so the directory is removed only after both
        // are gone.
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        // Printing to PDF needs no installed printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("r.pdf")));
        w.imprimirRelatorio(printer);
        QFile pdf(dir.filePath(QStringLiteral("r.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 1000);
    }

private:
    // SELECT * matches columns by position, so both tables must keep the same columns in the same
    // order.
    static void registraInconsistencia(ModuleSession& s)
    {
        TestDb::exec(s.host(), QStringLiteral("INSERT INTO VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO SELECT * FROM "
                                              "VALTA_FIS.CONTABILIZACAO_PENDENTE"));
    }
};

QTEST_MAIN(TestErro)
#include "tst_erro.moc"
