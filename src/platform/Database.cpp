#include "platform/Database.h"

#include "labels/core/FuncoesSql.h"
#include "platform/ErroBloqueio.h"
#include "platform/Errors.h"
#include "platform/SentencasPg.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

namespace
{

const char* const kSchemas[] = {"VALTA", "VALTA_PCP", "VALTA_PEC", "VALTA_VEN", "VALTA_FIS", "VALTA_RH", "VALTA_MAT"};

// The name registry is read from worker threads (the label generator looks up its own component by name).
QHash<QString, Database*>& registry()
{
    static QHash<QString, Database*> r;
    return r;
}
QMutex& registryMutex()
{
    static QMutex m;
    return m;
}

PGconn* pgHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // Registered under the struct's name by the driver.
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(h.data());
}

// A link that the server closed (restart, terminated backend) has an error message and an end of stream waiting
// on its socket; libpq notices both only when it reads. Reading what is there costs no round trip.
bool pgLinkDown(PGconn* c)
{
    if (!c)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (PQstatus(c) != CONNECTION_OK)
            return true;
        const int fd = PQsocket(c);
        if (fd < 0)
            return true;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return false;
        if (!PQconsumeInput(c))
            return true;
        PQisBusy(c); // parses what arrived, so an error sent while idle is taken in
        while (PGnotify* n = PQnotifies(c))
            PQfreemem(n);
    }
    return PQstatus(c) != CONNECTION_OK;
}

int segundos(const char* chave, int padrao, int minimo)
{
    bool ok = false;
    const int v = Settings::value(QLatin1String(chave), padrao).toInt(&ok);
    return ok && v >= minimo ? v : padrao;
}

// A station waits seconds, not minutes: connection attempts, silent links (keepalives, unacknowledged sends),
// statements and waits for rows another session holds all have a limit, and a session that stays inside a
// transaction without a word (a stopped or frozen station) is ended by the server, which frees its locks.
// Settings banco/tempo_limite_conexao, _comando, _bloqueio and _transacao_ociosa (seconds).
QString pgConnectOptions()
{
    const int conexao = segundos("banco/tempo_limite_conexao", 5, 1);
    const int comando = segundos("banco/tempo_limite_comando", 60, 0);
    const int bloqueio = segundos("banco/tempo_limite_bloqueio", 5, 1);
    const int ociosa = segundos("banco/tempo_limite_transacao_ociosa", 30, 0);
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=15;keepalives_interval=5;"
                          "keepalives_count=3;tcp_user_timeout=%2;options='-c statement_timeout=%3 "
                          "-c lock_timeout=%4 -c idle_in_transaction_session_timeout=%5'")
        .arg(conexao)
        .arg(20000)
        .arg(qint64(comando) * 1000)
        .arg(qint64(bloqueio) * 1000)
        .arg(qint64(ociosa) * 1000);
}

// The statements prepared on each PostgreSQL session, by connection name (SentencasPg).
struct SessaoPg {
    int pid = 0;
    QHash<QString, QString> nomes;
};
QMutex& sentencasMutex()
{
    static QMutex m;
    return m;
}
QHash<QString, SessaoPg>& sessoesPg()
{
    static QHash<QString, SessaoPg> s;
    return s;
}

// A super-journal names the journals of one commit across several schema files; SQLite deletes it once the commit
// is through. A process killed in between leaves it behind when no journal names it any more. Runs while this
// connection holds the write lock of every attached file: SQLite has rolled back the hot journals first (deleting
// the super-journals only they named), and no other process can be between writing a super-journal and naming it
// in a journal.
void removeSuperJournaisOrfaos(QSqlDatabase& db, const QString& dir)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        qWarning().noquote() << "SQLite super-journals left for later:" << q.lastError().text();
        return;
    }
    // Only a journal with its header in place can still need a super-journal; a finalised one (header zeroed) may
    // hold the name of an old one in its stale tail.
    static const QByteArray kCabecalho("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    const QDir pasta(dir);
    QList<QByteArray> diarios;
    for (const QString& nome : pasta.entryList({QStringLiteral("*-journal")}, QDir::Files)) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::ReadOnly) && f.peek(8) == kCabecalho)
            diarios << f.readAll();
    }
    int removidos = 0;
    for (const QString& nome : pasta.entryList({QStringLiteral("main.db-mj*")}, QDir::Files)) {
        const QByteArray chave = QFile::encodeName(nome);
        const bool citado =
            std::any_of(diarios.cbegin(), diarios.cend(), [&](const QByteArray& d) { return d.contains(chave); });
        if (!citado && QFile::remove(pasta.filePath(nome)))
            ++removidos;
    }
    q.exec(QStringLiteral("ROLLBACK"));
    if (removidos > 0)
        qInfo().noquote() << "SQLite: removed" << removidos << "super-journals of interrupted commits in" << dir;
}

// valta_sessao(): a number private to one SQLite connection, used by the session-scoped views.
void sessionFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(reinterpret_cast<quintptr>(sqlite3_user_data(ctx))));
}

void execOrThrow(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ErroBanco(q.lastError().text(), sql, {});
}

void prepareSqlite(QSqlDatabase& db, const QString& dir)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw Erro(QStringLiteral("SQLite handle unavailable"));
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    // Positive 48-bit id, random per connection so that two connections never share session rows.
    const quintptr id = (QRandomGenerator::system()->generate64() & 0xFFFFFFFFFFFFull) | 1u;
    if (sqlite3_create_function_v2(handle, "valta_sessao", 0, SQLITE_UTF8, reinterpret_cast<void*>(id), sessionFunction,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Erro(QStringLiteral("SQLite: cannot register valta_sessao"));
    FuncoesSql::registrarSqlite(handle);
    // Rollback journal: a commit that touches several schema files is atomic only in this mode. A file that
    // another program holds in WAL mode cannot leave it, and is refused (after a short wait, not the busy timeout).
    sqlite3_busy_timeout(handle, 2000);
    auto journalDelete = [&](const QString& schema, const QString& arquivo) {
        const QString sql = QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema);
        QSqlQuery q(db);
        QString modo;
        if (q.exec(sql) && q.next())
            modo = q.value(0).toString();
        q.finish();
        if (modo.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0)
            return;
        QSqlQuery atual(db);
        if (modo.isEmpty() && atual.exec(QStringLiteral("PRAGMA %1.journal_mode").arg(schema)) && atual.next())
            modo = atual.value(0).toString();
        throw Erro(QCoreApplication::translate("Database",
                                               "O arquivo de banco %1 está no modo de diário \"%2\" e não pôde voltar "
                                               "ao modo \"delete\" (outro programa o mantém aberto nesse modo). Feche "
                                               "esse programa e abra de novo.")
                       .arg(arquivo, modo));
    };
    for (const char* s : kSchemas) {
        const QString arquivo = QDir(dir).filePath(QLatin1String(s).toString().toLower() + QStringLiteral(".db"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QLatin1String(s)));
        q.addBindValue(arquivo);
        if (!q.exec())
            throw ErroBanco(q.lastError().text(), q.lastQuery(), {});
        journalDelete(QLatin1String(s), arquivo);
    }
    journalDelete(QStringLiteral("main"), QDir(dir).filePath(QStringLiteral("main.db")));
    if (!QDir(dir).entryList({QStringLiteral("main.db-mj*")}, QDir::Files).isEmpty())
        removeSuperJournaisOrfaos(db, dir);
    sqlite3_busy_timeout(handle, 15000);
}

} // namespace

QSqlDatabase openConnection(const QString& url, const QString& connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        throw Erro(QStringLiteral("Conexão %1 já existe").arg(connectionName));
    if (url.startsWith(QLatin1String("sqlite:"))) {
        QString dir = url.mid(7);
        if (dir.startsWith(QLatin1String("//")))
            dir = QUrl(url).path();
        if (dir.isEmpty())
            throw Erro(QStringLiteral("URL do banco sem pasta: %1").arg(url));
        if (!QDir().mkpath(dir))
            throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(dir));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(QDir(dir).absoluteFilePath(QStringLiteral("main.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        if (!db.open()) {
            const QString e = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw Erro(QStringLiteral("Não foi possível abrir o banco %1: %2").arg(dir, e));
        }
        try {
            prepareSqlite(db, QDir(dir).absolutePath());
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw;
        }
        return db;
    }
    if (url.startsWith(QLatin1String("postgresql://")) || url.startsWith(QLatin1String("postgres://"))) {
        const QUrl u(url);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(u.host().isEmpty() ? QStringLiteral("127.0.0.1") : u.host());
        db.setPort(u.port(5432));
        db.setUserName(u.userName());
        // A password may come in the URL; otherwise libpq reads PGPASSWORD or ~/.pgpass. It is never logged.
        if (!u.password().isEmpty())
            db.setPassword(u.password());
        db.setDatabaseName(u.path().mid(1));
        db.setConnectOptions(pgConnectOptions());
        if (!db.open()) {
            const QString e = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw Erro(QStringLiteral("Não foi possível conectar a %1:%2/%3: %4")
                           .arg(u.host())
                           .arg(u.port(5432))
                           .arg(u.path().mid(1), e));
        }
        execOrThrow(db, QStringLiteral("SET client_min_messages = warning"));
        return db;
    }
    throw Erro(QStringLiteral("URL de banco inválida: %1 (use sqlite:PASTA ou postgresql://usuario@host:porta/banco)")
                   .arg(url.section(u'@', -1)));
}

SentencasPg::Sentenca SentencasPg::para(const QSqlDatabase& db, const QString& sql)
{
    // A session holds a bounded set of texts; past the bound it starts over (DEALLOCATE ALL by the caller).
    constexpr int kLimite = 2000;
    static std::atomic<quint64> proximo{0};
    PGconn* c = pgHandle(db);
    const int pid = c ? PQbackendPID(c) : 0;
    QMutexLocker trava(&sentencasMutex());
    SessaoPg& s = sessoesPg()[db.connectionName()];
    Sentenca r;
    if (s.pid != pid) {
        s.pid = pid;
        s.nomes.clear();
    }
    const auto it = s.nomes.constFind(sql);
    if (it != s.nomes.constEnd()) {
        r.nome = *it;
        return r;
    }
    if (s.nomes.size() >= kLimite) {
        s.nomes.clear();
        r.descarta = true;
    }
    // A session can be shared by two copies of this code (a host that links the core and adopts its connection
    // into the module): the counter's address sets the copies apart.
    r.nome = QStringLiteral("valta_%1_%2").arg(quintptr(&proximo), 0, 36).arg(++proximo);
    r.nova = true;
    s.nomes.insert(sql, r.nome);
    return r;
}

void SentencasPg::esquece(const QSqlDatabase& db, const QString& sql)
{
    QMutexLocker trava(&sentencasMutex());
    const auto it = sessoesPg().find(db.connectionName());
    if (it != sessoesPg().end())
        it->nomes.remove(sql);
}

void SentencasPg::esqueceConexao(const QString& connectionName)
{
    QMutexLocker trava(&sentencasMutex());
    sessoesPg().remove(connectionName);
}

bool conexaoUsouSenha(const QSqlDatabase& db)
{
    PGconn* c = pgHandle(db);
    return c && PQstatus(c) == CONNECTION_OK && PQconnectionUsedPassword(c) == 1;
}

QString opcoesComTempoLimite(const QSqlDatabase& db)
{
    QString opcoes = db.connectOptions();
    if (!opcoes.contains(QLatin1String("connect_timeout"))) {
        bool ok = false;
        int segundos = Settings::value(QStringLiteral("banco/tempo_limite_conexao"), 5).toInt(&ok);
        if (!ok || segundos < 1)
            segundos = 5;
        opcoes +=
            (opcoes.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("connect_timeout=%1").arg(segundos);
    }
    return opcoes;
}

void closeConnection(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

int empresaSessao(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->property("valta_empresa") : QVariant();
    return v.isValid() ? v.toInt() : 1;
}

void setEmpresaSessao(const QSqlDatabase& db, int empresa)
{
    if (db.driver())
        db.driver()->setProperty("valta_empresa", empresa);
}

ErroConexao::ErroConexao(const QString& tecnica)
    : ErroConexao(QCoreApplication::translate("Database", "Sem conexão com o banco de dados. Verifique a rede e o "
                                                          "servidor e tente novamente."),
                  tecnica)
{
}

ErroConexao::ErroConexao(const QString& mensagem, const QString& tecnica) : Erro(mensagem), tecnica_(tecnica.trimmed())
{
}

ErroBloqueio::ErroBloqueio(const QString& tecnica)
    : Erro(QCoreApplication::translate("Database", "Outra estação está gravando nesta ordem de produção neste "
                                                   "momento e a espera terminou. Nada foi gravado: repita a "
                                                   "operação.")),
      tecnica_(tecnica.trimmed())
{
}

ErroGravacaoIncerta::ErroGravacaoIncerta(const QString& tecnica)
    : ErroConexao(QCoreApplication::translate("Database",
                                              "A conexão com o banco de dados caiu durante a gravação e não foi "
                                              "possível conferir se ela foi concluída. Confira os dados antes de "
                                              "repetir a operação."),
                  tecnica)
{
}

ErroGravacaoNaoConcluida::ErroGravacaoNaoConcluida(const QString& tecnica)
    : ErroConexao(QCoreApplication::translate("Database", "A conexão com o banco de dados caiu durante a gravação e "
                                                          "nada foi gravado. Repita a operação."),
                  tecnica)
{
}

Database::Database(const QString& databaseName, QObject* parent) : QObject(parent), databaseName_(databaseName)
{
    QMutexLocker lock(&registryMutex());
    registry().insert(databaseName_.toUpper(), this);
}

Database::~Database()
{
    {
        QMutexLocker lock(&registryMutex());
        if (registry().value(databaseName_.toUpper()) == this)
            registry().remove(databaseName_.toUpper());
    }
    if (ownsConnection_)
        close();
}

void Database::open(const QString& url)
{
    close();
    detach();
    const QString name = QStringLiteral("%1-%2").arg(databaseName_).arg(reinterpret_cast<quintptr>(this), 0, 16);
    QSqlDatabase db = openConnection(url, name);
    connectionName_ = name;
    ownsConnection_ = true;
    dialect_ = Dialect::forDriver(db.driverName());
    inTransaction_ = false;
    preparaSessao();
    if (afterConnect)
        afterConnect(*this);
}

void Database::adopt(QSqlDatabase* handle)
{
    if (!handle || !handle->isValid() || !handle->isOpen())
        throw Erro(QStringLiteral("Invalid database handle"));
    if (handle->driver()->thread() != QThread::currentThread())
        throw Erro(QStringLiteral("Database handle owned by a different session"));
    if (ownsConnection_)
        close();
    connectionName_ = handle->connectionName();
    ownsConnection_ = false;
    dialect_ = Dialect::forDriver(handle->driverName());
    inTransaction_ = false;
    preparaSessao();
}

// The session key: on SQLite the connection's own number; on PostgreSQL a per-session setting that the
// session-private views read (valta_sessao()), set here when the connection has none yet, so that a re-opened
// link can take the same key back.
void Database::preparaSessao()
{
    chaveSessao_ = 0;
    QSqlDatabase db = qdb();
    QSqlQuery q(db);
    if (dialect().kind() == DialectKind::PostgreSQL) {
        if (!q.exec(QStringLiteral("SELECT current_setting('valta.sessao', true)")))
            throw ErroBanco(q.lastError().text(), q.lastQuery(), {});
        const qint64 atual = q.next() ? q.value(0).toString().toLongLong() : 0;
        q.finish();
        if (atual > 0) {
            chaveSessao_ = atual;
            return;
        }
        // Backend pid in the high bits keeps live sessions apart; the random low bits keep apart a later session
        // that gets the same pid.
        const qint64 pid = PQbackendPID(pgHandle(db));
        chaveSessao_ = (pid << 40) | qint64(QRandomGenerator::system()->generate64() & 0xFFFFFFFFFFull);
        const QString sql =
            QStringLiteral("SELECT set_config('valta.sessao', '%1', false)").arg(QString::number(chaveSessao_));
        if (!q.exec(sql))
            throw ErroBanco(q.lastError().text(), sql, {});
        return;
    }
    if (q.exec(QStringLiteral("SELECT valta_sessao()")) && q.next())
        chaveSessao_ = q.value(0).toLongLong();
}

void Database::detach()
{
    if (!ownsConnection_)
        connectionName_.clear();
}

void Database::close()
{
    if (ownsConnection_ && !connectionName_.isEmpty()) {
        SentencasPg::esqueceConexao(connectionName_);
        closeConnection(connectionName_);
        connectionName_.clear();
        ownsConnection_ = false;
        inTransaction_ = false;
    }
}

bool Database::connected() const
{
    return !connectionName_.isEmpty() && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase Database::qdb() const
{
    if (connectionName_.isEmpty())
        throw Erro(QStringLiteral("Banco de dados \"%1\" não conectado").arg(databaseName_));
    return QSqlDatabase::database(connectionName_, false);
}

const Dialect& Database::dialect() const
{
    if (!dialect_)
        throw Erro(QStringLiteral("Banco de dados \"%1\" não conectado").arg(databaseName_));
    return *dialect_;
}

QString Database::param(const QString& name) const
{
    for (const QString& l : params_) {
        const int eq = l.indexOf(u'=');
        if (eq >= 0 && l.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return l.mid(eq + 1);
    }
    return {};
}

bool Database::conexaoPerdida() const
{
    if (connectionName_.isEmpty() || !dialect_ || dialect_->kind() != DialectKind::PostgreSQL)
        return false;
    const QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    return !db.isOpen() || pgLinkDown(pgHandle(db));
}

void Database::verificaConexao()
{
    if (!conexaoPerdida())
        return;
    QSqlDatabase db = qdb();
    PGconn* c = pgHandle(db);
    const QString tecnica = c ? QString::fromUtf8(PQerrorMessage(c)) : QStringLiteral("connection closed");
    if (inTransaction_)
        throw ErroConexao(QCoreApplication::translate("Database",
                                                      "A conexão com o banco de dados caiu durante a operação e nada "
                                                      "dela foi gravado. Repita a operação."),
                          tecnica);
    reconecta(db);
}

void Database::reconecta(QSqlDatabase& db)
{
    // One attempt per second at most: the statements of one action fail together instead of each waiting.
    if (ultimaFalha_.isValid() && ultimaFalha_.elapsed() < 1000)
        throw ErroConexao(ultimaFalhaTexto_);
    qWarning().noquote() << "Database link lost; re-opening" << databaseName_;
    if (PGconn* c = pgHandle(db))
        pidAnterior_ = PQbackendPID(c);
    // The statements prepared on the lost session do not exist on the new one.
    SentencasPg::esqueceConexao(connectionName_);
    db.close();
    // A server host that does not answer at all (cable, switch) would hold the window for the whole connection
    // limit on every action: a short reachability probe fails those fast.
    if (!db.hostName().isEmpty() && !db.hostName().startsWith(u'/')) {
        QTcpSocket sonda;
        sonda.connectToHost(db.hostName(), quint16(db.port() > 0 ? db.port() : 5432));
        if (!sonda.waitForConnected(1500)) {
            ultimaFalha_.start();
            ultimaFalhaTexto_ = sonda.errorString();
            throw ErroConexao(ultimaFalhaTexto_);
        }
        sonda.abort();
    }
    if (!db.open()) {
        ultimaFalha_.start();
        ultimaFalhaTexto_ = db.lastError().text();
        throw ErroConexao(ultimaFalhaTexto_);
    }
    ultimaFalha_.invalidate();
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    if (chaveSessao_ > 0) {
        const QString sql =
            QStringLiteral("SELECT set_config('valta.sessao', '%1', false)").arg(QString::number(chaveSessao_));
        if (!q.exec(sql))
            throw ErroConexao(q.lastError().text());
    }
    q.finish();
    if (ownsConnection_ && afterConnect)
        afterConnect(*this);
    qInfo().noquote() << "Database link re-opened" << databaseName_;
}

void Database::aguardaSessaoAnterior()
{
    if (pidAnterior_ <= 0 || !dialect_ || dialect_->kind() != DialectKind::PostgreSQL)
        return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        QSqlQuery q(qdb());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 AND state = 'active'")
                        .arg(pidAnterior_)) ||
            !q.next() || q.value(0).toInt() == 0)
            return;
        QThread::msleep(50);
    }
}

void Database::startTransaction()
{
    if (inTransaction_)
        throw Erro(QStringLiteral("Transaction already active"));
    verificaConexao();
    QSqlDatabase db = qdb();
    if (dialect().kind() == DialectKind::SQLite) {
        // Take the write lock now: numbers read with MAX()+1 inside the transaction stay unique.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            // Another station kept the write lock past the busy time limit.
            if (q.lastError().nativeErrorCode().toInt() % 256 == SQLITE_BUSY)
                throw ErroBloqueio(q.lastError().text() + QStringLiteral("\nSQL: BEGIN IMMEDIATE"));
            throw ErroBanco(q.lastError().text(), QStringLiteral("BEGIN IMMEDIATE"), {});
        }
    } else if (!db.transaction()) {
        throw ErroBanco(db.lastError().text(), QStringLiteral("BEGIN"), {});
    }
    inTransaction_ = true;
}

void Database::commit()
{
    if (!inTransaction_)
        return;
    QSqlDatabase db = qdb();
    if (!db.commit()) {
        const QString erro = db.lastError().text();
        if (conexaoPerdida()) {
            inTransaction_ = false;
            throw ErroGravacaoIncerta(erro);
        }
        throw ErroBanco(erro, QStringLiteral("COMMIT"), {});
    }
    inTransaction_ = false;
}

void Database::rollback()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    // A link that fell took the transaction with it: the server has already undone it.
    if (conexaoPerdida())
        return;
    QSqlDatabase db = qdb();
    if (!db.rollback())
        throw ErroBanco(db.lastError().text(), QStringLiteral("ROLLBACK"), {});
}

Database* Database::find(const QString& databaseName)
{
    QMutexLocker lock(&registryMutex());
    return registry().value(databaseName.toUpper());
}

Database& Database::dataBase()
{
    Database* d = find(QStringLiteral("Data_Base"));
    if (!d)
        throw Erro(QStringLiteral("Banco de dados \"Data_Base\" não existe"));
    return *d;
}
