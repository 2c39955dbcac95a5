#pragma once
// Who may release: a user name and password checked by the database server (PostgreSQL: a login on a second
// connection) or against the salted hashes of VALTA.USUARIO_APLICACAO (SQLite, which has no server logins), and
// the release right of that user. Repeated failures lock the user name for a while. UI thread only.
#include <QString>

class Database;

struct ResultadoCredencial {
    bool autenticado = false;
    bool bloqueado = false;
    QString usuario;   // as typed, trimmed
    qint64 codigo = 0; // the user's numeric id (database role id on PostgreSQL)
};

// Checks user name and password; the password is used as typed and never logged.
ResultadoCredencial VerificaCredenciais(Database& db, const QString& usuario, const QString& senha);

// True when the user holds the release right (VALTA.USUARIO_APLICACAO.PERMITE_LIBERACAO = 1, active user).
bool PossuiDireitoLiberacao(Database& db, const QString& usuario);

struct ResultadoLiberacao {
    enum class Motivo { Liberado, CredencialInvalida, SemDireito, Bloqueado };
    Motivo motivo = Motivo::CredencialInvalida;
    bool liberado() const { return motivo == Motivo::Liberado; }
    QString usuario;
    qint64 codigo = 0;
};

// A supervisor release: valid credentials of a user who holds the release right.
ResultadoLiberacao VerificaLiberacao(Database& db, const QString& usuario, const QString& senha);

// Failed attempts per user name before a lock, and the lock's length.
constexpr int TentativasAntesDoBloqueio = 5;
constexpr int SegundosDeBloqueio = 300;
// Forgets every failure and lock (tests and a new module session).
void LimpaTentativasLogin();
