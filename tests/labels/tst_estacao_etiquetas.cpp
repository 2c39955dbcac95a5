// The weighing station's labels as the operator meets them on the demo plant: the label of the weighing just
// registered in the file the demo's printer port stands for, the destination that has no layout refused with its
// message and the weighing marked in error, the printer-port dialog behind "&Impressora" and the demo's graphic
// package sent from "&Carregar GRF".
#include "../weighing/Roteiro.h"
#include "TestDb.h"
#include "framework/U_Mensagem.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/core/PacotesGrf.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/FluxoConfirmacao.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace
{

void executa(const QString& sql)
{
    Query q;
    q.sql(sql);
    q.exec();
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The demo plant's board on the day's orders and the station opened for the first started order; the demo's
// TCP scale items point at a listener of the test.
struct Estacao {
    explicit Estacao(const QString& url) : s(url, {QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")})
    {
        balanca.listen(QHostAddress::LocalHost);
        Query q;
        q.sql(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE COMUNICACAO = 'I'"));
        q.bind(QStringLiteral("P"), int(balanca.serverPort()));
        q.exec();
        F_PesagemDesossa = new TF_PesagemDesossa();
        board.reset(F_PesagemDesossa);
        board->show();
        Dataset* d = board->Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                break;
        }
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->show();
    }
    ~Estacao()
    {
        estacao.reset();
        F_PesagemDesossa = nullptr;
        board.reset();
    }
    QTcpServer balanca;
    ModuleSession s;
    std::unique_ptr<TF_PesagemDesossa> board;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

} // namespace

class TestEstacaoEtiquetas : public QObject
{
    Q_OBJECT
    QTemporaryDir pasta_;
    QString antes_;
    QString arquivo_;

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        antes_ = QDir::currentPath();
        QDir::setCurrent(pasta_.path());
        arquivo_ = pasta_.filePath(QStringLiteral("etiqueta.zpl"));
        qputenv("PESAGEM_PORTAS_LPT1", arquivo_.toLocal8Bit());
    }
    void cleanupTestCase() { QDir::setCurrent(antes_); }
    void init()
    {
        QFile::remove(arquivo_);
        QFile::remove(QStringLiteral("PORT.INI"));
    }

    // After a weighing the default port (PRN, that is LPT1) holds that weighing's destination label; a destination
    // without a layout is refused with its message, nothing is written and the weighing is in error.
    void etiquetaDaPesagem()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        QVERIFY(F_PesagemQuarteioImpressora);
        QCOMPARE(F_PesagemQuarteioImpressora->porta(), QStringLiteral("PRN"));
        const int ordem = t->quadro().ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt();
        QVERIFY(ordem > 0);
        Query q;
        q.sql(QStringLiteral(
            "INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, PESO, "
            "ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO, DATA_MOVIMENTO) SELECT MAX(P.ID_PESAGEM_DESOSSA) + 1, "
            "999, 12.345, O.ID_ORDEM_PRODUCAO, O.SEQUENCIAL_PRODUTO, :AGORA FROM "
            "VALTA_PEC.PESAGEM_DESOSSA P, VALTA_PCP.ORDEM_PRODUCAO O WHERE O.ID_ORDEM_PRODUCAO = :O "
            "GROUP BY O.ID_ORDEM_PRODUCAO, O.SEQUENCIAL_PRODUTO"));
        q.bind(QStringLiteral("AGORA"), QDateTime::currentDateTime());
        q.bind(QStringLiteral("O"), ordem);
        q.exec();
        const int caixa = Query(Database::dataBase(), QStringLiteral("SELECT MAX(ID_PESAGEM_DESOSSA) FROM "
                                                                     "VALTA_PEC.PESAGEM_DESOSSA"))
                              .scalar()
                              .toInt();
        t->confirmacao().imprimeEtiquetas();
        const QByteArray etiqueta = lerArquivo(arquivo_);
        QVERIFY2(etiqueta.startsWith("^XA^CI27^PW812^LL1218\r\n"), etiqueta.constData());
        QVERIFY(etiqueta.contains("^FDPeso l\xedquido: 12,345 kg^FS\r\n"));
        QVERIFY(etiqueta.contains("^BCN,160,Y,N,N^FD" + QByteArray::number(caixa).rightJustified(12, '0') + "^FS\r\n"));
        QVERIFY(etiqueta.endsWith("^XZ\r\n"));
        QVERIFY(!t->sessao().pesagem().v_erro);

        QFile::remove(arquivo_);
        executa(QStringLiteral("UPDATE VALTA_PEC.DESTINO_ABATE SET LAYOUT_ETIQUETA = NULL"));
        QString mensagem;
        Roteiro r;
        r.quando("TF_Mensagem", [&](QWidget* w) {
            mensagem = static_cast<TF_Mensagem*>(w)->lblPnlMsg->text();
            static_cast<QDialog*>(w)->accept();
        });
        t->confirmacao().imprimeEtiquetas();
        QCOMPARE(mensagem,
                 QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"));
        QVERIFY(t->sessao().pesagem().v_erro);
        QVERIFY(!QFile::exists(arquivo_));
    }

    // "&Impressora" shows the port dialog; the port chosen there is kept in PORT.INI and used by the labels.
    void dialogoDaEstacao()
    {
        if (TestDb::currentBackend() != QLatin1String("sqlite"))
            QSKIP("the dialog does not depend on the engine");
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        Roteiro r;
        r.quando("TF_PesagemQuarteioImpressora", [](QWidget* w) {
            auto* d = static_cast<TF_PesagemQuarteioImpressora*>(w);
            d->ComboBox1->setCurrentText(QStringLiteral("COM3"));
            d->B_Sair->click();
        });
        e.estacao->findChild<QToolButton*>(QStringLiteral("btnImpressora"))->click();
        QCOMPARE(r.visto, QStringList{QStringLiteral("TF_PesagemQuarteioImpressora")});
        QCOMPARE(F_PesagemQuarteioImpressora->porta(), QStringLiteral("COM3"));
        QCOMPARE(QSettings(QStringLiteral("PORT.INI"), QSettings::IniFormat)
                     .value(QStringLiteral("F_PesagemQuarteioImpressora/PORT"))
                     .toString(),
                 QStringLiteral("COM3"));
    }

    // "&Carregar GRF" lists the demo's packages with the one the order's destination label needs checked, and
    // its two graphics reach the graphic port, each recorded.
    void pacotesGrfDaEstacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        const QString porta = QDir::current().filePath(QStringLiteral("grf.prn"));
        QVERIFY(PacotesGrf::gravarPorta(porta));
        Roteiro r;
        r.quando("TF_ImpressaoEtiquetaInternaGRF",
                 [](QWidget* w) {
                     auto* d = static_cast<TF_ImpressaoEtiquetaInternaGRF*>(w);
                     ListaGrf* pacotes = d->Selecao->Q_Grf;
                     QCOMPARE(pacotes->linhas(), 2);
                     QVERIFY(pacotes->marcado(0) && !pacotes->marcado(1));
                     QStringList layouts;
                     for (int i = 0; i < d->Selecao->Q_Layout->linhas(); ++i)
                         layouts << d->Selecao->Q_Layout->valor(i, QStringLiteral("ID_LAYOUT_EXP")).toString();
                     QVERIFY2(layouts.contains(QStringLiteral("2")), qPrintable(layouts.join(u',')));
                     d->btnConfirmar->click();
                     d->B_Sair->click();
                 })
            .quando("TF_ImpressaoEtiquetaInternaGRF_Enviar",
                    [](QWidget* w) {
                        auto* d = static_cast<TF_ImpressaoEtiquetaInternaGRF_Enviar*>(w);
                        d->btnConfirmar->click();
                        d->B_Sair->click();
                    })
            .quando("QMessageBox", [](QWidget* w) { w->close(); });
        e.estacao->findChild<QToolButton*>(QStringLiteral("btnCarregarGRF"))->click();
        QVERIFY(r.terminou());
        QCOMPARE(r.textos, QStringList{QStringLiteral("Procedimento de Envio concluído!")});
        QVERIFY(lerArquivo(porta).startsWith("~DGR:SIF.GRF,00072,003,\r\n000000\r\n01FF80\r\n"));
        Query q;
        q.sql(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.ARQUIVOS_GRF_IMPRESSAO WHERE PORTA_IMPRESSAO = :P"));
        q.bind(QStringLiteral("P"), porta);
        QCOMPARE(q.scalar().toInt(), 2);
    }
};

QTEST_MAIN(TestEstacaoEtiquetas)
#include "tst_estacao_etiquetas.moc"
