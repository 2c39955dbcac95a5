/*
 * Maps a key press to the station operation it should run, using one ordered table.
 * operacaoDaTecla() normalises the modifiers, takes the first row that fits key, modifiers and
 * focus, and then checks whether that operation is allowed in the present state. It holds no state
 * and runs nothing itself.
 */
#include "weighing/core/TeclasEstacao.h"

#include <optional>

namespace
{

using O = OperacaoTecla;
using F = CampoFocado;
constexpr Qt::KeyboardModifiers kNenhum = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// One row of the table. Rows that name a focus must stand before the row for the same key without
// one, since the latter matches any focus and would hide them.
struct Linha {
    int tecla;
    Qt::KeyboardModifiers modificadores;
    std::optional<CampoFocado> foco; // none: whatever has the focus
    OperacaoTecla operacao;
};

// First match wins: the fields' own F3 comes before the station's.
const Linha kTabela[] = {
    {Qt::Key_F1, kNenhum, {}, O::AbreFecha},
    {Qt::Key_F2, kNenhum, {}, O::Produto},
    {Qt::Key_F3, kNenhum, F::Produto, O::BuscaProduto},
    {Qt::Key_F3, kNenhum, F::Lote, O::BuscaLote},
    {Qt::Key_F3, kNenhum, F::Etiqueta, O::BuscaAgrupado},
    {Qt::Key_F3, kNenhum, {}, O::Especie},
    {Qt::Key_F4, kNenhum, {}, O::Tipificacao},
    {Qt::Key_F5, kNenhum, {}, O::Confirma},
    {Qt::Key_F6, kNenhum, {}, O::Qualidade},
    {Qt::Key_F7, kNenhum, {}, O::Peso},
    {Qt::Key_F8, kNenhum, {}, O::TaraF8},
    {Qt::Key_F9, kNenhum, {}, O::TaraF9},
    {Qt::Key_F10, kNenhum, {}, O::Estorno},
    {Qt::Key_F11, kNenhum, {}, O::Lote},
    {Qt::Key_F12, kNenhum, {}, O::Manual},
    {Qt::Key_F10, kAlt, {}, O::EstornaEtiquetas},
    {Qt::Key_F12, kAlt, {}, O::Parar},
    {Qt::Key_F2, kCtrl, {}, O::FocaLote},
    {Qt::Key_F3, kCtrl, {}, O::FocaProduto},
    {Qt::Key_E, kCtrlShift, {}, O::DigitaCodigo},
};

} // namespace

OperacaoTecla operacaoDaTecla(const Tecla& t, bool ativa, bool modoLeitor)
{
    // The keypad and group-switch modifiers do not make another key.
    const Qt::KeyboardModifiers mods = t.modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Modifiers must match exactly: Shift+F3 is not F3 and finds no row. F3 in the lot field skips
    // the product row and stops at BuscaLote, while F3 elsewhere goes on to Especie.
    for (const Linha& l : kTabela) {
        if (l.tecla != t.tecla || l.modificadores != mods || (l.foco && *l.foco != t.foco))
            continue;
        const bool buscaDoCampo = l.operacao == O::BuscaProduto || l.operacao == O::BuscaLote;
        // The first matching row settles the answer, even when it is not allowed. On an inactive
        // station, F3 in the label field gives Nenhuma and does not go on to the species row; only
        // the product and lot searches still run.
        if (!ativa && !buscaDoCampo)
            return O::Nenhuma;
        // Without a mode that reads labels there is no code to type, so the key is reported as not
        // the station's.
        if (l.operacao == O::DigitaCodigo && !modoLeitor)
            return O::Nenhuma;
        return l.operacao;
    }
    return O::Nenhuma;
}
