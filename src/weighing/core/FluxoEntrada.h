#pragma once
// The station's entry without its window: the settings read as it opens, the entry mode, F1, the product, lot,
// species and order checks and the tares, all on the station's model. The window implements TelaEntradaEstacao:
// it shows, enables, ticks and focuses its controls as told and runs its message windows and search dialogs.
// One per station, owned by its window; UI thread.
#include "devices/Rotinas.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/EstadoLeitura.h"
#include "weighing/core/Peso.h"
#include "weighing/core/QuadroEstacao.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class ConexaoBalanca;
class LeitorCodigo;
class SessaoEstacao;

// The station's controls as the entry rules name them.
enum class ControleEntrada {
    SeletorBalanca,    // the scale selector with its caption
    PesagemManual,     // manual weighing check box
    PainelEtiqueta,    // the label panel
    Etiqueta,          // the label edit
    PainelQuantidade,  // Manual's quantity
    PainelPeso,        // the weight panel
    PainelBrutoTara,   // gross and tare
    PainelEndereco,    // the address selector
    Gancheira,         // "Gancheira" check box
    PecasGancheira,    // its piece spinner
    ChaveLegada,       // the legacy on/off switch
    BotaoOp,           // the order button of products moved by label
    F1,                // open/close the weighing
    Confirma,          // F5
    CampoPeso,         // the weight edit (enabled: editable)
    Automatica,        // automatic weighing
    ManualF12,         // "F12 - Manual "
    GrupoFormaEntrada, // the entry-mode group with its caption
    ItemManual,        // the group's Manual item
    Produto,           // the product edit (enabled: editable, white)
    DescricaoProduto,  // its description
    BuscaProduto,      // its search button
    Lote,              // the lot edit (enabled: editable)
    LoteEditavel,      // the lot edit white and editable (else read-only and grey)
    DescricaoLote,     // its description
    BuscaLote,         // its search button
    F11,               // F11-Lote
    Especie,           // the species list
    Classificacao,     // species, typification and quality lists
    TaraCarretilha,    // the trolley tare with its caption
    TaraGancheira,     // the hook-rack tare with its caption
    PainelRecipiente,  // the industrial container panel (the hook-rack tare panel shows when it is hidden)
    Recipiente,        // the container list
    QtdeVara,          // the rod count
    Balancim,          // "Balancim" check box
    Aguardando,        // "Aguardando Pesagem ..."
    PainelMensagem,    // the notice panel
    Terminal,          // the terminal caption and alias
};

// What the entry rules ask of the station's window besides its message windows (InterfaceLeitura::recusa).
class TelaEntradaEstacao : public InterfaceLeitura
{
public:
    // Controls: shown, enabled, ticked (silently), text, value, focus.
    virtual void mostra(ControleEntrada c, bool visivel) = 0;
    virtual void habilita(ControleEntrada c, bool habilitado) = 0;
    virtual void marca(ControleEntrada c, bool marcado) = 0;
    virtual bool visivel(ControleEntrada c) const = 0;
    virtual bool habilitado(ControleEntrada c) const = 0;
    virtual bool marcado(ControleEntrada c) const = 0;
    virtual void defineTexto(ControleEntrada c, const QString& texto) = 0;
    virtual void defineValor(ControleEntrada c, double valor) = 0;
    virtual double valor(ControleEntrada c) const = 0;
    virtual void foca(ControleEntrada c) = 0;
    // The gross weight shown; the total tare shown ("-" + "0.000"; `noLiquido`: the net shows the same text); the
    // net shown ("0.000", or "0000.000" with `quatroInteiros`; `vermelho`: in red, else in its colour).
    virtual double brutoExibido() const = 0;
    virtual void mostraTaraTotal(Peso tara, bool noLiquido) = 0;
    virtual void mostraLiquido(double liquido, bool quatroInteiros, bool vermelho) = 0;
    // The container list filled from Q_RecipienteIndustrial, and the row chosen; its weight and the rods' totals.
    virtual void preencheRecipientes() = 0;
    virtual void escolheRecipiente(int linha) = 0;
    virtual void mostraRecipiente(double pesoRecipiente, double taraVara, double taraTotal) = 0;
    // The station's order list moves to `linha` (the board follows when it lists that order).
    virtual void escolheOrdem(int linha) = 0;
    // The board moves to the station's selected order; false when it does not list it.
    virtual bool boardSegueOrdem() = 0;
    // The scale selector's handler; the first scale row chosen and its link opened.
    virtual void escolheBalanca() = 0;
    virtual void abrePrimeiraBalanca() = 0;
    // The search dialog over `busca`'s statement: the code chosen (null: cancelled).
    virtual QVariant pesquisa(const BuscaProduto& busca, int colunas) = 0;
    // Routines of the station the entry rules run: display reset, totals and grid, the next weighing number,
    // every input but the exit disabled.
    virtual void limpaDados() = 0;
    virtual void atualizaGrids() = 0;
    virtual void atualizaNumeroCarcaca() = 0;
    virtual void bloqueiaEntradas() = 0;
    // The station's refusal flag (v_erro).
    virtual bool erro() const = 0;
    virtual void setErro(bool erro) = 0;
    virtual void setValidandoPallet(bool validando) = 0;
};

// Settings the station reads once as it opens.
struct ConfiguracaoEstacao {
    int versaoControleEstoque = 1;
    int utilizaRendimento = 0;            // yield control
    int exigeMateriaPrimaOP = 0;          // EXIGE_PRODUTO_MATERIA_PRIMA_OP
    QVariant utilizaControleProducao = 0; // UTILIZA_CONTROLE_PRODUCAO, 0 when blank
    bool processoEtiqueta = true;         // imprimir_etq_quarteio null or non-zero
    bool habilitadoUE = false;
    QString tipoClassificacao; // "CSO"
    QString arquivoBalanca;    // the legacy scale file (arquivo_balanca_desossa)
    DireitosOperador direitos;
    TarasEmpresa tarasEmpresa; // the company's fixed tares
    bool taraFixa = false;     // TARA_FIXA_DESOSSA = 1 (no container panel)
};

class FluxoEntrada
{
public:
    // `periferico`: the selected scale item's settings, which the station's devices share; `quadro`: the board's
    // and the station's order rows.
    FluxoEntrada(SessaoEstacao& sessao, EstacaoPesagem& estacao, ConexaoBalanca& balanca, LeitorCodigo& leitor,
                 TParametrizacaoPeriferico& periferico, const QuadroEstacao& quadro, TelaEntradaEstacao& tela);

    // Opening: the settings into the model and the rights of `usuario` at `terminal`; the entry mode the line and
    // order ask for (Manual only with both rights); the tares before any product; the product, lot and version rules.
    void lerConfiguracao(const QString& terminal, const QString& usuario);
    // Opening's data: the orders the station lists (the board's line and day, started only; of the board's process
    // when the line has stages), the settings of the board's terminal and the session's user, the scale items,
    // parameters, addresses, rights, species and classification lists. Returns the orders' filter.
    EstacaoPesagem::FiltroOrdensEstacao abreConsultas();
    const QString& nomeTerminal() const { return nomeTerminal_; }
    const QString& usuario() const { return usuario_; }
    static int formaInicial(const QString& padraoLinha, bool ordemComDataAbate, bool manualPermitido);
    int formaInicial() const;
    bool automaticaPermitida() const;
    void abreTaras();
    void abreProdutoELote();
    void abreVersao2();
    // The selected scale item's settings, applied to the scale link; the scale list, one device per connection
    // key in INDICE order (a slot without device for a key neither serial nor TCP), owned by `dono`.
    void lerParametrosBalanca(const QVariant& idItem);
    std::vector<QObject*> montaListaBalancas(QObject* dono);
    bool temPortaSerial() const { return periferico_.TerminalSemPortaSerial != 1; }

    // The controls' and the model's state into the scale routine's, and the order's context into the model.
    void atualizaEstado();
    void atualizaContextoOrdem();

    // The entry-mode group's click (also run at opening).
    void formaEntradaEscolhida();
    // F1; the legacy switch; "F12 - Manual "; F1 closed without the switch's handler.
    void f1();
    void chaveLegada();
    void manualF12();
    void desligaPesagem();
    // Entering the product field switches the legacy switch off.
    void entraProduto() { clica(ControleEntrada::ChaveLegada, false); }
    bool verificaFormaEntrada() const { return verificaFormaEntrada_; }

    // Product, lot, species and order.
    void saiProduto();
    void pesquisaProduto();
    void saiLote();
    void pesquisaLote();
    void fechaEspecies();
    bool saiEspecie();
    void ordemEscolhida();
    FiltroProduto filtroProduto() const;
    QString codigoProdutoOrdem() const;
    double codigoProdutoOld() const { return codigoProdutoOld_; }

    // Tares: the panels for a product, the container's tare, the company's fixed tares, the display; leaving the
    // trolley and hook-rack tares, F9, F8 (`comoBotao`: clicked, not the key), the two check boxes.
    void habilitaPaineisTara(const QString& codigoProduto);
    void setTaraRecipiente();
    void aplicaTarasEmpresa();
    void atualizaPainelTara();
    void saiTaraCarretilha();
    void saiTaraGancheira();
    void f9(bool comoBotao);
    void f8(bool comoBotao);
    void gancheiraClicada();
    // Whether the hook-rack box may change now (a hook-rack label reading under way holds it, with its message).
    void setGancheiraLivre(std::function<bool()> livre) { gancheiraLivre_ = std::move(livre); }
    void balancimClicado();

private:
    ConfiguracaoEstacao& config();
    const ConfiguracaoEstacao& config() const;
    QString codigoProduto() const;
    double taraTotal() const;
    void falhaProduto(const QString& mensagem);
    void selecionaOrdemDoProduto(const QString& codigo);
    void defineProdutoEditavel(bool editavel);
    void aplicaTaraRecipientePadrao(const QString& codigoProduto);
    void entradaManual();
    void lembraTarasProduto();
    // Ticks a check box as a click: its handler runs only when its state changes.
    void clica(ControleEntrada c, bool marcado);

    SessaoEstacao& sessao_;
    EstacaoPesagem& estacao_;
    ConexaoBalanca& balanca_;
    LeitorCodigo& leitor_;
    TParametrizacaoPeriferico& periferico_;
    const QuadroEstacao& q_;
    TelaEntradaEstacao& t_;
    QString nomeTerminal_, usuario_;
    bool verificaFormaEntrada_ = true;
    double codigoProdutoOld_ = 0;
    double vTaraCarretilha_ = 0; // the trolley tare the product set, which a ticked hook rack takes
    double vtaraVara_ = 0;       // the product's tare per rod
    bool mudandoGancheira_ = false;
    std::function<bool()> gancheiraLivre_;
};
