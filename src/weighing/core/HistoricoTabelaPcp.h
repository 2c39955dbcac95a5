#pragma once
// Activation history of a production table (the suite's PKG_HISTORICO_HORAS_TABELA_PCP). The current state is
// the latest row: 'A' entry and exit active, 'E' only the entry, 'S' only the exit, 'D' deactivated. Reading the
// situation row by row goes through the view VALTA_PCP.V_SITUACAO_TABELA_PCP; this unit writes the history.
// Runs on "Data_Base", inside the caller's transaction.
#include <QDateTime>
#include <QString>

namespace HistoricoTabelaPcp
{

// Situation of a table as the suite's routine gives it ("Programada", "Iniciada", "Finalizada"); empty when
// the table does not exist.
QString situacaoTabelaPcp(double idTabelaPcp);
// First letter of the current history row; empty when the table has no history.
QString situacaoHistorico(double idTabelaPcp);

// Deactivates the entry ('E') or the exit ('S') side of a started table: the open period ends at `agora` and a
// new period starts with the remaining side ('A' → 'S' or 'E', the last side → 'D') and the reason. A side that
// is not active is left alone; returns whether a period was written.
bool ativaDesativa(double idTabelaPcp, const QString& motivoParada, QChar programa, const QString& usuario,
                   const QDateTime& agora);

} // namespace HistoricoTabelaPcp
