#pragma once
// Substitutes of the suite's pallet routines: dismantling a pallet and feeding every box of a pallet into
// deboning. Each runs inside the caller's transaction and throws Erro when it cannot do its work, so the caller
// rolls everything back.
#include "platform/Database.h"
#include "weighing/core/Peso.h"

#include <QString>
#include <QVariant>

namespace Suite
{

// VALTA_PCP.PKG_PALLET.DESMONTAR_PALLET(id, 1): the pallet is marked dismantled and its boxes leave it.
void desmontarPallet(Database& db, const QVariant& idPallet, const QString& usuario);

struct ParametrosPallet {
    QVariant idPallet, idTabelaPcp, idTipificacaoGado, idEspecieGado, idQualidadeCarcaca, idEndereco;
    QString nomeTerminal;
    Peso tara; // the trolley tare shown at the station, recorded on each weighing
    QString usuario;
};

// valta_pec.pkg_pesagem_desossa.incluir_registros_pallet: one deboning weighing per box still on the pallet
// (neither cancelled, shipped nor already weighed), each box consumed and moved out of stock. The weighing
// belongs to the order of the production table for the box's product (else the table's first order). Throws
// when the pallet has no such box, the table no order, or a box was consumed by someone else meanwhile.
// Returns the number of weighings created.
int incluirRegistrosPallet(Database& db, const ParametrosPallet& p);

} // namespace Suite
