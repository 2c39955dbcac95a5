/*
 * Takes a label code from the reader through its checks to an accepted box, an open weighing or a
 * loaded pallet, telling the window at each step what to show. A reading enters at ler(), which
 * has DespachoLeitura interpret the code, then settles order, product, pallet and hook-rack list,
 * in that order, before aplicaAceite() acts on the outcome. The session's EstadoLeitura is shared
 * by reference along this path, while the context is a snapshot taken per reading. Refusals found
 * while a box is being registered are held back and shown afterwards by mostraRecusasPendentes().
 */
#include "weighing/core/FluxoLeitura.h"

#include "devices/CodigoEtiqueta.h"
#include "devices/LeitorCodigo.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/Database.h"
#include "weighing/core/ListaEtiquetasLidas.h"
#include "weighing/core/PalletTendal.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/VerificacaoDestino.h"
#include "weighing/core/VerificacoesEstacao.h"

#include <QCoreApplication>

namespace
{

QString tr(const char* texto)
{
    return QCoreApplication::translate("FluxoLeitura", texto);
}

} // namespace

FluxoLeitura::FluxoLeitura(SessaoEstacao& sessao, LeitorCodigo& leitor, TBalanca& balanca, TelaLeituraEstacao& tela)
    : sessao_(sessao), leitor_(leitor), balanca_(balanca), tela_(tela),
      verificacoes_(std::make_unique<VerificacoesEstacao>(sessao, tela, *this))
{
}

// Defined where the header of VerificacoesEstacao is included, because a unique_ptr needs the
// complete type to delete it.
FluxoLeitura::~FluxoLeitura() = default;

VerificacoesLeitura& FluxoLeitura::verificacoes()
{
    return *verificacoes_;
}

QString FluxoLeitura::textoFormaEntradaPallet()
{
    return tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! ");
}

QString FluxoLeitura::textoEtiquetaJaLida()
{
    return tr("Etiqueta já Lida!");
}

QString FluxoLeitura::textoGancheiraCompleta(int pecas)
{
    return tr("Já foram lidas todas as ") + QString::number(pecas) + tr(" etiquetas informadas na Gancheira!") + u'\n' +
           tr("Pese o Produto ou aumente a quantidade de Peças da Gancheira.");
}

// Carries an acceptance to the window in a fixed order: entry mode, product, description, box
// data, weighing, then the wait or the confirmation. Each step relies on the ones before it, so a
// confirmation finds the product entered and the weighing open.
void FluxoLeitura::aplicaAceite(const AceiteEtiqueta& a)
{
    // The entry mode is applied even when the label was not accepted, so this stands before the
    // return below.
    if (a.formaEntrada)
        tela_.aplicaFormaEntrada(*a.formaEntrada);
    if (!a.aceita)
        return;
    // An empty code or the product already entered skips the product edit, whose handler could
    // otherwise disturb the entry under way.
    if (!a.codigoProduto.isEmpty() && a.codigoProduto != sessao_.produto().codigo) {
        // The product edit refused the box's product: no weighing starts on it.
        if (!tela_.entraProduto(a.codigoProduto)) {
            sessao_.esqueceCaixa();
            return;
        }
    }
    // The movement form is read here, after entraProduto(), so that it goes back unchanged with
    // the new description.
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

// Called back by DespachoLeitura while ler() is still inside despachar(), once for a box of a
// rack. It returns whether the window registered the box, which it can know because the previous
// confirmation is forgotten before aplicaAceite() runs.
bool FluxoLeitura::registraCaixaGancheira(const CaixaGancheira& c)
{
    EstadoLeitura& l = sessao_.leitura();
    // The assignment replaces the whole shared state, so the rack flag and the accepted code must
    // be set after it.
    l = c.estado;
    l.lendoGancheira = true;
    tela_.mostraEtiqueta(l.codBarra);
    tela_.esqueceConfirmacao();
    l.codigoAceito = l.codBarra;
    aplicaAceite(c.aceite);
    return tela_.caixaRegistrada();
}

// Runs one reading from raw code to released reader. A blank code skips the central block but
// still arms the next weighing, unless the confirmation panel shows, and still reaches the
// scale-mode update at the end.
void FluxoLeitura::ler(const QString& lido)
{
    // A pallet being fed lets the window repaint between its boxes: a code arriving then is not read.
    if (lendo_)
        return;
    lendo_ = true;
    // Resets the guard on every way out, including the early returns and an exception; otherwise
    // no later code would be read.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{lendo_};
    EstadoLeitura& l = sessao_.leitura();
    l.codBarra = lido.trimmed();
    tela_.mostraEtiqueta(l.codBarra.toUpper());
    // A label arms the next weighing. While "Peso Confirmado!" still shows, the flag stays as the confirmation
    // left it: clearing it would let a box read in that moment pass without being registered.
    if (!sessao_.painelConfirmado())
        sessao_.setNovaPesagem(true);
    if (!l.codBarra.isEmpty()) {
        leitor_.descartarNulosLeitor();
        // The reader's USB flag travels into the shared state here and is copied back after the
        // dispatch, so a refusal can change it on the way.
        l.erroUSB = leitor_.erroUSB;
        // A list the operator cancelled is dropped before the next label.
        CargasLeitura& cargas = sessao_.cargas();
        if (cargas.lista && cargas.lista->resultado() == ListaEtiquetasLidas::Resultado::Cancelado) {
            // The window holds a plain pointer to the list, so it is hidden before the list is
            // destroyed.
            tela_.ocultaListaEtiquetas();
            cargas.lista.reset();
        }
        // One snapshot serves the whole reading: later steps see the order, entry mode and piece
        // count as they stood before the dispatch.
        const ContextoLeitura ctx = tela_.contextoLeitura();
        const bool quarteio = classificaCodigo(aparaCodigo(lido)) == TipoCodigo::Quarteio;
        ResultadoDespacho r;
        // Quarter labels of a rack with several pieces are checked against the list first, so a
        // repeated or surplus label is never dispatched.
        if (!quarteio || !variasPecas(ctx) || cabeNaLista(aparaCodigo(lido), ctx)) {
            DespachoLeitura despacho(Database::dataBase(), ctx, l, tela_);
            despacho.setRegistraCaixaGancheira([this](const CaixaGancheira& c) { return registraCaixaGancheira(c); });
            r = despacho.despachar(lido);
        } else {
            // No dispatch took place, so r stays empty and this flag alone marks the reading as
            // refused.
            l.vErro = true;
        }
        leitor_.erroUSB = l.erroUSB;
        tela_.setErro(l.vErro);
        if (!r.etiquetaLida.isEmpty())
            tela_.mostraEtiqueta(r.etiquetaLida.toUpper());
        if (r.ordemLocalizada)
            tela_.mudaOrdem(r.ordemLocalizada->idOrdemProducao);
        // A copy, since a refused product below or the rack's list may still change what is
        // applied.
        AceiteEtiqueta aceite = r.aceite;
        // The box's product goes into the product edit (the order just taken may have emptied it).
        if (!r.produtoLido.isEmpty() && (sessao_.produto().codigo.isEmpty() || ctx.reclasProdutosEntrDesossa == 0)) {
            // Entering the product can reset the window's error flag. The dispatch's own refusal
            // is saved here and merged back afterwards, so an accepted product does not hide it.
            const bool erroLeitura = tela_.erro();
            // A product the product edit refused ends the reading: its box is neither accepted nor kept.
            if (!tela_.entraProduto(r.produtoLido)) {
                aceite = AceiteEtiqueta();
                sessao_.esqueceCaixa();
            }
            tela_.setErro(tela_.erro() || erroLeitura);
        }
        // Stands before the early return, so that a closed lot locks the inputs even when the
        // reading is aborted.
        if (r.loteEncerrado)
            tela_.bloqueiaEntradas();
        if (r.abortado)
            tela_.mostraEtiqueta(QString());
        // A reader refusal emptied the label edit and the entry data: nothing more of this reading runs.
        if (r.abortado || r.leitorRecusou)
            return;
        if (r.gancheiraDesfeita)
            tela_.desfazLeitura();
        if (r.pallet || !r.agrupado.isEmpty()) {
            if (r.pallet)
                lePallet(*r.pallet, ctx);
            else
                leAgrupado(r.agrupado, ctx);
            // The product edit's exit may have cleared the label edit: a loaded pallet is weighed on its code.
            if (sessao_.cargas().tendal || sessao_.cargas().agrupado)
                tela_.mostraEtiqueta(aparaCodigo(lido).toUpper());
        }
        // The list must take the label before aplicaAceite(): acrescentaNaLista() may withdraw the
        // opening and the action from this acceptance.
        if (aceite.aceita) {
            l.codigoAceito = l.codBarra;
            if (quarteio && variasPecas(ctx))
                acrescentaNaLista(aceite, ctx);
        }
        aplicaAceite(aceite);
        // The label of the box just registered, read again while that box still lies on the scale, does not
        // start a second weighing.
        if (!tela_.erro() && balanca_.PesoEstavel() && !l.ultimoCodigoConfirmado.isEmpty() &&
            l.ultimoCodigoConfirmado == l.codBarra)
            sessao_.setNovaPesagem(false);
        // Asked of the session again rather than taken from the snapshot, because the acceptance
        // may have just changed the entry mode.
        const bool leitor = sessao_.formaEntrada() == EntradaLeitor;
        const bool manual = tela_.manualMarcado();
        if (!manual)
            tela_.focoAposLeitura(leitor);
        leitor_.liberarLeitor();
        if (!manual && leitor)
            tela_.rearmaEtiqueta();
        // Cleared last, because the list, the accepted code and the comparison with the last
        // confirmed code all read it.
        l.codBarra.clear();
    }
    if (tela_.manualMarcado() && tela_.manualVisivel() && sessao_.formaEntrada() == EntradaLeitor)
        tela_.desmarcaManual();
    // In scale mode a refused reading leaves the station not weighing; the check of the new
    // weighing follows, once that state is set.
    if (sessao_.modoBalanca()) {
        sessao_.setPesando(!tela_.erro());
        sessao_.validaNovaPesagem();
    }
}

// Tries the pallet as one load first. If it neither loads nor raises an error, its boxes are fed
// one by one through alimentaPallet(). The context comes by value, so switching validandoPallet
// here does not reach the caller's copy.
void FluxoLeitura::lePallet(qlonglong idPallet, ContextoLeitura ctx)
{
    EstadoLeitura& l = sessao_.leitura();
    CargasLeitura& cargas = sessao_.cargas();
    cargas.esquecePallets();
    const PedidoAlimentacaoPallet base = tela_.pedidoPallet();
    // The order is kept while the pallet's boxes are checked: a box never moves the station.
    ctx.validandoPallet = true;
    CargaPalletTendal carga = PalletTendal(Database::dataBase(), ctx, l).carregar(idPallet, base.idFamilia);
    // Saved before the product edit and the message windows run, as their handlers may touch the
    // shared state.
    const bool erro = l.vErro;
    // A product refused by the edit cancels the load, but the load's messages are still shown.
    if (!carga.codigoProduto.isEmpty() && !tela_.entraProduto(carga.codigoProduto))
        carga.carregado = false;
    for (const Recusa& m : carga.mensagens)
        tela_.recusa(m);
    if (carga.carregado) {
        // One weighing for the whole pallet: it opens for the scale.
        cargas.tendal = std::move(carga);
        l.vLendoPallet = false;
        tela_.setErro(false);
        if (!sessao_.pesagemAberta())
            tela_.abrePesagem();
        tela_.mostraAguardando();
        return;
    }
    if (erro || tela_.erro()) {
        l.vLendoPallet = false;
        tela_.setErro(true);
        return;
    }
    // Feeding box by box needs the reader entry mode, except with stock control version 2. With
    // version 1, reader-and-scale is refused here; with version 2 the same mode goes on to the
    // feeding.
    if (ctx.formaEntrada != EntradaLeitor && ctx.versaoControleEstoque != 2) {
        l.vLendoPallet = false;
        l.codBarra.clear();
        tela_.recusa(Recusa{textoFormaEntradaPallet(), 20, EstiloRecusa::TextoGrande, true, true, false});
        return;
    }
    ctx.validandoPallet = false;
    alimentaPallet(idPallet, ctx, base);
}

// Feeds the pallet's boxes through AlimentacaoPallet, with the window supplying product changes
// and progress. Messages are collected in the result and shown after lerPallet() returns, so no
// message window holds its transaction open.
void FluxoLeitura::alimentaPallet(qlonglong idPallet, const ContextoLeitura& ctx, const PedidoAlimentacaoPallet& base)
{
    EstadoLeitura& l = sessao_.leitura();
    const QVariant ordemAntes = ctx.idOrdemProducao;
    PedidoAlimentacaoPallet p = base;
    p.idPallet = idPallet;
    p.trocaProduto = [this](const QString& codigo) { return tela_.entraProduto(codigo); };
    p.progresso = [this](int feitos, int total) { tela_.progressoPallet(feitos, total); };
    // The progress calls let the window repaint during the feeding, so the label edit stays
    // disabled until it ends.
    tela_.habilitaEtiqueta(false);
    const ResultadoAlimentacaoPallet r = AlimentacaoPallet(Database::dataBase(), ctx, l).lerPallet(p);
    // The transaction has ended: its messages now.
    tela_.progressoPallet(0, 0);
    tela_.habilitaEtiqueta(true);
    for (const Recusa& m : r.mensagens)
        tela_.recusa(m);
    if (r.situacao == ResultadoAlimentacaoPallet::Falhou)
        tela_.recusa(Recusa{r.erro, 0, EstiloRecusa::Erro, false, false, false});
    // A pallet not found does not count as an error here, and the return below then leaves the
    // code, the entry data and the order untouched.
    tela_.setErro(r.situacao != ResultadoAlimentacaoPallet::Alimentado &&
                  r.situacao != ResultadoAlimentacaoPallet::NaoEncontrado);
    if (r.situacao == ResultadoAlimentacaoPallet::NaoEncontrado)
        return;
    l.codBarra.clear();
    tela_.desfazLeitura();
    // The boxes' products passed through the product edit: the station goes back to the order it was on.
    tela_.voltaOrdem(ordemAntes);
}

// Loads a grouped pallet as a single weighing, much as lePallet() does, but with no feeding box by
// box to fall back on. The tares are zeroed whether or not the load succeeded.
void FluxoLeitura::leAgrupado(const QString& codigo, ContextoLeitura ctx)
{
    EstadoLeitura& l = sessao_.leitura();
    CargasLeitura& cargas = sessao_.cargas();
    cargas.esquecePallets();
    CargaPalletAgrupado carga =
        PalletAgrupadoLote(Database::dataBase(), ctx, l).carregar(codigo, ctx.idRecepcaoItemRastreadoOrdem);
    // Kept apart from the window's flag, which the product edit may change; a failed load reports
    // either of them.
    const bool erro = l.vErro;
    if (!carga.codigoProduto.isEmpty() && !tela_.entraProduto(carga.codigoProduto))
        carga.carregado = false;
    tela_.zeraTaras();
    for (const Recusa& m : carga.mensagens)
        tela_.recusa(m);
    if (!carga.carregado) {
        tela_.setErro(erro || tela_.erro());
        return;
    }
    cargas.agrupado = std::move(carga);
    tela_.setErro(false);
    if (!sessao_.pesagemAberta())
        tela_.abrePesagem();
    tela_.mostraAguardando();
}

// One piece is weighed without a list: a count of 1 gives false, 2 gives true, and that solely in
// the reader-and-scale mode.
bool FluxoLeitura::variasPecas(const ContextoLeitura& ctx)
{
    return ctx.formaEntrada == EntradaLeitorEBalanca && ctx.pecasGancheira > 1;
}

// Tells whether a quarter label may join the rack's list, and shows the refusal itself when it may
// not. Without a list it is the first label and fits.
bool FluxoLeitura::cabeNaLista(const QString& codigo, const ContextoLeitura& ctx)
{
    const ListaEtiquetasLidas* lista = sessao_.cargas().lista.get();
    if (!lista)
        return true;
    QString texto;
    int fonte = 20;
    // Looked up both as read and normalised, since the same label can arrive in either form. The
    // repeat is tested before the count: with 4 of 4 read, scanning one of them again reports a
    // repeat, not a full rack.
    if (lista->contem(codigo) || lista->contem(normalizaQuarteio(codigo))) {
        texto = textoEtiquetaJaLida();
        fonte = 30;
    } else if (lista->lidas() >= ctx.pecasGancheira) {
        texto = textoGancheiraCompleta(ctx.pecasGancheira);
    } else {
        return true;
    }
    EstadoLeitura& l = sessao_.leitura();
    l.codBarra.clear();
    // The flag is only raised here, so an earlier USB error survives.
    l.erroUSB = l.erroUSB || ctx.rearmaLeitorDigitado();
    tela_.recusa(Recusa{texto, fonte, EstiloRecusa::TextoGrande, true, ctx.manualMarcado, false});
    return false;
}

// Adds the accepted label to the rack's list, creating the list at the first one. With 3 pieces,
// labels 1 and 2 have their opening and action withdrawn; the third completes the list and leaves
// the acceptance as it came, so the weighing proceeds.
void FluxoLeitura::acrescentaNaLista(AceiteEtiqueta& aceite, const ContextoLeitura& ctx)
{
    const EstadoLeitura& l = sessao_.leitura();
    std::unique_ptr<ListaEtiquetasLidas>& lista = sessao_.cargas().lista;
    if (!lista)
        lista = std::make_unique<ListaEtiquetasLidas>();
    lista->setQtdRegistros(ctx.pecasGancheira);
    tela_.mostraListaEtiquetas(lista.get());
    // A zero id means none and is stored as null: 0 gives a null QVariant, 57 gives 57.
    const auto valor = [](qlonglong v) { return v ? QVariant(v) : QVariant(); };
    EtiquetaLida e;
    e.idRegistroAbate = valor(l.idRegistroAbate);
    e.idEspecie = aceite.idEspecie;
    e.idTipificacao = aceite.idTipificacao;
    e.idQualidade = aceite.idQualidade;
    e.codbarEtiqueta = l.codBarra;
    e.banda = l.banda ? QVariant(l.banda) : QVariant();
    e.tipoPeca = l.tipoPeca ? QVariant(l.tipoPeca) : QVariant();
    e.idCarcacaPesagem = valor(l.idCarcacaPesagem);
    e.idEnderecoAlmoxarifado = valor(l.idEnderecoAlmoxarifado);
    e.idOrdemProducao = ctx.idOrdemProducao;
    e.idLoteEntrada = valor(l.idLoteEntrada);
    lista->acrescenta(e);
    if (lista->completa()) {
        tela_.ocultaListaEtiquetas();
        return;
    }
    // The rack's other quarters are still to be read: the weighing waits.
    aceite.abrirPesagem = false;
    aceite.acao = AceiteEtiqueta::Nenhuma;
}

// Checks the destination's requirements for a side and keeps the destination read, even when the
// answer is a refusal.
bool FluxoLeitura::exigenciasDestino(const QString& banda)
{
    const ContextoLeitura ctx = tela_.contextoLeitura();
    VerificacaoDestino v(Database::dataBase(), ctx, sessao_.leitura(), tela_);
    const bool aceito = v.validarExigenciasDestino(banda);
    destinoLido_ = v.destino();
    // Merged rather than assigned, so a USB error already noted on the reader is not lost.
    leitor_.erroUSB = leitor_.erroUSB || sessao_.leitura().erroUSB;
    return aceito;
}

std::optional<QDate> FluxoLeitura::dataAbateExigida()
{
    const ContextoLeitura ctx = tela_.contextoLeitura();
    return VerificacaoDestino(Database::dataBase(), ctx, sessao_.leitura(), tela_).dataAbateExigida();
}

// Equips a registration request with the rack's rows and a check to run per piece. The check
// captures this object, which must therefore outlive the request and the copy kept of it.
void FluxoLeitura::preencheVerificacaoCaixa(PedidoRegistro& r)
{
    // Leftovers of an earlier registration must not be shown with this one.
    recusasPendentes_.clear();
    // A hook rack of several pieces: piece i is the list's row i.
    const ListaEtiquetasLidas* lista = sessao_.cargas().lista.get();
    if (lista && sessao_.formaEntrada() == EntradaLeitorEBalanca && sessao_.pecasGancheira() > 1)
        r.gancheira = lista->linhasRegistro();
    // Read once, before the registration's transaction opens, for every piece it checks.
    r.validarExigenciasDestinoCaixa =
        [this, ctx = tela_.contextoLeitura()](const QString& numeroCaixa, const QVariant& idRegistroAbate,
                                              const QString& banda, const QVariant& idCarcacaPesagem) {
            // Collects refusals instead of opening message windows, which would hold up the
            // registration's transaction.
            struct Coleta : InterfaceLeitura {
                std::vector<Recusa>& r;
                explicit Coleta(std::vector<Recusa>& v) : r(v) {}
                void recusa(const Recusa& x) override { r.push_back(x); }
            } coleta(recusasPendentes_);
            // Each piece is checked on its own copy, so the check leaves the session's reading
            // state as it was.
            EstadoLeitura estado = sessao_.leitura();
            return VerificacaoDestino(Database::dataBase(), ctx, estado, coleta)
                .validarExigenciasDestinoCaixa(numeroCaixa, idRegistroAbate.toLongLong(), banda,
                                               idCarcacaPesagem.toLongLong());
        };
    pedido_ = r;
}

void FluxoLeitura::mostraRecusasPendentes()
{
    // Moved out first: a message window may let other events run, and a new registration would
    // change the member during the loop.
    const std::vector<Recusa> recusas = std::move(recusasPendentes_);
    recusasPendentes_.clear();
    for (const Recusa& r : recusas)
        tela_.recusa(r);
}

// The rack box stays locked as long as a list exists, even a complete one.
bool FluxoLeitura::gancheiraLivre()
{
    if (!sessao_.cargas().lista)
        return true;
    tela_.recusa(Recusa{tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!") + u'\n' +
                            tr("Termine esse processo para poder alterar a gancheira!"),
                        25, EstiloRecusa::TextoGrande, true, false, false});
    return false;
}

// Applies a new piece count to a list under way. With 5 pieces and 3 labels read, 2 is refused and
// the window shows 5 again, 4 keeps waiting, and 3 completes the list and starts the weighing.
void FluxoLeitura::mudaPecasGancheira(int pecas)
{
    ListaEtiquetasLidas* lista = sessao_.cargas().lista.get();
    // An equal count ends here, so putting the old number back after a refusal has no further
    // effect.
    if (!lista || pecas == lista->qtdRegistros())
        return;
    if (pecas < lista->lidas()) {
        const QString n = QString::number(lista->lidas());
        tela_.recusa(Recusa{tr("Existem ") + n + tr(" Etiquetas da Rastreabilidade lidas!") + u'\n' +
                                tr("A quantidade mínima deve ser ") + n + tr("!"),
                            25, EstiloRecusa::TextoGrande, true, false, false});
        tela_.mostraPecasGancheira(lista->qtdRegistros());
        return;
    }
    lista->setQtdRegistros(pecas);
    if (!lista->completa())
        return;
    // The labels read are all the rack holds now: its weighing starts.
    tela_.ocultaListaEtiquetas();
    if (!sessao_.pesagemAberta())
        tela_.abrePesagem();
    tela_.mostraAguardando();
}

// Looks up the grouped labels of the current product and lets the caller choose one. The choice
// goes through ler() like a scanned code; an empty choice reads nothing, and a notice from the
// search ends it before the caller is asked.
void FluxoLeitura::buscaAgrupado(const std::function<QString(const std::vector<EtiquetaAgrupada>&)>& escolhe)
{
    QString aviso;
    const std::vector<EtiquetaAgrupada> etiquetas =
        PalletAgrupadoLote::buscaEtiquetas(Database::dataBase(), sessao_.produto().codigo, &aviso);
    if (!aviso.isEmpty()) {
        tela_.recusa(Recusa{aviso, 0, EstiloRecusa::Aviso, false, false, false});
        return;
    }
    const QString escolhida = escolhe(etiquetas);
    if (!escolhida.isEmpty())
        ler(escolhida);
}
