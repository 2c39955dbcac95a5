#pragma once
// What the label reading and its checks share with the station: the station's settings and order rows they read
// (ContextoLeitura), the station fields they fill (EstadoLeitura) and the one interface through which they show a
// refusal (InterfaceLeitura), which the station implements and tests record. No widgets; UI thread.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Entry modes in the order of the station's radio group.
enum FormaEntradaLeitura { EntradaBalanca = 0, EntradaManual = 1, EntradaLeitor = 2, EntradaLeitorEBalanca = 3 };

struct ContextoLeitura {
    QVariant codigoEmpresa;          // the board line's company
    QVariant idLinhaProducao;        // the board line
    QVariant idOrdemProducao;        // the station's order (Q_OrdemProducao)
    QVariant idTabelaPcp;            // the board order's production table
    QVariant idOrdemProducaoBoard;   // the board order's id_ordem_producao (its raw-material lot)
    QString operacaoOrdem;           // the board order's OPERACAO
    QDateTime dataAbateOrdem;        // the board order's data_abate; invalid when it has none
    QVariant idRecepcaoProdutoOrdem; // the station order's ID_RECEPCAO_PRODUTO
    QString formaMovimentacao;       // vFormaMovimentacao: movement form of the product in the product edit
    int formaEntrada = EntradaBalanca;
    bool manualMarcado = false; // "F12 - Manual " ticked
    QString tipoLeitor;         // "S" serial reader, "L" typed reader
    bool habilitadoUE = false;
    int dataAbateMercadoDestino = 0; // Q_Parametros DATA_ABATE_MERCADO_DESTINO
    int utilizaQuebraFrioDesossa = 0;
    QVariant pecasMaximaGancheira; // Q_Parametros PECAS_MAXIMA_GANCHEIRA (see VerificacaoEtiqueta::pecasMaximas)
    int versaoControleEstoque = 1;
    int reclasProdutosEntrDesossa = 0;
    bool bloqueiaMateriaPrimaVencida = false; // the line's BLOQUEIA_MATERIA_PRIMA_VENCIDA
    QVariant almoxarifadoDevolucao;           // Q_ParametrosVendas: the returns store (0/null: none)
    bool processoEtiqueta = true;             // quarter labels are printed by the quarter weighing
    QString codigoProdutoEdit;                // the product edit (Edit3)
    QString codigoProdutoOrdem;               // the station order's product (empty: the product edit's)
    QVariant idRecepcaoItemRastreadoOrdem;    // the station order's ID_RECEPCAO_ITEM_RASTREADO
    bool pesagemManual = false;               // manual weighing ticked
    QString etiquetaEdit;                     // the label edit's text (Edit6)
    int loteAbateEtiqueta = 0;                // the board order's LOTE_ABATE_ETIQUETA: the label's lot picks the order
    QDateTime dataProducao;                   // the board's production date
    int localizaMateriaPrimaDesossa = 0;      // board parameter LOCALIZA_MATERIA_PRIMA_DESOSSA
    int controlaProducaoTerminal = 0;         // board parameter CONTROLA_PRODUCAO_TERMINAL
    QString nomeTerminal;                     // this station's terminal name
    bool validandoPallet = false;             // a pallet is being checked (ValidandoPallet)
    int utilizaRendimento = 0;                // yield control (utiliza_rendimento)
    int pecasGancheira = 1;                   // "Gancheira" ticked: its piece count; 1 otherwise
    QString situacaoOrdemBoard;               // the board order's SITUACAO ("A": its raw-material lot is closed)
    bool modoLeitor() const { return formaEntrada == EntradaLeitor || formaEntrada == EntradaLeitorEBalanca; }
    // A refusal arms a typed reader's entry again (erroUSB): "F12 - Manual " ticked, reader mode, typed reader.
    bool rearmaLeitorDigitado() const
    {
        return manualMarcado && modoLeitor() && tipoLeitor.trimmed().toUpper() == QLatin1String("L");
    }
};

struct EstadoLeitura {
    QString codBarra;               // CodBarra
    QString codigoAceito;           // the code of the box the next weighing registers
    QString ultimoCodigoConfirmado; // vUltimoCodigoBarraConfirmado: the code of the box last registered
    qlonglong idLoteEntrada = 0;
    qlonglong idRegistroAbate = 0;
    qlonglong idCarcacaPesagem = 0; // 1: a received quarter without a carcass weighing of its own
    qlonglong idEnderecoAlmoxarifado = 0;
    int banda = 0;    // 1 or 2
    int tipoPeca = 0; // piece type of a quarter code, 0 for other codes
    int sobraProducao = 0;
    int minimoMesesCronologia = 0, maximoMesesCronologia = 0;
    QString vTipoRecepcao;
    QString vMensagensMotivos;
    bool vErro = false;
    bool erroUSB = false;
    bool erroEtqGancheira = false;
    bool lendoGancheira = false;
    bool vLendoPallet = false;
    bool leuEtiquetaRastreabilidade = false;
    bool leuProdutoCompostoBalanca = false;
    QVariant vApuracaoQuantidadeExpedida;
    QString vTipoClassificacao;
    qlonglong idTabelaPcpTendal = 0; // the active tendal production table (automatic quarters)
    QVariantMap caixa;               // the row of Q_LoteEntrada last opened (empty: no box)
    QVariantMap registroAbate;       // the row of Q_RegistroAbate last opened (LOTE_ETIQUETA, DIA, ...)
};

// How a refusal is shown.
enum class EstiloRecusa {
    TextoGrande, // the message window's large text box (ExibeMensagem)
    Painel,      // the message window's main panel, OK only
    Erro,        // an error dialog
    Informacao,  // an information dialog
    Aviso,       // a warning dialog
};

struct Recusa {
    QString texto;
    int fonte = 20;
    EstiloRecusa estilo = EstiloRecusa::TextoGrande;
    bool som = true;              // the error sound first
    bool rearmarEtiqueta = false; // enable, empty and focus the label edit ("F12 - Manual " ticked)
    bool limparEntrada = false;   // a reader refusal: the entry data is cleared and the label edit emptied
};

class InterfaceLeitura
{
public:
    virtual ~InterfaceLeitura() = default;
    virtual void recusa(const Recusa& r) = 0;
};
