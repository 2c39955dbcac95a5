#pragma once
// The station's confirmation and what follows a weighing, without the window: one confirmation at a time, the
// request/answer scale's 3 s wait, the confirmation's results into the model, the labels of the weighing just
// registered (their refusal leaves the weighing in error), the display reset, the order's situation and the 3 s
// "Peso Confirmado!". It builds the confirmation's state from SessaoEstacao (controls, order context) and asks the
// screen, through TelaConfirmacaoEstacao, only for what controls do. One per station; UI thread.
#include "weighing/core/ConfirmacaoPesagem.h"

#include <QObject>
#include <QVariantMap>

class EstacaoPesagem;
class FluxoLeitura;
class LeitorCodigo;
class QTimer;
class SessaoEstacao;

// What the confirmation asks of the station's screen.
class TelaConfirmacaoEstacao
{
public:
    virtual ~TelaConfirmacaoEstacao() = default;
    // Message windows, sounds, focus and the production-stop activity, as InterfaceConfirmacao describes them.
    virtual void atividade() = 0;
    virtual void som(int tipo) = 0;
    virtual void mensagem(const QString& texto, int fonte) = 0;
    virtual void mensagemOk(const QString& texto, int fonte, bool somErro) = 0;
    virtual bool liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog) = 0;
    virtual void erro(const QString& texto) = 0;
    virtual void foco(CampoConfirmacao campo) = 0;
    // F1 pressed on an open weighing; F1 shown as "F1-E&ncerrar", pressed and disabled.
    virtual void pressionaF1() = 0;
    virtual void encerraF1() = 0;
    virtual void habilitaConfirma(bool habilitado) = 0;
    // The request/answer scale asked for its weight; "Aguardando Pesagem ..." shown or hidden.
    virtual void solicitaPeso() = 0;
    virtual void mostraAguardando(bool visivel) = 0;
    virtual void campoEtiqueta(bool limpa, bool habilita, bool foca) = 0;
    virtual void ocultaMensagem() = 0;
    // After a weighing: weights shown as zero, totals and grid refreshed (the order's context with them), the
    // weight field emptied, the quantity back to 1 when asked, the selectors on their first row.
    virtual void limpaEntrada(bool quantidadeUm) = 0;
    // The species, typification and quality selectors editable again.
    virtual void liberaSelecao() = 0;
    // The port chosen for the station's labels.
    virtual QString portaEtiquetas() const = 0;
};

class FluxoConfirmacao : public QObject, public InterfaceConfirmacao
{
    Q_OBJECT
public:
    // `leitura`: the station's label reading (its destination checks and box checks), null where there is none;
    // `leitor`: the reader whose typed-reader flag the confirmation sets, null in the same way.
    FluxoConfirmacao(SessaoEstacao& sessao, EstacaoPesagem& estacao, TelaConfirmacaoEstacao& tela,
                     FluxoLeitura* leitura = nullptr, LeitorCodigo* leitor = nullptr, QObject* parent = nullptr);
    ~FluxoConfirmacao() override;
    void setLeitura(FluxoLeitura* leitura) { leitura_ = leitura; }

    // The confirm button, F5, the automatic offer; `doPacote`: a request/answer scale's packet asked for it.
    // Reads the controls the window last put into the model.
    void confirma(bool doPacote);
    // A request/answer scale's 3 s wait is running (confirm stays disabled).
    bool aguardando() const;
    // Whether the last confirmation registered a weighing.
    bool registrou() const { return registrou_; }
    void esqueceResultado() { registrou_ = false; }
    // The confirmation's state as the model holds it now.
    ConfirmacaoEstado estado(bool doPacote) const;

    // After a weighing or a refused box: flags of a reader-mode weighing cleared, then the screen reset.
    void limpaDados();
    // After LimpaDados: the order's situation "P" once per station, the selectors editable again.
    void testaNumeracaoPecas();

    // InterfaceConfirmacao: what the confirmation core asks for.
    void atividade() override;
    void som(int tipo) override;
    void mensagem(const QString& texto, int fonte) override;
    void mensagemOk(const QString& texto, int fonte, bool somErro) override;
    bool liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog) override;
    void erro(const QString& texto) override;
    void foco(CampoConfirmacao campo) override;
    void fechaPesagem() override;
    void encerraPesagemLeitorBalanca() override;
    void habilitaConfirma(bool habilitado) override;
    void solicitaPeso() override;
    void ocultaAguardando() override;
    void aguardaBalanca(bool reabre) override;
    void campoEtiqueta(bool limpa, bool habilita, bool foca) override;
    void pesoConfirmado() override;
    // The labels of the weighing just registered, with the destination row this confirmation's checks read. A
    // refusal is shown and marks the weighing in error.
    void imprimeEtiquetas() override;
    void aposRegistro() override;
    void recusasDaTransacao() override;

private:
    class Verificacoes;
    void aplica(const ConfirmacaoSaida& s);

    SessaoEstacao& sessao_;
    EstacaoPesagem& estacao_;
    TelaConfirmacaoEstacao& tela_;
    FluxoLeitura* leitura_;
    LeitorCodigo* leitor_;
    QTimer* espera_;      // the request/answer scale's wait
    QTimer* confirmado_;  // "Peso Confirmado!"
    bool reabre_ = false; // the wait ends with Pesando set
    bool emAndamento_ = false;
    bool registrou_ = false;
    bool erroImpressao_ = false, erroImpressaoUSB_ = false; // this confirmation's label print was refused
    QVariantMap destinoLido_;                               // this confirmation's destination check's row
};
