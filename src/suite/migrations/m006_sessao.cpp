#include "suite/Schema.h"

// Session-private rows that a later session cannot read: PostgreSQL keys them by a per-session value
// (valta_sessao(), which the database component restores on a re-opened link) instead of the backend pid, which
// the server hands out again; the accounting rows of a failed posting become session-private as well, so one
// station's error window neither shows nor clears another station's rows.
void migracao006Sessao(Schema& s)
{
    if (s.kind() == DialectKind::PostgreSQL) {
        // Backend pid in the high bits keeps live sessions apart; the random low bits keep apart a later session
        // with the same pid.
        s.execIf(DialectKind::PostgreSQL,
                 QStringLiteral(
                     "CREATE OR REPLACE FUNCTION public.valta_sessao() RETURNS BIGINT LANGUAGE plpgsql STABLE AS $$ "
                     "DECLARE v TEXT := current_setting('valta.sessao', true); "
                     "BEGIN IF v IS NULL OR v = '' THEN "
                     "v := ((CAST(pg_backend_pid() AS BIGINT) << 40) | CAST(floor(random() * 1099511627776) AS "
                     "BIGINT))::TEXT; "
                     "PERFORM set_config('valta.sessao', v, false); END IF; RETURN CAST(v AS BIGINT); END $$"));
        for (const auto& [tabela, colunas] :
             {std::pair{QStringLiteral("VALTA.VALTA_SESSION"), QStringLiteral("ID, NAME, C_VALUE, N_VALUE")},
              std::pair{QStringLiteral("VALTA.CLAUSULA_IN"), QStringLiteral("ID, CHAVE, NUMERO, DATA, CARACTER")}}) {
            s.execIf(DialectKind::PostgreSQL, QStringLiteral("DROP VIEW %1").arg(tabela));
            // Rows keyed by a pid alone: whoever gets that pid next would read them.
            s.execIf(DialectKind::PostgreSQL, QStringLiteral("DELETE FROM %1_DADOS").arg(tabela));
            s.execIf(DialectKind::PostgreSQL, QStringLiteral("ALTER TABLE %1_DADOS ALTER COLUMN SESSAO TYPE BIGINT, "
                                                             "ALTER COLUMN SESSAO SET DEFAULT valta_sessao()")
                                                  .arg(tabela));
            s.execIf(DialectKind::PostgreSQL,
                     QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %1_DADOS WHERE SESSAO = valta_sessao()")
                         .arg(tabela, colunas));
        }
    }
    const QStringList colunas{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"),
                              QStringLiteral("CHAVE"),          QStringLiteral("ESPECIE"),
                              QStringLiteral("DOCUMENTO"),      QStringLiteral("DESCRICAO_ERRO")};
    s.sessionView(QStringLiteral("VALTA_FIS.CONTABILIZACAO_PENDENTE"), QStringLiteral("ID_PENDENTE"), colunas);
    s.sessionView(QStringLiteral("VALTA_FIS.INCONSISTENCIA_CONTABILIZACAO"), QStringLiteral("ID_INCONSISTENCIA"),
                  colunas);
}
