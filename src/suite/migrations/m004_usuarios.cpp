#include "suite/Schema.h"

// Application users and their rights. SQLite has no server logins, so passwords live here as salted hashes;
// on PostgreSQL the server checks passwords and SENHA_HASH stays empty. PERMITE_LIBERACAO is the supervisor's
// release right; USUARIO_DIREITO holds the record rights per user and program ("*" = every program).
void migracao004Usuarios(Schema& s)
{
    s.exec(QStringLiteral("CREATE TABLE VALTA.USUARIO_APLICACAO (ID INTEGER PRIMARY KEY, USERNAME VARCHAR(60) NOT "
                          "NULL UNIQUE, NOME VARCHAR(100), SENHA_HASH VARCHAR(200), PERMITE_LIBERACAO INTEGER "
                          "DEFAULT 0 NOT NULL, ATIVO INTEGER DEFAULT 1 NOT NULL)"));
    s.exec(QStringLiteral("CREATE TABLE VALTA.USUARIO_DIREITO (USERNAME VARCHAR(60) NOT NULL, PROGRAMA VARCHAR(100) "
                          "NOT NULL, NO_INSERT INTEGER DEFAULT 0 NOT NULL, NO_UPDATE INTEGER DEFAULT 0 NOT NULL, "
                          "NO_DELETE INTEGER DEFAULT 0 NOT NULL, PRIMARY KEY (USERNAME, PROGRAMA))"));
    // A release names the supervisor who gave it, beside the operator in USERNAME.
    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.PESAGEM_DESOSSA_LOG ADD COLUMN USUARIO_LIBERACAO VARCHAR(60)"));
}
