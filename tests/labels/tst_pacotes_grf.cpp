// Graphic packages through their windows on both engines: the layouts in use at an order and the packages they
// pre-select, the selection buttons, the graphic port of PORT.INI beside the station's own section, and sending
// files byte for byte to a file port, to a raw queue of the private CUPS and to ports that refuse, with the log,
// the statuses, the message boxes and the records of what was sent.
#include "../weighing/Roteiro.h"
#include "ApoioEtiquetas.h"
#include "FilaCups.h"
#include "entry/core/FuncoesBanco.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/U_PesagemQuarteioImpressora.h"
#include "labels/U_PortaImpressao.h"
#include "labels/core/PacotesGrf.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace
{

using Etiquetas::sql;
using Etiquetas::valor;

const QString kLogo = QStringLiteral("~DGR:LOGO.GRF,00004,002,\r\nFFFF\r\n8001\r\n");
const QString kSelo = QStringLiteral("~DGR:SIF.GRF,00002,001,\r\n3C\r\n7E\r\n");

// Order 700 of line 7 (line layout 30), its sales order's destination with layout 10 and one weighed box whose
// material has layout 20. Packages: 1 needed by layouts 10 and 20, 2 by 30, 3 by layout 40 (not in use), 4 empty.
void planta()
{
    for (const char* texto : {
             "INSERT INTO VALTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO, "
             "ID_LAYOUT_ETQ_ENTRADA_DESOSSA) VALUES (7, 1, 'LINHA', 'D', 30)",
             "INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, DATA_PROGRAMACAO) VALUES (70, 7, "
             "'2026-12-17 00:00:00')",
             "INSERT INTO VALTA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_PROCEDENCIA, CODIGO_EMPRESA, ID_TABELA_PCP) "
             "VALUES (700, 1, 1, 70)",
             "INSERT INTO VALTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, ID_ORDEM_VENDA) VALUES (701, "
             "70, 71)",
             "INSERT INTO VALTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, ID_DESTINO_ABATE) VALUES (71, 1, 72)",
             "INSERT INTO VALTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, DESCRICAO, TIPO_DESTINO, LAYOUT_ETIQUETA) VALUES "
             "(72, 'UE', 'E', 10)",
             "INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES (10, 'DESTINO', 1), (20, "
             "'MATERIAL', 1), (30, 'LINHA', 1), (40, 'OUTRO', 1)",
             "INSERT INTO VALTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_LAYOUT_EXP) VALUES (7001, 'CARNE', 20)",
             "INSERT INTO VALTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES "
             "(701, '701', 'ALCATRA', 7001)",
             "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO) VALUES (7101, "
             "'7101', 701)",
             "INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA) "
             "VALUES (7201, 1, 700, 7101)",
             "INSERT INTO VALTA_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'LOGOS'), (2, 'SELOS'), (3, "
             "'AVULSO'), (4, 'VAZIO')",
             "INSERT INTO VALTA_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (10, 1), (20, 1), (30, 2), "
             "(40, 3)",
         })
        sql(QString::fromUtf8(texto));
    Query q(Etiquetas::banco(), QStringLiteral("INSERT INTO VALTA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, "
                                               "NOME_ARQUIVO, ARQUIVO) VALUES (11, 1, 'LOGO.GRF', :A), (12, 1, "
                                               "'SIF.GRF', :B), (21, 2, 'SELO.GRF', :A), (31, 3, 'X.GRF', :B)"));
    q.bind(QStringLiteral("A"), kLogo).bind(QStringLiteral("B"), kSelo).exec();
}

QList<int> marcas(const ListaGrf* l)
{
    QList<int> r;
    for (int i = 0; i < l->linhas(); ++i)
        r << (l->marcado(i) ? 1 : 0);
    return r;
}

QStringList coluna(const ListaGrf* l, const QString& campo)
{
    QStringList r;
    for (int i = 0; i < l->linhas(); ++i)
        r << l->valor(i, campo).toString();
    return r;
}

// Checks a row of a grid as a click on its check box does.
void marca(QTableView* grade, int linha, bool marcado)
{
    grade->model()->setData(grade->model()->index(linha, 0), marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

ListaGrf* arquivos(TF_ImpressaoEtiquetaInternaGRF_Enviar* d)
{
    return static_cast<ListaGrf*>(d->grdArquivos->model());
}

void grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void fecha(QWidget* w)
{
    w->close();
}

int registros()
{
    return valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.ARQUIVOS_GRF_IMPRESSAO")).toInt();
}

} // namespace

class TestPacotesGrf : public QObject
{
    Q_OBJECT
    QTemporaryDir pasta_;
    QString antes_;
    QStringList plantados_;

    // The package dialog with only package `pacote` checked, its file dialog, and `acao` on the file dialog.
    void enviaPacote(int pacote, const std::function<void(TF_ImpressaoEtiquetaInternaGRF_Enviar*)>& acao, Roteiro& r)
    {
        r.quando("TF_ImpressaoEtiquetaInternaGRF", [pacote](QWidget* w) {
             auto* d = static_cast<TF_ImpressaoEtiquetaInternaGRF*>(w);
             d->btnDesmarcar->click();
             marca(d->grdPacotes, pacote - 1, true);
             d->btnConfirmar->click();
             d->B_Sair->click();
         }).quando("TF_ImpressaoEtiquetaInternaGRF_Enviar", [acao](QWidget* w) {
            auto* d = static_cast<TF_ImpressaoEtiquetaInternaGRF_Enviar*>(w);
            acao(d);
            d->B_Sair->click();
        });
    }

private slots:
    void initTestCase_data() { TestDb::addBackends(); }
    void initTestCase()
    {
        // The module starts up on the first turn of the event loop (its unconnected "Data_Base" included); the
        // test's database is opened after it.
        QCoreApplication::processEvents();
        antes_ = QDir::currentPath();
        QDir::setCurrent(pasta_.path());
    }
    void cleanupTestCase() { QDir::setCurrent(antes_); }
    void init()
    {
        Etiquetas::banco();
        if (!plantados_.contains(TestDb::currentBackend())) {
            planta();
            plantados_ << TestDb::currentBackend();
        }
        sql(QStringLiteral("DELETE FROM VALTA_PCP.ARQUIVOS_GRF_IMPRESSAO"));
        QFile::remove(QStringLiteral("PORT.INI"));
    }

    // The station's layouts in use (destination, the weighed box's material, the line) pre-select every package
    // one of them needs, package 1 needed by two of them included; the selection buttons act on every row;
    // leaving clears the layouts in use.
    void pacotesDasEtiquetasEmUso()
    {
        Roteiro r;
        r.quando("TF_ImpressaoEtiquetaInternaGRF", [](QWidget* w) {
            auto* d = static_cast<TF_ImpressaoEtiquetaInternaGRF*>(w);
            QCOMPARE(d->windowTitle(), QStringLiteral("Selecionar Pacotes GRF"));
            QCOMPARE(d->PageControl1->currentWidget(), d->tsPacotes);
            QVERIFY(d->btnConfirmar->isEnabled());
            QVERIFY(d->btnConfirmar->x() < d->btnPorta->x() && d->btnPorta->x() < d->B_Sair->x());
            QCOMPARE(coluna(d->Selecao->Q_Layout, QStringLiteral("ID_LAYOUT_EXP")),
                     (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
            QCOMPARE(coluna(d->Selecao->Q_Grf, QStringLiteral("DESCRICAO")),
                     (QStringList{QStringLiteral("LOGOS"), QStringLiteral("SELOS"), QStringLiteral("AVULSO"),
                                  QStringLiteral("VAZIO")}));
            QCOMPARE(marcas(d->Selecao->Q_Grf), (QList<int>{1, 1, 0, 0}));
            QCOMPARE(d->grdPacotes->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            d->btnInverter->click();
            QCOMPARE(marcas(d->Selecao->Q_Grf), (QList<int>{0, 0, 1, 1}));
            d->btnSelecionar->click();
            QCOMPARE(marcas(d->Selecao->Q_Grf), (QList<int>{1, 1, 1, 1}));
            d->btnDesmarcar->click();
            QCOMPARE(marcas(d->Selecao->Q_Grf), (QList<int>{0, 0, 0, 0}));
            d->B_Sair->click();
        });
        CarregarGRF(nullptr, 700, 30);
        QVERIFY(r.terminou());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA.CLAUSULA_IN WHERE CHAVE = 99")).toInt(), 0);
    }

    // Without a graphic port "&Arquivos" refuses; "&Porta" refuses an empty port and writes the one-line form;
    // then the files of the checked packages open. A package without files is refused.
    void portaDosPacotes()
    {
        Roteiro r;
        r.quando("TF_ImpressaoEtiquetaInternaGRF",
                 [](QWidget* w) {
                     auto* d = static_cast<TF_ImpressaoEtiquetaInternaGRF*>(w);
                     d->btnConfirmar->click();
                     d->btnPorta->click();
                     d->btnDesmarcar->click();
                     marca(d->grdPacotes, 3, true);
                     d->btnConfirmar->click();
                     d->btnSelecionar->click();
                     d->btnConfirmar->click();
                     d->B_Sair->click();
                 })
            .quando("QMessageBox", fecha)
            .quando("TF_PortaImpressao",
                    [](QWidget* w) {
                        auto* d = static_cast<TF_PortaImpressao*>(w);
                        QCOMPARE(d->windowTitle(), QStringLiteral("Porta Impressão"));
                        QCOMPARE(d->ComboBox1->count(), 11);
                        d->ComboBox1->setCurrentText(QString());
                        d->b_OK->click();
                        QVERIFY(d->isVisible());
                        d->ComboBox1->setCurrentText(QStringLiteral("LPT2"));
                        d->b_OK->click();
                    })
            .quando("QMessageBox", fecha)
            .quando("QMessageBox", fecha)
            .quando("TF_ImpressaoEtiquetaInternaGRF_Enviar", [](QWidget* w) {
                auto* d = static_cast<TF_ImpressaoEtiquetaInternaGRF_Enviar*>(w);
                QCOMPARE(d->sPorta, QStringLiteral("LPT2"));
                QCOMPARE(coluna(arquivos(d), QStringLiteral("NOME_ARQUIVO")),
                         (QStringList{QStringLiteral("LOGO.GRF"), QStringLiteral("SIF.GRF"), QStringLiteral("SELO.GRF"),
                                      QStringLiteral("X.GRF")}));
                QCOMPARE(marcas(arquivos(d)), (QList<int>{1, 1, 1, 1}));
                d->B_Sair->click();
            });
        CarregarGRF(nullptr, 700, 30);
        QVERIFY(r.terminou());
        QCOMPARE(r.textos, (QStringList{QStringLiteral("A porta de impressão não foi selecionada!"),
                                        QStringLiteral("A porta de impressão não foi selecionada!"),
                                        QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!")}));
        QCOMPARE(le(QStringLiteral("PORT.INI")), QByteArray("[PORTA] LPT2"));
    }

    // PORT.INI holds the graphic port as its first line and the station's printer-port section after it: each
    // dialog reads its own value as written (backslashes and commas included) and rewrites only its own part.
    void portIniCompartilhado()
    {
        const QByteArray resto = "[F_PesagemQuarteioImpressora]\r\nPORT=\\\\srv\\zebra,1\r\n; mantida\r\n"
                                 "[ComPortLeitor]\r\nPort=COM1\r\n";
        grava(QStringLiteral("PORT.INI"), "[PORTA] LPT2\r\n" + resto);
        Roteiro r;
        r.quando("TF_PortaImpressao", [](QWidget* w) {
            auto* d = static_cast<TF_PortaImpressao*>(w);
            QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("LPT2"));
            d->ComboBox1->setCurrentText(QStringLiteral("COM3"));
            d->b_OK->click();
        });
        TF_PortaImpressao(nullptr).exec();
        QVERIFY(r.terminou());
        QCOMPARE(le(QStringLiteral("PORT.INI")), "[PORTA] COM3\r\n" + resto);
        {
            TF_PesagemQuarteioImpressora impressora;
            QCOMPARE(impressora.porta(), QStringLiteral("\\\\srv\\zebra,1"));
            impressora.ComboBox1->setCurrentText(QStringLiteral("\\\\srv\\etiquetas"));
            impressora.done(QDialog::Accepted);
        }
        QCOMPARE(le(QStringLiteral("PORT.INI")),
                 QByteArray("[PORTA] COM3\r\n[F_PesagemQuarteioImpressora]\r\nPORT=\\\\srv\\etiquetas\r\n; "
                            "mantida\r\n[ComPortLeitor]\r\nPort=COM1\r\n"));
        QString porta;
        QVERIFY(PacotesGrf::lerPorta(&porta));
        QCOMPARE(porta, QStringLiteral("COM3"));
        // The station's section alone: no graphic port was chosen, and choosing one puts its line first.
        grava(QStringLiteral("PORT.INI"), resto);
        QVERIFY(!PacotesGrf::lerPorta(&porta));
        QVERIFY(PacotesGrf::gravarPorta(QStringLiteral("LPT1")));
        QCOMPARE(le(QStringLiteral("PORT.INI")), "[PORTA] LPT1\r\n" + resto);
        // The station reads PORTIMPRESSORA.INI's value as written.
        grava(QStringLiteral("PORTIMPRESSORA.INI"), "[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=\\\\srv\\a,b\r\n");
        TF_PesagemQuarteioImpressora impressora;
        impressora.portaDaTela(QStringLiteral("F_PesagemDesossaDetalhe"));
        QCOMPARE(impressora.porta(), QStringLiteral("\\\\srv\\a,b"));
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
    }

    // A file port receives the file's bytes exactly; the file is unchecked with its status, logged, and recorded
    // with who, where, when and to which port; "&Enviar" again sends only what is still checked, and with
    // nothing checked it refuses.
    void enviaParaArquivo()
    {
        const QString destino = pasta_.filePath(QStringLiteral("impressora.grf"));
        QVERIFY(PacotesGrf::gravarPorta(destino));
        Roteiro r;
        QByteArray primeiro;
        enviaPacote(
            1,
            [&](TF_ImpressaoEtiquetaInternaGRF_Enviar* d) {
                ListaGrf* lista = arquivos(d);
                marca(d->grdArquivos, 1, false);
                d->btnConfirmar->click();
                primeiro = le(destino);
                QCOMPARE(d->Memo1->toPlainText(), QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"));
                QCOMPARE(marcas(lista), (QList<int>{0, 0}));
                QCOMPARE(coluna(lista, QStringLiteral("STATUS")),
                         (QStringList{QStringLiteral("Enviado com sucesso!"), QString()}));
                marca(d->grdArquivos, 1, true);
                d->btnConfirmar->click();
                d->btnConfirmar->click();
                QCOMPARE(d->Memo1->toPlainText(), QString());
            },
            r);
        r.quando("QMessageBox", fecha).quando("QMessageBox", fecha).quando("QMessageBox", fecha);
        CarregarGRF(nullptr, 700, 30);
        QVERIFY(r.terminou());
        QCOMPARE(r.textos, (QStringList{QStringLiteral("Procedimento de Envio concluído!"),
                                        QStringLiteral("Procedimento de Envio concluído!"),
                                        QStringLiteral("É Necessário selecionar ao menos um arquivo!")}));
        QCOMPARE(primeiro, kLogo.toUtf8());
        QCOMPARE(le(destino), kSelo.toUtf8());
        QCOMPARE(registros(), 2);
        Query q(Etiquetas::banco(), QStringLiteral("SELECT ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, "
                                                   "USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO, "
                                                   "DATA_IMPRESSAO FROM VALTA_PCP.ARQUIVOS_GRF_IMPRESSAO ORDER BY "
                                                   "ID_ARQUIVOS_GRF_IMPRESSAO"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 11);
        QCOMPARE(q.text(QStringLiteral("DESCRICAO_PACOTE")), QStringLiteral("LOGOS"));
        QCOMPARE(q.text(QStringLiteral("NOME_ARQUIVO")), QStringLiteral("LOGO.GRF"));
        QCOMPARE(q.text(QStringLiteral("USUARIO_IMPRESSAO")), UsuarioBanco().trimmed());
        QCOMPARE(q.text(QStringLiteral("ESTACAO_TRABALHO")), NomeTerminal());
        QCOMPARE(q.text(QStringLiteral("PORTA_IMPRESSAO")), destino);
        QVERIFY(qAbs(q.dateTime(QStringLiteral("DATA_IMPRESSAO")).secsTo(DataHoraServidor())) < 60);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 12);
    }

    // A raw queue of the private CUPS (a port mapped to "cups:QUEUE") receives each file as one job, exactly.
    void enviaParaFilaCups()
    {
        if (!cupsPrivado()) {
            if (qgetenv("PESAGEM_TEST_REQUIRE_CUPS") == "1")
                QFAIL("PESAGEM_TEST_REQUIRE_CUPS=1 but no CUPS_SERVER");
            QSKIP("no CUPS scheduler (scripts/test starts one)");
        }
        Fila fila(QStringLiteral("Grf_%1_%2").arg(TestDb::currentBackend()).arg(QCoreApplication::applicationPid()));
        qputenv("PESAGEM_PORTAS_LPT3", ("cups:" + fila.nome()).toUtf8());
        QVERIFY(PacotesGrf::gravarPorta(QStringLiteral("LPT3")));
        Roteiro r;
        enviaPacote(
            1,
            [](TF_ImpressaoEtiquetaInternaGRF_Enviar* d) {
                d->btnConfirmar->click();
                QCOMPARE(d->Memo1->toPlainText(),
                         QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!\nSUCESSO: Arquivo SIF.GRF OK!"));
            },
            r);
        r.quando("QMessageBox", fecha);
        CarregarGRF(nullptr, 700, 30);
        qunsetenv("PESAGEM_PORTAS_LPT3");
        QVERIFY(r.terminou());
        QCOMPARE(r.textos, QStringList{QStringLiteral("Procedimento de Envio concluído!")});
        QCOMPARE(fila.proximoJob(), kLogo.toUtf8());
        QCOMPARE(fila.proximoJob(), kSelo.toUtf8());
        QCOMPARE(registros(), 2);
    }

    // A port that cannot be opened fails every file ("Acesso Negado"), which stay checked; "GENERIC" is refused
    // with a box per file. Nothing is recorded and the closing box warns.
    void portasQueFalham_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("caixas");
        const QString aviso =
            QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!");
        QTest::newRow("missing folder") << "/nonexistent/pasta/impressora.grf"
                                        << QStringList{QStringLiteral("FALHA: Acesso Negado. Arquivo LOGO.GRF"),
                                                       QStringLiteral("FALHA: Acesso Negado. Arquivo SIF.GRF")}
                                        << QStringList{aviso};
        QTest::newRow("GENERIC") << "GENERIC"
                                 << QStringList{QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo LOGO.GRF"),
                                                QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo SIF.GRF")}
                                 << QStringList{QStringLiteral("Porta inválida! (GENERIC)"),
                                                QStringLiteral("Porta inválida! (GENERIC)"), aviso};
    }
    void portasQueFalham()
    {
        QFETCH(QString, porta);
        QFETCH(QStringList, log);
        QFETCH(QStringList, caixas);
        QVERIFY(PacotesGrf::gravarPorta(porta));
        Roteiro r;
        enviaPacote(
            1,
            [log](TF_ImpressaoEtiquetaInternaGRF_Enviar* d) {
                d->btnConfirmar->click();
                QCOMPARE(d->Memo1->toPlainText().split(u'\n'), log);
                QCOMPARE(marcas(arquivos(d)), (QList<int>{1, 1}));
                QCOMPARE(coluna(arquivos(d), QStringLiteral("STATUS")),
                         (QStringList{QStringLiteral("Falhou"), QStringLiteral("Falhou")}));
            },
            r);
        for (int i = 0; i < caixas.size(); ++i)
            r.quando("QMessageBox", fecha);
        CarregarGRF(nullptr, 700, 30);
        QVERIFY(r.terminou());
        QCOMPARE(r.textos, caixas);
        QCOMPARE(registros(), 0);
    }
};

QTEST_MAIN(TestPacotesGrf)
#include "tst_pacotes_grf.moc"
