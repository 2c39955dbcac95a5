#include "suite/Schema.h"

// Product lines: a pallet whose boxes are all of lines with ORIGEM 'T' (tendal) is weighed as one piece. The
// indexes find the open boxes of a production table or a reception behind a grouped-lot label.
void migracao016Pallet(Schema& s)
{
    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.LINHA (SEQUENCIAL_LINHA INTEGER PRIMARY KEY, DESCRICAO "
                          "VARCHAR(100), ORIGEM VARCHAR(1))"));
    s.index(QStringLiteral("VALTA_PCP.LOTE_ENTRADA"), QStringLiteral("IX_LOTE_ENTRADA_TABELA_PCP"),
            QStringLiteral("ID_TABELA_PCP, SEQUENCIAL_PRODUTO"));
    s.index(QStringLiteral("VALTA_PCP.LOTE_ENTRADA"), QStringLiteral("IX_LOTE_ENTRADA_ITEM_RECEPCAO"),
            QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"));
}
