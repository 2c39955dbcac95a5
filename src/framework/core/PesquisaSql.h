#pragma once
// The search dialogs' SQL: the caller's statement wrapped with the condition and order markers, and the condition
// of one column, one operator and one typed value. The value is always bound, converted to the column's type
// (numbers and dates compare as numbers and dates, not as text); the column is one of the query's own columns.
#include "platform/Dialect.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

namespace PesquisaSql
{

// In the order of the operator list.
enum class Operador { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };
enum class Caixa { Maiusculas, Minusculas, Identico };
enum class TipoColuna { Texto, Numero, DataHora };

QStringList textosOperadores();

// "SELECT * FROM (", sql, ") PESQUISA", the WHERE marker, the ORDER BY marker and, when campoOrdem is not empty,
// "ORDER BY " and the column (quoted unless it is a plain upper-case name).
QStringList envolve(const QString& sql, const QString& campoOrdem);

// A column's type, from the engine's field type and, where the engine reports text (SQLite), a sample value.
TipoColuna tipoDaColuna(QMetaType tipoCampo, const QVariant& amostra);

struct Condicao {
    QStringList linhas;              // "WHERE ..." lines to put after the WHERE marker
    QMap<QString, QVariant> valores; // bound values by parameter name
};

// Throws Erro with a readable message when the value does not read as the column's type.
Condicao monta(DialectKind dialeto, const QString& coluna, TipoColuna tipo, Operador operador, Caixa caixa,
               const QString& digitado);

} // namespace PesquisaSql
