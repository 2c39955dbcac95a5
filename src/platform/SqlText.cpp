/*
 * Rewrites named placeholders as "?" or "$n" and lists their names in order of appearance. One
 * left-to-right scan copies quoted text, comments and "::" casts unchanged, so a colon inside them
 * is not taken for a parameter. Results are cached per thread, separately for the two forms.
 */
#include "platform/SqlText.h"

#include <QHash>
#include <QRegularExpression>

namespace
{
// `numerada`: "$1", "$2", ... (PostgreSQL's PREPARE) in place of "?".
SqlPositional converte(const QString& sql, bool numerada)
{
    SqlPositional r;
    r.sql.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // quoted text or identifier: copied as is, doubled quotes included
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote leaves j at n, so the rest of the text is copied and the scan
            // ends.
            r.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            r.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            r.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Both colons are consumed together; otherwise the second one in "X::int" would start
            // a parameter named INT.
            r.sql += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            // Repeated names are not merged: "A = :x OR B = :X" gives X, X and, when numbered,
            // "$1" and "$2".
            r.ordem << sql.mid(i + 1, j - i - 1).toUpper();
            if (numerada)
                r.sql += u'$' + QString::number(r.ordem.size());
            else
                r.sql += u'?';
            i = j;
        } else {
            r.sql += c;
            ++i;
        }
    }
    return r;
}

// A statement's text is converted on every run (and the station runs the same few dozen texts for each weighing):
// conversions are kept per thread, a set bounded in characters that starts over when full.
const SqlPositional& convertida(const QString& sql, bool numerada)
{
    constexpr qsizetype kLimite = 1 << 20;
    struct Cache {
        QHash<QString, SqlPositional> textos;
        qsizetype caracteres = 0;
    };
    // One cache per thread needs no lock. The reference returned points into it and a later call
    // may clear or rehash the table, so the public functions return copies.
    thread_local Cache caches[2];
    Cache& c = caches[numerada ? 1 : 0];
    const auto it = c.textos.constFind(sql);
    if (it != c.textos.constEnd())
        return *it;
    if (c.caracteres + sql.size() > kLimite) {
        c.textos.clear();
        c.caracteres = 0;
    }
    // Counted twice: once for the key and once for the converted text, which is about as long.
    c.caracteres += 2 * sql.size();
    return *c.textos.insert(sql, converte(sql, numerada));
}
} // namespace

SqlPositional toPositional(const QString& sql)
{
    return convertida(sql, false);
}

SqlPositional toNumbered(const QString& sql)
{
    return convertida(sql, true);
}

bool isPlainIdentifier(const QString& name, bool allowQualified)
{
    // Each part has 1 to 63 characters and cannot start with a digit. The qualified form takes at
    // most one dot, so "A.B" passes and "A.B.C" does not.
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]{0,62}$"));
    static const QRegularExpression qualified(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]{0,62}(\\.[A-Za-z_][A-Za-z0-9_$#]{0,62})?$"));
    return (allowQualified ? qualified : simple).match(name).hasMatch();
}
