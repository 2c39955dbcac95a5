// Template labels: the parameter list, the checks and messages before anything is sent, placeholders filled per
// row and one label per row on a serial printer (a pseudo-terminal), on SQLite and PostgreSQL.
#include "ApoioEtiquetas.h"
#include "SaidaTeste.h"
#include "entry/core/FuncoesBanco.h"
#include "labels/core/U_EtiquetaZPL.h"
#include "platform/Errors.h"

using namespace Etiquetas;

namespace
{

// Covers the placeholder forms in one text: the same column in upper and lower case, a column in
// lower case only, and the UNICODE form, which takes the column's hexadecimal text and prints the
// characters it encodes.
const QString kModelo = QStringLiteral("^XA^FD<<CAIXA>>^FS^FD<<caixa>>^FS^FD<<nome>>^FS^FD<<UNICODE TEXTO>>^FS^XZ");

// Stores an active template layout, deleting any earlier one with the same ID. The three texts are
// the templates for 203, 300 and 600 dpi; the last two may be left out, which the tests for an
// empty resolution rely on.
void layoutModelo(int id, const QString& sqlDados, const QString& m203, const QString& m300 = {},
                  const QString& m600 = {})
{
    Database& db = banco();
    Query(db, QStringLiteral("DELETE FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID"))
        .bind(QStringLiteral("ID"), id)
        .exec();
    Query(db, QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, "
                             "LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) VALUES (:ID, 'MODELO', "
                             "1, 1, :SQL, :M1, :M2, :M3)"))
        .bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("SQL"), sqlDados)
        .bind(QStringLiteral("M1"), m203)
        .bind(QStringLiteral("M2"), m300)
        .bind(QStringLiteral("M3"), m600)
        .exec();
}

// Returns a plain pointer made with new. The tests hand it straight to a list's Add() and do not
// delete it themselves.
TParametrosEtiqueta* parametro(const QString& nome, const QVariant& valor, TFieldType tipo)
{
    auto* p = new TParametrosEtiqueta;
    p->nome = nome;
    p->valor = valor;
    p->tipoDados = tipo;
    return p;
}

} // namespace

// A test stores a template layout, fills a parameter list, calls ImprimirEtiquetaZPL for COM5 and
// reads the pseudo-terminal. The data comes from ITENS, a temporary table with three rows that
// init() refills before each test. Its query is limited by one parameter, so that parameter's
// value sets how many labels come out.
class TestEtiquetaZpl : public QObject
{
    Q_OBJECT
    Pty impressora_;
    // The placeholder is written in lower case while most tests declare the parameter as ATE, so
    // names have to match regardless of case. The ORDER BY matters because the labels are compared
    // in row order.
    const QString sqlItens_ =
        QStringLiteral("SELECT N AS CAIXA, NOME, HEX AS TEXTO FROM ITENS WHERE N <= :ate ORDER BY N");

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        qputenv("PESAGEM_CONFIG", QByteArrayLiteral("/nonexistent/pesagem.conf"));
        mapeiaPorta(QStringLiteral("COM5"), impressora_.caminho());
    }
    // A temporary table lives as long as its connection, so it may still be there from the
    // previous test. Hence the IF NOT EXISTS, and the delete before the same three rows go in
    // again.
    void init()
    {
        Database& db = banco();
        Query(db,
              QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ITENS (N INTEGER, NOME VARCHAR(20), HEX VARCHAR(40))"))
            .exec();
        Query(db, QStringLiteral("DELETE FROM ITENS")).exec();
        Query(db, QStringLiteral("INSERT INTO ITENS (N, NOME, HEX) VALUES (1, 'A', '4F006C00E100'), (2, 'B', "
                                 "'4F006C00E100'), (3, 'C', '4F006C00E100')"))
            .exec();
        recebido(impressora_);
    }

    // Names are compared without regard to case, but the list accepts duplicates: "Lote" and
    // "LOTE" take positions 0 and 1, and a lookup returns the first. An unknown name gives a null
    // pointer, so callers have to test the result.
    void listaDeParametros()
    {
        TParametrosEtiquetaList l;
        QCOMPARE(l.Add(parametro(QStringLiteral("Lote"), 1, ftInteger)), 0);
        QCOMPARE(l.Add(parametro(QStringLiteral("LOTE"), 2, ftInteger)), 1);
        QCOMPARE(l.GetParam(QStringLiteral("lote"))->valor.toInt(), 1);
        QCOMPARE(l.Params(QStringLiteral("LoTe")), l.Items(0));
        QVERIFY(!l.GetParam(QStringLiteral("DIA")));
    }

    // Three rows: three labels in row order, each with its placeholders filled; a lower-case placeholder is filled
    // only when the column's exact form occurs too; the layout's use is stamped.
    void tresLinhasTresEtiquetas()
    {
        layoutModelo(20, sqlItens_, kModelo);
        TParametrosEtiquetaList p;
        // The value is the text "3" although the type is integer. It has to be converted to a
        // number before binding, giving N <= 3 and three rows.
        p.Add(parametro(QStringLiteral("ATE"), QStringLiteral("3"), ftInteger));
        QVERIFY(ImprimirEtiquetaZPL(p, QStringLiteral("COM5"), {}, QStringLiteral("1"), 20, banco()));
        QByteArray esperado;
        // For row 1 both <<CAIXA>> and <<caixa>> become 1, because the upper-case form occurs in
        // the template. <<nome>> stays as it is: the column is NOME and <<NOME>> occurs nowhere.
        for (const char* n : {"1", "2", "3"})
            esperado +=
                QStringLiteral("^XA^FD%1^FS^FD%1^FS^FD<<nome>>^FS^FDOlá^FS^XZ\r\n").arg(QLatin1String(n)).toUtf8();
        QCOMPARE(recebido(impressora_), esperado);
        QVERIFY(!valor(QStringLiteral("SELECT DATA_UTILIZACAO FROM VALTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 20"))
                     .isNull());

        // No rows: nothing sent, still a success. A resolution with no template: empty texts, dropped.
        p.Items(0)->valor = 0;
        QVERIFY(ImprimirEtiquetaZPL(p, QStringLiteral("COM5"), {}, QStringLiteral("1"), 20, banco()));
        // Three rows match again, so the silence that follows comes from resolution "4" and not
        // from a lack of data.
        p.Items(0)->valor = 3;
        QVERIFY(ImprimirEtiquetaZPL(p, QStringLiteral("COM5"), {}, QStringLiteral("4"), 20, banco()));
        QCOMPARE(recebido(impressora_), QByteArray());
    }

    // An unquoted alias written in mixed case is the server's upper-case column: its placeholder is filled.
    void aliasSemAspas()
    {
        // Only the alias differs in case from the placeholder. If the column name were taken as
        // written, <<CAIXA>> would not match Caixa and would be printed unfilled.
        layoutModelo(25, QStringLiteral("SELECT N AS Caixa FROM ITENS WHERE N <= :ate ORDER BY N"),
                     QStringLiteral("^XA^FD<<CAIXA>>^FS^XZ"));
        TParametrosEtiquetaList p;
        p.Add(parametro(QStringLiteral("ATE"), QStringLiteral("1"), ftInteger));
        QVERIFY(ImprimirEtiquetaZPL(p, QStringLiteral("COM5"), {}, QStringLiteral("1"), 25, banco()));
        QCOMPARE(recebido(impressora_), QByteArray("^XA^FD1^FS^XZ\r\n"));
    }

    // Without a resolution the station's setting chooses the template; a replacement query is used when given.
    void resolucaoDaEstacao()
    {
        // Each template starts with its own resolution, so the output shows which one was chosen.
        layoutModelo(21, sqlItens_, QStringLiteral("203:<<CAIXA>>"), QStringLiteral("300:<<CAIXA>>"));
        TParametrosEtiquetaList p;
        p.Add(parametro(QStringLiteral("ate"), 1, ftInteger));
        // The station has no setting yet, and the 203 dpi template is used.
        QVERIFY(ImprimirEtiquetaZPL(p, QStringLiteral("COM5"), {}, {}, 21, banco()));
        QCOMPARE(recebido(impressora_), QByteArray("203:1\r\n"));
        // The setting is found by the terminal's name. It is added between two prints in the same
        // process, so the second print must read it afresh. The value '2' selects the 300 dpi
        // template.
        Query(banco(), QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                      "ESTACAO, RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (921, 1, :ESTACAO, '2')"))
            .bind(QStringLiteral("ESTACAO"), NomeTerminal())
            .exec();
        // The replacement query gives 7, a value that ITENS does not hold, so "300:7" proves that
        // both the query and the template changed. It still receives the list's parameters: ATE is
        // 1, the condition holds and one row comes back.
        QVERIFY(ImprimirEtiquetaZPL(p, QStringLiteral("COM5"),
                                    QStringLiteral("SELECT 7 AS CAIXA FROM DUAL WHERE 1 = :ATE"), {}, 21, banco()));
        // Removed before the output is compared, because a failed comparison leaves the function
        // at once and the setting would then affect later tests.
        Query(banco(), QStringLiteral("DELETE FROM VALTA_PCP.PARAMETRO_BALANCA WHERE ID_PARAMETRO_BALANCA = 921"))
            .exec();
        QCOMPARE(recebido(impressora_), QByteArray("300:7\r\n"));
    }

    void mensagens_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<QString>("valorAte");
        QTest::addColumn<QString>("esperado");
        // Layout 99 is not created by these tests.
        QTest::newRow("missing") << 99 << "1"
                                 << "1"
                                 << "Layout Etiqueta (99) não localizado. Por favor verifique.";
        // Layout 22's query is three blanks, so text made only of white space has to count as
        // empty.
        QTest::newRow("empty query") << 22 << "1"
                                     << "1"
                                     << "O campo Comando SQL do Layout Etiqueta (22) está vazio. Por favor verifique.";
        // Layout 23's 300 dpi text is blanks and a line break, which also counts as empty. Its 203
        // dpi text is complete, so the check must look at the resolution asked for.
        QTest::newRow("empty 300 dpi") << 23 << "2"
                                       << "1"
                                       << "O campo Código ZPL 300 dpi do Layout Etiqueta (23) está vazio. Por favor "
                                          "verifique.";
        // Resolution "3" with no template is refused, whereas "4" in tresLinhasTresEtiquetas()
        // prints nothing and succeeds.
        QTest::newRow("empty 600 dpi") << 23 << "3"
                                       << "1"
                                       << "O campo Código ZPL 600 dpi do Layout Etiqueta (23) está vazio. Por favor "
                                          "verifique.";
        // Only ATE is declared. The message repeats the name as the query spells it, Dia.
        QTest::newRow("undeclared") << 24 << "1"
                                    << "1"
                                    << "Parâmetro (Dia) informado no SQL do Layout de Etiqueta (24) não previsto na "
                                       "Rotina de Impressão";
        // Layout and template are valid here, so only the conversion of "três" to an integer can
        // fail. The message takes the name from the query (ate, not ATE) and gives the type as the
        // number of ftInteger.
        QTest::newRow("unbindable") << 23 << "1"
                                    << "três"
                                    << "Atenção Problemas no parâmetro ate com valor três e tipo de dados 3";
    }
    // Each refusal comes before anything is sent.
    void mensagens()
    {
        QFETCH(int, layout);
        QFETCH(QString, resolucao);
        QFETCH(QString, valorAte);
        QFETCH(QString, esperado);
        layoutModelo(22, QStringLiteral("   "), kModelo);
        layoutModelo(23, sqlItens_, kModelo, QStringLiteral("  \r\n"));
        layoutModelo(24, QStringLiteral("SELECT N FROM ITENS WHERE N = :ATE AND 2 = :Dia"), kModelo);
        TParametrosEtiquetaList p;
        p.Add(parametro(QStringLiteral("ATE"), valorAte, ftInteger));
        // The whole message is compared. If the call did not throw, there would be no such text to
        // compare and the row would fail.
        QCOMPARE(mensagemDe([&] { ImprimirEtiquetaZPL(p, QStringLiteral("COM5"), {}, resolucao, layout, banco()); }),
                 esperado);
        QCOMPARE(recebido(impressora_), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestEtiquetaZpl)
#include "tst_etiqueta_zpl.moc"
