#pragma once
// Test databases on both engines. Every test executable runs its database tests once per backend through Qt
// Test's global data ("backend" column: "sqlite" and "postgresql"). PostgreSQL is the private server that
// scripts/test starts (PESAGEM_TEST_PG_URL); with PESAGEM_TEST_REQUIRE_PG=1 a missing server fails the tests.
#include "platform/Database.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace TestDb {

// Adds the "backend" column and one row per available backend; call from initTestCase_data().
void addBackends();
// The backend of the running global data row.
QString currentBackend();

// A fresh database, migrated to the latest schema (and with the demo plant when asked). Created from a
// per-process template, so each test starts from the same state. Dropped when destroyed.
class Fresh {
public:
    explicit Fresh(const QString& backend, bool demo = false);
    ~Fresh();
    QString url() const { return url_; }
    QString backend() const { return backend_; }

private:
    QString backend_, url_, pgName_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// Opens a raw Qt connection to `url` under a unique name; closed by the returned guard.
struct Connection {
    explicit Connection(const QString& url);
    ~Connection();
    QSqlDatabase db;
    std::unique_ptr<Dialect> dialect;
    QString name;
};

// Runs a statement on a connection and returns the first column of the first row.
QVariant scalar(Connection& c, const QString& sql);
void exec(Connection& c, const QString& sql);

} // namespace TestDb

// The module as a host runs it: the host's connection, session rows, DBSync; LibExit when it ends.
class ModuleSession {
public:
    // `sessionRows` are NAME=VALUE lines written as "*BDE*" rows before DBSync.
    explicit ModuleSession(const QString& url, const QStringList& sessionRows = {QStringLiteral("LANGUAGE=1")});
    ~ModuleSession();
    QSqlDatabase& hostConnection() { return host_.db; }
    TestDb::Connection& host() { return host_; }

private:
    TestDb::Connection host_;
};
