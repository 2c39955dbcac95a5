#include "suite/Schema.h"

// What the registration of weighings needs of the suite's stock routines: the rule that quarters a product
// automatically and the record of automatically generated quarters per carcass side (its reversal closes it).
void migracao009Registro(Schema& s)
{
    s.exec(QStringLiteral("CREATE TABLE VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO (SEQUENCIAL_PRODUTO INTEGER PRIMARY KEY, "
                          "QUARTEIO_AUTOMATICO INTEGER DEFAULT 0 NOT NULL)"));
    s.exec(QStringLiteral(
        "CREATE TABLE VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO (ID_QUARTEIO_AUTOMATICO_GERADO INTEGER PRIMARY KEY, "
        "ID_REGISTRO_ABATE INTEGER, BANDA INTEGER, ID_QUARTEIO INTEGER NOT NULL, SEQUENCIAL_PRODUTO INTEGER, "
        "DATA_GERACAO TIMESTAMP, DATA_ESTORNO TIMESTAMP)"));
    s.index(QStringLiteral("VALTA_PCP.QUARTEIO_AUTOMATICO_GERADO"), QStringLiteral("IX_QUARTEIO_AUTOMATICO_CARCACA"),
            QStringLiteral("ID_REGISTRO_ABATE, BANDA"));
    s.sequence(QStringLiteral("VALTA_PCP.SQ_QUARTEIO_AUTOMATICO_GERADO"));
    // Movement kinds are codes such as "QUA" or "DEV", as the company's parameters name them.
    s.execIf(DialectKind::PostgreSQL,
             QStringLiteral("ALTER TABLE VALTA_PCP.LOTE_ENTRADA ALTER COLUMN ESPECIE_MOVIMENTO TYPE VARCHAR(10)"));
    s.execIf(DialectKind::PostgreSQL, QStringLiteral("ALTER TABLE VALTA_VEN.CONTA_CORRENTE_PRODUTO ALTER COLUMN "
                                                     "ESPECIE_MOVIMENTO TYPE VARCHAR(10)"));
}
