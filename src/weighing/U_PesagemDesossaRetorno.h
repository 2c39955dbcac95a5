#pragma once
// "Pesagem Retorno de Matéria-Prima": weighs raw material that came back from deboning against the label of the
// box that went in, records the return and has its label printed by a generator thread. A thin window over
// Retorno::Unidade; the scale link and reader are the station's kinds, configured from the station's settings.
#include "devices/Rotinas.h"
#include "framework/C_Global_Form5.h"
#include "weighing/core/RetornoMateriaPrima.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class ConexaoBalanca;
class LeitorCodigo;
class TNumEdit;
class TF_QuarteioImpressora;

class TF_PesagemDesossaRetorno : public TF_Global_Form5
{
    Q_OBJECT
public:
    TF_PesagemDesossaRetorno(const Retorno::Contexto& contexto, const TParametrizacaoPeriferico& periferico,
                             double tara, QWidget* parent = nullptr);
    ~TF_PesagemDesossaRetorno() override;

    QToolButton *btnAbrirPesagem, *btnEstorno, *btnConfirma, *btnSegundaViaGarrao, *btnSair;
    QToolButton *btnProduto, *btnEtiqueta; // the product and label searches (F3 in their fields)
    QLineEdit *edtProduto, *edtEtiqueta;
    QLabel *lblDescricaoProduto, *lblDataProducao, *lblDataValidade, *lblPesoEtiqueta;
    QLabel *lblBruto, *lblTara, *lblLiquido, *lblCaptionBruto, *lblCaptionTara, *lblCaptionLiquido;
    QLabel *lblMensagem, *lblDesativada, *lblAguardando, *Led;
    QCheckBox *chkManual, *chkAutomatica;
    TNumEdit *edtTara, *edtPecas;
    QTableWidget* grdRetorno;
    ConexaoBalanca* conexaoBalanca;
    LeitorCodigo* LeitorEtiqueta;
    // Never shown: its port is kept in PORTIMPRESSORA.INI; labels go to the station's port.
    TF_QuarteioImpressora* QuarteioImpressora;

    // Screen state.
    QString CodBarra;
    bool erro = false, erro_codigo_barras = false, Estorno = false;
    double PesoMinimoNovaPesagem = 0, valor_tara = 0;
    QString nomeTerminal;
    TParametrizacaoPeriferico parametroPeriferico;
    Retorno::Unidade& unidade() { return unidade_; }

    bool pesagemAberta() const;
    void btnAbrirPesagemClick();
    void chkManualClick();
    void edtProdutoExit();
    void btnProdutoClick();
    void btnEtiquetaClick();
    void processarEtiqueta(const QString& texto);
    // `porQuadro`: the attempt comes from a request/answer scale's frame.
    void confirmar(bool porQuadro);
    void btnEstornoClick();
    void btnSegundaViaClick();
    void resetarPesagem();

protected:
    bool FormKeyDown(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void retranslateUi() override;

private:
    // Runs a dialog of the screen with the reader closed and the weighing shut; both come back as they were.
    void comPesagemSuspensa(const std::function<void()>& dialogo);
    bool prix() const { return parametroPeriferico.protocoloBalancaPrix == 1; }
    void fecharPesagem();
    void habilitarConfirmacao(bool h);
    void atualizarGrade();
    void recusar(const Retorno::Recusa& r);
    Retorno::Unidade unidade_;
    std::vector<Retorno::LinhaRetorno> linhas_;
    double tara_;
    double liquido_ = 0;
    bool mostrado_ = false;
};

extern TF_PesagemDesossaRetorno* F_PesagemDesossaRetorno;

// The station's "&Retornar Matéria-Prima": the screen for the board's current order and line, shown modally.
// `linha` and `ordem` read a field of the board's current line and order.
using CampoQuadro = std::function<QVariant(const QString&)>;
void AbreRetornoMateriaPrima(QWidget* estacao, const CampoQuadro& linha, const CampoQuadro& ordem,
                             const TParametrizacaoPeriferico& periferico, double tara, const QString& portaImpressora);
