// The production-order board driven as an operator uses it, on the demo plant: the day's orders with their
// situations and colours, the line and status choices, the date check, starting the station, the manual close
// with the supervisor's release and the finish of a production entry.
#include "../framework/ApoioFramework.h"
#include "Roteiro.h"
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_LoginLiberacaoPesagemDessosa.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTcpServer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

namespace
{

// Shared by Quadro for its session; language 1 yields the Portuguese texts compared below.
// idiomaDaSessao builds its own list because it has to vary the language.
const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};

// Answers a window without pressing a button, for messages that leave the operator nothing to
// decide.
void fecha(QWidget* w)
{
    w->close();
}

// Builds a scripted answer for a message box. The button is captured by value because the action
// runs later, when the box comes up. The cast is unchecked and button() returns null for a button
// the box lacks, so queue this only under "QMessageBox" and with a button that box offers.
Roteiro::Acao responde(QMessageBox::StandardButton b)
{
    return [b](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        box->button(b)->click();
    };
}

// Builds the action that fills in the release login and confirms it. Both strings are copied into
// the lambda, since it runs after this function has returned. The cast is unchecked, so it belongs
// only under the login window's class name.
Roteiro::Acao liberaComo(const QString& usuario, const QString& senha)
{
    return [usuario, senha](QWidget* w) {
        auto* login = static_cast<TF_LoginLiberacaoPesagemDessosa*>(w);
        login->Edit1->setText(usuario);
        login->Edit2->setText(senha);
        login->SpeedButton2->click();
    };
}

// Reads one value straight from the database, so a check sees what was written and not what the
// grid shows. No connection is passed in; the tests call it while a Quadro, and with it the
// session, is alive.
QVariant valor(const QString& sql)
{
    Query q;
    q.sql(sql);
    return q.scalar();
}

// Changes the demo data behind the board's back, either before it opens (through Quadro's antes)
// or while it is open, to play another program.
void executa(const QString& sql)
{
    Query q;
    q.sql(sql).exec();
}

// The board as the module opens it, on a fresh demo plant.
struct Quadro {
    // Order matters here: the session s opens first, then antes alters the plant's settings, and
    // only then is the board created, so it already finds them changed when it opens.
    explicit Quadro(const QString& url, const std::function<void()>& antes = {}) : s(url, kSessao)
    {
        if (antes)
            antes();
        // The global pointer and the unique_ptr name the same object: the global is how the tests'
        // station script reaches the board, while board alone owns it.
        F_PesagemDesossa = new TF_PesagemDesossa();
        board.reset(F_PesagemDesossa);
        board->show();
    }
    ~Quadro()
    {
        // The global is cleared before the board is deleted, so it never points at a dead window.
        // The session goes after both, because members are destroyed once this body has run.
        F_PesagemDesossa = nullptr;
        board.reset();
    }
    // Rows of the grid as shown: order id → text colour (invalid = default).
    QMap<int, QColor> cores() const
    {
        // Keyed by order id, so keys() comes back ascending whatever the display order, and
        // comparing keys checks which orders are listed, not how they are sorted.
        QMap<int, QColor> r;
        ModeloOrdens* m = board->cxGrid1->modelo();
        // Reads one level of the model. A row that maps to no dataset record, such as a group
        // caption, gives a negative number and is skipped.
        auto visita = [&](const QModelIndex& pai) {
            for (int i = 0; i < m->rowCount(pai); ++i) {
                const QModelIndex idx = m->index(i, 0, pai);
                const int linha = m->linhaDataset(idx);
                if (linha < 0)
                    continue;
                const int ordem = board->Q_PesagemDesossa->rows()[linha]
                                      .values[board->Q_PesagemDesossa->indexOf(QStringLiteral("ID_ORDEM_PRODUCAO"))]
                                      .toInt();
                r.insert(ordem, m->data(idx, Qt::ForegroundRole).value<QColor>());
            }
        };
        visita({});
        for (int g = 0; g < m->rowCount(); ++g)
            visita(m->index(g, 0));
        return r;
    }
    // Makes the order current as a click on its row does.
    void escolhe(int ordem)
    {
        // Searches by moving the dataset's own cursor, so the wanted record is already current
        // when the view is told to select the matching row. The row is found through the dataset
        // position, which keeps working when the grid is grouped.
        Dataset* d = board->Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == ordem) {
                board->cxGrid1->view()->setCurrentIndex(board->cxGrid1->modelo()->indiceDaLinha(i));
                return;
            }
        }
        // QFAIL marks the test as failed but returns only from this helper; the calling test
        // carries on with the last record current.
        QFAIL("order not listed");
    }
    void escolheLinha(int linha)
    {
        // Lines are looked up by the id kept as item data, not by their position or text in the
        // combo.
        QComboBox* c = board->DBLookupComboBox2;
        const int i = c->findData(linha);
        QVERIFY(i >= 0);
        c->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to imitate the operator's pick.
        emit c->activated(i);
    }
    // Declared ahead of the board so that it is constructed first and destroyed last; swapping the
    // two would create the session after the board's holder and end it sooner.
    ModuleSession s;
    std::unique_ptr<TF_PesagemDesossa> board;
};

// Inks expected from the model's foreground role: green for a started order, grey for a closed
// one, black for one that is open but not running.
const QColor kVerde(0x00, 0x80, 0x00), kCinza(0x80, 0x80, 0x80), kPreto(Qt::black);

} // namespace

// Each test creates its own demo database and board, so closing an order or changing a setting in
// one cannot disturb the next. Windows the board opens are answered by a Roteiro, which must be
// set up before the click or date change that raises them.
class TestPesagemDesossa : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test treats this as the global data table: every test function here runs once for each
    // backend added, and currentBackend() names the one in turn.
    void initTestCase_data() { TestDb::addBackends(); }

    void abreNoDiaComSituacoesECores()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        TF_PesagemDesossa* b = q.board.get();
        QCOMPARE(b->windowTitle(), QStringLiteral("Entrada Produção"));
        QCOMPARE(b->DBLookupComboBox2->currentData().toInt(), 1);
        // The expected day comes from DataHoraServidor() and not from the local clock, so a test
        // machine with another date does not break the comparison.
        QCOMPARE(b->dataProducao(), DataHoraServidor().date());
        const QMap<int, QColor> cores = q.cores();
        QCOMPARE(cores.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(cores[1], kVerde); // started order of a started table
        QCOMPARE(cores[2], kVerde);
        QCOMPARE(cores[3], kCinza); // closed order
        QCOMPARE(cores[4], kPreto); // programmed table
        QCOMPARE(cores[6], kPreto); // started, then its entry deactivated
        QCOMPARE(cores[7], kCinza); // concluded table, closed order
        QVERIFY(b->btnIniciar->isEnabled());
        QVERIFY(!b->pnlParar->isHidden()); // the company records stops
        QVERIFY(b->B_Encerra->isHidden()); // yield regime: no manual close
        QVERIFY(b->cxGrid1->colunaVisivel(QStringLiteral("SITUACAO_TABELA_PCP")));
        QVERIFY(!b->cxGrid1->colunaVisivel(QStringLiteral("SITUACAO_OP")));
        QVERIFY(b->cxGrid1->colunaVisivel(QStringLiteral("DATA_ABATE")));
        QVERIFY(b->pnlFiltraSituacao->isHidden());
        QVERIFY(b->txtTerminal->isHidden()); // no terminal control
        QCOMPARE(b->cxGrid1->soma(QStringLiteral("QUANTIDADE")), 1810.0);

        // The current order drives the note and the print button (closed orders only).
        q.escolhe(3);
        QVERIFY(b->b_imprime->isEnabled());
        QCOMPARE(b->DBMemo1->toPlainText(), QStringLiteral("Ordem 3 - CONTRA-FILÉ BOVINO RESFRIADO"));
        q.escolhe(1);
        QVERIFY(!b->b_imprime->isEnabled());
        // The selected row is drawn white on dark blue.
        QCOMPARE(b->cxGrid1->view()->palette().color(QPalette::Highlight), QColor(0x0A, 0x24, 0x6A));
        QCOMPARE(b->cxGrid1->view()->palette().color(QPalette::HighlightedText), QColor(Qt::white));
    }

    // Counterpart of the opening test with the yield regime off. Order 1, green there because its
    // table is started, turns black here, since only the order's own situation counts.
    void semRendimentoEncerraVisivelECoresSimples()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // The setting is written through antes because the board must find it when it opens;
        // changing it afterwards would test something else.
        Quadro q(db.url(), [] { executa(QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET UTILIZA_RENDIMENTO = 0")); });
        QVERIFY(!q.board->B_Encerra->isHidden());
        QVERIFY(!q.board->cxGrid1->colunaVisivel(QStringLiteral("SITUACAO_TABELA_PCP")));
        const QMap<int, QColor> cores = q.cores();
        QCOMPARE(cores[1], kPreto); // 'P' is black whatever the table's situation
        QCOMPARE(cores[3], kCinza);
    }

    void linhaIndustrialAgrupaPorOrdemEFiltraSituacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        TF_PesagemDesossa* b = q.board.get();
        q.escolheLinha(3);
        QVERIFY(!b->pnlFiltraSituacao->isHidden());
        QVERIFY(!b->B_EncerrarOP->isHidden());
        QVERIFY(b->cxGrid1->colunaVisivel(QStringLiteral("SITUACAO_OP")));
        QVERIFY(!b->cxGrid1->colunaVisivel(QStringLiteral("SITUACAO_TABELA_PCP")));
        QVERIFY(!b->cxGrid1->colunaVisivel(QStringLiteral("DESCRICAO_TABELA_PCP")));
        QVERIFY(!b->cxGrid1->colunaVisivel(QStringLiteral("DATA_ABATE")));
        ModeloOrdens* m = b->cxGrid1->modelo();
        QCOMPARE(m->rowCount(), 3); // one group per production table: active, entry only, exit only
        QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("7 - HAMBÚRGUER"));
        // What the grid paints: each group row carries its caption's ink from the left, as wide as the caption.
        QTreeView* v = b->cxGrid1->view();
        // A fixed size and an exposed window give the rows their final geometry before visualRect
        // and the grab are compared pixel by pixel.
        b->resize(1024, 768);
        QVERIFY(QTest::qWaitForWindowExposed(b));
        const QImage tela = v->viewport()->grab().toImage();
        // The caption's expected width is measured in the view's font set to bold.
        QFont negrito = v->font();
        negrito.setBold(true);
        // The row's rectangle is taken from a column that is on screen, because QTreeView returns
        // an empty rectangle for an index in a hidden column.
        const int mostrada = m->colunaDoCampo(QStringLiteral("DESCRICAO_PRODUTO"));
        for (int g = 0; g < m->rowCount(); ++g) {
            const QString titulo = m->data(m->index(g, 0)).toString();
            QVERIFY(!titulo.isEmpty());
            // Two pixels are trimmed at the top and bottom so that lines drawn between rows are
            // not counted as ink.
            const QRect linha = v->visualRect(m->index(g, mostrada)).adjusted(0, 2, 0, -2);
            // The background is sampled two pixels from the right edge at mid-row, so the caption
            // must not reach that far.
            const QRgb fundo = tela.pixel(tela.width() - 2, linha.center().y());
            // Starting values for "no ink seen": direita stays -1 if nothing is painted, and the
            // check after the scan then fails naming the caption.
            int esquerda = INT_MAX, direita = -1;
            for (int x = 0; x < tela.width(); ++x)
                for (int y = linha.top(); y <= linha.bottom(); ++y)
                    if (qGray(tela.pixel(x, y)) < qGray(fundo) - 80) {
                        esquerda = qMin(esquerda, x);
                        direita = x;
                    }
            QVERIFY2(direita >= 0, qPrintable(titulo));
            QVERIFY2(esquerda < 40, qPrintable(QString::number(esquerda)));
            // Allows a fifth less than the measured width: a 200-pixel caption needs ink spanning
            // 160 pixels. A caption cut off at its first column would fall short.
            QVERIFY2(direita - esquerda >= QFontMetrics(negrito).horizontalAdvance(titulo) * 8 / 10,
                     qPrintable(QStringLiteral("%1: %2 px").arg(titulo).arg(direita - esquerda)));
        }
        QCOMPARE(q.cores().keys(), (QList<int>{12, 13, 14}));
        // The programmed filter starts unticked, so this click adds order 15.
        b->chkProgramada->click();
        QCOMPARE(q.cores().keys(), (QList<int>{12, 13, 14, 15}));
        // The other filter starts ticked, so clicking it drops order 14; the next click takes 15
        // away again, leaving the two active orders.
        b->chkEncerrada->click();
        b->chkProgramada->click();
        QCOMPARE(q.cores().keys(), (QList<int>{12, 13}));
    }

    void linhaComEtapasFiltraProcesso()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        TF_PesagemDesossa* b = q.board.get();
        QVERIFY(b->cmbProcessos->isHidden());
        q.escolheLinha(2);
        QVERIFY(!b->cmbProcessos->isHidden());
        QCOMPARE(b->cmbProcessos->currentText(), QStringLiteral("DESOSSA"));
        QCOMPARE(q.cores().keys(), (QList<int>{8, 10}));
        b->cmbProcessos->setCurrentIndex(1);
        // Emitted by hand for the same reason as in escolheLinha: setting the index from code does
        // not raise activated.
        emit b->cmbProcessos->activated(1);
        QCOMPARE(q.cores().keys(), QList<int>{9});
        QVERIFY(!b->cxGrid1->colunaVisivel(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))); // line makes no raw material
    }

    // Goes through the ways a future date can reach the board: changing the field, searching,
    // leaving it, and the two combined. The number of messages matters as much as their text, as a
    // refusal shown twice or swallowed would disturb the operator.
    void dataFuturaRecusada()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        TF_PesagemDesossa* b = q.board.get();
        const QDate hoje = DataHoraServidor().date();
        const QString texto = QStringLiteral("Data ordem não pode ser maior que a atual !");

        // Changing the date searches: tomorrow is refused and the list stays as it was.
        Roteiro r1;
        r1.quando("QMessageBox", fecha);
        b->DataProducao->setDate(hoje.addDays(1));
        QCOMPARE(r1.textos, QStringList{texto});
        QCOMPARE(q.cores().size(), 7);
        // Searching again is refused again.
        Roteiro r2;
        r2.quando("QMessageBox", fecha);
        b->B_Localiza->click();
        QCOMPARE(r2.textos, QStringList{texto});
        // Leaving the field with a future date is refused, and again each time the field is left on that date.
        Roteiro r3;
        r3.quando("QMessageBox", fecha).quando("QMessageBox", fecha);
        {
            // Blocks the field's change signal, which would otherwise start a search and its own
            // refusal. The inner scope ends the blocking before the exit is tried.
            const QSignalBlocker semBusca(b->DataProducao);
            b->DataProducao->setDate(hoje.addDays(2));
        }
        // The exit handler is called directly, with no focus change. Two calls must give two
        // messages, so the handler may not remember that it has already refused this date.
        b->DataProducaoExit();
        b->DataProducaoExit();
        QCOMPARE(r3.textos, (QStringList{texto, texto}));
        // Searching from the date field leaves it first: the exit's refusal, then the search's.
        Roteiro r4;
        r4.quando("QMessageBox", fecha).quando("QMessageBox", fecha);
        {
            const QSignalBlocker semBusca(b->DataProducao);
            b->DataProducao->setDate(hoje.addDays(3));
        }
        // A widget reports focus only inside the active window, so the window is activated and the
        // focus awaited before the click; otherwise there would be no field to leave.
        QApplication::setActiveWindow(b);
        b->DataProducao->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return b->DataProducao->hasFocus(); }));
        b->B_Localiza->click();
        // Lets pending focus events run before counting. The two messages share one text, so the
        // comparison proves their number and not which came first.
        QTest::qWait(100);
        QCOMPARE(r4.textos, (QStringList{texto, texto}));
        // Leaving the field for the next one with a refused date: the exit refuses it, and the message takes no
        // further exit with it (the field has the focus back).
        QCOMPARE(b->focusWidget(), b->DataProducao);
        Roteiro r5;
        // Just one answer is queued, as exactly one message is expected here.
        r5.quando("QMessageBox", fecha);
        QApplication::setActiveWindow(b);
        QVERIFY(QTest::qWaitFor([&] { return b->DataProducao->hasFocus(); }));
        // The reason imitates the Tab key, the way an operator moves on to the next field.
        b->DBLookupComboBox2->setFocus(Qt::TabFocusReason);
        QTest::qWait(200);
        QCOMPARE(r5.textos, QStringList{texto});
        QCOMPARE(b->focusWidget(), b->DataProducao);
        // The server's day is accepted; a day without orders leaves nothing to start.
        b->DataProducao->setDate(hoje);
        // The field still held the day three days ahead, so setting today is a real change and
        // starts a search by itself.
        QCOMPARE(q.cores().size(), 7);
        QVERIFY(b->btnIniciar->isEnabled());
        b->DataProducao->setDate(hoje.addDays(-1));
        QVERIFY(q.cores().isEmpty());
        QVERIFY(!b->btnIniciar->isEnabled());
    }

    // Turns on production by location for company 1, where this user has no location registered.
    // The board still opens, but lists nothing and cannot start.
    void usuarioSemLocalDeProducao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // The script has to exist before the Quadro, because the warning appears while the board
        // is being opened inside its constructor.
        Roteiro r;
        r.quando("QMessageBox", fecha);
        Quadro q(db.url(), [] {
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET PRODUCAO_POR_LOCAL = 1 WHERE CODIGO_EMPRESA = 1"));
        });
        QCOMPARE(r.textos,
                 QStringList{QStringLiteral("Nenhum \"Local de Produção\" cadastrado para o usuário ") +
                             UsuarioBanco() +
                             QStringLiteral(".\n Informe o Local de Produção nos Parâmetros para continuar !")});
        QVERIFY(q.cores().isEmpty());
        QVERIFY(!q.board->btnIniciar->isEnabled());
        // -1 is the value for "no location", the same that LerLocalProducaoUsuario returns for a
        // user without one.
        QCOMPARE(q.board->LocalProducao, -1);
    }

    // janela is the class name of the window that must appear on starting the order; aviso is the
    // message text, left empty where the station itself opens.
    void iniciarAbreEstacaoSomenteOrdemIniciada_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("started") << 1 << "TF_PesagemDesossaDetalhe" << QString();
        QTest::newRow("programmed")
            << 4 << "QMessageBox"
            << "Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ";
        QTest::newRow("entry deactivated")
            << 6 << "QMessageBox"
            << "Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ";
    }
    void iniciarAbreEstacaoSomenteOrdemIniciada()
    {
        QFETCH(int, ordem);
        QFETCH(QString, janela);
        QFETCH(QString, aviso);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // The station connects to its scale on opening: a local server stands for it.
        QTcpServer balanca;
        // No port is given, so the system picks a free one. Listening must come before the Quadro,
        // whose setup writes that port into the scale's parameters.
        balanca.listen(QHostAddress::LocalHost);
        Quadro q(db.url(), [&] {
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1 WHERE COMUNICACAO = 'I'")
                        .arg(balanca.serverPort()));
        });
        q.escolhe(ordem);
        // A QPointer turns null when its widget is destroyed, so the check at the end tells a
        // deleted station from one merely closed.
        QPointer<QWidget> estacao;
        Roteiro r;
        // The lambda captures by reference; that holds because the window is answered during the
        // click below, while these locals are alive.
        r.quando(janela.toLatin1().constData(), [&](QWidget* w) {
            if (janela == QLatin1String("TF_PesagemDesossaDetalhe")) {
                estacao = w;
                QCOMPARE(F_PesagemDesossaDetalhe, w);
                // The station reads the board's chosen order while it is open.
                QCOMPARE(F_PesagemDesossa->Q_PesagemDesossa->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt(), ordem);
            }
            w->close();
        });
        q.board->btnIniciar->click();
        QVERIFY(r.terminou());
        // Only message boxes add to textos, so the row that opens the station expects an empty
        // list.
        QCOMPARE(r.textos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QVERIFY(!F_PesagemDesossaDetalhe); // released in both cases
        QVERIFY(!estacao);
        QCOMPARE(q.cores().size(), 7); // searched again
    }

    // Covers the four outcomes of a manual close: release cancelled, granted, granted for an order
    // already closed, and a login that may not release. After each one the log table is counted,
    // since a close must leave exactly one row and a refusal none.
    void encerramentoManualComLiberacao()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        if (db.backend() == QLatin1String("postgresql")) {
            // The release checks the supervisor's password, which the test cluster would otherwise not ask for.
            TestDb::Connection su(db.url());
            // Done before the Quadro exists, so the password rule is already in force when the
            // board and the release login connect.
            Apoio::exigeSenhaNoPostgres(su.db, {QStringLiteral("supervisor"), QStringLiteral("operador")});
        }
        // The close button is hidden while the yield regime is on, so the regime is switched off
        // to reach it.
        Quadro q(db.url(), [] { executa(QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET UTILIZA_RENDIMENTO = 0")); });
        TF_PesagemDesossa* b = q.board.get();
        const QString logs = QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA_LOG");

        // Without a release nothing is written.
        q.escolhe(2);
        Roteiro cancela;
        // SpeedButton1 leaves the login without a release, unlike SpeedButton2, which confirms it.
        cancela.quando("TF_LoginLiberacaoPesagemDesossa",
                       [](QWidget* w) { static_cast<TF_LoginLiberacaoPesagemDessosa*>(w)->SpeedButton1->click(); });
        b->B_Encerra->click();
        QVERIFY(cancela.terminou());
        QCOMPARE(valor(logs).toInt(), 0);

        // The supervisor releases: log row, closed order, and the list shows it closed.
        q.escolhe(2);
        Roteiro libera;
        libera.quando("TF_LoginLiberacaoPesagemDesossa",
                      liberaComo(QStringLiteral("SUPERVISOR"), QStringLiteral("Supervisor#2024")));
        b->B_Encerra->click();
        QVERIFY(libera.terminou());
        QCOMPARE(valor(QStringLiteral("SELECT SITUACAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 2"))
                     .toString(),
                 QStringLiteral("A"));
        // The text keeps the situation the order had before, 'P', followed by a blank that belongs
        // to the stored value; trimming it would break the comparison.
        QCOMPARE(
            valor(QStringLiteral("SELECT DESCRICAO FROM VALTA_PEC.PESAGEM_DESOSSA_LOG WHERE ID_ORDEM_PRODUCAO = 2"))
                .toString(),
            QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P "));
        QCOMPARE(valor(QStringLiteral("SELECT USERNAME FROM VALTA_PEC.PESAGEM_DESOSSA_LOG")).toString(),
                 UsuarioBanco());
        // Two users are kept apart in the log: USERNAME is the one working at the board,
        // USUARIO_LIBERACAO the one who released. The query needs no filter because this is still
        // the only row.
        QCOMPARE(valor(QStringLiteral("SELECT USUARIO_LIBERACAO FROM VALTA_PEC.PESAGEM_DESOSSA_LOG")).toString(),
                 QStringLiteral("SUPERVISOR"));
        QCOMPARE(q.cores()[2], kCinza);

        // An order already closed is refused with its message and nothing is written.
        q.escolhe(3);
        Roteiro recusa;
        // Two windows are scripted because the login comes first; that the order is already closed
        // is reported after the release.
        recusa
            .quando("TF_LoginLiberacaoPesagemDesossa",
                    liberaComo(QStringLiteral("SUPERVISOR"), QStringLiteral("Supervisor#2024")))
            .quando("QMessageBox", fecha);
        b->B_Encerra->click();
        QVERIFY(recusa.terminou());
        QCOMPARE(recusa.textos, QStringList{QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!")});
        QCOMPARE(valor(logs).toInt(), 1);

        // The operator's own login is no release.
        q.escolhe(1);
        Roteiro operador;
        operador.quando("TF_LoginLiberacaoPesagemDesossa",
                        liberaComo(QStringLiteral("OPERADOR"), QStringLiteral("Operador#2024")));
        b->B_Encerra->click();
        QVERIFY(operador.terminou());
        // The count remains at the single row from the supervisor's release, and order 1 keeps
        // 'P', so both tables a close writes to are checked.
        QCOMPARE(valor(logs).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT SITUACAO FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 1"))
                     .toString(),
                 QStringLiteral("P"));
    }

    // Messages name the production table while the grid is chosen by order: orders 12, 13 and 14
    // belong to tables 7, 8 and 9.
    void finalizarEntrada()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        TF_PesagemDesossa* b = q.board.get();
        q.escolheLinha(3);
        const QString historico = QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.HISTORICO_HORAS_TABELA_PCP");
        // Later checks compare with this count, since the demo plant already has history rows of
        // its own.
        const int antes = valor(historico).toInt();

        // Answering no changes nothing.
        q.escolhe(12);
        Roteiro nao;
        nao.quando("QMessageBox", responde(QMessageBox::No));
        b->B_EncerrarOP->click();
        QCOMPARE(nao.textos, QStringList{QStringLiteral("Deseja desativar a Entrada da Produção da O.P. 7 ? ")});
        QCOMPARE(valor(historico).toInt(), antes);

        // Yes: the entry is deactivated with its reason and the order now shows deactivated.
        Roteiro sim;
        sim.quando("QMessageBox", responde(QMessageBox::Yes));
        // Order 12 is not chosen again, so answering no must also have left it current.
        b->B_EncerrarOP->click();
        QVERIFY(sim.terminou());
        // Finishing ends the running period and opens a new one, so the table grows by one row,
        // not two.
        QCOMPARE(valor(historico).toInt(), antes + 1);
        // The period now in force is the one with no end date; filtering on it picks the new row
        // and not the one just ended.
        QCOMPARE(valor(QStringLiteral("SELECT MOTIVO_PARADA FROM VALTA_PCP.HISTORICO_HORAS_TABELA_PCP WHERE "
                                      "DATA_FIM IS NULL AND ID_TABELA_PCP = 7"))
                     .toString(),
                 QStringLiteral("Produção Finalizada"));
        // The list was searched again after the finish, so the order is made current anew before
        // its situation is read.
        q.escolhe(12);
        QCOMPARE(b->Q_PesagemDesossa->value(QStringLiteral("SITUACAO_OP")).toString(), QStringLiteral("Desativada"));

        // A table not started for the entry is refused.
        q.escolhe(14);
        Roteiro naoIniciada;
        // The question is asked before the situation is checked, hence a yes followed by the
        // refusal.
        naoIniciada.quando("QMessageBox", responde(QMessageBox::Yes)).quando("QMessageBox", fecha);
        b->B_EncerrarOP->click();
        // Index 1 is the second message, the one after the question. value() gives an empty string
        // if it never came, so the test fails on the comparison and not on an index error.
        QCOMPARE(naoIniciada.textos.value(1),
                 QStringLiteral("Atenção! A O. P. 9 não esta iniciada. Por favor, verifique!"));
        QCOMPARE(valor(historico).toInt(), antes + 1);

        // Changed by another program since the search: refused, and the list is searched again.
        q.escolhe(13);
        // Must come after the order is chosen: the board then still holds the old situation while
        // the database has the new one.
        executa(QStringLiteral("UPDATE VALTA_PCP.TABELA_PCP SET SITUACAO = 'C' WHERE ID_TABELA_PCP = 8"));
        Roteiro alterada;
        alterada.quando("QMessageBox", responde(QMessageBox::Yes)).quando("QMessageBox", fecha);
        b->B_EncerrarOP->click();
        QCOMPARE(alterada.textos.value(1),
                 QStringLiteral("Atenção!A OP 8 pode ter sido alterada por outro programa e não está com a situação "
                                "correta! Para prosseguir é necessário atualizar a tela."));
        QCOMPARE(valor(historico).toInt(), antes + 1);
        // Reading "Finalizada" here proves that the refusal searched the list again, as nothing in
        // the test does.
        q.escolhe(13);
        QCOMPARE(b->Q_PesagemDesossa->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString(),
                 QStringLiteral("Finalizada"));
    }

    // idioma is the number sent as LANGUAGE. The button captions include the "&" that marks the
    // shortcut letter, because text() returns it too.
    void idiomaDaSessao_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("parar");
        QTest::newRow("spanish") << "2"
                                 << "Entrada Producción"
                                 << "&Parar";
        QTest::newRow("english") << "3"
                                 << "Production Entry"
                                 << "&Stop";
    }
    void idiomaDaSessao()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, titulo);
        QFETCH(QString, parar);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // Opened by hand because Quadro fixes the language in kSessao. Being declared before the
        // board, the session outlives it.
        ModuleSession s(db.url(), {QStringLiteral("LANGUAGE=") + idioma, QStringLiteral("USER NAME=operador")});
        auto board = std::make_unique<TF_PesagemDesossa>();
        F_PesagemDesossa = board.get();
        board->show();
        // Polls until the title matches instead of reading it once, so the caption may be put in
        // place after show() returns.
        QTRY_COMPARE(board->windowTitle(), titulo);
        QCOMPARE(board->btnParar->text(), parar);
        F_PesagemDesossa = nullptr;
    }

    // Two openings of one terminal: first without a scale parameter row, giving 0, two decimals
    // and no alias, then with one that supplies its own values.
    void parametroDaBalancaDoTerminal()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        // The board takes its terminal name from this variable, so it is set before either board
        // is created.
        qputenv("ClientName", "TERMINAL-DE-TESTE");
        // Clears the variable even when a failed check returns early; it belongs to the whole
        // process and would otherwise rename the terminal for the tests that follow.
        const auto restaura = qScopeGuard([] { qunsetenv("ClientName"); });
        {
            // The inner block ends the first board and its session before the second opens, as
            // both use the same global pointer.
            Quadro q(db.url());
            QCOMPARE(q.board->NomeTerminal, QStringLiteral("TERMINAL-DE-TESTE"));
            QCOMPARE(q.board->parametro_balanca, 0);
            QCOMPARE(q.board->numero_decimais, 2.0);
            QVERIFY(q.board->AliasTerminal.isEmpty());
        }
        Quadro q(db.url(), [] {
            executa(
                QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                               "ESTACAO, NOME_ALIAS, NUMERO_DECIMAIS) VALUES (77, 1, 'TERMINAL-DE-TESTE', 'Mesa 7', "
                               "3)"));
            // With terminal control on, an order is listed only where a link row ties it to the
            // terminal. Order 4 is tied to parameter 77 just below, so it alone remains of the
            // seven.
            executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET CONTROLA_PRODUCAO_TERMINAL = 1"));
            executa(QStringLiteral("INSERT INTO VALTA_PCP.ORDEM_PRODUCAO_TERMINAL (ID_ORDEM_PRODUCAO, "
                                   "ID_PARAMETRO_BALANCA) VALUES (4, 77)"));
        });
        QCOMPARE(q.board->parametro_balanca, 1);
        QCOMPARE(q.board->numero_decimais, 3.0);
        QVERIFY(!q.board->txtTerminal->isHidden());
        QCOMPARE(q.board->txtTerminal->text(), QStringLiteral("Mesa 7"));
        QCOMPARE(q.cores().keys(), QList<int>{4}); // only the order linked to this terminal
    }
};

// Supplies the QApplication that widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPesagemDesossa)
#include "tst_pesagem_desossa.moc"
