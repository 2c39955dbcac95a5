// The station's model without its window: what a read label, the tares and the entry mode hand to the confirmation
// and to the registration request; the read side reaching the destination check, the balance-beam tare only while
// ticked, and a composite box read in mode Leitor e Balança leaving stock with its weighing, on both engines.
#include "PlantaRegistro.h"
#include "TestDb.h"
#include "devices/U_RotinaBalanca.h"
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/LeituraEtiqueta.h"
#include "weighing/core/SessaoEstacao.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// The confirmation's interface that answers nothing; the destination check records the side it is given.
struct UiMuda : InterfaceConfirmacao {
    void atividade() override {}
    void som(int) override {}
    void mensagem(const QString&, int) override {}
    void mensagemOk(const QString&, int, bool) override {}
    bool liberacao(const QString&, int, const std::function<void(const QString&)>&) override { return true; }
    void erro(const QString&) override {}
    void foco(CampoConfirmacao) override {}
    void fechaPesagem() override {}
    void encerraPesagemLeitorBalanca() override {}
    void habilitaConfirma(bool) override {}
    void solicitaPeso() override {}
    void ocultaAguardando() override {}
    void aguardaBalanca(bool) override {}
    void campoEtiqueta(bool, bool, bool) override {}
    void pesoConfirmado() override {}
    void imprimeEtiquetas() override {}
    void aposRegistro() override {}
};

struct DestinoGravado : VerificacoesLeitura {
    QStringList lados;
    bool exigenciasDestino(const QString& banda) override
    {
        lados << banda;
        return false; // refused: the confirmation stops before touching the database
    }
    std::optional<QDate> dataAbateExigida() override { return std::nullopt; }
    void registraPalletTendal(const QString&, Peso) override {}
    void registraPalletAgrupado(const QString&, Peso) override {}
};

} // namespace

class TestSessaoEstacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data() { TestDb::addBackends(); }

    // The side of the label read is the side the confirmation's destination check judges (side B is not
    // judged as side A); no label read, no side.
    void ladoLidoChegaAoDestino_data()
    {
        QTest::addColumn<int>("banda");
        QTest::addColumn<QString>("lado");
        QTest::newRow("lado B") << 2 << QStringLiteral("2");
        QTest::newRow("lado A") << 1 << QStringLiteral("1");
        QTest::newRow("sem leitura") << 0 << QString();
    }
    void ladoLidoChegaAoDestino()
    {
        QFETCH(int, banda);
        QFETCH(QString, lado);
        SessaoEstacao s;
        EstadoEstacao& balanca = s.estadoBalanca();
        s.setFormaEntrada(EntradaLeitor);
        s.setCodigoProduto(QStringLiteral("101"));
        s.leitura().banda = banda;
        s.leitura().idRegistroAbate = banda ? 123 : 0;
        ConfirmacaoEstado e;
        s.preencheConfirmacao(e);
        QCOMPARE(e.pedido.banda.toInt(), banda);
        QCOMPARE(e.pedido.formaEntrada, QChar(u'L'));
        // The confirmation runs until the destination check (no database statement before it in this state).
        e.confirmaHabilitado = true;
        e.versaoControleEstoque = 2;
        e.origemOrdem = QStringLiteral("I");
        TestDb::Fresh db(TestDb::currentBackend());
        ModuleSession sessao(db.url(), {QStringLiteral("LANGUAGE=1")});
        EstacaoPesagem estacao;
        UiMuda ui;
        DestinoGravado destino;
        const ConfirmacaoSaida saida =
            ConfirmacaoPesagem::confirma(Database::dataBase(), estacao, e, balanca, ui, destino);
        QVERIFY(saida.v_erro);
        QCOMPARE(destino.lados, QStringList{lado});
    }

    // A product's balance-beam tare counts, is recorded and shows only while "Balancim" is ticked; each change
    // is signalled once.
    void balancimSomenteMarcado()
    {
        SessaoEstacao s;
        QSignalSpy mudou(&s, &SessaoEstacao::mudou);
        s.setTaraCarretilha(Peso::gramas(1250));
        s.setTaraGancheira(Peso::gramas(500));
        s.setBalancimMarcado(false);
        s.setTaraBalancimProduto(Peso::gramas(100));
        QCOMPARE(mudou.count(), 4);
        s.setTaraBalancimProduto(Peso::gramas(100));
        QCOMPARE(mudou.count(), 4);
        QCOMPARE(s.taraBalancim(), Peso());
        QCOMPARE(s.taraTotal(), Peso::gramas(1750));
        PedidoRegistro r;
        s.preencheTaras(r);
        QCOMPARE(r.taraBalancim, Peso());
        QCOMPARE(r.taraTotal, Peso::gramas(1750));
        s.setBalancimMarcado(true);
        QCOMPARE(s.taraTotal(), Peso::gramas(1850));
        s.preencheTaras(r);
        QCOMPARE(r.taraBalancim, Peso::gramas(100));
    }

    // A composite box of another company read in mode Leitor e Balança: its weighing moves it out of stock ("S")
    // once, as its reversal moves it back in; read in mode Leitor it is no composite (the confirmation refuses
    // that mode). A box without a planning item asks for the registration's family check.
    void caixaCompostaSaiDoEstoque()
    {
        Planta planta(TestDb::currentBackend());
        planta.exec(QStringLiteral("INSERT INTO VALTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                                   "SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_ORIGEM) VALUES (1, 101, 102)"));
        planta.exec(
            QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 1, TIPO_MOVIMENTO = 5, "
                           "ESPECIE_MOVIMENTO = 8, ID_LINHA_PRODUCAO = 3, ID_PARAMETRO_LOTE = 9, PESO = 20.125 "
                           "WHERE ID_LOTE_ENTRADA = 7003"));
        SessaoEstacao s;
        s.setFormaEntrada(EntradaLeitorEBalanca);
        EstadoLeitura& l = s.leitura();
        l.caixa = LeituraEtiqueta::loteEntrada(planta.db(), 1, QStringLiteral("00007003"));
        QVERIFY(!l.caixa.isEmpty());
        l.leuProdutoCompostoBalanca = l.caixa.value(QStringLiteral("PRODUTO_COMPOSTO")).toInt() == 1;
        l.idLoteEntrada = 7003;
        QVERIFY(l.leuProdutoCompostoBalanca);

        PedidoRegistro p = pedidoLeitor();
        p.formaEntrada = u'A';
        s.preencheLeitura(p);
        QVERIFY(p.composto);
        QVERIFY(p.caixaLidaSemItemPlanejamento);
        QCOMPARE(p.idLoteEntrada.toInt(), 7003);
        const ResultadoRegistro r = planta.registra(p, {Peso::gramas(19000)});
        QCOMPARE(r.idsPesagem.size(), std::size_t(1));
        const QVariantMap movimento = planta.linha(QStringLiteral(
            "SELECT OPERACAO, ID_LOTE_ENTRADA, ID_PESAGEM_DESOSSA, ID_LINHA_PRODUCAO, TIPO_MOVIMENTO FROM "
            "VALTA_VEN.CONTA_CORRENTE_PRODUTO"));
        QCOMPARE(movimento.value(QStringLiteral("OPERACAO")).toString(), QStringLiteral("S"));
        QCOMPARE(movimento.value(QStringLiteral("ID_LOTE_ENTRADA")).toInt(), 7003);
        QCOMPARE(movimento.value(QStringLiteral("ID_PESAGEM_DESOSSA")).toLongLong(), r.idsPesagem[0]);
        QCOMPARE(movimento.value(QStringLiteral("ID_LINHA_PRODUCAO")).toInt(), 3);
        QCOMPARE(movimento.value(QStringLiteral("TIPO_MOVIMENTO")).toInt(), 5);
        QCOMPARE(planta.valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO")).toInt(), 1);

        s.setFormaEntrada(EntradaLeitor);
        PedidoRegistro leitor = pedidoLeitor();
        s.preencheLeitura(leitor);
        QVERIFY(!leitor.composto);
        s.esqueceLeitura();
        s.preencheLeitura(leitor);
        QVERIFY(!leitor.caixaLidaSemItemPlanejamento);
        QVERIFY(leitor.idLoteEntrada.isNull());
    }
};

QTEST_MAIN(TestSessaoEstacao)
#include "tst_sessao_estacao.moc"
