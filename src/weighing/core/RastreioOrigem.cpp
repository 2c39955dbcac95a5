/*
 * Loads the balance of one tracked receipt item: what was received, what was produced from it and
 * what is left. One query brings the receipt and its boxes together, and a single pass over the
 * rows fills a local result that replaces the caller's only at the end.
 */
#include "weighing/core/RastreioOrigem.h"

#include "platform/Query.h"

bool carregarRastreioOrigem(Database& db, TRastreioOrigem& r, qlonglong idRastreioOrigem)
{
    // One row per box of the item (one row with no box when it has none); the weights are added up here, in grams,
    // so that no engine's floating-point sum decides a balance.
    Query q(db, QStringLiteral(
                    "SELECT RP.ID_RECEPCAO_PRODUTO, RP.DATA_RECEPCAO, PR.CODIGO_UNIDADE_MEDIDA, L.PESO, CASE WHEN "
                    "L.ID_LOTE_ENTRADA IS NOT NULL AND L.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL THEN 1 ELSE 0 END "
                    "RECEBIDA, CASE WHEN L.ID_LOTE_ENTRADA IS NOT NULL AND L.ID_ITEM_RECEPCAO_PRODUTO IS NULL AND "
                    "L.ID_TABELA_PCP IS NOT NULL AND COALESCE(L.ESPECIE_MOVIMENTO, ' ') <> 'DEV' THEN 1 ELSE 0 END "
                    "PRODUZIDA FROM VALTA_PCP.RECEPCAO_ITEM_RASTREADO I JOIN VALTA_VEN.RECEPCAO_PRODUTO RP ON "
                    "RP.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO LEFT JOIN VALTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON "
                    "IRP.ID_ITEM_RECEPCAO_PRODUTO = I.ID_ITEM_RECEPCAO_PRODUTO LEFT JOIN VALTA_VEN.PRODUTO PR ON "
                    "PR.SEQUENCIAL_PRODUTO = IRP.SEQUENCIAL_PRODUTO LEFT JOIN VALTA_PCP.LOTE_ENTRADA L ON "
                    "L.ID_RASTREIO_ORIGEM = I.ID_RECEPCAO_ITEM_RASTREADO WHERE I.ID_RECEPCAO_ITEM_RASTREADO = "
                    ":ID_RASTREIO_ORIGEM AND COALESCE(I.IGNORAR_RECEPCAO, 0) = 0"));
    q.bind(QStringLiteral("ID_RASTREIO_ORIGEM"), idRastreioOrigem);
    q.exec();
    bool achou = false;
    TRastreioOrigem t;
    t.idRastreioOrigem = idRastreioOrigem;
    while (q.next()) {
        // The receipt's columns repeat on every box row, so the first row is enough.
        if (!achou) {
            achou = true;
            t.idOrdemRecebimento = q.value(QStringLiteral("ID_RECEPCAO_PRODUTO"));
            t.dataRecebimento = q.dateTime(QStringLiteral("DATA_RECEPCAO"));
            t.unidadeMedida = q.text(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
        }
        // The row of an item without boxes has a null weight, which counts as 0.
        const Peso peso = Peso::deColuna(q.value(QStringLiteral("PESO")));
        // The two flags exclude each other, as one needs a receipt item on the box and the other
        // its absence. A box with neither, such as a 'DEV' movement without a receipt item,
        // changes no total.
        if (q.value(QStringLiteral("RECEBIDA")).toInt() == 1)
            t.pesoRecepcionado += peso;
        if (q.value(QStringLiteral("PRODUZIDA")).toInt() == 1)
            t.pesoProduzido += peso;
    }
    q.finish();
    // An unknown item and one marked to be ignored both end here, with r untouched.
    if (!achou)
        return false;
    // 100.000 received and 62.500 produced leave 37.500; producing more than was received gives a
    // negative balance.
    t.saldoProduzir = t.pesoRecepcionado - t.pesoProduzido;
    r = t;
    return true;
}
