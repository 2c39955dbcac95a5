/*
 * Extends the layout header from the base migration and adds the levels below it: a header has
 * records, and a record has fields, each level pointing to its parent by id. It needs LAYOUT_EXP
 * to exist already, and migracao010Rastreio later alters the DESTINO_ABATE table created here.
 */
#include "labels/core/FuncoesSql.h"
#include "suite/Schema.h"

// Label layouts (header with its data query and templates, records, fields, graphic links), the destinations of
// slaughter with their label layout and the sales orders that name them, and on PostgreSQL the TO_CHAR form with
// NLS characters that layouts use (SQLite registers it on each connection).
namespace
{

// Expects the table as schema.table; without the dot, the SQLite branch would be left with an
// empty table name.
void indice(Schema& s, const QString& tabela, const QString& nome, const QString& colunas)
{
    // PostgreSQL puts an index in its table's schema and takes no prefix on its name. SQLite wants
    // the reverse: VALTA_VEN.LAYOUT_EXP_CAMPO gives "CREATE INDEX
    // VALTA_VEN.IX_LAYOUT_EXP_CAMPO_REGISTRO ON LAYOUT_EXP_CAMPO".
    if (s.kind() == DialectKind::PostgreSQL)
        s.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(nome, tabela, colunas));
    else
        s.exec(QStringLiteral("CREATE INDEX %1.%2 ON %3 (%4)")
                   .arg(tabela.section(u'.', 0, 0), nome, tabela.section(u'.', 1), colunas));
}

} // namespace

void migracao007Etiquetas(Schema& s)
{
    // One statement per column, because SQLite's ALTER TABLE adds a single column at a time. None
    // is NOT NULL, so existing layouts remain valid.
    for (const char* coluna : {"PREFIXO VARCHAR(20)", "EXTENSAO VARCHAR(10)", "TIPO VARCHAR(1)", "ID_IDIOMA INTEGER",
                               "SQL TEXT", "NOVO_LAYOUT INTEGER DEFAULT 0", "LAYOUT_ETIQUETA TEXT",
                               "LAYOUT_ETIQUETA_300DPI TEXT", "LAYOUT_ETIQUETA_600DPI TEXT"})
        s.exec(QStringLiteral("ALTER TABLE VALTA_VEN.LAYOUT_EXP ADD COLUMN ") + QLatin1String(coluna));
    // No foreign key ties a record to its layout, so deleting a layout does not remove or protect
    // its records.
    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO INTEGER PRIMARY KEY, "
                          "ID_LAYOUT_EXP INTEGER NOT NULL, ORDEM INTEGER NOT NULL, FIXO INTEGER DEFAULT 0)"));
    indice(s, QStringLiteral("VALTA_VEN.LAYOUT_EXP_REGISTRO"), QStringLiteral("IX_LAYOUT_EXP_REGISTRO_LAYOUT"),
           QStringLiteral("ID_LAYOUT_EXP"));
    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO INTEGER PRIMARY KEY, "
                          "ID_LAYOUT_EXP_REGISTRO INTEGER NOT NULL, ORDEM INTEGER NOT NULL, TIPO VARCHAR(1), FORMATO "
                          "VARCHAR(60), TAMANHO INTEGER, CONTEUDO TEXT, NOME VARCHAR(60), ELIMINA_ESPACO_VAZIO "
                          "INTEGER DEFAULT 0)"));
    indice(s, QStringLiteral("VALTA_VEN.LAYOUT_EXP_CAMPO"), QStringLiteral("IX_LAYOUT_EXP_CAMPO_REGISTRO"),
           QStringLiteral("ID_LAYOUT_EXP_REGISTRO"));
    // The key allows a package once per layout and starts with ID_LAYOUT_EXP, so it also serves
    // lookups by layout without another index.
    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP INTEGER NOT NULL, ID_PACOTE_GRF "
                          "INTEGER NOT NULL, PRIMARY KEY (ID_LAYOUT_EXP, ID_PACOTE_GRF))"));

    // LAYOUT_ETIQUETA is an integer here, unlike the template text of the same name in LAYOUT_EXP.
    s.exec(QStringLiteral(
        "CREATE TABLE VALTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE INTEGER PRIMARY KEY, DESCRICAO VARCHAR(100), SIGLA "
        "VARCHAR(10), TIPO_DESTINO VARCHAR(1), MERCADO_INTERNO INTEGER DEFAULT 0, DATA_ABATE INTEGER DEFAULT 0, PH "
        "INTEGER DEFAULT 0, TEMPO_MATURACAO INTEGER DEFAULT 0, CLASSIFICADO_ABATE INTEGER DEFAULT 0, IMPRIME_ETIQUETA "
        "INTEGER DEFAULT 0, LAYOUT_ETIQUETA INTEGER, QUANTIDADE_TEMPO INTEGER, MODELO_RASTREABILIDADE VARCHAR(1), "
        "EXIGENCIA_CRONOLOGIA INTEGER DEFAULT 0, MES_MINIMO_CRONOLOGIA INTEGER, MES_MAXIMO_CRONOLOGIA INTEGER, "
        "LIMITE_PH_MATURADO NUMERIC(5,2), LIMITE_PH NUMERIC(5,2))"));
    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA INTEGER PRIMARY KEY, CODIGO_EMPRESA "
                          "INTEGER, ID_DESTINO_ABATE INTEGER)"));

    for (const QString& f : FuncoesSql::funcoesPostgres())
        s.execIf(DialectKind::PostgreSQL, f);
}
