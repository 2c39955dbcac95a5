#pragma once
// The station's label handler without its window: every reader path (serial reader, typed reader, the label edit
// after "F12 - Manual ", Ctrl+Shift+E) ends in ler(), which hands the code to the dispatcher, applies what it
// reports to the station's model and asks the screen, through TelaLeituraEstacao, for what only controls can do
// (the product edit's exit, opening and confirming the weighing, focus). The confirmation's destination checks
// and the registration's box checks run on the same reading. One per station; UI thread.
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/DespachoLeitura.h"

#include <vector>

class LeitorCodigo;
class SessaoEstacao;
class TBalanca;

// What the reading asks of the station's screen besides showing its refusals.
class TelaLeituraEstacao : public InterfaceLeitura
{
public:
    // The station's settings and what its controls hold now, as the checks read them.
    virtual ContextoLeitura contextoLeitura() = 0;
    // The station's refusal flag (v_erro), which the product edit and the confirmation set too.
    virtual bool erro() const = 0;
    virtual void setErro(bool erro) = 0;
    // The label edit shows `codigo` (empty: cleared).
    virtual void mostraEtiqueta(const QString& codigo) = 0;
    // The product edit takes `codigo` and its exit handler runs: false when it refused the product.
    virtual bool entraProduto(const QString& codigo) = 0;
    // The station moves to the order the label belongs to, as the operator's selection would.
    virtual void mudaOrdem(const QVariant& idOrdemProducao) = 0;
    // The entry mode the order's table asks for the raw material read, with its caption and automatic box.
    virtual void aplicaFormaEntrada(const FormaEntradaDefinida& f) = 0;
    // What an accepted box puts into the controls: description, weight, pieces, species and classification.
    virtual void preencheCaixa(const AceiteEtiqueta& a) = 0;
    // F1 while it shows "F1-&Abrir".
    virtual void abrePesagem() = 0;
    virtual void mostraAguardando() = 0;
    // The confirm button enabled and pressed. Before it, esqueceConfirmacao(); after it, whether the box was
    // registered without a hook error.
    virtual void confirma() = 0;
    virtual void esqueceConfirmacao() = 0;
    virtual bool caixaRegistrada() const = 0;
    // The raw-material lot is closed: every input but the exit is disabled.
    virtual void bloqueiaEntradas() = 0;
    // A hook's transaction was rolled back: grids and entry data again.
    virtual void desfazLeitura() = 0;
    // After a code: the next control in mode Leitor, the weight edit otherwise ("F12 - Manual " unticked).
    virtual void focoAposLeitura(bool leitor) = 0;
    // Mode Leitor after a code: the label edit enabled and empty for the next.
    virtual void rearmaEtiqueta() = 0;
    // "F12 - Manual " ticked, and whether it shows; desmarcaManual() unticks it as a click would.
    virtual bool manualMarcado() const = 0;
    virtual bool manualVisivel() const = 0;
    virtual void desmarcaManual() = 0;
};

class FluxoLeitura : public VerificacoesLeitura
{
public:
    FluxoLeitura(SessaoEstacao& sessao, LeitorCodigo& leitor, TBalanca& balanca, TelaLeituraEstacao& tela);

    // One code as the reader delivered it (untrimmed; an empty one only ends a typed reading).
    void ler(const QString& lido);

    // The confirmation's checks on the reading.
    bool exigenciasDestino(const QString& banda) override;
    std::optional<QDate> dataAbateExigida() override;
    void registraPalletTendal(const QString&, Peso) override {}
    void registraPalletAgrupado(const QString&, Peso) override {}
    // The order's destination row the last destination check read (the weighing's labels take it from here).
    const QVariantMap& destinoLido() const { return destinoLido_; }

    // The box check of each registered piece. It runs inside the registration's transaction: its refusals wait
    // until mostraRecusasPendentes(), after the transaction has ended.
    void preencheVerificacaoCaixa(PedidoRegistro& r);
    void mostraRecusasPendentes();

private:
    // What an accepted label fills in and how its weighing starts.
    void aplicaAceite(const AceiteEtiqueta& a);
    // One box of a hook, registered inside the hook's transaction.
    bool registraCaixaGancheira(const CaixaGancheira& c);

    SessaoEstacao& sessao_;
    LeitorCodigo& leitor_;
    TBalanca& balanca_;
    TelaLeituraEstacao& tela_;
    std::vector<Recusa> recusasPendentes_;
    QVariantMap destinoLido_;
};
