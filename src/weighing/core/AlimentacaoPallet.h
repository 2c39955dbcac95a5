#pragma once
// Feeding an ordinary pallet into deboning (lerPallet): every box is checked first (product family, destination
// of quarter boxes), then, in one transaction, every box goes through the station's label check and the suite's
// deboning package creates one weighing per box, and the pallet is dismantled. All or nothing: a failing box
// leaves no weighing and the pallet whole. No message is shown while the transaction is open: they are collected
// and returned, in order, for the station to show once it has ended. UI thread; progress is reported after
// every box so that the window can move its bar and repaint (its label edit stays disabled meanwhile).
#include "platform/Database.h"
#include "suite/RotinasPallet.h"
#include "weighing/core/EstadoLeitura.h"
#include "weighing/core/Pallet.h"

#include <functional>

struct PedidoAlimentacaoPallet {
    qlonglong idPallet = 0;
    QVariant idFamilia;       // the board order's family
    QString descricaoFamilia; // its DESC_FAMILIA, for the family message
    // The deboning package's arguments (the pallet id is taken from the pallet's rows).
    Suite::ParametrosPallet pacote;
    // The product edit's exit handler for a box's product; false: refused (its message already recorded). Unset:
    // the product is only taken into the reading's context.
    std::function<bool(const QString& codigoProduto)> trocaProduto;
    ProgressoPallet progresso;
};

struct ResultadoAlimentacaoPallet {
    enum Situacao {
        NaoEncontrado, // no box: "Não foi encontrado o Pallet ..."; the label edit is re-armed
        ForaDaFamilia, // products outside the order's family: the station goes back to the order it was on
        Recusado,      // a check refused a box: rolled back, grids refreshed, entry data cleared
        Falhou,        // an error inside the transaction: rolled back, `erro` shown in a box titled "Erro"
        Alimentado,    // committed: one weighing per box, the pallet dismantled
    };
    Situacao situacao = NaoEncontrado;
    std::vector<Recusa> mensagens; // to show after the transaction, in order
    QString erro;                  // Falhou: the text for the "Erro" box (Pallet::textoErroProcesso)
    int pesagens = 0;              // Alimentado: weighings created
    int caixas = 0;                // the pallet's boxes found
};

class AlimentacaoPallet
{
public:
    // `contexto` is the station's; the routine works on its own copy (the product edit moves with the boxes).
    AlimentacaoPallet(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado);

    ResultadoAlimentacaoPallet lerPallet(const PedidoAlimentacaoPallet& pedido);

    static QString textoNaoEncontrado(qlonglong idPallet);
    static QString textoIgnorarPesagem();
    static QString textoForaDaFamilia(const QString& produtos, const QString& familia);

private:
    // The destination checks of a quarter box ("R"); false: refused (v_erro set).
    bool destinoQuarteio(const CaixaPallet& c);

    Database& db_;
    ContextoLeitura ctx_;
    EstadoLeitura& estado_;
    ColetorRecusas coletor_;
};
