#pragma once
// The weighing station ("Detalhes Entrada Produção") for the order chosen on the board. The board creates it,
// checks the order and either shows it modally or releases it unshown, so creation and destruction hold up
// without an opened order, scale list or ports. It reads the board's current rows (line, order, parameters,
// terminal) for its whole life. Scale frames and reader codes arrive on the UI thread between its handlers.
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "framework/C_DetailGrid5.h"
#include "weighing/ControlesEstacao.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/EstadoLeitura.h"
#include "weighing/core/EstornoPesagem.h"
#include "weighing/core/QuadroEstacao.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/TeclasEstacao.h"

#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <vector>

class ApresentadorDispositivos;
class SessaoEstacao;
class FluxoConfirmacao;
class FluxoLeitura;
class ConexaoBalanca;
class ConsultaSql;
class DatasetModel;
class LeitorCodigo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTimer;
class QToolButton;
class TNumEdit;

class TF_PesagemDesossaDetalhe : public TF_DetailGrid5, public ControlesEstacao
{
    Q_OBJECT

public:
    explicit TF_PesagemDesossaDetalhe(QWidget* parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    // Entry modes in the order of the radio group; the letters are stored with each weighing.
    enum FormaEntrada { Balanca = 0, Manual = 1, Leitor = 2, LeitorEBalanca = 3 };
    static QString letraFormaEntrada(int indice);
    int formaEntrada() const;
    void setFormaEntrada(int indice);

    // The station's state: this window renders it and turns edits, keys and clicks into its operations.
    SessaoEstacao& sessao() const { return *sessao_; }
    EstacaoPesagem* Estacao;
    ConsultaSql* Q_OrdemProducao;
    ConsultaSql* qryBalanca;
    ConsultaSql* Q_Principal;
    ConsultaSql* Q_Total;

    // Scale link and reading routine (frames in, weights out); the reader.
    ConexaoBalanca* conexaoBalanca;
    LeitorCodigo* LeitorEtiqueta;
    TBalanca& objBalanca();
    EstadoEstacao& estado();
    // One device per distinct connection key of the station's scale items, addressed by INDICE; built at opening.
    std::unique_ptr<std::vector<QObject*>> FListaDeBalanca;
    TParametrizacaoPeriferico parametroPeriferico;

    // The settings read as the station opened; the entry rules (opening, mode, F1, product, lot, tares).
    const ConfiguracaoEstacao& configuracao() const { return sessao_->configuracao(); }
    FluxoEntrada& entrada() const { return *entrada_; }
    // The board's and the station's order rows.
    const QuadroEstacao& quadro() const { return *quadro_; }
    bool ValidandoPallet = false, vLendoPallet = false;

    // Routines the weighing steps share.
    void AtualizaGrids();
    // The order's next weighing number into the model and the weighing number field.
    void AtualizaNumeroCarcaca();
    void cmbBalancaClick();
    void b_pararClick();
    void B_ConfLeitorClick();
    void Edit6Exit();
    // F1 shows "F1-&Abrir" (the weighing is closed).
    bool f1Abrir() const;
    // Clears what was entered for the box being weighed (FluxoConfirmacao::limpaDados).
    virtual void LimpaDados();
    void focaSeHabilitado(QWidget* w);
    // Replaces the confirmation (tests that watch only who confirms).
    std::function<void()> OnConfirma;
    // The confirmation: F5 and the button, the automatic offer, leaving the weight or quantity field;
    // `doPacote`: a request/answer scale's packet.
    void B_ConfirmaClick(bool doPacote = false);
    // What the controls hold now, for the confirmation to read in the model.
    SessaoEstacao::Controles controlesAtuais() const;
    // The confirmation and what follows a weighing.
    FluxoConfirmacao& confirmacao() const { return *confirmacao_; }
    // The label reading: every reader path ends in its ler() (LeitorCodigo::codigoLido).
    FluxoLeitura& fluxoLeitura() const { return *fluxoLeitura_; }

    // Reversal of weighings and labels (EstornoEstacao.cpp). `avisosEstorno`: null asks through message windows.
    EstornoPesagem::TEtiqueta Etiqueta;
    AvisosEstorno* avisosEstorno = nullptr;
    void estornarEtiquetas(EstornoPesagem::TEtiqueta etiqueta);
    void SpeedButton11Click();
    void btnEstornarEtiquetasClick();

protected:
    void FormShow() override;
    // Keys become the station's operations (TeclasEstacao); executaTecla runs one.
    bool FormKeyDown(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;
    void retranslateUi() override;

private:
    // The confirmation's screen (ConfirmacaoEstacao.cpp).
    class TelaConfirmacao;
    struct ApagaTelaConfirmacao {
        void operator()(TelaConfirmacao* t) const;
    };
    void criaFluxoConfirmacao();
    // The reading's screen (LeituraEstacao.cpp): the checks' context from the controls, refusals, acceptance.
    class TelaLeitura;
    struct ApagaTelaLeitura {
        void operator()(TelaLeitura* t) const;
    };
    ContextoLeitura contextoLeitura() const;
    void criaFluxoLeitura();
    std::unique_ptr<TelaLeitura, ApagaTelaLeitura> telaLeitura_;
    std::unique_ptr<FluxoLeitura> fluxoLeitura_;
    std::unique_ptr<TelaConfirmacao, ApagaTelaConfirmacao> telaConfirmacao_;
    std::unique_ptr<FluxoConfirmacao> confirmacao_;
    // The entry rules' screen (this file's TelaEntrada).
    class TelaEntrada;
    struct ApagaTelaEntrada {
        void operator()(TelaEntrada* t) const;
    };
    std::unique_ptr<TelaEntrada, ApagaTelaEntrada> telaEntrada_;
    std::unique_ptr<FluxoEntrada> entrada_;
    void criaEntrada();
    SessaoEstacao* sessao_ = nullptr;
    std::unique_ptr<QuadroConsultas> quadro_;
    // The model's changes shown in the controls that only display it.
    void mostraSessao();
    // The species, typification and quality selectors' values into the model.
    void classificacaoEscolhida();
    void ligaSessao();
    void conectaSinais();
    void FormCreate();
    void FormDestroy();
    // The board's order becomes the station's selected order.
    void selecionaOrdemDoBoard();
    void preencheBalancas();
    void abreConexaoBalanca();
    void lerParametrosBalanca(const QVariant& idItem);
    void preencheOrdens();
    void preencheCombo(QComboBox* combo, ConsultaSql* consulta, const QString& id, const QString& texto);
    void pesoExibido(double bruto, double liquido, CorPeso cor);
    void pesoOferecido(double pesoGravar);
    // A closed raw-material lot: every input but the exit is disabled.
    void bloqueiaEntradas();
    void retranslateF1();
    void executaTecla(OperacaoTecla op);

    int formaAnterior_ = 0;
    bool aberto_ = false;
    bool mostrado_ = false; // opening finished: exit handlers and keys are live
    QString colunaEtiqueta_;
    ApresentadorDispositivos* apresentador_ = nullptr;
    AvisosEstorno& avisosDoEstorno();
    std::unique_ptr<AvisosEstorno> avisosEstornoPadrao_;
};

extern TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe;
