/*
 * Runs a label's query and keeps the whole result in memory, along with a broad class for each
 * column that tells callers how its values can be formatted. bind() collects values under
 * upper-cased names; exec() arranges them in placeholder order, runs the statement and fills
 * colunas_ and linhas_. indice() and texto() read those two, so they are of use after exec(). The
 * column's class comes from the driver, helped by the SQLite statement or the PostgreSQL result
 * underneath it.
 */
#include "labels/core/ConsultaEtiqueta.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Errors.h"
#include "platform/SentencasPg.h"
#include "platform/SqlText.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace
{

ClasseColuna classeDeclarada(const QString& declarado)
{
    // Matches by substring, and the first test that fits decides: VARCHAR(20) is character,
    // NUMBER(10,2) is numeric through NUM, and BLOB fits none.
    const QString t = declarado.toUpper();
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return ClasseColuna::DataHora;
    if (t.contains(QLatin1String("CHAR")))
        return ClasseColuna::Caractere;
    if (t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return ClasseColuna::TextoLongo;
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        return ClasseColuna::Numero;
    return ClasseColuna::Outra;
}

ClasseColuna classeDoValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return ClasseColuna::Numero;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ClasseColuna::DataHora;
    case QMetaType::QString: {
        // SQLite has no date type, so a text in the shape of a date counts as one: "2024-05-01" or
        // "2024-05-01 10:20:30" does, "2024-5-1" stays character.
        static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
        return data.match(v.toString()).hasMatch() ? ClasseColuna::DataHora : ClasseColuna::Caractere;
    }
    default:
        return ClasseColuna::Outra;
    }
}

} // namespace

QString identificadorSql(const QString& nome)
{
    // A quoted name is compared exactly by the server, so callers pass the column's real spelling.
    // A quote inside is doubled: A"B becomes "A""B".
    QString n = nome;
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString literalSql(const QString& texto)
{
    // The same doubling for a text literal: D'AGUA becomes 'D''AGUA'.
    QString t = texto;
    return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
}

ConsultaEtiqueta::ConsultaEtiqueta(Database& db, QString sql) : db_(db), sql_(std::move(sql)) {}

QStringList ConsultaEtiqueta::parametros() const
{
    // Each name is listed once, in order of first use and spelled as the query's text has it,
    // although the matching ignores case.
    QStringList nomes;
    QStringList vistos;
    for (const QString& maiusculo : toPositional(sql_).ordem) {
        if (vistos.contains(maiusculo))
            continue;
        vistos << maiusculo;
        // The lookahead keeps :ID from matching the start of :ID_LAYOUT.
        const QRegularExpression re(u':' + QRegularExpression::escape(maiusculo) + QStringLiteral("(?![A-Za-z0-9_])"),
                                    QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(sql_);
        nomes << (m.hasMatch() ? m.captured().mid(1) : maiusculo);
    }
    return nomes;
}

void ConsultaEtiqueta::bind(const QString& nome, const QVariant& valor)
{
    // ":id" and "ID" lead to the same entry, so binding again replaces the value instead of adding
    // a second one.
    const QString chave = (nome.startsWith(u':') ? nome.mid(1) : nome).toUpper();
    for (auto& b : binds_) {
        if (b.first == chave) {
            b.second = valor;
            return;
        }
    }
    binds_.emplace_back(chave, valor);
}

int ConsultaEtiqueta::indice(const QString& nome) const
{
    for (size_t i = 0; i < colunas_.size(); ++i) {
        // A layout may use either form of the name; the first column that fits wins, and -1 means
        // there is none.
        if (colunas_[i].nomeLayout.compare(nome, Qt::CaseInsensitive) == 0 ||
            colunas_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void ConsultaEtiqueta::exec()
{
    // As every statement of the component: a link the server dropped is re-opened first.
    db_.verificaConexao();
    const SqlPositional p = toPositional(sql_);
    // Built before the first check so that each error thrown below can report the values in use.
    QStringList valores;
    for (const auto& b : binds_)
        valores << QStringLiteral(":%1=%2").arg(b.first,
                                                b.second.isNull() ? QStringLiteral("NULL") : b.second.toString());
    QVariantList ligados;
    // One value per placeholder, in placeholder order. A name without a value stops here, before
    // the statement is sent; values bound to names the query does not use are left out.
    for (const QString& nome : p.ordem) {
        auto it = std::find_if(binds_.begin(), binds_.end(), [&](const auto& b) { return b.first == nome; });
        if (it == binds_.end())
            throw ErroBanco(QStringLiteral("Parâmetro :%1 sem valor").arg(nome), sql_, valores);
        ligados << Dialect::bindForm(it->second);
    }
    QSqlQuery q(db_.qdb());
    q.setForwardOnly(true);
    // Numerics are asked for as double, the form the 15-digit formatting in texto() starts from.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (db_.dialect().kind() == DialectKind::PostgreSQL) {
        // The session's own prepared statement: one round trip after the first run (the driver's costs three); a
        // text without parameters runs as it is.
        const bool ok = p.ordem.isEmpty()
                            ? q.exec(p.sql)
                            : SentencasPg::executa(q, db_.qdb(), toNumbered(sql_).sql, ligados, db_.inTransaction());
        if (!ok)
            throw ErroBanco(q.lastError().text(), sql_, valores);
    } else {
        if (!q.prepare(p.sql))
            throw ErroBanco(q.lastError().text(), sql_, valores);
        for (const QVariant& v : std::as_const(ligados))
            q.addBindValue(v);
        if (!q.exec())
            throw ErroBanco(q.lastError().text(), sql_, valores);
    }

    const QSqlRecord r = q.record();
    const bool sqlite = db_.dialect().kind() == DialectKind::SQLite;
    // SQLite reports a column's declared type only through the statement; expressions have none.
    QStringList declarados;
    if (sqlite) {
        const QVariant h = q.result()->handle();
        // The type name is compared before the cast, since reading the handle as another type
        // would follow a wrong pointer. The statement belongs to the query, so it has to be used
        // before q.finish().
        sqlite3_stmt* stmt = h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0
                                 ? *static_cast<sqlite3_stmt* const*>(h.data())
                                 : nullptr;
        for (int i = 0; i < r.count(); ++i)
            declarados << (stmt && sqlite3_column_decltype(stmt, i)
                               ? QString::fromUtf8(sqlite3_column_decltype(stmt, i))
                               : QString());
    }
    // PostgreSQL: a text column of a table is a long text; text computed by the query is character.
    const PGresult* pg = nullptr;
    if (!sqlite) {
        const QVariant h = q.result()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "pg_result*") == 0)
            pg = *static_cast<PGresult* const*>(h.data());
    }
    constexpr Oid kOidText = 25;
    colunas_.clear();
    for (int i = 0; i < r.count(); ++i) {
        ColunaEtiqueta c;
        c.nome = r.fieldName(i);
        // The server upper-cases every name the query does not quote.
        c.nomeLayout = sql_.contains(u'"' + c.nome + u'"') ? c.nome : c.nome.toUpper();
        // The QVariant is made from the type alone and holds a default value; an empty text does
        // not match the date pattern, so text columns come out as character here.
        c.classe = sqlite ? (declarados[i].isEmpty() ? ClasseColuna::Outra : classeDeclarada(declarados[i]))
                          : classeDoValor(QVariant(r.field(i).metaType()));
        // PQftable() gives InvalidOid for a computed column, which separates the two cases.
        if (pg && c.classe == ClasseColuna::Caractere && PQftype(pg, i) == kOidText && PQftable(pg, i) != InvalidOid)
            c.classe = ClasseColuna::TextoLongo;
        colunas_.push_back(c);
    }
    linhas_.clear();
    // The query is forward-only, so the rows are copied out here; afterwards they can be read in
    // any order, without the statement.
    while (q.next()) {
        std::vector<QVariant> linha;
        linha.reserve(size_t(r.count()));
        for (int i = 0; i < r.count(); ++i)
            linha.push_back(q.value(i));
        linhas_.push_back(std::move(linha));
    }
    q.finish();
    if (sqlite) {
        // An expression column takes the class of its first non-null value.
        for (int i = 0; i < r.count(); ++i) {
            // A column with a declared type keeps the class it got from it, even when that class
            // is Outra.
            if (!declarados[i].isEmpty())
                continue;
            for (const auto& linha : linhas_) {
                if (!linha[size_t(i)].isNull()) {
                    colunas_[size_t(i)].classe = classeDoValor(linha[size_t(i)]);
                    break;
                }
            }
            // Only nulls, or a value of no known class: the expression counts as character, as
            // montarExpressaoCampo() would leave out a column of class Outra.
            if (colunas_[size_t(i)].classe == ClasseColuna::Outra)
                colunas_[size_t(i)].classe = ClasseColuna::Caractere;
        }
    }
}

QString ConsultaEtiqueta::texto(int linha, int coluna) const
{
    const QVariant& v = valor(linha, coluna);
    if (v.isNull())
        return {};
    const ClasseColuna classe = colunas_[size_t(coluna)].classe;
    if (classe == ClasseColuna::DataHora) {
        const QDateTime t = Dialect::toDateTime(v);
        // Midnight is taken as a date without a time, so just the date appears; 08:30 adds "
        // 08:30:00". A value that does not convert falls through to its plain text.
        if (t.isValid())
            return FormataData(t.date()) +
                   (t.time() == QTime(0, 0) ? QString() : u' ' + t.time().toString(QStringLiteral("HH:mm:ss")));
    }
    if (classe == ClasseColuna::Numero) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Below 1e15 a double holds whole numbers exactly, so 12.0 is written "12" and large
        // values avoid an exponent. Others get 15 significant digits, which hides binary residue:
        // 0.30000000000000004 becomes "0.3".
        if (ok && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        if (ok)
            return QString::number(d, 'g', 15);
    }
    return v.toString();
}
