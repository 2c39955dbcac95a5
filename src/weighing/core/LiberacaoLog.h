#pragma once
// The log row of a weight release or refusal (VALTA_PEC.PESAGEM_DESOSSA_LOG), naming the operator of the session
// and, for a release, the supervisor who gave it. Runs inside the caller's transaction, if any.
#include <QDateTime>
#include <QString>

class Database;

struct LogLiberacao {
    double idPesagemDesossa = 0;
    QDateTime data;
    QString usuario; // the session's user (operator)
    QString descricao;
    int liberacao = 1;
    double idOrdemProducao = 0;
    QString usuarioLiberacao; // empty when nobody released
};

// Returns the new row's id.
double GravaLogLiberacao(Database& db, const LogLiberacao& log);
