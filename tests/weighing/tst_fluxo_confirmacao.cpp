// The station's confirmation flow on its model, without widgets, on the demo plant: the request/answer scale's
// 3 s wait and when it reopens the weighing, and what a confirmation prints and leaves in the model when the
// weighing is registered, when its label is refused and when nothing is registered.
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/FluxoConfirmacao.h"
#include "weighing/core/SessaoEstacao.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

QVariant valor(const QString& sql, const QVariant& parametro = {})
{
    Query q;
    q.sql(sql);
    if (parametro.isValid())
        q.bind(QStringLiteral("P"), parametro);
    return q.scalar();
}

void executa(const QString& sql, const QVariant& parametro = {})
{
    Query q;
    q.sql(sql);
    if (parametro.isValid())
        q.bind(QStringLiteral("P"), parametro);
    q.exec();
}

// Records what the flow asks of the screen, one line per call.
struct TelaGravada : TelaConfirmacaoEstacao {
    QStringList eventos;
    void atividade() override {}
    void som(int tipo) override { eventos << QStringLiteral("som %1").arg(tipo); }
    void mensagem(const QString& texto, int fonte) override
    {
        eventos << QStringLiteral("mensagem %1: %2").arg(fonte).arg(texto);
    }
    void mensagemOk(const QString& texto, int fonte, bool) override
    {
        eventos << QStringLiteral("mensagemOk %1: %2").arg(fonte).arg(texto);
    }
    bool liberacao(const QString& texto, int, const std::function<void(const QString&)>& gravaLog) override
    {
        eventos << QStringLiteral("liberacao: ") + texto;
        gravaLog(QString());
        return true;
    }
    void erro(const QString& texto) override { eventos << QStringLiteral("erro: ") + texto; }
    void foco(CampoConfirmacao) override {}
    void pressionaF1() override { eventos << QStringLiteral("pressionaF1"); }
    void encerraF1() override { eventos << QStringLiteral("encerraF1"); }
    void habilitaConfirma(bool h) override { eventos << QStringLiteral("habilitaConfirma %1").arg(h); }
    void solicitaPeso() override { eventos << QStringLiteral("solicitaPeso"); }
    void mostraAguardando(bool v) override { eventos << QStringLiteral("mostraAguardando %1").arg(v); }
    void campoEtiqueta(bool, bool, bool) override {}
    void ocultaMensagem() override {}
    void limpaEntrada(bool quantidadeUm) override { eventos << QStringLiteral("limpaEntrada %1").arg(quantidadeUm); }
    void liberaSelecao() override { eventos << QStringLiteral("liberaSelecao"); }
    QString portaEtiquetas() const override { return QStringLiteral("PRN"); }
};

// The demo plant's first started order of line 1 in the model, as the window fills it after its grids refresh:
// mode Balança, the weighing open and armed, 12.345 kg offered (the product averages 20 kg).
struct Estacao {
    TestDb::Fresh db;
    ModuleSession s;
    EstacaoPesagem estacao;
    SessaoEstacao sessao;
    TelaGravada tela;
    FluxoConfirmacao fluxo;

    Estacao()
        : db(TestDb::currentBackend(), true),
          s(db.url(), {QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")}),
          fluxo(sessao, estacao, tela)
    {
        Query q;
        q.sql(QStringLiteral("SELECT O.ID_ORDEM_PRODUCAO, O.ID_TABELA_PCP, P.CODIGO_PRODUTO, T.ID_FAMILIA, "
                             "F.DESCRICAO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_PCP.TABELA_PCP T ON "
                             "T.ID_TABELA_PCP = O.ID_TABELA_PCP JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                             "O.SEQUENCIAL_PRODUTO JOIN VALTA_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA WHERE "
                             "T.ID_LINHA_PRODUCAO = 1 AND T.SITUACAO = 'I' AND O.SITUACAO = 'P' ORDER BY "
                             "O.ID_ORDEM_PRODUCAO"))
            .exec();
        if (!q.next())
            qFatal("the demo plant has no started order");
        ContextoOrdem& o = sessao.pesagem().ordem;
        o.idOrdemProducao = q.value(0);
        o.idTabelaPcp = q.value(1);
        o.idFamilia = q.value(3);
        o.descricaoFamilia = q.value(4).toString();
        const QString produto = q.value(2).toString();
        q.finish();
        executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET PESO_BRUTO = 20 WHERE CODIGO_PRODUTO = :P"), produto);
        o.codigoEmpresa = 1;
        o.origem = QStringLiteral("P");
        o.operacao = QStringLiteral("N");
        o.idLinhaProducao = 1;
        o.dataProducao = DataHoraServidor().date();
        o.horaInicioDia = QStringLiteral("05:00");
        o.usuario = UsuarioBanco();
        o.nomeTerminal = QStringLiteral("BALANCA-TESTE");
        o.limitePesoMinimo = Peso::gramas(50000);
        o.limitePesoMaximo = Peso::gramas(30000);
        o.saldoQtdeProduto = 100;
        o.saldoPeso = 1000;
        sessao.pesagem().numeroCarcaca = EstacaoPesagem::proximoNumero(o.idOrdemProducao);

        sessao.setFormaEntrada(EntradaBalanca);
        sessao.setPesagemAberta(true);
        sessao.setCodigoProduto(produto);
        sessao.setClassificacao({1, 1, 1});
        SessaoEstacao::Taras t = sessao.taras();
        t.carretilha = Peso::gramas(3300);
        sessao.setTaras(t);
        SessaoEstacao::Controles c;
        c.confirmaHabilitado = true;
        c.painelEspecie = true;
        sessao.setControles(c);
        sessao.setPesoOferecido(Peso::gramas(12345));
        sessao.setNovaPesagem(true);
        sessao.setPesando(true);
    }

    qlonglong pesagens() const
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :P"),
                     sessao.pesagem().ordem.idOrdemProducao)
            .toLongLong();
    }
};

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFluxoConfirmacao : public QObject
{
    Q_OBJECT
    QTemporaryDir pasta_;
    QString arquivo_;

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        arquivo_ = pasta_.filePath(QStringLiteral("etiqueta.zpl"));
        qputenv("PESAGEM_PORTAS_LPT1", arquivo_.toLocal8Bit());
    }
    void init() { QFile::remove(arquivo_); }

    // A request/answer scale's packet refused: confirm stays disabled and the weighing closed for 3 s, a request to
    // enable it meanwhile is held back; when the wait ends confirm is enabled, "Aguardando Pesagem ..." shows and
    // the weighing reopens.
    void esperaDaBalanca()
    {
        Estacao e;
        e.sessao.pesagem().ordem.balancaPrix = true;
        e.sessao.setSemComunicacao(true);
        e.sessao.setPesando(false);
        e.fluxo.confirma(true);
        QVERIFY(e.sessao.pesagem().v_erro);
        QVERIFY(e.fluxo.aguardando());
        QVERIFY(!e.sessao.pesando());
        QCOMPARE(e.tela.eventos.last(), QStringLiteral("habilitaConfirma 0"));
        e.fluxo.habilitaConfirma(true);
        QCOMPARE(e.tela.eventos.last(), QStringLiteral("habilitaConfirma 0"));
        QTest::qWait(1000);
        QVERIFY(!e.sessao.pesando());
        QTRY_VERIFY_WITH_TIMEOUT(!e.fluxo.aguardando(), 5000);
        QVERIFY(e.sessao.pesando());
        QCOMPARE(e.tela.eventos.mid(e.tela.eventos.size() - 2),
                 QStringList({QStringLiteral("habilitaConfirma 1"), QStringLiteral("mostraAguardando 1")}));
    }

    // What a confirmation prints and leaves in the model: a registered weighing prints its label, shows "Peso
    // Confirmado!" for 3 s, resets the screen and advances the number; a refused label leaves the weighing in error
    // after the confirmation's own flags; a confirmation that registers nothing prints nothing.
    void impressao_data()
    {
        QTest::addColumn<bool>("armada");
        QTest::addColumn<bool>("layout");
        QTest::addColumn<bool>("registra");
        QTest::addColumn<bool>("erro");
        QTest::newRow("registered, label printed") << true << true << true << false;
        QTest::newRow("registered, label refused") << true << false << true << true;
        QTest::newRow("not armed: nothing registered") << false << true << false << false;
    }
    void impressao()
    {
        QFETCH(bool, armada);
        QFETCH(bool, layout);
        QFETCH(bool, registra);
        QFETCH(bool, erro);
        Estacao e;
        if (!layout)
            executa(QStringLiteral("UPDATE VALTA_PEC.DESTINO_ABATE SET LAYOUT_ETIQUETA = NULL"));
        e.sessao.setNovaPesagem(armada);
        const qlonglong antes = e.pesagens();
        const int numero = e.sessao.pesagem().numeroCarcaca;
        e.fluxo.confirma(false);
        QCOMPARE(e.fluxo.registrou(), registra);
        QCOMPARE(e.pesagens(), antes + (registra ? 1 : 0));
        QCOMPARE(e.sessao.pesagem().v_erro, erro);
        QCOMPARE(e.sessao.pesagem().numeroCarcaca, registra ? numero + 1 : numero);
        QCOMPARE(e.tela.eventos.contains(QStringLiteral("limpaEntrada 0")), registra);
        QCOMPARE(e.tela.eventos.contains(QStringLiteral("liberaSelecao")), registra);
        QCOMPARE(e.tela.eventos.contains(
                     QStringLiteral("mensagem 15: É necessário configurar o Layout de Etiqueta no cadastro Destino do "
                                    "Abate!!!")),
                 registra && !layout);
        const QByteArray etiqueta = lerArquivo(arquivo_);
        QCOMPARE(etiqueta.startsWith("^XA") && etiqueta.endsWith("^XZ\r\n"), registra && layout);
        if (!(registra && layout))
            QVERIFY(etiqueta.isEmpty());
        // "Peso Confirmado!" shows for 3 s after a registered weighing.
        QCOMPARE(e.sessao.painelConfirmado(), registra);
        if (registra && layout)
            QTRY_VERIFY_WITH_TIMEOUT(!e.sessao.painelConfirmado(), 5000);
    }

    // The display reset after a weighing or a refused box closes a reader-mode weighing (it waits for the next
    // label), except in a reclassification order or for a product that moves by balance; the quantity goes back
    // to 1 in stock-control version 2 only.
    void limpaDados_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("movimentacao");
        QTest::addColumn<int>("versao");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("Leitor") << int(EntradaLeitor) << "N"
                                << "" << 1 << true;
        QTest::newRow("Leitor e Balança, version 2") << int(EntradaLeitorEBalanca) << "N"
                                                     << "" << 2 << true;
        QTest::newRow("Leitor, reclassification") << int(EntradaLeitor) << "R"
                                                  << "" << 1 << false;
        QTest::newRow("Leitor, product moved by balance") << int(EntradaLeitor) << "N"
                                                          << "S" << 1 << false;
        QTest::newRow("Balança") << int(EntradaBalanca) << "N"
                                 << "" << 2 << false;
    }
    void limpaDados()
    {
        QFETCH(int, forma);
        QFETCH(QString, operacao);
        QFETCH(QString, movimentacao);
        QFETCH(int, versao);
        QFETCH(bool, fecha);
        Estacao e;
        e.sessao.setFormaEntrada(forma);
        e.sessao.setProdutoEncontrado(QString(), movimentacao);
        e.sessao.pesagem().ordem.operacao = operacao;
        e.sessao.pesagem().ordem.versaoControleEstoque = versao;
        e.sessao.pesagem().PermiteGravar = true;
        e.fluxo.limpaDados();
        QCOMPARE(e.sessao.pesando(), !fecha);
        QCOMPARE(e.sessao.novaPesagem(), !fecha);
        QCOMPARE(e.sessao.pesagem().PermiteGravar, !fecha);
        QCOMPARE(e.tela.eventos, QStringList{QStringLiteral("limpaEntrada %1").arg(versao == 2)});
    }
};

QTEST_MAIN(TestFluxoConfirmacao)
#include "tst_fluxo_confirmacao.moc"
