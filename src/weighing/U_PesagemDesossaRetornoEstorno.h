#pragma once
// "Estorno Pesagem": deletes one return of the return screen's order (its lot with it), chosen as the newest
// return or by its label, read or typed. Blocks the screen's confirmation while it deletes.
#include "framework/C_Filter5.h"
#include "weighing/core/RetornoMateriaPrima.h"

#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class LeitorCodigo;
class TF_PesagemDesossaRetorno;

class TF_PesagemDesossaRetornoEstorno : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno& tela);

    QRadioButton *rdbEntradaLeitor, *rdbEntradaManual, *rdbUltimaPesagem, *rdbEtiqueta;
    QLineEdit* edtEtiqueta;
    QToolButton* btnPesquisa;
    QLabel *lblProduto, *lblProducao, *lblValidade, *lblPecas, *lblPeso;
    LeitorCodigo* ComPortLeitor;

    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    // Looks the returns of the order up; with a label, that return becomes current.
    void localizar(const QString& etiqueta);
    void SpeedButton2Click() override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool FormKeyDown(QKeyEvent* e) override;
    void retranslateUi() override;

private:
    void mensagem(const QString& texto);
    void mostrarAtual();
    TF_PesagemDesossaRetorno& tela_;
    std::vector<Retorno::RetornoEstorno> retornos_;
    std::optional<Retorno::RetornoEstorno> atual_;
};
