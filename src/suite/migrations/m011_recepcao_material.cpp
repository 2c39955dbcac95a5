#include "suite/Schema.h"

// Materials received by a reception (the reception check of a weighing looks for the product's material there,
// besides the received products).
void migracao011RecepcaoMaterial(Schema& s)
{
    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.ITEM_RECEPCAO_MATERIAL (ID_ITEM_RECEPCAO_MATERIAL INTEGER PRIMARY "
                          "KEY, ID_RECEPCAO_PRODUTO INTEGER NOT NULL, CODIGO_MATERIAL INTEGER NOT NULL, QUANTIDADE "
                          "NUMERIC(15,3))"));
}
