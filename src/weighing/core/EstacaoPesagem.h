#pragma once
// The weighing station without its window: the queries whose rows the station shows and reads (orders of the
// station, scale items, parameters, lookups, totals, weighings grid), the product search statement and the
// product, lot, tare and species checks. Owned by the station window; UI thread; every statement runs on
// "Data_Base" and only reads.
#include "framework/core/ConsultaSql.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// One connection of the station's scale list: its key (port, or IP ":" IP port) and the lowest item id of the key.
struct ChaveBalanca {
    QString chave;
    int idItem = 0;
};

// The operator's weighing rights (a missing employee row gives no rights).
struct DireitosOperador {
    int permiteManual = 0;     // PERMITE_PESAGEM_DESOSSA_MANUAL
    int permiteAutomatica = 0; // PERMITIR_PESAGEM_DESOSSA_AUT
    int pesagemManual = 0;     // PESAGEM_DESOSSA_MANUAL
    int pesagemLeitor = 0;     // PESAGEM_DESOSSA_LEITOR
    bool manualPermitido() const { return permiteManual == 1 && pesagemManual == 1; }
};

// The company's fixed tares (VALTA_PCP.PARAMETROS).
struct TarasEmpresa {
    int taraFixaDesossa = 0;
    double taraCarretilha = 0;
    double taraGancheira = 0;
};

// What decides the branches of the product search statement, and the values bound into it.
struct FiltroProduto {
    int versaoControleEstoque = 1;
    int utilizaRendimento = 0;
    int exigeMateriaPrimaOP = 0;
    int reclasProdutosEntrDesossa = 0; // RECLAS_PRODUTOS_ENTR_DESOSSA
    int permitirSubstMpEntProd = 0;    // the line's PERMITIR_SUBST_MP_ENT_PROD
    QVariant idTabelaPcp;              // selected order's table
    QVariant sequencialProduto;        // selected order's product key
    QVariant idFamilia;                // board order's family (null when none)
};

// The product search statement with its bound values. `sql` is empty when no branch applies.
struct BuscaProduto {
    QString sql;
    QVariantMap params; // names used in sql, without ':'
};

// The eight columns a product row of the product search statement carries.
struct ProdutoEncontrado {
    QString formaMovimentacao;
    QVariant sequencialProduto;
    QString descricao;
    QString codigoProduto;
    double taraCarretilha = 0;
    double taraGancheira = 0;
    QVariant apuracaoQuantidadeExpedida;
    double taraBalancim = 0;
};

// Industrial container settings of a product.
struct TaraProduto {
    int utilizaRecipienteIndustrial = 0;
    double taraVara = 0;
};

// The container and rod count of the product's last weighing today on the line.
struct RecipientePadrao {
    QVariant idRecipienteIndustrial;
    int qtdeVara = 0;
};

// A lot of VALTA_PCP.PARAMETRO_LOTE.
struct LoteEncontrado {
    QVariant idParametroLote;
    QString descricao;
};

class EstacaoPesagem : public QObject
{
    Q_OBJECT
public:
    explicit EstacaoPesagem(QObject* parent = nullptr);

    // Orders selectable at the station: the line's orders of the day whose derived situation is "Iniciada"
    // (history state A or E), lines of process type T only for operation R, with terminal control only the
    // orders linked to this terminal; ordered by order id. Columns: every ORDEM_PRODUCAO column plus
    // DESCRICAO_OP ("OP: " + table id + " - " + product code and description, or the table's description; at most
    // 200 characters), CODIGO_PRODUTO, DESCRICAO_PRODUTO, FORMA_MOVIMENTACAO, OPERACAO, ORIGEM, ID_FAMILIA,
    // DESC_FAMILIA, NUMERO_LOTE, DESCRICAO_LOTE.
    ConsultaSql* Q_OrdemProducao;
    // Scale items of the station: DESCRICAO, ID_BALANCA, ID_PARAMETRO_BALANCA_ITEM, PORTA, ID_PARAMETRO_BALANCA,
    // INDICE (0-based position of the item's connection key among the station's distinct keys ordered by port,
    // keys without port last), PADRAO; default first (PADRAO descending), then by item id.
    ConsultaSql* qryBalanca;
    // Q_Parametros: VALTA_PCP.PARAMETROS of the company with the related species of TIPO_MOV_QUARTEIO_ENTRADA
    // (HORA_INICIO_DIA, LIMITE_PESO_MINIMO, LIMITE_PESO_MAXIMO, PECAS_MAXIMA_GANCHEIRA, TIPO_MOV_QUARTEIO_ENTRADA,
    // ESPECIE_RELACIONADA_QUARTEIO, UTILIZA_QUEBRA_FRIO_DESOSSA, DATA_ABATE_MERCADO_DESTINO,
    // EXIGE_PRODUTO_MATERIA_PRIMA_OP, RECLAS_PRODUTOS_ENTR_DESOSSA, ESPECIE_RELACIONADA, DATA_ATUAL = server time).
    ConsultaSql* Q_Parametros;
    ConsultaSql* Q_ParametrosVendas;        // returns warehouse of the company
    ConsultaSql* Q_ParametroNumeroEtiqueta; // label numbering parameters with the company's SIF
    ConsultaSql* Q_Enderecamento;           // ID_ENDERECO_ALMOXARIFADO, DESCRICAO of the line's warehouse, by BUSCA
    ConsultaSql* Q_Funcionario;             // the rights row of the database user
    ConsultaSql* Q_Especie;                 // ID_ESPECIE_GADO, DESCRICAO
    ConsultaSql* Q_SiglaTipificacao;        // ID_TIPIFICACAO_GADO, SIGLA, DESCRICAO
    ConsultaSql* Q_QualidadeCarcaca;        // ID_QUALIDADE_CARCACA, DESCRICAO
    ConsultaSql* Q_RecipienteIndustrial;    // ID_RECIPIENTE_INDUSTRIAL, CODIGO, DESCRICAO, PESO, by code
    ConsultaSql* Q_Lote;                    // ID_PARAMETRO_LOTE, NUMERO_LOTE, DESCRICAO
    // One row: the order, product and day totals (see abrirTotal).
    ConsultaSql* Q_Total;
    // The order's weighings, newest number first: ID_PESAGEM_DESOSSA, NUMERO, PESO, DESCRICAO_ESPECIE,
    // NUMERO_LOTE, DESCRICAO_LOTE, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SIGLA_TIPIFICACAO, DESCRICAO_QUALIDADE,
    // USUARIO, DATA_MOVIMENTO, FORMA_ENTRADA ('B' when null), DESCRICAO_FORMA_ENTRADA ("Balança", "Manual",
    // "Leitor", "Leitor/Bal"), ETIQUETA_RASTREABILIDADE, DESCRICAO_RECIPIENTE, PESO_RECIPIENTE, QTDE_VARA,
    // TARA_TOTAL_VARA, TARA_BALANCIM.
    ConsultaSql* Q_Principal;

    struct FiltroOrdensEstacao {
        QVariant idLinhaProducao;
        QDate dataDesossa;
        QString terminal;
        int controlaProducaoTerminal = 0;
        QVariant idProcesso; // 0 when the line has no stages
    };
    void abrirOrdens(const FiltroOrdensEstacao& f);
    void abrirBalancas(const QVariant& codigoEmpresa, const QString& estacao);
    // The connection keys of the station's scale items in INDICE order (FListaDeBalanca's order).
    static std::vector<ChaveBalanca> chavesBalanca(const QVariant& codigoEmpresa, const QString& estacao);
    void abrirParametros(const QVariant& codigoEmpresa);
    void abrirEnderecamento(const QVariant& idLinhaProducao);
    void abrirFuncionario(const QString& usuario);
    static DireitosOperador direitos(const QString& usuario);
    // Species that lots of the company and user allow; restricted to the order's family when yield control is on
    // and the order's origin is not "T".
    void abrirEspecies(const QVariant& codigoEmpresa, const QString& usuario, const QVariant& idFamilia,
                       const QString& origem, int utilizaRendimento);
    void abrirLookups(); // Q_SiglaTipificacao, Q_QualidadeCarcaca
    void abrirRecipientes();
    // Lots of the company the user may use that allow the species; only `numeroLote` when it is not null; only
    // the family's lots when yield control is on.
    void abrirLotes(const QVariant& codigoEmpresa, const QString& usuario, const QVariant& idEspecie,
                    const QVariant& numeroLote, const QVariant& idFamilia, int utilizaRendimento);
    // Totals: QTDE_OP, PESO_OP, PRODUZIR_QTDE_OP, PRODUZIR_PESO_OP, SALDO_QTDE_OP, SALDO_PESO_OP, and the same with
    // _PRODUTO and _DIA (registered, to produce, remaining). Orders of origin "I" count in no order total; the day
    // totals are only for lines whose type is not "I".
    void abrirTotal(const QVariant& idTabelaPcp, const QString& codigoProduto, const QString& codigoProdutoPrincipal,
                    const QString& tipoLinha, const QDate& dataProducao, const QVariant& idLinhaProducao);
    void abrirPrincipal(const QVariant& idOrdemProducao, const QVariant& idLocalProducao);

    // The product search statement (bound values only). FiltroPesquisa: the two display columns
    // CODIGO_PRODUTO "Código", DESCRICAO "Descrição" for the search dialog; else the eight columns.
    static BuscaProduto sqlBuscaProduto(const FiltroProduto& f, bool FiltroPesquisa);
    // Runs the statement; all rows (empty when it has no branch).
    static std::vector<ProdutoEncontrado> buscaProdutos(const FiltroProduto& f);
    // The product's gross weight (PESO_BRUTO; 0 when null or unknown).
    static double pesoBrutoProduto(const QString& codigoProduto);
    // Product chosen in the search dialog, restricted with yield control to the family's materials; null when
    // not found.
    static std::optional<ProdutoEncontrado> produtoPesquisado(const QString& codigoProduto, const QVariant& idFamilia,
                                                              int utilizaRendimento);
    static TaraProduto taraProduto(const QString& codigoProduto);
    static RecipientePadrao recipientePadrao(const QVariant& idLinhaProducao, const QString& codigoProduto,
                                             const QDate& hoje);
    static TarasEmpresa tarasEmpresa(const QVariant& codigoEmpresa);
    // Lot by number: with yield control only a lot of the family (FAMILIA_LOTE); null when none.
    static std::optional<LoteEncontrado> lote(const QVariant& codigoEmpresa, const QVariant& numeroLote,
                                              const QVariant& idFamilia, int utilizaRendimento);
    // The lot search statement for the search dialog (columns "Número Lote", "Descrição", "Empresa", "Origem",
    // "Operação"), with its bound values.
    static BuscaProduto sqlBuscaLote(const QVariant& codigoEmpresa, const QString& usuario, const QVariant& idEspecie,
                                     const QVariant& idFamilia, int utilizaRendimento);
    // Weight ranges exist for the species (VALTA_PEC.CLASSIFICACAO_PESAGEM).
    static bool existeFaixaEspecie(const QVariant& idEspecieGado);
    static bool habilitadoUE(const QVariant& codigoEmpresa);
    // The order's next weighing number: its highest NUMERO + 1, 1 for the first piece.
    static int proximoNumero(const QVariant& idOrdemProducao);
    // PARAMETROS of the company: EXIGE_PRODUTO_MATERIA_PRIMA_OP and UTILIZA_CONTROLE_PRODUCAO (0 when blank).
    static int exigeMateriaPrimaOP(const QVariant& codigoEmpresa);
    static QVariant utilizaControleProducao(const QVariant& codigoEmpresa);
};
