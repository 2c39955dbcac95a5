#pragma once
// The weighing station's state without widgets: the entry mode, the weighing's flags, the order, product, lot and
// carcass data, the tares and which of them are in force, the hook-rack piece count, the scale's offer and link,
// and the context of the label read. The station window owns one, renders it and turns the operator's edits into
// its operations; the reading, the confirmation, the registration request, the reversal and the label printing
// read it here. Every change emits mudou(). UI thread.
#include "devices/U_RotinaBalanca.h"
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/DadosPesagem.h"
#include "weighing/core/EstadoLeitura.h"
#include "weighing/core/FluxoEntrada.h"
#include "weighing/core/Peso.h"
#include "weighing/core/RegistroPesagem.h"
#include "weighing/core/VerificacoesEstacao.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class SessaoEstacao : public QObject
{
    Q_OBJECT
public:
    explicit SessaoEstacao(QObject* parent = nullptr);

    // The settings the station read as it opened (FluxoEntrada reads them into it).
    ConfiguracaoEstacao& configuracao() { return configuracao_; }
    const ConfiguracaoEstacao& configuracao() const { return configuracao_; }

    // Entry mode (FormaEntradaLeitura), -1 while none is chosen.
    int formaEntrada() const { return forma_; }
    void setFormaEntrada(int forma);
    bool modoLeitor() const { return forma_ == EntradaLeitor || forma_ == EntradaLeitorEBalanca; }
    bool modoBalanca() const { return forma_ == EntradaBalanca || forma_ == EntradaLeitorEBalanca; }
    // The letter stored with each weighing: B, M, L, A.
    QChar letraFormaEntrada() const;

    // The scale routine's working state, Pesando and Nova_Pesagem among it, lives here: the station's scale routine
    // reads and writes it frame by frame (RotinaBalanca::usaEstado), the station's flows through the operations.
    EstadoEstacao& estadoBalanca() { return balanca_; }
    bool pesando() const;
    bool novaPesagem() const;
    void setPesando(bool pesando);
    void setNovaPesagem(bool nova);
    // The first stable weight after this is compared with the last recorded box before it is offered.
    void validaNovaPesagem();
    // F1 closes the weighing (it was opened); "Peso Confirmado!" shows.
    bool pesagemAberta() const { return pesagemAberta_; }
    void setPesagemAberta(bool aberta);
    bool painelConfirmado() const { return painelConfirmado_; }
    void setPainelConfirmado(bool visivel);

    // The order the station weighs into.
    QVariant idOrdemProducao() const { return idOrdemProducao_; }
    QVariant idTabelaPcp() const { return idTabelaPcp_; }
    void setOrdem(const QVariant& idOrdemProducao, const QVariant& idTabelaPcp);

    // The product entered, with what its lookup found; the lot and its parameter row; the carcass data.
    struct Produto {
        QString codigo, descricao, formaMovimentacao;
        bool operator==(const Produto&) const = default;
    };
    const Produto& produto() const { return produto_; }
    void setCodigoProduto(const QString& codigo);
    void setProdutoEncontrado(const QString& descricao, const QString& formaMovimentacao);
    QString lote() const { return lote_; }
    QVariant idParametroLote() const { return idParametroLote_; }
    void setLote(const QString& lote);
    void setIdParametroLote(const QVariant& id);
    struct Classificacao {
        QVariant idEspecie, idTipificacao, idQualidade;
        bool operator==(const Classificacao&) const = default;
    };
    const Classificacao& classificacao() const { return classificacao_; }
    void setClassificacao(const Classificacao& c);

    // Tares. The balance-beam tare of the product is in force only while "Balancim" is ticked; the container's and
    // the rods' totals only while the container panel shows (the window sets them to 0 otherwise).
    struct Taras {
        Peso carretilha, gancheira, balancimProduto, recipienteTotal, varaTotal;
        Peso carretilhaProduto, gancheiraProduto; // as the product left them, recorded with each weighing
        bool balancimMarcado = true;
        bool operator==(const Taras&) const = default;
    };
    const Taras& taras() const { return taras_; }
    void setTaras(const Taras& t);
    void setTaraCarretilha(Peso p);
    void setTaraGancheira(Peso p);
    void setTaraBalancimProduto(Peso p);
    void setBalancimMarcado(bool marcado);
    Peso taraBalancim() const { return taras_.balancimMarcado ? taras_.balancimProduto : Peso(); }
    Peso taraTotal() const;
    // "Gancheira" ticked and its piece count (1 otherwise).
    bool gancheira() const { return gancheira_; }
    int pecasGancheira() const { return gancheira_ ? pecasGancheira_ : 1; }
    void setGancheira(bool marcada, int pecas);

    // The scale's offer (Peso_Gravar) and whether its link still vouches for it.
    Peso pesoOferecido() const { return pesoOferecido_; }
    void setPesoOferecido(Peso p);
    bool semComunicacao() const { return semComunicacao_; }
    void setSemComunicacao(bool sem);

    // What the operator's controls hold at the moment of a confirmation; the window sets it as the confirm
    // button is pressed, and the confirmation reads it here.
    struct Controles {
        bool painelParada = false;  // the production-stop panel shows
        bool pesagemManual = false; // manual weighing ticked
        bool manualMarcado = false; // "F12 - Manual " ticked
        bool confirmaHabilitado = false;
        bool painelEtiqueta = false;    // the label panel shows
        bool etiquetaPodeFocar = false; // the label edit is enabled and visible
        QString etiqueta;               // the label edit's text
        Peso campoPeso;                 // the weight edit
        bool painelQuantidade = false;  // Manual's quantity panel shows
        double quantidade = 0;
        bool painelEspecie = false;
        QVariant idEndereco;           // the address chosen; null while the address panel is hidden
        bool painelRecipiente = false; // the industrial container panel shows
        QVariant idRecipiente;
        int qtdeVara = 0;
        bool operator==(const Controles&) const = default;
    };
    const Controles& controles() const { return controles_; }
    void setControles(const Controles& c);

    // The label read: the reading's checks fill it in place (avisaLeitura() once they are done).
    EstadoLeitura& leitura() { return leitura_; }
    const EstadoLeitura& leitura() const { return leitura_; }
    void avisaLeitura() { emit mudou(); }
    // The side of the carcass read, as the destination checks take it ("1", "2"; empty for none).
    QString bandaLida() const;
    // Another company's composite box read in mode Leitor e Balança: it leaves stock with the weighing.
    std::optional<CaixaComposta> caixaComposta() const;
    // What the confirmation takes from the station's state: mode, flags, product, lot, carcass data, pieces, the
    // label read (its side for the destination check) and, in its request, the tares in force and the read box.
    void preencheConfirmacao(ConfirmacaoEstado& e) const;
    // The read label's part of a registration request, and the tares in force.
    void preencheLeitura(PedidoRegistro& r) const;
    void preencheTaras(PedidoRegistro& r) const;
    // The box just registered: its label is remembered (a second read of it starts no weighing), the rest forgotten.
    void esqueceLeitura();
    // A box refused after its checks (its product was refused): nothing of it stays to be registered.
    void esqueceCaixa();
    // A loaded tendal pallet or grouped lot, and the hook-rack label list, until their weighing.
    CargasLeitura& cargas() { return cargas_; }
    const CargasLeitura& cargas() const { return cargas_; }

    // The order's context and what the last confirmation left (FluxoConfirmacao).
    DadosPesagem& pesagem() { return pesagem_; }
    const DadosPesagem& pesagem() const { return pesagem_; }

signals:
    void mudou();

private:
    template <typename T> void muda(T& campo, const T& valor);

    ConfiguracaoEstacao configuracao_;
    int forma_ = EntradaBalanca;
    EstadoEstacao balanca_;
    bool pesagemAberta_ = false;
    bool painelConfirmado_ = false;
    QVariant idOrdemProducao_, idTabelaPcp_;
    Produto produto_;
    QString lote_;
    QVariant idParametroLote_;
    Classificacao classificacao_;
    Taras taras_;
    bool gancheira_ = false;
    int pecasGancheira_ = 1;
    Peso pesoOferecido_;
    bool semComunicacao_ = false;
    EstadoLeitura leitura_;
    Controles controles_;
    DadosPesagem pesagem_;
    CargasLeitura cargas_;
};
