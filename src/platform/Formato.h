#pragma once
// Number and date texts of the module. A number mask such as "0.000", "##,###,##0.00" or "0000" writes the decimal
// and thousands separators of the module's language where the mask has "." and ","; dates read dd/MM/yyyy in every
// language. The language is module-wide, set by the language dispatcher; reading it is safe from worker threads.
#include <QChar>
#include <QLocale>
#include <QString>

struct Separadores {
    QChar decimal;
    QChar milhar;
};

// The module's short date format, whatever the language or the host's locale.
inline const QString kFormatoDataCurta = QStringLiteral("dd/MM/yyyy");

// Language numbers as the dispatcher has them: 1 Portuguese and 2 Spanish write "1.234,5"; 3 English "1,234.5";
// any other value keeps the source language's separators.
Separadores SeparadoresDoIdioma(int idioma);
QLocale LocaleDoIdioma(int idioma);

void DefineIdiomaFormatos(int idioma);
int IdiomaFormatos();
Separadores SeparadoresAtuais();
QLocale LocaleAtual();

// A mask of the platform's float format: "0" a digit always written, "#" a digit written when significant, the
// first "." the decimal separator, any "," groups the integer digits by three, text in quotes and any other
// character as it stands, up to three sections "positive;negative;zero". Rounds half away from zero on the
// value's 15 significant digits, so 2.675 with "0.00" is 2.68. A value that rounds to zero has no minus sign.
QString FormataMascara(const QString& mascara, double valor);
QString FormataMascara(const QString& mascara, double valor, Separadores separadores);

// A number without a mask (a grid column with no display format): up to 15 significant digits, no grouping.
QString FormataNumero(double valor);
QString FormataNumero(double valor, Separadores separadores);

// Reads back a text that FormataMascara or FormataNumero wrote (group separators dropped); 0 when it is no number.
double LeNumero(const QString& texto, bool* ok = nullptr);
double LeNumero(const QString& texto, Separadores separadores, bool* ok = nullptr);
