// The base windows as an operator drives them: Enter as Tab (grid wrap, memo keeps Enter), Esc, re-sorting by
// column title, and the record cycle with rights, the transaction and the closing question.
#include "ApoioFramework.h"
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/C_Consult_Form5.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_Filter5.h"
#include "framework/core/ConsultaSql.h"
#include "platform/DatasetModel.h"
#include "platform/Errors.h"
#include "platform/Guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace
{

// A record window as a derived screen builds one: a field bound to MainTable and a grid.
class FormaRegistro : public TF_DetailGrid5
{
public:
    FormaRegistro()
    {
        // The rights table refers to windows by this name: semDireitoDeAlterarSoLeitura stores
        // 'F_TesteRegistro' as PROGRAMA, so both must change together.
        setObjectName(QStringLiteral("F_TesteRegistro"));
        descricao = new QLineEdit(this);
        descricao->setObjectName(QStringLiteral("descricao"));
        grade = new QTableView(this);
        // A known starting value, so that a test can see it turned off for a read-only cycle and
        // brought back for the next one.
        grade->setEditTriggers(QAbstractItemView::DoubleClicked);
        layoutPrincipal()->addWidget(descricao);
        layoutPrincipal()->addWidget(grade);
        FirstTabField = descricao;
        // Copies the text to the record when the field is left, but only while the record is being
        // edited or inserted. isModified is true after typing and cleared by setText, so filling
        // the field in FormShow writes nothing back.
        connect(descricao, &QLineEdit::editingFinished, this, [this] {
            if (MainTable && MainTable->state() != Dataset::State::Browse && descricao->isModified())
                MainTable->setValue(QStringLiteral("DESCRICAO"), descricao->text());
        });
    }
    QLineEdit* descricao;
    QTableView* grade;

protected:
    // Loads the field from the current record before the base class does its own work on showing.
    // With no current record the field is left as it is.
    void FormShow() override
    {
        if (MainTable && MainTable->hasCurrent())
            descricao->setText(MainTable->value(QStringLiteral("DESCRICAO")).toString());
        TF_DetailGrid5::FormShow();
    }
};

// By ID the rows read Paleta, Acem, Fraldinha, while sorting by description or by quantity puts
// Acem first, so a sort that did not happen is noticed.
void criaTabela(TestDb::Connection& c)
{
    TestDb::exec(c, QStringLiteral("CREATE TABLE VALTA.TESTE_REGISTRO (ID INTEGER PRIMARY KEY, DESCRICAO "
                                   "VARCHAR(40), QUANTIDADE INTEGER)"));
    TestDb::exec(c, QStringLiteral("INSERT INTO VALTA.TESTE_REGISTRO (ID, DESCRICAO, QUANTIDADE) VALUES (1, "
                                   "'Paleta', 30), (2, 'Acem', 10), (3, 'Fraldinha', 20)"));
}

// Opens an updatable query on the test table. The two comment lines mark where filter and sort
// clauses belong, and ORDER BY ID fixes the positions the tests use: row 0 is ID 1 and row 1 is ID
// 2. The owner passed in deletes the query.
ConsultaSql* consultaRegistro(QObject* dono)
{
    auto* q = new ConsultaSql(dono);
    q->SQL = QStringList{QStringLiteral("SELECT ID, DESCRICAO, QUANTIDADE FROM VALTA.TESTE_REGISTRO"),
                         QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                         QStringLiteral("ORDER BY ID")};
    // Saving needs the table to write to and the key that finds the row, as the query text alone
    // does not name them.
    q->TabelaAtualizacao = QStringLiteral("VALTA.TESTE_REGISTRO");
    q->CamposChave = QStringList{QStringLiteral("ID")};
    q->abrir();
    return q;
}

// Any question box that appears is recorded and answered with `resposta`.
struct Perguntas {
    // Looks every 10 ms for a message box, from inside the box's own event loop. Other modal
    // windows are ignored, so this can run next to Apoio::naProximaModal. The timer is a member,
    // so answering stops when the object goes out of scope.
    explicit Perguntas(QMessageBox::StandardButton resposta)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, resposta] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textos << box->text();
                // A plain message may not have the wanted button, so its first one is clicked;
                // otherwise the box would stay open and block the test.
                QAbstractButton* b = box->button(resposta);
                (b ? b : box->buttons().first())->click();
            }
        });
        timer.start();
    }
    QTimer timer;
    QStringList textos;
};

} // namespace

// The record tests share one pattern: AlteraRegistro and NovoRegistro block until the window
// closes, so what the operator does is queued beforehand with Apoio::naProximaModal. Values are
// compared afterwards through the host connection, which shows what reached the table and not just
// the window. The first two tests need no database.
class TestFormularios : public QObject
{
    Q_OBJECT
private slots:
    void enterComoTab()
    {
        TF_Single_Form5 forma;
        auto* a = new QLineEdit(&forma);
        auto* b = new QLineEdit(&forma);
        auto* memo = new QPlainTextEdit(&forma);
        auto* grade = new QTableView(&forma);
        QStandardItemModel modelo(2, 4);
        grade->setModel(&modelo);
        // Hiding column 3 makes column 2 the last visible one, so the wrap must follow visibility
        // and not the model's column count.
        grade->setColumnHidden(3, true);
        for (QWidget* w : std::initializer_list<QWidget*>{a, b, memo, grade})
            forma.layoutPrincipal()->addWidget(w);
        forma.show();
        // Focus changes and the Esc shortcut work only in the active window, so the keys must wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(&forma));

        a->setFocus();
        QTest::keyClick(a, Qt::Key_Return);
        QVERIFY(b->hasFocus());
        QTest::keyClick(b, Qt::Key_Enter);
        QVERIFY(memo->hasFocus());
        QTest::keyClicks(memo, QStringLiteral("x"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("y"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("x\ny")); // the memo keeps Enter

        grade->setFocus();
        grade->setCurrentIndex(modelo.index(1, 1));
        QTest::keyClick(grade, Qt::Key_Return);
        // Enter moves one cell to the right, from column 1 to 2 in the same row.
        QCOMPARE(grade->currentIndex(), modelo.index(1, 2));
        QTest::keyClick(grade, Qt::Key_Return); // last visible column wraps to the first
        QCOMPARE(grade->currentIndex(), modelo.index(1, 0));
        // The wrap stays in row 1 and inside the grid: Enter there never moves on to another
        // control.
        QVERIFY(grade->hasFocus());

        QTest::keyClick(grade, Qt::Key_Escape); // Sair1
        QVERIFY(!forma.isVisible());
    }

    void filtroOkCancela()
    {
        TFilter5 filtro;
        auto* a = new QLineEdit(&filtro);
        auto* b = new QLineEdit(&filtro);
        filtro.layoutPrincipal()->addWidget(a);
        filtro.layoutPrincipal()->addWidget(b);
        // Queued before exec, which blocks until a button closes the dialog.
        Apoio::naProximaModal([&](QWidget*) {
            a->setFocus();
            QTest::keyClick(a, Qt::Key_Return);
            QVERIFY(b->hasFocus());
            QTest::keyClick(b, Qt::Key_Escape); // no Esc item: the dialog stays
            QVERIFY(filtro.isVisible());
            // SpeedButton2 accepts and, in the second run below, SpeedButton1 rejects; the same
            // dialog object is used for both.
            filtro.SpeedButton2->click();
        });
        QCOMPARE(filtro.exec(), int(QDialog::Accepted));
        Apoio::naProximaModal([&](QWidget*) { filtro.SpeedButton1->click(); });
        QCOMPARE(filtro.exec(), int(QDialog::Rejected));
    }

    void initTestCase_data() { TestDb::addBackends(); }

    void ordenaPeloTitulo()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        TF_Consult_Form5 forma;
        auto* q = new ConsultaSql(&forma);
        // This query starts without the marker lines, so the first title click has to add them.
        q->SQL = QStringList{QStringLiteral("SELECT ID, DESCRICAO, QUANTIDADE FROM VALTA.TESTE_REGISTRO")};
        q->abrir();
        auto* grade = new QTableView(&forma);
        auto* modelo = new DatasetModel(q,
                                        {{QStringLiteral("ID"), QStringLiteral("Id"), {}},
                                         {QStringLiteral("DESCRICAO"), QStringLiteral("D"), {}},
                                         {QStringLiteral("QUANTIDADE"), QStringLiteral("Q"), {}}},
                                        &forma);
        grade->setModel(modelo);
        forma.layoutPrincipal()->addWidget(grade);
        // Connects the grid's titles to the re-sorting of this query; the clicks below depend on
        // it.
        forma.ligaTitulos(grade, q);
        forma.show();
        QVERIFY(QTest::qWaitForWindowExposed(&forma));
        // Sends a real mouse click to the header, 5 pixels inside the section, so the whole path
        // from title to query is exercised.
        auto clicaTitulo = [&](int secao) {
            QHeaderView* h = grade->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(secao) + 5, 5));
        };
        // Reads one column from the first row to the last. hasCurrent covers an empty result, and
        // the loop ends when next finds no further row.
        auto coluna = [&](const char* campo) {
            QStringList r;
            for (q->first(); q->hasCurrent();) {
                r << q->value(QLatin1String(campo)).toString();
                if (!q->next())
                    break;
            }
            return r;
        };
        clicaTitulo(1);
        QCOMPARE(q->SQL.count(QStringLiteral("/* Clausula WHERE */")), 1);
        QCOMPARE(q->SQL.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
        QCOMPARE(coluna("DESCRICAO"), QStringList({"Acem", "Fraldinha", "Paleta"}));
        clicaTitulo(2);
        // After a second click each marker must still occur once: the clauses are replaced, not
        // piled up with every sort.
        QCOMPARE(q->SQL.count(QStringLiteral("/* Clausula WHERE */")), 1);
        QCOMPARE(q->SQL.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
        // One quoted ORDER BY line means that the sort by description is gone and only the one by
        // quantity remains.
        QCOMPARE(q->SQL.filter(QStringLiteral("ORDER BY \"")).size(), 1);
        QCOMPARE(coluna("QUANTIDADE"), QStringList({"10", "20", "30"}));

        // A name that is not a column of the query never reaches the SQL.
        bool recusado = false;
        try {
            // The name holds a closing quote, so pasted into the quoted ORDER BY it would end the
            // identifier. It has to be refused with an Erro.
            forma.CliqueTitulo(q, QStringLiteral("QUANTIDADE\"; DROP TABLE X; --"));
        } catch (const Erro&) {
            recusado = true;
        }
        QVERIFY(recusado);
        // The refusal must also leave the query as it was, with the previous sort in place.
        QCOMPARE(q->SQL.filter(QStringLiteral("ORDER BY \"")).size(), 1);
    }

    void semDireitoDeAlterarSoLeitura()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        // Only changing is forbidden here. The user name is asked from the connection, because it
        // differs between the engines.
        TestDb::exec(s.host(), QStringLiteral("INSERT INTO VALTA.USUARIO_DIREITO (USERNAME, PROGRAMA, NO_INSERT, "
                                              "NO_UPDATE, NO_DELETE) VALUES ('%1', 'F_TesteRegistro', 0, 1, 0)")
                                   .arg(UsuarioBanco()));
        FormaRegistro forma;
        ConsultaSql* q = consultaRegistro(&forma);
        // Answering Yes makes an unwanted question visible twice: its text is recorded and the row
        // would be saved.
        Perguntas perguntas(QMessageBox::Yes);
        // A failed check leaves the lambda early, so this flag proves that the steps inside ran to
        // their end.
        bool verificado = false;
        Apoio::naProximaModal([&](QWidget* m) {
            QCOMPARE(m, static_cast<QWidget*>(&forma));
            // Buttons and menu actions must agree. B_Novo is off although inserting is allowed,
            // and only leaving remains possible.
            QVERIFY(!forma.B_Novo->isEnabled());
            QVERIFY(!forma.B_Grava->isEnabled());
            QVERIFY(forma.B_Sair->isEnabled());
            QVERIFY(!forma.Novo1->isEnabled());
            QVERIFY(!forma.Grava1->isEnabled());
            QVERIFY(forma.Sair1->isEnabled());
            QCOMPARE(forma.grade->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(forma.descricao->text(), QStringLiteral("Paleta"));
            forma.descricao->setText(QStringLiteral("Paleta alterada"));
            QTest::keyClick(forma.descricao, Qt::Key_Control); // nothing; then Ctrl+S is disabled
            QTest::keyClick(forma.descricao, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(forma.descricao, Qt::Key_Escape);
            verificado = true;
        });
        // Returns only after the Esc at the end of the queued steps has closed the window.
        forma.AlteraRegistro(q);
        QVERIFY(verificado);
        QVERIFY(!forma.isVisible());
        QVERIFY(perguntas.textos.isEmpty()); // closing asked nothing
        QCOMPARE(TestDb::scalar(s.host(), QStringLiteral("SELECT DESCRICAO FROM VALTA.TESTE_REGISTRO WHERE ID = 1"))
                     .toString(),
                 QStringLiteral("Paleta"));

        // The next insert cycle starts from the window as built.
        TestDb::exec(s.host(), QStringLiteral("DELETE FROM VALTA.USUARIO_DIREITO"));
        // The states are copied while the window is open and compared after it closes, when the
        // cycle may already have reset them.
        bool novo = false, grava1 = false;
        QAbstractItemView::EditTriggers gatilhos;
        Apoio::naProximaModal([&](QWidget*) {
            novo = forma.B_Novo->isEnabled();
            grava1 = forma.Grava1->isEnabled();
            gatilhos = forma.grade->editTriggers();
            forma.B_Sair->click();
        });
        // The same window object is used again, so the read-only state of the cycle before must
        // not remain.
        forma.NovoRegistro(q);
        QVERIFY(novo);
        QVERIFY(grava1);
        QCOMPARE(gatilhos, QAbstractItemView::DoubleClicked);
    }

    void fecharComAlteracaoPerguntaEGrava()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        FormaRegistro forma;
        ConsultaSql* q = consultaRegistro(&forma);
        // Row 1 is ID 2, "Acem"; the check on the table below reads that ID.
        q->moveTo(1);
        Perguntas perguntas(QMessageBox::Yes);
        Apoio::naProximaModal([&](QWidget*) {
            forma.descricao->setFocus();
            forma.descricao->selectAll();
            // Typed key by key and not set with setText, because only typing marks the field as
            // modified and lets its exit write to the record.
            QTest::keyClicks(forma.descricao, QStringLiteral("Acem novo"));
            QTest::keyClick(forma.descricao, Qt::Key_Escape); // Sair: the field's exit runs, then the question
        });
        forma.AlteraRegistro(q);
        QCOMPARE(perguntas.textos, QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
        QCOMPARE(TestDb::scalar(s.host(), QStringLiteral("SELECT DESCRICAO FROM VALTA.TESTE_REGISTRO WHERE ID = 2"))
                     .toString(),
                 QStringLiteral("Acem novo"));
        // After the save no change may be left pending, or the next cycle would start with old
        // edits.
        QVERIFY(!q->hasUpdates());

        // A save error rolls back and leaves the record in edit.
        forma.OnCommit = [](bool) { throw Erro(QStringLiteral("falha no commit")); };
        q->moveTo(0);
        Apoio::naProximaModal([&](QWidget*) {
            forma.descricao->setFocus();
            forma.descricao->selectAll();
            QTest::keyClicks(forma.descricao, QStringLiteral("Paleta X"));
            bool falhou = false;
            try {
                // Runs the field's exit first, so that the typed text is in the record before
                // Grava saves it; no focus change does that here.
                forma.ExecutaOnExit();
                forma.Grava();
            } catch (const Erro&) {
                // Caught inside the lambda, because the exception must not travel through Qt's
                // event loop.
                falhou = true;
            }
            QVERIFY(falhou);
            QCOMPARE(q->state(), Dataset::State::Edit);
            // Replaces the failing hook, so the second attempt can succeed with the same typed
            // text. Nothing else here closes the window, so this save must also end the cycle.
            forma.OnCommit = [](bool) {};
            forma.B_Grava->click();
        });
        forma.AlteraRegistro(q);
        QCOMPARE(TestDb::scalar(s.host(), QStringLiteral("SELECT DESCRICAO FROM VALTA.TESTE_REGISTRO WHERE ID = 1"))
                     .toString(),
                 QStringLiteral("Paleta X"));
    }

    void excluiConformeRetornoEDireito()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        FormaRegistro forma;
        ConsultaSql* q = consultaRegistro(&forma);
        auto linhas = [&] {
            return TestDb::scalar(s.host(), QStringLiteral("SELECT COUNT(*) FROM VALTA.TESTE_REGISTRO")).toInt();
        };
        // With false as the second argument no question is asked, and the third decides: 7 keeps
        // the row and 6 deletes it. No Perguntas is running yet, so a question here would block
        // the test.
        forma.ExcluiRegistro(q, false, 7);
        QCOMPARE(linhas(), 3);
        bool excluiu = false;
        // The hook receives true for a deletion, which tells it apart from an ordinary save.
        forma.OnCommit = [&](bool exclusao) { excluiu = exclusao; };
        forma.ExcluiRegistro(q, false, 6);
        QCOMPARE(linhas(), 2);
        QVERIFY(excluiu);

        // Here the right is stored under '*' instead of the window's name, and it must apply to
        // this window too.
        TestDb::exec(s.host(), QStringLiteral("INSERT INTO VALTA.USUARIO_DIREITO (USERNAME, PROGRAMA, NO_INSERT, "
                                              "NO_UPDATE, NO_DELETE) VALUES ('%1', '*', 0, 0, 1)")
                                   .arg(UsuarioBanco()));
        Perguntas perguntas(QMessageBox::Yes);
        // The question comes first and the right is checked after the Yes, so two boxes appear in
        // this order. guarded takes the refusal, which otherwise would leave the test function.
        guarded([&] { forma.ExcluiRegistro(q, true, 0); });
        QCOMPARE(perguntas.textos, QStringList({QStringLiteral("Deseja excluir registro?"),
                                                QStringLiteral("Usuário sem permissão para excluir registros!")}));
        // Still the two rows left by the earlier deletion, so the Yes removed nothing.
        QCOMPARE(linhas(), 2);
    }
};

QTEST_MAIN(TestFormularios)
#include "tst_formularios.moc"
