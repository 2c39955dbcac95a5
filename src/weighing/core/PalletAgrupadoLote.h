#pragma once
// Products grouped by lot ("OP"/"RP" labels): every open box of one product of a production table or of a
// reception, weighed together. Loading (alimentarPalletAgrupadoPorLote) writes nothing; the weighing takes one
// box of exactly the weight, or the boxes in order until the weight is reached, splits those into a box of the
// weight and a box of the rest, and registers the first, all in one transaction (all or nothing; messages
// collected and returned). Also the search for the grouped labels of a product (btnOpClick). UI thread.
#include "devices/CodigoEtiqueta.h"
#include "platform/Database.h"
#include "weighing/core/EstadoLeitura.h"
#include "weighing/core/Pallet.h"
#include "weighing/core/RegistroPesagem.h"

#include <QDateTime>
#include <functional>
#include <optional>

// One row of cdsPalletAgrupadoPorLote.
struct LinhaPalletAgrupado {
    QString tipo;             // "OP" or "RP"
    qlonglong idEtiqueta = 0; // the box (ID_LOTE_ENTRADA)
    QString codbarEtiqueta;   // the box number
    QDateTime dataProducao;
    QString codigoProduto;
    Peso pesoLoteEntrada;
    Peso pesoTotalPallet;   // of the box's pallet ("OP") or reception ("RP")
    Peso pesoTotal;         // of the whole group
    qlonglong idPallet = 0; // the pallet ("OP") or the reception ("RP")
};

struct CargaPalletAgrupado {
    bool carregado = false;
    QString tipo;          // vTipoEtqAgrupadaPorLote
    QString codigoProduto; // the first box's product, for the product edit
    std::vector<LinhaPalletAgrupado> linhas;
    std::vector<Recusa> mensagens;
};

// Which boxes a weight takes: the first box of exactly that weight, else the boxes in order until their sum
// reaches it. Empty when the weight is not positive or more than all of them.
struct EscolhaCaixas {
    bool exata = false;
    std::vector<std::size_t> indices;
};
EscolhaCaixas escolheCaixas(const std::vector<Peso>& pesos, Peso peso);

struct ResultadoPalletAgrupado {
    bool registrado = false;
    std::vector<qlonglong> idsPesagem;
    qlonglong idCaixaPesada = 0; // the box the weighing consumed (the one taken, or the new box of the weight)
    QString numeroCaixaPesada;
    std::vector<Recusa> mensagens;
    std::optional<ParadaRegistro> parada;
    QString erro; // an error rolled everything back: the "Erro" box's text
};

// One grouped label offered by the search: key, production date, weight shown, the label.
struct EtiquetaAgrupada {
    qlonglong chave = 0;
    QDateTime dataProducao;
    QString peso;     // "1.234,500" as the search shows it
    QString etiqueta; // "OP" or "RP" + 9 + 8 digits
};

class PalletAgrupadoLote
{
public:
    PalletAgrupadoLote(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado);

    static QString textoNaoEncontrado();
    static QString textoSemEtiquetas();
    static QString textoPesoZero();
    static QString textoPesoMaior();
    static QString textoFalhaNovaPesagem();
    static QString textoInformeProduto();

    // Q_PalletAgrupadoPorLote for a code, the boxes of the station order's tracked reception item only
    // (`idRastreioOrigem`, 0: any).
    std::vector<LinhaPalletAgrupado> caixas(const CodigoAgrupadoLote& codigo, const QVariant& idRastreioOrigem);
    // alimentarPalletAgrupadoPorLote: only in mode "Leitor e Balança".
    CargaPalletAgrupado carregar(const QString& codigo, const QVariant& idRastreioOrigem);

    // The weighing of `peso` over the loaded boxes, registered as the station registers a read box (`base`);
    // `limite` as for the tendal pallet. Starts a transaction unless one is open.
    ResultadoPalletAgrupado registrar(const PedidoRegistro& base, const CargaPalletAgrupado& carga, Peso peso,
                                      const std::function<QString(Peso)>& limite = {});

    // btnOpClick's search: the grouped labels of a product, production tables first. Empty product: the
    // warning instead (`aviso` set).
    static std::vector<EtiquetaAgrupada> buscaEtiquetas(Database& db, const QString& codigoProduto,
                                                        QString* aviso = nullptr);

private:
    // The taken boxes become a box of `peso` and one of the rest; the new box of `peso` (id, number), or none.
    std::optional<std::pair<qlonglong, QString>> divide(const QString& tipo, const std::vector<qlonglong>& ids,
                                                        Peso peso, const QString& usuario);

    Database& db_;
    ContextoLeitura ctx_;
    EstadoLeitura& estado_;
    ColetorRecusas coletor_;
};
