#pragma once
// The station's label handler without its window: every reader path (serial reader, typed reader, the label edit
// after "F12 - Manual ", Ctrl+Shift+E) ends in ler(), which hands the code to the dispatcher, applies what it
// reports to the station's model and asks the screen, through TelaLeituraEstacao, for what only controls can do
// (the product edit's exit, opening and confirming the weighing, focus). Pallet codes are loaded for the weighing
// or fed at once, grouped lots loaded, and quarters of a hook rack of several pieces gathered in its label list.
// The confirmation's destination checks and the registration's box checks run on the same reading. One per
// station; UI thread. A code arriving while a pallet is fed (the window repaints meanwhile) is dropped.
#include "weighing/core/AlimentacaoPallet.h"
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/DespachoLeitura.h"
#include "weighing/core/PalletAgrupadoLote.h"

#include <memory>
#include <vector>

class ListaEtiquetasLidas;
class VerificacoesEstacao;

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

    // The pallet routes' inputs from the board and the station: the order's family, the deboning package's
    // arguments (the pallet id and the callbacks are the reading's).
    virtual PedidoAlimentacaoPallet pedidoPallet() { return {}; }
    // The progress panel (".. Aguarde executando validações") at `feitos` of `total`, the window repainted (no user
    // input runs meanwhile); `total` 0 hides it.
    virtual void progressoPallet(int /*feitos*/, int /*total*/) {}
    // The label edit enabled or disabled (an ordinary pallet is being fed).
    virtual void habilitaEtiqueta(bool /*habilitada*/) {}
    // The station and the board back on `idOrdemProducao`, its selection handler run again.
    virtual void voltaOrdem(const QVariant& /*idOrdemProducao*/) {}
    // A grouped lot is weighed as it lies: the trolley and hook-rack tares to 0, the tare and net shown again.
    virtual void zeraTaras() {}
    // After a pallet's or grouped lot's weighing: the label edit cleared, the entry data, totals and number again,
    // the weighing closed for the next label.
    virtual void aposPallet() {}
    // "Etiquetas Lidas" over `lista`, shown (created when needed); or hidden.
    virtual void mostraListaEtiquetas(ListaEtiquetasLidas* /*lista*/) {}
    virtual void ocultaListaEtiquetas() {}
    // The piece spinner shows `pecas` again.
    virtual void mostraPecasGancheira(int /*pecas*/) {}
};

class FluxoLeitura
{
public:
    FluxoLeitura(SessaoEstacao& sessao, LeitorCodigo& leitor, TBalanca& balanca, TelaLeituraEstacao& tela);
    ~FluxoLeitura();

    // One code as the reader delivered it (untrimmed; an empty one only ends a typed reading).
    void ler(const QString& lido);

    // What the confirmation hands over to: the destination checks below and the loaded pallets' registration.
    VerificacoesLeitura& verificacoes();
    bool exigenciasDestino(const QString& banda);
    std::optional<QDate> dataAbateExigida();
    // The order's destination row the last destination check read (the weighing's labels take it from here).
    const QVariantMap& destinoLido() const { return destinoLido_; }

    // The box check of each registered piece. It runs inside the registration's transaction: its refusals wait
    // until mostraRecusasPendentes(), after the transaction has ended. A hook rack's label list gives its rows.
    // The request is kept as the base of a loaded pallet's registration.
    void preencheVerificacaoCaixa(PedidoRegistro& r);
    void mostraRecusasPendentes();
    const PedidoRegistro& pedido() const { return pedido_; }

    // btnOpClick / F3 in the label edit: the grouped labels of the product in the product edit; the chosen one is
    // read as if typed. `escolhe` shows the search and returns the label chosen (empty: none).
    void buscaAgrupado(const std::function<QString(const std::vector<EtiquetaAgrupada>&)>& escolhe);

    // The hook-rack box may change only while no hook-rack label reading is under way; false: refused with its
    // message.
    bool gancheiraLivre();
    // The piece spinner changed during a hook-rack label reading: fewer pieces than labels read is refused and the
    // spinner put back; otherwise the list expects that many, and a list now complete starts the weighing.
    void mudaPecasGancheira(int pecas);

    static QString textoFormaEntradaPallet();
    static QString textoEtiquetaJaLida();
    static QString textoGancheiraCompleta(int pecas);

private:
    // What an accepted label fills in and how its weighing starts.
    void aplicaAceite(const AceiteEtiqueta& a);
    // One box of a hook, registered inside the hook's transaction.
    bool registraCaixaGancheira(const CaixaGancheira& c);
    // A "P" code: a tendal pallet loaded for the weighing, else an ordinary pallet fed.
    void lePallet(qlonglong idPallet, ContextoLeitura ctx);
    void alimentaPallet(qlonglong idPallet, const ContextoLeitura& ctx, const PedidoAlimentacaoPallet& base);
    // An "OP"/"RP" code in mode "Leitor e Balança".
    void leAgrupado(const QString& codigo, ContextoLeitura ctx);
    // A hook rack of several pieces in mode "Leitor e Balança": the quarter codes go to its label list.
    static bool variasPecas(const ContextoLeitura& ctx);
    // Before the checks: a code already in the list, or a full list, is refused. False: refused.
    bool cabeNaLista(const QString& codigo, const ContextoLeitura& ctx);
    // An accepted quarter joins the list; the weighing starts only once the list is complete.
    void acrescentaNaLista(AceiteEtiqueta& aceite, const ContextoLeitura& ctx);

    SessaoEstacao& sessao_;
    LeitorCodigo& leitor_;
    TBalanca& balanca_;
    TelaLeituraEstacao& tela_;
    std::vector<Recusa> recusasPendentes_;
    QVariantMap destinoLido_;
    PedidoRegistro pedido_;
    std::unique_ptr<VerificacoesEstacao> verificacoes_;
    bool lendo_ = false; // a code is being handled
};
