/*
 * Checks a user's password and, on top of that, the right to release a weight. VerificaLiberacao()
 * goes through VerificaCredenciais(), which asks the database server or the application's user
 * table depending on the dialect, and only then reads the right. Failed attempts are counted per
 * user in a table held in memory, shared by all callers in the process and lost when it ends; too
 * many of them block the user for a time.
 */
#include "weighing/core/LiberacaoUsuario.h"

#include "framework/core/SenhaHash.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Query.h"

#include <QHash>
#include <QSqlDatabase>

namespace
{

struct Tentativas {
    int falhas = 0;
    QDateTime bloqueadoAte;
};

QHash<QString, Tentativas>& tentativas()
{
    static QHash<QString, Tentativas> t;
    return t;
}

// An invalid bloqueadoAte means the user has failures but no block yet.
bool estaBloqueado(const QString& chave)
{
    auto it = tentativas().find(chave);
    return it != tentativas().end() && it->bloqueadoAte.isValid() && relogioLocal() < it->bloqueadoAte;
}

// Called only for users not blocked at that moment, so attempts made during a block neither count
// nor extend it.
void registraResultado(const QString& chave, bool sucesso)
{
    if (sucesso) {
        tentativas().remove(chave);
        return;
    }
    Tentativas& t = tentativas()[chave];
    // Once a block has run out the count starts over. Without this, falhas would still be at the
    // limit and a single new failure would block the user again.
    if (t.bloqueadoAte.isValid() && relogioLocal() >= t.bloqueadoAte) {
        t.falhas = 0;
        t.bloqueadoAte = {};
    }
    // With a limit of 3, for example, the first two failures only count and the third sets the
    // block.
    if (++t.falhas >= TentativasAntesDoBloqueio)
        t.bloqueadoAte = relogioLocal().addSecs(SegundosDeBloqueio);
}

// PostgreSQL: the server checks the password by letting the user log in on a second connection.
bool autenticaNoServidor(Database& db, const QString& usuario, const QString& senha)
{
    static int serie = 0;
    // Qt registers connections by name and replaces one of the same name, so a counter keeps each
    // login's name unique.
    const QString nome = QStringLiteral("Database_Login_%1").arg(++serie);
    bool aberta = false;
    {
        // The clone takes over the main connection's settings, so user and password must be
        // replaced before open(). The inner block destroys `login` before removeDatabase(), which
        // requires that no QSqlDatabase object still uses the connection.
        QSqlDatabase login = QSqlDatabase::cloneDatabase(db.qdb(), nome);
        login.setUserName(usuario.toLower());
        login.setPassword(senha);
        login.setConnectOptions(opcoesComTempoLimite(login));
        // A server that lets the user in without asking for the password (trust rule) checked nothing.
        aberta = login.open() && conexaoUsouSenha(login);
        login.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return aberta;
}

// Role names created without quotes are stored in lower case, hence toLower() here and at login.
// An unknown role gives 0.
qint64 codigoNoServidor(Database& db, const QString& usuario)
{
    Query q(db);
    q.sql(QStringLiteral("SELECT CAST(oid AS BIGINT) ID FROM pg_roles WHERE rolname = :USUARIO"))
        .bind(QStringLiteral("USUARIO"), usuario.toLower());
    return q.scalar().toLongLong();
}

// SQLite: salted hash of the application's user table; a missing user costs the same time as a wrong password.
bool autenticaPorHash(Database& db, const QString& usuario, const QString& senha, qint64& codigo)
{
    Query q(db);
    q.sql(QStringLiteral("SELECT ID, SENHA_HASH FROM VALTA.USUARIO_APLICACAO WHERE UPPER(USERNAME) = "
                         "UPPER(:USUARIO) AND COALESCE(ATIVO, 1) = 1"))
        .bind(QStringLiteral("USUARIO"), usuario)
        .exec();
    QString hash;
    if (q.next()) {
        // The id is set before the password is checked, so the caller may use it only when the
        // result is true.
        codigo = q.value(QStringLiteral("ID")).toLongLong();
        hash = q.value(QStringLiteral("SENHA_HASH")).toString();
    }
    q.finish();
    if (hash.isEmpty()) {
        static const QString ficticio = SenhaHash::gerar(QStringLiteral("-"));
        SenhaHash::conferir(senha, ficticio);
        return false;
    }
    return SenhaHash::conferir(senha, hash);
}

} // namespace

// Drops the failure counts and running blocks of all users at once.
void LimpaTentativasLogin()
{
    tentativas().clear();
}

ResultadoCredencial VerificaCredenciais(Database& db, const QString& usuario, const QString& senha)
{
    ResultadoCredencial r;
    r.usuario = usuario.trimmed();
    // A blank name is refused without being counted as a failure.
    if (r.usuario.isEmpty())
        return r;
    // The key is in upper case so that "ana" and "ANA" share one count.
    const QString chave = r.usuario.toUpper();
    // The block is tested before the password, so even the right password is refused until it
    // ends.
    if (estaBloqueado(chave)) {
        r.bloqueado = true;
        return r;
    }
    qint64 codigo = 0;
    bool ok = false;
    try {
        if (db.dialect().kind() == DialectKind::PostgreSQL) {
            ok = !senha.isEmpty() && autenticaNoServidor(db, r.usuario, senha);
            if (ok)
                codigo = codigoNoServidor(db, r.usuario);
        } else {
            ok = autenticaPorHash(db, r.usuario, senha, codigo);
        }
    } catch (...) {
        // This also covers a failure to read the id after a good login, and it counts as a failed
        // attempt.
        ok = false; // an unreachable server looks like a wrong password
    }
    registraResultado(chave, ok);
    r.autenticado = ok;
    if (ok)
        r.codigo = codigo;
    return r;
}

// An unknown or inactive user has no row, which reads as 0 and therefore as no right.
bool PossuiDireitoLiberacao(Database& db, const QString& usuario)
{
    Query q(db);
    q.sql(QStringLiteral("SELECT COALESCE(PERMITE_LIBERACAO, 0) FROM VALTA.USUARIO_APLICACAO WHERE UPPER(USERNAME) "
                         "= UPPER(:USUARIO) AND COALESCE(ATIVO, 1) = 1"))
        .bind(QStringLiteral("USUARIO"), usuario.trimmed());
    return q.scalar().toInt() == 1;
}

ResultadoLiberacao VerificaLiberacao(Database& db, const QString& usuario, const QString& senha)
{
    ResultadoLiberacao r;
    const ResultadoCredencial c = VerificaCredenciais(db, usuario, senha);
    r.usuario = c.usuario;
    if (c.bloqueado) {
        r.motivo = ResultadoLiberacao::Motivo::Bloqueado;
        return r;
    }
    // A failed login leaves motivo at its default and codigo unset; only a granted release fills
    // in codigo.
    if (!c.autenticado)
        return r;
    bool direito = false;
    try {
        direito = PossuiDireitoLiberacao(db, c.usuario);
    } catch (...) {
        // If the right cannot be read, the release is denied.
        direito = false;
    }
    if (!direito) {
        r.motivo = ResultadoLiberacao::Motivo::SemDireito;
        return r;
    }
    r.motivo = ResultadoLiberacao::Motivo::Liberado;
    r.codigo = c.codigo;
    return r;
}
