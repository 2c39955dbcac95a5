#include "weighing/core/FluxoLeitura.h"

#include "devices/LeitorCodigo.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/Database.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/VerificacaoDestino.h"

FluxoLeitura::FluxoLeitura(SessaoEstacao& sessao, LeitorCodigo& leitor, TBalanca& balanca, TelaLeituraEstacao& tela)
    : sessao_(sessao), leitor_(leitor), balanca_(balanca), tela_(tela)
{
}

void FluxoLeitura::aplicaAceite(const AceiteEtiqueta& a)
{
    if (a.formaEntrada)
        tela_.aplicaFormaEntrada(*a.formaEntrada);
    if (!a.aceita)
        return;
    if (!a.codigoProduto.isEmpty() && a.codigoProduto != sessao_.produto().codigo) {
        // The product edit refused the box's product: no weighing starts on it.
        if (!tela_.entraProduto(a.codigoProduto)) {
            sessao_.esqueceCaixa();
            return;
        }
    }
    if (!a.descricaoProduto.isEmpty())
        sessao_.setProdutoEncontrado(a.descricaoProduto, sessao_.produto().formaMovimentacao);
    tela_.preencheCaixa(a);
    if (a.abrirPesagem && !sessao_.pesagemAberta())
        tela_.abrePesagem();
    if (a.acao == AceiteEtiqueta::Aguardar)
        tela_.mostraAguardando();
    else if (a.acao == AceiteEtiqueta::Confirmar)
        tela_.confirma();
}

bool FluxoLeitura::registraCaixaGancheira(const CaixaGancheira& c)
{
    EstadoLeitura& l = sessao_.leitura();
    l = c.estado;
    l.lendoGancheira = true;
    tela_.mostraEtiqueta(l.codBarra);
    tela_.esqueceConfirmacao();
    l.codigoAceito = l.codBarra;
    aplicaAceite(c.aceite);
    return tela_.caixaRegistrada();
}

void FluxoLeitura::ler(const QString& lido)
{
    EstadoLeitura& l = sessao_.leitura();
    l.codBarra = lido.trimmed();
    tela_.mostraEtiqueta(l.codBarra.toUpper());
    // A label arms the next weighing. While "Peso Confirmado!" still shows, the flag stays as the confirmation
    // left it: clearing it would let a box read in that moment pass without being registered.
    if (!sessao_.painelConfirmado())
        sessao_.setNovaPesagem(true);
    if (!l.codBarra.isEmpty()) {
        leitor_.descartarNulosLeitor();
        l.erroUSB = leitor_.erroUSB;
        const ContextoLeitura ctx = tela_.contextoLeitura();
        DespachoLeitura despacho(Database::dataBase(), ctx, l, tela_);
        despacho.setRegistraCaixaGancheira([this](const CaixaGancheira& c) { return registraCaixaGancheira(c); });
        const ResultadoDespacho r = despacho.despachar(lido);
        leitor_.erroUSB = l.erroUSB;
        tela_.setErro(l.vErro);
        if (!r.etiquetaLida.isEmpty())
            tela_.mostraEtiqueta(r.etiquetaLida.toUpper());
        if (r.ordemLocalizada)
            tela_.mudaOrdem(r.ordemLocalizada->idOrdemProducao);
        AceiteEtiqueta aceite = r.aceite;
        // The box's product goes into the product edit (the order just taken may have emptied it).
        if (!r.produtoLido.isEmpty() && (sessao_.produto().codigo.isEmpty() || ctx.reclasProdutosEntrDesossa == 0)) {
            const bool erroLeitura = tela_.erro();
            // A product the product edit refused ends the reading: its box is neither accepted nor kept.
            if (!tela_.entraProduto(r.produtoLido)) {
                aceite = AceiteEtiqueta();
                sessao_.esqueceCaixa();
            }
            tela_.setErro(tela_.erro() || erroLeitura);
        }
        if (r.loteEncerrado)
            tela_.bloqueiaEntradas();
        if (r.abortado)
            tela_.mostraEtiqueta(QString());
        // A reader refusal emptied the label edit and the entry data: nothing more of this reading runs.
        if (r.abortado || r.leitorRecusou)
            return;
        if (r.gancheiraDesfeita)
            tela_.desfazLeitura();
        if (aceite.aceita)
            l.codigoAceito = l.codBarra;
        aplicaAceite(aceite);
        // The label of the box just registered, read again while that box still lies on the scale, does not
        // start a second weighing.
        if (!tela_.erro() && balanca_.PesoEstavel() && !l.ultimoCodigoConfirmado.isEmpty() &&
            l.ultimoCodigoConfirmado == l.codBarra)
            sessao_.setNovaPesagem(false);
        const bool leitor = sessao_.formaEntrada() == EntradaLeitor;
        const bool manual = tela_.manualMarcado();
        if (!manual)
            tela_.focoAposLeitura(leitor);
        leitor_.liberarLeitor();
        if (!manual && leitor)
            tela_.rearmaEtiqueta();
        l.codBarra.clear();
    }
    if (tela_.manualMarcado() && tela_.manualVisivel() && sessao_.formaEntrada() == EntradaLeitor)
        tela_.desmarcaManual();
    if (sessao_.modoBalanca()) {
        sessao_.setPesando(!tela_.erro());
        sessao_.validaNovaPesagem();
    }
}

bool FluxoLeitura::exigenciasDestino(const QString& banda)
{
    const ContextoLeitura ctx = tela_.contextoLeitura();
    VerificacaoDestino v(Database::dataBase(), ctx, sessao_.leitura(), tela_);
    const bool aceito = v.validarExigenciasDestino(banda);
    destinoLido_ = v.destino();
    leitor_.erroUSB = leitor_.erroUSB || sessao_.leitura().erroUSB;
    return aceito;
}

std::optional<QDate> FluxoLeitura::dataAbateExigida()
{
    const ContextoLeitura ctx = tela_.contextoLeitura();
    return VerificacaoDestino(Database::dataBase(), ctx, sessao_.leitura(), tela_).dataAbateExigida();
}

void FluxoLeitura::preencheVerificacaoCaixa(PedidoRegistro& r)
{
    recusasPendentes_.clear();
    // Read once, before the registration's transaction opens, for every piece it checks.
    r.validarExigenciasDestinoCaixa =
        [this, ctx = tela_.contextoLeitura()](const QString& numeroCaixa, const QVariant& idRegistroAbate,
                                              const QString& banda, const QVariant& idCarcacaPesagem) {
            struct Coleta : InterfaceLeitura {
                std::vector<Recusa>& r;
                explicit Coleta(std::vector<Recusa>& v) : r(v) {}
                void recusa(const Recusa& x) override { r.push_back(x); }
            } coleta(recusasPendentes_);
            EstadoLeitura estado = sessao_.leitura();
            return VerificacaoDestino(Database::dataBase(), ctx, estado, coleta)
                .validarExigenciasDestinoCaixa(numeroCaixa, idRegistroAbate.toLongLong(), banda,
                                               idCarcacaPesagem.toLongLong());
        };
}

void FluxoLeitura::mostraRecusasPendentes()
{
    const std::vector<Recusa> recusas = std::move(recusasPendentes_);
    recusasPendentes_.clear();
    for (const Recusa& r : recusas)
        tela_.recusa(r);
}
