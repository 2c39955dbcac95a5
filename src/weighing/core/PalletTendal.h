#pragma once
// A tendal pallet (every box of a tendal product line) weighed as one piece: loading its boxes for the weighing
// (alimentarPalletTendal) and registering the weighing, the weight split over the boxes by their share and the
// pallet dismantled, all or nothing. Loading writes nothing. Registration runs in one transaction and shows
// nothing while it is open: what a check or a limit refused comes back for the station to show. UI thread;
// progress after every box.
#include "platform/Database.h"
#include "weighing/core/EstadoLeitura.h"
#include "weighing/core/Pallet.h"
#include "weighing/core/RegistroPesagem.h"

#include <functional>
#include <optional>

// One row of cdsPalletTendal.
struct LinhaPalletTendal {
    qlonglong idEtiqueta = 0; // the box (ID_LOTE_ENTRADA)
    QString codbarEtiqueta;   // the box number
    QString codigoProduto;
    Peso pesoLoteEntrada;
    Peso pesoTotal;
    qlonglong idPallet = 0;
};

struct CargaPalletTendal {
    bool carregado = false;  // a tendal pallet is loaded: the station waits for the weighing (Pesando)
    bool encontrado = false; // the pallet has boxes (not found: "Pallet não Encontrado!", v_erro)
    QString codigoProduto;   // the first box's product, for the product edit
    std::vector<LinhaPalletTendal> linhas;
    std::vector<Recusa> mensagens; // refusals, in order
};

struct ResultadoPalletTendal {
    bool registrado = false; // committed (or left to the caller's open transaction): one weighing per box
    std::vector<qlonglong> idsPesagem;
    std::vector<Recusa> mensagens;
    std::optional<ParadaRegistro> parada; // the registration stopped (its message to show)
    QString erro;                         // an error rolled everything back: the "Erro" box's text
};

class PalletTendal
{
public:
    PalletTendal(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado);

    static QString textoNaoEncontrado();

    // alimentarPalletTendal for pallet `idPallet` of a "P" code, the board order's family: the rows to weigh,
    // when every box is of a tendal line and the quarter boxes pass their destination check. Only in mode
    // "Leitor e Balança"; otherwise nothing is loaded (the pallet is fed as an ordinary one).
    CargaPalletTendal carregar(qlonglong idPallet, const QVariant& idFamilia, const ProgressoPallet& progresso = {});

    // The weighing of the loaded pallet: `peso` split over the rows; each box checked again (validarEtiqueta),
    // `limite` (the station's weight limits of one piece: a refusal text, or empty) and registered with its
    // share as the station registers a read box (`base`); then the pallet is dismantled. Starts a transaction
    // unless one is open (then the caller commits or rolls back by `registrado`).
    ResultadoPalletTendal registrar(const PedidoRegistro& base, const std::vector<LinhaPalletTendal>& linhas, Peso peso,
                                    const std::function<QString(Peso parte)>& limite = {},
                                    const ProgressoPallet& progresso = {});

private:
    Database& db_;
    ContextoLeitura ctx_;
    EstadoLeitura& estado_;
    ColetorRecusas coletor_;
};
