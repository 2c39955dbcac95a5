#pragma once
// The production label generator: numbers, validates, registers and prints the labels of one box. Its stages are
// the widget-free class GeradorEtiqueta, which a test runs synchronously on a database component of its own; the
// worker thread TGeraEtiquetaTesteira wraps it with a connection of its own and reaches the caller's interface
// objects and the message window only through its synchronise call (the worker waits until each step has run).
#include "platform/Database.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>

// One slaughter lot whose pieces the box contains.
struct TLoteAbate {
    QVariant idLoteAbate;
    QVariant quantidadePeca;
};

// The caller's label record, copied whole into the generator. The interface objects (gauge, status bar,
// confirmation panel) belong to the caller's thread and are touched only there; the caller's queries are
// reopened through the callbacks below, also on the caller's thread. Unset members mean "none".
struct TEtiqueta {
    QPointer<QObject> BarraProgressao; // a progress bar: properties "maximum" and "value"
    QPointer<QObject> BarraStatus;     // a status bar: slots clearMessage() and showMessage(QString)
    std::function<void()> Q_Rastreabilidade, Q_Resumo, Q_BuscaPallet, Q_SaldoProducao; // close and reopen
    int iteracaoEtiquetas = 0;
    bool geraLoteEntrada = false;
    bool geraProducaoAutomatica = false;
    bool validaTesteira = false;
    bool seta2ViaImpressa = false;
    QVariant idMotivoSegundaVia;
    bool validaPcPrdRastreabilidade = false;
    bool atualizaPrateleira = false;
    bool usaSpoolImpressora = false;
    bool imprimeTesteira = false;
    bool utilizaRendimento = false;
    bool OrdemProducaoGenerica = false;
    bool retornoValidacaoTesteira = false;
    int qtdEtiquetas = 1;
    bool validaQtdMinima = false;
    int qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    int qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0, pesoMaximo = 0;
    bool ImprimePallet = false;
    double PreEtiquetaID = 0, PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;
    QVariant idLoteEntradaGerado;
    QString origemProcessoLinha, operacaoProcessoTela;
    double sequencialProduto = 0;
    QString codigoProduto, unidadeMedidaProduto, tipoPrateleira, portaImpressora;
    int qtdPC = 0;
    bool validaTara = false;
    double tara = 0, taraEmbalagem = 0, taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0, pesoBruto = 0;
    QDateTime dataProducao, dataImpressa;
    bool validarDataValidade = false;
    QDateTime dataValidade;
    QVariant dataAbate, dataCongelamento, sexo;
    int producao = 0, reimpressao = 0, reprocessamento = 0, reclassificacao = 0;
    double tipoMovimento = 0;
    QString especieMovimento, numeroCaixa, codigoSif;
    double numeroLote = 0, idParametroLote = 0;
    QVariant idLocalProducao, tipoEmbalagem, idOrdemVenda, sequencialPedido, idTabelaPcp, idItemTabelaPcp,
        idLoteAnteriorRep;
    QString cracha;
    QVariant idCarcacaPesagem, idLoteEntrada;
    int banda = 0;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    bool validaIdiomaProduto = false;
    QVariant idIdioma;
    double idLayoutImpressao = 0, idLayoutImpressaoSecundaria = 0;
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar, sqlFixaImpressao;
    QVariant codigoCliente, codigoProdutoSimilar, sequencialProdutoSimilar, idPallet, idGancheira;
    qint16 atualizaLoteAbate = 0;
    QString nomeTerminal;
    QList<TLoteAbate> listaLoteAbate;
    double pesoPadraoReal = 0;
    bool utilizaProcessoProducao = false;
    double idProcesso = 0;
    QString agruparProcesso;
    QPointer<QObject> pnlConfirmaPesagem; // a widget: property "visible", slot repaint()
    double qtdeVara = 0, idRecipienteIndustrial = 0, taraTotalVara = 0, pesoRecipiente = 0;
    // Internal labels to link to the new lot (their ids), read by the worker itself; null: no open query.
    std::function<QVariantList()> Q_EtiquetaInterna;
    std::function<void()> reabrirEtiquetaInterna;
    QString rastreabilidade;
    // Extra template parameters (parametro, valor); used in internal mode only.
    std::shared_ptr<QList<QPair<QString, QString>>> Q_ParametrosAdicionais;
    bool etiquetaInterna = false;
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    QString dataBaseName;
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    QVariant idRecepcaoOrigem, idRastreioOrigem;
    bool etiquetaRetornoMateriaPrima = false;
    double pesoRetornoMateriaPrima = 0, qtdeEtiquetaRetorno = 0;
};

// A new box number: the next value of the box sequence in the company's mask ("00000000" when it has none),
// followed by the factory code as three digits when the company prints it. Throws on any error.
QString numeroCaixaNovo(Database& db, const QVariant& codigoEmpresa, const QString& codigoFabrica);

// The module-wide lock of port printing: a generator that prints to a port holds it for its whole run.
QMutex& TFixCriticalSection();

// How the stages reach the caller's thread. `executar` runs a step there and returns when it has run; the
// synchronous default runs it in place. `mensagem` shows the standard message window (OK only), modal.
struct SincroniaGerador {
    std::function<void(const std::function<void()>&)> executar;
    std::function<void(const QString& texto, int tamanhoFonte, bool somErro)> mensagem;
};

// The stages of one generator run on a database component the caller provides (the worker's own connection).
class GeradorEtiqueta
{
public:
    GeradorEtiqueta(const TEtiqueta& etq, bool etqInterna, Database& db, SincroniaGerador sincronia);
    virtual ~GeradorEtiqueta() = default;

    // The thread body: every label of the record, in the stage order. Never throws.
    void Execute();
    // Asks a running Execute to stop before its next label.
    void interromper() { interrompido_ = true; }
    bool processoTerminado() const { return FprocessoTerminado; }

    // Values the server and the session give (read on the caller's thread when the generator is created).
    QString maquina;           // the station's scale parameter id (MAQUINA)
    QVariant empresaConectada; // EmpresaAtual
    // Values of data-query parameters outside the record's table (the command-line tool's --param).
    QList<QPair<QString, QVariant>> parametrosExtras;

    // Stages, public for the tests that drive them one by one.
    QString gerarNumeroCaixa();
    void validarDadosEtiqueta();
    void registrarLoteEntrada();
    void atualizarLoteAbate();
    void alocarPrateleira();
    bool imprimirLayoutEtiqueta(bool secundaria);
    void marcarRegistroAbate();
    void desfazerEtiqueta(const QString& motivo);

    // Print file for the box: "etiqueta_<box>" in the VALTA temporary folder, else a timed name; empty when the
    // plain name and eleven timed names in a row exist.
    QString arquivoImpressao() const;
    static QString pastaImpressao();

    bool validouEtq = false;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;

    // Time source of the print file names (tests pin it).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

protected:
    bool FprocessoTerminado = false;

private:
    // The run ends: a stage failed in a way that stops the remaining labels.
    struct FimExecucao {
    };
    void exibirMensagemSincronizada();
    void mensagemErro(const QString& texto, int fonte);
    void naInterface(const std::function<void()>& passo);
    void iniciarStatus();
    void iniciarProgresso();
    void avancarProgresso();
    void mostrarContagem();
    void reabrir(const std::function<void()>& consulta, const QString& falha);
    void mostrarConfirmacao(bool visivel);
    void imprimirEtiqueta();
    QVariant empresaLinha();
    QVariant parametro(const QString& nome, bool modelo, bool* conhecido = nullptr);
    QDateTime servidor();
    Database& db_;
    SincroniaGerador sincronia_;
    std::atomic<bool> interrompido_{false};
};

// Shows a generator's message on the UI thread (the module registers the standard message window; without one
// the message goes to the log).
using ApresentadorMensagemGerador = std::function<void(const QString& texto, int tamanhoFonte, bool somErro)>;
void registrarMensagemGerador(ApresentadorMensagemGerador apresentador);

// The worker thread: one run of the generator on a connection of its own, freed when the run ends. Created on
// the UI thread with CriarEtq; the caller keeps the pointer for information only and never frees it.
class TGeraEtiquetaTesteira : public QThread
{
    Q_OBJECT
public:
    static TGeraEtiquetaTesteira* CriarEtq(const TEtiqueta& etq, bool etqInterna);
    bool processoTerminado() const { return FprocessoTerminado.load(); }

    // Wait (letting the caller's events run) until every generator has ended; for closing windows and tests.
    static bool aguardarTodos(int ms);
    static int emExecucao();

signals:
    // Queued to the caller's thread when the run has ended.
    void terminou(bool impresso);

protected:
    void run() override;

private:
    TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna);
    void passoNaInterface(const std::function<void()>& passo);
    TEtiqueta etq_;
    bool interna_;
    QString origemConexao_, driver_, pastaSqlite_;
    QString maquina_;
    QVariant empresa_;
    std::atomic<bool> FprocessoTerminado{false};
};
