#include "framework/core/SenhaHash.h"
#include "platform/Query.h"
#include "platform/Settings.h"
#include "suite/Demo.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{

// Demo accounts: a supervisor who may release and an operator who may not. Their passwords are demo data only,
// taken from the settings demo/senha_supervisor and demo/senha_operador (defaults documented in the README); a
// plant registers its own users.
struct UsuarioDemo {
    const char* usuario;
    const char* nome;
    const char* chaveSenha;
    const char* senhaPadrao;
    int liberacao;
    QString senha() const { return Settings::value(QLatin1String(chaveSenha), QLatin1String(senhaPadrao)).toString(); }
};
const UsuarioDemo usuarios[] = {
    {"SUPERVISOR", "Supervisor de Produção", "demo/senha_supervisor", "Supervisor#2024", 1},
    {"OPERADOR", "Operador de Balança", "demo/senha_operador", "Operador#2024", 0},
};

// PostgreSQL checks passwords itself: the demo users become login roles (when the loading role may create them).
void criaPapel(DemoContext& ctx, const UsuarioDemo& u)
{
    const QString papel = QString::fromLatin1(u.usuario).toLower();
    Query existe(ctx.db, ctx.dialect);
    existe.sql(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = :PAPEL"))
        .bind(QStringLiteral("PAPEL"), papel);
    if (existe.scalar().toInt() > 0)
        return;
    // Role names are fixed identifiers above; only the password's SCRAM verifier travels, never the password.
    QSqlQuery q(ctx.db);
    const QString literal = SenhaHash::verificadorScram(u.senha());
    if (!q.exec(QStringLiteral("SAVEPOINT demo_papel")))
        return;
    if (!q.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(papel, literal)))
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT demo_papel"));
    else
        q.exec(QStringLiteral("RELEASE SAVEPOINT demo_papel"));
}

} // namespace

void demoUsuarios(DemoContext& ctx)
{
    const bool pg = ctx.dialect.kind() == DialectKind::PostgreSQL;
    int id = 0;
    for (const UsuarioDemo& u : usuarios) {
        Query q(ctx.db, ctx.dialect);
        q.sql(QStringLiteral("INSERT INTO VALTA.USUARIO_APLICACAO (ID, USERNAME, NOME, SENHA_HASH, PERMITE_LIBERACAO, "
                             "ATIVO) VALUES (:ID, :USERNAME, :NOME, :SENHA_HASH, :PERMITE_LIBERACAO, 1)"))
            .bind(QStringLiteral("ID"), ++id)
            .bind(QStringLiteral("USERNAME"), QString::fromLatin1(u.usuario))
            .bind(QStringLiteral("NOME"), QString::fromUtf8(u.nome))
            .bind(QStringLiteral("SENHA_HASH"),
                  pg ? QVariant(QMetaType::fromType<QString>()) : QVariant(SenhaHash::gerar(u.senha())))
            .bind(QStringLiteral("PERMITE_LIBERACAO"), u.liberacao)
            .exec();
        if (pg)
            criaPapel(ctx, u);
    }
}
