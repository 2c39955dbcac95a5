/*
 * Turns what the operator types in a search into a WHERE line and its bound values, and wraps any
 * query so that the line can be put in. envolve makes the text with the markers, tipoDaColuna
 * classes the column, and monta picks the comparison from type, operator, letter case and dialect.
 * The typed value goes into the bound values and not into the SQL text; only the column name is
 * written there, quoted. Text that does not fit a number or date column raises Erro before any
 * condition is returned.
 */
#include "framework/core/PesquisaSql.h"

#include "framework/core/MarcadoresSql.h"
#include "platform/Errors.h"
#include "platform/Formato.h"
#include "platform/SqlText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace PesquisaSql
{

namespace
{

const QString P1 = QStringLiteral("VALOR_PESQUISA");
// Used only when a whole day needs both of its limits, for equal and different.
const QString P2 = QStringLiteral("VALOR_PESQUISA2");

QString tr(const char* s)
{
    return QCoreApplication::translate("PesquisaSql", s);
}

// The current locale is tried first and wins when both readings are possible: where the dot groups
// thousands, "1.234" is 1234, not 1.234. The C locale is the second chance.
bool leNumero(const QString& texto, double& v)
{
    bool ok = false;
    v = LocaleAtual().toDouble(texto, &ok);
    if (!ok)
        v = QLocale::c().toDouble(texto, &ok);
    return ok;
}

// A date-time typed by the operator; `soData` tells a day from an instant.
bool leDataHora(const QString& texto, QDateTime& v, bool& soData)
{
    // Forms with a time come first; each must match the whole text, so a day alone falls through
    // to the second list. "05/03/2024 14:30" is an instant, while "05/03/2024" becomes 5 March
    // 2024 at midnight with soData true.
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                          "yyyy-MM-dd HH:mm"}) {
        v = QDateTime::fromString(texto, QLatin1String(f));
        if (v.isValid()) {
            soData = false;
            return true;
        }
    }
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(texto, QLatin1String(f));
        if (d.isValid()) {
            v = QDateTime(d, QTime(0, 0));
            soData = true;
            return true;
        }
    }
    return false;
}

// Makes typed wildcards literal: 10%_a becomes 10\%\_a. It works only together with the ESCAPE
// clause that monta writes. The backslash itself is doubled.
QString escapaLike(const QString& v)
{
    QString r;
    for (const QChar c : v) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

// GLOB has no escape character, so each wildcard is put in a class of one character: a*b becomes
// a[*]b.
QString escapaGlob(const QString& v)
{
    QString r;
    for (const QChar c : v) {
        if (c == u'*' || c == u'?' || c == u'[')
            r += u'[' + QString(c) + u']';
        else
            r += c;
    }
    return r;
}

bool ehLike(Operador o)
{
    return o == Operador::Iniciado || o == Operador::Finalizado || o == Operador::Contendo;
}

QString simbolo(Operador o)
{
    switch (o) {
    case Operador::Igual:
        return QStringLiteral("=");
    case Operador::Menor:
        return QStringLiteral("<");
    case Operador::MenorIgual:
        return QStringLiteral("<=");
    case Operador::Maior:
        return QStringLiteral(">");
    case Operador::MaiorIgual:
        return QStringLiteral(">=");
    case Operador::Diferente:
        return QStringLiteral("<>");
    // The LIKE operators have no symbol here; monta tests ehLike before it asks for one.
    default:
        return {};
    }
}

} // namespace

QStringList textosOperadores()
{
    return {QCoreApplication::translate("TF_PesquisaGlobal5", "Iniciado"),
            QCoreApplication::translate("TF_PesquisaGlobal5", "Finalizado"),
            QCoreApplication::translate("TF_PesquisaGlobal5", "Contendo"),
            QStringLiteral("="),
            QStringLiteral("<"),
            QStringLiteral("<="),
            QStringLiteral(">"),
            QStringLiteral(">="),
            QStringLiteral("<>")};
}

// Wrapping lets the outer condition and order use the result column names, whatever the inner
// query contains. The markers are at indexes 3 and 4; the ORDER BY marker is there even without an
// order, since substituiCondicao needs both.
QStringList envolve(const QString& sql, const QString& campoOrdem)
{
    // The derived table gets a name: PostgreSQL refuses one without.
    QStringList l{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") PESQUISA"), MarcadoresSql::marcadorWhere(),
                  MarcadoresSql::marcadorOrderBy()};
    const QString ordem = campoOrdem.trimmed();
    if (ordem.isEmpty())
        return l;
    // A caller's plain upper-case name is the suite's spelling of a column: written unquoted, every engine finds
    // it whatever case it keeps names in. Any other name is quoted as written.
    if (isPlainIdentifier(ordem, false) && ordem == ordem.toUpper())
        l << QStringLiteral("ORDER BY ") + ordem;
    else
        l << QStringLiteral("ORDER BY ") + MarcadoresSql::aspas(ordem);
    return l;
}

// The declared type decides first, and the sample value only when that type is neither a number
// nor a date. A string sample such as "2024-03-05" or "2024-03-05 14:30" makes the column a date.
// With no usable sample the column is text.
TipoColuna tipoDaColuna(QMetaType tipoCampo, const QVariant& amostra)
{
    switch (tipoCampo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoColuna::Numero;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return TipoColuna::DataHora;
    default:
        break;
    }
    switch (amostra.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return TipoColuna::Numero;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return TipoColuna::DataHora;
    case QMetaType::QString: {
        static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
        return data.match(amostra.toString()).hasMatch() ? TipoColuna::DataHora : TipoColuna::Texto;
    }
    default:
        return TipoColuna::Texto;
    }
}

// The column must be spelled as the engine reports it, because it is quoted. Every path returns
// one WHERE line, ready for MarcadoresSql::substituiCondicao, and the values named in it.
Condicao monta(DialectKind dialeto, const QString& coluna, TipoColuna tipo, Operador operador, Caixa caixa,
               const QString& digitado)
{
    const QString valor = digitado.trimmed();
    const QString col = MarcadoresSql::aspas(coluna);
    Condicao c;
    auto linha = [&](const QString& condicao) { c.linhas << QStringLiteral("WHERE ") + condicao; };

    // Starts, ends and contains compare as text on any type: "12" contained in a numeric column
    // QTD gives CAST("QTD" AS VARCHAR(4000)) LIKE with the value %12%. Number and date parsing is
    // skipped here.
    if (ehLike(operador) || tipo == TipoColuna::Texto) {
        // Text comparison: the column as text, in the case the operator chose.
        QString expr = tipo == TipoColuna::Texto ? col : QStringLiteral("CAST(%1 AS VARCHAR(4000))").arg(col);
        QString v = valor;
        // The column and the value are folded the same way; folding only one side would miss rows
        // stored in mixed case.
        if (caixa == Caixa::Maiusculas) {
            expr = QStringLiteral("UPPER(%1)").arg(expr);
            v = v.toUpper();
        } else if (caixa == Caixa::Minusculas) {
            expr = QStringLiteral("LOWER(%1)").arg(expr);
            v = v.toLower();
        }
        if (!ehLike(operador)) {
            linha(expr + u' ' + simbolo(operador) + QStringLiteral(" :") + P1);
            c.valores.insert(P1, v);
            return c;
        }
        // SQLite's LIKE ignores case, so an identical search there matches with GLOB.
        if (caixa == Caixa::Identico && dialeto == DialectKind::SQLite) {
            const QString g = escapaGlob(v);
            // For "an" the patterns are *an* for contains, an* for starts and *an for ends.
            const QString padrao = operador == Operador::Contendo   ? u'*' + g + u'*'
                                   : operador == Operador::Iniciado ? g + u'*'
                                                                    : u'*' + g;
            linha(expr + QStringLiteral(" GLOB :") + P1);
            c.valores.insert(P1, padrao);
            return c;
        }
        const QString l = escapaLike(v);
        // An empty search text gives only wildcards, which match every value that is not NULL.
        const QString padrao = operador == Operador::Contendo   ? u'%' + l + u'%'
                               : operador == Operador::Iniciado ? l + u'%'
                                                                : u'%' + l;
        // The escape character is stated because engines differ in their default, and SQLite has
        // none.
        linha(expr + QStringLiteral(" LIKE :") + P1 + QStringLiteral(" ESCAPE '\\'"));
        c.valores.insert(P1, padrao);
        return c;
    }

    if (tipo == TipoColuna::Numero) {
        double n = 0;
        // Empty text fails here too, so a numeric comparison always has a number to bind.
        if (!leNumero(valor, n))
            throw Erro(tr("Valor inválido para a coluna %1: informe um número.").arg(coluna));
        linha(col + u' ' + simbolo(operador) + QStringLiteral(" :") + P1);
        c.valores.insert(P1, n);
        return c;
    }

    QDateTime d;
    bool soData = false;
    if (!leDataHora(valor, d, soData))
        throw Erro(tr("Valor inválido para a coluna %1: informe uma data (dd/mm/aaaa).").arg(coluna));
    // With a time typed, the comparison is with that exact instant.
    if (!soData) {
        linha(col + u' ' + simbolo(operador) + QStringLiteral(" :") + P1);
        c.valores.insert(P1, Dialect::bindForm(d));
        return c;
    }
    // A day typed alone stands for the whole day.
    const QVariant inicio = Dialect::bindForm(d);
    // For 05/03/2024 the limits are midnight on 5 March and midnight on 6 March. The upper one is
    // excluded, so 23:59:59 still belongs to the day.
    const QVariant fim = Dialect::bindForm(d.addDays(1));
    switch (operador) {
    case Operador::Igual:
        linha(QStringLiteral("%1 >= :%2 AND %1 < :%3").arg(col, P1, P2));
        c.valores.insert(P1, inicio);
        c.valores.insert(P2, fim);
        break;
    case Operador::Diferente:
        // The parentheses keep the OR together if the condition is ever joined to another.
        linha(QStringLiteral("(%1 < :%2 OR %1 >= :%3)").arg(col, P1, P2));
        c.valores.insert(P1, inicio);
        c.valores.insert(P2, fim);
        break;
    case Operador::Menor:
        linha(QStringLiteral("%1 < :%2").arg(col, P1));
        c.valores.insert(P1, inicio);
        break;
    case Operador::MenorIgual:
        // Up to and including the day means before the next midnight, hence fim and a strict "<".
        linha(QStringLiteral("%1 < :%2").arg(col, P1));
        c.valores.insert(P1, fim);
        break;
    case Operador::Maior:
        // After the day starts at the next midnight, so a time later on the typed day is not a
        // match.
        linha(QStringLiteral("%1 >= :%2").arg(col, P1));
        c.valores.insert(P1, fim);
        break;
    // Only greater-or-equal gets here, since the LIKE operators returned earlier; it counts from
    // the start of the day.
    default:
        linha(QStringLiteral("%1 >= :%2").arg(col, P1));
        c.valores.insert(P1, inicio);
        break;
    }
    return c;
}

} // namespace PesquisaSql
