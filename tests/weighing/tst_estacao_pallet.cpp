// Pallets and grouped lots read at the weighing station on the demo plant, through the real window: a tendal
// pallet loaded and weighed as one piece, an ordinary pallet fed box by box (all or nothing), a grouped lot
// weighed at once, with a serial reader on a pseudo-terminal and a typed reader.
#include "../devices/Pty.h"
#include "EstacaoDemo.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "devices/LeitorCodigo.h"
#include "framework/NumEdit.h"
#include "framework/U_Mensagem.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/U_PesagemDesossaLeituraEtiqueta.h"
#include "weighing/core/Peso.h"
#include "weighing/core/SessaoEstacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace
{

using namespace EstacaoDemo;

int inteiro(TestDb::Connection& c, const QString& sql)
{
    return TestDb::scalar(c, sql).toInt();
}

} // namespace

class TestEstacaoPallet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { isolaPortas(); }
    void initTestCase_data() { TestDb::addBackends(); }

    // P96001 (three boxes of a tendal line, 10.2 + 11.4 + 9.8 kg) typed in mode "Leitor e Balança": loaded and
    // weighed once; the net is split over the boxes by their share to the gram, each box consumed by its own
    // weighing, and the pallet dismantled.
    void palletTendal()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        QCOMPARE(t->formaEntrada(), int(TF_PesagemDesossaDetalhe::LeitorEBalanca));
        Roteiro nada;
        t->Edit6->setText(QStringLiteral("P96001"));
        t->Edit6Exit();
        QVERIFY(!t->sessao().pesagem().v_erro);
        QCOMPARE(t->Edit3->text(), QStringLiteral("1002"));
        QVERIFY(t->lblAguardando->isVisible());
        QVERIFY(!t->f1Abrir());
        // The weight is confirmed by the operator's click, not by the automatic weighing.
        t->CheckBox1->setChecked(false);
        const int liquido = e.pesa(31.0);
        QVERIFY(liquido > 0);
        QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',') + nada.textos.join(u',')));

        QSqlQuery q(c.db);
        QVERIFY(q.exec(QStringLiteral("SELECT P.ID_LOTE_ENTRADA, P.PESO, L.PESO, L.CANCELADO, L.ID_PALLET FROM "
                                      "VALTA_PEC.PESAGEM_DESOSSA P JOIN VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA "
                                      "= P.ID_LOTE_ENTRADA WHERE L.ID_LOTE_ENTRADA BETWEEN 96101 AND 96103 ORDER BY "
                                      "P.ID_LOTE_ENTRADA")));
        const std::int64_t total = 31400;
        std::int64_t soma = 0;
        int caixa = 96101;
        while (q.next()) {
            QCOMPARE(q.value(0).toInt(), caixa++);
            const std::int64_t parte = Peso::deColuna(q.value(1)).g();
            const std::int64_t pesoCaixa = Peso::deColuna(q.value(2)).g();
            // Each share within a gram of the box's part of the net, the last taking what remains.
            QVERIFY2(std::llabs(parte * total - pesoCaixa * liquido) <= total, qPrintable(QString::number(parte)));
            QCOMPARE(q.value(3).toInt(), 1);
            QVERIFY(q.value(4).isNull());
            soma += parte;
        }
        QCOMPARE(caixa, 96104);
        QCOMPARE(soma, std::int64_t(liquido));
        QVERIFY(!t->sessao().cargas().tendal);
        QVERIFY(!t->B_Confirma->isEnabled()); // the pallet on the scale is not offered again
    }

    // The same pallet with the company's maximum at 30 % above the product's average (6.5 kg: at most 8.45 kg a
    // box): every share is out of its limits, so the pallet is refused with the weighing's own message, nothing is
    // registered and the pallet stays whole.
    void palletTendalForaDosLimites()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        QSqlQuery u(c.db);
        QVERIFY(u.exec(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET LIMITE_PESO_MAXIMO = 30")));
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        t->Edit6->setText(QStringLiteral("P96001"));
        t->Edit6Exit();
        QVERIFY(!t->sessao().pesagem().v_erro);
        t->CheckBox1->setChecked(false);
        Roteiro r;
        QString texto;
        r.quando("TF_Mensagem", [&](QWidget* w) {
            texto = static_cast<TF_Mensagem*>(w)->lblPnlMsg->text();
            static_cast<TF_Mensagem*>(w)->btnOkMsg->click();
        });
        QVERIFY(e.pesa(31.0) > 0);
        QVERIFY(QTest::qWaitFor([&] { return !texto.isEmpty(); }, 5000));
        QVERIFY2(texto.contains(QStringLiteral("acima do peso máximo")), qPrintable(texto));
        QVERIFY(!t->sessao().cargas().tendal);
        QCOMPARE(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_LOTE_ENTRADA "
                                           "BETWEEN 96101 AND 96103")),
                 0);
        QCOMPARE(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA BETWEEN "
                                           "96101 AND 96103 AND ID_PALLET IS NOT NULL AND COALESCE(CANCELADO, 0) = 0")),
                 3);
    }

    // The grouped lot of 1001 in order 1's table (its oldest boxes 5.0, 5.0, 6.5 and 4.25 kg) typed in mode
    // "Leitor e Balança" and weighed at 7 kg net: the first two boxes become a box of 7 kg, consumed by the one
    // weighing, and a box of the 3 kg left, still in stock.
    void agrupadoPorLote()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        const int tabela = inteiro(
            c, QStringLiteral("SELECT ID_TABELA_PCP FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 1"));
        const int antes = inteiro(c, QStringLiteral("SELECT MAX(ID_PESAGEM_DESOSSA) FROM VALTA_PEC.PESAGEM_DESOSSA"));
        const QString restos =
            QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE PESO = 3 AND CANCELADO "
                           "= 0 AND ID_TABELA_PCP = %1")
                .arg(tabela);
        const int restosAntes = inteiro(c, restos);
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        Roteiro nada;
        t->Edit6->setText(
            QStringLiteral("OP%1%2").arg(tabela, 9, 10, QLatin1Char('0')).arg(QStringLiteral("00001001")));
        t->Edit6Exit();
        QVERIFY(!t->sessao().pesagem().v_erro);
        QCOMPARE(t->Edit3->text(), QStringLiteral("1001"));
        QCOMPARE(t->NumEdit1->Value(), 0.0); // weighed as it lies: no trolley or hook-rack tare
        QCOMPARE(t->edtTaraGancheira->Value(), 0.0);
        QVERIFY(t->lblAguardando->isVisible());
        t->CheckBox1->setChecked(false);
        QCOMPARE(e.pesa(7.0 + t->edtTaraBalancim->Value()), 7000);
        QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',') + nada.textos.join(u',')));

        QSqlQuery q(c.db);
        QVERIFY(
            q.exec(QStringLiteral("SELECT P.PESO, L.PESO, L.CANCELADO, L.ID_LOTE_ENTRADA FROM "
                                  "VALTA_PEC.PESAGEM_DESOSSA P JOIN VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = "
                                  "P.ID_LOTE_ENTRADA WHERE P.ID_PESAGEM_DESOSSA > %1")
                       .arg(antes)));
        QVERIFY(q.next());
        QCOMPARE(Peso::deColuna(q.value(0)).g(), 7000);
        QCOMPARE(Peso::deColuna(q.value(1)).g(), 7000);
        QCOMPARE(q.value(2).toInt(), 1);
        QVERIFY(q.value(3).toInt() != 96301 && q.value(3).toInt() != 96302);
        QVERIFY(!q.next());
        QCOMPARE(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA IN "
                                           "(96301, 96302) AND CANCELADO = 0")),
                 0);
        QCOMPARE(inteiro(c, restos), restosAntes + 1);
        QVERIFY(!t->sessao().cargas().agrupado);
    }

    // F3 in the label edit, for a product moved by lot: without a product only the warning; with one, the search
    // of its grouped labels, and the label chosen is read as if typed (the group waits for its weighing).
    void buscaAgrupadoPorF3()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        TestDb::exec(c, QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'L' WHERE CODIGO_PRODUTO = "
                                       "'1001'"));
        const int tabela = inteiro(
            c, QStringLiteral("SELECT ID_TABELA_PCP FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 1"));
        const QString codigo =
            QStringLiteral("OP%1%2").arg(tabela, 9, 10, QLatin1Char('0')).arg(QStringLiteral("00001001"));
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        t->Edit3->setText(QStringLiteral("1001"));
        t->entrada().saiProduto();
        QVERIFY(t->btnOp->isVisible());
        {
            Roteiro r;
            t->Edit3->clear();
            t->sessao().setCodigoProduto(QString());
            QTest::mouseClick(t->btnOp, Qt::LeftButton);
            QTRY_VERIFY(r.terminou());
            QCOMPARE(r.textos, QStringList{QStringLiteral("Atenção! É necessário informar o produto. ")});
        }
        t->Edit3->setText(QStringLiteral("1001"));
        t->entrada().saiProduto();
        QStringList oferecidas;
        Roteiro r;
        r.quando("QDialog", [&](QWidget* w) {
            auto* grade = w->findChild<QTableWidget*>();
            for (int i = 0; i < grade->rowCount(); ++i) {
                oferecidas << grade->item(i, 3)->text();
                if (grade->item(i, 3)->text() == codigo)
                    grade->selectRow(i);
            }
            static_cast<QDialog*>(w)->accept();
        });
        t->activateWindow();
        t->Edit6->setFocus();
        QTRY_VERIFY(t->Edit6->hasFocus());
        QTest::keyClick(t->Edit6, Qt::Key_F3);
        QTRY_VERIFY(r.terminou());
        QVERIFY2(oferecidas.contains(codigo), qPrintable(oferecidas.join(u',')));
        QVERIFY(r.textos.isEmpty());
        QVERIFY(t->sessao().cargas().agrupado);
        QCOMPARE(t->Edit6->text(), codigo);
    }

    // A hook rack of three pieces in mode "Leitor e Balança": each quarter read joins "Etiquetas Lidas" (a second
    // read of one is refused), the third starts the weighing, and the confirmation registers one box per label,
    // each weighing with its own label and box. Cancelled after two labels, the list is dropped at the next label,
    // which starts a new one, and nothing is registered. The rack's box and piece count hold the labels read.
    void listaDaGancheira_data()
    {
        QTest::addColumn<bool>("cancela");
        QTest::newRow("tres etiquetas") << false;
        QTest::newRow("cancelada") << true;
    }
    void listaDaGancheira()
    {
        QFETCH(bool, cancela);
        QTemporaryDir dir;
        mapeiaPorta(QStringLiteral("LPT1"), dir.filePath(QStringLiteral("etiqueta.zpl")));
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        // Two more quarters of carcass 95001 in stock: side 1 forequarter, side 2 hindquarter.
        TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                                       "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, CODIGO_ALMOXARIFADO, CANCELADO, "
                                       "EXPEDIDO, QUARTEIO) VALUES (95901, 'R000000009500113', 1, 60, 1, 10, 0, 0, 1), "
                                       "(95902, 'R000000009500121', 1, 81, 1, 10, 0, 0, 1)"));
        TestDb::exec(c, QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, CODIGO_ALMOXARIFADO, "
                                       "SEQUENCIAL_PRODUTO, ID_CARCACA_PESAGEM, PESO, ID_REGISTRO_ABATE, BANDA, "
                                       "TIPO_PECA, ID_LOTE_ENTRADA) VALUES (95901, 10, 1, 1001, 60, 95001, 1, 3, "
                                       "95901), (95902, 10, 1, 1001, 81, 95001, 2, 1, 95902)"));
        const int antes = inteiro(c, QStringLiteral("SELECT MAX(ID_PESAGEM_DESOSSA) FROM VALTA_PEC.PESAGEM_DESOSSA"));
        Estacao e(db.url(), QStringLiteral("L"));
        TF_PesagemDesossaDetalhe* t = e.estacao.get();
        t->Edit3->setText(QStringLiteral("1001"));
        t->entrada().saiProduto();
        t->chkGancheira->setChecked(true);
        t->entrada().gancheiraClicada();
        t->spnPecasGancheira->setValue(3);
        t->CheckBox1->setChecked(false);
        const auto le = [t](const char* codigo) {
            t->Edit6->setText(QLatin1String(codigo));
            t->Edit6Exit();
        };
        const auto janela = [t] { return t->findChild<TF_PesagemDesossaLeituraEtiqueta*>(); };
        {
            Roteiro nada;
            le("R000000009500111");
            QVERIFY2(!t->sessao().pesagem().v_erro, qPrintable(nada.textos.join(u',')));
            QVERIFY(janela() && janela()->isVisible());
            QCOMPARE(janela()->lblLidas->text(), QStringLiteral("001"));
            QCOMPARE(janela()->lblRestantes->text(), QStringLiteral("002"));
            QVERIFY(!t->lblAguardando->isVisible()); // the rack's other quarters first
            QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',') + nada.textos.join(u',')));
        }
        QString mostrado;
        {
            Roteiro r;
            r.quando("TF_Mensagem", [&](QWidget* w) {
                mostrado = textoMensagem(w);
                w->close();
            });
            le("R000000009500111");
            QVERIFY(r.terminou());
        }
        QCOMPARE(mostrado, QStringLiteral("Etiqueta já Lida!"));
        QCOMPARE(janela()->lblLidas->text(), QStringLiteral("001"));
        Roteiro nada;
        le("R000000009500113");
        QCOMPARE(janela()->lblLidas->text(), QStringLiteral("002"));
        if (cancela) {
            janela()->SpeedButton1Click();
            le("R000000009500121");
            QCOMPARE(janela()->lblLidas->text(), QStringLiteral("001"));
            QVERIFY(!t->lblAguardando->isVisible());
            QCOMPARE(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                               "ID_PESAGEM_DESOSSA > %1")
                                    .arg(antes)),
                     0);
            QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',') + nada.textos.join(u',')));
            return;
        }
        // While the rack is being read: fewer pieces than labels read is refused, and the box stays ticked.
        QStringList mensagens;
        {
            Roteiro r;
            const auto anota = [&](QWidget* w) {
                mensagens << textoMensagem(w);
                w->close();
            };
            r.quando("TF_Mensagem", anota).quando("TF_Mensagem", anota);
            t->spnPecasGancheira->setValue(1);
            t->chkGancheira->click();
            QTRY_VERIFY(r.terminou());
        }
        QCOMPARE(mensagens, (QStringList{QStringLiteral("Existem 2 Etiquetas da Rastreabilidade lidas!\nA quantidade "
                                                        "mínima deve ser 2!"),
                                         QStringLiteral("Está iniciado a leitura de Etiquetas da Rastreabilidade!\n"
                                                        "Termine esse processo para poder alterar a gancheira!")}));
        QCOMPARE(t->spnPecasGancheira->value(), 3);
        QVERIFY(t->chkGancheira->isChecked());
        QCOMPARE(janela()->lblRestantes->text(), QStringLiteral("001"));
        le("R000000009500121");
        QVERIFY(!janela() || !janela()->isVisible());
        QVERIFY(t->lblAguardando->isVisible());
        QVERIFY(e.pesa(240.0) > 0);
        QVERIFY2(nada.visto.isEmpty(), qPrintable(nada.visto.join(u',') + nada.textos.join(u',')));
        QSqlQuery q(c.db);
        QVERIFY(
            q.exec(QStringLiteral("SELECT P.ETIQUETA_RASTREABILIDADE, P.ID_LOTE_ENTRADA, L.CANCELADO FROM "
                                  "VALTA_PEC.PESAGEM_DESOSSA P JOIN VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = "
                                  "P.ID_LOTE_ENTRADA WHERE P.ID_PESAGEM_DESOSSA > %1 ORDER BY P.ID_LOTE_ENTRADA")
                       .arg(antes)));
        QStringList registradas;
        while (q.next()) {
            registradas << q.value(0).toString() + u' ' + q.value(1).toString();
            QCOMPARE(q.value(2).toInt(), 1);
        }
        QCOMPARE(registradas,
                 (QStringList{QStringLiteral("R000000009500111 95004"), QStringLiteral("R000000009500113 95901"),
                              QStringLiteral("R000000009500121 95902")}));
        QVERIFY(!t->sessao().cargas().lista);
    }

    // P96002 (36 boxes of 1001) from the serial reader in mode "Leitor": every box checked, then fed in one
    // transaction, one weighing per box, and the pallet dismantled; the station ends on the order it was on. One
    // blocked box leaves every box on the pallet and no weighing, and its message shows once the transaction has
    // ended.
    void palletComum_data()
    {
        QTest::addColumn<bool>("bloqueada");
        QTest::addColumn<bool>("leitorEBalanca"); // refused: an ordinary pallet is fed in mode "Leitor" only
        QTest::newRow("alimentado") << false << false;
        QTest::newRow("caixa bloqueada") << true << false;
        QTest::newRow("leitor e balanca") << false << true;
    }
    void palletComum()
    {
        QFETCH(bool, bloqueada);
        QFETCH(bool, leitorEBalanca);
        Pty leitor;
        mapeiaPorta(QStringLiteral("COM2"), leitor.caminho());
        TestDb::Fresh db(TestDb::currentBackend(), true);
        TestDb::Connection c(db.url());
        if (bloqueada)
            TestDb::exec(c, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET BLOQUEADO = 1 WHERE ID_LOTE_ENTRADA = "
                                           "96230"));
        Estacao e(db.url(), QStringLiteral("S"));
        TF_PesagemDesossaDetalhe* t = leitorEBalanca ? e.estacao.get() : e.leitor();
        if (leitorEBalanca) {
            t->Edit3->setText(QStringLiteral("1001"));
            t->entrada().saiProduto();
        }
        const QVariant ordem = t->quadro().ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO"));
        const int antes = inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA"));
        QString mostrado;
        bool emTransacao = true;
        {
            Roteiro r;
            if (bloqueada || leitorEBalanca)
                r.quando("TF_Mensagem", [&](QWidget* w) {
                    mostrado = textoMensagem(w);
                    emTransacao = Database::dataBase().inTransaction();
                    w->close();
                });
            leitor.escrever("P96002\r");
            QTRY_VERIFY_WITH_TIMEOUT(r.terminou() && t->sessao().leitura().codBarra.isEmpty() &&
                                         !t->sessao().leitura().vLendoPallet && t->Edit6->isEnabled(),
                                     30000);
            QTest::qWait(200);
            QCOMPARE(r.visto, bloqueada || leitorEBalanca ? QStringList{QStringLiteral("TF_Mensagem")} : QStringList());
            QVERIFY2(r.textos.isEmpty(), qPrintable(r.textos.join(u',')));
        }
        const int pesagens = inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA P JOIN "
                                                       "VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = "
                                                       "P.ID_LOTE_ENTRADA WHERE L.ID_LOTE_ENTRADA BETWEEN 96201 AND "
                                                       "96236"));
        const int noPallet =
            inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_PALLET = 96002"));
        const int consumidas = inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.LOTE_ENTRADA WHERE "
                                                         "ID_LOTE_ENTRADA BETWEEN 96201 AND 96236 AND CANCELADO = 1"));
        if (leitorEBalanca)
            QCOMPARE(mostrado,
                     QStringLiteral("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "));
        if (bloqueada || leitorEBalanca) {
            QVERIFY2(!mostrado.isEmpty(), "the blocked box's message");
            QVERIFY(!emTransacao);
            QCOMPARE(pesagens, 0);
            QCOMPARE(noPallet, 36);
            QCOMPARE(consumidas, 0);
            QCOMPARE(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA")), antes);
        } else {
            QCOMPARE(pesagens, 36);
            QCOMPARE(noPallet, 0);
            QCOMPARE(consumidas, 36);
        }
        QCOMPARE(t->quadro().ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")), ordem);
        // The progress panel showed while the boxes were checked, and is gone.
        const QWidget* progresso = t->findChild<QWidget*>(QStringLiteral("pnlProgresso"));
        QCOMPARE(progresso != nullptr, !leitorEBalanca);
        QVERIFY(!progresso || !progresso->isVisible());
    }
};

QTEST_MAIN(TestEstacaoPallet)
#include "tst_estacao_pallet.moc"
