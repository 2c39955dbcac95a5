#pragma once
// The two marker lines that let a window rewrite the condition and the order of a query built as lines:
// "/* Clausula WHERE */" starts the condition, "/* Clausula ORDER BY */" the order. Names written after them
// are always columns of the query itself, quoted.
#include <QString>
#include <QStringList>

namespace MarcadoresSql
{

QString marcadorWhere();
QString marcadorOrderBy();

// "name" with inner double quotes doubled.
QString aspas(const QString& campo);

// The query's own column matching `campo` (case is not significant), as the engine spells it; throws Erro when
// the query has no such column.
QString campoDaConsulta(const QStringList& camposConsulta, const QString& campo);

// Drops the last ORDER BY marker and everything after it (or, without one, appends the WHERE marker), then
// appends the ORDER BY marker and "ORDER BY "campo"".
QStringList ordenarPor(QStringList linhas, const QString& campo);

// Replaces the WHERE marker and the lines up to the ORDER BY marker by the marker followed by `condicao`.
// Without both markers the text is returned unchanged.
QStringList substituiCondicao(QStringList linhas, const QStringList& condicao);

} // namespace MarcadoresSql
