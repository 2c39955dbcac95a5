/*
 * Gives each test its own database by building one migrated template per backend and demo setting,
 * then copying it. SQLite copies the template's files, while PostgreSQL clones a template
 * database. Templates are built on first use and shared until the application object is destroyed;
 * copies and connections end with the objects that own them. The module session at the end writes
 * its rows through a host connection before handing that connection to the module.
 */
#include "TestDb.h"

#include "entry/PesagemDesossa.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

namespace TestDb {

namespace {

int counter = 0;

// Yields names such as t_4321_7_58213: prefix, process id, counter, random part. Prefixes must
// stay plain lowercase identifiers, because PostgreSQL folds unquoted names to lower case while
// the URL path keeps its case.
QString uniqueName(const QString& prefix)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->generate() % 100000);
}

QString pgAdminUrl()
{
    return qEnvironmentVariable("PESAGEM_TEST_PG_URL");
}

QString pgUrlFor(const QString& dbName)
{
    QUrl u(pgAdminUrl());
    u.setPath(QLatin1Char('/') + dbName);
    return u.toString();
}

void build(const QString& url, bool demo)
{
    // Closed on return, which the copies rely on: PostgreSQL refuses to clone a database that has
    // other sessions connected.
    Connection c(url);
    migrate(c.db, *c.dialect);
    if (demo) {
        Query clock(c.db, *c.dialect, c.dialect->serverClockSql());
        DemoContext ctx{c.db, *c.dialect, false, QByteArray("\x89PNG demo logo", 14),
                        Dialect::toDateTime(clock.scalar())};
        loadDemo(ctx);
    }
}

// Per-process templates: a migrated SQLite folder and a PostgreSQL template database, with and without demo.
struct Templates {
    // Index 0 is without demo data, 1 with it; a null pointer or empty name means not built yet.
    std::unique_ptr<QTemporaryDir> sqlite[2];
    QString pg[2];
};
Templates& templates()
{
    static Templates t;
    return t;
}

// Runs while the application object is destroyed, before Qt SQL goes away.
void dropTemplates()
{
    Templates& t = templates();
    for (QString& name : t.pg) {
        if (name.isEmpty())
            continue;
        // Each drop has its own try, so one failure neither stops the other nor escapes into Qt's
        // shutdown.
        try {
            Connection admin(pgAdminUrl());
            exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (...) {
        }
        name.clear();
    }
    for (auto& d : t.sqlite)
        d.reset();
}

} // namespace

void addBackends()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    // When the server is required but has no URL, the row is still added, so Fresh throws instead
    // of the backend being silently left out.
    if (!pgAdminUrl().isEmpty() || qEnvironmentVariable("PESAGEM_TEST_REQUIRE_PG") == QLatin1String("1"))
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

QString currentBackend()
{
    QFETCH_GLOBAL(QString, backend);
    return backend;
}

Fresh::Fresh(const QString& backend, bool demo) : backend_(backend)
{
    Templates& t = templates();
    const int k = demo ? 1 : 0;
    if (backend == QLatin1String("sqlite")) {
        if (!t.sqlite[k]) {
            t.sqlite[k] = std::make_unique<QTemporaryDir>();
            build(QStringLiteral("sqlite:") + t.sqlite[k]->path(), demo);
        }
        dir_ = std::make_unique<QTemporaryDir>();
        const QDir from(t.sqlite[k]->path());
        for (const QString& f : from.entryList(QDir::Files))
            QFile::copy(from.filePath(f), QDir(dir_->path()).filePath(f));
        url_ = QStringLiteral("sqlite:") + dir_->path();
        return;
    }
    if (pgAdminUrl().isEmpty())
        throw Erro(QStringLiteral("PostgreSQL test server missing: PESAGEM_TEST_PG_URL is not set"));
    if (t.pg[k].isEmpty()) {
        const QString name = uniqueName(demo ? QStringLiteral("tmpl_demo") : QStringLiteral("tmpl"));
        {
            Connection admin(pgAdminUrl());
            exec(admin, QStringLiteral("CREATE DATABASE %1").arg(name));
        }
        build(pgUrlFor(name), demo);
        // Registers the cleanup once, for whichever template comes first, so this test must
        // precede the assignment below. The name is stored only after build succeeds, so a failed
        // build is never reused.
        if (t.pg[0].isEmpty() && t.pg[1].isEmpty())
            qAddPostRoutine(dropTemplates);
        t.pg[k] = name;
    }
    pgName_ = uniqueName(QStringLiteral("t"));
    Connection admin(pgAdminUrl());
    exec(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(pgName_, t.pg[k]));
    url_ = pgUrlFor(pgName_);
}

Fresh::~Fresh()
{
    // Empty for SQLite, whose folder is deleted by dir_.
    if (pgName_.isEmpty())
        return;
    try {
        Connection admin(pgAdminUrl());
        exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgName_));
    } catch (...) {
    }
}

Connection::Connection(const QString& url) : name(uniqueName(QStringLiteral("conn")))
{
    db = openConnection(url, name);
    dialect = Dialect::forDriver(db.driverName());
}

Connection::~Connection()
{
    // Releases this handle first, since Qt warns when a connection is removed while a QSqlDatabase
    // still refers to it.
    db = QSqlDatabase();
    closeConnection(name);
}

QVariant scalar(Connection& c, const QString& sql)
{
    Query q(c.db, *c.dialect, sql);
    return q.scalar();
}

void exec(Connection& c, const QString& sql)
{
    QSqlQuery q(c.db);
    if (!q.exec(sql))
        throw ErroBanco(q.lastError().text(), sql, {});
}

} // namespace TestDb

ModuleSession::ModuleSession(const QString& url, const QStringList& sessionRows) : host_(url)
{
    int n = 0;
    for (const QString& row : sessionRows) {
        Query q(host_.db, *host_.dialect,
                QStringLiteral("INSERT INTO valta.valta_session (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :V)"));
        // Splits at the first "=" only: "LANGUAGE=1" gives "*BDE*LANGUAGE" and "1", and "A=b=c"
        // keeps "b=c" as its value. N_VALUE numbers the rows from 1.
        q.bind(QStringLiteral("N"), QStringLiteral("*BDE*") + row.section(u'=', 0, 0))
            .bind(QStringLiteral("C"), row.section(u'=', 1))
            .bind(QStringLiteral("V"), ++n)
            .exec();
    }
    DBSync(nullptr, &host_.db, nullptr);
}

ModuleSession::~ModuleSession()
{
    // Runs before host_ is destroyed, so the connection given to DBSync is still open while the
    // module shuts down.
    LibExit();
}
