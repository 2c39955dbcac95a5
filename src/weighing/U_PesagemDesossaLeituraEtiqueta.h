#pragma once
// "Etiquetas Lidas": the hook-rack label list beside the station, a thin view over ListaEtiquetasLidas (its
// rows, the three counters, typed entry, OK and Cancel). It holds no reading logic: a typed label goes to the
// station's reader path, which appends it to the list once it passed. Non-modal, on top, no close button; the
// station owns it and reads the list's result. UI thread.
#include "framework/C_Filter5.h"
#include "weighing/core/ListaEtiquetasLidas.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TF_PesagemDesossaLeituraEtiqueta : public TFilter5
{
    Q_OBJECT
public:
    // `lista` outlives the window; `lerCodigoBarraAcumulado` is the station's reader path; `entrada` reads the
    // station's typed-entry settings when the window is shown and after each typed label.
    TF_PesagemDesossaLeituraEtiqueta(QWidget* owner, ListaEtiquetasLidas* lista,
                                     std::function<void(const QString&)> lerCodigoBarraAcumulado,
                                     std::function<EntradaEstacao()> entrada);

    ListaEtiquetasLidas* lista() const { return lista_; }

    QFrame* Panel_Etiqueta;
    QLabel* lblEtiquetaManual;
    QLineEdit* edtCodBarManual;
    QCheckBox* cbCodBarManual;
    QTableWidget* grdEtq;
    QFrame* pnlResumo;
    QLabel* lblTituloGancheira;
    QLabel* lblTituloLidas;
    QLabel* lblTituloRestantes;
    QLabel* lblGancheira;
    QLabel* lblLidas;
    QLabel* lblRestantes;

    // AtualizaResumoEtiquetas: the counters and rows from the list, then pending window messages.
    void AtualizaResumoEtiquetas();
    void edtCodBarManualExit();
    void SpeedButton2Click() override; // OK
    void SpeedButton1Click() override; // Cancela

protected:
    void showEvent(QShowEvent* e) override;
    bool FormKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslateUi() override;

private:
    void mostraLista();
    void manualMudou(bool marcado);

    ListaEtiquetasLidas* lista_;
    std::function<void(const QString&)> ler_;
    std::function<EntradaEstacao()> entrada_;
};
