// Production stops on the demo plant, driven through the board and the stop window: a declared stop and its
// category and reason, idle time turning into a stop, operator activity (keys, clicks, the activity message)
// holding it back, a stop left open coming back, the line choice, and the logoff that ends only this module.
#include "Roteiro.h"
#include "TestDb.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Query.h"
#include "weighing/GradeOrdens.h"
#include "weighing/U_ControleParadaProducao.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/core/ControleParada.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

namespace
{

// Quadro and the last test open their ModuleSession with these parameters, so both run under the
// same session settings.
const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};
const QString kSemMotivo = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");

// Waits in a real event loop (the idle detector arms itself when the loop is about to block).
bool esperaAte(const std::function<bool()>& condicao, int ms)
{
    // The condition is polled every 20 ms and never before the loop starts, so even one that
    // already holds costs a tick. It is evaluated once more for the return value, so it must be
    // repeatable and free of side effects.
    QEventLoop loop;
    QTimer verifica;
    QObject::connect(&verifica, &QTimer::timeout, &loop, [&] {
        if (condicao())
            loop.quit();
    });
    verifica.start(20);
    // The loop is the context object, so a shot still pending when the wait ends early is dropped
    // with it instead of reaching a dead loop.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return condicao();
}

void fecha(QWidget* w)
{
    w->close();
}

// Picks the tiles named in order (category_N, motivo_N) and presses "Voltar".
Roteiro::Acao escolheEVolta(const QStringList& blocos)
{
    // The tile names are captured by value because the action runs later, when the window appears,
    // after the caller's list is gone. The cast is unchecked, so register this action only for
    // TF_ControleParadaProducao. A tile that is not found leaves only this lambda: the test goes
    // on and "Voltar" is not pressed.
    return [blocos](QWidget* w) {
        auto* janela = static_cast<TF_ControleParadaProducao*>(w);
        for (const QString& nome : blocos) {
            QCoreApplication::processEvents(); // the reasons of a picked category are laid out
            auto* b = janela->findChild<QPushButton*>(nome);
            QVERIFY2(b, qPrintable(nome));
            b->click();
        }
        janela->B_Voltar->click();
    };
}

QVariant valor(const QString& sql)
{
    Query q;
    q.sql(sql);
    return q.scalar();
}

void executa(const QString& sql)
{
    Query q;
    q.sql(sql).exec();
}

// Counts the stops of every terminal and line. The tests compare it with absolute numbers, which
// works because each one starts on its own TestDb::Fresh.
int paradas()
{
    return valor(QStringLiteral("SELECT COUNT(*) FROM VALTA_PCP.CONTROLE_PARADA_PRODUCAO")).toInt();
}

// One row of the stop table. The ids stay QVariant, so a null is still distinguishable until toInt
// turns it into 0; an open stop shows as an invalid fim.
struct Parada {
    QVariant linha, tabela, motivo, origem;
    QString estacao, operador;
    QDateTime inicio, fim;
};

Parada ultimaParada()
{
    // Takes the highest id as the latest stop. On an empty table the result is a default Parada,
    // whose fim is invalid just like that of an open stop, so a check on fim alone does not prove
    // that a row exists.
    Query q;
    q.sql(QStringLiteral("SELECT * FROM VALTA_PCP.CONTROLE_PARADA_PRODUCAO ORDER BY ID_CONTROLE_PARADA_PRODUCAO DESC"))
        .exec();
    Parada p;
    if (q.next()) {
        // Aggregate initialisation goes by position: these values must keep the order in which
        // Parada declares its members, linha to fim.
        p = {q.value(QStringLiteral("ID_LINHA_PRODUCAO")),
             q.value(QStringLiteral("ID_TABELA_PCP")),
             q.value(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")),
             q.value(QStringLiteral("ORIGEM_PARADA")),
             q.text(QStringLiteral("ESTACAO_TRABALHO")),
             q.text(QStringLiteral("OPERADOR")),
             q.dateTime(QStringLiteral("DATA_HORA_INICIO")),
             q.dateTime(QStringLiteral("DATA_HORA_FINAL"))};
    }
    // Only the first row of the result is read, so the query is ended here rather than left open
    // on the remaining rows.
    q.finish();
    return p;
}

// A session with the weighing board shown on it, for the length of a scope. The board is also
// published through the global F_PesagemDesossa, so two of these must not live at the same time.
struct Quadro {
    // The session opens first, then antes runs, and only then is the board built. A test can
    // therefore use antes to change the data with queries and have the board find it that way from
    // its start.
    explicit Quadro(const QString& url, const std::function<void()>& antes = {}) : s(url, kSessao)
    {
        if (antes)
            antes();
        // The global is assigned first and the unique_ptr then takes ownership of the same object;
        // the global stays a plain, non-owning pointer.
        F_PesagemDesossa = new TF_PesagemDesossa();
        board.reset(F_PesagemDesossa);
        board->show();
    }
    ~Quadro()
    {
        // Removes a host callback left by the test, so the next one starts without it. The global
        // is cleared before the board is deleted, so it does not point at a board being destroyed.
        setLogoffAplicacao({});
        F_PesagemDesossa = nullptr;
        board.reset();
    }
    TF_ControleParadaProducao* parada() const { return board->F_ControleParadaProducao; }
    void escolhe(int ordem)
    {
        // Searches by order id, which is not the table id: order 1 belongs to table 1, but order 8
        // belongs to table 5. The same index i serves as dataset position and as grid row, and the
        // dataset is left on the row found. QFAIL returns from this method only, so the calling
        // test keeps running after the failure is recorded.
        Dataset* d = board->Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == ordem) {
                board->cxGrid1->view()->setCurrentIndex(board->cxGrid1->modelo()->indiceDaLinha(i));
                return;
            }
        }
        QFAIL("order not listed");
    }
    // Declared before the board so that it is destroyed after it; the board needs its session
    // until the end.
    ModuleSession s;
    std::unique_ptr<TF_PesagemDesossa> board;
};

} // namespace

class TestControleParada : public QObject
{
    Q_OBJECT
private slots:
    // Global data: Qt Test runs every test function, and each of its own data rows, once per
    // backend added here.
    void initTestCase_data() { TestDb::addBackends(); }

    void intervaloOcioso_data()
    {
        QTest::addColumn<QVariant>("minutos");
        QTest::addColumn<int>("ms");
        // 5 minutes are 5 * 60 * 1000 = 300000 ms. Zero, negative and null values all fall back to
        // 30000 ms, so the timer never gets an interval of zero or less.
        QTest::newRow("5 minutes") << QVariant(5) << 300000;
        QTest::newRow("zero") << QVariant(0) << 30000;
        QTest::newRow("negative") << QVariant(-2) << 30000;
        QTest::newRow("empty") << QVariant() << 30000;
    }
    void intervaloOcioso()
    {
        QFETCH(QVariant, minutos);
        QFETCH(int, ms);
        QCOMPARE(IntervaloOcioso(minutos), ms);
    }

    void quadroIniciaControleComIntervaloDaEmpresa()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        {
            // The inner block destroys this board and its session before the second one is built
            // on the same database.
            Quadro q(db.url());
            QVERIFY(q.parada()->monitorando());
            // The demo company's setting gives the same 300000 ms as the "5 minutes" row of
            // intervaloOcioso.
            QCOMPARE(q.parada()->TimerOcioso->interval(), 300000);
            q.board->close();
            QVERIFY(!q.parada()->monitorando()); // a closed board raises no idle stops
        }
        Quadro sem(db.url(),
                   [] { executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETROS SET UTILIZA_CONTROLE_PARADAS = 0")); });
        // isHidden tells that the panel itself was hidden, whereas isVisible would also be false
        // because of a hidden parent.
        QVERIFY(sem.board->pnlParar->isHidden());
        QVERIFY(!sem.parada()->monitorando());
    }

    void pararPedeCategoriaEMotivo()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        q.escolhe(1);
        // Server clock, not the local one, as the lower bound for the start time stored with the
        // stop.
        const QDateTime antes = DataHoraServidor();
        Parada aberta;
        QString rodape;
        Roteiro r;
        r.quando("TF_ControleParadaProducao",
                 [&](QWidget* w) {
                     // The row is read while the window is still open, since closing it fills in
                     // the reason and the end. This first "Voltar", with nothing picked, is the
                     // first of the three refusals.
                     aberta = ultimaParada();
                     rodape = static_cast<TF_ControleParadaProducao*>(w)->DESCRICAO_LINHA_PRODUCAO->text();
                     static_cast<TF_ControleParadaProducao*>(w)->B_Voltar->click();
                 })
            .quando("QMessageBox", fecha)
            // A category alone is not enough; another category clears the reason picked before it.
            .quando("TF_ControleParadaProducao", escolheEVolta({QStringLiteral("categoria_1")}))
            .quando("QMessageBox", fecha)
            .quando("TF_ControleParadaProducao",
                    escolheEVolta({QStringLiteral("motivo_2"), QStringLiteral("categoria_2")}))
            .quando("QMessageBox", fecha)
            .quando("TF_ControleParadaProducao", escolheEVolta({QStringLiteral("motivo_5")}));
        q.board->btnParar->click();
        QVERIFY(esperaAte([&] { return r.terminou(); }, 15000));
        // One text per refusal: nothing picked, category_1 alone, and motivo_2 wiped by
        // category_2. The fourth attempt adds only motivo_5, so it also relies on category_2 still
        // being selected after the message.
        QCOMPARE(r.textos, (QStringList{kSemMotivo, kSemMotivo, kSemMotivo}));

        // Written when the window opened: open, for the chosen table, by this terminal's operator.
        QCOMPARE(aberta.tabela.toInt(), 1);
        QCOMPARE(aberta.linha.toInt(), 1);
        QCOMPARE(aberta.estacao, NomeTerminal().trimmed());
        QCOMPARE(aberta.operador, UsuarioBanco());
        QCOMPARE(aberta.origem.toInt(), 0);
        QVERIFY(!aberta.fim.isValid());
        QVERIFY(aberta.inicio >= antes && aberta.inicio <= antes.addSecs(5));
        QCOMPARE(rodape, QStringLiteral("DESOSSA BOVINOS - LINHA 1"));
        // Closed with the reason picked last.
        const Parada fechada = ultimaParada();
        QCOMPARE(fechada.motivo.toInt(), 5);
        QVERIFY(fechada.fim >= fechada.inicio);
        // Still one row: the refused attempts and the final close all worked on the stop written
        // when the window opened.
        QCOMPARE(paradas(), 1);
        QVERIFY(!q.parada()->isVisible());
    }

    void pararSemOrdemAtiva()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        q.escolhe(4); // a programmed table: nothing weighed on it
        Roteiro r;
        r.quando("QMessageBox", fecha);
        q.board->btnParar->click();
        // Checked right after the click, without esperaAte, so the message has to be shown and
        // dismissed within the click itself.
        QCOMPARE(r.textos, QStringList{QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")});
        QCOMPARE(paradas(), 0);
    }

    void ociosoViraParada()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        // Shortens the demo plant's five minutes to 1.5 s. Nothing else is triggered here; the
        // wait alone has to bring up the window.
        q.parada()->TimerOcioso->setInterval(1500);
        const QDateTime antes = DataHoraServidor();
        QDateTime apareceu;
        Parada aberta;
        Roteiro r;
        r.quando("TF_ControleParadaProducao", [&](QWidget* w) {
            // The stored start must lie at least one second before this moment. If the window
            // appears at 10:00:01.5, a start up to 10:00:00.5 passes, while one stamped at
            // detection would fail.
            apareceu = DataHoraServidor();
            aberta = ultimaParada();
            escolheEVolta({QStringLiteral("categoria_3"), QStringLiteral("motivo_8")})(w);
        });
        QVERIFY(esperaAte([&] { return r.terminou(); }, 15000));
        // The stop began when the inactivity began: the interval before it was detected.
        QVERIFY2(aberta.inicio <= apareceu.addSecs(-1) && aberta.inicio >= antes.addSecs(-2),
                 qPrintable(aberta.inicio.toString() + u' ' + apareceu.toString()));
        QCOMPARE(aberta.tabela.toInt(), 1); // the table this terminal weighed on most recently today
        QCOMPARE(ultimaParada().motivo.toInt(), 8);
        QVERIFY(ultimaParada().fim.isValid());
    }

    void atividadeAdiaParada_data()
    {
        QTest::addColumn<QString>("atividade");
        // Whether a stop is expected within the three seconds even though the activity keeps
        // repeating.
        QTest::addColumn<bool>("para");
        QTest::newRow("key press") << "tecla" << false;
        QTest::newRow("left click") << "clique" << false;
        QTest::newRow("right click") << "direito" << false;
        QTest::newRow("window message 1025") << "mensagem" << false;
        QTest::newRow("mouse move alone") << "movimento" << true;
    }
    void atividadeAdiaParada()
    {
        QFETCH(QString, atividade);
        QFETCH(bool, para);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        // With activity every 250 ms, three ticks (250, 500, 750) fall inside each 800 ms idle
        // period, so activity that counts keeps the timer from running out. The 3000 ms wait below
        // spans more than three such periods.
        q.parada()->TimerOcioso->setInterval(800);
        QWidget* alvo = q.board->lblData;
        // Right button events then reach the label as plain press and release, with no context
        // menu opening or being passed on to its parent.
        alvo->setContextMenuPolicy(Qt::PreventContextMenu);
        QTimer operador;
        int x = 5;
        QObject::connect(&operador, &QTimer::timeout, [&] {
            if (atividade == QLatin1String("tecla"))
                QTest::keyClick(q.board->cxGrid1->view(), Qt::Key_Shift);
            else if (atividade == QLatin1String("clique"))
                QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(10, 10));
            else if (atividade == QLatin1String("direito"))
                QTest::mouseClick(alvo, Qt::RightButton, {}, QPoint(10, 10));
            else if (atividade == QLatin1String("mensagem"))
                SinalizaAtividadeOperador(q.board.get());
            else {
                // Alternates between 5 and 15, so each event carries a new position and is a real
                // movement, yet it must not count as operator activity.
                x = x == 5 ? 15 : 5;
                QMouseEvent movimento(QEvent::MouseMove, QPointF(x, 10), alvo->mapToGlobal(QPointF(x, 10)),
                                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(alvo, &movimento);
            }
        });
        operador.start(250);
        Roteiro r;
        r.quando("TF_ControleParadaProducao", [&](QWidget* w) {
            // Ends the simulated input before the tiles are picked, so none of it mixes with the
            // choice.
            operador.stop();
            escolheEVolta({QStringLiteral("categoria_1"), QStringLiteral("motivo_1")})(w);
        });
        // The result is ignored on purpose: the mouse move row ends early once its stop is
        // handled, while the others must use up the whole time without one.
        esperaAte([&] { return r.terminou(); }, 3000);
        operador.stop();
        QCOMPARE(paradas() > 0, para);
        if (!para) {
            QVERIFY(!r.terminou());
            // Once the operator stops, the idle time does become a stop.
            QVERIFY(esperaAte([&] { return r.terminou(); }, 10000));
            QCOMPARE(paradas(), 1);
        }
    }

    void outraLinhaDesarmaETrocaALinhaDaParada()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        // Armed by hand so that the later check can only pass if changing the line stops the
        // timer.
        q.parada()->TimerOcioso->start();
        QComboBox* c = q.board->DBLookupComboBox2;
        c->setCurrentIndex(c->findData(2));
        // setCurrentIndex from code does not emit activated, which Qt reserves for a choice by the
        // user, so the signal is sent explicitly.
        emit c->activated(c->currentIndex());
        QVERIFY(!q.parada()->TimerOcioso->isActive());
        q.escolhe(8);
        Roteiro r;
        r.quando("TF_ControleParadaProducao",
                 escolheEVolta({QStringLiteral("categoria_1"), QStringLiteral("motivo_1")}));
        q.board->btnParar->click();
        QVERIFY(esperaAte([&] { return r.terminou(); }, 10000));
        QCOMPARE(ultimaParada().linha.toInt(), 2);
        QCOMPARE(ultimaParada().tabela.toInt(), 5);
    }

    void paradaAbertaVoltaAoAbrirOQuadro()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        QString operadorMostrado, relogio;
        Roteiro r;
        // Scripted before the board exists, because the window comes up from opening the board and
        // no button is pressed.
        r.quando("TF_ControleParadaProducao", [&](QWidget* w) {
            auto* janela = static_cast<TF_ControleParadaProducao*>(w);
            operadorMostrado = janela->OPERADOR->text();
            relogio = janela->lblCronometro->text();
            escolheEVolta({QStringLiteral("categoria_4"), QStringLiteral("motivo_11")})(w);
        });
        // Leaves an open stop of this terminal, begun 600 s ago by another operator, before the
        // board is built. The station must be the trimmed terminal name for it to be found again.
        Quadro q(db.url(), [] {
            Query i;
            i.sql(QStringLiteral("INSERT INTO VALTA_PCP.CONTROLE_PARADA_PRODUCAO (ID_CONTROLE_PARADA_PRODUCAO, "
                                 "ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR, "
                                 "ORIGEM_PARADA) VALUES (50, 1, 1, :ESTACAO, :INICIO, 'OUTRO', 0)"))
                .bind(QStringLiteral("ESTACAO"), NomeTerminal().trimmed())
                .bind(QStringLiteral("INICIO"), DataHoraServidor().addSecs(-600))
                .exec();
        });
        QVERIFY(esperaAte([&] { return r.terminou(); }, 15000));
        QCOMPARE(operadorMostrado, UsuarioBanco()); // resumed by whoever opened the board
        // 600 s read 00:10:00 on the clock, with up to a minute allowed for start-up. Comparing as
        // text works because the fields have fixed width, so text order is time order.
        QVERIFY2(relogio >= QStringLiteral("00:10:00") && relogio < QStringLiteral("00:11:00"), qPrintable(relogio));
        // The resumed stop is the same row, taken over by the new operator and then closed, not a
        // second one.
        QCOMPARE(paradas(), 1);
        const Parada p = ultimaParada();
        QCOMPARE(p.operador, UsuarioBanco());
        QCOMPARE(p.motivo.toInt(), 11);
        QVERIFY(p.fim.isValid());
    }

    void falhaAoGravarFechaMesmoAssim()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        q.escolhe(1);
        Roteiro r;
        // By now the stop has been written, so dropping the table makes only the closing write
        // fail. The operator gets the message and is not kept in the window.
        r.quando("TF_ControleParadaProducao", [](QWidget* w) {
             // The record can no longer be written when the window closes.
             executa(QStringLiteral("DROP TABLE VALTA_PCP.CONTROLE_PARADA_PRODUCAO"));
             escolheEVolta({QStringLiteral("categoria_1"), QStringLiteral("motivo_1")})(w);
         }).quando("QMessageBox", fecha);
        q.board->btnParar->click();
        QVERIFY(esperaAte([&] { return r.terminou(); }, 10000));
        QCOMPARE(r.textos, QStringList{QStringLiteral("Erro ao gravar o motivo da parada!")});
        QVERIFY(!q.parada()->isVisible());
    }

    // A re-show by the window manager (restored, uncovered) keeps the operator's pick: the window is set up once.
    void reexibidaMantemAEscolha()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        q.escolhe(1);
        // Start values that match no expected id, so the comparisons fail if the scripted step
        // never ran.
        double categoria = -1, motivo = -1;
        Roteiro r;
        r.quando("TF_ControleParadaProducao", [&](QWidget* w) {
            auto* janela = static_cast<TF_ControleParadaProducao*>(w);
            for (const char* nome : {"categoria_2", "motivo_5"}) {
                QCoreApplication::processEvents();
                janela->findChild<QPushButton*>(QLatin1String(nome))->click();
            }
            // Sent straight to the window without hiding it first. If the set-up ran again, the
            // pick would be lost and "Voltar" would raise the missing-reason message, which the
            // empty textos check below would catch.
            QShowEvent reexibe;
            QCoreApplication::sendEvent(janela, &reexibe);
            QCoreApplication::processEvents();
            categoria = janela->categoriaSelecionada();
            motivo = janela->motivoSelecionado();
            janela->B_Voltar->click();
        });
        q.board->btnParar->click();
        // Also waits for the window to disappear, since the end of the script alone does not tell
        // that it has closed.
        QVERIFY(esperaAte([&] { return r.terminou() && !q.parada()->isVisible(); }, 15000));
        QCOMPARE(categoria, 2.0);
        QCOMPARE(motivo, 5.0);
        QVERIFY(r.textos.isEmpty()); // closed at once, with the pick
        QCOMPARE(ultimaParada().motivo.toInt(), 5);
        QVERIFY(ultimaParada().fim.isValid());
    }

    void logoffEncerraSomenteOModulo_data()
    {
        QTest::addColumn<bool>("doHost");
        QTest::newRow("module windows") << false;
        QTest::newRow("host callback") << true;
    }
    void logoffEncerraSomenteOModulo()
    {
        QFETCH(bool, doHost);
        TestDb::Fresh db(TestDb::currentBackend(), true);
        Quadro q(db.url());
        bool chamado = false;
        if (doHost)
            setLogoffAplicacao([&] { chamado = true; });
        q.escolhe(1);
        Roteiro r;
        r.quando("TF_ControleParadaProducao", [](QWidget* w) {
             static_cast<TF_ControleParadaProducao*>(w)->B_Logoff->click();
         }).quando("QMessageBox", [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
        q.board->btnParar->click();
        // Each row has its own sign of completion: with a host callback the board stays open, so
        // the call itself is awaited; without one the board has to disappear.
        QVERIFY(esperaAte([&] { return r.terminou() && (doHost ? chamado : !q.board->isVisible()); }, 10000));
        QCOMPARE(r.textos, QStringList{QStringLiteral("Confirma o Logoff da Aplicação?")});
        QVERIFY(!q.parada()->isVisible());
        QCOMPARE(q.board->isVisible(), doHost); // a host callback decides itself
        QVERIFY(!q.parada()->monitorando());
        // The stop stays open: it comes back at the next start.
        QVERIFY(!ultimaParada().fim.isValid());
        // Looks the stop up by terminal, so it confirms that a row really exists, which the
        // invalid fim above cannot do alone.
        QVERIFY(ControleParada::ParadaAberta(NomeTerminal().trimmed()).has_value());
    }

    void ordemAtivaDoDiaOuDaTabelaEscolhida()
    {
        TestDb::Fresh db(TestDb::currentBackend(), true);
        ModuleSession s(db.url(), kSessao);
        const QString terminal = NomeTerminal().trimmed();
        const QDateTime agora = DataHoraServidor();
        auto busca = [&](double tabela) {
            return ControleParada::PesquisaOPAtiva(TPrograma::EntradaProducao, terminal, 1, tabela, agora);
        };
        QCOMPARE(busca(0)->idTabelaPcp.toInt(), 1);
        QVERIFY(!ControleParada::PesquisaOPAtiva(TPrograma::EntradaProducao, QStringLiteral("OUTRO"), 1, 0, agora));
        QVERIFY(!busca(4)); // concluded tables never count

        // Weighed yesterday only: the day no longer finds it, the chosen table still does.
        Query u;
        // Without a WHERE clause every weighing moves to yesterday, so nothing dated today is left
        // for the search by day.
        u.sql(QStringLiteral("UPDATE VALTA_PEC.PESAGEM_DESOSSA SET DATA_MOVIMENTO = :ONTEM"))
            .bind(QStringLiteral("ONTEM"), agora.addDays(-1))
            .exec();
        QVERIFY(!busca(0));
        // With a table given, the date no longer matters: table 3 is found through weighings that
        // are now a day old.
        QCOMPARE(busca(3)->idTabelaPcp.toInt(), 3);
        QCOMPARE(busca(3)->descricaoLinhaProducao, QStringLiteral("DESOSSA BOVINOS - LINHA 1"));
    }
};

// Provides a main with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestControleParada)
#include "tst_controle_parada.moc"
