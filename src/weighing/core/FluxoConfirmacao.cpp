/*
 * Carries one weighing confirmation from the controls to the stored result: estado() gathers the
 * session into a ConfirmacaoEstado, ConfirmacaoPesagem::confirma decides and calls back into this
 * object, and aplica() writes the ConfirmacaoSaida into the session. Most callbacks go straight to
 * the screen, but some leave state for later steps of the same run: the destination row goes from
 * the check to the label print, and a refused print is remembered until aplica() has written the
 * core's flags. After a registration the reset comes first, because the order's situation is
 * worked out from the totals it refreshes. The two single-shot timers outlive the call and change
 * the session and screen when they fire.
 */
#include "weighing/core/FluxoConfirmacao.h"

#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
#include "labels/core/EtiquetaEstacao.h"
#include "platform/Database.h"
#include "platform/Dialect.h"
#include "weighing/core/EstacaoPesagem.h"
#include "weighing/core/FluxoLeitura.h"
#include "weighing/core/SessaoEstacao.h"

#include <QTimer>

// The reading's checks as this confirmation runs them: the destination row its check read is kept for the labels.
// Without a reading there is no label read, so nothing to check and no pallet to register; the loaded pallets
// register through the reading's own checks.
class FluxoConfirmacao::Verificacoes : public VerificacoesLeitura
{
public:
    explicit Verificacoes(FluxoConfirmacao& f) : f_(f) {}
    bool exigenciasDestino(const QString& banda) override
    {
        if (!f_.leitura_)
            return true;
        // The check runs first because it is what loads the row; the row is then copied whether
        // the check accepts or refuses, so imprimeEtiquetas gets the one that belongs to this
        // label.
        const bool aceito = f_.leitura_->verificacoes().exigenciasDestino(banda);
        f_.destinoLido_ = f_.leitura_->destinoLido();
        return aceito;
    }
    std::optional<QDate> dataAbateExigida() override
    {
        return f_.leitura_ ? f_.leitura_->verificacoes().dataAbateExigida() : std::nullopt;
    }
    void registraPalletTendal(const QString& etiqueta, Peso peso) override
    {
        if (f_.leitura_)
            f_.leitura_->verificacoes().registraPalletTendal(etiqueta, peso);
    }
    void registraPalletAgrupado(const QString& etiqueta, Peso peso) override
    {
        if (f_.leitura_)
            f_.leitura_->verificacoes().registraPalletAgrupado(etiqueta, peso);
    }

private:
    // A plain reference is enough: the object is a local of confirma() and is gone before the flow
    // can be destroyed.
    FluxoConfirmacao& f_;
};

FluxoConfirmacao::FluxoConfirmacao(SessaoEstacao& sessao, EstacaoPesagem& estacao, TelaConfirmacaoEstacao& tela,
                                   FluxoLeitura* leitura, LeitorCodigo* leitor, QObject* parent)
    : QObject(parent), sessao_(sessao), estacao_(estacao), tela_(tela), leitura_(leitura), leitor_(leitor)
{
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    espera_->setInterval(3000);
    // A single-shot QTimer is already inactive when it emits timeout, so aguardando() answers
    // false while this runs and the button can be enabled directly.
    connect(espera_, &QTimer::timeout, this, [this] {
        tela_.habilitaConfirma(true);
        if (reabre_)
            sessao_.setPesando(true);
        tela_.mostraAguardando(true);
    });
    confirmado_ = new QTimer(this);
    confirmado_->setSingleShot(true);
    confirmado_->setInterval(3000);
    connect(confirmado_, &QTimer::timeout, this, [this] { sessao_.setPainelConfirmado(false); });
}

FluxoConfirmacao::~FluxoConfirmacao() = default;

bool FluxoConfirmacao::aguardando() const
{
    return espera_->isActive();
}

// Builds a snapshot from the session without touching the screen, so it depends on the controls
// having been copied into the model beforehand. The registration request is filled from the same
// values as the checks, so both speak of the same order.
ConfirmacaoEstado FluxoConfirmacao::estado(bool doPacote) const
{
    const SessaoEstacao& m = sessao_;
    const ContextoOrdem& o = m.pesagem().ordem;
    const SessaoEstacao::Controles& c = m.controles();
    ConfirmacaoEstado e;
    m.preencheConfirmacao(e);
    e.doPacoteBalanca = doPacote;
    e.balancaPrix = o.balancaPrix;
    e.semComunicacao = m.semComunicacao();
    e.painelParadaVisivel = c.painelParada;
    e.pesagemManual = c.pesagemManual;
    e.tipoLeitorL = o.tipoLeitorL;
    // Three conditions together: the manual box ticked, a reader mode chosen and a reader of type
    // L. It reads e.tipoLeitorL, which must therefore be assigned first.
    e.leitorDigitado = c.manualMarcado && m.modoLeitor() && e.tipoLeitorL;
    // aguardaBalanca disables the button while the scale is awaited, so the packet that answers
    // would be turned away by the control's state; doPacote counts as enabled regardless.
    e.confirmaHabilitado = c.confirmaHabilitado || doPacote;
    e.painelEtiquetaVisivel = c.painelEtiqueta;
    e.etiquetaPodeFocar = c.etiquetaPodeFocar;
    e.etiqueta = c.etiqueta;

    e.idOrdemProducao = o.idOrdemProducao;
    e.idTabelaPcp = o.idTabelaPcp;
    e.origemOrdem = o.origem.trimmed();
    e.codigoEmpresa = o.codigoEmpresa;
    e.idFamilia = o.idFamilia;
    e.descricaoFamilia = o.descricaoFamilia;
    e.usuario = o.usuario;
    e.utilizaRendimento = o.utilizaRendimento;
    e.versaoControleEstoque = o.versaoControleEstoque;
    e.exigeMateriaPrimaOP = o.exigeMateriaPrimaOP;
    e.utilizaQuebraFrioDesossa = o.utilizaQuebraFrioDesossa;
    e.limitePesoMinimo = o.limitePesoMinimo;
    e.limitePesoMaximo = o.limitePesoMaximo;
    // A timestamp column reads as text on SQLite: taken as a date through the dialect, never QVariant::toDate.
    const QDate abate = Dialect::toDateTime(o.dataAbate).date();
    // An order without a usable slaughter date passes a null variant instead of a variant wrapping
    // an invalid date.
    e.dataAbateOrdem = abate.isValid() ? QVariant(abate) : QVariant();
    e.saldoQtdeProduto = o.saldoQtdeProduto;
    e.saldoPeso = o.saldoPeso;
    e.numeroCarcaca = m.pesagem().numeroCarcaca;
    e.idPesagemGrade = o.idPesagemGrade;
    e.limpaPares = o.limpaPares;
    e.pesoGravar = m.pesoOferecido();
    e.campoPeso = c.campoPeso;
    e.painelQuantidade = c.painelQuantidade;
    e.quantidade = c.quantidade;

    PedidoRegistro& r = e.pedido;
    r.codigoEmpresa = e.codigoEmpresa;
    r.usuario = o.usuario;
    r.nomeTerminal = o.nomeTerminal;
    r.idOrdemProducao = e.idOrdemProducao;
    r.idTabelaPcp = e.idTabelaPcp;
    r.idLinhaProducao = o.idLinhaProducao;
    r.codigoAlmoxarifadoProducao = o.codigoAlmoxarifadoProducao;
    r.idEnderecoAlmoxarifadoLinha = o.idEnderecoAlmoxarifado;
    r.idLocalProducao = o.idLocalProducao;
    r.operacaoOrdem = o.operacao;
    r.origemOrdem = e.origemOrdem;
    r.idFamiliaOrdem = e.idFamilia;
    r.descricaoFamiliaOrdem = e.descricaoFamilia;
    // Without a valid production day the weighing is registered under this machine's current date.
    r.dataProducao = o.dataProducao.isValid() ? o.dataProducao : QDate::currentDate();
    r.utilizaRendimento = o.utilizaRendimento == 1;
    r.versaoControleEstoque = o.versaoControleEstoque;
    r.horaInicioDia = o.horaInicioDia;
    r.painelEspecie = c.painelEspecie;
    r.idEnderecoSelecionado = c.idEndereco;
    r.etiquetaRastreabilidade = e.etiqueta.trimmed();
    if (leitura_)
        leitura_->preencheVerificacaoCaixa(r);
    // The container fields are filled only while its panel is shown; otherwise the request keeps
    // its defaults.
    if (c.painelRecipiente) {
        r.idRecipienteIndustrial = c.idRecipiente;
        // recipienteTotal already includes the rods, so they are taken out here and sent apart.
        // With a 12 kg container and 4 rods of 0.5 kg the total is 14: 14 - 2 gives pesoRecipiente
        // 12, and taraTotalVara is 2.
        r.pesoRecipiente = m.taras().recipienteTotal - m.taras().varaTotal;
        r.qtdeVara = c.qtdeVara;
        r.taraTotalVara = m.taras().varaTotal;
    }
    return e;
}

// Writes the core's answer over the session's flags. Fields that the answer leaves open (average
// weight, carcass number, remembered barcode) keep their earlier value.
void FluxoConfirmacao::aplica(const ConfirmacaoSaida& s)
{
    DadosPesagem& p = sessao_.pesagem();
    p.v_erro = s.v_erro;
    p.erroUSB = s.erroUSB;
    p.erroEtqGancheira = s.erroEtqGancheira;
    p.PermiteGravar = s.PermiteGravar;
    p.Mensagem = s.Mensagem;
    sessao_.setPesoOferecido(s.pesoGravar);
    // The reader and the scale state each hold this flag, and the entry flow copies the reader's
    // value into the scale state on every refresh. Setting only the scale state would be undone by
    // the next refresh.
    if (leitor_)
        leitor_->leitor_usb = s.leitor_usb;
    sessao_.estadoBalanca().leitor_usb = s.leitor_usb;
    sessao_.leitura().leuEtiquetaRastreabilidade = s.leuEtiquetaRastreabilidade;
    // A zero average means that there is nothing new, so the product's average and minimum stay.
    // Otherwise the minimum goes to its three holders together, the scale state taking it as a
    // plain number in kg.
    if (s.pesoMedio > Peso()) {
        p.pesoMedioProduto = s.pesoMedio;
        p.pesoMinimo = p.pesoMinimoBalanca = s.pesoMinimo;
        sessao_.estadoBalanca().PesoMinimoBalanca = s.pesoMinimo.emKg();
    }
    // Forgetting wins when both flags are set; with neither, the barcode confirmed before stays.
    if (s.esqueceCodigoBarras)
        p.codigoBarrasConfirmado.clear();
    else if (s.lembraCodigoBarras)
        p.codigoBarrasConfirmado = sessao_.controles().etiqueta;
    if (s.numeroCarcaca)
        p.numeroCarcaca = *s.numeroCarcaca;
    // A refused label print marks the weighing in error after the confirmation's own flags.
    if (erroImpressao_) {
        // imprimeEtiquetas set these flags during the run, but the assignments at the top of this
        // method replaced them with the core's answer. erroUSB is combined with OR so that a print
        // without a reader error does not clear one the core reported.
        p.v_erro = true;
        p.erroUSB = p.erroUSB || erroImpressaoUSB_;
    }
    sessao_.avisaLeitura();
}

void FluxoConfirmacao::confirma(bool doPacote)
{
    // Message windows let events run: a scale frame or a key arriving meanwhile does not start a second
    // confirmation of the same box.
    if (emAndamento_)
        return;
    emAndamento_ = true;
    // Clears the flag on every way out, an exception from the database included. If it stayed set,
    // each later confirmation would return at once.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{emAndamento_};
    // Both are set by a label print inside the run, so they must be cleared before it; a leftover
    // would mark this weighing in error for the previous one's print.
    erroImpressao_ = erroImpressaoUSB_ = false;
    destinoLido_.clear();
    const ConfirmacaoEstado e = estado(doPacote);
    Verificacoes verificacoes(*this);
    const ConfirmacaoSaida s =
        ConfirmacaoPesagem::confirma(Database::dataBase(), estacao_, e, sessao_.estadoBalanca(), *this, verificacoes);
    // Stored before aplica(), whose last step notifies the session, so registrou() already answers
    // for this confirmation by then.
    registrou_ = s.registrou;
    // The row belongs to this run's label only; a print asked for outside a confirmation must not
    // reuse it.
    destinoLido_.clear();
    aplica(s);
}

void FluxoConfirmacao::imprimeEtiquetas()
{
    const ContextoOrdem& o = sessao_.pesagem().ordem;
    PedidoEtiquetaEstacao pedido;
    pedido.porta = tela_.portaEtiquetas();
    pedido.idOrdemProducao = o.idOrdemProducao.toDouble();
    pedido.idLayoutLinha = o.idLayoutLinha;
    pedido.etiquetaAtiva = o.etiquetaAtiva;
    pedido.descricaoEtiqueta = o.descricaoEtiqueta;
    pedido.localizaOpSaidProdCodbarra = o.localizaOpSaidProdCodbarra;
    pedido.lote = sessao_.leitura().registroAbate.value(QStringLiteral("LOTE_ETIQUETA"));
    pedido.dia = sessao_.leitura().registroAbate.value(QStringLiteral("DIA"));
    // The labels carry the production day at midnight, with the server's date standing in when the
    // order has no valid day.
    pedido.dataProducao = QDateTime(o.dataProducao.isValid() ? o.dataProducao : DataHoraServidor().date(), QTime(0, 0));
    pedido.dataAbate = o.dataAbate;
    const auto recusa = [this](const QString& texto) {
        tela_.mensagem(texto, 15);
        DadosPesagem& p = sessao_.pesagem();
        const SessaoEstacao::Controles& c = sessao_.controles();
        // Set twice on purpose: the session's flag takes effect at once, and the member survives
        // until aplica(), which would otherwise overwrite the session's flag.
        erroImpressao_ = p.v_erro = true;
        // The same three conditions as leitorDigitado in estado(): the reader error is raised only
        // when the label was typed on a type L reader.
        if (c.manualMarcado && sessao_.modoLeitor() && sessao_.pesagem().ordem.tipoLeitorL)
            erroImpressaoUSB_ = p.erroUSB = true;
    };
    // The destination row this confirmation's check read is not read again.
    imprimirEtiquetasPesagem(Database::dataBase(), pedido, recusa, destinoLido_);
}

void FluxoConfirmacao::limpaDados()
{
    const ContextoOrdem& o = sessao_.pesagem().ordem;
    // Closes the weighing only in a reader mode, and not for operation "R" or movement form "S".
    // In those cases, and in the scale and manual modes, the weighing stays as it was.
    if (sessao_.modoLeitor() && o.operacao != QLatin1String("R") &&
        sessao_.produto().formaMovimentacao != QLatin1String("S")) {
        sessao_.setNovaPesagem(false);
        sessao_.pesagem().PermiteGravar = false;
        sessao_.setPesando(false);
    }
    // The weight field is emptied in every version: in Manual the last box's weight would stay offered to the next
    // confirmation.
    tela_.limpaEntrada(o.versaoControleEstoque == 2);
}

void FluxoConfirmacao::testaNumeracaoPecas()
{
    // Runs right after limpaDados, whose refresh already read the totals into the order's context: the balance is
    // taken from there instead of querying again (nothing between the two changes the order or the product).
    DadosPesagem& p = sessao_.pesagem();
    // The flag goes in with the call and is set only on success, so a weighing that does not
    // change the situation leaves it open for the next one.
    if (ConfirmacaoPesagem::atualizaSituacaoOrdem(Database::dataBase(), p.ordem.idOrdemProducao, p.ordem.saldoPeso,
                                                  p.ordemAtualizada))
        p.ordemAtualizada = true;
    tela_.liberaSelecao();
}

void FluxoConfirmacao::atividade()
{
    tela_.atividade();
}

void FluxoConfirmacao::som(int tipo)
{
    tela_.som(tipo);
}

void FluxoConfirmacao::mensagem(const QString& texto, int fonte)
{
    tela_.mensagem(texto, fonte);
}

void FluxoConfirmacao::mensagemOk(const QString& texto, int fonte, bool somErro)
{
    tela_.mensagemOk(texto, fonte, somErro);
}

bool FluxoConfirmacao::liberacao(const QString& texto, int fonte, const std::function<void(const QString&)>& gravaLog)
{
    return tela_.liberacao(texto, fonte, gravaLog);
}

void FluxoConfirmacao::erro(const QString& texto)
{
    tela_.erro(texto);
}

void FluxoConfirmacao::foco(CampoConfirmacao campo)
{
    tela_.foco(campo);
}

void FluxoConfirmacao::fechaPesagem()
{
    // F1 works as a toggle in the scale modes: pressed on a closed weighing it would open one,
    // hence the test.
    if (sessao_.pesagemAberta())
        tela_.pressionaF1();
}

void FluxoConfirmacao::encerraPesagemLeitorBalanca()
{
    sessao_.setPesagemAberta(true);
    tela_.encerraF1();
}

void FluxoConfirmacao::habilitaConfirma(bool habilitado)
{
    // An enable request during the scale's wait is dropped, and the timer enables the button when
    // it ends. A disable request passes at any time.
    tela_.habilitaConfirma(habilitado && !aguardando());
}

void FluxoConfirmacao::solicitaPeso()
{
    tela_.solicitaPeso();
}

void FluxoConfirmacao::ocultaAguardando()
{
    tela_.mostraAguardando(false);
}

void FluxoConfirmacao::aguardaBalanca(bool reabre)
{
    // Disabled before the timer starts. Calling this again during a wait restarts the full 3 s,
    // and the last `reabre` is the one that counts.
    tela_.habilitaConfirma(false);
    reabre_ = reabre;
    espera_->start();
}

void FluxoConfirmacao::campoEtiqueta(bool limpa, bool habilita, bool foca)
{
    tela_.campoEtiqueta(limpa, habilita, foca);
}

void FluxoConfirmacao::pesoConfirmado()
{
    sessao_.setPainelConfirmado(true);
    tela_.ocultaMensagem();
    // Starting a running timer restarts it: weighings confirmed at 0 s and 2 s keep the panel up
    // until 5 s.
    confirmado_->start();
}

void FluxoConfirmacao::aposRegistro()
{
    limpaDados();
    sessao_.esqueceLeitura();
    testaNumeracaoPecas();
}

void FluxoConfirmacao::recusasDaTransacao()
{
    if (leitura_)
        leitura_->mostraRecusasPendentes();
}
