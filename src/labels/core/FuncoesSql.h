#pragma once
// The text functions that label layouts use in their SQL (TO_CHAR with Oracle's number and date masks, RPAD), so a
// layout written for the suite's server composes the same text here. SQLite gets them as functions registered on
// each connection; PostgreSQL gets TO_CHAR's three-argument form from the migrations (funcoesPostgres()).
#include <QDateTime>
#include <QString>

struct sqlite3;

namespace FuncoesSql
{
// Oracle TO_CHAR of a number given as decimal text ("12.345", "-7", "1.5e-3"); `nls` is the third argument
// ("NLS_NUMERIC_CHARACTERS=',.'") or empty for ".,". Elements: 9 0 D G . , S FM MI PR V $ B. Throws Erro for an
// invalid mask or NLS text, and for an element a label cannot use (L C U X EEEE RN TM), naming the mask. In SQL an
// empty or null mask gives null, as on the suite's server.
QString toCharNumero(const QString& decimal, const QString& mascara, const QString& nls = {});
// Oracle TO_CHAR of a date-time with a date mask (English names). Throws Erro for an unknown element.
QString toCharData(const QDateTime& t, const QString& mascara);
// Oracle RPAD: `largura` characters, padded with `preenchimento` or cut; a null text stays null.
QString rpad(const QString& texto, int largura, const QString& preenchimento = QStringLiteral(" "));

// Registers TO_CHAR and RPAD on an SQLite connection.
void registrarSqlite(sqlite3* handle);
// DDL of the PostgreSQL functions (one statement per entry).
QStringList funcoesPostgres();
} // namespace FuncoesSql
