#pragma once
// Substitutes of the suite's stored routines used by the module on SQLite and PostgreSQL. Each runs inside the
// caller's transaction on the given component.
#include "platform/Database.h"

namespace Suite {
// Readable text for a technical error message (VALTA.ERRO_MENSAGEM patterns); the message itself otherwise.
QString mensagemErro(Database& db, const QString& mensagemTecnica);
// Records the pending accounting failures as inconsistencies; returns how many were recorded.
int gravaInconsistencia(Database& db);
// Clears the pending accounting failures.
void zeraInconsistencia(Database& db);
// Marks a label/export layout as used now.
void setarDataUtilizacao(Database& db, double idLayoutExp);
} // namespace Suite
