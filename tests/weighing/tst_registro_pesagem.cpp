// The registration of confirmed weighings on both engines: numbering, every column of the weighing record in the
// station's modes, the consumed box, the automatic quarter with its new box, the composite-product step, hook-rack
// readings, the checks that stop the piece loop and a database error inside the statement.
#include "PlantaRegistro.h"
#include "TestDb.h"
#include "platform/Query.h"
#include "platform/Translation.h"
#include "suite/RotinasEstoque.h"
#include "weighing/core/RegistroPesagem.h"

#include <QtTest>
#include <memory>

// Exercises the registration of confirmed weighings against a real database on each engine and
// checks the rows left behind, not only the returned result. Each test builds its own Planta,
// adjusts a scale request (pedidoBalanca) or a reader request (pedidoLeitor), passes it with a
// list of piece weights to planta.registra, then reads the tables back. Most row checks go through
// comparaLinha, and the data-driven tests carry whole requests in their data rows, which is why
// PedidoRegistro has to be a metatype. Refusals are expected as a stop in the result; a database
// error is expected as a thrown Erro.
Q_DECLARE_METATYPE(PedidoRegistro)

namespace
{

// Compares a row with the expected values: null, numbers by value, the rest as text.
void comparaLinha(const QVariantMap& linha, const QVariantMap& esperado)
{
    // A failed check in this helper returns from the helper only: the failure is recorded, but the
    // calling test goes on to its next statement.
    QVERIFY2(!linha.isEmpty(), "row not found");
    // Only the columns named in esperado are compared, so a test can list just those that matter
    // and ignore the rest of a SELECT *.
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        // The text built here is the failure message, column and stored value, because QVERIFY2
        // alone would not tell which entry of the map differed.
        const QVariant real = linha.value(it.key());
        const QByteArray onde = it.key().toUtf8() + " = " + real.toString().toUtf8();
        // An invalid QVariant in the expected map stands for NULL. Numbers are compared as
        // weights, so 12.345 matches whatever numeric or text form the driver returns. Only Double
        // and Int take that path: a 64-bit id would fall through to the text comparison, which is
        // why callers narrow ids to int.
        if (!it.value().isValid())
            QVERIFY2(real.isNull(), onde.constData());
        else if (it.value().typeId() == QMetaType::Double || it.value().typeId() == QMetaType::Int)
            QVERIFY2(!real.isNull() && Peso::deColuna(real) == Peso::kg(it.value().toDouble()), onde.constData());
        else
            QVERIFY2(real.toString() == it.value().toString(), onde.constData());
    }
}

} // namespace

// Every test creates its own Planta, so order numbering starts at 1 and the seeded boxes are in
// stock again each time. No test may rely on rows that another one left.
class TstRegistroPesagem : public QObject
{
    Q_OBJECT
private slots:
    // Data set at this level is global in Qt Test: each test function runs once per engine, and
    // those with their own data rows run each row on each engine. TestDb::currentBackend() gives
    // the engine of the current run.
    void initTestCase_data() { TestDb::addBackends(); }

    void numeracao()
    {
        Planta planta(TestDb::currentBackend());
        // An order without weighings answers 1, not 0 or null.
        QCOMPARE(RegistroPesagem::proximoNumero(planta.db(), kOrdem), 1);
        // Here registraPecas is called directly, with no transaction started by the test, and has
        // to throw Erro. The valid registrations go through planta.registra. The first of them
        // still receives number 1, so the refused call used up no number.
        QVERIFY_THROWS_EXCEPTION(Erro, RegistroPesagem::registraPecas(planta.db(), pedidoBalanca(), {Peso::gramas(1)}));
        const ResultadoRegistro r = planta.registra(pedidoBalanca(), {Peso::gramas(12345)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        QVERIFY(!r.parada);
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT NUMERO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                           "ID_PESAGEM_DESOSSA = %1")
                                .arg(r.idsPesagem[0]))
                     .toInt(),
                 1);
        // The result carries the number the next weighing will take, one past the last one
        // written, so a caller can show it without another query.
        QCOMPARE(r.proximoNumero, 2);
        // Three pieces take 2, 3 and 4; another order starts at 1 again.
        const ResultadoRegistro tres = planta.registra(pedidoBalanca(), divideEmPecas(Peso::gramas(10000), 3));
        // Number 1 was taken by the first weighing, so the three pieces end at 4 and the next is
        // 5.
        QCOMPARE(tres.proximoNumero, 5);
        PedidoRegistro outra = pedidoBalanca();
        outra.idOrdemProducao = 501;
        QCOMPARE(planta.registra(outra, {Peso::gramas(1000)}).proximoNumero, 2);
        // 10000 g does not divide evenly by three, so the sum proves that the split loses no gram.
        // NUMERO > 1 leaves out the 12.345 kg weighing made before it.
        QCOMPARE(Peso::deColuna(planta.valor(QStringLiteral("SELECT SUM(PESO) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                            "ID_ORDEM_PRODUCAO = 500 AND NUMERO > 1"))),
                 Peso::gramas(10000));
    }

    // Every column of the weighing record, and the consumed box, for a piece of each kind of station.
    void colunas_data()
    {
        // The third column, caixa, is the id of the box the weighing must take out of stock: the
        // remembered box 7002 for the scale row, the label's own box 7001 for the reader row.
        QTest::addColumn<PedidoRegistro>("pedido");
        QTest::addColumn<QVariantMap>("esperado");
        QTest::addColumn<int>("caixa");

        // The tares are all different (1500, 800, 700, 1400, 250 and 900 g), so two columns
        // written in swapped order would show up as a mismatch.
        PedidoRegistro b = pedidoBalanca();
        b.painelEspecie = true;
        b.idQualidadeCarcaca = 1;
        b.idTipificacaoGado = 2;
        b.idEspecieGado = 3;
        b.taraCarretilha = Peso::gramas(1500);
        b.taraGancheira = Peso::gramas(800);
        b.taraGancheiraProduto = Peso::gramas(700);
        b.taraCarretilhaProduto = Peso::gramas(1400);
        b.taraBalancim = Peso::gramas(250);
        b.idRecipienteIndustrial = 4;
        b.pesoRecipiente = Peso::gramas(2000);
        b.qtdeVara = 3;
        b.taraTotalVara = Peso::gramas(900);
        b.idEnderecoSelecionado = 55;
        b.idLocalProducao = 6;
        // The scale request uses the remembered box as the weighing's box: 7002 is expected both
        // in ID_LOTE_ENTRADA and as the box consumed.
        b.idLoteEntradaLembrado = 7002;
        b.idParametroLote = 9; // recorded only with yield control
        b.banda = 7;           // not a side
        // A default QVariant is invalid, which comparaLinha reads as "this column must be NULL".
        const QVariant n;
        // Expected weights are in kilograms while the request holds grams: 1500 g becomes 1.5 and
        // 250 g becomes 0.25. NUMERO is 1 because the plant is new, and PESO is the 12345 g piece
        // that colunas() registers.
        QTest::newRow("balanca") << b
                                 << QVariantMap{{"NUMERO", 1},
                                                {"PESO", 12.345},
                                                {"ID_ORDEM_PRODUCAO", 500},
                                                {"ID_QUALIDADE_CARCACA", 1},
                                                {"ID_TIPIFICACAO_GADO", 2},
                                                {"ID_ESPECIE_GADO", 3},
                                                {"USUARIO", "OPERADOR"},
                                                {"SEQUENCIAL_PRODUTO", 101},
                                                {"ID_PARAMETRO_LOTE", n},
                                                {"ID_LOCAL_PRODUCAO", 6},
                                                {"FORMA_ENTRADA", "B"},
                                                {"ID_LOTE_ENTRADA", 7002},
                                                {"ID_ENDERECO_ALMOXARIFADO", 55},
                                                {"ID_REGISTRO_ABATE", n},
                                                {"ETIQUETA_RASTREABILIDADE", n},
                                                {"BANDA", n},
                                                {"TARA_GANCHEIRA", 0.8},
                                                {"TARA_CARRETILHA", 1.5},
                                                {"TARA_GANCHEIRA_PRODUTO", 0.7},
                                                {"TARA_CARRETILHA_PRODUTO", 1.4},
                                                {"NOME_TERMINAL", "DESOSSA01"},
                                                {"ID_RECIPIENTE_INDUSTRIAL", 4},
                                                {"PESO_RECIPIENTE", 2.0},
                                                {"QTDE_VARA", 3},
                                                {"TARA_TOTAL_VARA", 0.9},
                                                {"TARA_BALANCIM", 0.25}}
                                 << 7002;

        // Several fields are set here only to show that they lose: a species without its panel, a
        // selected address and a remembered box must not reach the record.
        PedidoRegistro l = pedidoLeitor();
        l.idEspecieGado = 3; // species panel hidden: not recorded
        l.utilizaRendimento = true;
        l.idParametroLote = 9;
        // With the day starting at 23:59, practically any time the test runs falls before the
        // start, so the move to the previous day is exercised. colunas() repeats this time in its
        // own calculation; the two must change together.
        l.horaInicioDia = QStringLiteral("23:59");
        l.idEnderecoSelecionado = 55; // the label's address wins
        // The label already names box 7001, which takes precedence. The remembered 7002 must stay
        // in stock, and the count of consumed boxes in colunas() checks that.
        l.idLoteEntradaLembrado = 7002;
        // Tares and hook counts that were not given are recorded as zero, while an absent
        // container leaves both its id and its weight NULL. The two cases are not interchangeable
        // in the expected map.
        QTest::newRow("leitor") << l
                                << QVariantMap{{"NUMERO", 1},
                                               {"PESO", 12.345},
                                               {"ID_QUALIDADE_CARCACA", n},
                                               {"ID_ESPECIE_GADO", n},
                                               {"ID_PARAMETRO_LOTE", 9},
                                               {"ID_LOCAL_PRODUCAO", n},
                                               {"FORMA_ENTRADA", "L"},
                                               {"ID_LOTE_ENTRADA", 7001},
                                               {"ID_ENDERECO_ALMOXARIFADO", 44},
                                               {"ID_REGISTRO_ABATE", 123},
                                               {"ETIQUETA_RASTREABILIDADE", "R000000000012321"},
                                               {"BANDA", 2},
                                               {"TARA_GANCHEIRA", 0.0},
                                               {"TARA_CARRETILHA", 0.0},
                                               {"ID_RECIPIENTE_INDUSTRIAL", n},
                                               {"PESO_RECIPIENTE", n},
                                               {"QTDE_VARA", 0},
                                               {"TARA_BALANCIM", 0.0}}
                                << 7001;
    }
    void colunas()
    {
        QFETCH(PedidoRegistro, pedido);
        QFETCH(QVariantMap, esperado);
        QFETCH(int, caixa);
        Planta planta(TestDb::currentBackend());
        // The clock is read from the database server, through the dialect's own SQL, and before
        // the registration, so that the expected dates do not depend on the clock of the machine
        // running the test.
        Query relogio(planta.db(), planta.db().dialect().serverClockSql());
        const QDateTime antes = Dialect::toDateTime(relogio.scalar());
        const ResultadoRegistro r = planta.registra(pedido, {Peso::gramas(12345)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        const QVariantMap linha =
            planta.linha(QStringLiteral("SELECT * FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = %1")
                             .arg(r.idsPesagem[0]));
        comparaLinha(linha, esperado);
        // Yield control moves a weighing made before the day's start to the day before.
        const QDate dia = Dialect::toDateTime(linha.value(QStringLiteral("DATA_MOVIMENTO"))).date();
        // Only a request with yield control can move the date. For example, a reader weighing at
        // 14:00 on the 16th is expected on the 15th, whereas the scale row, without yield control,
        // keeps the 16th.
        const bool antesDoInicio = pedido.utilizaRendimento && antes.time() < QTime(23, 59);
        QCOMPARE(dia, antesDoInicio ? antes.date().addDays(-1) : antes.date());

        // The box is looked up by the id from the data row, not by the one in the weighing record,
        // so a wrong link and a wrong consumption are caught separately.
        const QVariantMap consumida = planta.linha(
            QStringLiteral(
                "SELECT CANCELADO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                "ID_LOTE_ENTRADA = %1")
                .arg(caixa));
        QCOMPARE(consumida.value(QStringLiteral("CANCELADO")).toInt(), 1);
        QCOMPARE(consumida.value(QStringLiteral("USUARIO_CANCELAMENTO")).toString(), QStringLiteral("OPERADOR"));
        // The cancellation date is stored as a day with time 00:00. It is the server's real day,
        // even when yield control has put the weighing's movement date on the day before.
        QCOMPARE(Dialect::toDateTime(consumida.value(QStringLiteral("DATA_CANCELAMENTO"))),
                 QDateTime(antes.date(), QTime(0, 0)));
        // Exactly one cancelled box in the whole table: nothing besides the expected box was
        // touched. This relies on the plant being seeded without cancelled boxes.
        QCOMPARE(
            planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE CANCELADO = 1")).toInt(), 1);
        // Replication mode and the box flag must both read as off after a successful registration.
        // erroNoBanco checks the same after a failed one.
        QVERIFY(!Suite::modoReplicacao(planta.db()));
        QCOMPARE(Suite::setandoExpedidoCancelado(planta.db()), 0);
    }
    // A quarter product read for carcass 123 side 2 without an open quarter: a new quarter and a new box, which
    // the weighing consumes, and the generation recorded for the carcass side.
    void quarteioAutomatico()
    {
        Planta planta(TestDb::currentBackend());
        // Starts from the reader request, whose label gives carcass 123 and side 2, and changes
        // the product to 102. With idLoteEntrada at 0 there is no box to consume, so the
        // registration has to produce one.
        PedidoRegistro p = pedidoLeitor();
        p.codigoProduto = QStringLiteral("102");
        p.sequencialProduto = kTraseiro;
        p.idLoteEntrada = 0; // the quarter's box is not in stock yet
        p.numeroCaixaLido = QStringLiteral("R000000000012321");
        // This tare ends up on the quarter with its sign reversed, 1200 g as -1.2. The new box
        // does not take it: its TARA_TOTAL of 0.82 comes from the packaging, 0.020 + 0.300 +
        // 0.500.
        p.taraTotal = Peso::gramas(1200);
        // The expected ID_TABELA_PCP of 60 on both the quarter and its box comes from this field.
        p.idTabelaPcpTendal = 60;
        const ResultadoRegistro r = planta.registra(p, {Peso::gramas(45678)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        const QVariantMap pesagem =
            planta.linha(QStringLiteral("SELECT * FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = %1")
                             .arg(r.idsPesagem[0]));
        // No WHERE is needed because a new plant has no quarters, so the row read is the one this
        // registration generated. Its ID_LOTE_ENTRADA is the only way the test learns the id of
        // the new box.
        const QVariantMap quarteio = planta.linha(QStringLiteral("SELECT * FROM VALTA_PCP.QUARTEIO"));
        const QVariant caixa = quarteio.value(QStringLiteral("ID_LOTE_ENTRADA"));
        QVERIFY(!caixa.isNull());
        // The weighing points to the generated box and takes address 31, the same one the quarter
        // records, instead of the 44 that the plain reader request yields in colunas().
        comparaLinha(pesagem, {{"ID_LOTE_ENTRADA", caixa.toInt()}, {"ID_ENDERECO_ALMOXARIFADO", 31}, {"PESO", 45.678}});
        comparaLinha(quarteio, {{"ID_REGISTRO_ABATE", 123},
                                {"BANDA", 2},
                                {"TIPO_PECA", 1},
                                {"SEQUENCIAL_PRODUTO", 102},
                                {"CODIGO_ALMOXARIFADO", 10},
                                {"ID_ENDERECO_ALMOXARIFADO", 31},
                                {"PESO", 45.678},
                                {"TARA", -1.2},
                                {"FORMA_PESAGEM", "Q"},
                                {"ORIGEM", "D"},
                                {"USUARIO_CRIACAO", "OPERADOR"},
                                {"ID_LINHA_PRODUCAO", 3},
                                {"ID_TABELA_PCP", 60},
                                {"NOME_TERMINAL", "DESOSSA01"},
                                {"DATA_ESTORNO", QVariant()}});
        // Box number: the numbering sequence as "00000000" followed by the line as "000"; packaging of one
        // piece in one box: 0.020 individual, 0.300 collective, 0.500 the box.
        comparaLinha(
            planta.linha(
                QStringLiteral("SELECT * FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = %1").arg(caixa.toInt())),
            {{"NUMERO_CAIXA", "00000001003"},
             {"SEQUENCIAL_PRODUTO", 102},
             {"PESO", 45.678},
             {"TIPO_MOVIMENTO", 7},
             {"ESPECIE_MOVIMENTO", "QUA"},
             {"QUANTIDADE", 1},
             {"TIPO_EMBALAGEM", 1},
             {"TARA_TOTAL", 0.82},
             {"TARA_EMBALAGEM", 0.32},
             {"TARA_CAIXA", 0.5},
             {"CODIGO_SIF", "1234"},
             {"CODIGO_ALMOXARIFADO", 10},
             {"QUARTEIO", 1},
             {"DESOSSA", 1},
             {"PRODUCAO", 1},
             {"ORIGEM", "QA"},
             {"ID_TABELA_PCP", 60},
             {"LIBERADO", 0},
             {"CANCELADO", 1},
             {"USUARIO_CANCELAMENTO", "OPERADOR"}});
        // Only the day is compared. It is a fixed date, so the expiry must not depend on the day
        // the test runs.
        QCOMPARE(
            Dialect::toDateTime(planta.valor(QStringLiteral("SELECT DATA_VALIDADE FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                                            "ID_LOTE_ENTRADA = %1")
                                                 .arg(caixa.toInt())))
                .date(),
            QDate(2026, 12, 25));
        // The generation record ties carcass 123, side 2, to the id of the quarter just created.
        comparaLinha(planta.linha(QStringLiteral("SELECT * FROM VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO")),
                     {{"ID_REGISTRO_ABATE", 123},
                      {"BANDA", 2},
                      {"ID_QUARTEIO", quarteio.value(QStringLiteral("ID_QUARTEIO")).toInt()},
                      {"SEQUENCIAL_PRODUTO", 102}});
        // Its reversal closes the generation record of the carcass side.
        Suite::estornarQuarteioAutomatico(planta.db(), 123, 2, QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
        // The reversal keeps the full moment it was given, 08:00 included, unlike the cancellation
        // date of a box, which is stored at midnight.
        QCOMPARE(Dialect::toDateTime(planta.valor(QStringLiteral("SELECT DATA_ESTORNO FROM "
                                                                 "VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO"))),
                 QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
        // The read box was left alone.
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                           "7001"))
                     .toInt(),
                 0);
    }

    // An open quarter of the carcass side already has its box: no new quarter, and that box is consumed.
    void quarteioAberto()
    {
        Planta planta(TestDb::currentBackend());
        // The quarter matches the reader's carcass and side and has no reversal date, so it counts
        // as open. It is linked to box 7003, which the request itself never mentions.
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, BANDA, TIPO_PECA, "
                                   "ID_LOTE_ENTRADA) VALUES (1, 123, 2, 1, 7003)"));
        PedidoRegistro p = pedidoLeitor();
        p.codigoProduto = QStringLiteral("102");
        p.sequencialProduto = kTraseiro;
        // With no box in the request, 7003 can only be found through the open quarter.
        p.idLoteEntrada = 0;
        const ResultadoRegistro r = planta.registra(p, {Peso::gramas(45678)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        // The count stays at the one row inserted above, which proves that the quarter was reused
        // and not generated again.
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.QUARTEIO")).toInt(), 1);
        QCOMPARE(planta.valor(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 7003);
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                           "7003"))
                     .toInt(),
                 1);
    }

    // Two stations read the same box: the first weighing consumes it, the second finds it consumed and registers
    // nothing (on another order too); pieces of one weighing on one box consume it once.
    void caixaConsumidaUmaVez()
    {
        Planta planta(TestDb::currentBackend());
        // The reader request carries box 7001, so this first weighing takes it out of stock.
        QCOMPARE(planta.registra(pedidoLeitor(), {Peso::gramas(12000)}).idsPesagem.size(), std::size_t(1));
        // A different order is used on purpose: the refusal has to come from the state of the box,
        // not from anything kept per order.
        PedidoRegistro outra = pedidoLeitor();
        outra.idOrdemProducao = 501;
        const ResultadoRegistro r = planta.registra(outra, {Peso::gramas(12000)});
        // The refusal comes back as a result, with no ids and a stop to show to the operator. No
        // exception is thrown, so callers must look at parada.
        QVERIFY(r.idsPesagem.empty());
        QVERIFY(r.parada);
        QCOMPARE(r.parada->tipo, ParadaRegistro::Mensagem);
        QVERIFY2(r.parada->texto.contains(QStringLiteral("consumida")), qPrintable(r.parada->texto));
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_LOTE_ENTRADA = "
                                           "7001"))
                     .toInt(),
                 1);
        // The check for a consumed box must not count the consumption made by the same weighing:
        // the first piece takes 7002, and the second piece on that box still has to be registered.
        PedidoRegistro duas = pedidoLeitor();
        duas.idLoteEntrada = 7002;
        QCOMPARE(planta.registra(duas, divideEmPecas(Peso::gramas(2000), 2)).idsPesagem.size(), std::size_t(2));
    }

    // Another company's composite box read: it leaves stock with the weighing that took it; the next weighing
    // is registered without it.
    void produtoComposto()
    {
        Planta planta(TestDb::currentBackend());
        PedidoRegistro p = pedidoBalanca();
        // The weighing has its own box, 7001, separate from the composite box 7003, so the two
        // consumptions cannot be confused.
        p.idLoteEntradaLembrado = 7001;
        CaixaComposta c;
        c.idLoteEntrada = 7003;
        c.especieMovimento = QStringLiteral("CMP");
        c.tipoMovimento = 5;
        c.numeroCaixa = QStringLiteral("00007003");
        // The weight is given as text here and as a plain number in erroNoBanco; the field accepts
        // both. In the stock movement it must arrive as the quantity 20.125.
        c.peso = QStringLiteral("20.125");
        c.idParametroLote = 9;
        c.quantidade = 2;
        c.idLinhaProducao = 3;
        c.codigoAlmoxarifado = kAlmoxarifado;
        p.composto = c;
        const ResultadoRegistro r = planta.registra(p, {Peso::gramas(12000)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                           "7003"))
                     .toInt(),
                 1);
        // The movement combines two sources: quantities, kind, lot and line come from the
        // composite box, while the product is the weighed one, 101. The box number becomes
        // HISTORICO, and the weighing's id links the movement to the piece that caused it.
        comparaLinha(planta.linha(QStringLiteral("SELECT * FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO")),
                     {{"OPERACAO", "S"},
                      {"ID_PESAGEM_DESOSSA", int(r.idsPesagem[0])},
                      {"ID_LOTE_ENTRADA", 7003},
                      {"ESPECIE_MOVIMENTO", "CMP"},
                      {"TIPO_MOVIMENTO", 5},
                      {"QUANTIDADE", 20.125},
                      {"QUANTIDADE2", 2},
                      {"SEQUENCIAL_PRODUTO", 101},
                      {"HISTORICO", "00007003"},
                      {"CODIGO_EMPRESA", 1},
                      {"ID_PARAMETRO_LOTE", 9},
                      {"ID_LINHA_PRODUCAO", 3},
                      {"CODIGO_ALMOXARIFADO", 10}});

        // The second request carries no composite box and names 7002, since the first weighing has
        // already used 7001. One movement in total means that the composite step was not repeated.
        PedidoRegistro seguinte = pedidoBalanca();
        seguinte.idLoteEntradaLembrado = 7002;
        QCOMPARE(planta.registra(seguinte, {Peso::gramas(12000)}).idsPesagem.size(), std::size_t(1));
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO")).toInt(), 1);
    }

    // The destination check refuses the second of three pieces: that piece is skipped without a word, the others
    // are registered with consecutive numbers; the check sees the piece's carcass and side.
    void destinoRecusado()
    {
        Planta planta(TestDb::currentBackend());
        PedidoRegistro p = pedidoLeitor();
        int chamada = 0;
        QStringList vistos;
        // The callback captures the counter and the list by reference, so both must outlive the
        // call to registra. It returns false on its second call only.
        p.validarExigenciasDestinoCaixa = [&](const QString& caixa, const QVariant& abate, const QString& banda,
                                              const QVariant& carcaca) {
            vistos << QStringLiteral("%1|%2|%3|%4").arg(caixa, abate.toString(), banda, carcaca.toString());
            return ++chamada != 2;
        };
        const ResultadoRegistro r = planta.registra(p, divideEmPecas(Peso::gramas(3000), 3));
        QVERIFY(!r.parada);
        QCOMPARE(r.idsPesagem.size(), std::size_t(2));
        // Three identical entries show that the check is asked once per piece and that a refusal
        // does not end the loop. The carcass side arrives as the text "2".
        QCOMPARE(vistos, QStringList(3, QStringLiteral("|123|2|")));
        // A refused piece uses no number: the first and third pieces get 1 and 2, and the next is
        // 3. Numbering by position in the list would leave a gap at 2.
        QCOMPARE(planta.valor(QStringLiteral("SELECT MAX(NUMERO) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 2);
        QCOMPARE(r.proximoNumero, 3);
    }

    // A hook rack of three quarter labels with a 3.0 kg hook-rack tare: each piece takes its own label's values
    // and box, a third of the tare, and puts that tare on its box.
    void leituraGancheira()
    {
        Planta planta(TestDb::currentBackend());
        // A second order is needed because the third label belongs to it: one rack may carry
        // pieces of different orders.
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, "
                                   "CODIGO_EMPRESA, ID_TABELA_PCP) VALUES (502, 1, 1, 50)"));
        PedidoRegistro p = pedidoBalanca();
        p.formaEntrada = u'A';
        // The tare is for the whole rack. With three pieces, each weighing and each box must show
        // 3000 / 3 = 1000 g, that is 1.0.
        p.taraGancheira = Peso::gramas(3000);
        p.painelEspecie = true;
        // Species 9 is a decoy: each label has its own species, 1 to 3, and that is what must be
        // recorded.
        p.idEspecieGado = 9;
        // Label 2 differs from the others in product and side, and label 3 in order, so a piece
        // that took its neighbour's label would fail the comparison. Labels and pieces are matched
        // by position, so there must be as many weights as labels here.
        for (int i = 1; i <= 3; ++i) {
            EtiquetaGancheira e;
            e.idEtiqueta = i;
            e.idOrdemProducao = i == 3 ? 502 : kOrdem;
            e.idEspecieGado = i;
            e.sequencialProduto = i == 2 ? kTraseiro : kProduto;
            e.idRegistroAbate = 200 + i;
            e.banda = i == 2 ? 2 : 1;
            e.tipoPeca = 1;
            e.codigoBarras = QStringLiteral("R0000000000%1A1").arg(200 + i);
            e.idLoteEntrada = 7000 + i;
            p.gancheira.push_back(e);
        }
        // 31000 g in three pieces gives 10333, 10333 and 10334: the last piece takes the gram left
        // over, and the total is kept.
        const ResultadoRegistro r = planta.registra(p, divideEmPecas(Peso::gramas(31000), 3));
        QCOMPARE(r.idsPesagem.size(), std::size_t(3));
        for (int i = 1; i <= 3; ++i) {
            // Numbers are counted per order, even inside one call: pieces 1 and 2 take 1 and 2 in
            // the rack's main order, while piece 3 is the first of order 502 and takes 1.
            comparaLinha(planta.linha(QStringLiteral("SELECT * FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA "
                                                     "= %1")
                                          .arg(r.idsPesagem[std::size_t(i - 1)])),
                         {{"NUMERO", i == 3 ? 1 : i},
                          {"ID_ORDEM_PRODUCAO", i == 3 ? 502 : kOrdem},
                          {"ID_ESPECIE_GADO", i},
                          {"SEQUENCIAL_PRODUTO", i == 2 ? kTraseiro : kProduto},
                          {"ID_REGISTRO_ABATE", 200 + i},
                          {"BANDA", i == 2 ? 2 : 1},
                          {"ETIQUETA_RASTREABILIDADE", QStringLiteral("R0000000000%1A1").arg(200 + i)},
                          {"ID_LOTE_ENTRADA", 7000 + i},
                          {"FORMA_ENTRADA", "A"},
                          {"PESO", i == 3 ? 10.334 : 10.333},
                          {"TARA_GANCHEIRA", 1.0}});
            comparaLinha(
                planta.linha(
                    QStringLiteral("SELECT * FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = %1").arg(7000 + i)),
                {{"TARA_TOTAL", 1.0}, {"CANCELADO", 1}});
        }
    }

    // The loop stops at the piece whose check fails; the pieces before it stay registered.
    void paradas_data()
    {
        // Each row pairs a request with the stop it must cause. registradas is how many of the
        // three pieces paradas() offers are in the table when the loop stops.
        QTest::addColumn<PedidoRegistro>("pedido");
        QTest::addColumn<int>("registradas");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<QString>("foco");

        // The only row that stops midway. Piece 1 is registered, piece 2 meets the shipped box
        // 7005, and piece 3 is never tried, so the expected count is 1.
        PedidoRegistro g = pedidoBalanca();
        g.formaEntrada = u'A';
        for (int i = 1; i <= 3; ++i) {
            EtiquetaGancheira e;
            e.idEtiqueta = i;
            e.idRegistroAbate = 200 + i;
            e.banda = 1;
            e.tipoPeca = 1;
            e.codigoBarras = QStringLiteral("R0000000000%1A1").arg(200 + i);
            e.idLoteEntrada = i == 2 ? 7005 : 7000 + i; // the second label's quarter box was shipped
            g.gancheira.push_back(e);
        }
        // Texts are compared letter by letter, missing accents included, so any change to a
        // message must be made here too.
        QTest::newRow("etiqueta expedida") << g << 1 << int(ParadaRegistro::Mensagem)
                                           << "Esta etiqueta ja foi expedida no sistema!!" << 20 << QString();

        PedidoRegistro gancheira = pedidoBalanca();
        gancheira.taraGancheira = Peso::gramas(-100);
        QTest::newRow("tara gancheira negativa")
            << gancheira << 0 << int(ParadaRegistro::Mensagem) << "Valor da tara gancheira não pode ser menor que zero!"
            << 20 << "edtTaraGancheira";
        // One gram below zero is enough to be refused, which fixes the limit at zero itself.
        // paradaNoIdioma uses the same stop to check the translations.
        PedidoRegistro carretilha = pedidoBalanca();
        carretilha.taraCarretilha = Peso::gramas(-1);
        QTest::newRow("tara carretilha negativa")
            << carretilha << 0 << int(ParadaRegistro::Mensagem)
            << "Valor da tara carretilha não pode ser menor que zero!" << 20 << "NumEdit1";

        // Product 103 exists only in the rows that paradas() inserts. It is an automatic quarter
        // without a box, so a box has to be made, and its packaging tare is where the negative
        // value appears.
        PedidoRegistro embalagem = pedidoLeitor();
        embalagem.codigoProduto = QStringLiteral("103");
        embalagem.sequencialProduto = 103;
        embalagem.idLoteEntrada = 0;
        QTest::newRow("tara do produto negativa")
            << embalagem << 0 << int(ParadaRegistro::Mensagem)
            << "Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens "
               "cadastradas, embalagem individual e coletiva!"
            << 20 << QString();

        // Family 8 is seeded in paradas() with material 2 alone, so the weighed product falls
        // outside it. This is the one row that expects a LiberacaoF1 stop instead of a message or
        // an abandoned weighing.
        PedidoRegistro familia = pedidoBalanca();
        familia.idFamiliaOrdem = 8;
        familia.descricaoFamiliaOrdem = QStringLiteral("TRASEIRO");
        familia.caixaLidaSemItemPlanejamento = true;
        QTest::newRow("fora da familia da ordem")
            << familia << 0 << int(ParadaRegistro::LiberacaoF1)
            << "Produto não permitido porque não pertence à Família TRASEIRO" << 12 << "Edit4";

        // Lot 9 with yield control is accepted in the reader row of colunas(), where the species
        // panel is hidden. Here species 4 is given with it, and the stop is of type Abandona.
        PedidoRegistro lote = pedidoBalanca();
        lote.utilizaRendimento = true;
        lote.idParametroLote = 9;
        lote.idEspecieGado = 4;
        QTest::newRow("lote nao permitido para a especie")
            << lote << 0 << int(ParadaRegistro::Abandona)
            << "Lote Informado não permitido para o usuário ou Espécie de Gado código 4. Checar Cadastro de "
               "permissões do Lote e Espécies de Gado!!!"
            << 20 << QString();
    }
    void paradas()
    {
        QFETCH(PedidoRegistro, pedido);
        QFETCH(int, registradas);
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        QFETCH(QString, foco);
        Planta planta(TestDb::currentBackend());
        // The seeds go in for every data row, although each one serves a single case. Box 7005 is
        // shipped but not cancelled, so the stop is due to EXPEDIDO and not to an earlier
        // consumption.
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                   "CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (7005, '00007005', 10, 1, 0)"));
        // Carcass 202, side 1 and piece type 1 are those of the second hook-rack label, which ties
        // that label's quarter to the shipped box.
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, BANDA, TIPO_PECA, "
                                   "ID_LOTE_ENTRADA) VALUES (1, 202, 1, 1, 7005)"));
        // A quarter product whose packaging weighs less than nothing; a family without the cut.
        planta.exec(
            QStringLiteral("INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                           "EMBALAGEM_INDIVIDUAL, EMBALAGEM_COLETIVA) VALUES (103, '103', 'DIANTEIRO', 0, -1)"));
        // This rule is what makes product 103 an automatic quarter. The negative collective
        // packaging above only matters once a box has to be generated for it.
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO (SEQUENCIAL_PRODUTO, "
                                   "QUARTEIO_AUTOMATICO) VALUES (103, 1)"));
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES "
                                   "(8, 2)"));
        // Three pieces are offered every time, so a stop at the first piece (0 registered) can be
        // told apart from a stop at the second (1 registered).
        const ResultadoRegistro r = planta.registra(pedido, divideEmPecas(Peso::gramas(30000), 3));
        QVERIFY(r.parada);
        QCOMPARE(int(r.parada->tipo), tipo);
        QCOMPARE(r.parada->texto, texto);
        QCOMPARE(r.parada->fonte, fonte);
        QCOMPARE(r.parada->foco, foco);
        // The returned ids and the rows in the table must agree: a stop ends the loop without
        // undoing the pieces before it.
        QCOMPARE(int(r.idsPesagem.size()), registradas);
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), registradas);
        // The stopped piece takes no number: the next is 2 after the hook-rack row and 1 after the
        // others.
        QCOMPARE(r.proximoNumero, registradas + 1);
    }

    // The stop texts reach the station in its language.
    void paradaNoIdioma_data()
    {
        // Only the translations are listed here; the Portuguese text of the same stop is checked
        // in paradas.
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("texto");
        QTest::newRow("es") << 2
                            << QStringLiteral("¡El valor de la tara de la carretilla no puede ser menor que cero!");
        QTest::newRow("en") << 3 << QStringLiteral("The trolley tare cannot be less than zero!");
    }
    void paradaNoIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, texto);
        Planta planta(TestDb::currentBackend());
        // The dispatcher is not passed to registra: the active language reaches the registration
        // through shared state, so it has to be set before the call.
        LanguageDispatcher idiomas;
        idiomas.setActiveLanguage(idioma);
        PedidoRegistro p = pedidoBalanca();
        p.taraCarretilha = Peso::gramas(-1);
        const ResultadoRegistro r = planta.registra(p, {Peso::gramas(1000)});
        QVERIFY(r.parada);
        QCOMPARE(r.parada->texto, texto);
    }

    // A database error inside the statement: the caller rolls back and nothing of the weighing remains, the
    // composite box included; the replication mode and the box flag are back to normal.
    void erroNoBanco()
    {
        Planta planta(TestDb::currentBackend());
        // The error is planted with a trigger, whose syntax differs by engine. It fires only for
        // box 7002, so the update of composite box 7003 is not blocked by it.
        if (planta.db().dialect().kind() == DialectKind::SQLite) {
            planta.exec(QStringLiteral("CREATE TRIGGER VALTA_PCP.TG_CAIXA_BLOQUEADA BEFORE UPDATE OF CANCELADO ON "
                                       "LOTE_ENTRADA WHEN NEW.ID_LOTE_ENTRADA = 7002 BEGIN SELECT RAISE(ABORT, "
                                       "'caixa bloqueada'); END"));
        } else {
            // PostgreSQL needs a separate function for the trigger to call, created first. Its
            // body is a quoted string, hence the doubled quotes around the message.
            planta.exec(QStringLiteral("CREATE FUNCTION VALTA_PCP.CAIXA_BLOQUEADA() RETURNS trigger LANGUAGE plpgsql "
                                       "AS 'BEGIN RAISE EXCEPTION ''caixa bloqueada''; END'"));
            planta.exec(QStringLiteral("CREATE TRIGGER TG_CAIXA_BLOQUEADA BEFORE UPDATE OF CANCELADO ON "
                                       "VALTA_PCP.LOTE_ENTRADA FOR EACH ROW WHEN (NEW.ID_LOTE_ENTRADA = 7002) EXECUTE "
                                       "FUNCTION VALTA_PCP.CAIXA_BLOQUEADA()"));
        }
        // The weighing's own box is the blocked one, while the composite box 7003 is free to leave
        // stock. If anything of the composite step survived the error, the counts below would show
        // it.
        PedidoRegistro p = pedidoLeitor();
        p.idLoteEntrada = 7002;
        CaixaComposta c;
        c.idLoteEntrada = 7003;
        c.peso = 20;
        p.composto = c;
        try {
            planta.registra(p, {Peso::gramas(12345)});
            QFAIL("the blocked box did not stop the weighing");
        } catch (const Erro& e) {
            // Looking for the trigger's own text makes sure that the planted error stopped the
            // weighing, and not some other failure that also throws Erro.
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("caixa bloqueada")), e.what());
        }
        // Weighings, stock movements and consumed boxes must all be zero: the three tables the
        // registration writes to here go back together.
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 0);
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO")).toInt(), 0);
        QCOMPARE(
            planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE CANCELADO = 1")).toInt(), 0);
        // Both settings must be off on this same connection after the failure, or the next
        // registration would start in an altered state.
        QVERIFY(!Suite::modoReplicacao(planta.db()));
        QCOMPARE(Suite::setandoExpedidoCancelado(planta.db()), 0);
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The moc include that
// follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstRegistroPesagem)
#include "tst_registro_pesagem.moc"
