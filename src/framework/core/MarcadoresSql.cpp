/*
 * Rewrites the condition and order of a query held as lines, finding the places by marker
 * comments. ordenarPor leaves both markers in the text, which lets substituiCondicao run on its
 * result again and again.
 */
#include "framework/core/MarcadoresSql.h"

#include "platform/Errors.h"

#include <QCoreApplication>

namespace MarcadoresSql
{

QString marcadorWhere()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString marcadorOrderBy()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

// For example, a"b becomes "a""b".
QString aspas(const QString& campo)
{
    QString s = campo;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString campoDaConsulta(const QStringList& camposConsulta, const QString& campo)
{
    for (const QString& c : camposConsulta)
        if (c.compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    throw Erro(QCoreApplication::translate("MarcadoresSql", "A consulta não tem a coluna %1.").arg(campo));
}

namespace
{

// Searching from the end picks the outer query's marker when an inner query carries one too.
int ultimaLinhaCom(const QStringList& linhas, const QString& marcador)
{
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marcador))
            return i;
    return -1;
}

} // namespace

QStringList ordenarPor(QStringList linhas, const QString& campo)
{
    const int ordem = ultimaLinhaCom(linhas, marcadorOrderBy());
    if (ordem >= 0)
        linhas.erase(linhas.begin() + ordem, linhas.end());
    else
        linhas << marcadorWhere();
    linhas << marcadorOrderBy() << QStringLiteral("ORDER BY ") + aspas(campo);
    return linhas;
}

QStringList substituiCondicao(QStringList linhas, const QStringList& condicao)
{
    const int onde = ultimaLinhaCom(linhas, marcadorWhere());
    const int ordem = ultimaLinhaCom(linhas, marcadorOrderBy());
    // A missing ORDER BY marker gives -1, which is below any valid onde, so this test covers that
    // case too.
    if (onde < 0 || ordem < onde)
        return linhas;
    linhas.erase(linhas.begin() + onde, linhas.begin() + ordem);
    QStringList novas{marcadorWhere()};
    novas << condicao;
    // Inserting backwards at a fixed index keeps the lines in their order.
    for (int i = int(novas.size()) - 1; i >= 0; --i)
        linhas.insert(onde, novas[i]);
    return linhas;
}

} // namespace MarcadoresSql
