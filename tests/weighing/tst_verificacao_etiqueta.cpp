// The box and quarter label checks on a small traceability plant: each refusal with its exact text, font and
// style, the acceptances and what they fill, the re-validation at registration, on both engines.
#include "ApoioLeitura.h"
#include "TestDb.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QtTest>

namespace
{

// Boxes of 8 characters carry their number whole.
void parametrosCaixa()
{
    // The parameter set is chosen by the length of the code read: 8 characters find this one,
    // while the 7 of "CX00012" find none and make the code invalid.
    sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, "
                            "CAMPO_CHAVE) VALUES (1, 'CAIXA', 8)"));
    // Positions count from 1, so position 1 with 8 digits takes the full "CX000123" as the box
    // number.
    sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                            "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, "
                            "'NUMERO_CAIXA', 1, 8)"));
}

// %1 is the stock lot and %2 the traceability label. A box is recognised as already weighed by its
// lot, so its rows leave the label empty; the quarter test fills both.
const QString kPesada = QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, "
                                       "ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, ETIQUETA_RASTREABILIDADE) VALUES (1, 1, "
                                       "100, %1, '%2')");

} // namespace

// Exercises the three entry points of VerificacaoEtiqueta: reading a box, reading a quarter label,
// and validating again when the weighing is registered. The two reading calls return an
// AceiteEtiqueta telling the station what to do next, while the registration check returns only
// yes or no. All of them write what they find, and the error flag, to the shared EstadoLeitura and
// report refusals through GravadorLeitura. Box codes need the barcode parameters in the database
// before they can be read; the quarter test runs without them.
class TestVerificacaoEtiqueta : public QObject
{
    Q_OBJECT
private slots:
    // The backends are global rows, so a failure on one engine only shows up under that engine's
    // row.
    void initTestCase_data() { TestDb::addBackends(); }

    // Conditions stored in the database go in preparo as SQL. Those that belong to the reading
    // context go in ajuste as a keyword, which caixa() translates. Font and style are not compared
    // for accepted rows and stand as 0.
    void caixa_data()
    {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("esperado"); // empty: accepted
        QTest::addColumn<int>("fonte");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<bool>("erro");
        // The styles are kept as int because the column is an int; caixa() casts the recorded
        // style the same way before comparing.
        const int grande = int(EstiloRecusa::TextoGrande), painel = int(EstiloRecusa::Painel);
        // Lot 501 is the box with number CX000123, so the changes made through this string touch
        // that box and leave the quarter's box, lot 500, alone.
        const QString caixa = QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET %1 WHERE ID_LOTE_ENTRADA = 501");
        // The baseline: the unmodified plant accepts this box, so in the rows below the refusal
        // comes from the one thing they change.
        QTest::newRow("accepted") << QStringList{} << QStringLiteral("CX000123") << QString() << QString() << 0 << 0
                                  << false;
        QTest::newRow("on a hook") << QStringList{caixa.arg(QStringLiteral("ID_GANCHEIRA = 42"))}
                                   << QStringLiteral("CX000123") << QString()
                                   << QStringLiteral("Operação não permitida.\n A Etiqueta lida pertence à Gancheira "
                                                     "42 !")
                                   << 24 << grande << true;
        QTest::newRow("no parameters for the length")
            << QStringList{} << QStringLiteral("CX00012") << QString() << QStringLiteral("Código de Barras Inválido!")
            << 24 << painel << true;
        // Eight characters pass the parameter lookup, so this code gets as far as the stock search
        // and fails there, with another text than a code of the wrong length.
        QTest::newRow("not in stock") << QStringList{} << QStringLiteral("CX000999") << QString()
                                      << QStringLiteral("Etiqueta Inexistente!") << 24 << painel << true;
        // A cancelled box gets the same answer as one that was never in stock.
        QTest::newRow("cancelled") << QStringList{caixa.arg(QStringLiteral("CANCELADO = 1"))}
                                   << QStringLiteral("CX000123") << QString() << QStringLiteral("Etiqueta Inexistente!")
                                   << 24 << painel << true;
        // The weighing row points to lot 501 and has no label text; the lot alone is enough to
        // count the box as read.
        QTest::newRow("weighed in deboning")
            << QStringList{kPesada.arg(501).arg(QString())} << QStringLiteral("CX000123") << QString()
            << QStringLiteral("Etiqueta já lida na Desossa!") << 24 << painel << true;
        // Two conditions are needed: a validity date in the past and the context set to block
        // expired material, which the keyword "vencida" does. The next row keeps the date, drops
        // the keyword and is accepted.
        QTest::newRow("expired") << QStringList{caixa.arg(QStringLiteral("DATA_VALIDADE = '2020-01-01 00:00:00'"))}
                                 << QStringLiteral("CX000123") << QStringLiteral("vencida")
                                 << QStringLiteral("Operação não permitida! Produto com data validade vencida "
                                                   "(01/01/2020)! Verifique!")
                                 << 20 << grande << true;
        QTest::newRow("expired, line does not block")
            << QStringList{caixa.arg(QStringLiteral("DATA_VALIDADE = '2020-01-01 00:00:00'"))}
            << QStringLiteral("CX000123") << QString() << QString() << 0 << 0 << false;
        // No blocking history exists for the box, so the message falls back to the general
        // production block.
        QTest::newRow("blocked") << QStringList{caixa.arg(QStringLiteral("BLOQUEADO = 1"))}
                                 << QStringLiteral("CX000123") << QString()
                                 << QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo processo "
                                                   "de Bloqueio Produção dentro deste Pallet! Verifique!")
                                 << 20 << grande << true;
        // Same block as above plus a history row for lot 501; its sector and reason then replace
        // the general explanation in the text.
        QTest::newRow("blocked by a sector")
            << QStringList{caixa.arg(QStringLiteral("BLOQUEADO = 1")),
                           QStringLiteral("INSERT INTO VALTA_PCP.HISTORICO_BLOQUEIO_LOTE_ENTRADA "
                                          "(ID_HISTORICO_BLOQUEIO, ID_LOTE_ENTRADA, SETOR, MOTIVO) VALUES (1, 501, "
                                          "'QUALIDADE', 'TEMPERATURA')")}
            << QStringLiteral("CX000123") << QString()
            << QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo setor QUALIDADE. Motivo: "
                              "TEMPERATURA! Verifique!")
            << 20 << grande << true;
        // The order is tied to reception 9 and the box to none. The number is padded to two places
        // in the message, hence the space in "( 9)".
        QTest::newRow("order received, box not")
            << QStringList{} << QStringLiteral("CX000123") << QStringLiteral("recepcao")
            << QStringLiteral("Esta etiqueta não possui entrada de Recepção "
                              "Física e a matéria-prima está com a Recepção ( 9) ")
            << 12 << painel << true;
        // Both sides are filled, 200 on the box and 100 on the order, and the message reports the
        // pair with the order's lot and number.
        QTest::newRow("inspection service differs")
            << QStringList{caixa.arg(QStringLiteral("CODIGO_SIF = '200'")),
                           QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SIF = '100'")}
            << QStringLiteral("CX000123") << QString()
            << QStringLiteral("Não é permitido gravar o SIF 200!\nO lote de Matéria-Prima 100, da Ordem de Produção "
                              "10 pertence ao SIF 100!")
            << 25 << grande << true;
        // A box that came in as a return stays locked until the return is released; the
        // registration test below shows LIBERADO = 1 lifting this.
        QTest::newRow("open return")
            << QStringList{caixa.arg(QStringLiteral("ESPECIE_MOVIMENTO = 'DEV'"))} << QStringLiteral("CX000123")
            << QString()
            << QStringLiteral("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se "
                              "em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!")
            << 20 << grande << true;
        // The piece limit matters for products whose shipped quantity is counted, so the rows
        // about pieces switch this on. The UPDATE has no WHERE and covers all products of the
        // plant.
        const QString pecas = QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET APURACAO_QUANTIDADE_EXPEDIDA = 1");
        // The keyword "pecas3" sets the limit to 3, so 4 pieces are one too many. The next row
        // brings exactly 3 and passes: the limit itself is allowed.
        QTest::newRow("more pieces than a hook holds")
            << QStringList{pecas, caixa.arg(QStringLiteral("QUANTIDADE = 4"))} << QStringLiteral("CX000123")
            << QStringLiteral("pecas3")
            << QStringLiteral("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade "
                              "Máxima Configurada nos Parâmetros da Produção.")
            << 20 << grande << true;
        QTest::newRow("as many pieces as a hook holds")
            << QStringList{pecas, caixa.arg(QStringLiteral("QUANTIDADE = 3"))} << QStringLiteral("CX000123")
            << QStringLiteral("pecas3") << QString() << 0 << 0 << false;
        // Without the parameter a hook holds what the piece spinner offers (1 to 12).
        QTest::newRow("more pieces than the spinner offers, no parameter")
            << QStringList{pecas, caixa.arg(QStringLiteral("QUANTIDADE = 13"))} << QStringLiteral("CX000123")
            << QString()
            << QStringLiteral("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade "
                              "Máxima Configurada nos Parâmetros da Produção.")
            << 20 << grande << true;
        QTest::newRow("as many pieces as the spinner offers, no parameter")
            << QStringList{pecas, caixa.arg(QStringLiteral("QUANTIDADE = 12"))} << QStringLiteral("CX000123")
            << QString() << QString() << 0 << 0 << false;
        // The test is "less than or equal to zero", so a weight of exactly 0 is already refused.
        QTest::newRow("no weight") << QStringList{caixa.arg(QStringLiteral("PESO = 0"))} << QStringLiteral("CX000123")
                                   << QString()
                                   << QStringLiteral("Atenção, peso do produto não pode ser menor ou igual a zero! "
                                                     "Verifique!")
                                   << 20 << grande << true;
        // A quarter label read through the box check follows its own path. The date it carries is
        // compared with the one of the order, and the refusal is a panel with font 15, unlike the
        // texts of the quarter check further down.
        QTest::newRow("quarter's box, slaughter date differs")
            << QStringList{QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET DATA_ABATE = '2026-12-10 00:00:00'")}
            << QStringLiteral("R000000000000711") << QString()
            << QStringLiteral("Data de Abate lido(10/12/2026) diferente da Matéria-Prima Informada na OP!") << 15
            << painel << true;
        // Accepted without box parameters for its 16 characters: the plant sets up only length 8,
        // so an "R" code is not looked up by length.
        QTest::newRow("quarter's box") << QStringList{} << QStringLiteral("R000000000000711") << QString() << QString()
                                       << 0 << 0 << false;
    }
    // Builds the plant and the barcode parameters, applies the row's changes and reads one code.
    // Only the code is put in the state; whatever else is found there afterwards was filled by the
    // check.
    void caixa()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, codigo);
        QFETCH(QString, ajuste);
        QFETCH(QString, esperado);
        QFETCH(int, fonte);
        QFETCH(int, estilo);
        QFETCH(bool, erro);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        parametrosCaixa();
        for (const QString& p : preparo)
            sqlTeste(p);
        ContextoLeitura ctx = contextoRastreio();
        // An empty or different keyword leaves blocking off, which is why the row with an expired
        // date and no keyword is accepted.
        ctx.bloqueiaMateriaPrimaVencida = ajuste == QLatin1String("vencida");
        if (ajuste == QLatin1String("recepcao"))
            ctx.idRecepcaoProdutoOrdem = 9;
        if (ajuste == QLatin1String("pecas3"))
            ctx.pecasMaximaGancheira = 3;
        EstadoLeitura estado;
        estado.codBarra = codigo;
        GravadorLeitura ui;
        const AceiteEtiqueta a = VerificacaoEtiqueta(Database::dataBase(), ctx, estado, ui).validarLeituraEtiqueta();
        QCOMPARE(ui.ultima(), esperado);
        QCOMPARE(a.aceita, esperado.isEmpty());
        QCOMPARE(estado.vErro, erro);
        // A refused reading promises nothing about the rest of the result, so the function stops
        // after checking how the refusal looked.
        if (!a.aceita) {
            QCOMPARE(ui.recusas.back().fonte, fonte);
            QCOMPARE(int(ui.recusas.back().estilo), estilo);
            return;
        }
        // In "Leitor e Balança" the accepted box opens the weighing and waits for the scale.
        QCOMPARE(a.acao, AceiteEtiqueta::Aguardar);
        QVERIFY(a.abrirPesagem);
        QCOMPARE(a.codigoProduto, QStringLiteral("900"));
        // In this mode the weight comes from the scale, so the acceptance must leave it unset
        // rather than pass on the one stored with the box.
        QVERIFY(!a.peso);
        // The lot shows which box was found: 500 is the one behind the quarter label, 501 the
        // plain box.
        QCOMPARE(estado.idLoteEntrada, codigo.startsWith(u'R') ? 500 : 501);
        // For a quarter label the carcass data must be filled too: R000000000000711 gives record
        // 7, side 1 and piece type 1. The slaughter record itself is kept in the state, and its
        // label lot is compared with the leading space included.
        if (codigo.startsWith(u'R')) {
            QCOMPARE(estado.idRegistroAbate, 7);
            QCOMPARE(estado.banda, 1);
            QCOMPARE(estado.tipoPeca, 1);
            QCOMPARE(estado.registroAbate.value(QStringLiteral("LOTE_ETIQUETA")).toString(), QStringLiteral(" 0012"));
        }
        // The accepted box holds 3 pieces and the acceptance hands that number on. A missing value
        // would read as 0 and fail the comparison.
        if (ajuste == QLatin1String("pecas3"))
            QCOMPARE(a.pecas.value_or(0), 3);
    }

    // In "Balança" the weight comes from the box and the confirm button is clicked; registration repeats the
    // stock checks but not the expiry.
    void balancaERegistro()
    {
        // One checker and one state go through registration, a second registration after a
        // weighing, and a fresh reading, so the steps depend on their order and on the clean-up
        // between them.
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        parametrosCaixa();
        // The box is expired and the context blocks expired material, a pair that refuses a
        // reading. The registration call below must still accept it.
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET DATA_VALIDADE = '2020-01-01 00:00:00'"));
        ContextoLeitura ctx = contextoRastreio();
        ctx.formaEntrada = EntradaBalanca;
        ctx.bloqueiaMateriaPrimaVencida = true;
        EstadoLeitura estado;
        estado.codBarra = QStringLiteral("CX000123");
        GravadorLeitura ui;
        VerificacaoEtiqueta v(Database::dataBase(), ctx, estado, ui);
        QVERIFY(v.validarEtiqueta());
        QVERIFY(ui.recusas.empty());
        // Nothing changes but the new weighing row. The second call refuses the same code, so
        // stock is looked up again on each call and no earlier acceptance is remembered.
        sqlTeste(kPesada.arg(501).arg(QString()));
        QVERIFY(!v.validarEtiqueta());
        QCOMPARE(ui.ultima(), QStringLiteral("Etiqueta já lida na Desossa!"));

        // The weighing and the expired date both have to go before the next step, because a
        // reading, unlike a registration, would refuse either of them.
        sqlTeste(QStringLiteral("DELETE FROM VALTA_PEC.PESAGEM_DESOSSA"));
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET DATA_VALIDADE = NULL"));
        // Assigning a new value to the same object clears the error flag and the identifiers left
        // by the refusal, while the checker goes on referring to it.
        estado = EstadoLeitura();
        estado.codBarra = QStringLiteral("CX000123");
        const AceiteEtiqueta a = v.validarLeituraEtiqueta();
        QVERIFY(a.aceita);
        // With the weight known from the box there is no scale to wait for, so the action is
        // Confirmar with 20.0, where the mixed mode gives Aguardar and no weight.
        QCOMPARE(a.acao, AceiteEtiqueta::Confirmar);
        QCOMPARE(a.peso.value_or(0), 20.0);
    }

    // The re-validation at registration repeats the stock checks of the reading (the open return among them) but
    // not the checks of the moment of reading (expiry, blocking, tracked item).
    void registroRepeteVerificacoes_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("esperado"); // empty: accepted
        const QString caixa = QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET %1 WHERE ID_LOTE_ENTRADA = 501");
        QTest::newRow("open return")
            << caixa.arg(QStringLiteral("ESPECIE_MOVIMENTO = 'DEV'"))
            << QStringLiteral("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se "
                              "em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!");
        // The box still has its return origin; the released flag alone makes the difference from
        // the row above.
        QTest::newRow("return concluded")
            << caixa.arg(QStringLiteral("ESPECIE_MOVIMENTO = 'DEV', LIBERADO = 1")) << QString();
        // The same change refuses the box in caixa(), which calls the reading check; at
        // registration it passes.
        QTest::newRow("blocked") << caixa.arg(QStringLiteral("BLOQUEADO = 1")) << QString();
        // The box carries item 5 while the order expects 9, as set in the test body. The
        // difference must not refuse at this stage.
        QTest::newRow("tracked item differs") << caixa.arg(QStringLiteral("ID_RASTREIO_ORIGEM = 5")) << QString();
    }
    void registroRepeteVerificacoes()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, esperado);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        parametrosCaixa();
        sqlTeste(preparo);
        ContextoLeitura ctx = contextoRastreio();
        ctx.formaEntrada = EntradaBalanca;
        // Set for all rows, so that the tracked item row has something to differ from.
        ctx.idRecepcaoItemRastreadoOrdem = 9;
        EstadoLeitura estado;
        estado.codBarra = QStringLiteral("CX000123");
        GravadorLeitura ui;
        // The checker is a temporary, but the state and the recorder outlive it, so its results
        // can still be read on the lines below.
        QCOMPARE(VerificacaoEtiqueta(Database::dataBase(), ctx, estado, ui).validarEtiqueta(), esperado.isEmpty());
        QCOMPARE(ui.ultima(), esperado);
        QCOMPARE(estado.vErro, !esperado.isEmpty());
    }

    // The rows follow a label of 16 characters: "R", 13 of record, one of side, one of piece. They
    // break one part at a time, then the data behind a well-formed label. The forma column is the
    // entry mode and processo goes to the context's processoEtiqueta.
    void quarteio_data()
    {
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("processo");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("erro");
        // The side may be written as a letter or a digit: "7A1" and "711" at the end mean the same
        // quarter, and the first two rows accept both.
        const QString r = QStringLiteral("R0000000000007A1");
        QTest::newRow("side A") << QStringList{} << r << int(EntradaLeitorEBalanca) << true << QString() << 0 << false;
        QTest::newRow("side 1") << QStringList{} << QStringLiteral("R000000000000711") << int(EntradaLeitorEBalanca)
                                << true << QString() << 0 << false;
        // The only refused row that leaves the error flag false, which is why the flag has its own
        // column instead of being derived from the text.
        QTest::newRow("15 characters") << QStringList{} << QStringLiteral("R0000000000007A") << int(EntradaLeitor)
                                       << true << QStringLiteral("Etiqueta inválida!") << 27 << false;
        // The same short code as above, but in this mode the answer is about the entry mode and
        // not the length, and the error flag is set.
        QTest::newRow("15 characters in Balança")
            << QStringList{} << QStringLiteral("R0000000000007A") << int(EntradaBalanca) << true
            << QStringLiteral("Operação não permitida!\nPara ler etiqueta da Rastreabilidade é necessário informar a "
                              "forma entrada \"Leitor e Balança\"!")
            << 20 << true;
        // The label is complete here, so it is the mode alone that refuses: a quarter label needs
        // reader and scale together.
        QTest::newRow("mode Leitor") << QStringList{} << r << int(EntradaLeitor) << true
                                     << QStringLiteral("Operação não permitida!\nPara ler etiqueta da Rastreabilidade "
                                                       "é necessário informar a forma entrada \"Leitor e Balança\"!")
                                     << 20 << true;
        QTest::newRow("bad side") << QStringList{} << QStringLiteral("R0000000000007X1") << int(EntradaLeitorEBalanca)
                                  << true << QStringLiteral("Código de Barras com Banda (X) Inválida!") << 23 << true;
        // The plant's label has piece 1; 4 is outside the accepted values, and the message quotes
        // the offending character as the side row does.
        QTest::newRow("bad piece") << QStringList{} << QStringLiteral("R0000000000007A4") << int(EntradaLeitorEBalanca)
                                   << true << QStringLiteral("Código de Barras com Origem (4) Inválida!") << 23 << true;
        // The record part must be a number. The text quotes all 13 characters with the leading
        // zeros, exactly as they were read.
        QTest::newRow("bad record") << QStringList{} << QStringLiteral("R00000000000x7A1") << int(EntradaLeitorEBalanca)
                                    << true << QStringLiteral("Registro Abate(00000000000x7) Inválido!") << 20 << true;
        // The record is numeric and so passes the format check; the refusal comes from the search
        // in the slaughter records.
        QTest::newRow("unknown record") << QStringList{} << QStringLiteral("R9999999999999A1")
                                        << int(EntradaLeitorEBalanca) << true
                                        << QStringLiteral("Registro Abate (9999999999999) não encontrado!") << 20
                                        << true;
        // The earlier weighing stores the label with side "1" while the code read has "A". It is
        // found only because the side is turned into its digit before the comparison.
        QTest::newRow("already read in the order")
            << QStringList{kPesada.arg(500).arg(QStringLiteral("R000000000000711"))} << r << int(EntradaLeitorEBalanca)
            << true << QStringLiteral("Etiqueta já Lida!") << 30 << true;
        // An identifier of 0 counts as no carcass weighing, even though the slaughter record
        // itself exists.
        QTest::newRow("no carcass weighing")
            << QStringList{QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = 0")} << r
            << int(EntradaLeitorEBalanca) << true
            << QStringLiteral("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!") << 20 << true;
        // The same date change as in the box test, here with a text that quotes both days, the
        // carcass's first and the lot's second.
        QTest::newRow("another slaughter day")
            << QStringList{QStringLiteral("UPDATE VALTA_PEC.REGISTRO_ABATE SET DATA_ABATE = '2026-12-10 00:00:00'")}
            << r << int(EntradaLeitorEBalanca) << true
            << QStringLiteral("Operação não permitida!\nEsta etiqueta pertence ao abate de \"10/12/2026\", diferente "
                              "da data de abate informada no lote \"14/12/2026\"!")
            << 20 << true;
        // With processo false the quarter is followed to its stock box, so the test expects a lot
        // in the state.
        QTest::newRow("tracked by box") << QStringList{} << r << int(EntradaLeitorEBalanca) << false << QString() << 0
                                        << false;
        // A quarter with a reversal date no longer counts, so no box can be reached. The row above
        // differs only in having the quarter still valid.
        QTest::newRow("tracked by box, no quarter")
            << QStringList{QStringLiteral("UPDATE VALTA_PCP.QUARTEIO SET DATA_ESTORNO = '2026-12-14 12:00:00'")} << r
            << int(EntradaLeitorEBalanca) << false
            << QStringLiteral("Operação não permitida!\nNão foi gerado Quarteio para esta Etiqueta!") << 20 << false;
    }
    // Runs one label through the quarter check. No barcode parameters are inserted, since the
    // label's layout is fixed and not configured by length.
    void quarteio()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, codigo);
        QFETCH(int, forma);
        QFETCH(bool, processo);
        QFETCH(QString, esperado);
        QFETCH(int, fonte);
        QFETCH(bool, erro);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        for (const QString& p : preparo)
            sqlTeste(p);
        ContextoLeitura ctx = contextoRastreio();
        ctx.formaEntrada = forma;
        ctx.processoEtiqueta = processo;
        EstadoLeitura estado;
        estado.codBarra = codigo;
        GravadorLeitura ui;
        const AceiteEtiqueta a =
            VerificacaoEtiqueta(Database::dataBase(), ctx, estado, ui).validarEtiquetaRastreabilidade();
        QCOMPARE(ui.ultima(), esperado);
        QCOMPARE(a.aceita, esperado.isEmpty());
        // Compared with its own column, because a refusal does not always raise the flag: the
        // 15-character label read in Leitor does not.
        QCOMPARE(estado.vErro, erro);
        if (!a.aceita) {
            QCOMPARE(ui.recusas.back().fonte, fonte);
            return;
        }
        QCOMPARE(estado.idRegistroAbate, 7);
        QCOMPARE(estado.banda, 1);
        QCOMPARE(a.acao, AceiteEtiqueta::Aguardar);
        // The two ways leave different traces. With processo true the code in the state is
        // rewritten with the side as a digit, R0000000000007A1 becoming R000000000000711; with
        // processo false the result to look for is lot 500, the box of the quarter.
        if (processo)
            QCOMPARE(estado.codBarra, QStringLiteral("R000000000000711"));
        else
            QCOMPARE(estado.idLoteEntrada, 500);
    }
};

QTEST_MAIN(TestVerificacaoEtiqueta)
#include "tst_verificacao_etiqueta.moc"
