// Labels read at the weighing station as the operator reads them, on the demo plant: a serial reader on a
// pseudo-terminal and a typed reader through the label edit, each code refused with its message (and the label
// edit re-armed) or accepted into the station (the box, its product, the weighing opened for the scale).
#include "../devices/Pty.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "devices/LeitorCodigo.h"
#include "framework/U_Mensagem.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include "weighing/core/Peso.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace
{

const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};

void executa(const QString& sql)
{
    Query q;
    q.sql(sql);
    q.exec();
}

// The text of the large message window.
QString textoMensagem(QWidget* w)
{
    auto* m = qobject_cast<TF_Mensagem*>(w);
    return m ? m->lblPnlMsg->text() : QString();
}

// The demo station opened on the line's first started order, reader mode "Leitor e Balança".
struct Estacao {
    explicit Estacao(const QString& url, const QString& tipoLeitor) : s(url, kSessao)
    {
        servidor.listen(QHostAddress::LocalHost);
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1 WHERE COMUNICACAO = 'I'")
                    .arg(servidor.serverPort()));
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = '%1', PORTA_LEITOR = 'COM2'")
                    .arg(tipoLeitor));
        executa(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET FORMA_ENTRADA_PADRAO = 'A'"));
        executa(QStringLiteral("UPDATE VALTA_RH.FUNCIONARIO SET PERMITE_PESAGEM_DESOSSA_MANUAL = 1, "
                               "PERMITIR_PESAGEM_DESOSSA_AUT = 1, PESAGEM_DESOSSA_MANUAL = 1, PESAGEM_DESOSSA_LEITOR = "
                               "1"));
        F_PesagemDesossa = new TF_PesagemDesossa();
        board.reset(F_PesagemDesossa);
        board->show();
        Dataset* d = board->Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == 1)
                break;
        }
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->show();
    }
    ~Estacao()
    {
        estacao.reset();
        F_PesagemDesossaDetalhe = nullptr;
        F_PesagemDesossa = nullptr;
        board.reset();
    }
    QTcpServer servidor;
    ModuleSession s;
    std::unique_ptr<TF_PesagemDesossa> board;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

} // namespace

class TestEstacaoLeitura : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { isolaPortas(); }
    void initTestCase_data() { TestDb::addBackends(); }

    void leitorSerial()
    {
        Pty leitor;
        mapeiaPorta(QStringLiteral("COM2"), leitor.caminho());
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), QStringLiteral("S"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        QCOMPARE(t->formaEntrada(), int(TF_PesagemDesossaDetalhe::LeitorEBalanca));
        QVERIFY(t->LeitorEtiqueta->ComPortLeitor()->isOpen());
        // The operator gives the order's product first (F2).
        t->Edit3->setText(QStringLiteral("1001"));
        t->Edit3Exit();

        // A box of another product: the message, and the label edit emptied.
        QString mostrado;
        {
            Roteiro r;
            r.quando("TF_Mensagem", [&](QWidget* w) {
                mostrado = textoMensagem(w);
                w->close();
            });
            leitor.escrever("01789120010000004712\r");
            QTRY_VERIFY_WITH_TIMEOUT(r.terminou(), 15000);
        }
        QVERIFY2(mostrado.contains(QStringLiteral("Etiqueta do produto 1002 - ALCATRA")), qPrintable(mostrado));
        QVERIFY(t->v_erro);
        QVERIFY(t->Edit6->text().isEmpty());
        QVERIFY(t->CodBarra.isEmpty());

        // The line's product in stock: taken without a message, the weighing opened for the scale.
        Roteiro nada;
        leitor.escrever("01789120010000004711\r");
        QTRY_COMPARE_WITH_TIMEOUT(t->leitura().idLoteEntrada, 95001, 15000);
        QVERIFY(!t->v_erro);
        QCOMPARE(t->Edit3->text(), QStringLiteral("1001"));
        QVERIFY(t->lblAguardando->isVisible());
        QVERIFY(!t->f1Abrir());
        QVERIFY(nada.visto.isEmpty());
    }

    // A typed reader: "F12 - Manual " is ticked and hidden, the code is taken when the label edit is left, and a
    // refused code leaves the edit empty, enabled and ticked for the next one.
    void leitorDigitado()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        QVERIFY(t->CheckBox2->isChecked());
        QVERIFY(t->Edit6->isEnabled());
        t->Edit3->setText(QStringLiteral("1001"));
        t->Edit3Exit();
        QString mostrado;
        {
            Roteiro r;
            r.quando("TF_Mensagem", [&](QWidget* w) {
                mostrado = textoMensagem(w);
                w->close();
            });
            t->Edit6->setText(QStringLiteral("  01789120010000004713 "));
            t->Edit6Exit();
            QVERIFY(r.terminou());
        }
        QCOMPARE(mostrado, QStringLiteral("Etiqueta não localizada no estoque!"));
        QVERIFY(t->Edit6->text().isEmpty());
        QVERIFY(t->Edit6->isEnabled());
        QVERIFY(t->CheckBox2->isChecked());

        // A 10,000-character code of binary noise is refused like any unknown label.
        {
            Roteiro r;
            r.quando("TF_Mensagem", [&](QWidget* w) {
                mostrado = textoMensagem(w);
                w->close();
            });
            QString ruido(10000, u'\x01');
            for (int i = 0; i < ruido.size(); i += 3)
                ruido[i] = QChar(u'0' + i % 10);
            t->LeitorEtiqueta->LerCodigoBarraAcumulado(ruido);
            QVERIFY(r.terminou());
        }
        QCOMPARE(mostrado, QStringLiteral("Etiqueta não localizada no estoque!"));

        Roteiro nada;
        t->Edit6->setText(QStringLiteral("R0000000095001A1"));
        t->Edit6Exit();
        QVERIFY(nada.visto.isEmpty());
        QVERIFY(!t->v_erro);
        QCOMPARE(t->leitura().idRegistroAbate, 95001);
        QCOMPARE(t->registroAbate.value(QStringLiteral("LOTE_ETIQUETA")).toString().trimmed(), QStringLiteral("0007"));
    }
    // A board whose orders are picked by the slaughter lot printed on the label: a quarter of the lot that the
    // table's second order takes moves the station to that order, with its product, before the label is checked.
    void etiquetaMudaOrdem()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        {
            TestDb::Connection c(db.url());
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.TABELA_PCP SET LOTE_ABATE_ETIQUETA = 1 WHERE "
                                           "ID_TABELA_PCP = (SELECT ID_TABELA_PCP FROM VALTA_PCP.ORDEM_PRODUCAO WHERE "
                                           "ID_ORDEM_PRODUCAO = 1)"));
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET SEQUENCIAL_PRODUTO = 2 WHERE "
                                           "ID_LOTE_ENTRADA = 95004"));
            TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_LOTE (ID_ORDEM_PRODUCAO, "
                                           "ID_LOTE_ABATE) VALUES (2, 1)"));
            // The lot's slaughter date is the raw material's of both orders.
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET DATA_ABATE = (SELECT R.DATA_ABATE FROM "
                                           "VALTA_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = 95001) WHERE "
                                           "ID_ORDEM_PRODUCAO IN (1, 2)"));
        }
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        t->Edit3->setText(QStringLiteral("1001"));
        t->Edit3Exit();
        QCOMPARE(t->cmbOrdemProducao->currentData().toInt(), 1);

        Roteiro nada;
        t->Edit6->setText(QStringLiteral("R000000009500111"));
        t->Edit6Exit();
        QVERIFY2(nada.textos.isEmpty(), qPrintable(nada.textos.join(u',')));
        QCOMPARE(t->cmbOrdemProducao->currentData().toInt(), 2);
        QCOMPARE(t->ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), 2);
        QCOMPARE(t->ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), 2);
        QCOMPARE(t->lblTabelaPcp->text(), t->ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString());
        QCOMPARE(t->Edit3->text(), QStringLiteral("1002"));
        QCOMPARE(t->leitura().idRegistroAbate, 95001);
        QVERIFY(!t->v_erro);
    }

    // Stock control version 2: an order that ignores the check weighing of its raw material switches the station
    // from "Leitor e Balança" to "Leitor" when its box is read, and the box is registered at once with its weight.
    void formaEntradaDaOrdem()
    {
        QTemporaryDir dir;
        mapeiaPorta(QStringLiteral("LPT1"), dir.filePath(QStringLiteral("etiqueta.zpl")));
        TestDb::Fresh db(TestDb::currentBackend(), true);
        {
            TestDb::Connection c(db.url());
            TestDb::exec(c, QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET VERSAO_CONTROLE_ESTOQUE = 2"));
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET IGNORA_PESAGEM_CONFERENCIA = 1 WHERE "
                                           "ID_ORDEM_PRODUCAO = 1"));
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.TABELA_PCP SET SITUACAO = 'A' WHERE ID_TABELA_PCP = "
                                           "(SELECT ID_TABELA_PCP FROM VALTA_PCP.ORDEM_PRODUCAO WHERE "
                                           "ID_ORDEM_PRODUCAO = 1)"));
        }
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        QCOMPARE(t->formaEntrada(), int(TF_PesagemDesossaDetalhe::LeitorEBalanca));
        Roteiro nada;
        t->Edit6->setText(QStringLiteral("01789120010000004711"));
        t->Edit6Exit();
        QVERIFY2(nada.textos.isEmpty(), qPrintable(nada.textos.join(u',')));
        QVERIFY(!t->v_erro);
        QCOMPARE(t->formaEntrada(), int(TF_PesagemDesossaDetalhe::Leitor));
        QVERIFY(t->CheckBox1->isChecked());
        QVERIFY(!t->CheckBox1->isEnabled());
        TestDb::Connection c(db.url());
        QCOMPARE(TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                  "ID_LOTE_ENTRADA = 95001 AND FORMA_ENTRADA = 'L' AND "
                                                  "ID_ORDEM_PRODUCAO = 1"))
                     .toInt(),
                 1);
    }

    // Mode "Leitor": a box read through the typed reader is registered at once with the box's weight; the
    // weighing consumes that box, and the box label is printed.
    void leitorRegistraCaixa()
    {
        QTemporaryDir dir;
        const QString etiqueta = dir.filePath(QStringLiteral("etiqueta.zpl"));
        mapeiaPorta(QStringLiteral("LPT1"), etiqueta);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        t->setFormaEntrada(TF_PesagemDesossaDetalhe::Leitor);
        t->cxRadioGroup1Click();
        t->Edit3->setText(QStringLiteral("1001"));
        t->Edit3Exit();
        Roteiro nada;
        t->Edit6->setText(QStringLiteral("01789120010000004711"));
        t->Edit6Exit();
        QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',')));
        QVERIFY(!t->v_erro);

        TestDb::Connection c(db.url());
        QCOMPARE(TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                  "ID_LOTE_ENTRADA = 95001 AND FORMA_ENTRADA = 'L'"))
                     .toInt(),
                 1);
        QCOMPARE(TestDb::scalar(c, QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                                  "ID_LOTE_ENTRADA = 95001"))
                     .toInt(),
                 1);
        const QString peso = TestDb::scalar(c, QStringLiteral("SELECT PESO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                              "ID_LOTE_ENTRADA = 95001"))
                                 .toString();
        QCOMPARE(Peso::deColuna(peso).g(), 18450);
        QFile f(etiqueta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("18,450"));

        // The same label again: the box is consumed, so it is refused and nothing more is registered.
        QString mostrado;
        {
            Roteiro r;
            r.quando("TF_Mensagem", [&](QWidget* w) {
                mostrado = textoMensagem(w);
                w->close();
            });
            t->Edit6->setText(QStringLiteral("01789120010000004711"));
            t->Edit6Exit();
            QVERIFY(r.terminou());
        }
        QVERIFY(!mostrado.isEmpty());
        QCOMPARE(TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                  "ID_LOTE_ENTRADA = 95001"))
                     .toInt(),
                 1);
    }
};

QTEST_MAIN(TestEstacaoLeitura)
#include "tst_estacao_leitura.moc"
