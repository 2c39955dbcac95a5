#include "labels/core/FuncoesSql.h"
#include "suite/Schema.h"

// A hook-rack weighing rewrites its box's total tare: the weighing keeps the tare it found, so that its reversal
// restores the box. PostgreSQL's TO_CHAR for labels takes the number masks' B, $, V, MI and PR, and an empty mask.
void migracao015EstornoEtiquetas(Schema& s)
{
    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.PESAGEM_DESOSSA ADD COLUMN ALTEROU_TARA_LOTE INTEGER"));
    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.PESAGEM_DESOSSA ADD COLUMN TARA_TOTAL_LOTE_ANTERIOR NUMERIC(15,3)"));
    for (const QString& f : FuncoesSql::funcoesPostgres())
        s.execIf(DialectKind::PostgreSQL, f);
}
