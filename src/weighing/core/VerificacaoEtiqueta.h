#pragma once
// The checks a stock box label or a quarter label must pass before the station may weigh (hook membership, stock
// state, inspection service, validity and blocking, physical reception, leftover rules, piece counts, slaughter
// date, the carcass and its destination requirements), their repetition when the box is registered, and the order
// rules they use. No widgets: refusals go to InterfaceLeitura, station fields to EstadoLeitura, and what an
// accepted label puts into the station's controls comes back as AceiteEtiqueta. UI thread; reads only.
#include "platform/Database.h"
#include "weighing/core/EstadoLeitura.h"

#include <optional>

// The entry mode an order's table asks for its raw material, with the reading caption and the automatic-weighing
// box that go with it (the station applies the box only where it shows it and the scale allows it).
struct FormaEntradaDefinida {
    int forma = EntradaLeitorEBalanca;
    bool aguardandoPesagem = false;        // the reading caption says the weighing waits for the scale
    bool automaticaHabilitada = true;      // the automatic-weighing box can be changed
    std::optional<bool> automaticaMarcada; // ticked or not; unset: left as it is
    bool operator==(const FormaEntradaDefinida&) const = default;
};

// What an accepted label fills in the station and how it hands over to weighing.
struct AceiteEtiqueta {
    enum Acao {
        Nenhuma,      // refused, or nothing to start
        Confirmar,    // enable and click the confirm button
        AbrirPesagem, // run the product exit, enable the open-weighing button and click it ("F1-&Abrir")
        Aguardar,     // show the waiting panel (the weighing confirms itself when the scale is stable)
    };
    bool aceita = false;
    Acao acao = Nenhuma;
    bool abrirPesagem = false;  // with Aguardar: open the weighing first
    QString codigoProduto;      // into the product edit when not empty
    QString descricaoProduto;   // into the product caption
    std::optional<double> peso; // into the weight edit
    std::optional<int> pecas;   // hook piece count (the hook box ticked above 1)
    // The carcass's species, typification and quality: set and lock the lookups when not null.
    QVariant idEspecie, idTipificacao, idQualidade;
    // The leftover rules passed: the entry mode for this raw material (set even when a later check refused).
    std::optional<FormaEntradaDefinida> formaEntrada;
};

// The context of the checks read from the database for one production order (its table, line, company and their
// parameters), as the station holds it once the order is selected; the station overlays what its controls hold.
// Empty company when the order does not exist.
ContextoLeitura contextoDaOrdem(Database& db, const QVariant& idOrdemProducao, int formaEntrada);

class VerificacaoEtiqueta
{
public:
    VerificacaoEtiqueta(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado, InterfaceLeitura& ui);

    // A stock box label (or the stock box of a quarter), on CodBarra.
    AceiteEtiqueta validarLeituraEtiqueta();
    // The 16-position quarter label, on CodBarra.
    AceiteEtiqueta validarEtiquetaRastreabilidade();
    // Re-validation of CodBarra's box when it is registered: false (v_erro set) when refused.
    bool validarEtiqueta();

    bool exigeSobra();
    bool materiaPrimaEmOrdemAtiva();
    // The entry mode for the board order's table and a product: label reading and check weighing as the order
    // sets them, and the scale alone for products moved without labels.
    FormaEntradaDefinida definirFormaEntrada(const QString& codigoProduto);
    static bool semQuarteio(Database& db, const QString& numeroCaixa);

    // The box number of a code: a quarter code is its own box number, any other code is cut by the barcode
    // parameters.
    // The most pieces a hook takes: PECAS_MAXIMA_GANCHEIRA, or the piece spinner's own range (1 to 12) when the
    // parameter is missing or below 1. The spinner and the label check share it.
    static constexpr int kPecasGancheiraSemParametro = 12;
    static int pecasMaximas(const QVariant& pecasMaximaGancheira);
    static std::optional<QString> numeroCaixaDoCodigo(Database& db, const QVariant& codigoEmpresa,
                                                      const QString& codigo);

private:
    enum class Modo { Leitura, Registro };
    AceiteEtiqueta caixa(Modo modo);
    void recusaVerificacao(const QString& texto, int fonte, EstiloRecusa estilo = EstiloRecusa::TextoGrande,
                           bool marcaGancheira = true, bool marcaErro = true);
    void recusaLeitor(const QString& texto);
    // The box's inspection service (SIF) differs from the order's: refused (true) with its message.
    bool sifRecusado(const QVariantMap& caixa);
    void mensagem(const QString& texto, int fonte, bool som);
    void rearmaManual();
    QDate hoje();

    Database& db_;
    const ContextoLeitura& ctx_;
    EstadoLeitura& estado_;
    InterfaceLeitura& ui_;
};
