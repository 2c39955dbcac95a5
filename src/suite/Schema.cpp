/*
 * Builds and upgrades the schema for two engines: the Schema helpers turn one description into
 * PostgreSQL or SQLite statements, and migrate() passes a Schema to each pending migration. Every
 * statement goes through run(), which throws ErroBanco on failure, so a failed step ends the
 * migration and its transaction is rolled back. The version table ties the runs together:
 * schemaVersion() reads the highest recorded version and migrate() adds a row in the same
 * transaction as the change. Migrations must stay in ascending order, because one numbered below
 * the recorded maximum counts as applied.
 */
#include "suite/Schema.h"

#include "platform/Errors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{
void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ErroBanco(q.lastError().text(), sql, {});
}

// SQLite: the index, the session's view over <name>_DADOS and the triggers that insert and delete through it.
void visaoSessaoSqlite(Schema& s, const QString& name, const QStringList& visiveis, const QStringList& gravadas,
                       const QString& chave)
{
    // Names arrive as SCHEMA.TABLE. SQLite takes the schema on the index, view or trigger being
    // created, while the table after ON and those in a trigger body must be unqualified, hence the
    // split.
    const QString schema = name.section(u'.', 0, 0);
    const QString table = name.section(u'.', 1);
    QStringList novas;
    for (const QString& n : gravadas)
        novas << QStringLiteral("NEW.") + n;
    s.exec(QStringLiteral("CREATE INDEX %1.%2_DADOS_SESSAO ON %2_DADOS (SESSAO)").arg(schema, table));
    s.exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3_DADOS WHERE SESSAO = valta_sessao()")
               .arg(name, visiveis.join(QStringLiteral(", ")), table));
    // SQLite views are read-only without INSTEAD OF triggers. This one stamps the session itself,
    // so callers never supply SESSAO. No update trigger is created, so an UPDATE on the view is
    // refused.
    s.exec(QStringLiteral("CREATE TRIGGER %1_INS INSTEAD OF INSERT ON %2 BEGIN INSERT INTO %3_DADOS (SESSAO, %4) "
                          "VALUES (valta_sessao(), %5); END")
               .arg(name, table, table, gravadas.join(QStringLiteral(", ")), novas.join(QStringLiteral(", "))));
    s.exec(QStringLiteral("CREATE TRIGGER %1_DEL INSTEAD OF DELETE ON %2 BEGIN DELETE FROM %3_DADOS WHERE %4 = OLD.%4 "
                          "AND SESSAO = valta_sessao(); END")
               .arg(name, table, table, chave));
}
} // namespace

void Schema::exec(const QString& neutralSql)
{
    run(db_, dialect_.ddl(neutralSql));
}

// The text goes to the engine as written, without the type mapping of exec(), so it must already
// be in that engine's own dialect.
void Schema::execIf(DialectKind only, const QString& sql)
{
    if (kind() == only)
        run(db_, sql);
}

void Schema::sequence(const QString& qualifiedName, qlonglong start)
{
    if (kind() == DialectKind::PostgreSQL) {
        run(db_, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1 START WITH %2").arg(qualifiedName).arg(start));
    } else {
        // Stores the value before the first one: start 1 writes 0 and start 100 writes 99. The
        // name is upper-cased, so lookups must use upper case too.
        run(db_, QStringLiteral("INSERT OR IGNORE INTO VALTA.VALTA_SEQUENCE (NOME, VALOR) VALUES ('%1', %2)")
                     .arg(qualifiedName.toUpper())
                     .arg(start - 1));
    }
}

void Schema::index(const QString& qualifiedTable, const QString& name, const QString& columns, bool unique)
{
    const QString kindOf = unique ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    const QString schema = qualifiedTable.section(u'.', 0, 0);
    if (kind() == DialectKind::PostgreSQL)
        run(db_, QStringLiteral("%1 %2 ON %3 (%4)").arg(kindOf, name, qualifiedTable, columns));
    else
        run(db_,
            QStringLiteral("%1 %2.%3 ON %4 (%5)").arg(kindOf, schema, name, qualifiedTable.section(u'.', 1), columns));
}

void Schema::sessionTable(const QString& name, const QString& columns, const QStringList& names)
{
    const QString table = name.section(u'.', 1);
    const QString list = names.join(QStringLiteral(", "));
    if (kind() == DialectKind::PostgreSQL) {
        // The session default is what makes plain inserts through the view work: the view does not
        // expose SESSAO, so PostgreSQL fills it with the connection's backend pid.
        exec(QStringLiteral("CREATE TABLE %1_DADOS (ID BIGSERIAL PRIMARY KEY, SESSAO INTEGER NOT NULL DEFAULT "
                            "pg_backend_pid(), %2)")
                 .arg(name, columns));
        exec(QStringLiteral("CREATE INDEX %1_DADOS_SESSAO ON %2_DADOS (SESSAO)").arg(table, name));
        // A simple view is updatable in PostgreSQL; inserted rows take the session default.
        exec(QStringLiteral("CREATE VIEW %1 AS SELECT ID, %2 FROM %1_DADOS WHERE SESSAO = pg_backend_pid()")
                 .arg(name, list));
    } else {
        exec(QStringLiteral("CREATE TABLE %1_DADOS (ID INTEGER PRIMARY KEY, SESSAO INTEGER NOT NULL, %2)")
                 .arg(name, columns));
        // ID is readable but is left out of the written columns, so the base table assigns it on
        // insert.
        visaoSessaoSqlite(*this, name, QStringList{QStringLiteral("ID")} + names, names, QStringLiteral("ID"));
    }
}

void Schema::sessionView(const QString& name, const QString& key, const QStringList& columns)
{
    const QString table = name.section(u'.', 1);
    const QStringList all = QStringList{key} + columns;
    const QString list = all.join(QStringLiteral(", "));
    // The new name after RENAME TO carries no schema; the table stays in the one it was in. The
    // rename must come first, as it frees the name for the view.
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2_DADOS").arg(name, table));
    // The constant default 0 lets the NOT NULL column be added to a table that already has rows,
    // and marks those rows as belonging to no session.
    exec(QStringLiteral("ALTER TABLE %1_DADOS ADD COLUMN SESSAO BIGINT DEFAULT 0 NOT NULL").arg(name));
    if (kind() == DialectKind::PostgreSQL) {
        // Changing the default afterwards affects new rows only; the existing ones keep 0.
        exec(QStringLiteral("ALTER TABLE %1_DADOS ALTER COLUMN SESSAO SET DEFAULT valta_sessao()").arg(name));
        exec(QStringLiteral("CREATE INDEX %1_DADOS_SESSAO ON %2_DADOS (SESSAO)").arg(table, name));
        exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %1_DADOS WHERE SESSAO = valta_sessao()").arg(name, list));
        return;
    }
    // Unlike in sessionTable(), the key is among the written columns, so inserts through the view
    // pass their own key value.
    visaoSessaoSqlite(*this, name, all, all, key);
}

int latestSchemaVersion()
{
    return migrations().empty() ? 0 : migrations().back().version;
}

// Looks for the version table first, since selecting from it in an empty database would be an
// error; a missing table and a table without rows both give 0.
int schemaVersion(QSqlDatabase db, const Dialect& dialect)
{
    QSqlQuery q(db);
    const QString probe = dialect.kind() == DialectKind::PostgreSQL
                              ? QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = 'valta' "
                                               "AND table_name = 'schema_revisao'")
                              : QStringLiteral("SELECT 1 FROM VALTA.sqlite_master WHERE type = 'table' AND "
                                               "UPPER(name) = 'SCHEMA_REVISAO'");
    if (!q.exec(probe))
        throw ErroBanco(q.lastError().text(), probe, {});
    if (!q.next())
        return 0;
    // Releases the probe's result before the same query object runs the next statement.
    q.finish();
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(VERSAO), 0) FROM VALTA.SCHEMA_REVISAO")))
        throw ErroBanco(q.lastError().text(), q.lastQuery(), {});
    return q.next() ? q.value(0).toInt() : 0;
}

int migrate(QSqlDatabase db, const Dialect& dialect)
{
    int ran = 0;
    for (const Migration& m : migrations()) {
        // SQLite: take the write lock first, so that a second station upgrading at the same time waits for this
        // one (busy timeout) and then finds the version applied, instead of failing on a lock upgrade.
        if (dialect.kind() == DialectKind::SQLite)
            run(db, QStringLiteral("BEGIN IMMEDIATE"));
        else if (!db.transaction())
            throw ErroBanco(db.lastError().text(), QStringLiteral("BEGIN"), {});
        try {
            if (dialect.kind() == DialectKind::PostgreSQL)
                run(db, QStringLiteral("SELECT pg_advisory_xact_lock(774411)")); // stations upgrading at once
            // Checked again for each migration, after the lock is held, because another station
            // may have just applied it. With version 3 recorded, migrations 1 to 3 roll back their
            // empty transactions and 4 is the first to run.
            if (schemaVersion(db, dialect) >= m.version) {
                db.rollback();
                continue;
            }
            Schema s(db, dialect);
            m.apply(s);
            // Recorded before the commit, so the change and its version number are stored together
            // or not at all.
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO VALTA.SCHEMA_REVISAO (VERSAO, DESCRICAO) VALUES (?, ?)"));
            q.addBindValue(m.version);
            q.addBindValue(QString::fromUtf8(m.description));
            if (!q.exec())
                throw ErroBanco(q.lastError().text(), q.lastQuery(), {});
            if (!db.commit())
                throw ErroBanco(db.lastError().text(), QStringLiteral("COMMIT"), {});
            ++ran;
        } catch (...) {
            // Undoes only the current migration; those committed in earlier rounds stay, and the
            // next call resumes from there.
            db.rollback();
            throw;
        }
    }
    return ran;
}
