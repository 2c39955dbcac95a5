#pragma once
// What a pallet or hook-rack reading leaves loaded in the station until its weighing (CargasLeitura, owned by the
// station's model), and the confirmation's side of it (VerificacoesEstacao): the destination checks of the label
// read, and the registration of a loaded tendal pallet or grouped lot inside the confirmation, its messages shown
// only once its transaction has ended. One per station; UI thread.
#include "weighing/core/ConfirmacaoPesagem.h"
#include "weighing/core/ListaEtiquetasLidas.h"
#include "weighing/core/PalletAgrupadoLote.h"
#include "weighing/core/PalletTendal.h"

#include <memory>
#include <optional>

class FluxoLeitura;
class SessaoEstacao;
class TelaLeituraEstacao;

struct CargasLeitura {
    std::optional<CargaPalletTendal> tendal;     // a tendal pallet waits for its weighing (vLendoPalletTendal)
    std::optional<CargaPalletAgrupado> agrupado; // a grouped lot waits for its weighing (vLendoPalletAgrupadoPorLote)
    // The hook-rack label list while "Etiquetas Lidas" exists; its window follows it.
    std::unique_ptr<ListaEtiquetasLidas> lista;
    void esquecePallets()
    {
        tendal.reset();
        agrupado.reset();
    }
};

class VerificacoesEstacao : public VerificacoesLeitura
{
public:
    VerificacoesEstacao(SessaoEstacao& sessao, TelaLeituraEstacao& tela, FluxoLeitura& fluxo);

    bool exigenciasDestino(const QString& banda) override;
    std::optional<QDate> dataAbateExigida() override;
    void registraPalletTendal(const QString& etiqueta, Peso peso) override;
    void registraPalletAgrupado(const QString& etiqueta, Peso peso) override;

private:
    // The confirmation's request with the product's key: what each box's registration starts from.
    PedidoRegistro base() const;
    // After the pallet's transaction: its refusals, the stop of the registration, the error box.
    void mostra(const std::vector<Recusa>& mensagens, const std::optional<ParadaRegistro>& parada, const QString& erro);

    SessaoEstacao& sessao_;
    TelaLeituraEstacao& tela_;
    FluxoLeitura& fluxo_;
};
