// The station's label handler without its window: every route of a read code, each refusal with its text and
// style, the acceptances, and codes of any content (binary, 10,000 characters, blanks), on both engines.
#include "ApoioLeitura.h"
#include "TestDb.h"
#include "devices/LeitorCodigo.h"
#include "devices/U_RotinaBalanca.h"
#include "weighing/core/DespachoLeitura.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"

#include <QtTest>
#include <stdexcept>

namespace
{

// The station's screen as the reading drives it: what the checks read, and each request it makes.
class TelaGravada : public TelaLeituraEstacao
{
public:
    // The test fills this before the reading starts. It is separate from the SessaoEstacao, so a
    // test that changes the product has to set it here, in the session, or in both, depending on
    // what it wants to disagree.
    ContextoLeitura ctx;
    bool erro_ = false;
    bool recusaProduto = false; // the product edit refuses what it is given
    // Requests in the order they were made, one word each; the product request also carries its
    // code. The tests look for a word to prove that a step ran, or for its absence to prove that
    // the reading stopped before it.
    QStringList chamadas;
    std::vector<Recusa> recusas;
    // The last refusal's text, or an empty string when nothing was refused, so a row that expects
    // acceptance can compare with an empty text.
    QString ultima() const { return recusas.empty() ? QString() : recusas.back().texto; }

    void recusa(const Recusa& r) override { recusas.push_back(r); }
    // Hands out a copy, so nothing the reading does to it comes back into the test's own context.
    ContextoLeitura contextoLeitura() override { return ctx; }
    bool erro() const override { return erro_; }
    void setErro(bool erro) override { erro_ = erro; }
    void mostraEtiqueta(const QString&) override {}
    bool entraProduto(const QString& codigo) override
    {
        // The code is part of the entry so that a test can tell which product was asked for, as in
        // "produto 900".
        chamadas << QStringLiteral("produto ") + codigo;
        // Sets the error flag both ways, as the edit's own check would: an accepted product also
        // clears an error left from before.
        erro_ = recusaProduto;
        return !recusaProduto;
    }
    void mudaOrdem(const QVariant&) override { chamadas << QStringLiteral("ordem"); }
    void aplicaFormaEntrada(const FormaEntradaDefinida&) override { chamadas << QStringLiteral("forma"); }
    void preencheCaixa(const AceiteEtiqueta&) override { chamadas << QStringLiteral("caixa"); }
    void abrePesagem() override { chamadas << QStringLiteral("abre"); }
    void mostraAguardando() override { chamadas << QStringLiteral("aguardando"); }
    void confirma() override { chamadas << QStringLiteral("confirma"); }
    void esqueceConfirmacao() override {}
    bool caixaRegistrada() const override { return false; }
    void bloqueiaEntradas() override { chamadas << QStringLiteral("bloqueia"); }
    void desfazLeitura() override { chamadas << QStringLiteral("desfaz"); }
    void focoAposLeitura(bool) override { chamadas << QStringLiteral("foco"); }
    void rearmaEtiqueta() override { chamadas << QStringLiteral("rearma"); }
    bool manualMarcado() const override { return false; }
    bool manualVisivel() const override { return false; }
    void desmarcaManual() override { chamadas << QStringLiteral("desmarca"); }
};

} // namespace

// Each test builds its own database and session, so the slots share no state and can run alone or
// in any order. A slot named with _data fills the rows of the test whose name it extends.
class TestDespachoLeitura : public QObject
{
    Q_OBJECT
private slots:
    // Global data in Qt Test: every test below runs once for each engine added here, and a test
    // with its own rows runs all of them on each engine. TestDb::currentBackend() tells the
    // running test which one it is on.
    void initTestCase_data() { TestDb::addBackends(); }

    void rotas_data()
    {
        // Extra SQL run after the common planting, so its UPDATE statements find rows to change.
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("esperado"); // empty: accepted (or nothing read)
        // Compared with the refusal's own value, so only rows with an expected text use it; the 0
        // on accepted rows is a filler, while the 0 of the closed lot row is really checked.
        QTest::addColumn<int>("fonte");
        // Checked in two places that must agree: the result's leitorRecusou and the refusal's
        // limparEntrada.
        QTest::addColumn<bool>("limpaEntrada"); // reader refusal
        // The error flag left in the reading state. It is checked on accepted rows too, and it
        // does not follow from a refusal: several refusals leave it false.
        QTest::addColumn<bool>("erro");
        // Only the closed lot row fills it. A value here also means that the result must report
        // loteEncerrado.
        QTest::addColumn<QString>("situacao"); // the board order's
        const int leb = EntradaLeitorEBalanca, leitor = EntradaLeitor, balanca = EntradaBalanca;
        const QString outroProduto = QStringLiteral(
            "INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, '901', "
            "'DIANTEIRO BOVINO')");
        // Trims to nothing, so the dispatch must report the code as not processed, with no refusal
        // and no acceptance.
        QTest::newRow("only blanks") << QStringList{} << QStringLiteral(" \t ") << leb << QString() << 0 << false
                                     << false << QString();
        // The blanks around the code must not hinder the lookup: it still has to find lot 501.
        QTest::newRow("box") << QStringList{} << QStringLiteral(" CX000123 ") << leb << QString() << 0 << false << false
                             << QString();
        // The side is a letter here. The test expects the state to hold the code with a digit
        // instead: R0000000000007A1 becomes R000000000000711.
        QTest::newRow("quarter, side A") << QStringList{} << QStringLiteral("R0000000000007A1") << leb << QString() << 0
                                         << false << false << QString();
        // This row and the next read the same unknown code in two entry modes. The mode alone
        // changes the text, the style and whether the error flag is set.
        QTest::newRow("box not in stock, Leitor e Balança")
            << QStringList{} << QStringLiteral("CX000999") << leb
            << QStringLiteral("Etiqueta não localizada no estoque!") << 27 << false << false << QString();
        QTest::newRow("box not in stock, Balança")
            << QStringList{} << QStringLiteral("CX000999") << balanca << QStringLiteral("Etiqueta Inexistente!") << 24
            << false << true << QString();
        // The same text as for an unknown box, but this refusal comes from the reader: it clears
        // the input, sets the error and has another style value.
        QTest::newRow("quarter not in stock")
            << QStringList{} << QStringLiteral("R000000000000811") << leb
            << QStringLiteral("Etiqueta não localizada no estoque!") << 20 << true << true << QString();
        // Moves lot 501 to the new product 2 while the order keeps its own. The message must name
        // the label's product, 901, not the selected one.
        QTest::newRow("another product")
            << QStringList{outroProduto, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET SEQUENCIAL_PRODUTO = 2 "
                                                        "WHERE ID_LOTE_ENTRADA = 501")}
            << QStringLiteral("CX000123") << leb
            << QStringLiteral("Etiqueta não pertence ao produto selecionado! Etiqueta do produto 901 - DIANTEIRO "
                              "BOVINO")
            << 18 << false << true << QString();
        // No WHERE clause: every product planted gets the setting, so the row does not depend on
        // which one the box belongs to.
        QTest::newRow("product moved without labels")
            << QStringList{QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'S', "
                                          "MOVIMENTACAO_PRODUCAO = 'M'")}
            << QStringLiteral("CX000123") << leb
            << QStringLiteral("Operação não permitida! Produto não configurado para utilizar movimentação da produção "
                              "com Etiqueta!")
            << 20 << true << true << QString();
        // The mode is judged before the hook is looked up: hook 42 does not exist here either, as
        // the next row shows, yet the refusal speaks only of the mode.
        QTest::newRow("hook outside Leitor")
            << QStringList{} << QStringLiteral("G000000000000042") << leb
            << QStringLiteral("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de "
                              "Gancheira! ")
            << 20 << false << false << QString();
        // The same code in the right mode gets as far as the lookup. The space at the end of the
        // text is part of what is compared.
        QTest::newRow("unknown hook") << QStringList{} << QStringLiteral("G000000000000042") << leitor
                                      << QStringLiteral("A Etiqueta de Gancheira não Encontrada no Sistema! ") << 20
                                      << false << true << QString();
        // The hook exists but has a dismantling date. It is stored as 2026-12-14 08:30:00 and must
        // be shown day first, as 14/12/2026 08:30:00.
        QTest::newRow("dismantled hook")
            << QStringList{QStringLiteral("INSERT INTO VALTA_PCP.GANCHEIRA (ID_GANCHEIRA, DATA_DESMONTAGEM, "
                                          "USUARIO_DESMONTAGEM) VALUES (42, '2026-12-14 08:30:00', 'SUPERVISOR')")}
            << QStringLiteral("G000000000000042") << leitor
            << QStringLiteral("Etiqueta da Gancheira já foi desmontada em 14/12/2026 08:30:00 pelo usuário "
                              "SUPERVISOR! ")
            << 18 << false << true << QString();
        // The reverse of the hook rule: a grouped lot needs Leitor e Balança, so mode Leitor is
        // refused, without setting the error.
        QTest::newRow("grouped lot outside Leitor e Balança")
            << QStringList{} << QStringLiteral("OP000123") << leitor
            << QStringLiteral("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos "
                              "Agrupados por Lote! ")
            << 20 << false << false << QString();
        // The number in the text is the order's number, 10, not its key, which the other inserts
        // in these tests give as 100.
        QTest::newRow("label reading off for the order")
            << QStringList{QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET IGNORA_LEITURA_ETIQUETA = 1")}
            << QStringLiteral("CX000123") << leb
            << QStringLiteral("Leitura de Etiqueta desativada na Ordem de Produção (10) para esta Matéria-Prima!") << 14
            << false << true << QString();
        // Store 3 is also the returns store in the parameters and in the context that rotas()
        // prepares; the three must keep the same number. The text quotes the store's description
        // from the row inserted here.
        QTest::newRow("returns store")
            << QStringList{QStringLiteral("INSERT INTO VALTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, "
                                          "DESCRICAO, DEVOLUCAO) VALUES (3, 1, 'DEVOLUÇÃO', 1)"),
                           QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CODIGO_ALMOXARIFADO = 3")}
            << QStringLiteral("CX000123") << leb
            << QStringLiteral("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"DEVOLUÇÃO\". "
                              "É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o "
                              "Almoxarifado de Produção!")
            << 18 << false << false << QString();
        // Lot 500 is renamed to the code that is read, so the code is found in stock and the
        // refusal can only be about its side, X.
        QTest::newRow("quarter with a letter side")
            << QStringList{QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = 'R0000000000007X1' "
                                          "WHERE ID_LOTE_ENTRADA = 500")}
            << QStringLiteral("R0000000000007X1") << leb << QStringLiteral("Código de Barras com Banda (X) Inválida!")
            << 23 << false << false << QString();
        // Shared by the next two rows: the setting and the rule that make product 1 an automatic
        // quarter. What differs between the rows is only whether a tendal order is active.
        const QStringList automatico{
            QStringLiteral("INSERT INTO VALTA.CONFIG_VALTA (ID_CONFIG, GERAR_ESTOQUE_ABATE) VALUES (1, 'X')"),
            QStringLiteral("INSERT INTO VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO (SEQUENCIAL_PRODUTO, "
                           "QUARTEIO_AUTOMATICO) VALUES (1, 1)")};
        QTest::newRow("automatic quarter without a tendal order")
            << automatico << QStringLiteral("CX000123") << leb
            << QStringLiteral("Não é possível iniciar/estornar a pesagem! \nNão existe Ordem de Produção Tendal ativa  "
                              "para a empresa 1 !")
            << 27 << false << false << QString();
        // Works on a copy of the shared list and adds a production table of origin T with a
        // history entry in situation A that has a start and no end. With these two rows the same
        // box is accepted.
        QTest::newRow("automatic quarter with a tendal order")
            << (QStringList(automatico)
                << QStringLiteral("INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, "
                                  "DATA_PROGRAMACAO, ORIGEM) VALUES (20, 1, '2026-12-15 00:00:00', 'T')")
                << QStringLiteral("INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                                  "ID_TABELA_PCP, SITUACAO, DATA_INICIO) VALUES (1, 20, 'A', '2026-12-15 06:00:00')"))
            << QStringLiteral("CX000123") << leb << QString() << 0 << false << false << QString();
        // The length of 6 is needed: without it the conversion would stop at the zero byte and
        // keep only the first three characters. None of the six is a blank at either end, so the
        // code counts as read.
        QTest::newRow("binary noise") << QStringList{} << QString::fromLatin1("\x01\x02\xff\x00\x7f\x1b", 6) << leb
                                      << QStringLiteral("Etiqueta não localizada no estoque!") << 27 << false << false
                                      << QString();
        // A code far longer than any label must end in the ordinary refusal for an unknown box,
        // with the same values as CX000999.
        QTest::newRow("10,000 characters")
            << QStringList{} << QString(10000, u'7') << leb << QStringLiteral("Etiqueta não localizada no estoque!")
            << 27 << false << false << QString();
        // The leading R alone sends it down the quarter route, so it is refused by the reader with
        // the values of the unknown quarter, not those of the box.
        QTest::newRow("10,000 characters of R")
            << QStringList{} << QString(10000, u'R') << leb << QStringLiteral("Etiqueta não localizada no estoque!")
            << 20 << true << true << QString();
        // The box checked is the box weighed: a cancelled box of the same number, with a quarter, is not.
        QTest::newRow("cancelled box of the same number")
            << QStringList{QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                          "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO, QUANTIDADE, CANCELADO) "
                                          "VALUES (502, 'CX000123', 1, 20, 1, 1, 1)"),
                           QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, "
                                          "ID_REGISTRO_ABATE, BANDA, TIPO_PECA, ID_CARCACA_PESAGEM, "
                                          "SEQUENCIAL_PRODUTO) VALUES (601, 502, 7, 2, 1, 70, 1)")}
            << QStringLiteral("CX000123") << leb << QString() << 0 << false << false << QString();
        // A printed quarter is held to the order's inspection service as a box is.
        QTest::newRow("quarter of another inspection service")
            << QStringList{QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SIF = '100'"),
                           QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CODIGO_SIF = '200' WHERE ID_LOTE_ENTRADA "
                                          "= 500")}
            << QStringLiteral("R0000000000007A1") << leb
            << QStringLiteral("Não é permitido gravar o SIF 200!\nO lote de Matéria-Prima 100, da Ordem de Produção 10 "
                              "pertence ao SIF 100!")
            << 25 << false << true << QString();
        // Mode Leitor never presses F1: a closed raw-material lot is refused at the reading.
        QTest::newRow("closed raw-material lot, Leitor")
            << QStringList{} << QStringLiteral("CX000123") << leitor
            << QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ") << 0 << false
            << true << QStringLiteral("A");
        // Eight characters, as long as a real box number. The quote and the dashes must reach the
        // lookup as plain text: pasted into a statement they would break it, and the result would
        // be a database error, not this refusal.
        QTest::newRow("quote") << QStringList{} << QStringLiteral("CX0'--;1") << leb
                               << QStringLiteral("Etiqueta não localizada no estoque!") << 27 << false << false
                               << QString();
    }
    void rotas()
    {
        QFETCH(QString, situacao);
        QFETCH(QStringList, preparo);
        QFETCH(QString, lido);
        QFETCH(int, forma);
        QFETCH(QString, esperado);
        QFETCH(int, fonte);
        QFETCH(bool, limpaEntrada);
        QFETCH(bool, erro);
        // The database comes first because the session opens on its address. Locals are destroyed
        // in reverse order, so the session ends before its database goes.
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        // A barcode layout with one item: the box number starts at position 1 and takes 8
        // characters, which is the whole of CX000123.
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, "
                                "DESCRICAO, CAMPO_CHAVE) VALUES (1, 'CAIXA', 8)"));
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                                "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, "
                                "'NUMERO_CAIXA', 1, 8)"));
        // Matches almoxarifadoDevolucao in the context below; only the returns store row puts a
        // lot there.
        sqlTeste(QStringLiteral("UPDATE VALTA_VEN.PARAMETROS SET CODIGO_ALMOXARIFADO_DEVOLUCAO = 3"));
        // After the planting and the parameters, since most of these statements change rows that
        // must already exist.
        for (const QString& p : preparo)
            sqlTeste(p);
        ContextoLeitura ctx = contextoRastreio();
        ctx.formaEntrada = forma;
        ctx.almoxarifadoDevolucao = 3;
        ctx.situacaoOrdemBoard = situacao;
        EstadoLeitura estado;
        GravadorLeitura ui;
        const ResultadoDespacho r = DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(lido);
        // On accepted rows and on the blank one this proves that nothing was refused, as the
        // expected text is empty.
        QCOMPARE(ui.ultima(), esperado);
        QCOMPARE(estado.vErro, erro);
        QCOMPARE(r.processado, !lido.trimmed().isEmpty());
        // A closed lot is reported by its own flag as well as by the text, so every other refusal
        // must leave the flag false.
        QCOMPARE(r.loteEncerrado, !situacao.isEmpty());
        QCOMPARE(r.leitorRecusou, limpaEntrada);
        // Refusals end here: the text, style and flags are all there is to check, and the
        // acceptance must be false.
        if (!esperado.isEmpty()) {
            QVERIFY(!r.aceite.aceita);
            QCOMPARE(ui.recusas.back().fonte, fonte);
            QCOMPARE(ui.recusas.back().limparEntrada, limpaEntrada);
            return;
        }
        // Nothing was read, so there is neither a refusal nor an acceptance to look at.
        if (!r.processado)
            return;
        QVERIFY(r.aceite.aceita);
        // Every accepted row runs in Leitor e Balança, where the reading has to wait and not
        // confirm by itself.
        QCOMPARE(r.aceite.acao, AceiteEtiqueta::Aguardar);
        // A quarter label printed by the quarter weighing stands for its carcass; a box label for its box.
        if (lido.trimmed().startsWith(u'R')) {
            QCOMPARE(estado.idRegistroAbate, 7);
            QCOMPARE(estado.codBarra, QStringLiteral("R000000000000711"));
        } else {
            QCOMPARE(estado.idLoteEntrada, 501);
        }
    }

    // The station's reading around the dispatch: a reader refusal ends it where it stands (no focus moved, the open
    // weighing left open); after a label refusal or an acceptance the focus moves on and the weighing stays open
    // only without an error.
    void fluxoDaEstacao_data()
    {
        // The row names matter: fluxoDaEstacao() picks each row's setup from the start or the end
        // of its name, so renaming a row changes what it tests.
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("esperado"); // empty: accepted
        QTest::addColumn<bool>("foco");
        // Whether the weighing is still open after the reading. The test opens it beforehand, so
        // false means that the reading closed it.
        QTest::addColumn<bool>("pesando");
        QTest::newRow("reader refusal") << QStringLiteral("R000000000000811")
                                        << QStringLiteral("Etiqueta não localizada no estoque!") << false << true;
        // The code is a good one; the refusal comes from the product edit, which the test sets to
        // 901 while the box belongs to 900.
        QTest::newRow("label refusal with an error")
            << QStringLiteral("CX000123")
            << QStringLiteral("Etiqueta não pertence ao produto selecionado! Etiqueta do produto 900 - TRASEIRO "
                              "BOVINO")
            << true << false;
        QTest::newRow("accepted") << QStringLiteral("R0000000000007A1") << QString() << true << true;
        // The box's product, refused by the product edit, ends the reading: no weighing starts on the box.
        QTest::newRow("box's product refused") << QStringLiteral("CX000123") << QString() << true << false;
        // Goes through both name checks: the product is refused as in the row before, but stock
        // control is version 2 and no product is selected at all.
        QTest::newRow("box's product refused, version 2") << QStringLiteral("CX000123") << QString() << true << false;
    }
    void fluxoDaEstacao()
    {
        QFETCH(QString, lido);
        QFETCH(QString, esperado);
        QFETCH(bool, foco);
        QFETCH(bool, pesando);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, "
                                "DESCRICAO, CAMPO_CHAVE) VALUES (1, 'CAIXA', 8)"));
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                                "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (1, 1, "
                                "'NUMERO_CAIXA', 1, 8)"));
        SessaoEstacao sessao;
        sessao.setFormaEntrada(EntradaLeitorEBalanca);
        sessao.setCodigoProduto(QStringLiteral("900"));
        // Opened before the reading, otherwise the rows that expect a closed weighing would pass
        // without the reading doing anything.
        sessao.setPesando(true);
        TelaGravada tela;
        tela.ctx = contextoRastreio();
        // The box CX000123 read against another product in the edit.
        const QString linha = QString::fromLatin1(QTest::currentDataTag());
        // Only the context changes; the session keeps 900. The label check must therefore refuse
        // the box on what the edit holds.
        if (linha.startsWith(QLatin1String("label refusal")))
            tela.ctx.codigoProdutoEdit = QStringLiteral("901");
        const bool recusado = linha.startsWith(QLatin1String("box's product refused"));
        if (recusado) {
            // Another product in the edit, which refuses the box's.
            sessao.setCodigoProduto(QStringLiteral("901"));
            // Makes the fake edit turn down the box's product and raise the error, which is what
            // must stop the reading.
            tela.recusaProduto = true;
        }
        // Has to come after the block above: it empties the 901 just set there, leaving no product
        // in the session or in the edit.
        if (linha.endsWith(QLatin1String("version 2"))) {
            tela.ctx.versaoControleEstoque = 2;
            tela.ctx.codigoProdutoEdit.clear();
            sessao.setCodigoProduto(QString());
        }
        LeitorCodigo leitor;
        TBalanca balanca;
        FluxoLeitura(sessao, leitor, balanca, tela).ler(lido);
        QCOMPARE(tela.ultima(), esperado);
        // Only whether the focus moved is checked, not how often or at what point.
        QCOMPARE(tela.chamadas.contains(QStringLiteral("foco")), foco);
        QCOMPARE(sessao.pesando(), pesando);
        // The rows with a refused product expect no text either, because the edit refuses and not
        // the dispatch. An empty text alone would take them for accepted, so they are left out by
        // name.
        QCOMPARE(tela.chamadas.contains(QStringLiteral("aguardando")), esperado.isEmpty() && !recusado);
        if (recusado) {
            // Comparing the whole filtered list proves that the product was asked for exactly
            // once, and that it was the box's 900, not the 901 in the edit.
            QCOMPARE(tela.chamadas.filter(QStringLiteral("produto ")), QStringList{QStringLiteral("produto 900")});
            QVERIFY(!tela.chamadas.contains(QStringLiteral("abre")));
            QVERIFY(tela.erro_);
            // The box had been found by then, so the reading must drop it: a lot left in the
            // session could be taken for the one on the scale.
            QCOMPARE(sessao.leitura().idLoteEntrada, 0);
            QVERIFY(sessao.leitura().codigoAceito.isEmpty());
        }
    }

    // A pallet code, and a grouped-lot code in mode Leitor e Balança, come back named for the station to load or
    // feed, without a message of the dispatch's own; a quarter of a hook rack of several pieces is accepted for
    // the rack's label list as one of a single piece is.
    void rotasParaAEstacao()
    {
        // No barcode layout is planted here: the codes below are recognised without one.
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        ContextoLeitura ctx = contextoRastreio();
        EstadoLeitura estado;
        GravadorLeitura ui;
        DespachoLeitura despacho(Database::dataBase(), ctx, estado, ui);
        // Blanks are trimmed here too, and the number loses its leading zeros: P0000042 gives 42.
        ResultadoDespacho r = despacho.despachar(QStringLiteral(" P0000042 "));
        QCOMPARE(r.pallet, std::optional<qlonglong>(42));
        QVERIFY(estado.vLendoPallet);
        // Read by the same dispatcher right after the pallet. The result must hold the grouped
        // code whole and no pallet, so nothing of the first result is carried into the second.
        r = despacho.despachar(QStringLiteral("RP00000012300000900"));
        QCOMPARE(r.agrupado, QStringLiteral("RP00000012300000900"));
        QVERIFY(!r.pallet);
        QVERIFY(ui.recusas.empty());
        // A fresh state and a new dispatcher for each count, so the second pass cannot lean on
        // what the first one found.
        for (int pecas : {3, 1}) {
            ctx.pecasGancheira = pecas;
            EstadoLeitura e;
            r = DespachoLeitura(Database::dataBase(), ctx, e, ui).despachar(QStringLiteral("R0000000000007A1"));
            QVERIFY2(r.aceite.aceita, qPrintable(ui.ultima()));
            QVERIFY(!e.vErro);
        }
    }

    // The origin check of a quarter read judges that quarter's carcass, not the carcass an earlier refused reading
    // left in the station.
    void procedenciaDaLeituraAtual()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        // Turns the origin check on for the production lines; without it the test would pass
        // whatever carcass was judged.
        sqlTeste(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET ATIVAR_VALIDACAO_PROCEDENCIA = 1"));
        // The order takes one origin only, 5. Carcass 8, inserted next, has origin 2 on both sides
        // and would be refused.
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_PROCEDENCIA (ID_ORDEM_PRODUCAO, "
                                "ID_DESTINO_ABATE) VALUES (100, 5)"));
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_CARCACA_PESAGEM, "
                                "DATA_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE, ID_IDADE, PROCEDENCIA_FINAL, "
                                "PROCEDENCIA_FINAL_B) VALUES (8, 80, '2026-12-14 00:00:00', 3, 13, 1, 2, 2)"));
        ContextoLeitura ctx = contextoRastreio();
        ctx.etiquetaEdit = QStringLiteral("R000000000000711");
        EstadoLeitura estado;
        estado.idCarcacaPesagem = 80; // carcass 8, of an origin the order does not take
        estado.idRegistroAbate = 8;
        estado.banda = 1;
        GravadorLeitura ui;
        const ResultadoDespacho r =
            DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(QStringLiteral("R000000000000711"));
        QVERIFY2(!r.abortado, qPrintable(ui.ultima()));
        // Other refusals are allowed; only the one about the origin fails the test. It is matched
        // by its opening words, since the rest of the text may vary.
        for (const Recusa& x : ui.recusas)
            QVERIFY2(!x.texto.startsWith(QStringLiteral("Não é possível fazer a Entrada dessa MP")),
                     qPrintable(x.texto));
        // The state must have moved from the planted 8 to the carcass of the code just read.
        QCOMPARE(estado.idRegistroAbate, 7);
    }

    // The automatic-quarter rule is the order's product's, whatever product the edit holds.
    void quarteioAutomaticoDoProdutoDaOrdem()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        sqlTeste(QStringLiteral("INSERT INTO VALTA.CONFIG_VALTA (ID_CONFIG, GERAR_ESTOQUE_ABATE) VALUES (1, 'X')"));
        // The rule exists for product 1 only. Product 2, inserted next, has none, so going by the
        // edit would find no automatic quarter.
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO (SEQUENCIAL_PRODUTO, "
                                "QUARTEIO_AUTOMATICO) VALUES (1, 1)"));
        sqlTeste(QStringLiteral("INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
                                "(2, '901', 'DIANTEIRO BOVINO')"));
        ContextoLeitura ctx = contextoRastreio();
        // The edit and the order disagree on purpose. The refusal about the tendal order can only
        // come from the rule of the order's product, and it must be what is shown, not the
        // mismatch between box and edit.
        ctx.codigoProdutoEdit = QStringLiteral("901");
        ctx.codigoProdutoOrdem = QStringLiteral("900");
        EstadoLeitura estado;
        GravadorLeitura ui;
        DespachoLeitura(Database::dataBase(), ctx, estado, ui).despachar(QStringLiteral("CX000123"));
        QCOMPARE(ui.ultima(),
                 QStringLiteral("Não é possível iniciar/estornar a pesagem! \nNão existe Ordem de Produção "
                                "Tendal ativa  para a empresa 1 !"));
    }

    // The refusals speak the session's language.
    void idioma()
    {
        TestDb::Fresh db(TestDb::currentBackend());
        // The option is read when the session opens, so it is given here and not set afterwards.
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=3")});
        plantaRastreio();
        ContextoLeitura ctx = contextoRastreio();
        EstadoLeitura estado;
        GravadorLeitura ui;
        DespachoLeitura d(Database::dataBase(), ctx, estado, ui);
        d.despachar(QStringLiteral("CX000999"));
        QCOMPARE(ui.ultima(), QStringLiteral("Label not found in stock!"));
        // Same dispatcher, after a refused reading: the second refusal must replace the first and
        // follow its own route.
        d.despachar(QStringLiteral("G000000000000042"));
        QCOMPARE(ui.ultima(), QStringLiteral("The entry mode \"Leitor\" is needed to read a hook label! "));
    }

    // A hook's boxes are all checked before the first is registered: the reading stops at the first box that
    // marks a hook error and registers nothing; a box refused without one (expired) is skipped. The registrations
    // share the hook's transaction: one that fails takes the boxes registered before it back too.
    void gancheira_data()
    {
        QTest::addColumn<bool>("pesadaAntes"); // box 512 was already weighed: a hook error
        // Counts calls, not boxes: 2 means that the second registration returns false, -2 that it
        // throws.
        QTest::addColumn<int>("falhaNa");      // the registration that fails (0: none; negative: it throws)
        QTest::addColumn<QList<int>>("chamadas");
        QTest::addColumn<QList<int>>("gravadas");
        // Box 510 passes, 511 is expired and skipped, 512 marks the error. Since all checks come
        // before the first registration, not even 510 is registered.
        QTest::newRow("erro de gancheira na terceira") << true << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("vencida pulada") << false << 0 << QList<int>{510, 512, 513} << QList<int>{510, 512, 513};
        // The second call is for 512, because 511 was skipped. Box 510 is already registered by
        // then and must be taken back, so nothing is left.
        QTest::newRow("registro falha") << false << 2 << QList<int>{510, 512} << QList<int>{};
        QTest::newRow("erro no banco") << false << -2 << QList<int>{510, 512} << QList<int>{};
    }
    void gancheira()
    {
        QFETCH(bool, pesadaAntes);
        QFETCH(int, falhaNa);
        QFETCH(QList<int>, chamadas);
        QFETCH(QList<int>, gravadas);
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession s(db.url());
        plantaRastreio();
        sqlTeste(QStringLiteral("INSERT INTO VALTA_PCP.GANCHEIRA (ID_GANCHEIRA) VALUES (42)"));
        // Four boxes on hook 42: only 511 has an expiry date, and it is long past. The list of
        // lots is in the order in which the boxes are expected to be checked.
        sqlTeste(
            QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
                           "PESO, CODIGO_ALMOXARIFADO, ID_GANCHEIRA, DATA_VALIDADE) VALUES (510, 'R000000000000721', "
                           "1, 70, 1, 42, NULL), (511, 'R000000000000722', 1, 70, 1, 42, '2020-01-01 00:00:00'), "
                           "(512, 'R000000000000723', 1, 70, 1, 42, NULL), (513, 'R000000000000731', 1, 70, 1, 42, "
                           "NULL)"));
        // Key 1 stays below the 100 from which the final query counts, so this older weighing is
        // not taken for a registration of the reading.
        if (pesadaAntes)
            sqlTeste(QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, "
                                    "ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA) VALUES (1, 1, 100, 512)"));
        ContextoLeitura ctx = contextoRastreio();
        ctx.formaEntrada = EntradaLeitor;
        // Without this, box 511 would have no reason to be refused and the skipping would not be
        // tested.
        ctx.bloqueiaMateriaPrimaVencida = true;
        EstadoLeitura estado;
        GravadorLeitura ui;
        DespachoLeitura d(Database::dataBase(), ctx, estado, ui);
        QList<int> vistas;
        d.setRegistraCaixaGancheira([&](const CaixaGancheira& c) {
            // Checks the caller's side of the agreement: the hook flag is set and a transaction is
            // open. If not, the box is not noted and the comparison of calls fails.
            if (!c.estado.lendoGancheira || !Database::dataBase().inTransaction())
                return false;
            // Noted before the insert and before the simulated failure, so the call that fails is
            // in the list too.
            vistas << int(c.estado.idLoteEntrada);
            Query q(Database::dataBase(),
                    QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, "
                                   "ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA) VALUES (:ID, :ID, 100, :L)"));
            // Keys run from 101 upwards, in call order. The name is bound once and fills both
            // places where :ID stands.
            q.bind(QStringLiteral("ID"), 100 + vistas.size());
            q.bind(QStringLiteral("L"), c.estado.idLoteEntrada);
            q.exec();
            // Thrown after the insert, so this box's own row also has to be undone. With falhaNa
            // at 0 or 2 the right side is 0 or -2, which the count, at least 1 here, cannot equal.
            if (vistas.size() == -falhaNa)
                throw std::runtime_error("falha simulada");
            // With falhaNa at 2 the second call returns false; with 0 every call succeeds, as the
            // count starts at 1.
            return vistas.size() != falhaNa;
        });
        const ResultadoDespacho r = d.despachar(QStringLiteral("G000000000000042"));
        QCOMPARE(vistas, chamadas);
        // Holds for every row: committed, refused or thrown, the transaction must be closed when
        // the dispatch returns, and the hook flag cleared.
        QVERIFY(!Database::dataBase().inTransaction());
        QVERIFY(!estado.lendoGancheira);
        // Also true in the row where no registration was tried: a hook stopped by the checks
        // counts as undone.
        QCOMPARE(r.gancheiraDesfeita, gravadas.isEmpty());
        QCOMPARE(estado.erroEtqGancheira, gravadas.isEmpty());
        // Reads what is really in the table after the transaction, as the list of calls cannot
        // show whether the rows were kept.
        Query q(Database::dataBase(), QStringLiteral("SELECT ID_LOTE_ENTRADA FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                     "ID_PESAGEM_DESOSSA >= 100 ORDER BY ID_LOTE_ENTRADA"));
        q.exec();
        QList<int> linhas;
        while (q.next())
            linhas << q.value(0).toInt();
        QCOMPARE(linhas, gravadas);
        // The exception must not leave the dispatch. Its text becomes the first line of a refusal
        // in the error style, followed by the message that the process was cancelled.
        if (falhaNa < 0) {
            QCOMPARE(ui.recusas.back().estilo, EstiloRecusa::Erro);
            QCOMPARE(ui.ultima(),
                     QStringLiteral("falha simulada\nProblemas ao confirmar processo. Processo cancelado!"));
            QVERIFY(estado.vErro);
        }
        if (pesadaAntes) {
            // Three results for four boxes: 510 accepted, 511 expired, 512 already weighed. Box
            // 513 is missing because the checks stopped at 512.
            QCOMPARE(int(r.caixasGancheira.size()), 3);
            QVERIFY(r.caixasGancheira[0].aceite.aceita);
            QVERIFY(!r.caixasGancheira[1].aceite.aceita);
            QVERIFY(!r.caixasGancheira[2].aceite.aceita);
            // The last message belongs to 512, the box that stopped the reading, not to the
            // expired 511 before it.
            QCOMPARE(ui.ultima(), QStringLiteral("Etiqueta já lida na Desossa!"));
        }
    }
};

// Supplies main(). The include after it brings in the meta-object code, which is needed here
// because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TestDespachoLeitura)
#include "tst_despacho_leitura.moc"
