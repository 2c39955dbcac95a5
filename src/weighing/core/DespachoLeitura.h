#pragma once
// The station's one label handler without its window: a read code is trimmed, classified and sent down its
// route (quarter, box, hook, pallet, grouped lot), checked, and either refused through InterfaceLeitura (reader
// refusal, label refusal or check refusal) or accepted with what the station is to fill and start. Pallet and
// grouped-by-lot codes are refused with a clear message: their feeding is not part of this station yet.
// UI thread. Reads only, except that a hook's transaction is opened here and its boxes are registered in it
// through the station's confirmation.
#include "platform/Database.h"
#include "weighing/core/LocalizacaoOrdem.h"
#include "weighing/core/VerificacaoEtiqueta.h"

#include <functional>

// One box of a hook: the station's reading fields as its checks left them, and what they accepted.
struct CaixaGancheira {
    EstadoLeitura estado;
    AceiteEtiqueta aceite;
};

struct ResultadoDespacho {
    bool processado = false;    // a non-empty code went down a route
    bool abortado = false;      // ended without a message of its own (origin refused, already shown)
    bool leitorRecusou = false; // a reader refusal: the reading ends with it, the station is left as it stands
    QString produtoLido;        // put into the product edit and run its exit handler (the box's product)
    // The order the label belongs to: the station moves to it before it takes the product.
    std::optional<OrdemLocalizada> ordemLocalizada;
    QString etiquetaLida;  // shown in the label edit (a quarter found by its record, side and piece)
    AceiteEtiqueta aceite; // accepted: what to fill and how to start the weighing
    // Hook reading: the checks of each box, in order; the reading stops at the first box that marks a hook error.
    std::vector<CaixaGancheira> caixasGancheira;
    bool gancheiraDesfeita = false;  // the hook's transaction was rolled back: grids and entry data to refresh
    bool loteEncerrado = false;      // the order's raw-material lot is closed: the station's inputs are locked
    std::optional<qlonglong> pallet; // a "P" code: the pallet to load or feed (0: its id is not a number)
    QString agrupado;                // an "OP"/"RP" code in mode "Leitor e Balança": the grouped lot to load
};

// Registers one accepted box of a hook inside the hook's transaction (the station fills its fields from `caixa`
// and runs its confirmation). True when the box's weighing was registered.
using RegistraCaixaGancheira = std::function<bool(const CaixaGancheira& caixa)>;

class DespachoLeitura
{
public:
    DespachoLeitura(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado, InterfaceLeitura& ui);

    // DataPacketLeitorPacket's dispatch of one code as read (untrimmed).
    ResultadoDespacho despachar(const QString& lido);
    // How the boxes of a hook are registered; without it a hook's boxes are only checked.
    void setRegistraCaixaGancheira(RegistraCaixaGancheira f) { registraGancheira_ = std::move(f); }

private:
    ResultadoDespacho despacharCodigo(const QString& lido);
    void recusaRotulo(const QString& texto, int fonte);
    void recusaLeitor(const QString& texto);
    bool produtoSemEtiqueta(const QVariantMap& caixa, ResultadoDespacho& r);
    void gancheira(ResultadoDespacho& r);
    void processarEtiquetaLida(ResultadoDespacho& r);
    // The order's product is quartered automatically: it goes into the product edit, and the reading goes on only
    // while a tendal production table of the company is active. False: stop here.
    bool quarteioAutomatico(ResultadoDespacho& r, bool& automatico);
    // A product for the product edit, unless products may be reclassified and the edit is already filled; the
    // checks that follow see it there.
    void poeProduto(ResultadoDespacho& r, const QString& codigo, const QString& formaMovimentacao);
    // Applies what an order lookup found: the station moves to the order (unless a pallet is being checked) and
    // takes its product. False: refused, the reading ends.
    bool aplicaLocalizacao(ResultadoDespacho& r, const LocalizacaoOrdem::Resultado& l);
    // Q_BuscaProdutoQuarteio: the box of a 16-position quarter code, through its quarter or by its number.
    QVariantMap buscaProdutoQuarteio(const QString& codigo);

public:
    // ordemTendalAtiva: the newest active tendal table of the line's company into idTabelaPcpTendal; without
    // one, the refusal and false.
    bool ordemTendalAtiva();

private:
    Database& db_;
    ContextoLeitura ctx_; // a copy: the reading may move the station to another order
    EstadoLeitura& estado_;
    InterfaceLeitura& ui_;
    RegistraCaixaGancheira registraGancheira_;
    bool leitorRecusou_ = false;
};
