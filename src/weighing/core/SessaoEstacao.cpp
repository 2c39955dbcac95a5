/*
 * Holds what the weighing station currently knows and tells listeners when it changes. Edits come
 * in through the setters, which pass through muda() or the same compare-then-store pattern, so
 * mudou() goes out once per real change. The scale state and the label read are also handed out by
 * reference, and writes made that way send no signal by themselves; a reading calls avisaLeitura()
 * when it is done. At confirmation, preencheConfirmacao() copies the state into the confirmation
 * and its registration request. After that, esqueceLeitura() or esqueceCaixa() drops the label so
 * that the next box starts without it.
 */
#include "weighing/core/SessaoEstacao.h"

#include "devices/U_RotinaBalanca.h"

SessaoEstacao::SessaoEstacao(QObject* parent) : QObject(parent) {}

// Stores and signals only when the value differs, so a window that writes back what it has just
// rendered does not start another round of mudou(). The signal follows the assignment, so a slot
// reading the session already finds the new value. T needs an operator==, which is why the nested
// structs default theirs.
template <typename T> void SessaoEstacao::muda(T& campo, const T& valor)
{
    if (campo == valor)
        return;
    campo = valor;
    emit mudou();
}

void SessaoEstacao::setFormaEntrada(int forma)
{
    muda(forma_, forma);
}

// The scale mode and the unset mode (-1) both fall to the default, so a weighing gets the letter B
// when no mode is chosen.
QChar SessaoEstacao::letraFormaEntrada() const
{
    switch (forma_) {
    case EntradaManual:
        return u'M';
    case EntradaLeitor:
        return u'L';
    case EntradaLeitorEBalanca:
        return u'A';
    default:
        return u'B';
    }
}

bool SessaoEstacao::pesando() const
{
    return balanca_.Pesando;
}

bool SessaoEstacao::novaPesagem() const
{
    return balanca_.Nova_Pesagem;
}

// Writes the same field that the scale routine works on through estadoBalanca(), so there is no
// second copy to keep in step.
void SessaoEstacao::setPesando(bool pesando)
{
    muda(balanca_.Pesando, pesando);
}

void SessaoEstacao::setNovaPesagem(bool nova)
{
    muda(balanca_.Nova_Pesagem, nova);
}

// Only raises the request. Nothing in this class lowers it again; that is left to code working on
// estadoBalanca().
void SessaoEstacao::validaNovaPesagem()
{
    balanca_.v_validar_nova_pesagem = true;
}

void SessaoEstacao::setControles(const Controles& c)
{
    muda(controles_, c);
}

void SessaoEstacao::setPesagemAberta(bool aberta)
{
    muda(pesagemAberta_, aberta);
}

void SessaoEstacao::setPainelConfirmado(bool visivel)
{
    muda(painelConfirmado_, visivel);
}

// Both ids are compared and stored together, so a change of order gives one mudou() and no
// listener sees the new order beside the old planning table.
void SessaoEstacao::setOrdem(const QVariant& idOrdemProducao, const QVariant& idTabelaPcp)
{
    if (idOrdemProducao_ == idOrdemProducao && idTabelaPcp_ == idTabelaPcp)
        return;
    idOrdemProducao_ = idOrdemProducao;
    idTabelaPcp_ = idTabelaPcp;
    emit mudou();
}

// Changes the code alone: description and movement form stay as the last lookup left them until
// setProdutoEncontrado() replaces them. Trimming first means that an edit adding only outer spaces
// counts as no change.
void SessaoEstacao::setCodigoProduto(const QString& codigo)
{
    muda(produto_.codigo, codigo.trimmed());
}

// Works on a copy so that both lookup results arrive under a single mudou(), with the code entered
// kept.
void SessaoEstacao::setProdutoEncontrado(const QString& descricao, const QString& formaMovimentacao)
{
    Produto p = produto_;
    p.descricao = descricao;
    p.formaMovimentacao = formaMovimentacao;
    muda(produto_, p);
}

void SessaoEstacao::setLote(const QString& lote)
{
    muda(lote_, lote.trimmed());
}

void SessaoEstacao::setIdParametroLote(const QVariant& id)
{
    muda(idParametroLote_, id);
}

void SessaoEstacao::setClassificacao(const Classificacao& c)
{
    muda(classificacao_, c);
}

void SessaoEstacao::setTaras(const Taras& t)
{
    muda(taras_, t);
}

void SessaoEstacao::setTaraCarretilha(Peso p)
{
    muda(taras_.carretilha, p);
}

void SessaoEstacao::setTaraGancheira(Peso p)
{
    muda(taras_.gancheira, p);
}

void SessaoEstacao::setTaraBalancimProduto(Peso p)
{
    muda(taras_.balancimProduto, p);
}

void SessaoEstacao::setBalancimMarcado(bool marcado)
{
    muda(taras_.balancimMarcado, marcado);
}

// Adds the balance-beam tare through taraBalancim(), so an unticked box counts as zero. With
// carretilha 2, gancheira 1, container 0.5 and beam 0.3, the total is 3.8 when ticked and 3.5 when
// not.
Peso SessaoEstacao::taraTotal() const
{
    return taras_.carretilha + taras_.gancheira + taras_.recipienteTotal + taraBalancim();
}

void SessaoEstacao::setGancheira(bool marcada, int pecas)
{
    // The stored count is at least 1, so setGancheira(true, 0) keeps one piece. A count given
    // while unticked is stored too, but pecasGancheira() answers 1 until the box is ticked.
    pecas = qMax(1, pecas);
    if (gancheira_ == marcada && pecasGancheira_ == pecas)
        return;
    gancheira_ = marcada;
    pecasGancheira_ = pecas;
    emit mudou();
}

void SessaoEstacao::setPesoOferecido(Peso p)
{
    muda(pesoOferecido_, p);
}

void SessaoEstacao::setSemComunicacao(bool sem)
{
    muda(semComunicacao_, sem);
}

QString SessaoEstacao::bandaLida() const
{
    return leitura_.banda == 1 || leitura_.banda == 2 ? QString::number(leitura_.banda) : QString();
}

std::optional<CaixaComposta> SessaoEstacao::caixaComposta() const
{
    const QVariantMap& cx = leitura_.caixa;
    // Three conditions must hold together: the composite flag, the combined reader and scale mode,
    // and a box row that was found. A column absent from that row becomes a null QVariant in the
    // result.
    if (!leitura_.leuProdutoCompostoBalanca || forma_ != EntradaLeitorEBalanca || cx.isEmpty())
        return std::nullopt;
    CaixaComposta c;
    c.idLoteEntrada = cx.value(QStringLiteral("ID_LOTE_ENTRADA"));
    c.especieMovimento = cx.value(QStringLiteral("ESPECIE_MOVIMENTO"));
    c.tipoMovimento = cx.value(QStringLiteral("TIPO_MOVIMENTO"));
    c.numeroCaixa = cx.value(QStringLiteral("NUMERO_CAIXA"));
    c.peso = cx.value(QStringLiteral("PESO"));
    c.idParametroLote = cx.value(QStringLiteral("ID_PARAMETRO_LOTE"));
    c.quantidade = cx.value(QStringLiteral("QUANTIDADE"));
    c.idLinhaProducao = cx.value(QStringLiteral("ID_LINHA_PRODUCAO"));
    c.codigoAlmoxarifado = cx.value(QStringLiteral("CODIGO_ALMOXARIFADO"));
    return c;
}

// Assigns only the fields listed here; anything else in e keeps what the caller put there. The
// tares and the read label go into the nested request through the two helpers below.
void SessaoEstacao::preencheConfirmacao(ConfirmacaoEstado& e) const
{
    e.forma = forma_ < 0 ? ConfirmacaoEstado::Nenhuma : forma_;
    e.pesagemAberta = pesagemAberta_;
    e.lendoGancheira = leitura_.lendoGancheira;
    e.lendoPalletTendal = cargas_.tendal.has_value();
    e.lendoPalletAgrupadoPorLote = cargas_.agrupado.has_value();
    e.leuEtiquetaRastreabilidade = leitura_.leuEtiquetaRastreabilidade;
    e.leuProdutoCompostoBalanca = leitura_.leuProdutoCompostoBalanca;
    e.banda = bandaLida();
    e.codigoProduto = produto_.codigo;
    e.lote = lote_;
    e.idEspecie = classificacao_.idEspecie;
    e.gancheira = gancheira_;
    e.pecasGancheira = pecasGancheira();
    PedidoRegistro& r = e.pedido;
    r.formaEntrada = letraFormaEntrada();
    r.codigoProduto = produto_.codigo;
    r.descricaoProduto = produto_.descricao;
    r.formaMovimentacaoProduto = produto_.formaMovimentacao;
    r.idParametroLote = idParametroLote_;
    r.idEspecieGado = classificacao_.idEspecie;
    r.idTipificacaoGado = classificacao_.idTipificacao;
    r.idQualidadeCarcaca = classificacao_.idQualidade;
    preencheLeitura(r);
    preencheTaras(r);
}

void SessaoEstacao::preencheLeitura(PedidoRegistro& r) const
{
    // In the reading state 0 means "none", while the request expresses that as a null QVariant. An
    // idLoteEntrada of 0 is therefore passed as null and 57 as 57.
    const auto id = [](qlonglong v) { return v ? QVariant(v) : QVariant(); };
    const EstadoLeitura& l = leitura_;
    r.idLoteEntrada = id(l.idLoteEntrada);
    r.idRegistroAbate = id(l.idRegistroAbate);
    r.idCarcacaPesagem = id(l.idCarcacaPesagem);
    r.banda = l.banda ? QVariant(l.banda) : QVariant();
    r.tipoPeca = l.tipoPeca ? QVariant(l.tipoPeca) : QVariant();
    r.idEnderecoAlmoxarifadoEtiqueta = id(l.idEnderecoAlmoxarifado);
    r.numeroCaixaLido = l.caixa.value(QStringLiteral("NUMERO_CAIXA")).toString();
    r.idTabelaPcpTendal = id(l.idTabelaPcpTendal);
    // A box read without a planning item: the registration's family check applies to its product.
    r.caixaLidaSemItemPlanejamento =
        modoLeitor() && !l.caixa.isEmpty() && l.caixa.value(QStringLiteral("ID_ITEM_TABELA_PCP")).isNull();
    r.composto = caixaComposta();
}

void SessaoEstacao::preencheTaras(PedidoRegistro& r) const
{
    r.taraCarretilha = taras_.carretilha;
    r.taraGancheira = taras_.gancheira;
    r.taraBalancim = taraBalancim();
    r.taraTotal = taraTotal();
    r.taraCarretilhaProduto = taras_.carretilhaProduto;
    r.taraGancheiraProduto = taras_.gancheiraProduto;
}

void SessaoEstacao::esqueceLeitura()
{
    // Must come before esqueceCaixa(), which clears codigoAceito; in the other order an empty code
    // would be remembered and a second read of the same label could not be recognised.
    leitura_.ultimoCodigoConfirmado = leitura_.codigoAceito;
    esqueceCaixa();
    cargas_.lista.reset(); // the hook rack's boxes are registered
}

// Leaves ultimoCodigoConfirmado, lendoGancheira and the loads in cargas_ alone, so refusing one
// box does not end a hook-rack reading or discard a loaded pallet. It signals once, after all the
// fields are reset.
void SessaoEstacao::esqueceCaixa()
{
    EstadoLeitura& l = leitura_;
    l.codigoAceito.clear();
    l.leuEtiquetaRastreabilidade = false;
    l.leuProdutoCompostoBalanca = false;
    l.idLoteEntrada = 0;
    l.idRegistroAbate = 0;
    l.idCarcacaPesagem = 0;
    l.idEnderecoAlmoxarifado = 0;
    l.banda = 0;
    l.tipoPeca = 0;
    l.caixa.clear();
    emit mudou();
}
