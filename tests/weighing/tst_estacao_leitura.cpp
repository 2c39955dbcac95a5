// Labels read at the weighing station as the operator reads them, on the demo plant: a serial reader on a
// pseudo-terminal and a typed reader through the label edit, each code refused with its message (and the label
// edit re-armed) or accepted into the station (the box, its product, the weighing opened for the scale).
#include "../devices/Pty.h"
#include "EstacaoDemo.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "devices/LeitorCodigo.h"
#include "framework/NumEdit.h"
#include "framework/U_Mensagem.h"
#include "platform/Database.h"
#include "platform/Dialect.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include "weighing/core/Peso.h"
#include "weighing/core/SessaoEstacao.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSerialPort>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace EstacaoDemo;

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
        t->entrada().saiProduto();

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
        QVERIFY(t->sessao().pesagem().v_erro);
        QVERIFY(t->Edit6->text().isEmpty());
        QVERIFY(t->sessao().leitura().codBarra.isEmpty());

        // The line's product in stock: taken without a message, the weighing opened for the scale.
        Roteiro nada;
        leitor.escrever("01789120010000004711\r");
        QTRY_COMPARE_WITH_TIMEOUT(t->sessao().leitura().idLoteEntrada, 95001, 15000);
        QVERIFY(!t->sessao().pesagem().v_erro);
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
        t->entrada().saiProduto();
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
        QVERIFY(!t->sessao().pesagem().v_erro);
        QCOMPARE(t->sessao().leitura().idRegistroAbate, 95001);
        QCOMPARE(t->sessao().leitura().registroAbate.value(QStringLiteral("LOTE_ETIQUETA")).toString().trimmed(),
                 QStringLiteral("0007"));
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
        t->entrada().saiProduto();
        QCOMPARE(t->cmbOrdemProducao->currentData().toInt(), 1);

        Roteiro nada;
        t->Edit6->setText(QStringLiteral("R000000009500111"));
        t->Edit6Exit();
        QVERIFY2(nada.textos.isEmpty(), qPrintable(nada.textos.join(u',')));
        QCOMPARE(t->cmbOrdemProducao->currentData().toInt(), 2);
        QCOMPARE(t->quadro().ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), 2);
        QCOMPARE(t->quadro().ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), 2);
        QCOMPARE(t->lblTabelaPcp->text(), t->quadro().ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString());
        QCOMPARE(t->Edit3->text(), QStringLiteral("1002"));
        QCOMPARE(t->sessao().leitura().idRegistroAbate, 95001);
        QVERIFY(!t->sessao().pesagem().v_erro);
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
        QVERIFY(!t->sessao().pesagem().v_erro);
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
        {
            TestDb::Connection c(db.url());
            TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                           "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, CODIGO_ALMOXARIFADO, CANCELADO) "
                                           "VALUES (95005, '0000004715', 1, 15.5, 1, 10, 0)"));
        }
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.leitor();
        Roteiro nada;
        t->Edit6->setText(QStringLiteral("01789120010000004711"));
        t->Edit6Exit();
        QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',')));
        QVERIFY(!t->sessao().pesagem().v_erro);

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

        // The next box, typed and left with Tab while "Peso Confirmado!" still shows, is registered once.
        QVERIFY(t->Label28->isVisible());
        Roteiro outra;
        QApplication::setActiveWindow(t);
        t->Edit6->setFocus(Qt::TabFocusReason);
        QVERIFY(t->Edit6->hasFocus());
        QTest::keyClicks(t->Edit6, QStringLiteral("01789120010000004715"));
        QTest::keyClick(t->Edit6, Qt::Key_Tab);
        QVERIFY2(outra.visto.isEmpty(), qPrintable(outra.visto.join(u',')));
        QCOMPARE(TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                  "ID_LOTE_ENTRADA = 95005"))
                     .toInt(),
                 1);
    }

    // Mode "Leitor": a box slaughtered on another day than the order's raw material is refused at the confirmation
    // with the slaughter-date message and nothing is registered; on the box's day it is registered.
    void leitorDataAbateDaCaixa_data()
    {
        QTest::addColumn<bool>("mesmoDia");
        QTest::newRow("outro dia") << false;
        QTest::newRow("mesmo dia") << true;
    }
    void leitorDataAbateDaCaixa()
    {
        QFETCH(bool, mesmoDia);
        QTemporaryDir dir;
        mapeiaPorta(QStringLiteral("LPT1"), dir.filePath(QStringLiteral("etiqueta.zpl")));
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        // The box's validity date is days after its slaughter date.
        TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET DATA_ABATE = (SELECT L.%1 FROM "
                                       "VALTA_PCP.LOTE_ENTRADA L WHERE L.ID_LOTE_ENTRADA = 95001) WHERE "
                                       "ID_ORDEM_PRODUCAO = 1")
                            .arg(mesmoDia ? QStringLiteral("DATA_ABATE") : QStringLiteral("DATA_VALIDADE")));
        const QDateTime abateCaixa =
            Dialect::toDateTime(TestDb::scalar(c, QStringLiteral("SELECT DATA_ABATE FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                                                 "ID_LOTE_ENTRADA = 95001")));
        QVERIFY(abateCaixa.isValid());
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.leitor();
        QString mostrado;
        {
            Roteiro r;
            r.quando("TF_MensagemPadrao", [&](QWidget* w) {
                mostrado = w->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
                w->close();
            });
            t->Edit6->setText(QStringLiteral("01789120010000004711"));
            t->Edit6Exit();
            QVERIFY2(r.terminou() != mesmoDia, qPrintable(r.visto.join(u',')));
        }
        const int pesagens = TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                              "ID_LOTE_ENTRADA = 95001"))
                                 .toInt();
        const int cancelada = TestDb::scalar(c, QStringLiteral("SELECT CANCELADO FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                                               "ID_LOTE_ENTRADA = 95001"))
                                  .toInt();
        if (mesmoDia) {
            QVERIFY2(mostrado.isEmpty(), qPrintable(mostrado));
            QCOMPARE(pesagens, 1);
            QCOMPARE(cancelada, 1);
        } else {
            QCOMPARE(mostrado, QStringLiteral("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!")
                                   .arg(abateCaixa.toString(QStringLiteral("dd/MM/yyyy"))));
            QCOMPARE(pesagens, 0);
            QCOMPARE(cancelada, 0);
        }
    }

    // Mode "Leitor", a hook label: every box hung on the hook is registered with its own weight and consumed, in
    // one transaction. A box of the hook already weighed stops the hook with its message and registers none.
    void leitorGancheira_data()
    {
        QTest::addColumn<bool>("umaJaPesada");
        QTest::newRow("todas") << false;
        QTest::newRow("uma ja pesada") << true;
    }
    void leitorGancheira()
    {
        QFETCH(bool, umaJaPesada);
        QTemporaryDir dir;
        const QString etiqueta = dir.filePath(QStringLiteral("etiqueta.zpl"));
        mapeiaPorta(QStringLiteral("LPT1"), etiqueta);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        // Box numbers read from the hook are cut like any label of their length.
        TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, "
                                       "DESCRICAO, CAMPO_CHAVE) VALUES (61, 'NUMERO DA CAIXA', 10)"));
        TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS "
                                       "(ID_ITEM_PARAMETRO_CODIGO_BARRAS, ID_PARAMETRO_CODIGO_BARRAS, "
                                       "COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (61, 61, 'NUMERO_CAIXA', 1, "
                                       "10)"));
        TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.GANCHEIRA (ID_GANCHEIRA) VALUES (77)"));
        TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                       "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, CODIGO_ALMOXARIFADO, CANCELADO, "
                                       "ID_GANCHEIRA) VALUES (95101, '0000005101', 1, 10.5, 1, 10, 0, 77), (95102, "
                                       "'0000005102', 1, 11.25, 1, 10, 0, 77)"));
        if (umaJaPesada)
            TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, NUMERO, "
                                           "ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA) VALUES (95999, 95999, 2, 95102)"));
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.leitor();
        QString mostrado;
        {
            Roteiro r;
            if (umaJaPesada)
                r.quando("TF_MensagemPadrao", [&](QWidget* w) {
                    mostrado = w->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
                    w->close();
                });
            t->Edit6->setText(QStringLiteral("G000000000000077"));
            t->Edit6Exit();
            QVERIFY2(r.terminou() && r.visto.size() == (umaJaPesada ? 1 : 0), qPrintable(r.visto.join(u',')));
        }
        QVERIFY(!Database::dataBase().inTransaction());
        const QString pesos = QStringLiteral("SELECT ID_LOTE_ENTRADA, PESO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                             "ID_ORDEM_PRODUCAO = 1 AND ID_LOTE_ENTRADA IN (95101, 95102) ORDER BY "
                                             "ID_LOTE_ENTRADA");
        QSqlQuery q(c.db);
        QVERIFY(q.exec(pesos));
        QStringList gravadas;
        while (q.next())
            gravadas << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(Peso::deColuna(q.value(1)).g());
        QSqlQuery canceladas(c.db);
        QVERIFY(canceladas.exec(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN "
                                               "(95101, 95102) AND CANCELADO = 1")));
        QVERIFY(canceladas.next());
        if (umaJaPesada) {
            QCOMPARE(mostrado, QStringLiteral("Etiqueta já lida na Desossa!"));
            QCOMPARE(gravadas, QStringList());
            QCOMPARE(canceladas.value(0).toInt(), 0);
        } else {
            QCOMPARE(gravadas, (QStringList{QStringLiteral("95101:10500"), QStringLiteral("95102:11250")}));
            QCOMPARE(canceladas.value(0).toInt(), 2);
            QFile f(etiqueta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray impresso = f.readAll();
            QVERIFY(impresso.contains("11,250")); // the port is rewritten per label: the last box's
        }
    }

    // Mode "Leitor e Balança": the quarter label read opens the weighing; the weight then comes from the scale, is
    // offered, and F5 registers it against the quarter's box and carcass. A side without a quarter in stock, for a
    // product quartered automatically while a tendal table is active, gets its quarter and box at registration.
    void leitorEBalancaRegistraQuarteio_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("automatico");
        QTest::addColumn<bool>("pesagemAutomatica"); // "&Pesagem Automática": the stable weight confirms itself
        QTest::newRow("quarteio em estoque") << QStringLiteral("R0000000095001A1") << false << false;
        QTest::newRow("quarteio automatico") << QStringLiteral("R0000000095001B1") << true << false;
        QTest::newRow("pesagem automatica") << QStringLiteral("R0000000095001A1") << false << true;
    }
    void leitorEBalancaRegistraQuarteio()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, automatico);
        QFETCH(bool, pesagemAutomatica);
        QTemporaryDir dir;
        const QString etiqueta = dir.filePath(QStringLiteral("etiqueta.zpl"));
        mapeiaPorta(QStringLiteral("LPT1"), etiqueta);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        if (automatico) {
            TestDb::exec(c, QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET GERAR_ESTOQUE_ABATE = 'X'"));
            TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO (SEQUENCIAL_PRODUTO, "
                                           "QUARTEIO_AUTOMATICO) VALUES (1, 1)"));
            // An active tendal table of the company, on a line and day the board does not show.
            TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_LINHA_PRODUCAO, "
                                           "DATA_PROGRAMACAO, ORIGEM) SELECT 9601, MAX(ID_LINHA_PRODUCAO), "
                                           "'2020-01-01 00:00:00', 'T' FROM VALTA_PCP.LINHA_PRODUCAO WHERE "
                                           "CODIGO_EMPRESA = 1"));
            TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.HISTORICO_HORAS_TABELA_PCP "
                                           "(ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, SITUACAO, DATA_INICIO) "
                                           "VALUES (9601, 9601, 'A', '2020-01-01 06:00:00')"));
        }
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        QCOMPARE(t->formaEntrada(), int(TF_PesagemDesossaDetalhe::LeitorEBalanca));
        // The operator clicks through the entry modes: the scale link of the station stays read.
        for (const char* modo : {"rbFormaEntrada0", "rbFormaEntrada3"})
            QTest::mouseClick(t->findChild<QRadioButton*>(QLatin1String(modo)), Qt::LeftButton);
        QCOMPARE(t->formaEntrada(), int(TF_PesagemDesossaDetalhe::LeitorEBalanca));
        t->CheckBox1->setChecked(pesagemAutomatica);
        t->Edit3->setText(QStringLiteral("1001"));
        t->entrada().saiProduto();
        Roteiro nada;
        t->Edit6->setText(codigo);
        t->Edit6Exit();
        QVERIFY(!t->sessao().pesagem().v_erro);
        QVERIFY(t->lblAguardando->isVisible());
        QVERIFY(!t->f1Abrir());
        QTRY_VERIFY_WITH_TIMEOUT(!e.balancas.isEmpty(), 10000);
        e.peso(0.2, false);
        // A continuous scale repeats its frame until the weight is offered (or, automatic, registered).
        const auto registrada = [&] {
            return TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                    "ID_REGISTRO_ABATE = 95001"))
                       .toInt() > 0;
        };
        QElapsedTimer espera;
        espera.start();
        while (!(pesagemAutomatica ? registrada() : t->B_Confirma->isEnabled()) && espera.elapsed() < 15000) {
            e.peso(12.345, true);
            QTest::qWait(250);
        }
        const int liquido =
            Peso::kg(12.345 - t->NumEdit1->Value() - t->edtTaraGancheira->Value() - t->edtTaraBalancim->Value()).g();
        if (!pesagemAutomatica) {
            QVERIFY(t->B_Confirma->isEnabled());
            QCOMPARE(Peso::kg(t->Edit2->Value()).g(), liquido);
            QTest::mouseClick(t->B_Confirma, Qt::LeftButton);
        }
        QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',')));

        QSqlQuery q(c.db);
        QVERIFY(q.exec(QStringLiteral("SELECT P.PESO, P.ID_REGISTRO_ABATE, P.BANDA, P.ID_LOTE_ENTRADA, L.CANCELADO, "
                                      "Q.ID_QUARTEIO, Q.ID_TABELA_PCP FROM VALTA_PEC.PESAGEM_DESOSSA P JOIN "
                                      "VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA JOIN "
                                      "VALTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA WHERE "
                                      "P.ID_ORDEM_PRODUCAO = 1 AND P.ID_REGISTRO_ABATE = 95001")));
        QVERIFY(q.next());
        QCOMPARE(Peso::deColuna(q.value(0)).g(), liquido);
        QCOMPARE(q.value(2).toInt(), automatico ? 2 : 1);
        QCOMPARE(q.value(4).toInt(), 1); // the quarter's box is consumed
        if (automatico) {
            QVERIFY(q.value(3).toInt() != 95004);
            QCOMPARE(q.value(6).toInt(), 9601);
            QCOMPARE(TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO "
                                                      "WHERE ID_REGISTRO_ABATE = 95001 AND BANDA = 2"))
                         .toInt(),
                     1);
        } else {
            QCOMPARE(q.value(3).toInt(), 95004);
            QCOMPARE(q.value(5).toInt(), 95001);
        }
        QVERIFY(!q.next());
        QFile f(etiqueta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains(
            QLocale(QLocale::Portuguese, QLocale::Brazil).toString(liquido / 1000.0, 'f', 3).toLatin1()));
        QVERIFY(!t->B_Confirma->isEnabled()); // the box on the scale is not offered again
    }
};

QTEST_MAIN(TestEstacaoLeitura)
#include "tst_estacao_leitura.moc"
