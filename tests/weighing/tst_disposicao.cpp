// The board and the weighing station on the plant's terminals (1024x768 and 1280x1024) in the three languages: every
// caption, the weights, the edits and the grids' texts fit their widgets (grids elide only where they scroll
// sideways), and one decimal separator serves the whole station.
#include "../devices/Pty.h"
#include "Disposicao.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/NumEdit.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/SessaoEstacao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOption>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace
{

void executa(const QString& sql, const QVariantMap& valores = {})
{
    Query q;
    q.sql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// A TCP scale played by the test; frames go to the newest client.
struct BalancaTcp {
    QTcpServer servidor;
    QList<QTcpSocket*> clientes;
    BalancaTcp()
    {
        servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            while (servidor.hasPendingConnections())
                clientes << servidor.nextPendingConnection();
        });
    }
    bool conectado() const
    {
        return !clientes.isEmpty() && clientes.last()->state() == QAbstractSocket::ConnectedState;
    }
    // STX, 6 digits with 3 implied decimals, E (stable), CR.
    void peso(double kg)
    {
        clientes.last()->write("\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') + "E\r");
        clientes.last()->flush();
    }
};

} // namespace

using namespace Disposicao;

class TestDisposicao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { isolaPortas(); }

    void telasCabemNoTerminal_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("separador");
        QTest::newRow("pt_BR") << 1 << ",";
        QTest::newRow("es") << 2 << ",";
        QTest::newRow("en") << 3 << ".";
    }
    void telasCabemNoTerminal()
    {
        QFETCH(int, idioma);
        QFETCH(QString, separador);
        TestDb::Fresh db(QStringLiteral("sqlite"), true);
        BalancaTcp balanca;
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=%1").arg(idioma), QStringLiteral("USER NAME=operador")});
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE COMUNICACAO = 'I'"),
                {{QStringLiteral("P"), int(balanca.servidor.serverPort())}});
        executa(QStringLiteral("UPDATE VALTA_RH.FUNCIONARIO SET PERMITE_PESAGEM_DESOSSA_MANUAL = 1, "
                               "PERMITIR_PESAGEM_DESOSSA_AUT = 1, PESAGEM_DESOSSA_MANUAL = 1 WHERE USERNAME = :U"),
                {{QStringLiteral("U"), UsuarioBanco()}});

        executa(QStringLiteral(
            "UPDATE VALTA_PCP.LINHA_PRODUCAO SET POSSUI_ETAPAS_PRODUCAO = 1 WHERE ID_LINHA_PRODUCAO = 3"));
        auto board = std::make_unique<TF_PesagemDesossa>();
        F_PesagemDesossa = board.get();
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board.get()));
        QVERIFY(board->Q_PesagemDesossa->recordCount() > 0);
        confereNasTelas(board.get(), QStringLiteral("first line"));

        Dataset* ordens = board->Q_PesagemDesossa;
        for (int i = 0; i < ordens->recordCount(); ++i) {
            ordens->moveTo(i);
            if (ordens->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                break;
        }
        auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->OnConfirma = [&] { estacao->estado().Nova_Pesagem = false; };
        estacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(estacao.get()));
        QTRY_VERIFY(balanca.conectado());
        estacao->SpeedButton10->click(); // opens the weighing
        QVERIFY(estacao->sessao().pesando());

        // The widest weights a box scale shows: a full scale and an empty one (negative net).
        const QString tara = estacao->Label19->text();
        for (double kg : {999.999, 0.0}) {
            balanca.peso(kg);
            QTRY_COMPARE(estacao->Label8->text(), FormataMascara(QStringLiteral("0.000"), kg));
            confereNasTelas(estacao.get(), estacao->Label8->text());
        }

        // One decimal separator on the whole station: weights, tares, totals and the weighings grid.
        const QChar outro = separador == QLatin1String(",") ? u'.' : u',';
        QCOMPARE(estacao->spnPecasGancheira->locale().decimalPoint(), separador);
        QCOMPARE(estacao->Label8->text(), QStringLiteral("0") + separador + QStringLiteral("000"));
        QVERIFY2(tara.contains(separador) && !tara.contains(outro), qPrintable(tara));
        QVERIFY(estacao->Edit2->text().contains(separador));
        QVERIFY(estacao->NumEdit1->text().contains(separador));
        const auto* totalKg = estacao->findChild<QLabel*>(QStringLiteral("kgRegistradoOP"));
        QVERIFY(totalKg && totalKg->text().contains(separador));
        QAbstractItemModel* grade = estacao->cxGrid1->model();
        QVERIFY(grade->rowCount() > 0);
        const QString peso = grade->index(0, 1).data().toString();
        QVERIFY2(peso.size() > 4 && peso.at(peso.size() - 4) == separador.at(0), qPrintable(peso));

        // The other entry modes bring the quantity and label-reading panels; the confirmation notice shows beside
        // the weight. Reader ports that do not open answer with message boxes.
        Roteiro avisos;
        estacao->sessao().setPainelConfirmado(true);
        for (int forma : {TF_PesagemDesossaDetalhe::Manual, TF_PesagemDesossaDetalhe::Leitor,
                          TF_PesagemDesossaDetalhe::LeitorEBalanca}) {
            estacao->grupoFormaEntrada->button(forma)->click();
            QTRY_VERIFY(!QApplication::activeModalWidget());
            confereNasTelas(estacao.get(), QStringLiteral("mode %1").arg(forma));
        }
        estacao.reset();

        // A line with stages, terminal control and the status filter: the board's header at its fullest.
        executa(
            QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET CONTROLA_PRODUCAO_TERMINAL = 1 WHERE CODIGO_EMPRESA = 1"));
        QComboBox* linhas = board->DBLookupComboBox2;
        const int industrializados = linhas->findData(3);
        QVERIFY(industrializados >= 0);
        linhas->setCurrentIndex(industrializados);
        emit linhas->activated(industrializados);
        QVERIFY(board->pnlFiltraSituacao->isVisibleTo(board.get()));
        QVERIFY(board->cmbProcessos->isVisibleTo(board.get()));
        QVERIFY(board->txtTerminal->isVisibleTo(board.get()));
        confereNasTelas(board.get(), QStringLiteral("line with stages"));

        F_PesagemDesossa = nullptr;
        board.reset();
    }

    // Plant data may be long (descriptions of up to 200 characters): the windows still fit the screen, their
    // combo boxes and labels cut the text instead of widening the window.
    void textosLongosNaoAlargam()
    {
        TestDb::Fresh db(QStringLiteral("sqlite"), true);
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=3"), QStringLiteral("USER NAME=operador")});
        const QString longo = QStringLiteral("DESCRICAO MUITO LONGA ").repeated(7);
        for (const char* tabela : {"VALTA_VEN.PRODUTO", "VALTA_PCP.LINHA_PRODUCAO", "VALTA_PCP.PARAMETRO_LOTE",
                                   "VALTA_PCP.PARAMETRO_BALANCA_ITEM", "VALTA_MAT.ENDERECO_ALMOXARIFADO",
                                   "VALTA_PCP.TABELA_PCP", "VALTA_PEC.ESPECIE_GADO", "VALTA_PCP.PROCEDENCIA"})
            executa(QStringLiteral("UPDATE %1 SET DESCRICAO = :D").arg(QLatin1String(tabela)),
                    {{QStringLiteral("D"), longo}});
        auto board = std::make_unique<TF_PesagemDesossa>();
        F_PesagemDesossa = board.get();
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board.get()));
        const QSize tela(1024, 768);
        QVERIFY2(ajusta(board.get(), tela), qPrintable(QStringLiteral("board %1 wide").arg(board->width())));
        Dataset* ordens = board->Q_PesagemDesossa;
        for (int i = 0; i < ordens->recordCount(); ++i) {
            ordens->moveTo(i);
            if (ordens->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                break;
        }
        Roteiro avisos;
        auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(estacao.get()));
        QVERIFY(estacao->cmbOrdemProducao->currentText().contains(longo.left(40)));
        QVERIFY2(ajusta(estacao.get(), tela), qPrintable(QStringLiteral("station %1 wide").arg(estacao->width())));
        estacao.reset();
        F_PesagemDesossa = nullptr;
        board.reset();
    }
};

QTEST_MAIN(TestDisposicao)
#include "tst_disposicao.moc"
