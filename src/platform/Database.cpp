#include "platform/Database.h"

#include "labels/core/FuncoesSql.h"
#include "platform/Errors.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

namespace {

const char* const kSchemas[] = {"VALTA", "VALTA_PCP", "VALTA_PEC", "VALTA_VEN", "VALTA_FIS", "VALTA_RH", "VALTA_MAT"};

QHash<QString, Database*>& registry()
{
    static QHash<QString, Database*> r;
    return r;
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
    if (sqlite3_create_function_v2(handle, "valta_sessao", 0, SQLITE_UTF8, reinterpret_cast<void*>(id),
                                   sessionFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Erro(QStringLiteral("SQLite: cannot register valta_sessao"));
    FuncoesSql::registrarSqlite(handle);
    for (const char* s : kSchemas) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(QLatin1String(s)));
        q.addBindValue(QDir(dir).filePath(QLatin1String(s).toString().toLower() + QStringLiteral(".db")));
        if (!q.exec())
            throw ErroBanco(q.lastError().text(), q.lastQuery(), {});
        // Rollback journal: a commit that touches several schema files is atomic only in this mode.
        execOrThrow(db, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(QLatin1String(s)));
    }
    execOrThrow(db, QStringLiteral("PRAGMA main.journal_mode=DELETE"));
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

Database::Database(const QString& databaseName, QObject* parent) : QObject(parent), databaseName_(databaseName)
{
    registry().insert(databaseName_.toUpper(), this);
}

Database::~Database()
{
    if (registry().value(databaseName_.toUpper()) == this)
        registry().remove(databaseName_.toUpper());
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
}

void Database::detach()
{
    if (!ownsConnection_)
        connectionName_.clear();
}

void Database::close()
{
    if (ownsConnection_ && !connectionName_.isEmpty()) {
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

void Database::startTransaction()
{
    if (inTransaction_)
        throw Erro(QStringLiteral("Transaction already active"));
    QSqlDatabase db = qdb();
    if (dialect().kind() == DialectKind::SQLite) {
        // Take the write lock now: numbers read with MAX()+1 inside the transaction stay unique.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw ErroBanco(q.lastError().text(), QStringLiteral("BEGIN IMMEDIATE"), {});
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
    if (!db.commit())
        throw ErroBanco(db.lastError().text(), QStringLiteral("COMMIT"), {});
    inTransaction_ = false;
}

void Database::rollback()
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    QSqlDatabase db = qdb();
    if (!db.rollback())
        throw ErroBanco(db.lastError().text(), QStringLiteral("ROLLBACK"), {});
}

Database* Database::find(const QString& databaseName)
{
    return registry().value(databaseName.toUpper());
}

Database& Database::dataBase()
{
    Database* d = find(QStringLiteral("Data_Base"));
    if (!d)
        throw Erro(QStringLiteral("Banco de dados \"Data_Base\" não existe"));
    return *d;
}
