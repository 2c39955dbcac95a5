#pragma once
// The label codes read at the station, as text: their kind, the 16-position quarter code and the cut of a box
// number out of a longer code. Pure functions over outside input: any length or content is accepted and gives a
// kind or an empty result, never a fault.
#include <QString>
#include <optional>

enum class TipoCodigo {
    Vazio,        // nothing but blanks
    Quarteio,     // "R" (not "RP"): quarter traceability label, also the box number of the quarter's box
    AgrupadoLote, // "OP" or "RP": products grouped by lot
    Pallet,       // "P"
    Gancheira,    // "G": every box hung on a hook
    Caixa,        // anything else: a stock box label
};

// Kind of a code already trimmed of surrounding blanks.
TipoCodigo classificaCodigo(const QString& codigo);
// The code as the station keeps it: blanks around it removed.
QString aparaCodigo(const QString& lido);

// The 16-position quarter code: "R", 13 digits of the slaughter record, side ("A"/"1", "B"/"2"), piece type.
struct CodigoQuarteio {
    qlonglong idRegistroAbate = 0;
    QChar banda;    // as normalised: '1', '2' or whatever else stood there
    QChar tipoPeca; // '1' hindquarter, '2' PA, '3' forequarter, or whatever else stood there
};
// Position 15 "A" becomes "1" and "B" becomes "2"; any other code is returned as it is.
QString normalizaQuarteio(const QString& codigo);
// Characters 2 to 14 as a number when they are 13 decimal digits.
std::optional<qlonglong> registroAbateDoCodigo(const QString& codigo);
// The fields of a quarter code of exactly 16 characters starting with "R" whose positions 2 to 14 are digits.
std::optional<CodigoQuarteio> lerQuarteio(const QString& codigo);
// Side as the destination checks take it: "1" is "A", "2" is "B", anything else as given.
QString letraBanda(const QString& lado);

// The box number: `digitos` characters from the 1-based `posicao`; empty when the code cannot supply exactly that
// many (position or count out of range included).
std::optional<QString> cortaNumeroCaixa(const QString& codigo, qlonglong posicao, qlonglong digitos);
// A box number can be looked up: not empty, at most 40 characters (the column's size), no control characters.
bool numeroCaixaPesquisavel(const QString& numero);
// The hook id of a "G" code: characters 2 to 16, trimmed.
QString idGancheiraDoCodigo(const QString& codigo);

// The pallet id of a "P" code: every character after the "P", decimal digits only (at most 18, so it fits a
// 64-bit id); empty otherwise.
std::optional<qlonglong> idPalletDoCodigo(const QString& codigo);

// A label of products grouped by lot: "OP" (production table) or "RP" (reception), the 9-digit key, the 8-digit
// product code; 19 characters, leading zeros kept in the code and dropped in the fields.
struct CodigoAgrupadoLote {
    QString tipo;          // "OP" or "RP"
    qlonglong chave = 0;   // ID_TABELA_PCP ("OP") or ID_RECEPCAO_PRODUTO ("RP")
    qlonglong produto = 0; // the product code as a number
};
std::optional<CodigoAgrupadoLote> lerAgrupadoLote(const QString& codigo);
// The grouped label of a key and a product code, as the search for grouped labels offers it.
QString codigoAgrupadoLote(const QString& tipo, qlonglong chave, qlonglong produto);
