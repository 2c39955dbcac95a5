// Pallet feeding without the station window, on both engines: the split of a weighing by share, the box choice of
// a grouped lot, an ordinary pallet fed all or nothing, a tendal pallet weighed as one piece, a grouped lot split
// into a box of the weight and one of the rest, two stations feeding one pallet at once and stations killed inside
// a pallet's transaction.
#include "PlantaRegistro.h"
#include "TestDb.h"
#include "weighing/core/AlimentacaoPallet.h"
#include "weighing/core/PalletAgrupadoLote.h"
#include "weighing/core/PalletTendal.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <csignal>
#include <memory>

namespace
{

// Path of the helper program that stands in for a station in duasEstacoes and estacaoMorta.
// PESAGEM_BIN_DIR is a string literal from the build, so it is joined to the file name at compile
// time.
const QString kCarga = QStringLiteral(PESAGEM_BIN_DIR "/pallet-carga");

// Product lines (tendal 1), a tendal product 103, barcode parameters that take an 8-character code as its own box
// number, and three groups of boxes: ordinary pallet 20 (7101-7103: 10, 12 and 14 kg of the cut), tendal pallet 30
// (7201-7203: 10, 10 and 20 kg), and boxes 7301-7303 of 5 kg each of production table 50.
void plantaPallets(Planta& p)
{
    for (const char* sql : {
             "INSERT INTO VALTA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO, ORIGEM) VALUES (1, 'TENDAL', 'T'), (2, "
             "'DESOSSA', 'D')",
             "UPDATE VALTA_VEN.PRODUTO SET SEQUENCIAL_LINHA = 2",
             "INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, "
             "CODIGO_MATERIAL) VALUES (103, '103', 'CARCACA TENDAL', 1, 3)",
             "INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, CAMPO_CHAVE) "
             "VALUES (1, 'CAIXA', 8)",
             "INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
             "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, 'NUMERO_CAIXA', 1, "
             "8)",
             "INSERT INTO VALTA_PCP.PALLET (ID_PALLET) VALUES (20), (30)",
             "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
             "CODIGO_ALMOXARIFADO, QUANTIDADE, ID_PALLET) VALUES (7101, '00007101', 101, 10, 10, 1, 20), (7102, "
             "'00007102', 101, 12, 10, 1, 20), (7103, '00007103', 101, 14, 10, 1, 20), (7201, '00007201', 103, 10, "
             "10, 1, 30), (7202, '00007202', 103, 10, 10, 1, 30), (7203, '00007203', 103, 20, 10, 1, 30)",
             "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
             "CODIGO_ALMOXARIFADO, QUANTIDADE, ID_TABELA_PCP, DATA_PRODUCAO) VALUES (7301, '00007301', 101, 5, 10, "
             "1, 50, '2026-12-10 00:00:00'), (7302, '00007302', 101, 5, 10, 1, 50, '2026-12-11 00:00:00'), (7303, "
             "'00007303', 101, 5, 10, 1, 50, '2026-12-12 00:00:00')",
             "INSERT INTO VALTA_VEN.CONTA_CORRENTE_PRODUTO (ID_CONTA_CORRENTE_PRODUTO, ID_LOTE_ENTRADA, QUANTIDADE, "
             "SEQUENCIAL_PRODUTO, OPERACAO, CODIGO_EMPRESA) VALUES (90001, 7302, 5, 101, 'E', 1)",
         })
        p.exec(QString::fromUtf8(sql));
}

// Reading context of one station. The entry mode is the parameter because the classes under test
// accept or decline a pallet by it. Table 50 and product 101 match the seeded boxes 7301-7303, so
// a change to one side has to be made on the other.
ContextoLeitura contexto(int forma)
{
    ContextoLeitura c;
    c.codigoEmpresa = 1;
    c.idLinhaProducao = 3;
    c.idOrdemProducao = kOrdem;
    c.idTabelaPcp = 50;
    c.operacaoOrdem = QStringLiteral("N");
    c.formaEntrada = forma;
    c.tipoLeitor = QStringLiteral("S");
    c.codigoProdutoEdit = QStringLiteral("101");
    c.nomeTerminal = QStringLiteral("DESOSSA01");
    return c;
}

// Request to feed a whole pallet. It leaves idFamilia unset, and the tests that need a family fill
// it in afterwards. The tare of 1500 g comes back in palletComum as TARA_CARRETILHA.
PedidoAlimentacaoPallet pedidoPallet(qlonglong pallet)
{
    PedidoAlimentacaoPallet p;
    p.idPallet = pallet;
    p.descricaoFamilia = QStringLiteral("BOVINOS");
    p.pacote.idTabelaPcp = 50;
    p.pacote.nomeTerminal = QStringLiteral("DESOSSA01");
    p.pacote.usuario = QStringLiteral("OPERADOR");
    p.pacote.tara = Peso::gramas(1500);
    return p;
}

// The scale request with its entry mode changed to 'A'. It is used together with a context of mode
// EntradaLeitorEBalanca, so that request and context describe the same kind of reading.
PedidoRegistro pedidoLeitorEBalanca()
{
    PedidoRegistro p = pedidoBalanca();
    p.formaEntrada = u'A';
    return p;
}

// Keeps only the texts of the refusals, so a test can compare the whole list at once. An extra or
// repeated message then fails the comparison just as a wrong one does, and a failure prints
// readable text.
QStringList textos(const std::vector<Recusa>& rs)
{
    QStringList t;
    for (const Recusa& r : rs)
        t << r.texto;
    return t;
}

// Shortens the case tables below: gramas({3, 3}) gives two Peso values of 3 g each, in the order
// written.
std::vector<Peso> gramas(std::initializer_list<std::int64_t> g)
{
    std::vector<Peso> r;
    for (std::int64_t v : g)
        r.push_back(Peso::gramas(v));
    return r;
}

} // namespace

// Each slot runs once per engine. The tests that need a database create their own inside the slot,
// so no test depends on rows left by another and they can run in any order or alone.
class TestPallet : public QObject
{
    Q_OBJECT
private slots:
    // Data of initTestCase is global in Qt Test: every test function is repeated for each row
    // added here. That is how TestDb::currentBackend() gets its engine in the tests, and why
    // rateio and escolha also run once per engine although they use no database.
    void initTestCase_data() { TestDb::addBackends(); }

    void rateio()
    {
        // Each share is box weight times weighed total divided by the sum of the boxes, rounded to
        // the gram: 10000 * 39500 / 40000 = 9875. Rounding must not create or lose weight: three
        // equal boxes sharing 2000 g get 667 and 667, which leaves 666. The negative case keeps
        // the same proportion, -300 * 500000 / 750000 = -200.
        const struct {
            std::vector<Peso> caixas;
            Peso peso;
            std::vector<Peso> esperado;
        } casos[] = {
            {gramas({10000, 10000, 20000}), Peso::gramas(39500), gramas({9875, 9875, 19750})},
            {gramas({1000, 1000, 1000}), Peso::gramas(2000), gramas({667, 667, 666})}, // the last takes the rest
            {gramas({3, 3, 3}), Peso::gramas(1), gramas({0, 0, 1})},
            {gramas({0, 0}), Peso::gramas(5000), gramas({0, 5000})}, // boxes without weight: all on the last
            {gramas({12345}), Peso::gramas(12000), gramas({12000})},
            {gramas({500000, 250000}), Peso::gramas(-300), gramas({-200, -100})},
        };
        // The whole vector is compared, so the number of shares, their order and the place of the
        // rounding difference are all checked.
        for (const auto& c : casos) {
            const std::vector<Peso> r = Pallet::rateio(c.caixas, c.peso);
            QCOMPARE(r, c.esperado);
        }
        // With no box there is no last one to take the rest, so the result has to be empty even
        // though 5 g were weighed.
        QVERIFY(Pallet::rateio({}, Peso::gramas(5)).empty());
    }

    void escolha()
    {
        // Boxes are taken in list order until their sum reaches the weight: for 7000 g, 5000 is
        // too little and 5000 + 5000 is enough, so the third box stays out. A single box of
        // exactly the weight comes before that order, which is why index 1 is chosen alone in the
        // second case. A weight of zero, or one above the sum, selects nothing.
        const struct {
            std::vector<Peso> caixas;
            Peso peso;
            bool exata;
            std::vector<std::size_t> indices;
        } casos[] = {
            {gramas({5000, 5000, 5000}), Peso::gramas(7000), false, {0, 1}},
            {gramas({5000, 7000, 5000}), Peso::gramas(7000), true, {1}},         // one box of exactly the weight
            {gramas({5000, 5000, 5000}), Peso::gramas(15000), false, {0, 1, 2}}, // no box of 15 kg: all three
            {gramas({5000, 5000}), Peso::gramas(10000), false, {0, 1}},
            {gramas({5000, 5000}), Peso::gramas(10001), false, {}}, // more than all of them
            {gramas({5000}), Peso(), false, {}},
        };
        for (const auto& c : casos) {
            // The flag exata speaks of one box, not of the sum: two boxes of 5000 g for a weight
            // of 10000 g match it exactly and still give false.
            const EscolhaCaixas e = escolheCaixas(c.caixas, c.peso);
            QCOMPARE(e.exata, c.exata);
            QCOMPARE(e.indices, c.indices);
        }
    }

    // An ordinary pallet: every box weighed once in one transaction and the pallet dismantled; a box refused by
    // the label check leaves no weighing and the pallet whole; an unknown or already fed pallet is not found.
    void palletComum()
    {
        Planta planta(TestDb::currentBackend());
        plantaPallets(planta);
        EstadoLeitura estado;
        {
            // The last of the three boxes is the blocked one, so two boxes have already been fed
            // when the refusal comes. Blocking the first would not show that work already done is
            // undone.
            planta.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET BLOQUEADO = 1 WHERE ID_LOTE_ENTRADA = 7103"));
            std::vector<int> progresso;
            PedidoAlimentacaoPallet pedido = pedidoPallet(20);
            // The QCOMPARE inside this lambda returns from the lambda only. A wrong total is
            // recorded as a failure, but lerPallet goes on running.
            pedido.progresso = [&](int feitos, int total) {
                QCOMPARE(total, 3);
                progresso.push_back(feitos);
            };
            const auto r = AlimentacaoPallet(planta.db(), contexto(EntradaLeitor), estado).lerPallet(pedido);
            QCOMPARE(r.situacao, ResultadoAlimentacaoPallet::Recusado);
            QCOMPARE(textos(r.mensagens),
                     QStringList{QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo processo de "
                                                "Bloqueio Produção dentro deste Pallet! Verifique!")});
            // The refusal has to close its transaction as well. The same connection is used for
            // the second feeding further down, which needs to begin a transaction of its own.
            QVERIFY(!planta.db().inTransaction());
            QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 0);
            // Counts boxes that are both open and still tied to the pallet, so it would notice
            // either change made by a feeding that was only partly undone.
            QCOMPARE(planta
                         .valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 20 "
                                               "AND CANCELADO = 0"))
                         .toInt(),
                     3);
            QVERIFY(planta.valor(QStringLiteral("SELECT DATA_DESMONTAGEM FROM VALTA_PCP.PALLET WHERE ID_PALLET = 20"))
                        .isNull());
            // Validation pass over the three boxes, then the feeding pass stopped at the third.
            QCOMPARE(progresso, (std::vector<int>{1, 2, 3, 0, 1, 2}));
        }
        // Lifts the block so that the same pallet can be fed with the same reading state. The
        // refused attempt must not have left anything that stops the second one.
        planta.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET BLOQUEADO = 0"));
        const auto r = AlimentacaoPallet(planta.db(), contexto(EntradaLeitor), estado).lerPallet(pedidoPallet(20));
        QVERIFY2(r.mensagens.empty(), qPrintable(textos(r.mensagens).join(u'|') + r.erro));
        QCOMPARE(r.situacao, ResultadoAlimentacaoPallet::Alimentado);
        QCOMPARE(r.pesagens, 3);
        // One row sums up the three weighings: 10 + 12 + 14 kg gives 36000 g. Numbers 1 to 3 show
        // that the two boxes undone in the refused attempt used up no weighing number.
        const QVariantMap resumo = planta.linha(QStringLiteral(
            "SELECT COUNT(*) N, SUM(PESO) PESO, MIN(NUMERO) PRIMEIRO, MAX(NUMERO) ULTIMO, MIN(TARA_CARRETILHA) TARA "
            "FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_LOTE_ENTRADA IN (7101, 7102, 7103) AND ID_ORDEM_PRODUCAO = 500"));
        QCOMPARE(resumo.value(QStringLiteral("N")).toInt(), 3);
        QCOMPARE(Peso::deColuna(resumo.value(QStringLiteral("PESO"))), Peso::gramas(36000));
        QCOMPARE(resumo.value(QStringLiteral("PRIMEIRO")).toInt(), 1);
        QCOMPARE(resumo.value(QStringLiteral("ULTIMO")).toInt(), 3);
        QCOMPARE(Peso::deColuna(resumo.value(QStringLiteral("TARA"))), Peso::gramas(1500));
        // A fed box is marked CANCELADO and loses its ID_PALLET. With no box left pointing to it,
        // pallet 20 looks empty to the next reading.
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN "
                                           "(7101, 7102, 7103) AND CANCELADO = 1 AND ID_PALLET IS NULL"))
                     .toInt(),
                 3);
        QVERIFY(!planta.valor(QStringLiteral("SELECT DATA_DESMONTAGEM FROM VALTA_PCP.PALLET WHERE ID_PALLET = 20"))
                     .isNull());

        // Pallet 20 has just been fed and pallet 99 was never created. Both must give the same
        // result and the same text, each with its own number in it.
        for (qlonglong pallet : {20, 99}) {
            const auto de =
                AlimentacaoPallet(planta.db(), contexto(EntradaLeitor), estado).lerPallet(pedidoPallet(pallet));
            QCOMPARE(de.situacao, ResultadoAlimentacaoPallet::NaoEncontrado);
            QCOMPARE(textos(de.mensagens), QStringList{AlimentacaoPallet::textoNaoEncontrado(pallet)});
            QCOMPARE(de.mensagens.front().fonte, 16);
        }
    }

    // Yield control on: the products outside the order's family are listed once each, nothing is written.
    void palletForaDaFamilia()
    {
        Planta planta(TestDb::currentBackend());
        plantaPallets(planta);
        planta.exec(QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET UTILIZA_RENDIMENTO = 1"));
        // Moves two boxes of product 103 onto pallet 20, which then holds three boxes of 101 and
        // two of 103. Five boxes of two products are what makes the check for one mention per
        // product meaningful.
        planta.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET ID_PALLET = 20 WHERE ID_LOTE_ENTRADA IN "
                                   "(7201, 7202)"));
        // Family 8 takes only material 2, while product 103 was created with material 3. The
        // expected message names 101 as well, so here no product of the pallet belongs to the
        // family.
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES "
                                   "(8, 2)"));
        PedidoAlimentacaoPallet pedido = pedidoPallet(20);
        pedido.idFamilia = 8;
        EstadoLeitura estado;
        const auto r = AlimentacaoPallet(planta.db(), contexto(EntradaLeitor), estado).lerPallet(pedido);
        QCOMPARE(r.situacao, ResultadoAlimentacaoPallet::ForaDaFamilia);
        QCOMPARE(textos(r.mensagens), QStringList{AlimentacaoPallet::textoForaDaFamilia(QStringLiteral("101, 103"),
                                                                                        QStringLiteral("BOVINOS"))});
        QCOMPARE(r.mensagens.front().fonte, 27);
        // The family check covers the whole pallet before any box is weighed, so the table must
        // still be empty.
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 0);

        // Stock control version 2 outside mode "Leitor": the pallet needs its weighing ignored in the order.
        ContextoLeitura v2 = contexto(EntradaLeitorEBalanca);
        v2.versaoControleEstoque = 2;
        // Pallet 30 still has box 7203 after the other two were moved, so this refusal comes from
        // the stock control rule and not from an empty pallet.
        const auto r2 = AlimentacaoPallet(planta.db(), v2, estado).lerPallet(pedidoPallet(30));
        QCOMPARE(r2.situacao, ResultadoAlimentacaoPallet::Recusado);
        QCOMPARE(textos(r2.mensagens), QStringList{AlimentacaoPallet::textoIgnorarPesagem()});
    }

    // A tendal pallet: loaded only in mode "Leitor e Balança" and only when every box is of a tendal line; its
    // weighing is split by share, each box consumed by its own weighing, and the pallet dismantled.
    void palletTendal()
    {
        Planta planta(TestDb::currentBackend());
        plantaPallets(planta);
        EstadoLeitura estado;
        // A wrong entry mode, or a pallet whose boxes are not of a tendal line, simply means the
        // pallet is not handled here: carregado is false and vErro stays clear. Only the unknown
        // pallet 99 below, read in the right mode, counts as an error and sets vErro.
        QVERIFY(!PalletTendal(planta.db(), contexto(EntradaLeitor), estado).carregar(30, QVariant()).carregado);
        QVERIFY(!PalletTendal(planta.db(), contexto(EntradaLeitorEBalanca), estado).carregar(20, QVariant()).carregado);
        QVERIFY(!estado.vErro);
        const CargaPalletTendal vazio =
            PalletTendal(planta.db(), contexto(EntradaLeitorEBalanca), estado).carregar(99, QVariant());
        QCOMPARE(textos(vazio.mensagens), QStringList{PalletTendal::textoNaoEncontrado()});
        QVERIFY(estado.vErro);

        // The failed load left vErro set, so the state is cleared before the load that has to
        // succeed.
        estado = EstadoLeitura();
        PalletTendal tendal(planta.db(), contexto(EntradaLeitorEBalanca), estado);
        const CargaPalletTendal carga = tendal.carregar(30, QVariant());
        QVERIFY(carga.carregado);
        QCOMPARE(carga.codigoProduto, QStringLiteral("103"));
        QCOMPARE(int(carga.linhas.size()), 3);
        // The rows carry the total of the pallet, here 10 + 10 + 20 kg. It is the base for the
        // shares, so 39500 g on the scale becomes 9875, 9875 and 19750 g.
        QCOMPARE(carga.linhas.back().pesoTotal, Peso::gramas(40000));

        // A share above the station's limit refuses the whole weighing.
        const auto limite = [](Peso parte) {
            // The limit is applied to a share and not to the pallet. An empty text accepts it and
            // any other text becomes the refusal. The shares of 9875 g pass and only the 19750 g
            // of the third box goes over 19000, so the refusal must leave nothing of the first two
            // either.
            return parte > Peso::gramas(19000) ? QStringLiteral("Peso acima do limite!") : QString();
        };
        const ResultadoPalletTendal recusado =
            tendal.registrar(pedidoLeitorEBalanca(), carga.linhas, Peso::gramas(39500), limite);
        QVERIFY(!recusado.registrado);
        QCOMPARE(textos(recusado.mensagens), QStringList{QStringLiteral("Peso acima do limite!")});
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 0);

        // The rows loaded before are used again after the refusal, this time without a limit. That
        // works because the refused call changed none of the boxes.
        const ResultadoPalletTendal r = tendal.registrar(pedidoLeitorEBalanca(), carga.linhas, Peso::gramas(39500));
        QVERIFY2(r.registrado, qPrintable(textos(r.mensagens).join(u'|') + r.erro));
        QCOMPARE(int(r.idsPesagem.size()), 3);
        // Sorting by box ties each share to its own box. The tracking label of each weighing has
        // to be the number of the box it consumed, not one label for the whole pallet.
        Query q(planta.db(), QStringLiteral("SELECT ID_LOTE_ENTRADA, PESO, ETIQUETA_RASTREABILIDADE FROM "
                                            "VALTA_PEC.PESAGEM_DESOSSA ORDER BY ID_LOTE_ENTRADA"));
        q.exec();
        QStringList linhas;
        while (q.next())
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(q.value(0).toString(), Peso::deColuna(q.value(1)).texto(), q.value(2).toString());
        QCOMPARE(linhas, (QStringList{QStringLiteral("7201 9.875 00007201"), QStringLiteral("7202 9.875 00007202"),
                                      QStringLiteral("7203 19.750 00007203")}));
        QVERIFY(!planta.valor(QStringLiteral("SELECT DATA_DESMONTAGEM FROM VALTA_PCP.PALLET WHERE ID_PALLET = 30"))
                     .isNull());
        // Weighed once: the pallet has no box left to load.
        EstadoLeitura depois;
        // A new state keeps this load independent of the earlier ones. The weighing consumed the
        // three boxes, so pallet 30 now gets the same answer as a pallet that does not exist.
        QCOMPARE(
            textos(
                PalletTendal(planta.db(), contexto(EntradaLeitorEBalanca), depois).carregar(30, QVariant()).mensagens),
            QStringList{PalletTendal::textoNaoEncontrado()});
    }

    // A grouped lot: loading and its refusals, a weight of exactly one box, and a weight that splits the boxes it
    // takes into a box of the weight (consumed) and one of the rest (left in stock with its stock movement).
    void agrupadoLote()
    {
        Planta planta(TestDb::currentBackend());
        plantaPallets(planta);
        // The label joins a type, the id of its source and the product. Type OP with 50 points to
        // production table 50, whose boxes of product 101 are 7301 to 7303.
        const QString codigo = codigoAgrupadoLote(QStringLiteral("OP"), 50, 101);
        EstadoLeitura estado;
        PalletAgrupadoLote leitor(planta.db(), contexto(EntradaLeitor), estado);
        // In mode EntradaLeitor the grouped label is declined without an error, so vErro must stay
        // clear.
        QVERIFY(!leitor.carregar(codigo, 0).carregado);
        QVERIFY(!estado.vErro);

        PalletAgrupadoLote agrupado(planta.db(), contexto(EntradaLeitorEBalanca), estado);
        // Another table, the same numbers under type RP, and a text with a trailing letter all get
        // the same not found message. The second case shows that the type is part of the key: 50
        // is a table here, not a reception.
        for (const QString& outro :
             {codigoAgrupadoLote(QStringLiteral("OP"), 51, 101), codigoAgrupadoLote(QStringLiteral("RP"), 50, 101),
              QStringLiteral("OP0000000500000101X")}) {
            const CargaPalletAgrupado c = agrupado.carregar(outro, 0);
            QVERIFY(!c.carregado);
            QCOMPARE(textos(c.mensagens), QStringList{PalletAgrupadoLote::textoNaoEncontrado()});
        }
        // The boxes still exist but weigh nothing, which has a message of its own, different from
        // the not found one. The weights go back to 5 kg right after, because the rest of the test
        // needs them.
        planta.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET PESO = 0 WHERE ID_TABELA_PCP = 50"));
        QCOMPARE(textos(agrupado.carregar(codigo, 0).mensagens), QStringList{PalletAgrupadoLote::textoSemEtiquetas()});
        planta.exec(QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET PESO = 5 WHERE ID_TABELA_PCP = 50"));
        // Only the boxes of the order's tracked reception item.
        QVERIFY(!agrupado.carregar(codigo, 77).carregado);

        // Assigning over the object clears vErro while agrupado goes on using the same state
        // variable.
        estado = EstadoLeitura();
        const CargaPalletAgrupado carga = agrupado.carregar(codigo, 0);
        QVERIFY(carga.carregado);
        QCOMPARE(carga.tipo, QStringLiteral("OP"));
        QCOMPARE(int(carga.linhas.size()), 3);
        // The boxes come oldest production first, and 7301 is dated one day before 7302. This
        // order decides which boxes a partial weight takes. The first row already carries the
        // total of all three boxes, 15000 g.
        QCOMPARE(carga.linhas.front().idEtiqueta, 7301);
        QCOMPARE(carga.linhas.front().pesoTotal, Peso::gramas(15000));

        // The two ends of the accepted range: zero is refused, and so is 15001 g, a single gram
        // above the 15000 g loaded.
        for (const auto& [peso, texto] : {std::pair{Peso(), PalletAgrupadoLote::textoPesoZero()},
                                          std::pair{Peso::gramas(15001), PalletAgrupadoLote::textoPesoMaior()}}) {
            const ResultadoPalletAgrupado r = agrupado.registrar(pedidoLeitorEBalanca(), carga, peso);
            QVERIFY(!r.registrado);
            QCOMPARE(textos(r.mensagens), QStringList{texto});
        }

        // No box weighs 7000 g, so the two oldest are taken, 10000 g in all, and split into 7000 g
        // and 3000 g.
        const ResultadoPalletAgrupado r = agrupado.registrar(pedidoLeitorEBalanca(), carga, Peso::gramas(7000));
        QVERIFY2(r.registrado, qPrintable(textos(r.mensagens).join(u'|') + r.erro));
        QCOMPARE(int(r.idsPesagem.size()), 1);
        // 7301 and 7302 were taken and replaced by a box of 7 kg (weighed) and one of 3 kg (in stock); 7303 stays.
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN "
                                           "(7301, 7302)"))
                     .toInt(),
                 0);
        // The query needs no filter because this is the only weighing in the database. The new box
        // is already consumed but stays in table 50, where the boxes it replaces came from.
        const QVariantMap pesada = planta.linha(
            QStringLiteral("SELECT P.PESO, L.PESO PESO_CAIXA, L.NUMERO_CAIXA, L.CANCELADO, L.ID_TABELA_PCP FROM "
                           "VALTA_PEC.PESAGEM_DESOSSA P JOIN VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = "
                           "P.ID_LOTE_ENTRADA"));
        QCOMPARE(Peso::deColuna(pesada.value(QStringLiteral("PESO"))), Peso::gramas(7000));
        QCOMPARE(Peso::deColuna(pesada.value(QStringLiteral("PESO_CAIXA"))), Peso::gramas(7000));
        QCOMPARE(pesada.value(QStringLiteral("NUMERO_CAIXA")).toString(), r.numeroCaixaPesada);
        QCOMPARE(pesada.value(QStringLiteral("CANCELADO")).toInt(), 1);
        QCOMPARE(pesada.value(QStringLiteral("ID_TABELA_PCP")).toInt(), 50);
        // Leaves out 7303 and the consumed box, so only the rest can match. The LEFT JOIN still
        // returns the box if its stock movement is missing, and the comparisons of the movement
        // columns then fail. QUANTIDADE holds the 3 kg and QUANTIDADE2 the one piece.
        const QVariantMap resto = planta.linha(QStringLiteral(
            "SELECT L.PESO, L.CANCELADO, C.QUANTIDADE, C.QUANTIDADE2, C.HISTORICO, L.NUMERO_CAIXA FROM "
            "VALTA_PCP.LOTE_ENTRADA L LEFT JOIN VALTA_VEN.CONTA_CORRENTE_PRODUTO C ON C.ID_LOTE_ENTRADA = "
            "L.ID_LOTE_ENTRADA WHERE L.ID_TABELA_PCP = 50 AND L.ID_LOTE_ENTRADA NOT IN (7303) AND L.CANCELADO = 0"));
        QCOMPARE(Peso::deColuna(resto.value(QStringLiteral("PESO"))), Peso::gramas(3000));
        QCOMPARE(Peso::deColuna(resto.value(QStringLiteral("QUANTIDADE"))), Peso::gramas(3000));
        QCOMPARE(resto.value(QStringLiteral("QUANTIDADE2")).toInt(), 1);
        QCOMPARE(resto.value(QStringLiteral("HISTORICO")).toString(),
                 resto.value(QStringLiteral("NUMERO_CAIXA")).toString());

        // The remaining 3 + 5 kg: a weight of exactly one box takes that box as it is.
        const CargaPalletAgrupado depois = agrupado.carregar(codigo, 0);
        // The lot is loaded again because the earlier rows name 7301 and 7302, which no longer
        // exist. The total is now 3000 + 5000 = 8000 g.
        QCOMPARE(depois.linhas.front().pesoTotal, Peso::gramas(8000));
        const ResultadoPalletAgrupado exata = agrupado.registrar(pedidoLeitorEBalanca(), depois, Peso::gramas(5000));
        QVERIFY2(exata.registrado, qPrintable(textos(exata.mensagens).join(u'|') + exata.erro));
        // The weighed box keeps its own id, so it was used as it is and not replaced by a new one
        // as in the split.
        QCOMPARE(exata.idCaixaPesada, 7303);

        // The search offers the label of the table's remaining box, and warns without a product.
        QString aviso;
        // An empty product gives no labels and fills aviso. The call further down passes no aviso,
        // which is therefore optional.
        QVERIFY(PalletAgrupadoLote::buscaEtiquetas(planta.db(), QString(), &aviso).empty());
        QCOMPARE(aviso, PalletAgrupadoLote::textoInformeProduto());
        planta.exec(
            QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'L' WHERE SEQUENCIAL_PRODUTO = 101"));
        const auto etiquetas = PalletAgrupadoLote::buscaEtiquetas(planta.db(), QStringLiteral("101"));
        // Both boxes weighed so far are consumed, so table 50 offers one label for its last 3 kg.
        // The label is the same code that was loaded above, and its weight is text with a decimal
        // comma, unlike Peso::texto(), which writes a point.
        QCOMPARE(int(etiquetas.size()), 1);
        QCOMPARE(etiquetas.front().etiqueta, codigo);
        QCOMPARE(etiquetas.front().peso, QStringLiteral("3,000"));
    }

    // A reception's grouped label: the boxes taken are split with their reception items, the new box of the weight
    // read back through its own item.
    void agrupadoRecepcao()
    {
        Planta planta(TestDb::currentBackend());
        plantaPallets(planta);
        // Two reception items with one box each. The boxes have no ID_TABELA_PCP and reach
        // reception 60 only through their item, so the items are inserted first.
        for (const char* sql : {
                 "INSERT INTO VALTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO) VALUES "
                 "(60, 1, 'R')",
                 "INSERT INTO VALTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                 "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE) VALUES (601, 60, 101, '00007401', 5, 1), (602, "
                 "60, 101, '00007402', 5, 1)",
                 "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
                 "CODIGO_ALMOXARIFADO, QUANTIDADE, ID_ITEM_RECEPCAO_PRODUTO, DATA_PRODUCAO) VALUES (7401, "
                 "'00007401', 101, 5, 10, 1, 601, '2026-12-10 00:00:00'), (7402, '00007402', 101, 5, 10, 1, 602, "
                 "'2026-12-11 00:00:00')",
             })
            planta.exec(QString::fromUtf8(sql));
        EstadoLeitura estado;
        PalletAgrupadoLote agrupado(planta.db(), contexto(EntradaLeitorEBalanca), estado);
        const CargaPalletAgrupado carga = agrupado.carregar(codigoAgrupadoLote(QStringLiteral("RP"), 60, 101), 0);
        QVERIFY(carga.carregado);
        QCOMPARE(carga.tipo, QStringLiteral("RP"));
        // For type RP the field idPallet carries the id of the reception, and pesoTotalPallet adds
        // up its boxes, 5 + 5 kg. The other seeded boxes of product 101 must not enter this sum.
        QCOMPARE(carga.linhas.front().idPallet, 60);
        QCOMPARE(carga.linhas.front().pesoTotalPallet, Peso::gramas(10000));
        const ResultadoPalletAgrupado r = agrupado.registrar(pedidoLeitorEBalanca(), carga, Peso::gramas(7000));
        QVERIFY2(r.registrado, qPrintable(textos(r.mensagens).join(u'|') + r.erro));
        // The join pairs each item with its box, and sorting by weight puts the weighed 7 kg
        // before the 3 kg left. Exactly two rows are expected, so the old pairs of 5 kg must be
        // gone.
        Query q(planta.db(), QStringLiteral("SELECT I.PESO, L.PESO, L.CANCELADO, I.NUMERO_CAIXA, L.NUMERO_CAIXA FROM "
                                            "VALTA_VEN.ITEM_RECEPCAO_PRODUTO I JOIN VALTA_PCP.LOTE_ENTRADA L ON "
                                            "L.ID_ITEM_RECEPCAO_PRODUTO = I.ID_ITEM_RECEPCAO_PRODUTO WHERE "
                                            "I.ID_RECEPCAO_PRODUTO = 60 ORDER BY I.PESO DESC"));
        q.exec();
        QStringList itens;
        while (q.next()) {
            // Item and box each store the box number, and the split has to write the same new
            // number to both.
            QCOMPARE(q.value(3).toString(), q.value(4).toString());
            itens << QStringLiteral("%1 %2 %3")
                         .arg(Peso::deColuna(q.value(0)).texto(), Peso::deColuna(q.value(1)).texto())
                         .arg(q.value(2).toInt());
        }
        QCOMPARE(itens, (QStringList{QStringLiteral("7.000 7.000 1"), QStringLiteral("3.000 3.000 0")}));
        // The new id is not known beforehand, so the box is found by its weight: no other box in
        // this database weighs 7 kg.
        QCOMPARE(r.idCaixaPesada,
                 planta
                     .valor(QStringLiteral("SELECT ID_LOTE_ENTRADA FROM VALTA_PCP.LOTE_ENTRADA WHERE PESO = 7 AND "
                                           "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL"))
                     .toLongLong());
    }

    // The demo plant's pallets and grouped-lot label, as its README shows them, for the demo station's first order.
    void demo()
    {
        TestDb::Fresh fresh(TestDb::currentBackend(), true);
        // Declared after fresh, so it is destroyed first and the connection is gone before the
        // database it points to.
        Database db(QStringLiteral("PalletDemo"));
        db.open(fresh.url());
        // The lambda is called on the spot, so the query ends with it and ordem can be const. If
        // order 1 does not exist the map stays empty, and the check below stops the test there.
        const QVariantMap ordem = [&] {
            Query q(db, QStringLiteral("SELECT T.ID_TABELA_PCP, T.ID_FAMILIA FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN "
                                       "VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP WHERE "
                                       "O.ID_ORDEM_PRODUCAO = 1"));
            q.exec();
            QVariantMap m;
            if (q.next())
                m = {{QStringLiteral("TABELA"), q.value(0)}, {QStringLiteral("FAMILIA"), q.value(1)}};
            return m;
        }();
        QVERIFY(!ordem.isEmpty());
        EstadoLeitura estado;
        const ContextoLeitura leitorEBalanca = contextoDaOrdem(db, 1, EntradaLeitorEBalanca);
        const CargaPalletTendal tendal =
            PalletTendal(db, leitorEBalanca, estado)
                .carregar(*idPalletDoCodigo(QStringLiteral("P96001")), ordem.value(QStringLiteral("FAMILIA")));
        QVERIFY2(tendal.carregado, qPrintable(textos(tendal.mensagens).join(u'|')));
        QCOMPARE(tendal.linhas.front().pesoTotal, Peso::gramas(31400));

        // The label is built from the table id just read, so the test does not depend on which id
        // the order's table has.
        const QString agrupado =
            codigoAgrupadoLote(QStringLiteral("OP"), ordem.value(QStringLiteral("TABELA")).toLongLong(), 1001);
        const CargaPalletAgrupado lote = PalletAgrupadoLote(db, leitorEBalanca, estado).carregar(agrupado, 0);
        QVERIFY2(lote.carregado, qPrintable(textos(lote.mensagens).join(u'|')));
        // The demo's four boxes come first (oldest production); the table holds other open boxes of 1001 after them.
        std::vector<qlonglong> caixas;
        for (const LinhaPalletAgrupado& l : lote.linhas)
            caixas.push_back(l.idEtiqueta);
        // The minimum keeps resize from growing the list: with fewer than four boxes it would add
        // zeros, and the failure would show ids that do not exist.
        caixas.resize(std::min<std::size_t>(caixas.size(), 4));
        QCOMPARE(caixas, (std::vector<qlonglong>{96301, 96302, 96303, 96304}));

        // pedidoPallet fills in table 50 of the small test plant, so the family and the table are
        // replaced by those of the demo order.
        PedidoAlimentacaoPallet pedido = pedidoPallet(96002);
        pedido.idFamilia = ordem.value(QStringLiteral("FAMILIA"));
        pedido.pacote.idTabelaPcp = ordem.value(QStringLiteral("TABELA"));
        const auto r = AlimentacaoPallet(db, contextoDaOrdem(db, 1, EntradaLeitor), estado).lerPallet(pedido);
        QVERIFY2(r.situacao == ResultadoAlimentacaoPallet::Alimentado,
                 qPrintable(textos(r.mensagens).join(u'|') + r.erro));
        QCOMPARE(r.pesagens, 36);
    }

    // Two stations feed the same pallet at once: one feeds it, the other finds it fed; no box is weighed twice.
    void duasEstacoes()
    {
        // Checked first, so that a helper program that was not built is reported by its path and
        // not as a station that failed to finish.
        QVERIFY2(QFile::exists(kCarga), qPrintable(kCarga));
        Planta planta(TestDb::currentBackend());
        plantaPallets(planta);
        criaPallet(planta, 40, 9000, 60);
        std::vector<std::unique_ptr<QProcess>> estacoes;
        // Both stations are started before either is waited for. The pause of 2 ms per box
        // stretches a pass over 60 boxes to at least 120 ms, which gives the two a real chance to
        // overlap.
        for (int i = 0; i < 2; ++i)
            estacoes.push_back(inicia(planta.url(), 40, QStringLiteral("T%1").arg(i), 2));
        QStringList saidas;
        for (auto& e : estacoes) {
            QVERIFY(e->waitForFinished(120000));
            // The station that comes second must also end normally: finding the pallet already fed
            // is an expected result, not a crash or a failed lock.
            QCOMPARE(e->exitCode(), 0);
            saidas << QString::fromUtf8(e->readAllStandardOutput()).trimmed();
        }
        qInfo() << "stations:" << saidas;
        // The first filter wants one station that fed all 60 boxes. The second wants the word
        // "fed" in no other output, which rules out a partial feeding such as "fed 12" by the
        // other station.
        QCOMPARE(saidas.filter(QStringLiteral("fed 60")).size(), 1);
        QCOMPARE(saidas.filter(QStringLiteral("fed")).size(), 1);
        // If a box were weighed twice, the rows would outnumber the distinct boxes. The second
        // count has no filter because the new database holds no other weighings.
        QCOMPARE(planta
                     .valor(QStringLiteral("SELECT COUNT(DISTINCT ID_LOTE_ENTRADA) FROM VALTA_PEC.PESAGEM_DESOSSA "
                                           "WHERE ID_LOTE_ENTRADA BETWEEN 9000 AND 9059"))
                     .toInt(),
                 planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt());
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")).toInt(), 60);
    }

    // A station killed at a random moment of a pallet's feeding pass leaves the pallet whole or fully fed.
    void estacaoMorta()
    {
        Planta planta(TestDb::currentBackend());
        plantaPallets(planta);
        // The rounds share one database, so each has its own pallet and its own range of boxes:
        // round 3 uses pallet 103 and boxes 20300 to 20329. What an earlier round left behind
        // cannot change the counts of a later one.
        for (int rodada = 0; rodada < 10; ++rodada) {
            const qlonglong pallet = 100 + rodada;
            const qlonglong primeira = 20000 + 100 * rodada;
            criaPallet(planta, pallet, primeira, 30);
            std::unique_ptr<QProcess> p = inicia(planta.url(), pallet, QStringLiteral("K"), 15);
            // Killed inside the feeding pass (30 boxes of 15 ms), or just after its commit.
            QVERIFY(p->waitForStarted());
            QByteArray saida;
            // The macro evaluates its condition again and again, and each read empties the buffer.
            // Adding to saida keeps the earlier output, so the word "feeding" is found even when
            // it arrives in two pieces. A station that has already ended also stops the wait.
            QTRY_VERIFY2_WITH_TIMEOUT((saida += p->readAllStandardOutput()).contains("feeding") ||
                                          p->state() == QProcess::NotRunning,
                                      qPrintable(saida + p->readAllStandardError()), 30000);
            // The wait is 0 to 699 ms, while the pauses alone make the pass last 30 * 15 = 450 ms.
            // Some kills can therefore land inside the transaction and others after its end.
            QTest::qWait(int(QRandomGenerator::global()->bounded(0, 700)));
            // processId() is 0 once the process has ended, and kill with pid 0 would signal the
            // test's own process group. SIGKILL cannot be caught, so the station gets no chance to
            // roll back by itself.
            if (p->state() != QProcess::NotRunning && p->processId() > 0)
                ::kill(pid_t(p->processId()), SIGKILL);
            // waitForFinished returns false for a process that has already ended, so the state is
            // looked at first.
            QVERIFY(p->state() == QProcess::NotRunning || p->waitForFinished(30000));
            const int pesadas = planta
                                    .valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                          "ID_LOTE_ENTRADA BETWEEN %1 AND %2")
                                               .arg(primeira)
                                               .arg(primeira + 29))
                                    .toInt();
            const int consumidas = planta
                                       .valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                                             "ID_LOTE_ENTRADA BETWEEN %1 AND %2 AND CANCELADO = 1")
                                                  .arg(primeira)
                                                  .arg(primeira + 29))
                                       .toInt();
            const bool desmontado =
                !planta
                     .valor(QStringLiteral("SELECT DATA_DESMONTAGEM FROM VALTA_PCP.PALLET WHERE ID_PALLET = %1")
                                .arg(pallet))
                     .isNull();
            qInfo("round %d: %s", rodada, pesadas == 0 ? "pallet whole" : "pallet fed");
            // All three facts have to agree. Any count between 0 and 30 fails, and so do 30
            // weighings with a box still open or with the pallet not dismantled.
            QVERIFY2((pesadas == 0 && consumidas == 0 && !desmontado) ||
                         (pesadas == 30 && consumidas == 30 && desmontado),
                     qPrintable(
                         QStringLiteral("round %1: %2 weighed, %3 consumed").arg(rodada).arg(pesadas).arg(consumidas)));
        }
    }

private:
    // Creates a pallet of n boxes of product 101, 10 kg each, with consecutive ids from primeira.
    // Callers choose ranges that do not overlap those of plantaPallets or of other pallets.
    static void criaPallet(Planta& planta, qlonglong pallet, qlonglong primeira, int n)
    {
        planta.exec(QStringLiteral("INSERT INTO VALTA_PCP.PALLET (ID_PALLET) VALUES (%1)").arg(pallet));
        Query q(planta.db(), QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                            "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO, QUANTIDADE, ID_PALLET) "
                                            "VALUES (:ID, :NUMERO, 101, 10, 10, 1, :PALLET)"));
        // The same query is bound and run once per box. The id is padded to eight digits, 9000
        // becoming "00009000", because the barcode parameter of plantaPallets reads the box number
        // from eight characters.
        for (int k = 0; k < n; ++k)
            q.bind(QStringLiteral("ID"), primeira + k)
                .bind(QStringLiteral("NUMERO"), QStringLiteral("%1").arg(primeira + k, 8, 10, QLatin1Char('0')))
                .bind(QStringLiteral("PALLET"), pallet)
                .exec();
    }

    // Starts one station and returns without waiting, which lets duasEstacoes run two at once. The
    // caller owns the process, and the destructor of QProcess kills it if it is still running, so
    // a check that fails early leaves no station behind.
    static std::unique_ptr<QProcess> inicia(const QString& url, qlonglong pallet, const QString& terminal, int pausa)
    {
        auto p = std::make_unique<QProcess>();
        p->setProgram(kCarga);
        // Company 1 and table 50 are the values contexto and pedidoPallet use for the feedings
        // done inside this test. The pause is in milliseconds per box, and the terminal name tells
        // the stations apart.
        p->setArguments({QStringLiteral("--db"), url, QStringLiteral("--pallet"), QString::number(pallet),
                         QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--tabela"),
                         QStringLiteral("50"), QStringLiteral("--terminal"), terminal,
                         QStringLiteral("--pausa-por-caixa"), QString::number(pausa)});
        p->start();
        return p;
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display, while QProcess and
// the timed waits still have the application object they depend on.
QTEST_GUILESS_MAIN(TestPallet)
#include "tst_pallet.moc"
