// The order a read label belongs to (by the slaughter lot printed on it, or as the one started order of its raw
// material), the entry mode the order asks for that raw material, the quarter's box in stock control version 2
// and the balance of a tracked reception, on the small traceability plant, on both engines.
#include "ApoioLeitura.h"
#include "TestDb.h"
#include "weighing/core/DespachoLeitura.h"
#include "weighing/core/RastreioOrigem.h"

#include <QtTest>

namespace
{

// The plant with boxes of 8 characters, the board's day on order 100 and table 10 started.
void planta()
{
    // The base plant goes in first because the later statements build on its rows. The UPDATE of
    // ORDEM_PRODUCAO has no WHERE, so it moves the orders present at that moment to 15 December;
    // an order a test inserts afterwards must bring its own DATA.
    plantaRastreio();
    for (
        const char* s : {
            "INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, CAMPO_CHAVE) "
            "VALUES (1, 'CAIXA', 8)",
            "INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
            "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, 'NUMERO_CAIXA', 1, 8)",
            "UPDATE VALTA_PCP.ORDEM_PRODUCAO SET DATA = '2026-12-15 00:00:00'",
            "INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, SITUACAO, "
            "DATA_INICIO) VALUES (1, 10, 'A', '2026-12-15 05:00:00')",
        })
        sqlTeste(QString::fromUtf8(s));
}

// Order 101 of the same table and product, on the board's day.
const QString kOrdem101 = QStringLiteral(
    "INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, ID_TABELA_PCP, DATA, "
    "DATA_ABATE, SEQUENCIAL_PRODUTO) VALUES (101, 1, 1, 10, '2026-12-15 00:00:00', '2026-12-14 00:00:00', 1)");
// Order 101 takes the raw material of slaughter lot 3, the carcass's.
const QString kLote101 =
    QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_LOTE (ID_ORDEM_PRODUCAO, ID_LOTE_ABATE) VALUES (101, 3)");

// The starting context of the tests. dataProducao is midnight of 15 December, the same value
// planta() writes into the orders' DATA, and the station name ESTACAO1 is what the terminal rows
// are matched against. Picking by the label's lot is switched on here, so a test about another way
// of finding the order has to set loteAbateEtiqueta back to 0.
ContextoLeitura contexto()
{
    ContextoLeitura c = contextoRastreio();
    c.dataProducao = QDateTime(QDate(2026, 12, 15), QTime(0, 0));
    c.nomeTerminal = QStringLiteral("ESTACAO1");
    c.loteAbateEtiqueta = 1;
    return c;
}

} // namespace

// The database tests share one order of steps: create the database, open the session on its URL,
// run planta(), run the row's own SQL, then build context, state and recorder and make the
// reading. What a reading did is spread over three places: the returned value, the EstadoLeitura
// passed in, and the refusals kept by GravadorLeitura.
class TestLocalizacaoOrdem : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test treats the data of initTestCase as global data, so each test function runs again for
    // every backend, multiplied by its own rows. The tests then ask TestDb::currentBackend() which
    // one is in turn.
    void initTestCase_data() { TestDb::addBackends(); }

    // A quarter label read on a board whose orders are picked by the label's slaughter lot.
    void porLoteAbate_data()
    {
        // SQL run after planta(), in list order. Several rows insert order 101 and then update it,
        // so swapping the entries would make the UPDATE hit nothing.
        QTest::addColumn<QStringList>("preparo");
        // Words that adjust context or state. "v2" and "erroUSB" are looked for inside the text
        // and can be combined, as in "v2 erroUSB"; "semLote", "terminal" and "pallet" must be the
        // whole text.
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("esperado"); // empty: no refusal
        // Font and style are compared in refusal rows alone; the zeros in the other rows are
        // fillers.
        QTest::addColumn<int>("fonte");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("ordem"); // the order the station moves to, 0: none
        QTest::addColumn<QString>("produto");
        const int grande = int(EstiloRecusa::TextoGrande), painel = int(EstiloRecusa::Painel);
        // The %1 is the station name. The row always has ID 1, which daOrdem below points to, so
        // changing the station decides whether order 101 belongs to ESTACAO1 or to another
        // terminal.
        const QString terminal = QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, "
                                                "CODIGO_EMPRESA, ESTACAO) VALUES (1, 1, '%1')");
        const QString daOrdem = QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_TERMINAL (ID_ORDEM_PRODUCAO, "
                                               "ID_PARAMETRO_BALANCA) VALUES (101, 1)");
        // The base case that the following rows disturb one condition at a time: order 101 has the
        // board's day, product 1, table 10 and slaughter lot 3, so the station moves to it and
        // product 900 is read.
        QTest::newRow("the label's lot picks the order")
            << QStringList{kOrdem101, kLote101} << QString() << QString() << 0 << 0 << 101 << QStringLiteral("900");
        // Order 101 expects a slaughter on 14 December while the record now says the 10th. The
        // order is matched by lot but refused by date, and the refusal leaves no located order.
        QTest::newRow("slaughter date differs")
            << QStringList{kOrdem101, kLote101,
                           QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET DATA_ABATE = '2026-12-10 00:00:00'")}
            << QString() << QStringLiteral("Data de Abate lido(10/12/2026) diferente da Matéria-Prima Informada na OP!")
            << 15 << painel << 0 << QString();
        // A missing date is not taken as a match: it is refused like a different one, with nothing
        // between the parentheses.
        QTest::newRow("carcass without a slaughter date")
            << QStringList{kOrdem101, kLote101, QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET DATA_ABATE = NULL")}
            << QString() << QStringLiteral("Data de Abate lido() diferente da Matéria-Prima Informada na OP!") << 15
            << painel << 0 << QString();
        // Without kLote101 no order takes lot 3. The text shows the lot's number and sequence, 42
        // and 1, not its ID, and the OP it names is 10, the table's ID, not order 100 or 101.
        QTest::newRow("lot of no order, version 2")
            << QStringList{kOrdem101} << QStringLiteral("v2")
            << QStringLiteral("O Lote (42) Sequência ( 1 ) deste Produto não está cadastrado na Matéria-Prima da OP "
                              "10! Verifique!")
            << 20 << grande << 0 << QString();
        // Same data as the row above, but the state enters the reading with erroUSB already set.
        // The product still comes through and no order is located.
        QTest::newRow("lot of no order, version 2, typed reader re-armed")
            << QStringList{kOrdem101} << QStringLiteral("v2 erroUSB") << QString() << 0 << 0 << 0
            << QStringLiteral("900");
        // Outside version 2 the same missing lot is no refusal: the label is accepted, the station
        // stays where it is and no product is handed back.
        QTest::newRow("lot of no order, version 1")
            << QStringList{kOrdem101} << QString() << QString() << 0 << 0 << 0 << QString();
        // Lot and product still match; the day alone is moved to 14 December, and that is enough
        // to leave order 101 out.
        QTest::newRow("order of another day")
            << QStringList{kOrdem101, kLote101,
                           QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET DATA = '2026-12-14 00:00:00' WHERE "
                                          "ID_ORDEM_PRODUCAO = 101")}
            << QString() << QString() << 0 << 0 << 0 << QString();
        // Order 101 now asks for product 901 while the label is of 900, so the matching lot and
        // day do not make it a candidate.
        QTest::newRow("order of another product")
            << QStringList{kOrdem101, kLote101,
                           QStringLiteral("INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, "
                                          "DESCRICAO) VALUES (2, '901', 'DIANTEIRO BOVINO')"),
                           QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SEQUENCIAL_PRODUTO = 2 WHERE "
                                          "ID_ORDEM_PRODUCAO = 101")}
            << QString() << QString() << 0 << 0 << 0 << QString();
        // The data is that of the first row, where order 101 is found; with loteAbateEtiqueta at 0
        // the same lot link has no effect.
        QTest::newRow("board does not pick by the lot")
            << QStringList{kOrdem101, kLote101} << QStringLiteral("semLote") << QString() << 0 << 0 << 0 << QString();
        // Order 101 is tied to scale parameter 1, which here names ESTACAO2 while the context says
        // ESTACAO1. The next row changes just that name and the order is found.
        QTest::newRow("order of another terminal")
            << QStringList{kOrdem101, kLote101, terminal.arg(QStringLiteral("ESTACAO2")), daOrdem}
            << QStringLiteral("terminal") << QString() << 0 << 0 << 0 << QString();
        QTest::newRow("order of this terminal")
            << QStringList{kOrdem101, kLote101, terminal.arg(QStringLiteral("ESTACAO1")), daOrdem}
            << QStringLiteral("terminal") << QString() << 0 << 0 << 101 << QStringLiteral("900");
        // Although the data would move the station to order 101, a pallet check keeps it on its
        // order and returns the product read.
        QTest::newRow("pallet being checked: the product only")
            << QStringList{kOrdem101, kLote101} << QStringLiteral("pallet") << QString() << 0 << 0 << 0
            << QStringLiteral("900");
    }
    // Runs one label through the whole dispatch and splits on the expected text: a refusal must
    // leave the state in error, nothing accepted and no order; otherwise the located order and the
    // product are compared.
    void porLoteAbate()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, ajuste);
        QFETCH(QString, esperado);
        QFETCH(int, fonte);
        QFETCH(int, estilo);
        QFETCH(int, ordem);
        QFETCH(QString, produto);
        // Rows insert the same IDs again, such as order 101, so each run needs its own database.
        // The session comes before planta() because sqlTeste() is given no connection.
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        planta();
        for (const QString& p : preparo)
            sqlTeste(p);
        ContextoLeitura ctx = contexto();
        if (ajuste.contains(QLatin1String("v2")))
            ctx.versaoControleEstoque = 2;
        // The flag is rewritten in each row, so every adjustment other than "semLote" keeps
        // picking by the lot.
        ctx.loteAbateEtiqueta = ajuste == QLatin1String("semLote") ? 0 : 1;
        ctx.controlaProducaoTerminal = ajuste == QLatin1String("terminal") ? 1 : 0;
        ctx.validandoPallet = ajuste == QLatin1String("pallet");
        EstadoLeitura estado;
        // Set before the dispatch because it stands for the situation the reading finds, not for a
        // result of it.
        estado.erroUSB = ajuste.contains(QLatin1String("erroUSB"));
        GravadorLeitura ui;
        const ResultadoDespacho r =
            DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(QStringLiteral("R000000000000711"));
        // The text is compared first: QCOMPARE leaves the function on a mismatch, so back() is
        // reached after a recorded refusal has matched.
        if (!esperado.isEmpty()) {
            QCOMPARE(ui.ultima(), esperado);
            QCOMPARE(ui.recusas.back().fonte, fonte);
            QCOMPARE(int(ui.recusas.back().estilo), estilo);
            QVERIFY(estado.vErro);
            QVERIFY(!r.aceite.aceita);
            QVERIFY(!r.ordemLocalizada);
            return;
        }
        // For version 2 rows without an expected text, neither the absence of refusals nor the
        // acceptance is asserted; they are judged by order and product below.
        if (!ajuste.contains(QLatin1String("v2"))) {
            QVERIFY2(ui.recusas.empty(), qPrintable(ui.ultima()));
            QVERIFY(r.aceite.aceita);
        }
        // Zero stands for an empty ordemLocalizada, which lets one integer column cover both
        // outcomes.
        QCOMPARE(r.ordemLocalizada ? r.ordemLocalizada->idOrdemProducao.toInt() : 0, ordem);
        // Orders 100 and 101 share table 10, so the move changes the order but not the table.
        if (r.ordemLocalizada)
            QCOMPARE(r.ordemLocalizada->idTabelaPcp.toInt(), 10);
        QCOMPARE(r.produtoLido, produto);
    }

    // The refusals speak the session's language.
    void idioma()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        // The language is given when the session opens. The refusal is the one of the "lot of no
        // order, version 2" row, with the same 42, 1 and 10, so just the language differs. Order
        // 101 is not even inserted here: no order has the lot.
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=3")});
        planta();
        ContextoLeitura ctx = contexto();
        ctx.versaoControleEstoque = 2;
        EstadoLeitura estado;
        GravadorLeitura ui;
        DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(QStringLiteral("R000000000000711"));
        QCOMPARE(ui.ultima(), QStringLiteral("Lot (42) Sequence ( 1 ) of this product is not registered in the raw "
                                             "material of production order 10! Check!"));
    }

    // The checks after the move run on the order the station moved to: a label already used in that order is
    // refused there.
    void verificacaoNaOrdemNova()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        planta();
        sqlTeste(kOrdem101);
        sqlTeste(kLote101);
        // The weighing is recorded on order 101 with exactly the label read below. A check against
        // the order the station had before the move would not meet this record.
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, "
                                "ID_ORDEM_PRODUCAO, ETIQUETA_RASTREABILIDADE) VALUES (1, 1, 101, "
                                "'R000000000000711')"));
        ContextoLeitura ctx = contexto();
        EstadoLeitura estado;
        GravadorLeitura ui;
        const ResultadoDespacho r =
            DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(QStringLiteral("R000000000000711"));
        // The located order is returned even though the label is refused, unlike the refusals of
        // porLoteAbate, which happen while the order is being looked for and return none.
        QVERIFY(r.ordemLocalizada);
        QCOMPARE(ui.ultima(), QStringLiteral("Etiqueta já Lida!"));
        QVERIFY(!r.aceite.aceita);
    }

    // A box read where the board looks for the one started order of its raw material.
    void materiaPrima_data()
    {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("erroUSB");
        QTest::addColumn<int>("localiza");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("ordem");
        // A second table with an order for the same product 1 on the same day. It has no history
        // row, so by itself it is programmed but not started; the rows add historico11 to give it
        // a situation.
        const QStringList outra{
            QStringLiteral("INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, DESCRICAO, "
                           "DATA_PROGRAMACAO, OPERACAO) VALUES (11, 1, 'TRASEIRO 2', '2026-12-15 00:00:00', 'N')"),
            QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, "
                           "ID_TABELA_PCP, DATA, SEQUENCIAL_PRODUTO) VALUES (102, 1, 1, 11, '2026-12-15 00:00:00', "
                           "1)")};
        // The %1 is the situation of table 11. The ID is 2 because planta() already used 1 for the
        // start of table 10.
        const QString historico11 = QStringLiteral(
            "INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, "
            "SITUACAO, DATA_INICIO) VALUES (2, 11, '%1', '2026-12-15 05:00:00')");
        // The whole text is compared, so the order of the list counts: table 10 before 11. The
        // numbers are table IDs, not orders 100 and 102, and table 10 has no description, which
        // leaves the blank after its dash.
        const QString duas = QStringLiteral("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima "
                                            "O.P: 10 - , Matéria-Prima: TRASEIRO BOVINO,\nO.P: 11 - TRASEIRO 2, "
                                            "Matéria-Prima: TRASEIRO BOVINO");
        // Table 10 was started by planta() and has no rival, so order 100 is located from the
        // box's raw material.
        QTest::newRow("one started order")
            << QStringList{} << QStringLiteral("CX000123") << false << 1 << QString() << 100;
        QTest::newRow("parameter off") << QStringList{} << QStringLiteral("CX000123") << false << 0 << QString() << 0;
        // With situation A table 11 is started too. Two candidates are refused rather than one
        // being chosen, so no order is returned.
        QTest::newRow("two started orders") << (QStringList(outra) << historico11.arg(QStringLiteral("A")))
                                            << QStringLiteral("CX000123") << false << 1 << duas << 0;
        // Situation E counts as started just as A does, and a quarter label ends in the same
        // refusal as a box.
        QTest::newRow("two started orders, quarter label")
            << (QStringList(outra) << historico11.arg(QStringLiteral("E"))) << QStringLiteral("R000000000000711")
            << false << 1 << duas << 0;
        // The same two candidates with erroUSB already set: no refusal is recorded, the label is
        // accepted and the station does not move.
        QTest::newRow("two started orders, typed reader re-armed")
            << (QStringList(outra) << historico11.arg(QStringLiteral("A"))) << QStringLiteral("CX000123") << true << 1
            << QString() << 0;
        // Situation D takes table 11 out of the count, so the single candidate is order 100 again.
        QTest::newRow("the other table deactivated") << (QStringList(outra) << historico11.arg(QStringLiteral("D")))
                                                     << QStringLiteral("CX000123") << false << 1 << QString() << 100;
        // Without a history row table 11 does not count as started, even with its order on the
        // board's day.
        QTest::newRow("the other table programmed")
            << outra << QStringLiteral("CX000123") << false << 1 << QString() << 100;
    }
    void materiaPrima()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, codigo);
        QFETCH(bool, erroUSB);
        QFETCH(int, localiza);
        QFETCH(QString, esperado);
        QFETCH(int, ordem);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        planta();
        for (const QString& p : preparo)
            sqlTeste(p);
        ContextoLeitura ctx = contexto();
        // Picking by the label's lot is switched off so that an order found here comes from the
        // raw material search, which localiza turns on or off.
        ctx.loteAbateEtiqueta = 0;
        ctx.localizaMateriaPrimaDesossa = localiza;
        EstadoLeitura estado;
        estado.erroUSB = erroUSB;
        GravadorLeitura ui;
        const ResultadoDespacho r = DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(codigo);
        // Compared before the split, so a refusal is also held to returning no order.
        QCOMPARE(r.ordemLocalizada ? r.ordemLocalizada->idOrdemProducao.toInt() : 0, ordem);
        if (esperado.isEmpty()) {
            QVERIFY2(ui.recusas.empty(), qPrintable(ui.ultima()));
            QVERIFY(r.aceite.aceita);
            return;
        }
        // A refusal for several orders must also ask for the entry field to be cleared, which
        // porLoteAbate does not check.
        QCOMPARE(ui.ultima(), esperado);
        QCOMPARE(ui.recusas.back().fonte, 20);
        QVERIFY(ui.recusas.back().limparEntrada);
        QVERIFY(estado.vErro);
        QVERIFY(!r.aceite.aceita);
    }

    // The entry mode the board order's table asks for a raw material.
    void formaEntrada_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("movimentacao");
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("aguardando");
        QTest::addColumn<bool>("habilitada");
        QTest::addColumn<int>("marcada"); // -1: left as it is
        // The %1 is the name of the column to switch on, and with no WHERE it applies to every
        // order in the plant.
        const QString ordem = QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET %1 = 1");
        // With no flag set both steps are required: reader and scale, waiting for the weighing,
        // with the automatic option enabled and its mark untouched.
        QTest::newRow("label and check weighing") << QString() << QStringLiteral("900") << QStringLiteral("N")
                                                  << int(EntradaLeitorEBalanca) << true << true << -1;
        // Without the check weighing the reader is enough: nothing is awaited, and the automatic
        // option is marked but disabled, so it cannot be changed.
        QTest::newRow("check weighing ignored")
            << ordem.arg(QStringLiteral("IGNORA_PESAGEM_CONFERENCIA")) << QStringLiteral("900") << QStringLiteral("N")
            << int(EntradaLeitor) << false << false << 1;
        QTest::newRow("label reading ignored")
            << ordem.arg(QStringLiteral("IGNORA_LEITURA_ETIQUETA")) << QStringLiteral("900") << QStringLiteral("N")
            << int(EntradaBalanca) << false << true << 1;
        // Movement "S" gives the same result as ignoring the label reading, with no flag on the
        // order.
        QTest::newRow("product moved without labels")
            << QString() << QStringLiteral("900") << QStringLiteral("S") << int(EntradaBalanca) << false << true << 1;
        // The order does ignore the label reading, but 901 is not among its raw materials, so that
        // flag is not applied and the result is the full default of the first row.
        QTest::newRow("product not in the table")
            << ordem.arg(QStringLiteral("IGNORA_LEITURA_ETIQUETA")) << QStringLiteral("901") << QStringLiteral("N")
            << int(EntradaLeitorEBalanca) << true << true << -1;
    }
    void formaEntrada()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, produto);
        QFETCH(QString, movimentacao);
        QFETCH(int, forma);
        QFETCH(bool, aguardando);
        QFETCH(bool, habilitada);
        QFETCH(int, marcada);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        planta();
        if (!preparo.isEmpty())
            sqlTeste(preparo);
        ContextoLeitura ctx = contexto();
        ctx.formaMovimentacao = movimentacao;
        EstadoLeitura estado;
        GravadorLeitura ui;
        // Calls the rule directly with a product code; no label is read and nothing is dispatched.
        const FormaEntradaDefinida f =
            VerificacaoEtiqueta(Database::dataBase(), ctx, estado, ui).definirFormaEntrada(produto);
        QCOMPARE(f.forma, forma);
        QCOMPARE(f.aguardandoPesagem, aguardando);
        QCOMPARE(f.automaticaHabilitada, habilitada);
        // The mark is optional. A set mark becomes 0 or 1, so -1 cannot be confused with an
        // explicit false.
        QCOMPARE(f.automaticaMarcada ? int(*f.automaticaMarcada) : -1, marcada);
    }

    // Version 2: a box that passes the leftover rules takes the mode its order asks for, and is weighed that way
    // (the reader alone confirms it; the scale would wait); a box refused there leaves the mode alone.
    void formaEntradaNaLeitura()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        planta();
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET IGNORA_PESAGEM_CONFERENCIA = 1"));
        ContextoLeitura ctx = contexto();
        ctx.versaoControleEstoque = 2;
        EstadoLeitura estado;
        // The code is put into the state by hand because validarLeituraEtiqueta() is called
        // without the dispatch and takes no argument.
        estado.codBarra = QStringLiteral("CX000123");
        GravadorLeitura ui;
        AceiteEtiqueta a = VerificacaoEtiqueta(Database::dataBase(), ctx, estado, ui).validarLeituraEtiqueta();
        QVERIFY2(a.aceita, qPrintable(ui.ultima()));
        QVERIFY(a.formaEntrada);
        QCOMPARE(a.formaEntrada->forma, int(EntradaLeitor));
        QCOMPARE(a.acao, AceiteEtiqueta::Confirmar);
        QVERIFY(!a.abrirPesagem);
        // A missing weight becomes 0 and fails against 20 instead of an empty optional being read.
        QCOMPARE(a.peso.value_or(0), 20.0);

        // The orders now ask for leftovers, which this box is not. IGNORA_PESAGEM_CONFERENCIA is
        // still 1, so the empty formaEntrada below comes from the refusal and not from a changed
        // flag.
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SOBRA = 1"));
        // A new state keeps the results of the accepted reading out of the second one. The
        // recorder is the same, so ultima() is the text of the latest refusal.
        estado = EstadoLeitura();
        estado.codBarra = QStringLiteral("CX000123");
        a = VerificacaoEtiqueta(Database::dataBase(), ctx, estado, ui).validarLeituraEtiqueta();
        QVERIFY(!a.aceita);
        QVERIFY(!a.formaEntrada);
        QVERIFY(ui.ultima().contains(QStringLiteral("precisa ser do tipo sobra de produção")));
        // The refused box is forgotten and the reading is in error: no weighing opens on it.
        QVERIFY(estado.vErro);
        QCOMPARE(estado.idLoteEntrada, 0);
        QVERIFY(estado.caixa.isEmpty());
    }

    // Version 2: a quarter code finds its box through the quarter of its record, side and piece.
    void quarteioVersao2_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<qlonglong>("caixa");
        QTest::newRow("through its quarter")
            << QString() << QString() << QStringLiteral("R0000000000007A1") << QStringLiteral("900") << 500LL;
        // With reclassification on and 777 already in the product edit, the box is still found but
        // no product is returned, so the caller has nothing to overwrite the edit with.
        QTest::newRow("product edit kept where products are reclassified")
            << QString() << QStringLiteral("777") << QStringLiteral("R0000000000007A1") << QString() << 500LL;
        // After the reversal the box and product are still found, but the label comes back empty.
        QTest::newRow("reversed quarter")
            << QStringLiteral("UPDATE VALTA_PCP.QUARTEIO SET DATA_ESTORNO = '2026-12-15 01:00:00'") << QString()
            << QString() << QStringLiteral("900") << 500LL;
    }
    void quarteioVersao2()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, edit);
        QFETCH(QString, etiqueta);
        QFETCH(QString, produto);
        QFETCH(qlonglong, caixa);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        planta();
        if (!preparo.isEmpty())
            sqlTeste(preparo);
        ContextoLeitura ctx = contexto();
        ctx.loteAbateEtiqueta = 0;
        ctx.versaoControleEstoque = 2;
        ctx.codigoProdutoEdit = edit;
        // Reclassification follows the edit: the one row that fills the edit is the one that turns
        // it on.
        ctx.reclasProdutosEntrDesossa = edit.isEmpty() ? 0 : 1;
        EstadoLeitura estado;
        GravadorLeitura ui;
        const ResultadoDespacho r =
            DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(QStringLiteral("R0000000000007A1"));
        QCOMPARE(r.etiquetaLida, etiqueta);
        QCOMPARE(r.produtoLido, produto);
        QCOMPARE(estado.idLoteEntrada, caixa);
    }

    // Received minus produced: returns, boxes of no table and another item's boxes give nothing; a consumed
    // (cancelled) received box still counts; an ignored or unknown item is not loaded.
    void rastreioOrigem()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        planta();
        // Six boxes belong to origin 40 and one to 42. Those with the reception item 31 are the
        // received side; those with table 10 are the produced side. Box 705 has neither, and 704
        // is a return (DEV), so both stay out of the sums.
        for (const char* sql : {
                 "UPDATE VALTA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG'",
                 "INSERT INTO VALTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, DATA_RECEPCAO, "
                 "TIPO_RECEPCAO) VALUES (30, 1, '2026-12-13 07:30:00', 'R')",
                 "INSERT INTO VALTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                 "SEQUENCIAL_PRODUTO) VALUES (31, 30, 1)",
                 "INSERT INTO VALTA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, "
                 "ID_ITEM_RECEPCAO_PRODUTO, IGNORAR_RECEPCAO) VALUES (40, 30, 31, 0), (41, 30, 31, 1), (42, 30, 31, "
                 "0)",
                 "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                 "CODIGO_ALMOXARIFADO, ID_RASTREIO_ORIGEM, ID_ITEM_RECEPCAO_PRODUTO, ID_TABELA_PCP, "
                 "ESPECIE_MOVIMENTO, CANCELADO) VALUES "
                 "(700, 'RC000700', 1, 100.005, 1, 40, 31, NULL, NULL, 0), "
                 "(701, 'RC000701', 1, 50.1, 1, 40, 31, NULL, NULL, 1), "
                 "(702, 'PD000702', 1, 30.333, 1, 40, NULL, 10, NULL, 0), "
                 "(703, 'PD000703', 1, 20.001, 1, 40, NULL, 10, 'ENT', 1), "
                 "(704, 'DV000704', 1, 5, 1, 40, NULL, 10, 'DEV', 0), "
                 "(705, 'SL000705', 1, 7, 1, 40, NULL, NULL, NULL, 0), "
                 "(706, 'RC000706', 1, 9.999, 1, 42, 31, NULL, NULL, 0)",
             })
            sqlTeste(QString::fromUtf8(sql));
        TRastreioOrigem r;
        QVERIFY(carregarRastreioOrigem(Database::dataBase(), r, 40));
        QCOMPARE(r.idRastreioOrigem, 40LL);
        // The receiving order is the reception's ID, 30, not its item's, 31.
        QCOMPARE(r.idOrdemRecebimento.toInt(), 30);
        QCOMPARE(r.dataRecebimento, QDateTime(QDate(2026, 12, 13), QTime(7, 30)));
        QCOMPARE(r.unidadeMedida, QStringLiteral("KG"));
        // Weights are compared as whole grams, so no decimal rounding enters. Received: 100.005 +
        // 50.1 = 150.105 kg, with cancelled box 701 included. Produced: 30.333 + 20.001 = 50.334
        // kg, with cancelled box 703 included. Balance: 150105 - 50334 = 99771.
        QCOMPARE(r.pesoRecepcionado.g(), 150105);
        QCOMPARE(r.pesoProduzido.g(), 50334);
        QCOMPARE(r.saldoProduzir.g(), 99771);

        TRastreioOrigem ignorado;
        // A marker value: if it survives both failed loads, the function has not touched the unit
        // of a record it could not load. Item 41 is flagged to be ignored and 99 does not exist.
        ignorado.unidadeMedida = QStringLiteral("-");
        QVERIFY(!carregarRastreioOrigem(Database::dataBase(), ignorado, 41));
        QVERIFY(!carregarRastreioOrigem(Database::dataBase(), ignorado, 99));
        QCOMPARE(ignorado.unidadeMedida, QStringLiteral("-"));

        // An item with nothing produced yet has its whole reception to produce.
        QVERIFY(carregarRastreioOrigem(Database::dataBase(), r, 42));
        // The record still holds the figures of item 40, so this also shows that a load replaces
        // them, including a produced weight that has no boxes to sum and must become 0.
        QCOMPARE(r.pesoRecepcionado.g(), 9999);
        QCOMPARE(r.pesoProduzido.g(), 0);
        QCOMPARE(r.saldoProduzir.g(), 9999);
    }
};

// The class is declared in a .cpp with Q_OBJECT, so the moc output has to be included after it for
// the meta-object code to be compiled in.
QTEST_MAIN(TestLocalizacaoOrdem)
#include "tst_localizacao_ordem.moc"
