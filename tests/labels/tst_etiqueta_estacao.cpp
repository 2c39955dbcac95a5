// The station's labels after a weighing: the destination rules folded per order, the destination label and the
// line label written line by line to the station's port (a pseudo-terminal), the refusals with their messages,
// and the printer-port dialog's settings files. SQLite and PostgreSQL.
#include "ApoioEtiquetas.h"
#include "SaidaTeste.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/core/EtiquetaEstacao.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

using namespace Etiquetas;

namespace
{

// Deletes the row before inserting it, so a test can call this again with the same ID to change a
// destination halfway through. The layout is a QVariant because some cases need a typed null
// there, which an int could not carry.
void destino(int id, const QVariant& layout, int imprime, const QString& tipo = QStringLiteral("E"), int interno = 0)
{
    Query(banco(), QStringLiteral("DELETE FROM VALTA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :ID"))
        .bind(QStringLiteral("ID"), id)
        .exec();
    Query(banco(), QStringLiteral("INSERT INTO VALTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, TIPO_DESTINO, "
                                  "MERCADO_INTERNO, IMPRIME_ETIQUETA, LAYOUT_ETIQUETA, PH, EXIGENCIA_CRONOLOGIA) "
                                  "VALUES (:ID, 'DESTINO', :TIPO, :INTERNO, :IMPRIME, :LAYOUT, 0, 1)"))
        .bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("TIPO"), tipo)
        .bind(QStringLiteral("INTERNO"), interno)
        .bind(QStringLiteral("IMPRIME"), imprime)
        .bind(QStringLiteral("LAYOUT"), layout)
        .exec();
}

} // namespace

// Tests run against one pseudo-terminal standing in for port COM8. init() rebuilds the order, its
// destinations and the two layouts before each test and data row, so a test may change them
// freely. A test then prints through imprime() or a direct call and compares the bytes that
// reached the terminal with the exact text expected. Reading the terminal consumes its bytes, so a
// second comparison in one test sees only what was printed after the first.
class TestEtiquetaEstacao : public QObject
{
    Q_OBJECT
    Pty impressora_;
    // Messages passed to the refusal callback, in the order they came. init() empties it, so one
    // test's refusals do not count in the next.
    QStringList recusas_;
    // Working directory for dialogoDePorta(), which opens its INI files by relative name.
    QTemporaryDir pasta_;

    // The argument switches the line label on (1) or off (0). The destination label is switched
    // separately, by IMPRIME_ETIQUETA in the destination row. The line layout defaults to 32 and
    // is active, so a test for a refusal changes just the field it is about.
    PedidoEtiquetaEstacao pedido(int localiza)
    {
        PedidoEtiquetaEstacao p;
        p.porta = QStringLiteral("COM8");
        p.idOrdemProducao = 500;
        p.idLayoutLinha = 32;
        p.etiquetaAtiva = 1;
        p.descricaoEtiqueta = QStringLiteral("ENTRADA DESOSSA");
        p.localizaOpSaidProdCodbarra = localiza;
        p.lote = QStringLiteral("0042");
        p.dia = QStringLiteral("17");
        // Production falls two days after slaughter because layout 30's query returns its row only
        // when DATA_ABATE equals the slaughter date given here and is earlier than the production
        // date. If either date were bound wrongly, the destination label would have no data.
        p.dataProducao = QDateTime(QDate(2026, 3, 7), QTime(0, 0));
        p.dataAbate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
        return p;
    }
    // Leaves out the optional destination row, so the destination rules are read from the database
    // during the call.
    void imprime(const PedidoEtiquetaEstacao& p)
    {
        imprimirEtiquetasPesagem(banco(), p, [this](const QString& m) { recusas_ << m; });
    }

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    // Qt Test runs this once, not once per backend, so it holds only what does not depend on the
    // database. The rows are stored in init() instead.
    void initTestCase()
    {
        qputenv("PESAGEM_CONFIG", QByteArrayLiteral("/nonexistent/pesagem.conf"));
        // The name must be the one pedido() puts in its port field, or the labels would not reach
        // the pseudo-terminal.
        mapeiaPorta(QStringLiteral("COM8"), impressora_.caminho());
    }
    void init()
    {
        recusas_.clear();
        // The deletes come first so the fixed IDs can be inserted again. Items are deleted by
        // table 50 rather than by item ID, which also removes item 5002 that destinoDaOrdem()
        // adds. The inserts form the chain the rules follow: order 500, table 50, sales order 70,
        // destination 3.
        const QStringList sqls = {
            QStringLiteral("DELETE FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 500"),
            QStringLiteral("DELETE FROM VALTA_PCP.ITEM_TABELA_PCP WHERE ID_TABELA_PCP = 50"),
            QStringLiteral("DELETE FROM VALTA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 70"),
            QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                           "ID_TABELA_PCP, DATA_ABATE) VALUES (500, 1, 1, 50, :DATA)"),
            QStringLiteral("INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, ID_ORDEM_VENDA) "
                           "VALUES (5001, 50, 70)"),
            QStringLiteral("INSERT INTO VALTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE) VALUES (70, 3)")};
        // DATA is bound to each statement though only the production order's insert names it, so
        // the loop relies on a bind with no matching placeholder being accepted.
        for (const QString& s : sqls)
            Query(banco(), s).bind(QStringLiteral("DATA"), QDateTime(QDate(2026, 3, 5), QTime(0, 0))).exec();
        // Destination 3 is reached through sales order 70. Destination 4, of type D and marked as
        // internal market, is the one that comes in when an item has no sales order.
        destino(3, 30, 1);
        destino(4, 31, 1, QStringLiteral("D"), 1);
        // The first record has no widths, so its constants keep their own spaces: "^FDLOTE " and
        // "0042" join directly. The second uses widths: "ABATE" is padded to 6, which makes the
        // gap before the date. The field name data_abate is in lower case on purpose, as it must
        // still find the column DATA_ABATE.
        layoutClassico(30,
                       QStringLiteral("SELECT CAST(:LOTE AS VARCHAR(10)) AS LOTE, CAST(:DIA AS VARCHAR(10)) AS DIA, "
                                      "O.DATA_ABATE FROM VALTA_PCP.ORDEM_PRODUCAO O WHERE O.ID_ORDEM_PRODUCAO = 500 "
                                      "AND O.DATA_ABATE = :DATA_ABATE AND O.DATA_ABATE < :DATA_PRODUCAO"),
                       {{1, 1, 0}, {2, 2, 1}},
                       {{1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("^FDLOTE ")},
                        {1, 2, QStringLiteral("V"), {}, {}, QStringLiteral("LOTE")},
                        {1, 3, QStringLiteral("C"), {}, {}, QStringLiteral(" DIA ")},
                        {1, 4, QStringLiteral("V"), {}, {}, QStringLiteral("DIA")},
                        {2, 1, QStringLiteral("C"), {}, 6, QStringLiteral("ABATE")},
                        {2, 2, QStringLiteral("V"), QStringLiteral("DD/MM/YYYY"), 12, QStringLiteral("data_abate")}});
        // The FM mask gives the number without leading blanks, so order 500 prints as "^FDOP 500".
        layoutClassico(
            32,
            QStringLiteral("SELECT ID_ORDEM_PRODUCAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO "
                           "= :ID_ORDEM_PRODUCAO"),
            {{1, 1, 0}},
            {{1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("^FDOP ")},
             {1, 2, QStringLiteral("V"), QStringLiteral("FM99990"), {}, QStringLiteral("ID_ORDEM_PRODUCAO")}});
        // Discards bytes left by an earlier test, for example one that failed before reading its
        // output.
        recebido(impressora_);
    }

    // The order's sales-order destination decides; its rows fold into one; a missing layout row reads inactive.
    void destinoDaOrdem()
    {
        QVariantMap d = verificaDestino(banco(), 500);
        QCOMPARE(d.value(QStringLiteral("LAYOUT")).toInt(), 30);
        QCOMPARE(d.value(QStringLiteral("ATIVO")).toInt(), 1);
        QCOMPARE(d.value(QStringLiteral("IMPRIME_ETIQUETA")).toInt(), 1);
        QCOMPARE(d.value(QStringLiteral("ORDEM_EXPORTACAO")).toInt(), 1);
        QCOMPARE(d.value(QStringLiteral("MES_MAXIMO_CRONOLOGIA")).toInt(), 0);
        // An item without a sales order brings in the domestic destination.
        Query(banco(),
              QStringLiteral("INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP) VALUES "
                             "(5002, 50)"))
            .exec();
        d = verificaDestino(banco(), 500);
        QCOMPARE(d.value(QStringLiteral("LAYOUT")).toInt(), 31);
        QCOMPARE(d.value(QStringLiteral("ATIVO")).toInt(), 1);
        // Destination 4 now has a null layout, and the folded row still gives 99 from destination
        // 3. No layout 99 is created here, so ATIVO reads 0.
        destino(3, 99, 1);
        destino(4, QVariant(QMetaType::fromType<int>()), 0, QStringLiteral("D"), 1);
        d = verificaDestino(banco(), 500);
        QCOMPARE(d.value(QStringLiteral("LAYOUT")).toInt(), 99);
        QCOMPARE(d.value(QStringLiteral("ATIVO")).toInt(), 0);
    }

    // Both switches on: the destination label, then the line label, to the same port, each line ending CR LF.
    void ambasEtiquetas()
    {
        imprime(pedido(1));
        // The date takes 10 of its field's 12 characters, yet no blanks stand before the CR LF:
        // padding at the end of a line is dropped.
        QCOMPARE(recebido(impressora_), QByteArray("^FDLOTE 0042 DIA 17\r\nABATE 05/03/2026\r\n^FDOP 500\r\n"));
        QVERIFY(recusas_.isEmpty());
        // Both off: nothing printed, nothing said.
        destino(3, 30, 0);
        imprime(pedido(0));
        QCOMPARE(recebido(impressora_), QByteArray());
        QVERIFY(recusas_.isEmpty());
    }

    // A destination row the weighing's own checks read in its transaction decides the destination label in place of
    // a second read: a row read before the destination changed still prints, one read after it does not.
    void destinoJaLido()
    {
        const auto recusa = [this](const QString& m) { recusas_ << m; };
        // Taken while IMPRIME_ETIQUETA is 1. The next line sets it to 0 in the database, so a
        // label printed with this map can only come from the map.
        const QVariantMap antes = verificaDestino(banco(), 500);
        destino(3, 30, 0);
        imprimirEtiquetasPesagem(banco(), pedido(0), recusa, antes);
        QCOMPARE(recebido(impressora_), QByteArray("^FDLOTE 0042 DIA 17\r\nABATE 05/03/2026\r\n"));
        // This map is not empty, so it is used as it stands. It was read after the change and
        // carries IMPRIME_ETIQUETA 0, which suppresses the label without any message.
        imprimirEtiquetasPesagem(banco(), pedido(0), recusa, verificaDestino(banco(), 500));
        QCOMPARE(recebido(impressora_), QByteArray());
        // Switched on again for the last call, which passes an empty map and so prints only if the
        // database says so.
        destino(3, 30, 1);
        imprimirEtiquetasPesagem(banco(), pedido(0), recusa, antes);
        QCOMPARE(recebido(impressora_), QByteArray("^FDLOTE 0042 DIA 17\r\nABATE 05/03/2026\r\n"));
        // An empty row (no check ran) reads the rules.
        imprimirEtiquetasPesagem(banco(), pedido(0), recusa, QVariantMap());
        QCOMPARE(recebido(impressora_), QByteArray("^FDLOTE 0042 DIA 17\r\nABATE 05/03/2026\r\n"));
        QVERIFY(recusas_.isEmpty());
    }

    // The station reads a layout's query and its fields together: records print in their order, a record without
    // fields prints nothing, a layout that does not exist stops with the empty-query message.
    void layoutLidoDeUmaVez_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QString>("erro");
        // Record 2 has no fields and must not leave even an empty line between the other two.
        // Record 1's fields are stored in reverse, value before constant, and still compose as
        // "^FDOP 500".
        QTest::newRow("records out of order, one without fields")
            << 33 << QByteArray("^FDOP 500\r\n^FDFIM\r\n") << QString();
        QTest::newRow("no such layout")
            << 98 << QByteArray() << "O campo Comando SQL do Layout Etiqueta (98) está vazio. Por favor verifique.";
    }
    void layoutLidoDeUmaVez()
    {
        QFETCH(int, layout);
        QFETCH(QByteArray, esperado);
        QFETCH(QString, erro);
        layoutClassico(33,
                       QStringLiteral("SELECT ID_ORDEM_PRODUCAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO "
                                      "= :ID_ORDEM_PRODUCAO"),
                       {{1, 2, 0}, {2, 1, 0}, {3, 3, 0}},
                       {{3, 1, QStringLiteral("C"), {}, {}, QStringLiteral("^FDFIM")},
                        {1, 2, QStringLiteral("V"), QStringLiteral("FM99990"), {}, QStringLiteral("ID_ORDEM_PRODUCAO")},
                        {1, 1, QStringLiteral("C"), {}, {}, QStringLiteral("^FDOP ")}});
        // Both outcomes are checked. If a message is expected and nothing is thrown, the QVERIFY
        // after the call fails; if something is thrown on the good row, its text is compared with
        // an empty string and fails. The bytes are compared afterwards in either case, which shows
        // that the missing layout sent nothing.
        try {
            imprimirLayoutEstacao(banco(), QStringLiteral("COM8"), layout,
                                  {{QStringLiteral("ID_ORDEM_PRODUCAO"), 500}});
            QVERIFY(erro.isEmpty());
        } catch (const Erro& e) {
            QCOMPARE(e.mensagem(), erro);
        }
        QCOMPARE(recebido(impressora_), esperado);
    }

    void recusas_data()
    {
        QTest::addColumn<QVariant>("layoutDestino");
        QTest::addColumn<QVariant>("layoutLinha");
        QTest::addColumn<int>("linhaAtiva");
        QTest::addColumn<QStringList>("esperado");
        // A null of type int, which is bound to the integer layout column as NULL rather than as
        // 0.
        const QVariant nulo(QMetaType::fromType<int>());
        QTest::newRow("no destination layout")
            << nulo << QVariant(32) << 1
            << QStringList{
                   QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!")};
        // A layout that does not exist gets the same message as an inactive one, because its
        // missing row reads as ATIVO 0. The trailing blank belongs to the message and is compared
        // too.
        QTest::newRow("destination layout missing")
            << QVariant(99) << QVariant(32) << 1
            << QStringList{QStringLiteral("O Layout (99) encontra-se inativo! Por favor, verifique! ")};
        QTest::newRow("no line layout")
            << QVariant(30) << nulo << 1
            << QStringList{
                   QStringLiteral("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!")};
        // For the line label the message names the label's description from the request, where the
        // destination's message gives the layout number.
        QTest::newRow("line layout inactive")
            << QVariant(30) << QVariant(32) << 0
            << QStringList{QStringLiteral("O Layout (ENTRADA DESOSSA) encontra-se inativo! Por favor, verifique! ")};
    }
    // A refused label is not written; the other label of the weighing still prints.
    void recusas()
    {
        QFETCH(QVariant, layoutDestino);
        QFETCH(QVariant, layoutLinha);
        QFETCH(int, linhaAtiva);
        QFETCH(QStringList, esperado);
        // Printing stays switched on. With IMPRIME_ETIQUETA 0 the destination label would be
        // skipped silently and its refusals would never appear.
        destino(3, layoutDestino, 1);
        PedidoEtiquetaEstacao p = pedido(1);
        p.idLayoutLinha = layoutLinha;
        p.etiquetaAtiva = linhaAtiva;
        imprime(p);
        QCOMPARE(recusas_, esperado);
        const QByteArray saida = recebido(impressora_);
        // Derives from the data row which label should have printed. In the "no line layout" row,
        // for instance, the destination layout is 30, so "^FDLOTE" must be there while "^FDOP 500"
        // must not.
        QCOMPARE(saida.contains("^FDLOTE"), layoutDestino == QVariant(30));
        QCOMPARE(saida.contains("^FDOP 500"), layoutLinha == QVariant(32) && linhaAtiva == 1);
    }

    // A layout whose field names no column of its query: the label stops with the data layer's text.
    void erroDeComposicao()
    {
        // Replaces the line layout from init(). ID_ORDEM_PRODUCAO is a parameter of this query but
        // not a column, as the only column is UM. The condition becomes 1 = 500 and returns no
        // row, so the unknown field must be reported even when there is no data.
        layoutClassico(32, QStringLiteral("SELECT 1 AS UM FROM DUAL WHERE 1 = :ID_ORDEM_PRODUCAO"), {{1, 1, 0}},
                       {{1, 1, QStringLiteral("V"), {}, {}, QStringLiteral("ID_ORDEM_PRODUCAO")}});
        // Switches the destination label off, so the exception can only come from the line label.
        destino(3, 30, 0);
        try {
            imprime(pedido(1));
            QFAIL("printed");
        } catch (const Erro& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Field 'ID_ORDEM_PRODUCAO' not found"));
        }
    }

    // The dialog keeps its port in PORT.INI; the station's show takes PORTIMPRESSORA.INI or "PRN".
    void dialogoDePorta()
    {
        // The dialog uses only files, so one backend is enough.
        if (TestDb::currentBackend() != QLatin1String("sqlite"))
            QSKIP("no database involved");
        const QString antes = QDir::currentPath();
        // The INI files are opened by relative name. Moving to the temporary directory keeps the
        // test away from files in the directory it was started from, and guarantees that no
        // PORT.INI exists yet.
        QDir::setCurrent(pasta_.path());
        {
            TF_PesagemQuarteioImpressora d;
            // The constructor stores the dialog in the global pointer. The inner block ends its
            // life, so the check after the block can show that the pointer is null again.
            QCOMPARE(F_PesagemQuarteioImpressora, &d);
            QCOMPARE(d.windowTitle(), QStringLiteral("Impressora"));
            QCOMPARE(d.porta(), QStringLiteral("PRN"));
            d.ComboBox1->setCurrentText(QStringLiteral("GENERIC"));
            d.done(QDialog::Accepted);
        }
        QCOMPARE(F_PesagemQuarteioImpressora, nullptr);
        QCOMPARE(QSettings(QStringLiteral("PORT.INI"), QSettings::IniFormat)
                     .value(QStringLiteral("F_PesagemQuarteioImpressora/PORT"))
                     .toString(),
                 QStringLiteral("GENERIC"));
        // A new dialog shows that the port is read back from PORT.INI, not kept in memory from the
        // first one.
        TF_PesagemQuarteioImpressora d;
        QCOMPARE(d.porta(), QStringLiteral("GENERIC"));
        // No PORTIMPRESSORA.INI exists yet, so the call replaces GENERIC with the default instead
        // of keeping the dialog's own port.
        d.portaDaTela(QStringLiteral("F_PesagemDesossaDetalhe"));
        QCOMPARE(d.porta(), QStringLiteral("PRN"));
        // The temporary QSettings writes its file when it is destroyed at the end of this
        // statement, so the next call finds LPT2.
        QSettings(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat)
            .setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), QStringLiteral("LPT2"));
        d.portaDaTela(QStringLiteral("F_PesagemDesossaDetalhe"));
        QCOMPARE(d.porta(), QStringLiteral("LPT2"));
        QDir::setCurrent(antes);
    }
};

QTEST_MAIN(TestEtiquetaEstacao)
#include "tst_etiqueta_estacao.moc"
