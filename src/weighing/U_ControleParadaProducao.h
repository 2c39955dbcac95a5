#pragma once
// "Controle Parada Produção": records the production stops of this terminal. The board starts the control
// (gerenciarParada), which resumes a stop left open and watches the application for operator inactivity; a
// stop declared on the board or detected by idleness is written at once and the full-screen window stays until
// the operator picks a category and a reason. One instance per board; UI thread only.
#include "framework/C_Form5.h"
#include "weighing/core/ControleParada.h"

#include <functional>

class DetectorOcioso;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

// Ends this module's session when the operator confirms the logoff at the stop window. The default closes the
// module's open windows (the host's own shutdown follows from there); a host may install its own. The stop
// stays open in the database and is shown again at the next start.
void setLogoffAplicacao(std::function<void()> encerrar);

class TF_ControleParadaProducao : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ControleParadaProducao(QWidget* parent = nullptr);
    ~TF_ControleParadaProducao() override;

    void gerenciarParada(TPrograma programa, double linhaProducaoDefault);
    void atualizaLinhaProducao(double novaLinha);
    void setIdTabelaPCP(double idTabelaPCP);
    void ativaParadaProducao();
    // A short flash of a picked tile, which then stays yellow.
    void efeitoBotoes(QWidget* botao);

    // The window message 1025: operator activity (the station signals every confirmation this way).
    void registraAtividade();
    // The board closed: no more idle detection until the next gerenciarParada.
    void encerraMonitoramento();

    QTimer* TimerOcioso;
    QTimer* cronoTimer;
    QPushButton* B_Logoff;
    QPushButton* B_Voltar;
    QLabel* lblTitulo;
    QLabel* lblCronometro;
    QScrollArea* DBCtrlGrid1;
    QScrollArea* DBCtrlGrid2;
    QLabel* lblLinhaProducao;
    QLabel* lblEstacaoTrabalho;
    QLabel* lblOperador;
    QLabel* DESCRICAO_LINHA_PRODUCAO;
    QLabel* DESCRICAO_ESTACAO_TRABALHO;
    QLabel* OPERADOR;

    // The stop being shown (id 0 when none).
    const RegistroParada& parada() const { return parada_; }
    double categoriaSelecionada() const { return vUltimaCategoriaParadaSelecionada; }
    double motivoSelecionado() const { return vUltimoMotivoParadaSelecioado; }
    bool monitorando() const;

    void B_LogoffClick();
    void B_VoltarClick();

protected:
    void FormCreate();
    void FormShow();
    // Closing asks for a category and a reason first (every way of closing passes here).
    bool FormCloseQuery();
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    void retranslateUi() override;

private:
    void TimerOciosoTimer();
    void cronoTimerTimer();
    // Opens a stop from dataInicial; `avisa` announces a missing active order.
    void abreParada(bool avisa);
    void mostraParada();
    void preencheCategorias();
    void preencheMotivos(double idCategoria);
    void atualizaRodape();

    double vUltimaCategoriaParadaSelecionada = 0;
    double vUltimoMotivoParadaSelecioado = 0;
    TPrograma programaAtivo = TPrograma::EntradaProducao;
    QString nomeTerminal;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPcpAtiva = 0;
    double vIdTabelaPCP = 0;
    QDateTime dataInicial;
    bool pesando = false;

    DetectorOcioso* detector_;
    RegistroParada parada_;
    QGridLayout* gradeCategorias_;
    QGridLayout* gradeMotivos_;
    QPushButton* categoriaMarcada_ = nullptr;
    QPushButton* motivoMarcado_ = nullptr;
    bool fechando_ = false;
    bool saindoPorLogoff_ = false;
    bool preparada_ = false; // FormShow ran for the stop being shown
};
