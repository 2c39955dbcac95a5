/*
 * Derives keys from passwords with PBKDF2 and packs them into two stored text forms. gerar keeps
 * the iteration count and the salt beside the key, so conferir can repeat the same derivation and
 * compare, even if the default count changes later. verificadorScram starts from the same
 * derivation but keeps only the keys that a PostgreSQL login is checked against.
 */
#include "framework/core/SenhaHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace SenhaHash
{

namespace
{

const QString prefixo = QStringLiteral("pbkdf2-sha256");

// The 32-byte length is part of the stored format: with another length, conferir would refuse
// existing hashes at its size test.
QByteArray deriva(const QString& senha, const QByteArray& sal, int iteracoes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes, 32);
}

} // namespace

QString gerar(const QString& senha, int iteracoes)
{
    QByteArray sal(16, Qt::Uninitialized);
    // Fills all 16 bytes as four 32-bit words, so none of the uninitialized memory remains in the
    // salt.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), sal.size() / 4);
    const QByteArray chave = deriva(senha, sal, iteracoes);
    return prefixo + u'$' + QString::number(iteracoes) + u'$' + QString::fromLatin1(sal.toBase64()) + u'$' +
           QString::fromLatin1(chave.toBase64());
}

bool conferir(const QString& senha, const QString& armazenado)
{
    const QStringList partes = armazenado.split(u'$');
    // Base64 has no '$', so a well-formed hash splits into exactly four parts.
    if (partes.size() != 4 || partes[0] != prefixo)
        return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    // A stored count outside these bounds is a damaged or planted row: too few makes guessing cheap, too many
    // freezes the station on every check.
    if (!ok || iteracoes < IteracoesMinimas || iteracoes > IteracoesMaximas)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    if (sal.isEmpty() || esperado.isEmpty())
        return false;
    const QByteArray obtido = deriva(senha, sal, iteracoes);
    if (obtido.size() != esperado.size())
        return false;
    // Collects the differing bits of all the bytes and stays zero only when every pair matches;
    // the loop has no early exit.
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < obtido.size(); ++i)
        diferenca |= static_cast<unsigned char>(obtido[i] ^ esperado[i]);
    return diferenca == 0;
}

QString verificadorScram(const QString& senha, int iteracoes)
{
    QByteArray sal(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), sal.size() / 4);
    const QByteArray salgada = deriva(senha, sal, iteracoes);
    const QByteArray chaveCliente = QMessageAuthenticationCode::hash("Client Key", salgada, QCryptographicHash::Sha256);
    // The client key itself is not stored, only its hash.
    const QByteArray chaveGuardada = QCryptographicHash::hash(chaveCliente, QCryptographicHash::Sha256);
    const QByteArray chaveServidor =
        QMessageAuthenticationCode::hash("Server Key", salgada, QCryptographicHash::Sha256);
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(chaveGuardada.toBase64()),
             QString::fromLatin1(chaveServidor.toBase64()));
}

} // namespace SenhaHash
