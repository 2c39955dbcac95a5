#pragma once
// PostgreSQL statements prepared once per server session (PREPARE) and run with EXECUTE afterwards: a statement
// that runs again costs one round trip and no parsing. Kept per connection and server process, so a re-opened link
// (another process) starts empty; the component also forgets a connection's statements when it re-opens or closes
// it. Safe from any thread.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace SentencasPg
{

struct Sentenca {
    QString nome;          // the statement's name on the session
    bool nova = false;     // not prepared yet: the caller runs PREPARE first
    bool descarta = false; // the session holds too many: the caller runs DEALLOCATE ALL before the PREPARE
};

// The statement for the numbered text `sql` ("$1", "$2", ...) on this connection's current session.
Sentenca para(const QSqlDatabase& db, const QString& sql);
// Forgets one statement (its PREPARE failed) or every statement of a connection.
void esquece(const QSqlDatabase& db, const QString& sql);
void esqueceConexao(const QString& connectionName);

// Runs the numbered text `sql` with `valores` on `q`'s connection: PREPARE on the session's first run, then one
// EXECUTE. A session that lost its statements behind the component's back prepares again once, outside a transaction
// only (`emTransacao`: inside one the failure has already aborted it). False with q.lastError() set on failure.
bool executa(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& valores, bool emTransacao);

} // namespace SentencasPg
