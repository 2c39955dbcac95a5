// A PostgreSQL link that falls: time limits, a restarted or stopped server under an open module and under a
// weighing station confirming a box, and a COMMIT whose answer never arrives. The restarts use a cluster of the
// test's own, so the shared test server is untouched; the lost COMMIT goes through a TCP relay in front of the
// shared server.
#include "../devices/Pty.h"
#include "../weighing/Roteiro.h"
#include "TestDb.h"
#include "entry/PesagemDesossa.h"
#include "entry/U_Erro.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Guard.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/Demo.h"
#include "suite/Schema.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <unistd.h>

namespace
{

// PG_PRIVATE_BIN wins and is taken as it is. Otherwise the version folders are tried in descending
// name order, so of 14 and 16 the second comes first, and a folder without initdb is passed over.
// An empty result means that no server binaries were found.
QString pgBin()
{
    const QString env = qEnvironmentVariable("PG_PRIVATE_BIN");
    if (!env.isEmpty())
        return env;
    const QDir base(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& v : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        if (QFile::exists(base.filePath(v + QStringLiteral("/bin/initdb"))))
            return base.filePath(v + QStringLiteral("/bin"));
    return {};
}

quint16 portaLivre()
{
    // Port 0 lets the system choose. The listener closes on return, which is what frees the port
    // for the server about to be started on it.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A small cluster of the test's own; as root it runs as the postgres system user, which initdb requires.
class Cluster
{
public:
    // Sets bin_ before anything can fail, since the destructor reads it to decide whether there
    // may be a server to stop. False means that the binaries, the temporary folder, initdb or the
    // first start failed.
    bool iniciar()
    {
        bin_ = pgBin();
        if (bin_.isEmpty() || !dir_.isValid())
            return false;
        // The temporary folder belongs to root at this point, and initdb, which roda runs as
        // postgres, has to create the data folder inside it.
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), dir_.path()});
        // Chosen once and kept: a later stop and start uses the same port, so url() and the links
        // opened from it stay meaningful.
        porta_ = portaLivre();
        return roda(QStringLiteral("initdb"),
                    {QStringLiteral("-D"), dados(), QStringLiteral("-U"), QStringLiteral("postgres"),
                     QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                     QStringLiteral("--locale=C.UTF-8")}) &&
               subir();
    }
    bool subir()
    {
        // -w returns once the server accepts connections, so callers can connect at once. The
        // socket goes to the temporary folder instead of the system one, and fsync is off because
        // the data is thrown away.
        return roda(
            QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), dados(), QStringLiteral("-l"), dir_.filePath(QStringLiteral("log")),
             QStringLiteral("-o"),
             QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off").arg(porta_).arg(dir_.path()),
             QStringLiteral("-w"), QStringLiteral("start")});
    }
    bool reiniciar()
    {
        // pg_ctl restart reuses the options the server was started with, so port and socket folder
        // are not repeated. Fast mode disconnects the clients and rolls back their transactions
        // instead of waiting for them to leave.
        return roda(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), dados(), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                     QStringLiteral("restart")});
    }
    bool parar()
    {
        return roda(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dados(), QStringLiteral("-m"),
                                               QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    }
    ~Cluster()
    {
        // Runs before dir_ is destroyed, so the server is told to stop while its files still
        // exist. Immediate mode skips the orderly shutdown, which does not matter for data about
        // to be deleted.
        if (!bin_.isEmpty())
            roda(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dados(), QStringLiteral("-m"),
                                            QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    QString url() const { return QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres").arg(porta_); }

private:
    QString dados() const { return dir_.filePath(QStringLiteral("data")); }
    bool roda(const QString& programa, const QStringList& args) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString exe = QDir(bin_).filePath(programa);
        // The PostgreSQL server programs refuse to run as root, hence the change of user; the
        // arguments after -- belong to the program itself.
        if (geteuid() == 0)
            p.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), exe} + args);
        else
            p.start(exe, args);
        // waitForFinished is also false when the program could not start, so a missing binary, a
        // run beyond 60 seconds and a non-zero exit code all end in the same warning and false.
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning().noquote() << programa << "failed:" << p.readAll();
            return false;
        }
        return true;
    }
    QTemporaryDir dir_;
    QString bin_;
    quint16 porta_ = 0;
};

// A TCP relay in front of a server, on a thread of its own (the client side blocks in libpq). On demand it loses
// the next COMMIT, or only the server's answer to it, and closes the link, as a falling network does.
class Rele
{
public:
    enum class Modo { Normal, PerdeResposta, PerdeCommit };
    // Set by the test's thread and read on the relay's, hence atomic. A loss mode serves one
    // COMMIT: liga puts it back to Normal when it takes it.
    std::atomic<Modo> modo{Modo::Normal};
    // Looked at only when a new client arrives. Turning it off leaves the links already open
    // working and refuses the attempts to re-open.
    std::atomic<bool> aceita{true};

    explicit Rele(quint16 destino) : destino_(destino)
    {
        // ctx_ is the context of the socket handlers and the parent of the server and of the
        // sockets to the database, so moving it first makes all of that run on the relay's thread.
        ctx_->moveToThread(&thread_);
        thread_.start();
        // Blocks until escuta has run, so porta() is valid as soon as the constructor returns.
        QMetaObject::invokeMethod(
            ctx_, [this] { escuta(); }, Qt::BlockingQueuedConnection);
    }
    ~Rele()
    {
        // The sockets live on the relay's thread and must be destroyed there. Deleting ctx_ takes
        // its children along, and the blocking call makes sure this is done before the event loop
        // is told to quit.
        QMetaObject::invokeMethod(
            ctx_, [this] { delete ctx_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    quint16 porta() const { return porta_; }

private:
    void escuta()
    {
        auto* servidor = new QTcpServer(ctx_);
        servidor->listen(QHostAddress::LocalHost, 0);
        porta_ = servidor->serverPort();
        QObject::connect(servidor, &QTcpServer::newConnection, ctx_, [this, servidor] {
            while (QTcpSocket* cliente = servidor->nextPendingConnection())
                liga(cliente);
        });
    }
    // Joins one client to its own link with the server. Both handlers run on the relay's thread,
    // so they do not interleave and the flag they share needs no lock.
    void liga(QTcpSocket* cliente)
    {
        if (!aceita) {
            cliente->abort();
            return;
        }
        auto* banco = new QTcpSocket(ctx_);
        // One flag for each link, held by shared_ptr because both handlers use it after liga has
        // returned.
        auto descarta = std::make_shared<bool>(false);
        banco->connectToHost(QHostAddress::LocalHost, destino_);
        auto fecha = [cliente, banco] {
            cliente->abort();
            banco->abort();
        };
        QObject::connect(cliente, &QTcpSocket::readyRead, ctx_, [=, this] {
            const QByteArray d = cliente->readAll();
            // The simple-query message of the PostgreSQL protocol: type Q, a four-byte length,
            // then the text with its final zero. The length counts itself, 4 + 7 = 11 = 0x0b. The
            // literal is split because the C of COMMIT would be read as one more hex digit, and
            // the size 12 is given because of the zeros inside.
            static const QByteArray commit("Q\0\0\0\x0b"
                                           "COMMIT\0",
                                           12);
            // exchange reads the mode and resets it in one step, so a COMMIT sent later over a
            // re-opened link passes normally. Data without a COMMIT leaves the mode armed.
            const Modo m = d.contains(commit) ? modo.exchange(Modo::Normal) : Modo::Normal;
            if (m == Modo::PerdeCommit) {
                // The COMMIT has not been forwarded, so the server sees a link that drops in an
                // open transaction and rolls it back.
                fecha();
                return;
            }
            // Here the COMMIT does reach the server. The flag is set before control returns to the
            // event loop, so the answer cannot slip past the other handler.
            banco->write(d);
            if (m == Modo::PerdeResposta)
                *descarta = true;
        });
        QObject::connect(banco, &QTcpSocket::readyRead, ctx_, [=] {
            const QByteArray d = banco->readAll();
            if (*descarta) {
                fecha(); // the server committed and answered; the answer is lost with the link
                return;
            }
            cliente->write(d);
        });
        // A close on either side is passed to the other. disconnectFromHost sends what is still
        // buffered first, unlike the abort used for a lost link.
        QObject::connect(cliente, &QTcpSocket::disconnected, banco, &QTcpSocket::disconnectFromHost);
        QObject::connect(banco, &QTcpSocket::disconnected, cliente, &QTcpSocket::disconnectFromHost);
    }
    QThread thread_;
    // Has no parent, because an object with a parent cannot be moved to another thread; the
    // destructor deletes it.
    QObject* ctx_ = new QObject;
    quint16 destino_;
    quint16 porta_ = 0;
};

// Changes the port alone, so user, password, database and options of the address still apply when
// the link goes through the relay or to the mute server.
QString comPorta(const QString& url, quint16 porta)
{
    QUrl u(url);
    u.setPort(porta);
    return u.toString();
}

// When this is true, a PostgreSQL cluster that cannot be started is a failure instead of a skip.
bool exigePg()
{
    return qEnvironmentVariable("PESAGEM_TEST_REQUIRE_PG") == QLatin1String("1");
}

// Errors that reach the exception handler, recorded instead of shown.
struct Erros {
    Erros()
    {
        // The handler captures this, so the object must stay where it is and outlive the calls
        // under test. The destructor installs an empty handler, not the previous one, so two of
        // these should not overlap.
        setExceptionHandler([this](const std::exception& e) { mensagens << QString::fromUtf8(e.what()); });
    }
    ~Erros() { setExceptionHandler({}); }
    QStringList mensagens;
};

const QString semConexao =
    QStringLiteral("Sem conexão com o banco de dados. Verifique a rede e o servidor e tente novamente.");

} // namespace

class TestConexao : public QObject
{
    Q_OBJECT

    std::unique_ptr<Cluster> cluster_;

    void exigeCluster()
    {
        // Started by the first test that needs it and then shared, schema and demo data included;
        // tests therefore undo what would disturb the next one.
        if (!cluster_) {
            cluster_ = std::make_unique<Cluster>();
            if (!cluster_->iniciar()) {
                // Dropped so that the next test tries a fresh start instead of finding a
                // half-started cluster.
                cluster_.reset();
                if (exigePg())
                    QFAIL("could not start a PostgreSQL cluster of the test's own");
                QSKIP("PostgreSQL server binaries not available");
            }
            TestDb::Connection c(cluster_->url());
            migrate(c.db, *c.dialect);
            Query clock(c.db, *c.dialect, c.dialect->serverClockSql());
            // The demo data is dated from the server's clock, read after migrate and passed in
            // with the context.
            DemoContext ctx{c.db, *c.dialect, false, QByteArray("\x89PNG", 4), Dialect::toDateTime(clock.scalar())};
            loadDemo(ctx);
        }
    }

private slots:
    // Stops the server while the application still exists, since the destructor runs pg_ctl
    // through QProcess.
    void cleanupTestCase() { cluster_.reset(); }

    void limitesDeTempo()
    {
        const QString url = qEnvironmentVariable("PESAGEM_TEST_PG_URL");
        if (url.isEmpty())
            QSKIP("no PostgreSQL test server");
        TestDb::Connection c(url);
        // SHOW prints the setting in its largest whole unit, so 60 seconds reads as 1min.
        QCOMPARE(TestDb::scalar(c, QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("1min"));
        // Only keepalives has its value checked; for the others the presence of the option is
        // enough, so their times may be tuned freely.
        for (const char* opcao : {"keepalives=1", "keepalives_idle=", "tcp_user_timeout=", "connect_timeout="})
            QVERIFY2(c.db.connectOptions().contains(QLatin1String(opcao)), opcao);

        // A server that accepts and never answers: the attempt ends at the connection time limit.
        QTcpServer mudo;
        // The system completes the TCP handshake for a listening socket by itself, so the client
        // gets as far as waiting for a reply that nobody sends.
        QVERIFY(mudo.listen(QHostAddress::LocalHost, 0));
        qputenv("PESAGEM_BANCO_TEMPO_LIMITE_CONEXAO", "2");
        QElapsedTimer t;
        t.start();
        bool recusou = false;
        try {
            TestDb::Connection nunca(comPorta(url, mudo.serverPort()));
        } catch (const Erro&) {
            recusou = true;
        }
        // Removed before the checks: a failing QVERIFY leaves the function at once and would pass
        // the two-second limit on to later tests.
        qunsetenv("PESAGEM_BANCO_TEMPO_LIMITE_CONEXAO");
        QVERIFY(recusou);
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
    }

    void servidorReiniciadoSobQuadroAberto()
    {
        exigeCluster();
        ModuleSession s(cluster_->url());
        setEmpresaSessao(s.hostConnection(), 2);
        // A row written under key 77 before the restart; finding it afterwards under the same
        // session key shows that the session was continued and not replaced.
        InsereClausulaIn(77, QStringLiteral("antes"));
        Ex_F_PesagemDesossa(nullptr, 0);
        QVERIFY(F_PesagemDesossa && F_PesagemDesossa->isVisible());
        // Installed after the board is open, so the list holds only what the steps around the
        // restart report.
        Erros erros;
        const qint64 chave = Database::dataBase().chaveSessao();

        QVERIFY(cluster_->reiniciar());
        // The next operator action on the board runs its search on a re-opened link.
        F_PesagemDesossa->chkEncerrada->click();
        QVERIFY2(erros.mensagens.isEmpty(), qPrintable(erros.mensagens.join(u'\n')));
        QVERIFY(DataHoraServidor().isValid());
        // The session carries on: same key (its private rows are still there), same company.
        QCOMPARE(Database::dataBase().chaveSessao(), chave);
        QCOMPARE(Query(Database::dataBase(), QStringLiteral("SELECT COUNT(*) FROM VALTA.CLAUSULA_IN WHERE CHAVE = 77"))
                     .scalar()
                     .toInt(),
                 1);
        QCOMPARE(EmpresaAtual().toInt(), 2);
        // The cluster is shared, so the row is removed for the tests that follow.
        LimpaClausulaIn(77);
    }

    void servidorParadoMostraUmaMensagemClara()
    {
        exigeCluster();
        ModuleSession s(cluster_->url());
        QVERIFY(cluster_->parar());
        {
            // The inner block ends the recording before the next part, which passes the exception
            // to the error window itself.
            Erros erros;
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 3; ++i)
                guarded([] { DataHoraServidor(); });
            // Exactly one message for each of the three calls: guarded neither lets the exception
            // out nor reports it twice.
            QCOMPARE(erros.mensagens, QStringList(3, semConexao));
            // A stopped server refuses at once, so three attempts must not add up to connection
            // time limits.
            QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        }
        // What the operator sees: the clear message, the driver's text kept for support only.
        QTest::qWait(1100); // past the pause between two attempts
        QString mostrado;
        // The error window is modal and holds up Translate, so the timer reads its text and closes
        // it from inside the window's own event loop. If the window does not appear, mostrado
        // stays empty and the comparison fails.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == F_Erro) {
                mostrado = F_Erro->Memo1->toPlainText();
                F_Erro->SpeedButton1Click();
            }
        });
        poll.start(20);
        try {
            DataHoraServidor();
            QFAIL("no error");
        } catch (const ErroConexao& e) {
            F_Erro->Translate(nullptr, e);
        }
        poll.stop();
        QCOMPARE(mostrado, semConexao);
        QVERIFY(!F_Erro->sMensagemTecnica.isEmpty());

        // Starts on the same port, so the session opened before the stop can find the server again
        // without a new address.
        QVERIFY(cluster_->subir());
        QTest::qWait(1100);
        Erros erros;
        guarded([] { DataHoraServidor(); });
        QCOMPARE(erros.mensagens, QStringList());
    }

    // The server restarts while the station's confirmation is inside its registration (a slow trigger holds the
    // weighing's INSERT on the server): the operator sees the clear message, nothing is recorded or printed; the
    // same window, never reopened, records and prints the next box.
    void servidorReiniciadoSobEstacao()
    {
        exigeCluster();
        QTemporaryDir pasta;
        const QString antes = QDir::currentPath();
        QDir::setCurrent(pasta.path()); // the station's PORT.INI
        const QString etiqueta = pasta.filePath(QStringLiteral("etiqueta.zpl"));
        isolaPortas();
        mapeiaPorta(QStringLiteral("LPT1"), etiqueta);
        // The working folder belongs to the whole process, so it is put back on every way out,
        // failed checks included.
        const auto volta = qScopeGuard([&] { QDir::setCurrent(antes); });

        // Plays the scale: the station connects to it as a client, and the test writes the
        // readings into that link.
        QTcpServer balanca;
        QVERIFY(balanca.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> clientes;
        QObject::connect(&balanca, &QTcpServer::newConnection, [&] {
            while (balanca.hasPendingConnections())
                clientes << balanca.nextPendingConnection();
        });
        // One reading is STX, the weight in grams padded to six digits, E for stable or M for
        // moving, and CR. So 12.345 kg at rest goes out as 012345E. It uses the newest link, so a
        // station that has connected again is still reached.
        auto peso = [&](double kg, bool estavel) {
            const QByteArray q =
                "\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') + (estavel ? "E" : "M") + "\r";
            clientes.last()->write(q);
            clientes.last()->flush();
        };
        ModuleSession s(cluster_->url(), {QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")});
        // Points the network scales at the test's port; done before the station is created, so it
        // finds the new setting.
        Query(Database::dataBase(), QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE "
                                                   "COMUNICACAO = 'I'"))
            .bind(QStringLiteral("P"), int(balanca.serverPort()))
            .exec();
        auto board = std::make_unique<TF_PesagemDesossa>();
        F_PesagemDesossa = board.get();
        board->show();
        Dataset* d = board->Q_PesagemDesossa;
        int ordem = 0;
        // Takes the first started order. The loop ends before moving again, so the board's cursor
        // stays on that order when the station is created.
        for (int i = 0; i < d->recordCount() && !ordem; ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("SITUACAO_TABELA_PCP")).toString() == QLatin1String("Iniciada"))
                ordem = d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt();
        }
        QVERIFY(ordem > 0);
        auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        // The station goes before the board, and both before the module session, because guards
        // and locals are undone in reverse order of declaration.
        const auto fecha = qScopeGuard([&] {
            estacao.reset();
            F_PesagemDesossaDetalhe = nullptr;
            F_PesagemDesossa = nullptr;
            board.reset();
        });
        TF_PesagemDesossaDetalhe* t = estacao.get();
        t->show();
        t->CheckBox1->setChecked(false);
        t->Edit3->setText(Query(Database::dataBase(),
                                QStringLiteral("SELECT P.CODIGO_PRODUTO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN "
                                               "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO "
                                               "WHERE O.ID_ORDEM_PRODUCAO = :O"))
                              .bind(QStringLiteral("O"), ordem)
                              .scalar()
                              .toString());
        // Setting the text alone does not run what happens when the operator leaves the product
        // field, so that step is called here; the link to the scale is awaited after it.
        t->entrada().saiProduto();
        QTRY_VERIFY(!clientes.isEmpty() && clientes.last()->state() == QAbstractSocket::ConnectedState);
        // Counts over a fresh connection, so it sees committed rows only and works whatever state
        // the module's own link is in.
        auto pesagens = [&] {
            TestDb::Connection c(cluster_->url());
            return TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                                    "ID_ORDEM_PRODUCAO = %1")
                                         .arg(ordem))
                .toInt();
        };
        // One box on the scale, offered for confirmation.
        auto ofereceCaixa = [&] {
            // F1 is pressed only when f1Abrir() says so, which lets the same steps serve the first
            // box and the one after the failure.
            if (t->f1Abrir())
                QTest::keyClick(t, Qt::Key_F1);
            QVERIFY(t->sessao().pesando());
            // Empty and stable, then a load in movement, then 12.345 kg at rest: the course of a
            // real box. The readings travel over TCP, so the button is awaited with the event loop
            // running.
            peso(0, true);
            peso(0.2, false);
            peso(12.345, true);
            QTRY_VERIFY_WITH_TIMEOUT(t->B_Confirma->isEnabled(), 10000);
        };
        const int antes0 = pesagens();
        {
            TestDb::Connection c(cluster_->url());
            // Five seconds is the window in which the watcher must notice the INSERT and restart
            // the server before the row can be completed.
            TestDb::exec(c, QStringLiteral("CREATE FUNCTION VALTA_PEC.LENTA() RETURNS trigger AS $$ BEGIN PERFORM "
                                           "pg_sleep(5); RETURN NEW; END $$ LANGUAGE plpgsql"));
            TestDb::exec(c, QStringLiteral("CREATE TRIGGER LENTA BEFORE INSERT ON VALTA_PEC.PESAGEM_DESOSSA FOR EACH "
                                           "ROW EXECUTE FUNCTION VALTA_PEC.LENTA()"));
        }
        ofereceCaixa();
        // Restarts the server as soon as the registration's INSERT sleeps in the trigger.
        std::atomic<bool> reiniciou{false};
        // Needs a thread of its own because the click below blocks the test's thread inside the
        // INSERT. Its database connection is opened there too, as a Qt connection may be used only
        // by the thread that made it, and the inner block closes it before the restart.
        std::unique_ptr<QThread> servidor(QThread::create([&] {
            {
                TestDb::Connection c(cluster_->url());
                QElapsedTimer espera;
                espera.start();
                // Gives up after 20 seconds and restarts anyway, so the thread ends even if the
                // INSERT does not get as far as the trigger.
                while (espera.elapsed() < 20000 &&
                       TestDb::scalar(c, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event = "
                                                        "'PgSleep'"))
                               .toInt() == 0)
                    QThread::msleep(20);
            }
            reiniciou = cluster_->reiniciar();
        }));
        servidor->start();
        Roteiro r;
        t->B_Confirma->click();
        // The thread uses locals of this function by reference, so it must have ended before they
        // go, and only then is reiniciou final.
        QVERIFY(servidor->wait(60000));
        QVERIFY(reiniciou);
        QTRY_VERIFY(r.textos.size() == 1);
        QVERIFY2(r.textos.first().startsWith(QStringLiteral("A conexão com o banco de dados caiu durante a operação "
                                                            "e nada dela foi gravado. Repita a operação.")),
                 qPrintable(r.textos.join(u'|')));
        QVERIFY(t->sessao().pesagem().v_erro);
        QCOMPARE(pesagens(), antes0);
        // No file and an empty file both count as nothing printed, since opening the port may
        // already create the file.
        QVERIFY(!QFile::exists(etiqueta) || QFileInfo(etiqueta).size() == 0);
        {
            TestDb::Connection c(cluster_->url());
            // The trigger goes first because the function cannot be dropped while a trigger
            // depends on it. Both would otherwise slow the next box and stay in the shared
            // cluster.
            TestDb::exec(c, QStringLiteral("DROP TRIGGER LENTA ON VALTA_PEC.PESAGEM_DESOSSA"));
            TestDb::exec(c, QStringLiteral("DROP FUNCTION VALTA_PEC.LENTA()"));
        }

        // The same window, its link re-opened by itself: the next box is recorded and its label printed.
        QVERIFY(t->isVisible());
        QTest::qWait(1100); // past the pause between two re-open attempts
        ofereceCaixa();
        Roteiro r2;
        t->B_Confirma->click();
        QTRY_COMPARE_WITH_TIMEOUT(pesagens(), antes0 + 1, 10000);
        QVERIFY2(r2.textos.isEmpty(), qPrintable(r2.textos.join(u'|')));
        QFile f(etiqueta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // ^XZ closes a ZPL label, so the ending shows that the label was written to its end.
        QVERIFY(f.readAll().endsWith("^XZ\r\n"));
    }

    void commitSemResposta_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("comConferencia");
        QTest::addColumn<bool>("releAceitaDepois");
        QTest::addColumn<QString>("desfecho");
        QTest::addColumn<bool>("gravado");
        const int resposta = int(Rele::Modo::PerdeResposta);
        const int commit = int(Rele::Modo::PerdeCommit);
        QTest::newRow("answer lost, read back finds it") << resposta << true << true << "ok" << true;
        // The relay closes the link without forwarding the COMMIT; the server rolls back, the read
        // back counts 0 rows, and the failure is certain enough to be reported as not done.
        QTest::newRow("commit lost, read back finds nothing") << commit << true << true << "nao concluida" << false;
        QTest::newRow("answer lost, unit cannot read back") << resposta << false << true << "incerta" << true;
        // The row is in the database, but the refused re-open leaves no way to ask, so the outcome
        // stays uncertain even though the unit brought its own check.
        QTest::newRow("answer lost, server unreachable") << resposta << true << false << "incerta" << true;
    }
    void commitSemResposta()
    {
        QFETCH(int, modo);
        QFETCH(bool, comConferencia);
        QFETCH(bool, releAceitaDepois);
        QFETCH(QString, desfecho);
        QFETCH(bool, gravado);
        if (qEnvironmentVariable("PESAGEM_TEST_PG_URL").isEmpty())
            QSKIP("no PostgreSQL test server");
        TestDb::Fresh f(QStringLiteral("postgresql"));
        Rele rele(QUrl(f.url()).port());
        Database db(QStringLiteral("Data_Base"));
        db.open(comPorta(f.url(), rele.porta()));
        // Connects to the server directly, so it can tell what was really recorded while the relay
        // refuses links.
        TestDb::Connection outra(f.url());

        QString obtido = QStringLiteral("ok");
        int conferencias = 0;
        try {
            TransactionGuard g(db);
            Query(db, QStringLiteral("INSERT INTO VALTA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, PADRAO, MENSAGEM) VALUES "
                                     "(9001, 'p', 'm')"))
                .exec();
            // Armed only after the INSERT: the link is already open by now, so turning aceita off
            // affects just the attempt to re-open it.
            rele.modo = Rele::Modo(modo);
            rele.aceita = releAceitaDepois;
            // Given to commit as the way to find out what happened: it looks for the unit's own
            // row on the Database it receives and answers true when the row is there.
            auto conferencia = [&](Database& d) {
                ++conferencias;
                return Query(d, QStringLiteral("SELECT COUNT(*) FROM VALTA.ERRO_MENSAGEM WHERE ID_ERRO_MENSAGEM = "
                                               "9001"))
                           .scalar()
                           .toInt() == 1;
            };
            if (comConferencia)
                g.commit(conferencia);
            else
                g.commit();
        } catch (const ErroGravacaoNaoConcluida&) {
            obtido = QStringLiteral("nao concluida");
        } catch (const ErroGravacaoIncerta&) {
            obtido = QStringLiteral("incerta");
        }
        QCOMPARE(obtido, desfecho);
        QCOMPARE(conferencias, comConferencia && releAceitaDepois ? 1 : 0); // read back once, never re-run
        QTRY_COMPARE(TestDb::scalar(outra, QStringLiteral("SELECT COUNT(*) FROM VALTA.ERRO_MENSAGEM WHERE "
                                                          "ID_ERRO_MENSAGEM = 9001"))
                         .toInt(),
                     gravado ? 1 : 0);
        // The component is usable again once the server can be reached.
        rele.aceita = true;
        QTest::qWait(1100);
        // The lost transaction must not linger as open on the component, or the next unit would
        // join it instead of starting its own.
        QVERIFY(!db.inTransaction());
        QCOMPARE(Query(db, QStringLiteral("SELECT COUNT(*) FROM DUAL")).scalar().toInt(), 1);
    }
};

QTEST_MAIN(TestConexao)
#include "tst_conexao.moc"
