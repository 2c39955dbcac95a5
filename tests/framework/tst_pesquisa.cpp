// The search dialogs over a real table on both engines: every operator with the value bound in the column's type,
// the case modes, one row closing the dialog, conditions and orders that replace each other, ROWID hidden.
#include "ApoioFramework.h"
#include "TestDb.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/core/ConsultaSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace
{

// Runs the search dialogs against a small real table and checks which rows they find, what they
// return and what state they leave behind. Open and Executar block while their dialog is up, so
// each test first arms a callback with naProximaModal; the callback plays the operator, copies
// what it sees into local variables and ends the dialog. The comparisons mostly follow once the
// call has returned. Each test builds a fresh database, opens a session on it and fills the table
// before it opens a dialog.
const QString sqlTeste = QStringLiteral("SELECT ID, CODIGO, DESCRICAO, PESO, DATA FROM VALTA.TESTE_PESQUISA");

void criaTabela(TestDb::Connection& c)
{
    TestDb::exec(c, c.dialect->ddl(QStringLiteral(
                        "CREATE TABLE VALTA.TESTE_PESQUISA (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), DESCRICAO "
                        "VARCHAR(40), PESO NUMERIC(10,3), DATA TIMESTAMP, ATIVO INTEGER)")));
    // The values make wrong comparisons visible: PESO and CODIGO order differently as numbers and
    // as text, two descriptions differ in case, rows 2 and 3 share a day at different hours, and
    // row 3 alone is inactive.
    TestDb::exec(c, QStringLiteral("INSERT INTO VALTA.TESTE_PESQUISA (ID, CODIGO, DESCRICAO, PESO, DATA, ATIVO) VALUES "
                                   "(1, '10', 'Paleta Bovina', 9.5, '2024-03-01 08:00:00', 1), "
                                   "(2, '9', 'paleta suina', 10.25, '2024-03-02 09:00:00', 1), "
                                   "(3, '100', 'Acem', 100, '2024-03-02 15:00:00', 0), "
                                   "(4, '2', 'Fraldinha', 2, '2024-03-05 10:00:00', 1)"));
}

// Column 0 must be the numeric ID. The result is sorted by number, so callers compare which rows
// were found and not their order.
QStringList ids(ConsultaSql* q)
{
    QStringList r;
    for (const auto& row : q->rows())
        r << QString::number(row.values[0].toInt());
    std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return r;
}

// Searches in the open dialog as an operator does: column, operator, case, text, Enter.
void pesquisa(TF_PesquisaGlobal5* d, const QString& coluna, int operador, const QString& caixa, const QString& texto)
{
    // MatchFixedString ignores case, so the column is found whether the engine reports its name in
    // upper or lower case.
    d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(coluna, Qt::MatchFixedString));
    d->ComboBox2->setCurrentIndex(operador);
    d->findChild<QRadioButton*>(caixa)->setChecked(true);
    d->Word_Search->setFocus();
    // Selecting the old text makes the typed keys replace it, so the helper can be called again in
    // the same dialog.
    d->Word_Search->selectAll();
    QTest::keyClicks(d->Word_Search, texto);
    QTest::keyClick(d->Word_Search, Qt::Key_Return);
}

} // namespace

class TestPesquisa : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Rows added here are global test data: every slot runs once for each backend, and operadores
    // once for each backend and row.
    void initTestCase_data() { TestDb::addBackends(); }

    void operadores_data()
    {
        QTest::addColumn<QString>("coluna");
        // As the rows below show, 0 is starts with, 1 ends with, 2 contains, 3 equal, 4 less, 5
        // less or equal, 6 greater, 7 greater or equal and 8 different.
        QTest::addColumn<int>("operador"); // position in the operator list
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("esperado");
        const QString mai = QStringLiteral("RadioMaiuscula"), min = QStringLiteral("RadioMinuscula"),
                      ide = QStringLiteral("RadioIdentico");
        QTest::newRow("iniciado maiusculas") << "DESCRICAO" << 0 << mai << "paleta" << QStringList{"1", "2"};
        QTest::newRow("iniciado identico") << "DESCRICAO" << 0 << ide << "Paleta" << QStringList{"1"};
        QTest::newRow("identico nao acha outra caixa") << "DESCRICAO" << 2 << ide << "PALETA" << QStringList{};
        // The lower-case mode folds both sides, so "BOVINA" matches the end of "Paleta Bovina".
        QTest::newRow("finalizado minusculas") << "DESCRICAO" << 1 << min << "BOVINA" << QStringList{"1"};
        QTest::newRow("contendo") << "DESCRICAO" << 2 << mai << "ald" << QStringList{"4"};
        // The percent sign is searched as a plain character; taken as a LIKE wildcard it would
        // match all four rows.
        QTest::newRow("contendo curinga literal") << "DESCRICAO" << 2 << mai << "%" << QStringList{};
        QTest::newRow("contendo em numero") << "PESO" << 2 << mai << "25" << QStringList{"2"};
        QTest::newRow("contendo em data") << "DATA" << 2 << mai << "2024-03-02" << QStringList{"2", "3"};
        QTest::newRow("igual numero") << "PESO" << 3 << mai << "100" << QStringList{"3"};
        // As numbers 10.25 and 100 exceed 9.75. As text both start with "1" and sort before "9",
        // so the list would be empty.
        QTest::newRow("maior numero nao texto") << "PESO" << 6 << mai << "9,75" << QStringList{"2", "3"};
        QTest::newRow("menor igual numero") << "PESO" << 5 << mai << "9,5" << QStringList{"1", "4"};
        QTest::newRow("menor numero") << "PESO" << 4 << mai << "9,5" << QStringList{"4"};
        // A point is accepted as the decimal mark too; read as a thousands separator the value
        // would be 1025 and match nothing.
        QTest::newRow("maior igual numero") << "PESO" << 7 << mai << "10.25" << QStringList{"2", "3"};
        QTest::newRow("diferente numero") << "PESO" << 8 << mai << "2" << QStringList{"1", "2", "3"};
        // CODIGO is text, so "10" and "100" sort before "2" and "9" does not. Compared as numbers,
        // no code is below 2.
        QTest::newRow("texto compara como texto") << "CODIGO" << 4 << mai << "2" << QStringList{"1", "3"};
        // A date without a time stands for the whole day, so 09:00 and 15:00 on 2 March both
        // match.
        QTest::newRow("data igual dia inteiro") << "DATA" << 3 << mai << "02/03/2024" << QStringList{"2", "3"};
        QTest::newRow("data maior igual") << "DATA" << 7 << mai << "02/03/2024" << QStringList{"2", "3", "4"};
        QTest::newRow("data menor") << "DATA" << 4 << mai << "02/03/2024" << QStringList{"1"};
        // With a time given the comparison is exact: row 2, at 09:00 itself, is left out, and
        // 15:00 the same day is in.
        QTest::newRow("data e hora") << "DATA" << 6 << mai << "02/03/2024 09:00" << QStringList{"3", "4"};
        // Different from a day leaves out all its hours, so rows 2 and 3 both go.
        QTest::newRow("data diferente") << "DATA" << 8 << mai << "02/03/2024" << QStringList{"1", "4"};
    }
    void operadores()
    {
        QFETCH(QString, coluna);
        QFETCH(int, operador);
        QFETCH(QString, caixa);
        QFETCH(QString, valor);
        QFETCH(QStringList, esperado);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        QStringList achados;
        bool aberto = true;
        // The callback must be armed before Open, which does not return until the dialog closes.
        Apoio::naProximaModal([&](QWidget*) {
            pesquisa(F_PesquisaGlobal5, coluna, operador, caixa, valor);
            aberto = F_PesquisaGlobal5->isVisible();
            achados = ids(F_PesquisaGlobal5->Query);
            // With no row or several the dialog is still up, and Escape ends it so that Open can
            // return.
            if (aberto)
                QTest::keyClick(F_PesquisaGlobal5->DBGrid1, Qt::Key_Escape);
        });
        QVariant resultado;
        // The 1 after the SQL picks the column handed back, counted from one, here ID; the closing
        // 3 preselects DESCRICAO in the column list.
        F_PesquisaGlobal5->Open(sqlTeste, 1, resultado, {}, pgWordSearch, 1, 3);
        QVERIFY2(erros.mensagens.isEmpty(), qPrintable(erros.mensagens.join(u'\n')));
        QCOMPARE(achados, esperado);
        if (esperado.size() == 1) {
            QVERIFY(!aberto); // one row closes the dialog with it
            QCOMPARE(resultado.toInt(), esperado.first().toInt());
        } else {
            QVERIFY(aberto);
            QVERIFY(resultado.isNull());
        }
    }

    void pesquisasSeSubstituemEOrdemMantemCondicao()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        QStringList sql;
        QStringList ordem;
        Apoio::naProximaModal([&](QWidget*) {
            auto* d = F_PesquisaGlobal5;
            QCOMPARE(d->ComboBox1->currentText().toUpper(), QStringLiteral("DESCRICAO")); // DefaultField 3
            QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("Iniciado"));
            QVERIFY(!d->B_Localiza->isEnabled());
            // All four weights exceed 1, so the dialog stays open for a second search.
            pesquisa(d, QStringLiteral("PESO"), 6, QStringLiteral("RadioMaiuscula"), QStringLiteral("1"));
            QVERIFY(d->B_Localiza->isEnabled());
            // This condition has to replace the former one; row 4, weighing 2, drops out.
            pesquisa(d, QStringLiteral("PESO"), 6, QStringLiteral("RadioMaiuscula"), QStringLiteral("5"));
            sql = d->Query->SQL;
            QHeaderView* h = d->DBGrid1->horizontalHeader();
            // Sections count from zero, so 3 is PESO; the 5 pixel offset puts the click inside the
            // header cell.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, 5));
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, 5));
            // The rows are read in list order here, since ids() would sort them and hide the order
            // being checked.
            for (const auto& r : d->Query->rows())
                ordem << QString::number(r.values[0].toInt());
            sql = d->Query->SQL;
            d->DBGrid1->setFocus();
            QTest::keyClick(d->DBGrid1, Qt::Key_Down);
            QTest::keyClick(d->DBGrid1, Qt::Key_Return); // OK on the second row
        });
        QVariant resultado;
        // ID is the starting order, and the header clicks must replace it: a single ORDER BY line
        // may remain.
        F_PesquisaGlobal5->Open(sqlTeste, 3, resultado, QStringLiteral("ID"), pgWordSearch, 1, 3);
        QVERIFY2(erros.mensagens.isEmpty(), qPrintable(erros.mensagens.join(u'\n')));
        QCOMPARE(sql.filter(QRegularExpression(QStringLiteral("^WHERE "))).size(), 1);
        QCOMPARE(sql.count(QStringLiteral("/* Clausula WHERE */")), 1);
        QCOMPARE(sql.filter(QRegularExpression(QStringLiteral("^ORDER BY "))).size(), 1);
        QCOMPARE(ordem, QStringList({"1", "2", "3"})); // by PESO, still PESO > 5
        QCOMPARE(resultado.toString(), QStringLiteral("paleta suina"));
        QVERIFY(!F_PesquisaGlobal5->Query->isOpen());
    }

    void rowidOcultoCancelaNuloEValorInvalido()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        QStringList colunas;
        bool rowidOculto = false;
        int linhas = 0;
        Apoio::naProximaModal([&](QWidget*) {
            auto* d = F_PesquisaGlobal5;
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                colunas << d->ComboBox1->itemText(i).toUpper();
            // The ROWID column stays in the grid at position 0 but hidden, and the column list
            // does not offer it.
            rowidOculto = d->DBGrid1->isColumnHidden(0);
            pesquisa(d, QStringLiteral("PESO"), 3, QStringLiteral("RadioMaiuscula"), QStringLiteral("abc"));
            linhas = d->Query->recordCount(); // the refused value left the list as it was
            QTest::keyClick(d->Word_Search, Qt::Key_Escape);
        });
        // Starting from 42 shows that cancelling clears the result to null and does not just leave
        // it untouched.
        QVariant resultado = 42;
        F_PesquisaGlobal5->Open(QStringLiteral("SELECT ID AS ROWID, ID, DESCRICAO, PESO FROM VALTA.TESTE_PESQUISA"), 2,
                                resultado, {}, pgWordSearch, 1, 2);
        QCOMPARE(colunas, QStringList({"ID", "DESCRICAO", "PESO"}));
        QVERIFY(rowidOculto);
        QVERIFY(resultado.isNull());
        QCOMPARE(linhas, 4);
        QCOMPARE(erros.mensagens.size(), 1);
        QVERIFY(erros.mensagens.first().startsWith(QStringLiteral("Valor inválido para a coluna")));
    }

    void listaSimplesSemPainel()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        criaTabela(s.host());
        // Each flag starts opposite to what is expected, so a callback that did not run would fail
        // the checks.
        bool painel = true, localiza = true, gradeComFoco = false;
        Apoio::naProximaModal([&](QWidget*) {
            auto* d = F_PesquisaGlobal5;
            painel = d->Panel1->isVisible();
            localiza = d->B_Localiza->isVisible();
            gradeComFoco = d->focusWidget() == d->DBGrid1;
            const QRect celula = d->DBGrid1->visualRect(d->DBGrid1->model()->index(0, 1));
            QTest::mouseClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
            // If the double click did not choose the row, the dialog is cancelled so Open returns,
            // and the comparison with "Acem" then fails instead of the test hanging.
            if (d->isVisible())
                d->CancelaClick();
        });
        QVariant resultado;
        // Ordering by DESCRICAO puts "Acem" in the first row, the one clicked above.
        F_PesquisaGlobal5->Open(sqlTeste, 3, resultado, QStringLiteral("DESCRICAO"), pgSingle, 1, 1);
        QVERIFY(!painel);
        QVERIFY(!localiza);
        QVERIFY(gradeComFoco);
        QCOMPARE(resultado.toString(), QStringLiteral("Acem"));
    }

    // The caller's SQL holds the :WordSearch parameter itself, and the dialog fills it from the
    // typed text and the chosen mode. "pal" as a prefix reaches rows 1 and 2, and Enter on the
    // grid takes the first.
    void pesquisaPorParametro()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        criaTabela(s.host());
        QStringList achados;
        Apoio::naProximaModal([&](QWidget*) {
            F_PesquisaGlobal->ModoPesquisa->setCurrentIndex(TF_PesquisaGlobal::IniciadoPor);
            F_PesquisaGlobal->Word_Search->setFocus();
            QTest::keyClicks(F_PesquisaGlobal->Word_Search, QStringLiteral("pal"));
            QTest::keyClick(F_PesquisaGlobal->Word_Search, Qt::Key_Return);
            achados = ids(F_PesquisaGlobal->Query);
            QTest::keyClick(F_PesquisaGlobal->DBGrid1, Qt::Key_Return);
        });
        QVariant resultado;
        F_PesquisaGlobal->Open(QStringLiteral("SELECT ID, DESCRICAO FROM VALTA.TESTE_PESQUISA WHERE "
                                              "UPPER(DESCRICAO) LIKE :WordSearch ORDER BY ID"),
                               2, resultado);
        QCOMPARE(achados, QStringList({"1", "2"}));
        QCOMPARE(resultado.toString(), QStringLiteral("Paleta Bovina"));
    }

    void relatorioAtivosEMarcacao()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        Apoio::ErrosGravados erros;
        criaTabela(s.host());
        auto* d = F_PesquisaGlobal5Report;
        QStringList achados, semSituacao;
        Apoio::naProximaModal([&](QWidget*) {
            d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(QStringLiteral("DESCRICAO"), Qt::MatchFixedString));
            // Every description contains an "a" in one case or the other, so the active filter
            // alone removes row 3.
            d->ComboBox2->setCurrentIndex(2);
            d->Word_Search->setFocus();
            QTest::keyClicks(d->Word_Search, QStringLiteral("a"));
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
            achados = ids(d->Query);
            d->chkAtivos->setChecked(false);
            // A second callback is armed inside the first, because the message box blocks within
            // the Enter key sent below.
            Apoio::naProximaModal(
                [&](QWidget* m) {
                    semSituacao << static_cast<QMessageBox*>(m)->text();
                    static_cast<QMessageBox*>(m)->buttons().first()->click();
                },
                d);
            d->Word_Search->setFocus();
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
            d->chkAtivos->setChecked(true);
            d->Word_Search->clear();
            d->Word_Search->setFocus();
            QTest::keyClick(d->Word_Search, Qt::Key_Return); // every active row
            d->marcaTodos();
            // Row 0 is ID 1, as the SQL orders by ID; unmarking it leaves 2 and 4 of the three
            // active rows.
            d->marca(0, false);
            d->B_OK->click();
        });
        d->ParametrosPesquisa.Sql = QStringLiteral("SELECT ID, DESCRICAO, ATIVO FROM VALTA.TESTE_PESQUISA ORDER BY ID");
        d->ParametrosPesquisa.utilizaMultiplasSelecao = true;
        // Executar blocks like Open and returns the IDs of the marked rows.
        const QStringList resultado = d->Executar();
        QCOMPARE(achados, QStringList({"1", "2", "4"})); // "Acem" is inactive
        QCOMPARE(semSituacao, QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
        QCOMPARE(resultado, QStringList({"2", "4"}));
        QVERIFY(!d->ParametrosPesquisa.utilizaMultiplasSelecao); // parameters back to their defaults
    }
};

QTEST_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
