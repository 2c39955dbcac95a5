/*
 * Answers the small questions screens put to the database and converts a few texts on the way.
 * Most functions build a Query, run one statement and hand back a single value. Table, column and
 * sequence names received as arguments are checked as plain identifiers, because a name cannot be
 * bound as a parameter the way a value can. Failures are treated differently: LogotipoEmpresa
 * turns them into an empty result, ProximoSequencial into one fixed message, and the other lookups
 * let the exception reach the caller.
 */
#include "entry/core/FuncoesBanco.h"

#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "platform/SqlText.h"
#include "suite/Rotinas.h"

#include <QSysInfo>

namespace
{
void exigeNome(const QString& nome)
{
    if (!isPlainIdentifier(nome))
        throw Erro(QStringLiteral("Nome inválido: \"%1\"").arg(nome));
}
} // namespace

// An invalid date gives an empty string, so a missing date appears as blank text.
QString FormataData(const QDate& d)
{
    return d.toString(kFormatoDataCurta);
}

QString NomeEmpresa(double codigo)
{
    // Zero and negative codes stand for all companies and are answered without a query.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    Query q;
    q.sql(QStringLiteral("select RAZAO_SOCIAL NOME from VALTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"))
        .bind(QStringLiteral("empresa"), codigo);
    return q.scalar().toString().toUpper();
}

QByteArray LogotipoEmpresa()
{
    try {
        Query q;
        q.sql(QStringLiteral("SELECT LOGOTIPO FROM VALTA_FIS.EMPRESA"))
            .add(QStringLiteral(" WHERE CODIGO_EMPRESA = :EMPRESA_SESSAO"))
            .bind(QStringLiteral("EMPRESA_SESSAO"), EmpresaAtual());
        const QVariant v = q.scalar();
        return v.isNull() ? QByteArray() : v.toByteArray();
    } catch (const std::exception&) {
        return {};
    }
}

QString UsuarioBanco()
{
    Database& db = Database::dataBase();
    if (db.dialect().kind() == DialectKind::SQLite) {
        // No database users on SQLite: the login name the host handed over is the user.
        const QString u = db.param(QStringLiteral("USER NAME")).trimmed();
        // A login of "ana " becomes "ANA"; a blank one falls back to VALTA.
        return u.isEmpty() ? QStringLiteral("VALTA") : u.toUpper();
    }
    Query q;
    q.sql(QStringLiteral("select user \"USER\" from dual"));
    return q.scalar().toString().toUpper();
}

QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave, const QString& condicao,
                    const QVariant& valor)
{
    exigeNome(tabela);
    exigeNome(campo);
    exigeNome(campoChave);
    Query q;
    q.sql(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
          campoChave + QStringLiteral(" = :1"));
    // The brackets keep the condition together: with "A = 1 OR B = 2" the key test still applies
    // to both alternatives.
    if (!condicao.isEmpty())
        q.add(QStringLiteral("AND (") + condicao + u')');
    // The key is sent as text whatever type it arrives in, so the number 42 is bound as "42".
    q.bind(QStringLiteral("1"), valor.toString());
    return q.scalar();
}

QVariant LerConfiguracao(const QString& campo)
{
    exigeNome(campo);
    Query q;
    q.sql(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM VALTA.CONFIG_VALTA"));
    return q.scalar();
}

QVariant EmpresaAtual()
{
    return empresaSessao(Database::dataBase().qdb());
}

double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    const QString erro = QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!");
    // Checked before the try block, so a malformed name never reaches the database.
    if (!isPlainIdentifier(nome))
        throw Erro(erro);
    try {
        Database& db = Database::dataBase();
        Query q(db, db.dialect().nextValueSql());
        q.bind(QStringLiteral("SEQ"), nome);
        const QVariant v = q.scalar();
        if (v.isNull())
            throw Erro(erro);
        return v.toDouble();
    } catch (const std::exception&) {
        // A failed query and a null result end in the same message with the trimmed sequence name,
        // so callers have one case to handle.
        throw Erro(erro);
    }
}

QDateTime DataHoraServidor()
{
    return relogioServidor(Database::dataBase());
}

// Tells whether the current row holds unsaved input. A null, closed or empty dataset counts as
// unchanged.
bool ExisteAlteracao(const Dataset* query)
{
    if (!query || !query->isOpen() || !query->hasCurrent())
        return false;
    const auto st = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        // Blobs are judged by their modified flag in any state, which avoids comparing their
        // contents.
        if (query->isBlob(i)) {
            if (query->blobModified(i))
                return true;
        } else if (st == Dataset::State::Edit) {
            // Compared as text, so a change from null to an empty string does not count.
            if (query->value(i).toString() != query->oldValue(i).toString())
                return true;
        } else if (st == Dataset::State::Insert) {
            // A new row has no old values to compare with, so one field that is not null is
            // enough, even a zero.
            if (!query->value(i).isNull())
                return true;
        }
    }
    return false;
}

void LimpaClausulaIn(int chave)
{
    Query q;
    q.sql(QStringLiteral("DELETE FROM VALTA.CLAUSULA_IN WHERE CHAVE = :Chave")).bind(QStringLiteral("Chave"), chave);
    q.exec();
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    QString coluna;
    // A null value is sent to the default branch even if it carries a type. The number 12 goes to
    // NUMERO and the string "12" to CARACTER; types not listed, such as Bool or LongLong, are
    // refused.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        // Each fragment also closes the column list that the INSERT text below opens.
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Char:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw Erro(QStringLiteral("Tipo de dado inválido!"));
    }
    Query q;
    q.sql(QStringLiteral("INSERT INTO VALTA.CLAUSULA_IN ( CHAVE , "))
        .add(coluna)
        .add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"))
        .bind(QStringLiteral("CHAVE"), chave)
        .bind(QStringLiteral("DADOS"), valor.typeId() == QMetaType::QByteArray ? QVariant(valor.toString()) : valor);
    q.exec();
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    // An empty search text would match at the same position again and again, and the loop would
    // not end.
    if (antigo.isEmpty())
        return texto;
    QString r;
    int from = 0;
    for (int at = texto.indexOf(antigo, 0, Qt::CaseSensitive); at >= 0;
         at = texto.indexOf(antigo, from, Qt::CaseSensitive)) {
        r += QStringView(texto).mid(from, at - from);
        r += novo;
        // The search goes on after the match in the original text, so inserted text is not
        // searched again: replacing "a" with "aa" in "banana" gives "baanaanaa".
        from = at + antigo.size();
    }
    r += QStringView(texto).mid(from);
    return r;
}

QString NomeTerminalDe(const QByteArray& clientNameRaw, const QString& computerName)
{
    const QString raw = QString::fromLocal8Bit(clientNameRaw);
    const QString t = raw.trimmed();
    // The tests use the trimmed name, but an accepted name is returned untrimmed in upper case.
    // "PC1" has only three characters and gives way to the computer name; "caixa01" becomes
    // "CAIXA01".
    const bool usaComputador = t.isEmpty() || t == QLatin1String("Console") || t == QLatin1String("MS Sans Serif") ||
                               t.size() <= 3 || raw.contains(u'?') || clientNameRaw.contains('\xFF') ||
                               raw.contains(QChar(0xFF));
    // The platform call filled a 16-character buffer: at most 15 characters of the computer name.
    return usaComputador ? computerName.left(15).toUpper() : raw.toUpper();
}

QString NomeTerminal()
{
    return NomeTerminalDe(qgetenv("ClientName"), QSysInfo::machineHostName());
}

void AtualizaDataUtilizacaoLayout(const QString& nomeBanco, double idLayout)
{
    Database* db = Database::find(nomeBanco);
    if (!db)
        throw Erro(QStringLiteral("Banco de dados \"%1\" não existe").arg(nomeBanco));
    Suite::setarDataUtilizacao(*db, idLayout);
}

QString HexParaTexto(const QByteArray& hex)
{
    QByteArray bytes;
    // Whole pairs only: an odd last digit is dropped.
    const int n = int(hex.size()) / 2;
    bytes.reserve(n);
    const auto digito = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    // Decoding stops at the first pair that is not two hexadecimal digits (no blanks, signs or prefixes).
    for (int i = 0; i < n; ++i) {
        const int alto = digito(hex[2 * i]), baixo = digito(hex[2 * i + 1]);
        if (alto < 0 || baixo < 0)
            break;
        bytes.append(char(alto * 16 + baixo));
    }
    // The bytes are read in twos as UTF-16 units in the machine's byte order. On a little-endian
    // machine "41004200" gives "AB"; a single byte left over is ignored.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// Hands over the parameters once: the rows are deleted after reading, so a second call finds only
// what was stored since.
QString LerParametrosSessao()
{
    QStringList linhas;
    Query q;
    // In LIKE only the percent sign is a wildcard here; the asterisks are part of the stored name.
    // A row "*BDE*USER NAME" with the value ANA becomes the line "USER NAME=ANA".
    q.sql(QStringLiteral("select * from valta.valta_session where name like '*BDE*%' order by n_value")).exec();
    while (q.next()) {
        const QString nome = q.text(QStringLiteral("NAME")).remove(QStringLiteral("*BDE*"));
        // A password never travels through the session table; a row that carries one is dropped unread.
        if (nome.trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
            continue;
        linhas << nome + u'=' + q.text(QStringLiteral("C_VALUE"));
    }
    // Ends the SELECT before the DELETE touches the same table. The DELETE uses the same pattern
    // and so also removes the rows skipped above.
    q.finish();
    Query(Database::dataBase(), QStringLiteral("delete from valta.valta_session where name like '*BDE*%'")).exec();
    return linhas.join(u'\n');
}

// Works line by line, so a search text that spans a line break finds no match.
void SubstituiSQL(Query& query, const QString& antigo, const QString& novo)
{
    QStringList linhas = query.text().split(u'\n');
    for (QString& l : linhas)
        l = SubstituiTexto(l, antigo, novo);
    query.sql(linhas.join(u'\n'));
}
