#pragma once
// Which production order a label read at the station belongs to: the order of the label's slaughter lot (boards
// whose orders are picked by the lot printed on the label) or the one started order of the line and day whose raw
// material is the read box's product. No widgets: refusals go to InterfaceLeitura as the reading's refusals do,
// the order found comes back for the station to move to. UI thread; reads only.
#include "platform/Database.h"
#include "weighing/core/EstadoLeitura.h"

#include <optional>

// The order the station moves to (locates it in its order list, selects it and shows its production table).
struct OrdemLocalizada {
    QVariant idOrdemProducao;
    QVariant idTabelaPcp;
    QString codigoProduto;     // the order's product, for the product edit
    QString formaMovimentacao; // that product's movement form
};

class LocalizacaoOrdem
{
public:
    LocalizacaoOrdem(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado, InterfaceLeitura& ui);

    struct Resultado {
        bool recusada = false; // refused with a message: the reading ends here
        std::optional<OrdemLocalizada> ordem;
    };

    // The order of the slaughter lot of record `idRegistroAbate` with that product on the board's day (and, when
    // production is controlled per terminal, tied to this terminal); only on boards that pick orders by the
    // label's lot and where the slaughter date must match.
    Resultado localizarOrdemPorLoteAbate(qlonglong sequencialProduto, qlonglong idRegistroAbate);
    // The one started order of the line and day whose product is the product of the box last opened
    // (EstadoLeitura::caixa); only where the board parameter asks for it.
    Resultado localizarOrdemMateriaPrima();

    // The reading's context once the station works on `ordem`: that order's rows (the product edit is the
    // caller's).
    static void trocaOrdem(Database& db, ContextoLeitura& contexto, const OrdemLocalizada& ordem);

private:
    void recusaLeitor(const QString& texto);

    Database& db_;
    const ContextoLeitura& ctx_;
    EstadoLeitura& estado_;
    InterfaceLeitura& ui_;
};
