#pragma once
// Versioned schema of the suite's tables that the module uses. Each migration is written once in neutral DDL
// (TIMESTAMP, BLOB, DOUBLE are mapped per engine); engine-specific pieces go through the helpers below.
#include "platform/Dialect.h"

#include <QSqlDatabase>
#include <QStringList>
#include <vector>

class Schema
{
public:
    Schema(QSqlDatabase db, const Dialect& dialect) : db_(std::move(db)), dialect_(dialect) {}
    DialectKind kind() const { return dialect_.kind(); }
    const Dialect& dialect() const { return dialect_; }
    QSqlDatabase connection() const { return db_; }

    // Runs neutral DDL/DML (types mapped for the engine). Throws ErroBanco.
    void exec(const QString& neutralSql);
    void execIf(DialectKind only, const QString& sql);
    // A real sequence on PostgreSQL, a row of VALTA.VALTA_SEQUENCE on SQLite.
    void sequence(const QString& qualifiedName, qlonglong start = 1);
    // An index in the table's schema (the two engines write its name differently).
    void index(const QString& qualifiedTable, const QString& name, const QString& columns, bool unique = false);
    // A table whose rows only the connection that wrote them sees: base table <name>_DADOS plus a view <name>
    // filtered by the connection (insert and delete through the view). `columns` is neutral DDL without the
    // id/session columns; `names` lists those columns.
    void sessionTable(const QString& qualifiedName, const QString& columns, const QStringList& names);
    // Turns an existing table into the same shape: its rows move to <name>_DADOS with a session column (old rows
    // belong to no session) and <name> becomes the session's view with the key column and `columns`.
    void sessionView(const QString& qualifiedName, const QString& key, const QStringList& columns);

private:
    QSqlDatabase db_;
    const Dialect& dialect_;
};

struct Migration {
    int version;
    const char* description;
    void (*apply)(Schema&);
};

// All migrations in version order.
const std::vector<Migration>& migrations();
int latestSchemaVersion();
// Current version of a database (0 when empty).
int schemaVersion(QSqlDatabase db, const Dialect& dialect);
// Brings the database to the latest version; each migration commits on its own. Returns how many ran.
int migrate(QSqlDatabase db, const Dialect& dialect);
