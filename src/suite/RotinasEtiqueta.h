#pragma once
// Substitutes of the suite's routines that the production label generator calls. Each runs on the component it is
// given (the generator's own connection), inside whatever transaction that component has open.
#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Suite
{
// valta_pcp.pkg_lote_entrada with v_cancelando_impressao = 1 and v_motivo_nao_impressao: deletes a box whose
// label was not printed; the session flag is cleared again also when the delete fails.
void excluirLoteNaoImpresso(Database& db, const QVariant& idLoteEntrada, const QString& motivo);
// The session's package variables as the suite's box triggers read them (0 and empty outside a cancelling delete).
int cancelandoImpressao(Database& db);
QString motivoNaoImpressao(Database& db);

// valta_pcp.pkg_conta_corrente_lote.incluir: one lot-account movement.
struct MovimentoLote {
    QVariant idLoteEntrada, idLoteOrigem, sequencialProduto, codigoAlmoxarifado, numeroCaixa;
    QDateTime dataProducao;
    QVariant peso, idLoteReferencia, tipoMovimento, especieMovimento;
    QString operacao;
    QVariant quantidade;
};
qlonglong incluirContaCorrenteLote(Database& db, const MovimentoLote& m);

// valta_pcp.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp, first 30 characters; empty for an unknown table.
QString situacaoTabelaPcp(Database& db, const QVariant& idTabelaPcp);
} // namespace Suite
