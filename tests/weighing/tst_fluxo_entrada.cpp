// The station's entry rules without its window: what each entry mode shows and enables, F1 refused on a closed
// raw-material lot, and a product's balance-beam tare entered while "Balancim" is unticked, on both engines.
#include "PlantaRegistro.h"
#include "TestDb.h"
#include "devices/ConexaoBalanca.h"
#include "devices/LeitorCodigo.h"
#include "weighing/core/FluxoEntrada.h"
#include "weighing/core/SessaoEstacao.h"

#include <QtTest>
#include <map>

namespace
{

using C = ControleEntrada;

// The window's controls and the board's rows as plain state; what the operator's edits hand to the model, the fake
// hands too.
struct TelaFalsa : TelaEntradaEstacao, QuadroEstacao {
    // The session is kept by reference because the setters below write into it. It has to exist
    // before this screen and outlive it, which Entrada ensures by declaring it first.
    explicit TelaFalsa(SessaoEstacao& s) : sessao(s) {}
    SessaoEstacao& sessao;
    // The board's line names its company: the rules that need no database never ask the session's.
    QVariantMap linhaBoard{{QStringLiteral("CODIGO_EMPRESA"), 1}};
    // A column a test does not fill reads as an invalid QVariant, as a missing board column would,
    // so each test sets only the columns its rule depends on.
    QVariantMap ordemBoard, parametros, ordemSelecionada;
    // Maps rather than plain flags, so a test can tell a control the rules switched off from one
    // they did not touch: the key is present in the first case and absent in the second.
    std::map<C, bool> visiveis, habilitados, marcados;
    std::map<C, QString> textos;
    std::map<C, double> valores;
    QStringList mensagens;
    // These flags go up when the matching call arrives. Only erroFlag can go down again, through
    // setErro, and the rules can read it back through erro().
    bool bloqueadas = false, erroFlag = false, limpou = false;
    Peso taraMostrada;
    double bruto = 0;

    QVariant linha(const QString& c) const override { return linhaBoard.value(c); }
    QVariant ordem(const QString& c) const override { return ordemBoard.value(c); }
    QVariant parametro(const QString& c) const override { return parametros.value(c); }
    QVariant ordemEstacao(const QString& c) const override { return ordemSelecionada.value(c); }
    // Only the text of a refusal is kept, in order of arrival. Comparing the whole list therefore
    // also proves that no other refusal came before or after.
    void recusa(const Recusa& r) override { mensagens << r.texto; }
    void mostra(C c, bool v) override { visiveis[c] = v; }
    void habilita(C c, bool v) override { habilitados[c] = v; }
    // Ticking "Balancim" changes what the session subtracts, so the tick is passed on at once.
    // Without this the box would look ticked here while the session went on calculating with the
    // old state.
    void marca(C c, bool v) override
    {
        marcados[c] = v;
        if (c == C::Balancim)
            sessao.setBalancimMarcado(v);
    }
    // A control that was not shown counts as hidden, while one that was not enabled or disabled
    // counts as enabled. Tests that need proof of an explicit enable must therefore also look for
    // the key in habilitados.
    bool visivel(C c) const override { return visiveis.count(c) && visiveis.at(c); }
    bool habilitado(C c) const override { return !habilitados.count(c) || habilitados.at(c); }
    bool marcado(C c) const override { return marcados.count(c) && marcados.at(c); }
    // Product and lot codes go on to the session because the rules read them there, not from the
    // field. A test that calls this with a product code has thus typed it, and can then call
    // saiProduto().
    void defineTexto(C c, const QString& t) override
    {
        textos[c] = t;
        if (c == C::Produto)
            sessao.setCodigoProduto(t);
        else if (c == C::Lote)
            sessao.setLote(t);
    }
    // Only the two tares that have a setter here reach the session, converted from kilograms to
    // Peso: 1.5 becomes 1500 g. Other values stay in the map for valor() to return.
    void defineValor(C c, double v) override
    {
        valores[c] = v;
        if (c == C::TaraCarretilha)
            sessao.setTaraCarretilha(Peso::kg(v));
        else if (c == C::TaraGancheira)
            sessao.setTaraGancheira(Peso::kg(v));
    }
    double valor(C c) const override { return valores.count(c) ? valores.at(c) : 0; }
    void foca(C) override {}
    double brutoExibido() const override { return bruto; }
    // Keeps the last total tare the rules sent to the display, so a test can compare what the
    // operator sees with what the session calculates.
    void mostraTaraTotal(Peso tara, bool) override { taraMostrada = tara; }
    void mostraLiquido(double, bool, bool) override {}
    void preencheRecipientes() override {}
    void escolheRecipiente(int) override {}
    void mostraRecipiente(double, double, double) override {}
    void escolheOrdem(int) override {}
    // The fake board does not move to the chosen order, so ordemBoard keeps what the test put
    // there.
    bool boardSegueOrdem() override { return false; }
    void escolheBalanca() override {}
    void abrePrimeiraBalanca() override {}
    QVariant escolhido; // what the search dialog returns
    // Answers at once with the prepared product, whatever the search criteria. Left invalid, it
    // returns an empty QVariant.
    QVariant pesquisa(const BuscaProduto&, int) override { return escolhido; }
    void limpaDados() override { limpou = true; }
    void atualizaGrids() override {}
    void atualizaNumeroCarcaca() override {}
    void bloqueiaEntradas() override { bloqueadas = true; }
    bool erro() const override { return erroFlag; }
    void setErro(bool e) override { erroFlag = e; }
    void setValidandoPallet(bool) override {}
};

// A station's entry rules on a fake screen, with a real scale link and reader that open no device.
struct Entrada {
    // Members are built in declaration order and the last two take references to the earlier ones,
    // so the session must stay ahead of tela, and everything must stay ahead of entrada.
    SessaoEstacao sessao;
    EstacaoPesagem estacao;
    ConexaoBalanca balanca;
    LeitorCodigo leitor;
    TParametrizacaoPeriferico periferico;
    TelaFalsa tela{sessao};
    // The fake is passed twice because it plays two roles: the screen with the controls and the
    // board with the rows.
    FluxoEntrada entrada{sessao, estacao, balanca, leitor, periferico, tela, tela};
};

} // namespace

// Each test builds its own Entrada, so no control state, message or session value passes from one
// row to the next.
class TestFluxoEntrada : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test takes these rows as global data: every test function below runs once per engine,
    // multiplied by its own rows.
    void initTestCase_data() { TestDb::addBackends(); }

    // What each entry mode shows, enables and arms, by the operator's rights, the stock-control version and the
    // station's scale and reader; a configuration gap is refused and leaves the mode's controls alone.
    // `ligados`: the controls of the list below that end shown, ticked, enabled or true; all others end off.
    void formaEntrada_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("permiteManual");
        QTest::addColumn<int>("pesagemLeitor");
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("comunicacao"); // the scale: S with a port, I with an address, "I-" without
        QTest::addColumn<QString>("tipoLeitor");  // L typed, S serial without a port
        QTest::addColumn<QString>("ligados");
        QTest::addColumn<QString>("recusa");
        // F1 is enabled but "aberta" is missing: in this mode the weighing waits for F1. The
        // combined reader and scale rows below list "aberta" because there the mode itself opens
        // the weighing.
        QTest::newRow("balança") << int(EntradaBalanca) << 1 << 1 << 1 << "S"
                                 << "L"
                                 << "seletor peso endereco brutoTara f1 gancheira verifica"
                                 << "";
        // "verifica" is missing from both Manual rows, so verificaFormaEntrada() must return false
        // there.
        QTest::newRow("manual") << int(EntradaManual) << 1 << 1 << 1 << "S"
                                << "L"
                                << "endereco quantidade confirma campoPeso gancheira"
                                << "";
        // Without the right, the quantity panel and the hook field go off, while confirm and the
        // weight field stay enabled.
        QTest::newRow("manual sem direito") << int(EntradaManual) << 0 << 1 << 1 << "S"
                                            << "L"
                                            << "endereco confirma campoPeso"
                                            << "";
        QTest::newRow("leitor") << int(EntradaLeitor) << 1 << 1 << 1 << "S"
                                << "L"
                                << "etiqueta f12 verifica"
                                << "";
        // The one row that shows the manual weighing control. The next two rows each change the
        // reader right or the stock-control version, and either change is enough to hide it.
        QTest::newRow("leitor e balança") << int(EntradaLeitorEBalanca) << 1 << 1 << 1 << "I"
                                          << "L"
                                          << "seletor peso etiqueta brutoTara manual f12 gancheira aberta verifica"
                                          << "";
        QTest::newRow("leitor e balança sem leitor") << int(EntradaLeitorEBalanca) << 1 << 0 << 1 << "S"
                                                     << "L"
                                                     << "seletor peso etiqueta brutoTara f12 gancheira aberta verifica"
                                                     << "";
        QTest::newRow("leitor e balança versão 2") << int(EntradaLeitorEBalanca) << 1 << 1 << 2 << "S"
                                                   << "L"
                                                   << "seletor peso etiqueta brutoTara f12 gancheira aberta verifica"
                                                   << "";
        // A serial reader without a port stops the mode before its label panel shows or F12 is
        // ticked.
        QTest::newRow("leitor sem porta") << int(EntradaLeitor) << 1 << 1 << 1 << "S"
                                          << "S"
                                          << "verifica"
                                          << "porta do Leitor";
        // The scale selector stays visible although the address is missing, so another scale can
        // still be chosen, but the weight panel and F1 stay off.
        QTest::newRow("balança sem IP") << int(EntradaBalanca) << 1 << 1 << 1 << "I-"
                                        << "L"
                                        << "seletor verifica"
                                        << "IP da Balança";
    }
    void formaEntrada()
    {
        QFETCH(int, forma);
        QFETCH(int, permiteManual);
        QFETCH(int, pesagemLeitor);
        QFETCH(int, versao);
        QFETCH(QString, comunicacao);
        QFETCH(QString, tipoLeitor);
        QFETCH(QString, ligados);
        QFETCH(QString, recusa);
        TestDb::Fresh db(TestDb::currentBackend());
        // The module session is opened on the fresh database before the station is built, and is
        // destroyed after it.
        ModuleSession modulo(db.url());
        Entrada e;
        ConfiguracaoEstacao& c = e.sessao.configuracao();
        c.versaoControleEstoque = versao;
        // The manual right fills the first and third entries together, the second is held at 1,
        // and the reader right is the fourth.
        c.direitos = {permiteManual, 1, permiteManual, pesagemLeitor};
        // The first letter is the link type. "I-" gives type "I" like the plain "I" row, but fails
        // the comparison two lines below and so gets an empty address.
        e.periferico.balancaComunicacao = comunicacao.left(1);
        e.periferico.PortaComunicacao = QStringLiteral("COM9");
        e.periferico.balancaIP = comunicacao == QLatin1String("I") ? QStringLiteral("10.0.0.9") : QString();
        e.periferico.TipoLeitor = tipoLeitor;
        // The reader must know its type and port before the mode is chosen, as the missing-port
        // refusal depends on them.
        e.leitor.configurar(e.periferico);
        // formaEntradaEscolhida() takes no argument: it works on the mode already stored in the
        // session.
        e.sessao.setFormaEntrada(forma);

        e.entrada.formaEntradaEscolhida();

        TelaFalsa& t = e.tela;
        // For F1, confirm, the weight field and the hook, the key is checked first. The fake
        // reports untouched controls as enabled, so without that check a control the rules ignored
        // would pass as switched on.
        const std::map<QString, bool> estado = {
            {QStringLiteral("seletor"), t.visivel(C::SeletorBalanca)},
            {QStringLiteral("peso"), t.visivel(C::PainelPeso)},
            {QStringLiteral("etiqueta"), t.visivel(C::PainelEtiqueta)},
            {QStringLiteral("endereco"), t.visivel(C::PainelEndereco)},
            {QStringLiteral("quantidade"), t.visivel(C::PainelQuantidade)},
            {QStringLiteral("brutoTara"), t.visivel(C::PainelBrutoTara)},
            {QStringLiteral("manual"), t.visivel(C::PesagemManual)},
            {QStringLiteral("f12"), t.marcado(C::ManualF12)},
            {QStringLiteral("f1"), t.habilitados.count(C::F1) && t.habilitado(C::F1)},
            {QStringLiteral("confirma"), t.habilitados.count(C::Confirma) && t.habilitado(C::Confirma)},
            {QStringLiteral("campoPeso"), t.habilitados.count(C::CampoPeso) && t.habilitado(C::CampoPeso)},
            {QStringLiteral("gancheira"), t.habilitados.count(C::Gancheira) && t.habilitado(C::Gancheira)},
            {QStringLiteral("aberta"), e.sessao.pesagemAberta()},
            {QStringLiteral("verifica"), e.entrada.verificaFormaEntrada()},
        };
        const QStringList esperados = ligados.split(u' ', Qt::SkipEmptyParts);
        // Compares in both directions, so a control that is on without being listed fails too. The
        // loop runs over estado, so a new control needs an entry there before a row can name it.
        for (const auto& [nome, ligado] : estado)
            QVERIFY2(ligado == esperados.contains(nome), qPrintable(nome));
        // Choosing a mode does not start weighing, even in the rows where the weighing ends open.
        QVERIFY(!e.sessao.pesando());
        if (recusa.isEmpty()) {
            QVERIFY2(t.mensagens.isEmpty(), qPrintable(t.mensagens.join(u'|')));
            QVERIFY(e.sessao.novaPesagem());
        } else {
            // One refusal and no more. The text is matched by a fragment, so the rest of the
            // wording may change.
            QCOMPARE(t.mensagens.size(), 1);
            QVERIFY2(t.mensagens.first().contains(recusa), qPrintable(t.mensagens.first()));
        }
    }

    // F1 on an order whose raw-material lot is closed ("A"): refused and every input blocked, unless production
    // control is on or the mode is Manual; otherwise it opens the weighing in Balança.
    void f1LoteEncerrado_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("controleProducao");
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("bloqueia");
        // The three rows change one condition at a time: a closed lot blocks, production control
        // lifts the block, and an open lot does not block in the first place.
        QTest::newRow("encerrado") << "A" << 0 << int(EntradaBalanca) << true;
        QTest::newRow("encerrado com controle de produção") << "A" << 1 << int(EntradaBalanca) << false;
        QTest::newRow("aberto") << "I" << 0 << int(EntradaBalanca) << false;
    }
    void f1LoteEncerrado()
    {
        QFETCH(QString, situacao);
        QFETCH(int, controleProducao);
        QFETCH(int, forma);
        QFETCH(bool, bloqueia);
        // No database is opened in this test. The fake board supplies company 1, so the rules have
        // no reason to ask the session for it.
        Entrada e;
        e.sessao.configuracao().utilizaControleProducao = controleProducao;
        e.tela.ordemBoard[QStringLiteral("SITUACAO")] = situacao;
        e.sessao.setFormaEntrada(forma);

        e.entrada.f1();

        QCOMPARE(e.tela.bloqueadas, bloqueia);
        // The refusal is compared in full, including the blank after the last exclamation mark.
        QCOMPARE(e.tela.mensagens,
                 bloqueia ? QStringList{QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já "
                                                       "encerrado! ")}
                          : QStringList{});
        // Opening and weighing change together: an accepted F1 sets both, a refused one leaves
        // both false.
        QCOMPARE(e.sessao.pesagemAberta(), !bloqueia);
        QCOMPARE(e.sessao.pesando(), !bloqueia);
    }

    // A product with a balance-beam tare entered while "Balancim" is unticked: the tare is the product's, but it
    // is neither subtracted nor recorded until the box is ticked. A product the order does not list is refused.
    void produtoComBalancimDesmarcado()
    {
        Planta planta(TestDb::currentBackend());
        planta.exec(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET TARA_BALANCIM = 0.25, TARA_CARRETILHA = 1.5 "
                                   "WHERE SEQUENCIAL_PRODUTO = 101"));
        // Every order of the plant now points to product 101, so 101 is accepted below and 102 is
        // not.
        planta.exec(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET SEQUENCIAL_PRODUTO = 101"));
        ModuleSession modulo(planta.url());
        Entrada e;
        e.sessao.configuracao().versaoControleEstoque = 2; // the order's products
        e.tela.ordemSelecionada = {{QStringLiteral("ID_TABELA_PCP"), 50}, {QStringLiteral("SEQUENCIAL_PRODUTO"), 101}};
        // The box is unticked before the product is entered, so the tare arrives while it must not
        // count.
        e.tela.marca(C::Balancim, false);
        e.tela.defineTexto(C::Produto, QStringLiteral("101"));

        e.entrada.saiProduto();

        QVERIFY2(e.tela.mensagens.isEmpty(), qPrintable(e.tela.mensagens.join(u'|')));
        QVERIFY(!e.tela.erroFlag);
        QCOMPARE(e.tela.textos[C::DescricaoProduto], QStringLiteral("ALCATRA"));
        // The product's 0.25 kg is held as 250 g even though the box is unticked. That stored
        // value lets a later tick apply it without reading the product again.
        QCOMPARE(e.sessao.taras().balancimProduto, Peso::gramas(250));
        // 1.5 kg of trolley tare alone gives 1500 g; with the balance beam included it would be
        // 1750 g.
        QCOMPARE(e.sessao.taraTotal(), Peso::gramas(1500));
        QCOMPARE(e.tela.taraMostrada, Peso::gramas(1500));
        PedidoRegistro r;
        e.sessao.preencheTaras(r);
        // The record must agree with the display: a zero balance-beam tare and a total without it,
        // so that what is stored adds up.
        QCOMPARE(r.taraBalancim, Peso());
        QCOMPARE(r.taraTotal, Peso::gramas(1500));

        // The tick reaches the session first, then the click handler refreshes the total: 1500 g +
        // 250 g = 1750 g.
        e.tela.marca(C::Balancim, true);
        e.entrada.balancimClicado();
        QVERIFY(e.tela.marcado(C::Balancim));
        QCOMPARE(e.tela.taraMostrada, Peso::gramas(1750));
        // The same request is filled again, so the earlier zero has to be overwritten by the 250
        // g.
        e.sessao.preencheTaras(r);
        QCOMPARE(r.taraBalancim, Peso::gramas(250));

        e.tela.defineTexto(C::Produto, QStringLiteral("102"));
        e.entrada.saiProduto();
        QCOMPARE(e.tela.mensagens, QStringList{QStringLiteral(
                                       "O Produto 102 não está cadastrado como Matéria-Prima na OP 50! Verifique!")});
        // A refused product raises the error flag and clears the display, yet leaves a new
        // weighing armed so the operator can go on with another product.
        QVERIFY(e.tela.erroFlag);
        QVERIFY(e.tela.limpou);
        QVERIFY(e.sessao.novaPesagem());
    }

    // A product chosen in the search that the order's family does not hold (yield control): no description, and
    // the product check refuses it in version 1.
    void produtoPesquisadoForaDaFamilia()
    {
        Planta planta(TestDb::currentBackend());
        ModuleSession modulo(planta.url());
        Entrada e;
        e.sessao.configuracao().utilizaRendimento = 1;
        // Family 77 is the order's family, and its description is taken from the board for the
        // refusal text.
        e.tela.ordemBoard = {{QStringLiteral("ID_FAMILIA"), 77},
                             {QStringLiteral("DESC_FAMILIA"), QStringLiteral("OSSOS")}};
        e.tela.escolhido = QStringLiteral("101");

        e.entrada.pesquisaProduto();

        // The chosen code stays in the session although the check refuses it; the error flag is
        // what marks it as unusable.
        QCOMPARE(e.sessao.produto().codigo, QStringLiteral("101"));
        // Uses count() because reading with [] would insert an empty description and hide whether
        // the rules wrote one.
        QVERIFY(!e.tela.textos.count(C::DescricaoProduto));
        QCOMPARE(e.tela.mensagens, QStringList{QStringLiteral("Este Produto não pertence à Família OSSOS ou não é o "
                                                              "produto selecionado na Ordem de Produção!")});
        QVERIFY(e.tela.erroFlag);
    }

    // The entry mode a station opens in: the line's default, a slaughter-dated order read from labels, Manual only
    // for an operator with both manual rights.
    void formaInicial_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("dataAbate");
        QTest::addColumn<bool>("manualPermitido");
        QTest::addColumn<int>("forma");
        QTest::newRow("vazio") << "" << false << true << int(EntradaBalanca);
        // Blanks around the letter and lower case are accepted, so " m " opens in Manual like "M".
        QTest::newRow("M") << " m " << false << true << int(EntradaManual);
        QTest::newRow("M sem direito") << "M" << false << false << int(EntradaBalanca);
        QTest::newRow("L") << "L" << false << false << int(EntradaLeitor);
        // "A" keeps reader and scale even with a slaughter date, since that mode already reads
        // labels. The date turns "B" and "M" into reader mode in the next two rows.
        QTest::newRow("A") << "A" << true << true << int(EntradaLeitorEBalanca);
        QTest::newRow("B com data de abate") << "B" << true << true << int(EntradaLeitor);
        // The slaughter date is decisive even without the manual right: the result is the reader,
        // not the scale that "M" falls back to otherwise.
        QTest::newRow("M com data de abate") << "M" << true << false << int(EntradaLeitor);
    }
    void formaInicial()
    {
        QFETCH(QString, padrao);
        QFETCH(bool, dataAbate);
        QFETCH(bool, manualPermitido);
        QFETCH(int, forma);
        // A static function of its three arguments, so neither a station nor a database is needed.
        QCOMPARE(FluxoEntrada::formaInicial(padrao, dataAbate, manualPermitido), forma);
    }
};

// The class is declared in a source file, so the generated .moc must be included after it;
// otherwise its Q_OBJECT members would not link.
QTEST_MAIN(TestFluxoEntrada)
#include "tst_fluxo_entrada.moc"
