/*
 * Reads one row of denied rights for a user and a program and turns it into three flags.
 */
#include "framework/core/Direitos.h"

#include "platform/Query.h"

DireitosUsuario LerDireitos(Database& db, const QString& usuario, const QString& programa)
{
    Query q(db);
    // The sort puts the program's own row before the "*" row and only the first is read, so the
    // two are never merged: 0/0/0 for the program beats 1/1/1 for "*". NULL counts as 0.
    q.sql(QStringLiteral("SELECT COALESCE(NO_INSERT, 0) NO_INSERT, COALESCE(NO_UPDATE, 0) NO_UPDATE, "
                         "COALESCE(NO_DELETE, 0) NO_DELETE FROM VALTA.USUARIO_DIREITO "
                         "WHERE UPPER(USERNAME) = UPPER(:USUARIO) AND (PROGRAMA = :PROGRAMA OR PROGRAMA = '*') "
                         "ORDER BY CASE WHEN PROGRAMA = '*' THEN 1 ELSE 0 END"))
        .bind(QStringLiteral("USUARIO"), usuario.trimmed())
        .bind(QStringLiteral("PROGRAMA"), programa)
        .exec();
    DireitosUsuario d;
    if (q.next()) {
        d.NO_Insert = q.value(QStringLiteral("NO_INSERT")).toInt() == 1;
        d.NO_Update = q.value(QStringLiteral("NO_UPDATE")).toInt() == 1;
        d.NO_Delete = q.value(QStringLiteral("NO_DELETE")).toInt() == 1;
    }
    q.finish();
    return d;
}
