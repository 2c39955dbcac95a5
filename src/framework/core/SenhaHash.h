#pragma once
// Salted password hashes for the application's own user table: PBKDF2-HMAC-SHA256, stored as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". A password in clear is never stored or logged.
#include <QString>

namespace SenhaHash
{

// Iteration counts accepted in a stored hash.
constexpr int IteracoesMinimas = 10000;
constexpr int IteracoesMaximas = 1000000;

QString gerar(const QString& senha, int iteracoes = 100000);
// Constant-time comparison against a stored hash; false for any malformed hash.
bool conferir(const QString& senha, const QString& armazenado);

// PostgreSQL's SCRAM-SHA-256 verifier of a password ("SCRAM-SHA-256$4096:<salt>$<StoredKey>:<ServerKey>"), so a
// login role gets its password without the password itself reaching the server or its logs.
QString verificadorScram(const QString& senha, int iteracoes = 4096);

} // namespace SenhaHash
