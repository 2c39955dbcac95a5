#pragma once
// The station's keys: which of its operations a key press runs, decided from the key, its modifiers and the field
// that has the focus. The window only translates its key events into a Tecla and runs the operation it gets back.
#include <qnamespace.h>

enum class OperacaoTecla {
    Nenhuma,          // the key is not the station's: the window's own handling goes on
    AbreFecha,        // F1
    Produto,          // F2: close the weighing, to the product
    Especie,          // F3: close the weighing, to the species
    Tipificacao,      // F4
    Confirma,         // F5
    Qualidade,        // F6
    Peso,             // F7: to the weight field
    TaraF8,           // F8
    TaraF9,           // F9
    Estorno,          // F10: the last weighing reversed
    Lote,             // F11: close the weighing, to the lot
    Manual,           // F12
    EstornaEtiquetas, // Alt+F10
    Parar,            // Alt+F12: production stop
    FocaLote,         // Ctrl+F2
    FocaProduto,      // Ctrl+F3
    DigitaCodigo,     // Ctrl+Shift+E: a barcode typed in a dialog (reader modes only)
    BuscaProduto,     // F3 in the product field: its search
    BuscaLote,        // F3 in the lot field: its search
    BuscaAgrupado,    // F3 in the label field: the product's grouped labels
};

// The field that has the focus, where it changes what a key does.
enum class CampoFocado { Outro, Produto, Lote, Etiqueta };

struct Tecla {
    int tecla = 0;
    Qt::KeyboardModifiers modificadores;
    CampoFocado foco = CampoFocado::Outro;
};

// `ativa`: the station has opened and its order is not closed ("A"); only a field's own search works otherwise.
// `modoLeitor`: an entry mode that reads labels.
OperacaoTecla operacaoDaTecla(const Tecla& t, bool ativa, bool modoLeitor);
