#pragma once
// The weighing station's controls, built, laid out and captioned for a 1024x768 terminal in three languages. The
// station window inherits them, as a window inherits its form's generated controls, and gives them behaviour.
#include <QCoreApplication>
#include <functional>

class ConsultaSql;
class DatasetModel;
class FormularioBase;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QToolButton;
class QWidget;
class TNumEdit;

class ControlesEstacao
{
    // The captions belong to the station window's translations.
    Q_DECLARE_TR_FUNCTIONS(TF_PesagemDesossaDetalhe)

public:
    QComboBox* cmbOrdemProducao;
    QLabel* lblOrdemProducao;
    QLabel* lblTabelaPcp;
    QLabel* lblTerminal;
    QLabel* txtTerminal;
    QGroupBox* cxRadioGroup1;
    QButtonGroup* grupoFormaEntrada;
    QLabel* lblFormaEntrada;
    QLabel* lblBalanca;
    QComboBox* cmbBalanca;
    QFrame* pnlEnderecamento;
    QComboBox* cmbEnderecamento;
    QComboBox* cmbImpressora;
    QToolButton* B_ConfLeitor; // reader set-up
    QToolButton* btnImpressora;
    QToolButton* btnCarregarGRF;
    QToolButton* btnRetornarMateriaPrima;
    QToolButton* btnOp;

    QLineEdit* Edit3; // product
    QToolButton* SpeedButton1;
    QLabel* lblDescricaoProduto;
    QLineEdit* Edit4; // lot
    QToolButton* SpeedButton12;
    QLabel* Label16;
    QFrame* pnlEspecie;
    QComboBox* DBLookupComboBox1; // species
    QComboBox* cmbTipificacao;
    QComboBox* cmbQualidade;
    QLineEdit* edtNumeroCarcaca;

    QFrame* Panel3;  // weight
    QFrame* Panel9;  // gross and tare
    QLabel* Label8;  // gross
    QLabel* Label19; // total tare
    QLabel* Label22; // net
    TNumEdit* Edit2; // weight to record
    QLabel* Label28; // "Peso Confirmado!"
    QLabel* lblAguardando;
    QLabel* lblConexao;   // the scale link failed
    QLabel* lblAviso;     // notices that need no answer
    QCheckBox* CheckBox1; // automatic weighing
    QCheckBox* ChkPesagemManual;
    QCheckBox* b_Liga; // legacy on/off switch
    QFrame* pnlQuantidade;
    TNumEdit* edtQuantidade;

    QFrame* pnlTaraGancheira;
    QLabel* lblTaraCarretilha;
    TNumEdit* NumEdit1; // trolley tare
    QLabel* lblTaraGancheira;
    TNumEdit* edtTaraGancheira;
    TNumEdit* edtTaraBalancim;
    QCheckBox* chkGancheira;
    QCheckBox* chkBalancim;
    QSpinBox* spnPecasGancheira;
    QFrame* pnlRecipiente;
    QComboBox* cmbRecipiente;
    QSpinBox* edtQtdeVara;
    QLabel* lblPesoRecipiente;
    QLabel* lblTaraVara;
    QLabel* lblTaraTotalRecipiente;

    QFrame* pnlEtiqueta;
    QLineEdit* Edit6; // label code
    QFrame* pnlMensagem;
    QLabel* lblMensagem;

    QFrame* pnlTotalOP;
    QFrame* pnlTotalProduto;
    QFrame* pnlTotalDia;
    QLabel* lblTotalProduto;
    QFrame* pnlParar;

    QToolButton* SpeedButton10; // F1
    QToolButton* SpeedButton9;  // F2
    QToolButton* SpeedButton8;  // F3
    QToolButton* SpeedButton7;  // F4
    QToolButton* B_Confirma;    // F5
    QToolButton* SpeedButton6;  // F6
    QToolButton* SpeedButton5;  // F7
    QToolButton* SpeedButton4;  // F8
    QToolButton* SpeedButton2;  // F9
    QToolButton* SpeedButton11; // F10
    QToolButton* btnEstornarEtiquetas;
    QToolButton* SpeedButton13; // F11
    QCheckBox* CheckBox2;       // F12
    QToolButton* b_parar;
    QTableView* cxGrid1;

protected:
    // Builds the controls into `janela`'s main layout; the grid shows `principal`; `criaBotao` makes a tool-bar
    // button.
    void criaControles(FormularioBase* janela, ConsultaSql* principal,
                       const std::function<QToolButton*(const QString&)>& criaBotao);
    // The captions in the current language. `f1Abrir`: F1 opens the weighing; `mostrado`: the station is open
    // (the product totals' caption is its own then); `colunaEtiqueta`: the grid's label column.
    void traduzControles(QWidget* janela, bool f1Abrir, bool mostrado, const QString& colunaEtiqueta);
    DatasetModel* modeloGrade_ = nullptr;
};
