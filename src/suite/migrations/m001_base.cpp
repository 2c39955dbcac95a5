/*
 * Creates the base objects that later migrations build on, starting with what differs between the
 * two databases and going on to the tables they share. Schemas come first because the tables below
 * are created inside them. On SQLite no schema is created here, so the prefixes must already name
 * databases attached to the connection.
 */
#include "suite/Schema.h"

// Schemas, the one-row DUAL, sequences, the connection-private session and IN-list tables, companies, the
// configuration row, readable error texts, layouts (used-date only) and the accounting inconsistencies.
void migracao001Base(Schema& s)
{
    if (s.kind() == DialectKind::PostgreSQL) {
        // Lower case matches the upper-case names used elsewhere, because PostgreSQL folds
        // unquoted identifiers to lower case. IF NOT EXISTS accepts schemas that are already
        // there.
        for (const char* sc : {"valta", "valta_pcp", "valta_pec", "valta_ven", "valta_fis", "valta_rh", "valta_mat"})
            s.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(QLatin1String(sc)));
        // In public, which is on the default search path, so an unqualified FROM DUAL finds it.
        s.exec(QStringLiteral("CREATE OR REPLACE VIEW public.dual AS SELECT CAST('X' AS varchar(1)) AS dummy"));
        // Without this grant, roles other than the view's owner could not select from it.
        s.exec(QStringLiteral("GRANT SELECT ON public.dual TO PUBLIC"));
    } else {
        s.exec(QStringLiteral("CREATE VIEW IF NOT EXISTS main.DUAL AS SELECT 'X' AS DUMMY"));
        // SQLite has no sequence objects, so a row per sequence name holds the number; the primary
        // key prevents two counters under one name.
        s.exec(QStringLiteral("CREATE TABLE VALTA.VALTA_SEQUENCE (NOME VARCHAR(100) PRIMARY KEY, VALOR INTEGER NOT "
                              "NULL)"));
    }
    // The primary key makes recording the same version twice fail, and APLICADA fills itself when
    // an insert leaves it out.
    s.exec(QStringLiteral("CREATE TABLE VALTA.SCHEMA_REVISAO (VERSAO INTEGER PRIMARY KEY, DESCRICAO VARCHAR(200), "
                          "APLICADA TIMESTAMP DEFAULT CURRENT_TIMESTAMP)"));

    // The column names are given again without types, so both lists must be changed together. On
    // PostgreSQL this name is a view over VALTA_SESSION_DADOS, which migracao006Sessao later
    // rebuilds.
    s.sessionTable(QStringLiteral("VALTA.VALTA_SESSION"),
                   QStringLiteral("NAME VARCHAR(200), C_VALUE VARCHAR(4000), N_VALUE NUMERIC(15,3)"),
                   {QStringLiteral("NAME"), QStringLiteral("C_VALUE"), QStringLiteral("N_VALUE")});
    // Only CHAVE is required; the number, date and text columns are nullable, so a row can fill
    // just the one that fits its value.
    s.sessionTable(QStringLiteral("VALTA.CLAUSULA_IN"),
                   QStringLiteral("CHAVE INTEGER NOT NULL, NUMERO NUMERIC(20,6), DATA TIMESTAMP, CARACTER "
                                  "VARCHAR(4000)"),
                   {QStringLiteral("CHAVE"), QStringLiteral("NUMERO"), QStringLiteral("DATA"),
                    QStringLiteral("CARACTER")});

    s.exec(QStringLiteral("CREATE TABLE VALTA_FIS.EMPRESA (CODIGO_EMPRESA INTEGER PRIMARY KEY, RAZAO_SOCIAL "
                          "VARCHAR(100) NOT NULL, NOME_FANTASIA VARCHAR(60), LOGOTIPO BLOB)"));
    s.exec(QStringLiteral("CREATE TABLE VALTA.CONFIG_VALTA (ID_CONFIG INTEGER PRIMARY KEY, VERSAO_CONTROLE_ESTOQUE "
                          "INTEGER DEFAULT 1, UTILIZA_RENDIMENTO INTEGER DEFAULT 0)"));
    // Readable texts for technical error messages: a message containing PADRAO reads MENSAGEM.
    s.exec(QStringLiteral("CREATE TABLE VALTA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM INTEGER PRIMARY KEY, PADRAO "
                          "VARCHAR(200) NOT NULL, MENSAGEM VARCHAR(2000) NOT NULL, PRIORIDADE INTEGER DEFAULT 0)"));
    // Most failures need a pattern for each database, since SQLite and PostgreSQL word them
    // differently: 1 and 2 cover duplicates, 3 and 4 foreign keys, 7 and 8 missing values. For
    // example, "UNIQUE constraint failed: EMPRESA.CODIGO_EMPRESA" contains pattern 1.
    s.exec(QStringLiteral("INSERT INTO VALTA.ERRO_MENSAGEM (ID_ERRO_MENSAGEM, PADRAO, MENSAGEM, PRIORIDADE) VALUES "
                          "(1, 'UNIQUE constraint failed', 'Registro já existe. Verifique os dados informados.', 1), "
                          "(2, 'duplicate key value', 'Registro já existe. Verifique os dados informados.', 1), "
                          "(3, 'FOREIGN KEY constraint failed', 'Registro relacionado não encontrado ou em uso.', 1), "
                          "(4, 'violates foreign key constraint', 'Registro relacionado não encontrado ou em uso.', "
                          "1), (5, 'database is locked', 'Banco de dados ocupado por outra estação. Tente "
                          "novamente.', 1), (6, 'deadlock detected', 'Conflito com outra estação. Tente "
                          "novamente.', 1), (7, 'NOT NULL constraint failed', 'Campo obrigatório não informado.', "
                          "2), (8, 'violates not-null constraint', 'Campo obrigatório não informado.', 2)"));
    // Apart from the key, its columns equal those of CONTABILIZACAO_PENDENTE below;
    // migracao006Sessao passes one column list for both, so keep them in step.
    s.exec(QStringLiteral("CREATE TABLE VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_INCONSISTENCIA INTEGER PRIMARY "
                          "KEY, CODIGO_EMPRESA INTEGER, DATA TIMESTAMP, CHAVE VARCHAR(100), ESPECIE VARCHAR(20), "
                          "DOCUMENTO VARCHAR(60), DESCRICAO_ERRO VARCHAR(4000))"));
    // Accounting postings that failed and wait to be recorded as inconsistencies (filled by the suite).
    s.exec(QStringLiteral("CREATE TABLE VALTA_FIS.CONTABILIZACAO_PENDENTE (ID_PENDENTE INTEGER PRIMARY KEY, "
                          "CODIGO_EMPRESA INTEGER, DATA TIMESTAMP, CHAVE VARCHAR(100), ESPECIE VARCHAR(20), "
                          "DOCUMENTO VARCHAR(60), DESCRICAO_ERRO VARCHAR(4000))"));
    // Only the header's first columns; migracao007Etiquetas adds the data query, the templates and
    // the rest.
    s.exec(QStringLiteral("CREATE TABLE VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP INTEGER PRIMARY KEY, DESCRICAO "
                          "VARCHAR(100), ATIVO INTEGER DEFAULT 1, DATA_UTILIZACAO TIMESTAMP)"));
}
