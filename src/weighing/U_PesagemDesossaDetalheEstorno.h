#pragma once
// The label reversal dialog ("Informe o Número da Etiqueta...."): a label read on its own reader port or typed,
// its details shown, and OK to reverse it (or every box of a hook rack). Created per use by the station, which
// hands it its reversal record, its order and its reversal routine; the station's reader port is closed meanwhile.
#include "devices/PacketFramer.h"
#include "devices/Rotinas.h"
#include "framework/C_Filter5.h"
#include "weighing/core/EstornoPesagem.h"

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSerialPort;

class TF_PesagemDesossaDetalheEstorno : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalheEstorno(QWidget* parent = nullptr);
    ~TF_PesagemDesossaDetalheEstorno() override;

    // Set by the station before the dialog is shown.
    EstornoPesagem::TEtiqueta* Etiqueta = nullptr;
    QVariant idOrdemProducao;
    std::function<void(const EstornoPesagem::TEtiqueta&)> estornarEtiquetas;
    AvisosEstorno* avisos = nullptr; // null: the module's message windows

    QString DadosEntrada;
    QString etiqueta_gancheira;
    TParametrizacaoPeriferico parametroPeriferico;

    QSerialPort* ComPort3;
    PacketFramer* DataPacket3;
    QToolButton* SpeedButton3; // <F8> Configurar
    QMenu* PopupMenu1;
    QAction* Configurar1; // the pop-up's "Configurar": the same as F8
    QRadioButton* chkLeitor;
    QRadioButton* chkManual;
    QLineEdit* edtEtiqueta;
    QGroupBox* detalhes; // titled with a hook rack's display number
    QLabel* lblProduto;
    QLabel* lblLote;
    QLabel* lblDataProducao;
    QLabel* lblQuantidade;
    QLabel* lblNumeroCaixa;
    QLabel* lblPesoBruto;
    QLabel* lblTara;
    QLabel* lblPesoLiquido;
    QLabel* lblUsuario;
    QLabel* lblEtiqueta;

    // A label read or typed.
    void processaEtiqueta(const QString& texto);
    void SpeedButton2Click() override; // <F5> OK
    void SpeedButton1Click() override; // <F4> Cancel
    void SpeedButton3Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool FormKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void done(int r) override;
    void retranslateUi() override;

private:
    void FormShow();
    void limpaDetalhes();
    void escolheLeitor(bool leitor);
    void fechaPorta();
    AvisosEstorno& avisosAtuais();
    std::unique_ptr<AvisosEstorno> avisosPadrao_;
    std::vector<std::pair<QLabel*, QLabel*>> legendas_;
};

extern TF_PesagemDesossaDetalheEstorno* F_PesagemDesossaDetalheEstorno;

// The module's message windows for a reversal: Yes/No questions and the large refusal with the error sound.
class AvisosEstornoJanela : public AvisosEstorno
{
public:
    explicit AvisosEstornoJanela(QWidget* pai) : pai_(pai) {}
    bool pergunta(const QString& texto) override;
    void recusa(const QString& texto, int fonte) override;

private:
    QWidget* pai_;
};
