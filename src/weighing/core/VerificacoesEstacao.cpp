/*
 * Registers a weighed pallet, either hung or grouped, and answers two reading checks by passing
 * them to the reading flow. Both registrations take the load from the session, build a request
 * with base(), run the registration with the screen's current context, and then show its messages
 * through mostra(). Only after that do they set the error state and let the screen move on, so the
 * load must be in the session before either is called.
 */
#include "weighing/core/VerificacoesEstacao.h"

#include "platform/Database.h"
#include "platform/Query.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"

VerificacoesEstacao::VerificacoesEstacao(SessaoEstacao& sessao, TelaLeituraEstacao& tela, FluxoLeitura& fluxo)
    : sessao_(sessao), tela_(tela), fluxo_(fluxo)
{
}

bool VerificacoesEstacao::exigenciasDestino(const QString& banda)
{
    return fluxo_.exigenciasDestino(banda);
}

std::optional<QDate> VerificacoesEstacao::dataAbateExigida()
{
    return fluxo_.dataAbateExigida();
}

PedidoRegistro VerificacoesEstacao::base() const
{
    PedidoRegistro p = fluxo_.pedido();
    p.codigoProduto = sessao_.produto().codigo;
    // The query runs only when the flow's request carries no product sequence; one already set is
    // kept as it is.
    if (p.sequencialProduto.isNull()) {
        Query q(Database::dataBase(), QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VALTA_VEN.PRODUTO WHERE "
                                                     "CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q.bind(QStringLiteral("CODIGO_PRODUTO"), p.codigoProduto.trimmed());
        p.sequencialProduto = q.scalar();
    }
    return p;
}

void VerificacoesEstacao::mostra(const std::vector<Recusa>& mensagens, const std::optional<ParadaRegistro>& parada,
                                 const QString& erro)
{
    // One result can fill all three, and they are shown in this order: refusals, stop, error.
    for (const Recusa& m : mensagens)
        tela_.recusa(m);
    if (parada)
        tela_.recusa(Recusa{parada->texto, parada->fonte, EstiloRecusa::TextoGrande, true, false, false});
    if (!erro.isEmpty())
        tela_.recusa(Recusa{erro, 0, EstiloRecusa::Erro, false, false, false});
}

void VerificacoesEstacao::registraPalletTendal(const QString&, Peso peso)
{
    CargasLeitura& cargas = sessao_.cargas();
    if (!cargas.tendal)
        return;
    // The lines are taken out before the session forgets its pallets, and they are gone from it
    // even if the registration then fails.
    const std::vector<LinhaPalletTendal> linhas = std::move(cargas.tendal->linhas);
    cargas.esquecePallets();
    const ContextoLeitura ctx = tela_.contextoLeitura();
    PalletTendal tendal(Database::dataBase(), ctx, sessao_.leitura());
    // Each share meets the product's weight limits; inside the pallet's transaction a share outside them is refused
    // (no release dialog can be shown there) and the pallet rolls back.
    const DadosPesagem& d = sessao_.pesagem();
    const ConfirmacaoPesagem::Limites limites{d.pesoMedioProduto, d.ordem.limitePesoMinimo, d.ordem.limitePesoMaximo};
    const ResultadoPalletTendal r = tendal.registrar(
        base(), linhas, peso, [&limites](Peso parte) { return limites.recusa(parte); },
        [this](int feitos, int total) { tela_.progressoPallet(feitos, total); });
    // The pallet's transaction has ended: its messages now, then the station takes the next label.
    tela_.progressoPallet(0, 0);
    mostra(r.mensagens, r.parada, r.erro);
    cargas.lista.reset();
    tela_.ocultaListaEtiquetas();
    tela_.setErro(!r.registrado);
    tela_.aposPallet();
}

void VerificacoesEstacao::registraPalletAgrupado(const QString&, Peso peso)
{
    CargasLeitura& cargas = sessao_.cargas();
    if (!cargas.agrupado)
        return;
    const CargaPalletAgrupado carga = *cargas.agrupado;
    // A weight the group cannot give leaves the group loaded for another weighing.
    const bool pesoAceito = peso > Peso() && !carga.linhas.empty() && peso <= carga.linhas.front().pesoTotal;
    // The weight is compared with the first line's pesoTotal: if that is 500, then 500 is accepted
    // and 501 is not. The empty check must come before front().
    if (pesoAceito)
        cargas.esquecePallets();
    const ContextoLeitura ctx = tela_.contextoLeitura();
    PalletAgrupadoLote agrupado(Database::dataBase(), ctx, sessao_.leitura());
    // Called even for a weight not accepted above, so that the result supplies the messages shown.
    const ResultadoPalletAgrupado r = agrupado.registrar(base(), carga, peso);
    mostra(r.mensagens, r.parada, r.erro);
    tela_.setErro(!r.registrado);
    // Returning here keeps the label list on screen along with the loaded group.
    if (!pesoAceito)
        return;
    cargas.lista.reset();
    tela_.ocultaListaEtiquetas();
    tela_.aposPallet();
}
