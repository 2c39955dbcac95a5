// The weighing station driven as an operator uses it, on the demo plant with its scale played by a TCP server of
// the test or by the simulator on a pseudo-terminal: opening in each entry mode, the operator's rights, the scale
// list and selector, switching scales, live weights with their colours and the arming of the next box, product and
// lot entry, the closed-order lock and the release of ports on closing.
#include "../devices/Pty.h"
#include "../framework/ApoioFramework.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "devices/ConexaoBalanca.h"
#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/NumEdit.h"
#include "framework/U_Mensagem.h"
#include "framework/U_MensagemPadrao.h"
#include "platform/Query.h"
#include "weighing/DialogoPortaSerial.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_ControleParadaProducao.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/Peso.h"
#include "weighing/core/SessaoEstacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace
{

// Session parameters shared by the cases here. LANGUAGE=1 is what makes the literal texts below
// hold: captions and messages are compared in Portuguese, and weights with a decimal comma
// ("12,345"). Another language would need other literals throughout.
const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};
// Expected colours of the net weight: amber while the frame says the load is moving, green once it
// is stable. The third state, a negative net, is compared with Qt::red where it is needed.
const QColor kVerde(0x00, 0x80, 0x00), kAmarelo(0xC0, 0xA0, 0x00);

// Runs one statement, binding each map entry by its name. The cases use it to change the demo
// plant's rows behind the application's back, so the moment of the call matters: a change made in
// the callback given to Estacao is there when the board is created, a later one reaches only what
// is read afterwards.
void executa(const QString& sql, const QVariantMap& valores = {})
{
    Query q;
    q.sql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// Reads a single value straight from the database, so that expectations come from the tables and
// not from what the station displays. Callers that ask for a MAX wrap it in COALESCE, because MAX
// over no rows is NULL and an order without weighings has to count as 0.
QVariant valor(const QString& sql, const QVariantMap& valores = {})
{
    Query q;
    q.sql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.scalar();
}

// A TCP scale played by the test: every client is kept; frames go to the newest one.
struct BalancaTcp {
    // Owns the accepted sockets as well: nextPendingConnection returns children of the server, so
    // the pointers kept in the list below need no deletion of their own.
    QTcpServer servidor;
    QList<QTcpSocket*> clientes;
    // Listens on loopback with no port given, so the system picks a free one. It has to be
    // listening before porta() is written into the scale items, because the number does not exist
    // until then.
    BalancaTcp()
    {
        servidor.listen(QHostAddress::LocalHost);
        // The lambda keeps a pointer to this object, so a BalancaTcp has to stay where it was
        // built; the connection ends with the server, which is its sender.
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            // Takes everything that is waiting, as more than one client may be pending when the
            // signal is handled. The newest ends up last in the list, which is the one conectado()
            // and peso() look at.
            while (servidor.hasPendingConnections())
                clientes << servidor.nextPendingConnection();
        });
    }
    // The port chosen by the system, to be stored in IP_PORTA before the station opens its link.
    quint16 porta() const { return servidor.serverPort(); }
    // Looks at the state of the newest client and not just at the list, because closed sockets
    // stay in it: after the station switches scales or loses the link the list is still filled
    // while this turns false. The state changes while events are processed, hence the QTRY_ and
    // qWaitFor forms around it.
    bool conectado() const
    {
        return !clientes.isEmpty() && clientes.last()->state() == QAbstractSocket::ConnectedState;
    }
    // Positional frame: STX, 6 digits with 3 implied decimals, E stable or M moving, CR.
    void peso(double kg, bool estavel)
    {
        // Guards last() against an empty list. A failing QVERIFY records the failure but returns
        // only from this method, not from the case that called it.
        QVERIFY(conectado());
        // Example: 12.345 kg becomes 12345, padded to 012345, and the frame is STX, 012345, E, CR.
        // The rounding absorbs the binary error of the product by 1000. Weights must stay between
        // 0 and 999.999, since rightJustified pads but does not cut a seventh digit.
        const QByteArray q =
            "\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') + (estavel ? "E" : "M") + "\r";
        clientes.last()->write(q);
        // Hands the bytes to the system at once instead of waiting for the next turn of the event
        // loop, so two calls in a row put two frames on the wire in that order.
        clientes.last()->flush();
    }
};

// Reads the palette's WindowText role, the one a label draws its text with. The colour checks
// therefore depend on the station colouring its weights through the palette.
QColor corDe(QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

// The demo plant with this terminal's scale items pointing at the test's server, the board on the day's orders,
// and the operator's rights as the test sets them.
struct Estacao {
    // The order is the contract of this fixture: the server already listens and the session is
    // open when the body starts, then come the scale port, full rights, the case's own changes and
    // last the board. The callback therefore overrides the defaults set just before it, and the
    // board is created on the final rows.
    explicit Estacao(const QString& url, const std::function<void()>& antes = {}) : s(url, kSessao)
    {
        // Only the items with COMUNICACAO 'I' are redirected; the serial item keeps its port name,
        // which a case maps with mapeiaPorta when it wants a device there.
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE COMUNICACAO = 'I'"),
                {{QStringLiteral("P"), int(balanca.porta())}});
        // Starts with every right granted. A case that studies a missing right calls direitos
        // again from its callback, which replaces this row.
        direitos(1, 1, 1, 1);
        if (antes)
            antes();
        // The board is published through the global before it is shown, while the unique_ptr
        // beside it holds the ownership; the global itself owns nothing and has to be cleared by
        // the destructor.
        F_PesagemDesossa = new TF_PesagemDesossa();
        board.reset(F_PesagemDesossa);
        board->show();
    }
    // The station goes first because it works on the board's current row, then the global is
    // cleared, and only then is the board destroyed. After this body the members go in reverse
    // order, so the session and the TCP server outlive both windows. Resetting a station that a
    // case already closed, or never opened, does nothing.
    ~Estacao()
    {
        estacao.reset();
        F_PesagemDesossa = nullptr;
        board.reset();
    }
    // Static so that the callback can use it while the Estacao object is still under construction.
    // The four values are, in order, permission for manual weighing, permission for automatic
    // weighing, the manual flag and the reader flag.
    static void direitos(int permiteManual, int permiteAutomatica, int manual, int leitor)
    {
        // The row is tied to the user name that UsuarioBanco reports, not to the USER NAME given
        // in the session parameters.
        const QString usuario = UsuarioBanco();
        // Deleting before inserting lets the method run twice on one database, first from the
        // constructor and then from a callback, and still leave one row for the user.
        executa(QStringLiteral("DELETE FROM VALTA_RH.FUNCIONARIO WHERE USERNAME = :U"),
                {{QStringLiteral("U"), usuario}});
        // The next free key; with the table emptied by the deletion above, COALESCE makes it 1
        // instead of NULL.
        const int id =
            valor(QStringLiteral("SELECT COALESCE(MAX(ID_FUNCIONARIO), 0) + 1 FROM VALTA_RH.FUNCIONARIO")).toInt();
        executa(QStringLiteral(
                    "INSERT INTO VALTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_PESAGEM_DESOSSA_MANUAL, "
                    "PERMITIR_PESAGEM_DESOSSA_AUT, PESAGEM_DESOSSA_MANUAL, PESAGEM_DESOSSA_LEITOR) VALUES "
                    "(:I, :U, :A, :B, :C, :D)"),
                {{QStringLiteral("I"), id},
                 {QStringLiteral("U"), usuario},
                 {QStringLiteral("A"), permiteManual},
                 {QStringLiteral("B"), permiteAutomatica},
                 {QStringLiteral("C"), manual},
                 {QStringLiteral("D"), leitor}});
    }
    // The first started order of the day on the board's line, as the operator picks it.
    int escolheOrdemIniciada()
    {
        // Moving through the rows is the selection itself: the loop leaves the board on the order
        // it found, and the station opens for that current row. That is why many callers ignore
        // the returned id but still need the call.
        Dataset* d = board->Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                return d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt();
        }
        // No started order: the id is 0 and the board stays on the last row visited. A case that
        // needs the order checks for a value above 0.
        return 0;
    }
    // Opens the station for the board's current order (shown, not modal, so the test drives it).
    TF_PesagemDesossaDetalhe* abre()
    {
        // Construction alone does not load the scales (see criadaELiberadaSemAbrir); the list is
        // there after show(). Setting the global in between means it is already valid while the
        // window opens.
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->show();
        return estacao.get();
    }
    // Declared first so that it is built before the session and destroyed after the windows. The
    // station can then close its link while the server end still exists.
    BalancaTcp balanca;
    ModuleSession s;
    std::unique_ptr<TF_PesagemDesossa> board;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

// Sends the key to the child that has the focus, as a keyboard would, so it goes through that
// field before it reaches the window's shortcuts. With no focused child the window itself receives
// it.
void tecla(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key(key), mods);
}

} // namespace

// The cases are independent of each other: each one opens its own fresh demo database, changes the
// rows it needs and drives one station. They mix two ways of acting, real keys and clicks where
// the route matters, and direct calls to the station's entrada() handlers where only the result
// does.
class TestEstacao : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first case. Several of the cases that map a port call isolaPortas again
    // when they finish, after closing the station that was using it.
    void initTestCase() { isolaPortas(); }
    // Data given to initTestCase is global in Qt Test: each case runs once per backend added here,
    // and a case with rows of its own runs for every combination. The cases learn their backend
    // from TestDb::currentBackend().
    void initTestCase_data() { TestDb::addBackends(); }

    // The order in which the rules win can be read from the rows: a slaughter date on the order
    // forces the reader even over a manual default, a manual default without the right falls back
    // to the scale, and a line with no default opens on the scale.
    void abreEmCadaFormaEntrada_data()
    {
        // The first three columns are inputs, written to the database before the board is created;
        // the other five are what the open station has to show.
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("dataAbate");
        QTest::addColumn<bool>("direitoManual");
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("balancaVisivel");
        QTest::addColumn<bool>("f1Habilitado");
        QTest::addColumn<bool>("etiquetaVisivel");
        QTest::addColumn<bool>("pesoEditavel");
        using F = TF_PesagemDesossaDetalhe;
        QTest::newRow("scale") << "B" << false << true << int(F::Balanca) << true << true << false << false;
        // The empty text stands for a NULL in the column: the case converts it before binding.
        QTest::newRow("empty default") << "" << false << true << int(F::Balanca) << true << true << false << false;
        QTest::newRow("slaughter date") << "B" << true << true << int(F::Leitor) << false << false << true << false;
        QTest::newRow("manual") << "M" << false << true << int(F::Manual) << false << false << false << true;
        // The right is missing here, so "M" gives the same five results as "B". Compare with the
        // next row, where the right exists but the slaughter date decides.
        QTest::newRow("manual without rights")
            << "M" << false << false << int(F::Balanca) << true << true << false << false;
        QTest::newRow("manual with slaughter date")
            << "M" << true << true << int(F::Leitor) << false << false << true << false;
        QTest::newRow("reader") << "L" << false << true << int(F::Leitor) << false << false << true << false;
        // The one mode that shows both the scale and the label panel. F1 is disabled in it, as the
        // weighing is opened by a label reading.
        QTest::newRow("reader and scale")
            << "A" << false << true << int(F::LeitorEBalanca) << true << false << true << false;
    }
    void abreEmCadaFormaEntrada()
    {
        QFETCH(QString, padrao);
        QFETCH(bool, dataAbate);
        QFETCH(bool, direitoManual);
        QFETCH(int, forma);
        QFETCH(bool, balancaVisivel);
        QFETCH(bool, f1Habilitado);
        QFETCH(bool, etiquetaVisivel);
        QFETCH(bool, pesoEditavel);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // Captures by reference are fine here because the callback is called inside the
        // constructor and not kept for later.
        Estacao e(db.url(), [&] {
            // A null variant of string type is bound for the empty default, so the column becomes
            // NULL and not an empty text. There is no WHERE: every line gets the value, whichever
            // one the board selects.
            executa(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET FORMA_ENTRADA_PADRAO = :F"),
                    {{QStringLiteral("F"), padrao.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : padrao}});
            // Every order gets the same date or none, replacing what the demo plant holds;
            // otherwise a date already on the chosen order would decide the mode instead of the
            // row under test.
            executa(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET DATA_ABATE = :D"),
                    {{QStringLiteral("D"), dataAbate ? QVariant(QDateTime(QDate(2026, 12, 1), QTime(8, 0)))
                                                     : QVariant(QMetaType::fromType<QDateTime>())}});
            // Takes away both manual values and keeps automatic weighing and the reader, so a
            // difference in the result comes from the manual right alone.
            if (!direitoManual)
                Estacao::direitos(0, 1, 0, 1);
        });
        // Stops here when the plant has no started order, since the checks below would then
        // describe some other row.
        QVERIFY(e.escolheOrdemIniciada() > 0);
        TF_PesagemDesossaDetalhe* t = e.abre();
        QCOMPARE(t->windowTitle(), QStringLiteral("Detalhes Entrada Produção"));
        QCOMPARE(t->formaEntrada(), forma);
        QCOMPARE(t->grupoFormaEntrada->button(TF_PesagemDesossaDetalhe::Manual)->isEnabled(), direitoManual);
        QCOMPARE(t->cmbBalanca->isVisible(), balancaVisivel);
        QCOMPARE(t->SpeedButton10->isEnabled(), f1Habilitado);
        QCOMPARE(t->pnlEtiqueta->isVisible(), etiquetaVisivel);
        QCOMPARE(!t->Edit2->isReadOnly(), pesoEditavel);
        // Panel3 follows the scale selector: it is shown in the two modes that use a scale and
        // hidden in the other two.
        QCOMPARE(t->Panel3->isVisible(), balancaVisivel);
        QVERIFY(!t->sessao().pesando()); // every mode opens with the weighing closed
        // Reader and scale waits for a label reading to open the weighing: F1 stays disabled with its closing caption.
        QCOMPARE(t->SpeedButton10->text(), forma == TF_PesagemDesossaDetalhe::LeitorEBalanca
                                               ? QStringLiteral("F1-E&ncerrar")
                                               : QStringLiteral("F1-&Abrir"));
        if (balancaVisivel) {
            QVERIFY(t->cmbBalanca->isEnabled()); // two scale items
            QTRY_VERIFY(e.balanca.conectado());  // the default (TCP) scale is connected
            QVERIFY(t->Panel9->isVisible());
        }
        // Manual mode has no scale to wait for, so confirm is enabled from the start and the live
        // weight panel gives way to a typed weight and a quantity.
        if (forma == TF_PesagemDesossaDetalhe::Manual) {
            QVERIFY(t->B_Confirma->isEnabled());
            QVERIFY(!t->Panel9->isVisible());
            QVERIFY(t->Edit2->isVisible()); // the weight is typed
            QVERIFY(t->pnlQuantidade->isVisible());
        }
        // The demo reader types into the label field: "F12 - Manual " is ticked and hidden in reader modes.
        if (etiquetaVisivel) {
            QVERIFY(t->CheckBox2->isChecked());
            QVERIFY(!t->CheckBox2->isVisible());
            QVERIFY(t->Edit6->isEnabled()); // open for the reader's keystrokes
        }
    }

    // Two features depend on the scale items alone: the selector is enabled when there is
    // something to choose between, and the automatic box appears only for a scale that sends its
    // weight unasked.
    void seletorDeBalancaEAutomatica()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // A single scale item: the selector is shown but disabled; a request/answer scale never weighs
        // automatically.
        Estacao e(db.url(), [] {
            // Removing the serial item leaves the TCP one, so the update that follows, which has
            // no WHERE, turns the remaining scale into a request/answer one.
            executa(QStringLiteral("DELETE FROM VALTA_PCP.PARAMETRO_BALANCA_ITEM WHERE COMUNICACAO = 'S'"));
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET PROTOCOLO_CAPTURA_PESO = 1"));
        });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        QVERIFY(t->cmbBalanca->isVisible());
        QVERIFY(!t->cmbBalanca->isEnabled());
        // The fixture granted the right to automatic weighing, so it is the protocol that hides
        // and clears the box here. The next case varies the right with a continuous scale.
        QVERIFY(!t->CheckBox1->isVisible());
        QVERIFY(!t->CheckBox1->isChecked());
        // The waiting label belongs to request/answer scales; with the continuous scale of
        // automaticaSomenteComDireito it stays hidden.
        QVERIFY(t->lblAguardando->isVisible());
        QVERIFY(t->B_Confirma->isEnabled()); // a request/answer scale confirms its own packets
        QCOMPARE(t->FListaDeBalanca->size(), size_t(1));
    }

    void automaticaSomenteComDireito_data()
    {
        QTest::addColumn<int>("direito");
        QTest::newRow("allowed") << 1;
        QTest::newRow("not allowed") << 0;
    }
    // Varies the second right alone. Visible and ticked go together: with the right, automatic
    // weighing is on from the opening; without it the box is neither shown nor left ticked behind
    // the operator's back.
    void automaticaSomenteComDireito()
    {
        QFETCH(int, direito);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), [&] { Estacao::direitos(1, direito, 1, 1); });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        QCOMPARE(t->CheckBox1->isVisible(), direito == 1);
        QCOMPARE(t->CheckBox1->isChecked(), direito == 1);
        QVERIFY(!t->lblAguardando->isVisible());
        // The next piece's number: the order's highest + 1.
        const int maximo = valor(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                "ID_ORDEM_PRODUCAO = :O"),
                                 {{QStringLiteral("O"), t->quadro().ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO"))}})
                               .toInt();
        // The order is taken from the station itself, so the maximum belongs to the order it is
        // really on. An order without weighings has maximum 0 and starts at number 1.
        QCOMPARE(t->sessao().pesagem().numeroCarcaca, maximo + 1);
        QCOMPARE(t->edtNumeroCarcaca->text().toInt(), maximo + 1);
    }

    // Scale items and connections are not one to one. Items that name the same serial port share a
    // device, while TCP items on different ports get one each, so four items here end in three
    // devices.
    void listaDeBalancasPorChaveDeConexao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // Declared before the station so that its port is known when the item is inserted, and so
        // that it is still there at the end to see the link being closed.
        BalancaTcp outra;
        // The demo plant already uses item ids 1 (TCP, the default) and 2 (serial), so the new
        // rows take 3 and 4.
        Estacao e(db.url(), [&] {
            // A second serial item on COM1 and a second TCP scale on another address.
            executa(QStringLiteral(
                "INSERT INTO VALTA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
                "ID_BALANCA, DESCRICAO, PADRAO, COMUNICACAO, PORTA, CARACTER_ESTAB, POSICOES_ESTAB) VALUES (3, 1, 2, "
                "'Balança serial COM1 (2)', 0, 'S', 'COM1', '0', 3)"));
            executa(QStringLiteral(
                        "INSERT INTO VALTA_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, "
                        "ID_PARAMETRO_BALANCA, ID_BALANCA, DESCRICAO, PADRAO, COMUNICACAO, IP, IP_PORTA) VALUES (4, 1, "
                        "1, 'Balança da expedição', 0, 'I', '127.0.0.1', :P)"),
                    {{QStringLiteral("P"), int(outra.porta())}});
        });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        // COM1 (two items), then the two TCP addresses: three devices, addressed by INDICE.
        QCOMPARE(t->FListaDeBalanca->size(), size_t(3));
        // The position in the list matters because the items point to their device by index: the
        // shared serial port comes first, then the two TCP scales.
        QVERIFY(qobject_cast<QSerialPort*>((*t->FListaDeBalanca)[0]));
        QVERIFY(qobject_cast<QTcpSocket*>((*t->FListaDeBalanca)[1]));
        QVERIFY(qobject_cast<QTcpSocket*>((*t->FListaDeBalanca)[2]));
        QCOMPARE(t->cmbBalanca->count(), 4);
        QCOMPARE(t->cmbBalanca->currentData().toInt(), 1); // the default item first

        // Switching to the other TCP scale: its frames are shown, the first link is closed.
        QTRY_VERIFY(e.balanca.conectado());
        // The weighing has to be open for a frame to reach the display; pesoAoVivoCoresEArmacao
        // shows that a closed one ignores them.
        t->SpeedButton10->click(); // open the weighing
        QVERIFY(t->sessao().pesando());
        // Both weights in this case are sent as moving. A stable one could be taken by automatic
        // weighing as a box to confirm, and this case is about which link is being read.
        e.balanca.peso(4.0, false);
        QTRY_COMPARE(t->Label8->text(), QStringLiteral("4,000"));
        // The combo box keeps the item's id as data, so the position has to be looked up from it;
        // 4 is the second TCP scale inserted above.
        const int i = t->cmbBalanca->findData(4);
        t->cmbBalanca->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // Emitting it by hand is what makes the station switch scales; the same pair of lines is
        // used wherever a case picks a scale.
        emit t->cmbBalanca->activated(i);
        QTRY_VERIFY(outra.conectado());
        // The first server still holds its socket in the list, so this turns true only when the
        // station has really dropped the old link.
        QTRY_VERIFY(!e.balanca.conectado());
        outra.peso(7.25, false);
        QTRY_COMPARE(t->Label8->text(), QStringLiteral("7,250"));

        // Closing the station releases every link.
        e.estacao.reset();
        QTRY_VERIFY(!outra.conectado());
    }

    // Walks one scale through a whole cycle: frames ignored while closed, empty platform, moving
    // load, stable load confirmed once, the same load ignored, platform emptied, next load
    // confirmed. The steps depend on each other, as the arming left by one decides what the next
    // may do.
    void pesoAoVivoCoresEArmacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        // Counts confirmations and keeps the weight seen at each one. With OnConfirma replaced,
        // nothing is recorded in the database, so the case measures when the station confirms and
        // not what it stores.
        int confirmacoes = 0;
        QList<double> pesos;
        // The confirmation records the box and disarms until the scale is emptied.
        t->OnConfirma = [&] {
            ++confirmacoes;
            // The net weight has to be read inside the callback, while the offered box is still in
            // the field.
            pesos << t->Edit2->Value();
            t->estado().Nova_Pesagem = false;
        };
        QTRY_VERIFY(e.balanca.conectado());
        QVERIFY(t->CheckBox1->isChecked());
        // The tare is the sum of trolley, hook rack and balance beam. The label shows it with a
        // minus sign and three decimals: 1.85 would read "-1,850".
        const double tara = t->NumEdit1->Value() + t->edtTaraGancheira->Value() + t->edtTaraBalancim->Value();
        QCOMPARE(t->Label19->text(), QStringLiteral("-") + QString::number(tara, 'f', 3).replace(u'.', u','));

        // Closed weighing: frames are not shown.
        e.balanca.peso(5.0, true);
        // A fixed wait, because the absence of an event cannot be polled for: the frame gets its
        // time to arrive and must have caused nothing.
        QTest::qWait(100);
        QCOMPARE(confirmacoes, 0);

        tecla(t, Qt::Key_F1);
        QVERIFY(t->sessao().pesando());
        QCOMPARE(t->SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
        // An empty platform reads 0 gross, so the net is minus the tare. The frame is marked
        // stable and still must not confirm anything, which the counter checked a few lines below
        // proves.
        e.balanca.peso(0, true); // empty scale
        QTRY_COMPARE(t->Label8->text(), QStringLiteral("0,000"));
        QCOMPARE(corDe(t->Label22), QColor(Qt::red)); // negative net
        // Same weight twice, first moving and then stable, so that the change of colour and the
        // confirmation can come from the stability mark alone.
        e.balanca.peso(12.345, false);
        QTRY_COMPARE(t->Label8->text(), QStringLiteral("12,345"));
        QCOMPARE(corDe(t->Label22), kAmarelo);
        QCOMPARE(confirmacoes, 0);
        e.balanca.peso(12.345, true);
        QTRY_COMPARE(confirmacoes, 1);
        QCOMPARE(corDe(t->Label22), kVerde);
        QCOMPARE(t->Label22->text(), QString::number(12.345 - tara, 'f', 3).replace(u'.', u','));
        // The expected value is rounded to the gram, as the station's is: with a tare of 1.85 it
        // would be 10.495. value(0) gives 0 for an empty list, so a missing confirmation shows as
        // a failed comparison and not as a crash.
        QCOMPARE(pesos.value(0), std::round((12.345 - tara) * 1000) / 1000);

        // The same box still on the scale is not offered again; once emptied, the next box is.
        e.balanca.peso(12.345, true);
        e.balanca.peso(12.345, true);
        QTest::qWait(150);
        QCOMPARE(confirmacoes, 1);
        // Arms the station again. The platform need not read exactly zero nor be stable: 0.2 kg on
        // a moving frame counts as emptied.
        e.balanca.peso(0.2, false);
        // Sent right behind the previous frame, so both may arrive in one read. They have to be
        // split and handled in order, or the second box would not be offered.
        e.balanca.peso(8.5, true);
        QTRY_COMPARE(confirmacoes, 2);
        QCOMPARE(pesos.value(1), std::round((8.5 - tara) * 1000) / 1000);

        // F1 again closes the weighing.
        tecla(t, Qt::Key_F1);
        QVERIFY(!t->sessao().pesando());
        QCOMPARE(t->SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
    }

    // The serial path end to end: the simulator writes frames on a pseudo-terminal, COM1 is mapped
    // to it and the station opens it as a serial port. Starting from the TCP scale also shows that
    // changing scales closes the earlier link.
    void balancaSerialNoPty()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Simulador sim({QStringLiteral("--pty"), QStringLiteral("--format"), QStringLiteral("toledo"),
                       QStringLiteral("--weight"), QStringLiteral("7.5"), QStringLiteral("--interval"),
                       QStringLiteral("50")});
        // Mapped before the station exists, so the name COM1 already leads to the simulator when
        // the item is chosen.
        mapeiaPorta(QStringLiteral("COM1"), sim.endereco());
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        const int i = t->cmbBalanca->findData(2);
        // findData returns -1 for an unknown id, and -1 would clear the selection; this names the
        // real cause instead of a later failure.
        QVERIFY(i >= 0);
        t->cmbBalanca->setCurrentIndex(i);
        emit t->cmbBalanca->activated(i);
        // A serial port opens within the call, so these checks need no waiting, unlike a TCP link,
        // which completes only while events run.
        auto* porta = qobject_cast<QSerialPort*>(t->conexaoBalanca->dispositivo());
        QVERIFY(porta);
        QVERIFY(porta->isOpen());
        QTRY_VERIFY(!e.balanca.conectado()); // the TCP link was closed
        t->CheckBox1->setChecked(false);     // the link is watched here: no product, nothing to confirm
        tecla(t, Qt::Key_F1);
        QTRY_COMPARE(t->Label8->text(), QStringLiteral("7,500"));
        // The station is closed first, so it lets go of the port while the mapping and the
        // simulator are still in place.
        e.estacao.reset();
        isolaPortas();
    }

    void ligacaoPerdidaRetiraOPeso_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::newRow("pty") << true;
        QTest::newRow("tcp") << false;
    }
    // The same story for two kinds of link, with identical frames, so that any difference would
    // lie in how the loss and the return are noticed.
    void ligacaoPerdidaRetiraOPeso()
    {
        // The scale's link goes while a box is offered: the station withdraws the weight (no live weight on the
        // panel, nothing to confirm, disarmed) and says so; once the scale is back its weight is live again, and
        // the next box is offered after the scale was emptied.
        QFETCH(bool, serial);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        QTemporaryDir dir;
        // COM1 is mapped to a path inside the temporary directory and not to the terminal itself.
        // Repointing that path later makes a new terminal appear under the same port name, much as
        // a cable plugged in again would.
        const QString link = dir.filePath(QStringLiteral("com1"));
        auto pty = std::make_unique<Pty>();
        apontaLink(link, pty->caminho());
        mapeiaPorta(QStringLiteral("COM1"), link);
        // The serial item read by the generic routine, with the positional frame of the TCP scale.
        Estacao e(db.url(), [] {
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET ID_BALANCA = 1, CARACTER_ESTAB = 'E', "
                                   "POSICOES_ESTAB = 8 WHERE ID_PARAMETRO_BALANCA_ITEM = 2"));
        });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        t->conexaoBalanca->setSilencioMs(0);
        if (serial) {
            const int i = t->cmbBalanca->findData(2);
            t->cmbBalanca->setCurrentIndex(i);
            emit t->cmbBalanca->activated(i);
            QVERIFY(t->conexaoBalanca->conectada());
        } else {
            QTRY_VERIFY(e.balanca.conectado());
        }
        // Writes the same frame to whichever link is under test. The terminal is captured by
        // reference, so after it is replaced further down the same lambda writes to the new one.
        const auto envia = [&](double kg, bool estavel) {
            if (!serial)
                return e.balanca.peso(kg, estavel);
            pty->escrever("\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') +
                          (estavel ? "E" : "M") + "\r");
        };
        // A continuous scale repeats its frame; so does the test while it waits for the offer, so a busy machine
        // never trips the silence watch in between.
        const auto ofereceEstavel = [&](double kg) {
            // Repeats the frame every 250 ms for up to 15 s and returns whether the box was
            // offered. The result is handed back and not checked here, because a QVERIFY inside a
            // lambda would leave the lambda only and let the case go on.
            QElapsedTimer espera;
            espera.start();
            while (!t->B_Confirma->isEnabled() && espera.elapsed() < 15000) {
                envia(kg, true);
                QTest::qWait(250);
            }
            return t->B_Confirma->isEnabled();
        };
        // Net of a gross weight, rounded to the gram. The tares are read from the fields at each
        // call, so it follows them if the product changes them.
        const auto liquido = [t](double bruto) {
            return std::round(
                       (bruto - t->NumEdit1->Value() - t->edtTaraGancheira->Value() - t->edtTaraBalancim->Value()) *
                       1000) /
                   1000;
        };
        t->CheckBox1->setChecked(false); // the offer waits for the operator
        tecla(t, Qt::Key_F1);
        QVERIFY(t->sessao().pesando());
        // Starts from a nearly empty platform, so the stable frames that follow are a new box
        // being put on it.
        envia(0.2, false);
        QVERIFY(ofereceEstavel(12.345));
        QCOMPARE(t->Edit2->Value(), liquido(12.345));
        // isHidden is used for the notice because it tells whether the label itself was hidden,
        // without mixing in the visibility of the panels around it.
        QVERIFY(t->lblConexao->isHidden());

        // Two ways to lose a link: the terminal is hung up and its path led to a missing file, so
        // the port cannot be opened again too early; or the server closes its side, and the
        // station is free to connect again.
        if (serial) {
            pty->desligar();
            apontaLink(link, dir.filePath(QStringLiteral("ausente"))); // the old pty number may be reused
        } else {
            e.balanca.clientes.last()->close();
        }
        QTRY_VERIFY(!t->lblConexao->isHidden());
        // Only the beginning is compared, as what follows the colon depends on the kind of link.
        QVERIFY2(t->lblConexao->text().startsWith(QStringLiteral("Balança sem comunicação: ")),
                 qPrintable(t->lblConexao->text()));
        // The loss has to be felt everywhere at once: button, field, offered weight, arming and
        // display. The dashes differ from "0,000" on purpose of meaning: they say that no reading
        // exists, while zero would be a reading of an empty scale.
        QVERIFY(!t->B_Confirma->isEnabled());
        QCOMPARE(t->Edit2->Value(), 0.0);
        QCOMPARE(t->sessao().pesoOferecido(), Peso());
        QVERIFY(!t->sessao().novaPesagem());
        QCOMPARE(t->Label8->text(), QStringLiteral("---"));
        QCOMPARE(t->Label22->text(), QStringLiteral("---"));

        // The station has to come back by itself; nothing is clicked here. A serial port gets up
        // to 5 s to be opened again on the new terminal, while a returning TCP client is appended
        // to the list and becomes the one that conectado() examines.
        if (serial) {
            pty = std::make_unique<Pty>();
            apontaLink(link, pty->caminho());
            QTRY_VERIFY_WITH_TIMEOUT(t->conexaoBalanca->conectada(), 5000);
        } else {
            QTRY_VERIFY(e.balanca.conectado());
        }
        // The weight is live again but the station is still disarmed by the loss, so the same
        // stable box is displayed and not offered. It takes the lighter frame below to arm it.
        envia(12.345, true);
        QTRY_COMPARE(t->Label8->text(), QStringLiteral("12,345"));
        QVERIFY(t->lblConexao->isHidden());
        QVERIFY(!t->B_Confirma->isEnabled()); // the box left on the scale is not offered again
        envia(0.2, false);
        QVERIFY(ofereceEstavel(8.5));
        QCOMPARE(t->Edit2->Value(), liquido(8.5));
        e.estacao.reset();
        isolaPortas();
    }

    void leituraFixaPelaLinhaDaEstacao()
    {
        // A fixed-model scale reads the board's station row (model, framing, stability character) and the board's
        // decimal places, 2 when the row has none: the TOLEDO weight field 001234 reads 12.34 kg.
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // The simulator's 1.234 kg leaves as the digits 001234. Read with two decimals they become
        // 12.34, shown with three as "12,340". With three decimals the display would read "1,234",
        // so the expected text tells the fallback apart from the plain reading.
        Simulador sim({QStringLiteral("--pty"), QStringLiteral("--format"), QStringLiteral("toledo"),
                       QStringLiteral("--weight"), QStringLiteral("1.234"), QStringLiteral("--interval"),
                       QStringLiteral("50")});
        mapeiaPorta(QStringLiteral("COM1"), sim.endereco());
        // NULL is set in the callback because the decimal places come from the board, which has to
        // be created after the change.
        Estacao e(db.url(),
                  [] { executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA SET NUMERO_DECIMAIS = NULL")); });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        const int i = t->cmbBalanca->findData(2);
        t->cmbBalanca->setCurrentIndex(i);
        emit t->cmbBalanca->activated(i);
        t->CheckBox1->setChecked(false); // the reading is watched here: no product, nothing to confirm
        tecla(t, Qt::Key_F1);
        QTRY_COMPARE(t->Label8->text(), QStringLiteral("12,340"));
        // Green needs a stable reading and a positive net, so this also proves that the stability
        // of a fixed-model frame was understood.
        QTRY_COMPARE(corDe(t->Label22), kVerde);
        e.estacao.reset();
        isolaPortas();
    }

    // Leaving the product field is what brings in everything that hangs on the product: three
    // tares, the average weight and the minimum. The second half checks the two codes that must
    // not do so.
    void produtoDefineTarasEPesoMinimo()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), [] {
            // The minimum is a percentage of the product's PESO_BRUTO: 50 per cent of 20 kg gives
            // the 10 kg expected below.
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET LIMITE_PESO_MINIMO = 50, TARA_FIXA_DESOSSA = 0"));
        });
        const int ordem = e.escolheOrdemIniciada();
        const QString codigo =
            valor(QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_VEN.PRODUTO P ON "
                                 "P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO WHERE O.ID_ORDEM_PRODUCAO = :O"),
                  {{QStringLiteral("O"), ordem}})
                .toString();
        // The board is already open, but the product is read when its code is left, so this change
        // is in time. The container flag is cleared because a container would replace the trolley
        // and hook-rack tares.
        executa(
            QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET PESO_BRUTO = 20, TARA_CARRETILHA = 1.25, TARA_GANCHEIRA "
                           "= 0.5, TARA_BALANCIM = 0.1, UTILIZA_RECIPIENTE_INDUSTRIAL = 0 WHERE CODIGO_PRODUTO = :C"),
            {{QStringLiteral("C"), codigo}});
        TF_PesagemDesossaDetalhe* t = e.abre();
        t->Edit3->setText(codigo);
        // setText does not make the field behave as if the operator had left it, so the handler is
        // called directly.
        t->entrada().saiProduto();
        QVERIFY(!t->sessao().pesagem().v_erro);
        QCOMPARE(t->NumEdit1->Value(), 1.25);
        QCOMPARE(t->edtTaraGancheira->Value(), 0.5);
        QCOMPARE(t->edtTaraBalancim->Value(), 0.1);
        // 1.25 + 0.5 + 0.1 = 1.85, shown as an amount to subtract.
        QCOMPARE(t->Label19->text(), QStringLiteral("-1,850"));
        // The session keeps weights as Peso, here built from grams, while estado() holds the same
        // minimum as a plain number of kilograms. Both have to be filled from the product.
        QCOMPARE(t->sessao().pesagem().pesoMedioProduto, Peso::gramas(20000));
        QCOMPARE(t->sessao().pesagem().pesoMinimo, Peso::gramas(10000));
        QCOMPARE(t->estado().PesoMinimoBalanca, 10.0);
        QVERIFY(!t->lblDescricaoProduto->text().isEmpty());

        // "0" does nothing.
        t->sessao().pesagem().v_erro = false;
        t->Edit3->setText(QStringLiteral("0"));
        t->entrada().saiProduto();
        QVERIFY(!t->sessao().pesagem().v_erro);
        QCOMPARE(t->NumEdit1->Value(), 1.25);

        // A code the order does not accept is refused with its message.
        Roteiro r;
        QString texto;
        r.quando("TF_Mensagem", [&](QWidget* w) {
            texto = static_cast<TF_Mensagem*>(w)->lblPnlMsg->text();
            static_cast<TF_Mensagem*>(w)->btnOkMsg->click();
        });
        // The quote and the dashes are ordinary characters of the code: the lookup finds no such
        // product and the message repeats them unchanged.
        t->Edit3->setText(QStringLiteral("99'; --"));
        t->entrada().saiProduto();
        QVERIFY(r.terminou());
        QVERIFY(t->sessao().pesagem().v_erro);
        QCOMPARE(texto, QStringLiteral("O Produto 99'; -- não está cadastrado como Matéria-Prima na OP ") +
                            t->quadro().ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString() +
                            QStringLiteral("! Verifique!"));
    }

    // Stock-control version 2: entry modes hidden, the lot follows the order; an order of operation "R" keeps the
    // product field editable once picked in the selector, another order makes it read-only.
    void versao2ProdutoSegueOrdem()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), [] {
            // The version, the reclassification parameter and the operation are set together
            // because the product field depends on the combination, not on one of them.
            executa(QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET VERSAO_CONTROLE_ESTOQUE = 2"));
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET RECLAS_PRODUTOS_ENTR_DESOSSA = 0"));
            executa(QStringLiteral("UPDATE VALTA_PCP.TABELA_PCP SET OPERACAO = 'R'"));
        });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        QCOMPARE(t->configuracao().versaoControleEstoque, 2);
        QVERIFY(!t->cxRadioGroup1->isVisible());
        QVERIFY(t->Edit4->isReadOnly());
        QVERIFY(!t->SpeedButton12->isEnabled());
        QVERIFY(t->Edit3->isReadOnly()); // operation R: the reclassification parameter alone decides at opening
        // The current index is emitted just below, so there has to be an entry behind it.
        QVERIFY(t->cmbOrdemProducao->count() > 0);
        // Picks the order that is already selected. activated is emitted for such a choice too,
        // and it is then that operation R opens the product field which the opening had left
        // read-only.
        emit t->cmbOrdemProducao->activated(t->cmbOrdemProducao->currentIndex());
        QVERIFY(!t->Edit3->isReadOnly());
        QVERIFY(t->SpeedButton1->isEnabled());

        executa(QStringLiteral("UPDATE VALTA_PCP.TABELA_PCP SET OPERACAO = 'C'"));
        // The loaded row is changed along with the table, so the outcome does not depend on which
        // of the two the station consults when the order is picked.
        t->Q_OrdemProducao->edit();
        t->Q_OrdemProducao->setValue(QStringLiteral("OPERACAO"), QStringLiteral("C"));
        t->Q_OrdemProducao->post();
        emit t->cmbOrdemProducao->activated(t->cmbOrdemProducao->currentIndex());
        QVERIFY(t->Edit3->isReadOnly());
        // Going to an order whose product may not be typed has to empty the field too, or a code
        // entered for the earlier order would stay in it without a way to edit it.
        QVERIFY(t->Edit3->text().isEmpty());
        QVERIFY(!t->SpeedButton1->isEnabled());
    }

    // The product search lists what the order accepts (its values bound, also through a search in the dialog); the
    // chosen code is checked like a typed one.
    void pesquisaDeProduto()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        // Taken from the station's own order, so the list is bound to contain it and the search
        // leads to a single row.
        const QString codigo = t->quadro().ordemEstacao(QStringLiteral("CODIGO_PRODUTO")).toString();
        int listados = 0;
        Roteiro r;
        // Registered before the click, since the search dialog keeps the click from returning
        // until it closes. The count is taken first because the search afterwards narrows the same
        // query.
        r.quando("TF_PesquisaGlobal5", [&](QWidget* w) {
            auto* d = static_cast<TF_PesquisaGlobal5*>(w);
            listados = d->Query->recordCount();
            d->ComboBox1->setCurrentIndex(0); // "Código"
            d->Word_Search->setText(codigo);
            d->Localizar(); // one row left: chosen at once
        });
        t->SpeedButton1->click();
        QVERIFY2(r.terminou(), qPrintable(r.textos.join(u'|')));
        QVERIFY(listados >= 1);
        QCOMPARE(t->Edit3->text(), codigo);
        // The chosen code went through the same check as a typed one: no error left behind and a
        // description found.
        QVERIFY(!t->sessao().pesagem().v_erro);
        QVERIFY(!t->lblDescricaoProduto->text().isEmpty());
    }

    // A product weighed in an industrial container: the container panel replaces the trolley and hook-rack tares,
    // and the tare is the container's weight plus the rods.
    void recipienteIndustrialDefineTara()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), [] {
            executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET UTILIZA_RECIPIENTE_INDUSTRIAL = 1, TARA_VARA = 0.5"));
        });
        // No code is typed: the order's own product, read at the opening, is enough to swap the
        // panels.
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        QVERIFY(t->pnlRecipiente->isVisible());
        QVERIFY(!t->pnlTaraGancheira->isVisible());
        QVERIFY(t->cmbRecipiente->count() > 0);
        // The weight of the container on the query's current row, read from the data and not
        // written as a number, so the case does not depend on the demo plant's containers.
        const double pesoRecipiente = t->Estacao->Q_RecipienteIndustrial->value(QStringLiteral("PESO")).toDouble();
        t->edtQtdeVara->setValue(4);
        // setValue does not emit editingFinished, and the total is worked out when the field is
        // finished, so the signal is given by hand.
        emit t->edtQtdeVara->editingFinished();
        // Four rods of 0.5 kg add 2 kg to the container's own weight.
        const double tara = pesoRecipiente + 4 * 0.5;
        QCOMPARE(t->sessao().taras().recipienteTotal, Peso::kg(tara));
        // The trolley and the rack have to go to zero and not just out of sight, or their tares
        // would still be part of a sum with the container's.
        QCOMPARE(t->NumEdit1->Value(), 0.0);
        QCOMPARE(t->edtTaraGancheira->Value(), 0.0);
        QCOMPARE(t->Label19->text(), QStringLiteral("-") + QString::number(tara, 'f', 3).replace(u'.', u','));
        QCOMPARE(t->estado().taraTotal(), tara);           // what the scale reading subtracts
        QCOMPARE(t->sessao().taraTotal(), Peso::kg(tara)); // what the registration records

        // A product without a container afterwards: the container no longer counts in any tare.
        executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET UTILIZA_RECIPIENTE_INDUSTRIAL = 0"));
        // Applies the panels for the product now in the field, after its row was changed in the
        // table.
        t->entrada().habilitaPaineisTara(t->Edit3->text().trimmed());
        QVERIFY(!t->pnlRecipiente->isVisible());
        QCOMPARE(t->sessao().taras().recipienteTotal, Peso());
        // Two totals exist, one in the state the scale reading uses and one in the session that
        // registers. If they drift apart the weight on the display is not the weight recorded.
        QCOMPARE(t->sessao().taraTotal().emKg(), t->estado().taraTotal());
    }

    // Function keys and their buttons move the operator between fields, closing an open weighing on the way (F7
    // only moves to the weight; the Ctrl keys only move).
    void teclasDeFuncaoMovemOFoco()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        // Makes the window the active one so that setFocus gives a real keyboard focus to its
        // fields.
        QApplication::setActiveWindow(t);
        // One row per key: the shortcut, the button that does the same or null, the field that
        // must receive the focus, and whether an open weighing has to end on the way.
        const struct {
            int tecla;
            Qt::KeyboardModifiers mods;
            QAbstractButton* botao;
            QWidget* alvo;
            bool fecha;
        } casos[] = {{Qt::Key_F2, Qt::NoModifier, t->SpeedButton9, t->Edit3, true},
                     {Qt::Key_F3, Qt::NoModifier, t->SpeedButton8, t->DBLookupComboBox1, true},
                     {Qt::Key_F4, Qt::NoModifier, t->SpeedButton7, t->cmbTipificacao, true},
                     {Qt::Key_F6, Qt::NoModifier, t->SpeedButton6, t->cmbQualidade, true},
                     {Qt::Key_F11, Qt::NoModifier, t->SpeedButton13, t->Edit4, true},
                     {Qt::Key_F7, Qt::NoModifier, t->SpeedButton5, t->Edit2, false},
                     {Qt::Key_F3, Qt::ControlModifier, nullptr, t->Edit3, false},
                     {Qt::Key_F2, Qt::ControlModifier, nullptr, t->Edit4, false}};
        // F2 and F3 appear twice with different targets, plain and with Ctrl, so the modifier has
        // to be looked at: plain F3 goes to DBLookupComboBox1 and ends the weighing, Ctrl+F3 goes
        // to Edit3 and leaves it open.
        for (const auto& c : casos) {
            for (const bool clique : {false, true}) {
                if (clique && !c.botao)
                    continue;
                const QString caso = QStringLiteral("%1 %2").arg(c.alvo->objectName(), clique ? QStringLiteral("click")
                                                                                              : QStringLiteral("key"));
                // Parks the focus on the grid before each step, so that finding it on the target
                // proves a move and not a leftover from the step before.
                t->cxGrid1->setFocus();
                // F1 is a toggle. After a step that leaves the weighing open, another F1 would
                // close it, so it is pressed only when needed.
                if (!t->sessao().pesando())
                    tecla(t, Qt::Key_F1); // open the weighing
                QVERIFY2(t->sessao().pesando(), qPrintable(caso));
                if (clique)
                    QTest::mouseClick(c.botao, Qt::LeftButton);
                else
                    tecla(t, c.tecla, c.mods);
                QVERIFY2(t->focusWidget() == c.alvo, qPrintable(caso));
                // Exactly one of the two must be true: the weighing is still open, or the row says
                // that it closes.
                QVERIFY2(t->sessao().pesando() != c.fecha, qPrintable(caso));
                if (c.fecha)
                    QCOMPARE(t->SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
            }
        }
    }

    // Without yield control "F11-&Lote" is disabled: its key does nothing, the weighing stays open.
    void f11DesabilitadoNaoFechaAPesagem()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // This setting is what disables the F11 button; in loteInexistenteRecusado it is 1 and the
        // lot field is enabled.
        Estacao e(db.url(), [] { executa(QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET UTILIZA_RENDIMENTO = 0")); });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        QApplication::setActiveWindow(t);
        QVERIFY(!t->SpeedButton13->isEnabled());
        tecla(t, Qt::Key_F1);
        QVERIFY(t->sessao().pesando());
        // The key has to respect the disabled state of its button. If it did not, the weighing
        // would end and the focus would jump to the lot field.
        tecla(t, Qt::Key_F11);
        QVERIFY(t->sessao().pesando());
        QCOMPARE(t->SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
        QVERIFY(t->focusWidget() != t->Edit4);
    }

    // The board's order is current from the start even when the station lists another order first: the next
    // weighing number is that order's, and a product moved by label is that order's product.
    void abreNaOrdemEscolhidaNoQuadro()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        Dataset* d = e.board->Q_PesagemDesossa;
        // Reads the rows by position without moveTo, so looking for the started orders does not
        // change the board's current one. The ids are sorted, which makes first and last the
        // lowest and the highest.
        auto iniciadas = [d] {
            QList<int> ids;
            for (int i = 0; i < d->recordCount(); ++i)
                if (d->rows()[i].values[d->indexOf(QStringLiteral("SITUACAO_TABELA_PCP"))].toString() ==
                    QLatin1String("Iniciada"))
                    ids << d->rows()[i].values[d->indexOf(QStringLiteral("ID_ORDEM_PRODUCAO"))].toInt();
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        QVERIFY(iniciadas().size() >= 2);
        // The highest id is chosen on purpose: the station lists the lowest first, so taking the
        // first row by mistake would be noticed.
        const int primeira = iniciadas().first(), escolhida = iniciadas().last();
        const QString sqlProduto =
            QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_VEN.PRODUTO P JOIN VALTA_PCP.ORDEM_PRODUCAO O ON "
                           "O.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO WHERE O.ID_ORDEM_PRODUCAO = :O");
        const QString produto = valor(sqlProduto, {{QStringLiteral("O"), escolhida}}).toString().trimmed();
        // A precondition on the data: if both orders had the same product, or the same highest
        // number as checked below, the final comparisons would pass for the wrong order too.
        QVERIFY(produto != valor(sqlProduto, {{QStringLiteral("O"), primeira}}).toString().trimmed());
        auto maximo = [](int ordem) {
            return valor(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                        "ID_ORDEM_PRODUCAO = :O"),
                         {{QStringLiteral("O"), ordem}})
                .toInt();
        };
        QVERIFY(maximo(primeira) != maximo(escolhida));
        // Marks the chosen order's product as moved by label, the case in which the station fills
        // the product field from the order.
        executa(
            QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'L' WHERE SEQUENCIAL_PRODUTO = "
                           "(SELECT SEQUENCIAL_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = :O)"),
            {{QStringLiteral("O"), escolhida}});
        executa(QStringLiteral("UPDATE VALTA_PCP.ORDEM_PRODUCAO SET DATA_ABATE = NULL")); // opens in Balança
        // Loads the board again so that it carries the changed rows. The current row may differ
        // after that, so the chosen order is located by its id.
        e.board->B_LocalizaClick();
        d->moveTo(QuadroEstacao::linhaDaOrdem(d, escolhida));
        TF_PesagemDesossaDetalhe* t = e.abre();
        // Confirms the premise: the station's own list does start with the other order. The checks
        // after it then show that the station moved to the board's choice.
        QCOMPARE(t->Q_OrdemProducao->rows()[0]
                     .values[t->Q_OrdemProducao->indexOf(QStringLiteral("ID_ORDEM_PRODUCAO"))]
                     .toInt(),
                 primeira);
        QCOMPARE(t->quadro().ordemEstacao(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), escolhida);
        QCOMPARE(t->sessao().pesagem().numeroCarcaca, maximo(escolhida) + 1);
        QCOMPARE(t->edtNumeroCarcaca->text().toInt(), maximo(escolhida) + 1);
        QCOMPARE(t->Edit3->text().trimmed(), produto);
        QVERIFY(t->btnOp->isVisible());
    }

    // Every refusal of the station comes after the error sound.
    void somDeErroAntesDasRecusas()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // Production control is switched off because F1 looks at the order's situation only
        // without it; controleDeProducaoNaoConfereSituacao shows the other side.
        Estacao e(db.url(),
                  [] { executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET UTILIZA_CONTROLE_PRODUCAO = 0")); });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        // Records sounds instead of playing them, so they can be counted at any moment.
        Apoio::TocadorGravador som;
        QList<int> sonsAoMostrar;
        auto conta = [&](QWidget* w) {
            // Counts the sounds at the instant the box is on screen. Measured after the call, a
            // sound played behind the box would be counted as well. Closing the box lets the
            // waiting call go on.
            sonsAoMostrar << som.bipes + int(som.tocados.size());
            w->close();
        };
        Roteiro r;
        // Two boxes are expected, one for the lot and one for F1, so the handler is queued twice.
        r.quando("QMessageBox", conta).quando("QMessageBox", conta);
        t->Edit4->setText(QStringLiteral("987654")); // a lot of another family
        t->entrada().saiLote();
        Dataset* linha = F_PesagemDesossa->Q_PesagemDesossa; // the order closed meanwhile: F1 refuses
        linha->edit();
        linha->setValue(QStringLiteral("SITUACAO"), QStringLiteral("A"));
        linha->post();
        // The refused lot has disabled F1, so it is enabled again to reach the second refusal.
        t->SpeedButton10->setEnabled(true);
        t->entrada().f1();
        QVERIFY(r.terminou());
        // One sound before the first box and a second before the next. Sounds that came after
        // their boxes would give 0 and 1.
        QCOMPARE(sonsAoMostrar, (QList<int>{1, 2}));
    }

    // A logoff at a stop declared from the station ends the station too: its scale link is closed and the board
    // closes behind it.
    void logoffNaParadaFechaAEstacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        bool conectada = false;
        Roteiro r;
        // The whole dialogue is prepared ahead, because the click on the board does not return
        // until the station has closed: wait for the link, press stop, press logoff, answer yes.
        // The station is created by the board here, so the fixture's own pointer stays empty.
        r.quando("TF_PesagemDesossaDetalhe",
                 [&](QWidget* w) {
                     // The result is kept and checked after the click: a failing check inside the
                     // handler would leave the windows open and the click waiting.
                     conectada = QTest::qWaitFor([&] { return e.balanca.conectado(); }, 5000);
                     static_cast<TF_PesagemDesossaDetalhe*>(w)->b_parar->click();
                 })
            .quando("TF_ControleParadaProducao",
                    [](QWidget* w) { static_cast<TF_ControleParadaProducao*>(w)->B_Logoff->click(); })
            .quando("QMessageBox", [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
        e.board->btnIniciar->click(); // returns once the station has closed
        QVERIFY(r.terminou());
        QVERIFY(conectada);
        QVERIFY(!F_PesagemDesossaDetalhe);
        // The board closes after the click has returned, and the socket's end is seen only when
        // events run, so both are waited for.
        QVERIFY(QTest::qWaitFor([&] { return !e.board->isVisible(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !e.balanca.conectado(); }, 5000));
        QVERIFY(!e.board->F_ControleParadaProducao->monitorando());
    }

    // The printer port this workstation remembers is read as written: a backslash or a comma is part of the name.
    void portaLembradaDaEstacao()
    {
        // Running on one backend is enough, since no table takes part in what is read.
        if (TestDb::currentBackend() != QLatin1String("sqlite"))
            QSKIP("the file is the same on both engines");
        // The file is looked up in the current directory, so the case moves to a temporary one and
        // goes back to the earlier directory at the end.
        QTemporaryDir pasta;
        const QString antes = QDir::currentPath();
        QDir::setCurrent(pasta.path());
        {
            // The inner block closes the file, which puts its bytes on disk before the station
            // opens and reads it.
            QFile f(QStringLiteral("PORTIMPRESSORA.INI"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // With the C++ escapes removed the value is two backslashes, srv, one backslash,
            // zebra,1. A reader of the usual INI rules, such as QSettings, would take the
            // backslashes as escapes and the comma as a list separator. The leading comment and
            // the CRLF ends check that the section is still found.
            f.write("; outra secao\r\n[F_PesagemDesossaDetalhe]\r\nPORTIMPRESSORA=\\\\srv\\zebra,1\r\n");
        }
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        QCOMPARE(t->cmbImpressora->currentText(), QStringLiteral("\\\\srv\\zebra,1"));
        QDir::setCurrent(antes);
    }

    void loteInexistenteRecusado()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        // States the premise: the lot field takes part only with yield control on.
        QCOMPARE(t->configuracao().utilizaRendimento, 1);
        QVERIFY(t->Edit4->isEnabled());
        Roteiro r;
        t->Edit4->setText(QStringLiteral("987654"));
        t->entrada().saiLote();
        // No answer is scripted, so the text is taken from what Roteiro gathered in textos;
        // comparing the whole list also shows that there was just one message.
        QCOMPARE(r.textos,
                 QStringList{QStringLiteral("Este Lote não pertence à Família ") +
                             t->quadro().ordem(QStringLiteral("DESC_FAMILIA")).toString() + QStringLiteral("!")});
        // A refused lot must leave no lot behind, and without a valid one the weighing cannot be
        // opened, hence the disabled F1.
        QVERIFY(t->sessao().idParametroLote().isNull());
        QVERIFY(!t->SpeedButton10->isEnabled());
    }

    void ordemEncerradaBloqueiaTeclas()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(),
                  [] { executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET UTILIZA_CONTROLE_PRODUCAO = 0")); });
        const int ordem = e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        int confirmacoes = 0;
        t->OnConfirma = [&] { ++confirmacoes; };
        // Enabled by force, so that F5 doing nothing can be put down to the closed order and not
        // to a disabled button.
        t->B_Confirma->setEnabled(true);
        // The board's row says the order is closed: F5 does nothing.
        Dataset* linha = F_PesagemDesossa->Q_PesagemDesossa;
        // Changes the board's row, because that is where the station looks for the order's
        // situation. "A" is the value the messages below treat as closed.
        linha->edit();
        linha->setValue(QStringLiteral("SITUACAO"), QStringLiteral("A"));
        linha->post();
        tecla(t, Qt::Key_F5);
        QCOMPARE(confirmacoes, 0);
        // F1 refuses to open and locks the input controls.
        Roteiro r;
        // Enabled again for the same reason as the confirm button: the refusal has to come from
        // the order.
        t->SpeedButton10->setEnabled(true);
        t->entrada().f1();
        QCOMPARE(r.textos,
                 QStringList{QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ")});
        QVERIFY(!t->sessao().pesando());
        // The lock covers the fields and the confirmation but leaves the exit usable, so the
        // operator can still get out of the station.
        QVERIFY(!t->Edit3->isEnabled());
        QVERIFY(!t->B_Confirma->isEnabled());
        QVERIFY(t->B_Sair->isEnabled());
        Q_UNUSED(ordem);
    }

    // The counterpart of the case before: the same row says closed, but with production control on
    // F1 opens the weighing and shows no message.
    void controleDeProducaoNaoConfereSituacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url()); // the demo company uses production control
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        Dataset* linha = F_PesagemDesossa->Q_PesagemDesossa;
        linha->edit();
        linha->setValue(QStringLiteral("SITUACAO"), QStringLiteral("A"));
        linha->post();
        Roteiro r;
        t->entrada().f1();
        QVERIFY(r.textos.isEmpty());
        QVERIFY(t->sessao().pesando());
    }

    // A serial reader: the set-up button closes the port, shows the line dialog, stores the chosen line in PORT.INI
    // and opens the port again; "F12 - Manual " opens the label edit for a typed code.
    void leitorSerialConfiguracaoEManual()
    {
        QTemporaryDir tmp;
        // Set before the station is created, so that PORT.INI, which is reached through
        // PastaTemporaria, belongs to this case and disappears with the directory.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        Pty leitor;
        mapeiaPorta(QStringLiteral("COM2"), leitor.caminho());
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), [] {
            // Two changes are needed: a serial reader on COM2, and a line that opens in reader
            // mode so that the reader is started at once.
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'S', PORTA_LEITOR = 'COM2'"));
            executa(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET FORMA_ENTRADA_PADRAO = 'L'"));
        });
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        QCOMPARE(t->formaEntrada(), int(TF_PesagemDesossaDetalhe::Leitor));
        // The port object stays the same through closing and opening again, so this pointer serves
        // for the checks before, during and after the dialog.
        QSerialPort* porta = t->LeitorEtiqueta->ComPortLeitor();
        QVERIFY(porta->isOpen());
        QVERIFY(t->CheckBox2->isVisible());
        QVERIFY(!t->CheckBox2->isChecked());
        QVERIFY(!t->Edit6->isEnabled()); // the serial reader writes the codes there

        Roteiro r;
        bool fechadaNoDialogo = false;
        r.quando("DialogoPortaSerial", [&](QWidget* w) {
            auto* d = static_cast<DialogoPortaSerial*>(w);
            // Noted while the dialog is open, the one moment at which the port has to be free.
            fechadaNoDialogo = !porta->isOpen();
            // The speed is found by its value and not by its position in the list. Accepting the
            // dialog is what makes the station store and use it.
            d->cmbVelocidade->setCurrentIndex(d->cmbVelocidade->findData(19200));
            d->accept();
        });
        t->B_ConfLeitor->click();
        QVERIFY(r.terminou());
        QVERIFY(fechadaNoDialogo);
        QVERIFY(porta->isOpen());
        QCOMPARE(porta->baudRate(), 19200);
        // The new speed has to be in two places: on the open port for now and in the file for the
        // next opening.
        QSettings ini(PastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("ComPortLeitor/BaudRate")).toString(), QStringLiteral("19200"));

        // The box is a toggle: ticked, the operator may type a code; unticked, the field goes back
        // to being filled by the reader.
        t->CheckBox2->click();
        QVERIFY(t->Edit6->isEnabled());
        t->CheckBox2->click();
        QVERIFY(!t->Edit6->isEnabled());
        e.estacao.reset();
        QVERIFY(QFile::exists(PastaTemporaria() + QStringLiteral("PORT.INI")));
        isolaPortas();
    }

    // A reader that types like a keyboard has no line to configure, so the button must neither
    // show a dialog nor complain. Both lists are checked after a short wait in case a window comes
    // late.
    void leitorDigitadoIgnoraConfiguracao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        Roteiro r;
        t->B_ConfLeitor->click(); // the demo reader types: nothing to set up
        QTest::qWait(100);
        QVERIFY(r.visto.isEmpty());
        QVERIFY(r.textos.isEmpty());
    }

    // Builds and destroys the station with a session but without a board and without showing it.
    // The scale list is still null then, so the destructor has to cope with a list that was never
    // created.
    void criadaELiberadaSemAbrir()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        auto* t = new TF_PesagemDesossaDetalhe();
        QVERIFY(!t->FListaDeBalanca);
        delete t;
    }

    // A box settling on the simulated scale is confirmed by F5, by the button or by automatic weighing: one row of
    // the order with the number the station showed and the net weight, first in the grid, the next number shown.
    void confirmaCaixaEstavel_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("F5") << QStringLiteral("F5");
        QTest::newRow("button") << QStringLiteral("button");
        QTest::newRow("automatic") << QStringLiteral("automatic");
    }
    // Three ways of confirming share one set of checks, so they have to produce the same record.
    // The scale is the external simulator here and not the fixture's server.
    void confirmaCaixaEstavel()
    {
        QFETCH(QString, como);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        QTemporaryDir dir;
        // The label printer's port is mapped to a file in the temporary directory, so registering
        // a box has somewhere to print.
        mapeiaPorta(QStringLiteral("LPT1"), dir.filePath(QStringLiteral("etiqueta.zpl")));
        // Port 0 lets the system choose, and porta() tells which one it was. The script alternates
        // an empty platform with a 12.345 box that settles, and starts over, so a box comes by
        // again if an earlier pass was missed.
        Simulador sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--script"),
                       QStringLiteral("0:0.4,12.345:1.2:settle,0:0.4"), QStringLiteral("--loop")});
        // Overrides the port set by the fixture a moment earlier, so the station talks to the
        // simulator and the fixture's server gets no client.
        Estacao e(db.url(), [&sim] {
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE COMUNICACAO = 'I'"),
                    {{QStringLiteral("P"), int(sim.porta())}});
        });
        const int ordem = e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        t->CheckBox1->setChecked(como == QLatin1String("automatic"));
        const QString codigo = valor(QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN "
                                                    "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                                                    "O.SEQUENCIAL_PRODUTO WHERE O.ID_ORDEM_PRODUCAO = :O"),
                                     {{QStringLiteral("O"), ordem}})
                                   .toString();
        t->Edit3->setText(codigo);
        t->entrada().saiProduto();
        // F1 would close a weighing that is already open, so it is pressed only while it still
        // means "open".
        if (t->f1Abrir())
            tecla(t, Qt::Key_F1);
        QVERIFY(t->sessao().pesando());
        // Number and tare are taken before the confirmation, because confirming moves the station
        // on to the next number.
        const int numero = t->sessao().pesagem().numeroCarcaca;
        const double tara = t->NumEdit1->Value() + t->edtTaraGancheira->Value() + t->edtTaraBalancim->Value();
        auto registradas = [&] {
            return valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O "
                                        "AND NUMERO = :N"),
                         {{QStringLiteral("O"), ordem}, {QStringLiteral("N"), numero}})
                .toInt();
        };
        Roteiro r;
        // Where the operator confirms, the offer is waited for first and no row may exist yet.
        // Automatic weighing needs no action and may have recorded the box by the time it is
        // looked at, so it skips both.
        if (como != QLatin1String("automatic")) {
            QTRY_VERIFY_WITH_TIMEOUT(t->B_Confirma->isEnabled(), 10000);
            QCOMPARE(registradas(), 0);
            if (como == QLatin1String("F5"))
                tecla(t, Qt::Key_F5);
            else
                t->B_Confirma->click();
        }
        QTRY_COMPARE_WITH_TIMEOUT(registradas(), 1, 10000);
        QVERIFY2(r.textos.isEmpty(), qPrintable(r.textos.join(u'|')));
        QVERIFY(!t->sessao().pesagem().v_erro);
        // What is stored is the net weight rounded to the gram, not the 12.345 that the scale
        // sent.
        QCOMPARE(valor(QStringLiteral("SELECT PESO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O AND "
                                      "NUMERO = :N"),
                       {{QStringLiteral("O"), ordem}, {QStringLiteral("N"), numero}})
                     .toDouble(),
                 std::round((12.345 - tara) * 1000) / 1000);
        // The grid's current row has to be the new weighing, so what the operator sees selected is
        // what was just recorded.
        QCOMPARE(t->Q_Principal->value(QStringLiteral("NUMERO")).toInt(), numero);
        QVERIFY(t->Label28->isVisible());
        // The number is padded with zeros to four digits: after weighing 7 the field reads "0008".
        QCOMPARE(t->edtNumeroCarcaca->text(), QStringLiteral("%1").arg(numero + 1, 4, 10, QLatin1Char('0')));
        QVERIFY(!t->lblAviso->isVisible());
        // Disarmed until the scale is emptied: the same box is not registered twice.
        QTest::qWait(300);
        QCOMPARE(registradas(), 1);
        // A repeated registration would take the next number and so escape the count of this one;
        // looking for higher numbers catches it.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O AND "
                                      "NUMERO > :N"),
                       {{QStringLiteral("O"), ordem}, {QStringLiteral("N"), numero}})
                     .toInt(),
                 0);
        e.estacao.reset();
    }

    // A request/answer scale on a serial line: F5 asks for the weight, the answer is recorded, and the next request
    // waits 3 s with confirm disabled while the window keeps running.
    void balancaPedidoRespostaRegistra()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        QTemporaryDir dir;
        mapeiaPorta(QStringLiteral("LPT1"), dir.filePath(QStringLiteral("etiqueta.zpl")));
        // The value after --request has to match COMANDO_LEITURA_BALANCA in the update below, so
        // that the simulator recognises what the station sends as a request.
        Simulador sim({QStringLiteral("--pty"), QStringLiteral("--format"), QStringLiteral("positional"),
                       QStringLiteral("--request"), QStringLiteral("5"), QStringLiteral("--weight"),
                       QStringLiteral("12.345")});
        mapeiaPorta(QStringLiteral("COM1"), sim.endereco());
        Estacao e(db.url(), [] {
            // Switches the serial item to the positional frame, with the stability letter at the
            // 8th byte, and to the request/answer protocol.
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET ID_BALANCA = 1, CARACTER_ESTAB = 'E', "
                                   "POSICOES_ESTAB = 8, COMANDO_LEITURA_BALANCA = 5, PROTOCOLO_CAPTURA_PESO = 1 WHERE "
                                   "ID_PARAMETRO_BALANCA_ITEM = 2"));
        });
        const int ordem = e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        const int i = t->cmbBalanca->findData(2);
        t->cmbBalanca->setCurrentIndex(i);
        emit t->cmbBalanca->activated(i);
        QVERIFY(t->CheckBox1->isHidden());
        t->Edit3->setText(valor(QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN "
                                               "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO "
                                               "WHERE O.ID_ORDEM_PRODUCAO = :O"),
                                {{QStringLiteral("O"), ordem}})
                              .toString());
        t->entrada().saiProduto();
        if (t->f1Abrir())
            tecla(t, Qt::Key_F1);
        QVERIFY(t->sessao().pesando());
        // Confirm is enabled although no weight was received: with this protocol it is the
        // confirmation that fetches one.
        QVERIFY(t->B_Confirma->isEnabled());
        const int numero = t->sessao().pesagem().numeroCarcaca;
        const double tara = t->NumEdit1->Value() + t->edtTaraGancheira->Value() + t->edtTaraBalancim->Value();
        Roteiro r;
        tecla(t, Qt::Key_F5);
        // The row appears after the answer has travelled back through the event loop, so the count
        // is polled and not read once.
        QTRY_COMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O "
                                          "AND NUMERO = :N"),
                           {{QStringLiteral("O"), ordem}, {QStringLiteral("N"), numero}})
                         .toInt(),
                     1);
        QCOMPARE(valor(QStringLiteral("SELECT PESO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O AND "
                                      "NUMERO = :N"),
                       {{QStringLiteral("O"), ordem}, {QStringLiteral("N"), numero}})
                     .toDouble(),
                 std::round((12.345 - tara) * 1000) / 1000);
        // Read right after the row appears, while the pause between requests still runs. The
        // waiting label changes together with the button, hidden during the pause and shown when a
        // new request is possible.
        QVERIFY(!t->B_Confirma->isEnabled());
        QVERIFY(t->lblAguardando->isHidden());
        // The limit of 5 s leaves room for the pause of 3 s; the polling also keeps the window's
        // events running, which the end of the pause depends on.
        QTRY_VERIFY_WITH_TIMEOUT(t->B_Confirma->isEnabled(), 5000);
        QVERIFY(t->lblAguardando->isVisible());
        QVERIFY2(r.textos.isEmpty(), qPrintable(r.textos.join(u'|')));
        e.estacao.reset();
        isolaPortas();
    }

    // Manual mode: the weight and the quantity typed, leaving the quantity confirms; the pieces add up to the weight
    // and the weight field is ready for the next box.
    void manualConfirmaAoSairDaQuantidade()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        QTemporaryDir dir;
        mapeiaPorta(QStringLiteral("LPT1"), dir.filePath(QStringLiteral("etiqueta.zpl")));
        Estacao e(db.url());
        const int ordem = e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        // This case works through fields gaining and losing the focus, and that needs an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(t));
        t->grupoFormaEntrada->button(TF_PesagemDesossaDetalhe::Manual)->click();
        t->Edit3->setText(valor(QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN "
                                               "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO "
                                               "WHERE O.ID_ORDEM_PRODUCAO = :O"),
                                {{QStringLiteral("O"), ordem}})
                              .toString());
        t->entrada().saiProduto();
        QVERIFY(!t->Edit2->isReadOnly());
        // The first number to be used; the two pieces take this one and the next, which is why the
        // queries below ask for numbers from it upwards.
        const int numero = t->sessao().pesagem().numeroCarcaca;
        Roteiro r;
        t->Edit2->setFocus();
        // 5.001 kg in 2 pieces cannot be split evenly to the gram: 5001 g give 2500 and 2501, with
        // the odd gram on the last piece, so the sum remains the typed weight.
        t->Edit2->setValue(5.001);
        t->edtQuantidade->setFocus();
        t->edtQuantidade->setValue(2);
        // Typing the quantity must not record anything by itself; what counts is leaving the
        // field, done on the next step by moving the focus to the grid.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O AND "
                                      "NUMERO >= :N"),
                       {{QStringLiteral("O"), ordem}, {QStringLiteral("N"), numero}})
                     .toInt(),
                 0);
        t->cxGrid1->setFocus();
        Query q;
        q.sql(QStringLiteral("SELECT PESO FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O AND NUMERO >= :N "
                             "ORDER BY NUMERO"))
            .bind(QStringLiteral("O"), ordem)
            .bind(QStringLiteral("N"), numero)
            .exec();
        QStringList pesos;
        // Goes through Peso to compare exact texts with three decimals, free of how each database
        // returns the number.
        while (q.next())
            pesos << Peso::deColuna(q.value(0)).texto();
        QCOMPARE(pesos, (QStringList{QStringLiteral("2.500"), QStringLiteral("2.501")}));
        QVERIFY2(r.textos.isEmpty(), qPrintable(r.textos.join(u'|')));
        // Ready for the next box: weight back to zero, confirm enabled and the session armed, with
        // no scale needed to arm it.
        QCOMPARE(t->Edit2->Value(), 0.0);
        QVERIFY(t->B_Confirma->isEnabled());
        QVERIFY(t->sessao().novaPesagem());
    }

    // F8 checks the hook rack (its tare the trolley's, the pieces free) and unchecks it; the balance-beam box takes
    // the product's tare or clears it; a negative trolley tare is refused.
    void tarasGancheiraEBalancim()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url(), [] { executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET TARA_FIXA_DESOSSA = 0")); });
        const int ordem = e.escolheOrdemIniciada();
        const QString codigo =
            valor(QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_VEN.PRODUTO P ON "
                                 "P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO WHERE O.ID_ORDEM_PRODUCAO = :O"),
                  {{QStringLiteral("O"), ordem}})
                .toString();
        // Three different tares, so that each total below can be reached by one combination only.
        executa(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET TARA_CARRETILHA = 1.25, TARA_GANCHEIRA = 0.5, "
                               "TARA_BALANCIM = 0.1 WHERE CODIGO_PRODUTO = :C"),
                {{QStringLiteral("C"), codigo}});
        TF_PesagemDesossaDetalhe* t = e.abre();
        t->Edit3->setText(codigo);
        t->entrada().saiProduto();
        Roteiro r;
        tecla(t, Qt::Key_F8);
        QVERIFY(t->chkGancheira->isChecked());
        QVERIFY(t->spnPecasGancheira->isEnabled());
        // With the rack ticked its tare is the trolley's 1.25 and not the product's 0.5, so the
        // total is 1.25 + 1.25 + 0.1 = 2.60.
        QCOMPARE(t->edtTaraGancheira->Value(), 1.25);
        QCOMPARE(t->Label19->text(), QStringLiteral("-2,600"));
        // Polled, as the notice may come after the key has been handled.
        QTRY_COMPARE(r.textos, QStringList{QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor "
                                                          "atual de acordo com o produto informado!")});
        // A count other than 1 is entered so that the return to 1 on unticking can be seen.
        t->spnPecasGancheira->setValue(3);
        tecla(t, Qt::Key_F8);
        QVERIFY(!t->chkGancheira->isChecked());
        QCOMPARE(t->edtTaraGancheira->Value(), 0.0);
        QCOMPARE(t->spnPecasGancheira->value(), 1);
        QVERIFY(!t->spnPecasGancheira->isEnabled());

        // Unticking hides the field and also sets it to zero; ticking again brings back the
        // product's 0.1. The total is then 1.25 + 0 + 0.1 = 1.35, the rack being still unticked.
        t->chkBalancim->click();
        QVERIFY(t->edtTaraBalancim->isHidden());
        QCOMPARE(t->edtTaraBalancim->Value(), 0.0);
        t->chkBalancim->click();
        QVERIFY(!t->edtTaraBalancim->isHidden());
        QCOMPARE(t->edtTaraBalancim->Value(), 0.1);
        QCOMPARE(t->Label19->text(), QStringLiteral("-1,350"));
        // A product entered while "Balancim" is unticked: its balance-beam tare is neither shown nor subtracted.
        t->chkBalancim->click();
        t->Edit3->setText(codigo);
        t->entrada().saiProduto();
        QVERIFY(t->edtTaraBalancim->isHidden());
        QCOMPARE(t->edtTaraBalancim->Value(), 0.0);
        // Entering the product restored its own rack tare of 0.5, so the total is 1.25 + 0.5 =
        // 1.75. The 0.1 of the beam must be missing from the sum and from the state used by the
        // scale reading, checked next.
        QCOMPARE(t->Label19->text(), QStringLiteral("-1,750"));
        QCOMPARE(t->estado().taraBalancim, 0.0);

        Roteiro negativa;
        QString texto;
        negativa.quando("TF_MensagemPadrao", [&](QWidget* w) {
            texto = static_cast<TF_MensagemPadrao*>(w)->lblMsg->text();
            static_cast<TF_MensagemPadrao*>(w)->btnOk->click();
        });
        // Set from the program and followed by a direct call to the handler that runs when the
        // field is left. This refusal comes in a TF_MensagemPadrao, so it is scripted under that
        // class name.
        t->NumEdit1->setValue(-1);
        t->entrada().saiTaraCarretilha();
        QVERIFY(negativa.terminou());
        QCOMPARE(texto, QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"));
        QVERIFY(t->sessao().pesagem().v_erro);
    }

    // The scale's link lost after a box was offered: a confirmation that still arrives is refused, nothing is
    // recorded.
    void ligacaoPerdidaRecusaConfirmacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Estacao e(db.url());
        const int ordem = e.escolheOrdemIniciada();
        TF_PesagemDesossaDetalhe* t = e.abre();
        t->conexaoBalanca->setSilencioMs(0);
        // Without automatic weighing the box stays offered and unrecorded, which leaves time to
        // cut the link.
        t->CheckBox1->setChecked(false);
        t->Edit3->setText(valor(QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN "
                                               "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO "
                                               "WHERE O.ID_ORDEM_PRODUCAO = :O"),
                                {{QStringLiteral("O"), ordem}})
                              .toString());
        t->entrada().saiProduto();
        QTRY_VERIFY(e.balanca.conectado());
        if (t->f1Abrir())
            tecla(t, Qt::Key_F1);
        // An almost empty platform and then the stable box, so that it is offered.
        e.balanca.peso(0.2, false);
        e.balanca.peso(12.345, true);
        QTRY_VERIFY(t->B_Confirma->isEnabled());
        e.balanca.clientes.last()->close();
        // Waits until the station knows of the loss; before that the confirmation would still be
        // accepted.
        QTRY_VERIFY(t->conexaoBalanca->semComunicacao());
        // Counts the order's weighings just before the attempt, since the demo plant may already
        // hold some; the same count afterwards means that nothing was added.
        const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                               "ID_ORDEM_PRODUCAO = :O"),
                                {{QStringLiteral("O"), ordem}})
                              .toInt();
        Roteiro r;
        QString texto;
        r.quando("TF_Mensagem", [&](QWidget* w) {
            texto = static_cast<TF_Mensagem*>(w)->lblPnlMsg->text();
            static_cast<TF_Mensagem*>(w)->btnOkMsg->click();
        });
        // The handler is called directly because the loss has disabled the button, and a click on
        // a disabled button does nothing. It stands for a confirmation that was already on its
        // way.
        t->B_ConfirmaClick();
        QVERIFY(r.terminou());
        QCOMPARE(texto, QStringLiteral("Balança sem comunicação! O peso não foi confirmado."));
        QVERIFY(t->sessao().pesagem().v_erro);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_ORDEM_PRODUCAO = :O"),
                       {{QStringLiteral("O"), ordem}})
                     .toInt(),
                 antes);
    }
};

// Provides main with a QApplication, needed for the widgets. The moc file is included after it
// because a Q_OBJECT class declared in a .cpp has its generated code compiled into the same unit.
QTEST_MAIN(TestEstacao)
#include "tst_estacao.moc"
