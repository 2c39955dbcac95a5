#include "suite/Schema.h"

// What the label generator's traceability and yield checks read: the raw-material groups of products and the
// groups and products a product's composition draws on; carcass weighings of slaughter lots bought by a company
// for a day; the product groups of a family whose raw materials give a product its yield parameter.
void migracao017RastreabilidadeRendimento(Schema& s)
{
    s.exec(QStringLiteral("CREATE TABLE VALTA_PCP.GRUPO_MATERIA_PRIMA (ID_GRUPO_MATERIA_PRIMA INTEGER NOT NULL, "
                          "SEQUENCIAL_PRODUTO INTEGER NOT NULL, PRIMARY KEY (ID_GRUPO_MATERIA_PRIMA, "
                          "SEQUENCIAL_PRODUTO))"));
    s.index(QStringLiteral("VALTA_PCP.GRUPO_MATERIA_PRIMA"), QStringLiteral("IX_GRUPO_MATERIA_PRIMA_PRODUTO"),
            QStringLiteral("SEQUENCIAL_PRODUTO"));
    // A row lists for the product SEQUENCIAL_PRODUTO a group (ID_GRUPO_COMPOSICAO) whose boxes it is made of, or
    // lists under the group ID_GRUPO_MATERIA_PRIMA a product (SEQUENCIAL_PRODUTO_COMPOSICAO) of its composition.
    s.exec(QStringLiteral("CREATE TABLE VALTA_PCP.FAMILIA_COMPOSICAO_PRODUTO (ID_FAMILIA_COMPOSICAO_PRODUTO INTEGER "
                          "PRIMARY KEY, SEQUENCIAL_PRODUTO INTEGER, ID_GRUPO_COMPOSICAO INTEGER, "
                          "ID_GRUPO_MATERIA_PRIMA INTEGER, SEQUENCIAL_PRODUTO_COMPOSICAO INTEGER)"));

    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.LOTE_ABATE ADD COLUMN CODIGO_EMPRESA INTEGER"));
    s.exec(QStringLiteral("CREATE TABLE VALTA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM INTEGER PRIMARY KEY, "
                          "ID_LOTE_ABATE INTEGER NOT NULL, ID_LINHA_PRODUCAO INTEGER, PESO NUMERIC(15,3), "
                          "DATA_PESAGEM TIMESTAMP)"));
    s.index(QStringLiteral("VALTA_PEC.CARCACA_PESAGEM"), QStringLiteral("IX_CARCACA_PESAGEM_LOTE"),
            QStringLiteral("ID_LOTE_ABATE"));

    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.GRUPO (ID_GRUPO INTEGER PRIMARY KEY, DESCRICAO VARCHAR(100), "
                          "ID_FAMILIA INTEGER)"));
    s.exec(QStringLiteral("ALTER TABLE VALTA_VEN.PRODUTO ADD COLUMN ID_GRUPO INTEGER"));
}
