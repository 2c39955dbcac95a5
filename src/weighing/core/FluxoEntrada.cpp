/*
 * Drives the entry side of the weighing station: it opens the queries and settings, switches
 * between scale, manual and reader entry, opens and closes the weighing, and resolves product,
 * lot, order and tares. Actions of the operator read the session and the production board, change
 * controls through t_, and then refresh the tare and the state that the scale connection and the
 * confirmation read. That state is a copy, so a step that changes its sources has to end in
 * atualizaEstado. Settings must be read by lerConfiguracao before the modes, products or tares are
 * handled. Setting a tick with clica also runs the control's handler, while t_.marca leaves that
 * to the caller.
 */
#include "weighing/core/FluxoEntrada.h"

#include "devices/ConexaoBalanca.h"
#include "devices/LeitorCodigo.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/ArquivoLocal.h"
#include "platform/Database.h"
#include "weighing/core/SessaoEstacao.h"
#include "weighing/core/TarasEstacao.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpSocket>

namespace
{
// The station's texts keep the station window's translations.
QString tr(const char* texto)
{
    // The context name is the lookup key of the translations; under another name Qt would find no
    // entry and return the source text.
    return QCoreApplication::translate("TF_PesagemDesossaDetalhe", texto);
}

// The defaults make a refusal in font 20 with the error sound; notices and large product messages
// pass false to stay silent.
Recusa aviso(const QString& texto, EstiloRecusa estilo, int fonte = 20, bool som = true)
{
    Recusa r;
    r.texto = texto;
    r.estilo = estilo;
    r.fonte = fonte;
    r.som = som;
    return r;
}

using C = ControleEntrada;
} // namespace

FluxoEntrada::FluxoEntrada(SessaoEstacao& sessao, EstacaoPesagem& estacao, ConexaoBalanca& balanca,
                           LeitorCodigo& leitor, TParametrizacaoPeriferico& periferico, const QuadroEstacao& quadro,
                           TelaEntradaEstacao& tela)
    : sessao_(sessao), estacao_(estacao), balanca_(balanca), leitor_(leitor), periferico_(periferico), q_(quadro),
      t_(tela)
{
}

ConfiguracaoEstacao& FluxoEntrada::config()
{
    return sessao_.configuracao();
}

const ConfiguracaoEstacao& FluxoEntrada::config() const
{
    return sessao_.configuracao();
}

QString FluxoEntrada::codigoProduto() const
{
    return sessao_.produto().codigo;
}

double FluxoEntrada::taraTotal() const
{
    return sessao_.taraTotal().emKg();
}

// Does nothing when the control already has the asked state, so a handler does not run twice for
// one change. The tick is set before the handler because chaveLegada and manualF12 read it back
// from the screen.
void FluxoEntrada::clica(ControleEntrada c, bool marcado)
{
    if (t_.marcado(c) == marcado)
        return;
    t_.marca(c, marcado);
    if (c == C::ChaveLegada)
        chaveLegada();
    else if (c == C::ManualF12)
        manualF12();
}

// ---------------------------------------------------------------------------------------------------------------
// Opening

void FluxoEntrada::lerConfiguracao(const QString& terminal, const QString& usuario)
{
    nomeTerminal_ = terminal;
    usuario_ = usuario;
    const QVariant empresa = q_.empresa();
    ConfiguracaoEstacao& c = config();
    // Only the value 2 selects version 2; a missing, empty or different setting falls back to 1.
    c.versaoControleEstoque = LerConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() == 2 ? 2 : 1;
    c.utilizaRendimento = LerConfiguracao(QStringLiteral("utiliza_rendimento")).toInt();
    c.exigeMateriaPrimaOP = EstacaoPesagem::exigeMateriaPrimaOP(empresa);
    c.utilizaControleProducao = EstacaoPesagem::utilizaControleProducao(empresa);
    const QVariant etiqueta = LerConfiguracao(QStringLiteral("imprimir_etq_quarteio"));
    // A missing setting counts as on: null gives true, 0 gives false, 1 gives true.
    c.processoEtiqueta = etiqueta.isNull() || etiqueta.toInt() != 0;
    c.habilitadoUE = EstacaoPesagem::habilitadoUE(empresa);
    c.tipoClassificacao = QStringLiteral("CSO");
    c.arquivoBalanca = LerConfiguracao(QStringLiteral("arquivo_balanca_desossa")).toString().trimmed();
    c.direitos = EstacaoPesagem::direitos(usuario);
    // No product has been seen yet, so the first nonzero product code counts as a change in
    // saiProduto and brings in the order's lot.
    codigoProdutoOld_ = 0;
    sessao_.setTaraBalancimProduto(Peso());
    balanca_.estado().versaoControleEstoque = c.versaoControleEstoque;
}

EstacaoPesagem::FiltroOrdensEstacao FluxoEntrada::abreConsultas()
{
    const QuadroEstacao::Dia dia = q_.dia();
    const QVariant empresa = q_.empresa();
    const QVariant linha = q_.linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    EstacaoPesagem::FiltroOrdensEstacao f;
    f.idLinhaProducao = linha;
    // With a production day open, its date and terminal rule; without one, the server's date and
    // this machine's name in upper case are used.
    f.dataDesossa = dia.existe ? dia.dataProducao : DataHoraServidor().date();
    f.terminal = dia.existe ? dia.terminal : NomeTerminal().toUpper();
    f.controlaProducaoTerminal = q_.parametro(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    // The process filter stays 0 unless the line works in stages and the open day names a process.
    f.idProcesso = 0;
    if (q_.linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() == 1 && !dia.idProcesso.isNull())
        f.idProcesso = dia.idProcesso;
    estacao_.abrirOrdens(f);
    // Has to run before the queries below: it sets nomeTerminal_ and usuario_, which the scales,
    // the employee and the species use, and utilizaRendimento, which the species query takes. The
    // terminal is the day's when one is open, not necessarily this machine.
    lerConfiguracao(f.terminal, UsuarioBanco());
    estacao_.abrirBalancas(empresa, nomeTerminal_);
    estacao_.abrirParametros(empresa);
    estacao_.abrirEnderecamento(linha);
    estacao_.abrirFuncionario(usuario_);
    estacao_.abrirEspecies(empresa, usuario_, q_.ordem(QStringLiteral("ID_FAMILIA")),
                           q_.ordem(QStringLiteral("ORIGEM")).toString(), config().utilizaRendimento);
    estacao_.abrirLookups();
    return f;
}

// Applies three rules in order: the line's letter, then the slaughter date, then the operator's
// right. "M" with a slaughter date becomes reader entry; "M" without a date and without the manual
// right becomes scale entry; "A" passes through both; an unknown or empty letter starts as scale
// entry.
int FluxoEntrada::formaInicial(const QString& padraoLinha, bool ordemComDataAbate, bool manualPermitido)
{
    const QString padrao = padraoLinha.trimmed().toUpper();
    int forma = padrao == QLatin1String("M")   ? EntradaManual
                : padrao == QLatin1String("L") ? EntradaLeitor
                : padrao == QLatin1String("A") ? EntradaLeitorEBalanca
                                               : EntradaBalanca;
    // An order with a slaughter date is read from labels.
    if (ordemComDataAbate && (forma == EntradaBalanca || forma == EntradaManual))
        forma = EntradaLeitor;
    // Comes after the slaughter date rule, which has already turned manual into reader entry, so
    // it affects only orders without that date.
    if (!manualPermitido && forma == EntradaManual)
        forma = EntradaBalanca;
    return forma;
}

int FluxoEntrada::formaInicial() const
{
    return formaInicial(q_.linha(QStringLiteral("FORMA_ENTRADA_PADRAO")).toString(),
                        !q_.ordem(QStringLiteral("DATA_ABATE")).isNull(), config().direitos.manualPermitido());
}

bool FluxoEntrada::automaticaPermitida() const
{
    // The operator's right is not enough: a scale with protocoloBalancaPrix 1 excludes automatic
    // weighing.
    return config().direitos.permiteAutomatica == 1 && periferico_.protocoloBalancaPrix != 1;
}

void FluxoEntrada::abreTaras()
{
    // F1 stays off at opening; saiProduto or saiLote enables it once the data they check is found.
    t_.habilita(C::F1, false);
    // 3.3 is only a starting value: a company with fixed tares replaces it in aplicaTarasEmpresa,
    // and a product with its own trolley tare in saiProduto. With the container panel shown it is
    // left out, since the container's weight takes its place.
    if (!t_.visivel(C::PainelRecipiente))
        t_.defineValor(C::TaraCarretilha, 3.3);
    t_.defineValor(C::TaraGancheira, 0);
    lembraTarasProduto();
    aplicaTarasEmpresa();
    t_.mostraTaraTotal(sessao_.taraTotal(), true);
    t_.habilita(C::Confirma, false);
}

void FluxoEntrada::abreProdutoELote()
{
    // Yield control decides between lot and product first.
    t_.habilita(C::Classificacao, true);
    const bool rendimento = config().utilizaRendimento == 1;
    t_.habilita(C::Lote, rendimento);
    t_.habilita(C::BuscaLote, rendimento);
    t_.habilita(C::F11, rendimento);
    t_.foca(rendimento ? C::Lote : C::Produto);
    // An order with a numeric lot other than zero fills the lot at once. The id matters as much as
    // the text: saiProduto enables F1 only when it is neither null nor 0.
    if (q_.ordem(QStringLiteral("NUMERO_LOTE")).toDouble() != 0) {
        t_.defineTexto(C::Lote, q_.ordem(QStringLiteral("NUMERO_LOTE")).toString());
        t_.defineTexto(C::DescricaoLote, q_.ordem(QStringLiteral("DESCRICAO_LOTE")).toString());
        sessao_.setIdParametroLote(q_.ordem(QStringLiteral("ID_PARAMETRO_LOTE")));
    }
}

void FluxoEntrada::abreVersao2()
{
    // Stock-control version 2: product and lot follow the order.
    if (config().versaoControleEstoque != 2)
        return;
    t_.mostra(C::GrupoFormaEntrada, false);
    t_.habilita(C::LoteEditavel, false);
    t_.habilita(C::BuscaLote, false);
    const bool operacaoR = q_.ordem(QStringLiteral("OPERACAO")).toString() == QLatin1String("R");
    const bool reclas = q_.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() == 1;
    // With reclassification on, the product is editable for every operation. With it off, only an
    // order that is not "R" and moves by "S" lets the operator change it; an "R" order moving by
    // "S" does not.
    const bool editavel =
        operacaoR ? reclas
                  : (q_.ordem(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("S") || reclas);
    defineProdutoEditavel(editavel);
    // Automatic weighing is offered but starts unticked, so it takes a deliberate click.
    if (editavel && t_.visivel(C::Automatica)) {
        t_.habilita(C::Automatica, true);
        t_.marca(C::Automatica, false);
    }
}

void FluxoEntrada::lerParametrosBalanca(const QVariant& idItem)
{
    // The settings and the connection change together: the tests in this class read periferico_
    // while the connection works with what configurar received, so updating one alone would make
    // them disagree.
    periferico_ = BuscaParametrizacaoPeriferico(q_.empresa().toInt(), nomeTerminal_, idItem.toInt());
    balanca_.configurar(periferico_);
}

// Creates one device per configured scale, in the order of the keys. `dono` is the Qt parent and
// owns the devices; the list only points to them. An entry is null when the scale is neither
// serial nor TCP, so callers must test it. Scales of type "S", "X" and "I" give serial, null, TCP,
// and index 2 still reaches the TCP one.
std::vector<QObject*> FluxoEntrada::montaListaBalancas(QObject* dono)
{
    std::vector<QObject*> lista;
    const int empresa = q_.empresa().toInt();
    const std::vector<ChaveBalanca> chaves = EstacaoPesagem::chavesBalanca(empresa, nomeTerminal_);
    if (chaves.empty()) {
        t_.recusa(aviso(tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."), EstiloRecusa::Aviso));
        return lista;
    }
    for (const ChaveBalanca& c : chaves) {
        // The settings are read into a temporary just for the communication type, leaving
        // periferico_ as it is.
        const QString comunicacao =
            BuscaParametrizacaoPeriferico(empresa, nomeTerminal_, c.idItem).balancaComunicacao.trimmed().toUpper();
        QObject* dispositivo = nullptr;
        if (comunicacao == QLatin1String("S")) {
            dispositivo = new QSerialPort(dono);
            // Each scale port keeps its own PORT.INI section.
            dispositivo->setObjectName(QStringLiteral("ComPortBalanca_") + c.chave);
        } else if (comunicacao == QLatin1String("I")) {
            dispositivo = new QTcpSocket(dono);
            dispositivo->setObjectName(QStringLiteral("ssClientBalanca_") + c.chave);
        } else {
            qWarning("Scale item %d has communication '%s', neither serial nor TCP: no connection", c.idItem,
                     qPrintable(comunicacao));
        }
        // The slot keeps its place so INDICE still addresses the list; the selected item's settings stay in force.
        lista.push_back(dispositivo);
    }
    return lista;
}

void FluxoEntrada::atualizaEstado()
{
    // The scale state holds plain copies in kg, not a view of the session. After a change of tare,
    // mode, tick or order this must run again, or weights keep being judged by the old values.
    EstadoEstacao& s = balanca_.estado();
    const ConsultaSql* grade = estacao_.Q_Principal;
    s.PesoMinimoBalanca = sessao_.pesagem().pesoMinimoBalanca.emKg();
    s.taraCarrinho = sessao_.taras().carretilha.emKg();
    s.taraGancheira = sessao_.taras().gancheira.emKg();
    s.vTaraTotalRecipiente = sessao_.taras().recipienteTotal.emKg();
    s.taraBalancim = sessao_.taraBalancim().emKg();
    // With no row in the grid the last recorded weight counts as 0.
    s.pesoRegistroAtual = grade->isOpen() && grade->hasCurrent() ? grade->value(QStringLiteral("PESO")).toDouble() : 0;
    s.versaoControleEstoque = config().versaoControleEstoque;
    s.mensagemVisivel = t_.visivel(C::PainelMensagem);
    // A tick on a hidden control does not count, so hiding the automatic box is enough to turn
    // automatic weighing off.
    s.pesagemAutomatica = t_.marcado(C::Automatica) && t_.visivel(C::Automatica);
    s.manualMarcado = t_.marcado(C::ManualF12);
    s.pesagemManual = t_.marcado(C::PesagemManual);
    s.modoLeitor = sessao_.modoLeitor();
    s.modoBalanca = sessao_.modoBalanca();
    s.leitor_usb = leitor_.leitor_usb;
    sessao_.setOrdem(q_.ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO")),
                     q_.ordemAtual(QStringLiteral("ID_TABELA_PCP")));
    atualizaContextoOrdem();
}

void FluxoEntrada::atualizaContextoOrdem()
{
    const QuadroEstacao::Dia dia = q_.dia();
    // Written in place, field by field, so that the confirmation finds the order, line, parameters
    // and totals without going back to the board. The values are as recent as the last refresh of
    // the queries behind them.
    ContextoOrdem& o = sessao_.pesagem().ordem;
    o.idOrdemProducao = q_.ordemAtual(QStringLiteral("ID_ORDEM_PRODUCAO"));
    o.idTabelaPcp = q_.ordemAtual(QStringLiteral("ID_TABELA_PCP"));
    o.codigoEmpresa = q_.empresa();
    o.idFamilia = q_.ordem(QStringLiteral("ID_FAMILIA"));
    o.descricaoFamilia = q_.ordem(QStringLiteral("DESC_FAMILIA")).toString();
    o.origem = q_.ordem(QStringLiteral("ORIGEM")).toString();
    o.operacao = q_.ordem(QStringLiteral("OPERACAO")).toString();
    o.dataAbate = q_.ordem(QStringLiteral("DATA_ABATE"));
    o.idLinhaProducao = q_.linha(QStringLiteral("ID_LINHA_PRODUCAO"));
    o.codigoAlmoxarifadoProducao = q_.linha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    o.idEnderecoAlmoxarifado = q_.linha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    o.idLocalProducao = dia.idLocalProducao;
    // Left invalid when no day is open; the confirmation then chooses a date of its own.
    o.dataProducao = dia.existe ? dia.dataProducao : QDate();
    auto parametro = [this](const QString& campo) { return estacao_.Q_Parametros->valorAtual(campo); };
    o.horaInicioDia = parametro(QStringLiteral("HORA_INICIO_DIA"));
    o.utilizaQuebraFrioDesossa = parametro(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")).toInt();
    o.limitePesoMinimo = Peso::deColuna(parametro(QStringLiteral("LIMITE_PESO_MINIMO")));
    o.limitePesoMaximo = Peso::deColuna(parametro(QStringLiteral("LIMITE_PESO_MAXIMO")));
    o.usuario = usuario_;
    o.nomeTerminal = nomeTerminal_;
    o.utilizaRendimento = config().utilizaRendimento;
    o.versaoControleEstoque = config().versaoControleEstoque;
    o.exigeMateriaPrimaOP = config().exigeMateriaPrimaOP;
    o.balancaPrix = periferico_.protocoloBalancaPrix == 1;
    // Trimmed and put in upper case before comparing, so " l " also counts as type L.
    o.tipoLeitorL = periferico_.TipoLeitor.trimmed().toUpper() == QLatin1String("L");
    // Needs both the day's scale parameters and no scale file configured; a configured file turns
    // it off.
    o.limpaPares = dia.parametrosBalanca && config().arquivoBalanca.isEmpty();
    o.saldoQtdeProduto = estacao_.Q_Total->valorAtual(QStringLiteral("SALDO_QTDE_PRODUTO"));
    o.saldoPeso = estacao_.Q_Total->valorAtual(QStringLiteral("SALDO_PESO_PRODUTO"));
    o.idPesagemGrade = estacao_.Q_Principal->valorAtual(QStringLiteral("ID_PESAGEM_DESOSSA"));
    o.idLayoutLinha = q_.linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA"));
    o.etiquetaAtiva = q_.linha(QStringLiteral("ETIQUETA_ATIVA"));
    o.descricaoEtiqueta = q_.linha(QStringLiteral("DESCRICAO_ETIQUETA"));
    o.localizaOpSaidProdCodbarra = q_.linha(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA"));
}

// ---------------------------------------------------------------------------------------------------------------
// Entry mode, F1, the legacy switch, "F12 - Manual "

void FluxoEntrada::formaEntradaEscolhida()
{
    // A negative index, as an empty selection gives, is taken as 0 so that the mode tests below
    // work on a valid value.
    const int forma = qMax(0, sessao_.formaEntrada());
    const bool escala = sessao_.modoBalanca();
    const DireitosOperador& d = config().direitos;
    const bool prix = periferico_.protocoloBalancaPrix == 1;
    // Scale selector.
    t_.mostra(C::SeletorBalanca, escala);
    // With a single scale there is nothing to choose, so the selector is shown but locked.
    t_.habilita(C::SeletorBalanca, estacao_.qryBalanca->recordCount() > 1);
    if (escala)
        t_.escolheBalanca();
    // Manual weighing check box.
    if (d.permiteManual == 1 && (forma == EntradaManual || forma == EntradaLeitorEBalanca)) {
        // In reader and scale entry the box follows pesagemLeitor: 1 shows it in stock version 1,
        // 0 or less hides it, and 1 in version 2 leaves it as it was. In manual entry neither test
        // applies and the box is not touched.
        if (d.pesagemLeitor == 1 && forma == EntradaLeitorEBalanca && config().versaoControleEstoque == 1)
            t_.mostra(C::PesagemManual, true);
        if (d.pesagemLeitor <= 0 && forma == EntradaLeitorEBalanca) {
            t_.mostra(C::PesagemManual, false);
            t_.marca(C::PesagemManual, false);
        }
    } else {
        // Unticked as well as hidden, because f1, chaveLegada and the confirm button read the tick
        // without asking whether the box is visible.
        t_.mostra(C::PesagemManual, false);
        t_.marca(C::PesagemManual, false);
    }
    // Configuration gaps end the change.
    const QString comunicacao = periferico_.balancaComunicacao.trimmed().toUpper();
    const QString terminal = tr("Terminal: ") + nomeTerminal_;
    // The port test applies only where the program has serial ports at all; elsewhere an empty
    // port name is no reason to refuse the mode.
    if (escala && comunicacao == QLatin1String("S") && temPortaSerial() &&
        periferico_.PortaComunicacao.trimmed().isEmpty()) {
        t_.recusa(aviso(terminal + tr(". É necessário configurar a porta da Balança em Parâmetros de Produção!!"),
                        EstiloRecusa::Erro));
        return;
    }
    if (escala && comunicacao == QLatin1String("I") && periferico_.balancaIP.trimmed().isEmpty()) {
        t_.recusa(aviso(terminal + tr(". É necessário configurar o IP da Balança em Parâmetros de Produção!!"),
                        EstiloRecusa::Erro));
        return;
    }
    // A reader of type "L" is typed on, so it has no port to configure.
    if (sessao_.modoLeitor() && periferico_.PortaComunicacaoLeitor.trimmed().isEmpty() &&
        periferico_.TipoLeitor != QLatin1String("L")) {
        t_.recusa(aviso(terminal + tr(". É necessário configurar a porta do Leitor em Parâmetros de Produção!!"),
                        EstiloRecusa::Erro));
        return;
    }
    // Panels common to every mode.
    t_.mostra(C::PainelEtiqueta, false);
    // If the box was ticked, its handler also empties and disables the label field, so text typed
    // in the previous mode does not remain. When it was not ticked nothing runs.
    clica(C::ManualF12, false);
    // Read by f1: manual entry skips the refusal for a raw material batch that is already closed.
    verificaFormaEntrada_ = forma != EntradaManual;
    t_.mostra(C::PainelQuantidade, forma == EntradaManual && d.permiteManual == 1);
    t_.mostra(C::PainelPeso, escala);
    t_.habilita(C::Gancheira, escala);
    if (!escala)
        t_.marca(C::Gancheira, false);
    if (forma != EntradaLeitor) {
        // Scale and manual modes.
        t_.mostra(C::PainelEndereco, forma == EntradaBalanca || forma == EntradaManual);
        // Reader and scale entry keeps the reader open; the other two modes discard what it still
        // holds and then close it.
        if (forma != EntradaLeitorEBalanca) {
            leitor_.descartarNulosLeitor();
            leitor_.fechar();
        }
        if (escala) {
            t_.mostra(C::ChaveLegada, !config().arquivoBalanca.isEmpty());
            // A configured file stands in for the scale's port, so a port is opened only without
            // one. Weighing is off until F1 or the mode below decides.
            if (config().arquivoBalanca.isEmpty()) {
                t_.abrePrimeiraBalanca();
                sessao_.setPesando(false);
            }
        }
        if (forma == EntradaLeitorEBalanca)
            t_.mostra(C::PainelEtiqueta, true);
        else
            t_.mostra(C::BotaoOp, false);
        // For movement form "L" the product comes from the order, not the operator, so it is
        // entered here and checked as if typed. The button is shown again afterwards because the
        // scale and manual modes have just hidden it.
        if (q_.ordem(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("L")) {
            t_.defineTexto(C::Produto, codigoProdutoOrdem());
            saiProduto();
            t_.mostra(C::BotaoOp, true);
        }
        t_.habilita(C::F1, forma == EntradaBalanca);
        if (forma == EntradaManual) {
            t_.mostra(C::PainelBrutoTara, false);
            t_.habilita(C::F1, true);
            // f1 ignores a disabled F1, so it is enabled just before. With the weighing marked
            // closed and no scale mode, f1 takes its closing branch and calls entradaManual, which
            // opens the weight field and disables F1 again.
            sessao_.setPesagemAberta(false);
            f1();
            t_.marca(C::Gancheira, false);
        } else {
            t_.mostra(C::PainelBrutoTara, true);
            // Marked open so that the f1 call below acts as a close. In scale entry F1 is enabled,
            // so the weighing ends closed and waits for the operator. In reader and scale entry F1
            // was disabled above, f1 returns at once and the weighing stays open.
            sessao_.setPesagemAberta(true);
            t_.habilita(C::CampoPeso, false);
            t_.habilita(C::Confirma, t_.marcado(C::PesagemManual) || prix);
            f1();
        }
        // The operator may type tares only when a scale is in use and the company has not fixed
        // them.
        const bool tarasLivres = escala && !config().taraFixa;
        t_.habilita(C::TaraCarretilha, tarasLivres);
        t_.habilita(C::TaraGancheira, tarasLivres);
    } else {
        // Reader mode.
        t_.mostra(C::PainelEndereco, false);
        t_.mostra(C::PainelEtiqueta, true);
        t_.habilita(C::Automatica, false);
        t_.habilita(C::F1, false);
        sessao_.setPesando(false);
        t_.habilita(C::CampoPeso, false);
        t_.mostra(C::PainelBrutoTara, false);
        t_.habilita(C::ChaveLegada, false);
        // Unticked with marca, so chaveLegada does not run and the weight is not rewritten here.
        t_.marca(C::ChaveLegada, false);
        // Only a serial reader has a port to open; the release that follows applies to every kind.
        if (leitor_.serial())
            leitor_.abrir();
        leitor_.liberarLeitor();
    }
    // A typed reader keeps the label edit open in the reader modes.
    if (sessao_.modoLeitor() && leitor_.digitado()) {
        // The box was unticked further up, so this click does run the handler, which enables and
        // focuses the label field. Hiding the box afterwards keeps the operator from closing that
        // field.
        clica(C::ManualF12, true);
        t_.mostra(C::ManualF12, false);
        t_.mostra(C::PainelEtiqueta, true);
    }
    // Confirmation and arming; the tare panels.
    t_.habilita(C::Confirma, forma == EntradaManual || t_.marcado(C::PesagemManual) || prix);
    // Must come after f1: closing a weighing can run chaveLegada, which clears this flag.
    sessao_.setNovaPesagem(true);
    balanca_.estado().modoLeitor = sessao_.modoLeitor();
    // Uses the product already chosen, or the order's when there is none, to decide whether the
    // container panel applies in the new mode.
    habilitaPaineisTara(codigoProduto().isEmpty() ? codigoProdutoOrdem() : codigoProduto());
    atualizaEstado();
}

void FluxoEntrada::f1()
{
    // Code that calls f1 directly depends on this test too: with F1 disabled the call has no
    // effect and the weighing stays as it is.
    if (!t_.habilitado(C::F1))
        return;
    // The refusal needs all three: an entry mode other than manual, no production control, and an
    // order in situation "A". With production control on, the situation is not looked at.
    if (verificaFormaEntrada_ && config().utilizaControleProducao.toInt() != 1 &&
        q_.ordem(QStringLiteral("SITUACAO")).toString() == QLatin1String("A")) {
        t_.recusa(aviso(tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "), EstiloRecusa::Aviso));
        t_.bloqueiaEntradas();
        return;
    }
    const int forma = sessao_.formaEntrada();
    // Opens only when the weighing is closed and a scale mode is chosen; every other case closes.
    // That is why manual entry reaches entradaManual through the branch below.
    if (!sessao_.pesagemAberta() && sessao_.modoBalanca()) {
        // The switch goes on first, so that its handler has reset the weight readings before
        // Pesando is set.
        clica(C::ChaveLegada, true);
        sessao_.setPesagemAberta(true);
        sessao_.setPesando(true);
        // The first stable weight is compared with the last recorded box (a box left on the scale is not offered).
        sessao_.validaNovaPesagem();
    } else {
        // When the switch was on, its handler puts minus the tare in the weight field, so the
        // weight of the closed weighing is not left there.
        clica(C::ChaveLegada, false);
        sessao_.setPesagemAberta(false);
        sessao_.setPesando(false);
        const bool gancheira =
            sessao_.modoBalanca() || (forma == EntradaManual && config().direitos.permiteManual == 1);
        t_.habilita(C::Gancheira, gancheira);
        t_.habilita(C::PecasGancheira, gancheira);
        // Comes after the lines that enable the hook rack controls, because entradaManual unticks
        // the rack and turns the weight field into the source of the weight.
        if (forma == EntradaManual || t_.marcado(C::PesagemManual))
            entradaManual();
    }
    atualizaEstado();
}

void FluxoEntrada::entradaManual()
{
    t_.habilita(C::CampoPeso, true);
    t_.habilita(C::Confirma, true);
    // A typed weight needs no weighing opened by F1, so the button is taken away while the field
    // is in use.
    t_.habilita(C::F1, false);
    t_.foca(C::CampoPeso);
    t_.marca(C::Gancheira, false);
}

void FluxoEntrada::chaveLegada()
{
    // Works out the confirm button's state once for both branches: turning the switch on or off
    // leaves confirmation possible only for manual weighing, manual entry or protocoloBalancaPrix
    // 1.
    const bool confirma = t_.marcado(C::PesagemManual) || periferico_.protocoloBalancaPrix == 1 ||
                          sessao_.formaEntrada() == EntradaManual;
    if (t_.marcado(C::ChaveLegada)) {
        EstadoEstacao& e = balanca_.estado();
        e.contador = 0;
        // The three readings restart at different values, so they cannot equal one another until
        // new weights replace them.
        e.nPeso1 = 1;
        e.nPeso2 = 2;
        e.nPeso3 = 3;
        t_.foca(C::CampoPeso);
        // A file written before the switch was turned on is removed, so its old weight is not
        // taken for the new box.
        if (!config().arquivoBalanca.isEmpty())
            RemoveArquivoDaPasta(config().arquivoBalanca, PastaDadosEstacao());
    } else {
        sessao_.setNovaPesagem(false);
        // An empty scale shows gross 0, so net is minus the tare: with 3.3 kg of tare the field
        // reads -3.3.
        t_.defineValor(C::CampoPeso, -taraTotal());
        t_.mostraLiquido(-taraTotal(), false, true);
    }
    t_.habilita(C::Confirma, confirma);
}

void FluxoEntrada::manualF12()
{
    if (t_.marcado(C::ManualF12)) {
        t_.habilita(C::Etiqueta, true);
        t_.foca(C::Etiqueta);
    } else if (t_.habilitado(C::Etiqueta)) {
        // Cleared only if the field was open, so a label in a field that is already disabled is
        // left alone.
        t_.defineTexto(C::Etiqueta, QString());
        t_.habilita(C::Etiqueta, false);
    }
    atualizaEstado();
}

void FluxoEntrada::desligaPesagem()
{
    // The switch goes first, while it is still ticked, so that its handler resets the weight. F8
    // and F9 call this before touching a tare, because a tare must not change under an open
    // weighing.
    clica(C::ChaveLegada, false);
    sessao_.setPesando(false);
    sessao_.setPesagemAberta(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Product, lot, species, order

QString FluxoEntrada::codigoProdutoOrdem() const
{
    // The order selected at the station wins over the board's. Only a null code falls back; an
    // empty one is returned as empty.
    const QVariant c = q_.ordemEstacao(QStringLiteral("CODIGO_PRODUTO"));
    return (c.isNull() ? q_.ordem(QStringLiteral("CODIGO_PRODUTO")) : c).toString().trimmed();
}

FiltroProduto FluxoEntrada::filtroProduto() const
{
    FiltroProduto f;
    f.versaoControleEstoque = config().versaoControleEstoque;
    f.utilizaRendimento = config().utilizaRendimento;
    f.exigeMateriaPrimaOP = config().exigeMateriaPrimaOP;
    f.reclasProdutosEntrDesossa = q_.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt();
    f.permitirSubstMpEntProd = q_.linha(QStringLiteral("PERMITIR_SUBST_MP_ENT_PROD")).toInt();
    // The table and the product sequence come from the order selected at the station, the family
    // from the board's order. The selection must therefore be settled before this is called.
    f.idTabelaPcp = q_.ordemEstacao(QStringLiteral("ID_TABELA_PCP"));
    f.sequencialProduto = q_.ordemEstacao(QStringLiteral("SEQUENCIAL_PRODUTO"));
    f.idFamilia = q_.ordem(QStringLiteral("ID_FAMILIA"));
    return f;
}

void FluxoEntrada::defineProdutoEditavel(bool editavel)
{
    t_.habilita(C::Produto, editavel);
    t_.habilita(C::BuscaProduto, editavel);
}

// Leaves the station ready for another label after a refused product: the label is emptied and
// opened again, the entry data is reset, the error is marked and the next weight counts as a new
// weighing.
void FluxoEntrada::falhaProduto(const QString& mensagem)
{
    t_.recusa(aviso(mensagem, EstiloRecusa::TextoGrande, 20, false));
    t_.defineTexto(C::Etiqueta, QString());
    t_.habilita(C::PainelEtiqueta, true);
    t_.habilita(C::Etiqueta, true);
    t_.limpaDados();
    // A product the operator cannot edit is cleared, since it could not be corrected by hand; an
    // editable one stays for correction.
    if (!t_.habilitado(C::Produto))
        t_.defineTexto(C::Produto, QString());
    t_.setErro(true);
    t_.setValidandoPallet(false);
    sessao_.setNovaPesagem(true);
}

void FluxoEntrada::selecionaOrdemDoProduto(const QString& codigo)
{
    const ConsultaSql* q = estacao_.Q_OrdemProducao;
    // Compared as numbers, since drivers may return the same id in different types.
    const double tabela = q_.ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toDouble();
    const int cTabela = q->indexOf(QStringLiteral("ID_TABELA_PCP"));
    const int cProduto = q->indexOf(QStringLiteral("CODIGO_PRODUTO"));
    // A missing column gives a negative index and the loop does not start. The first matching row
    // is chosen; with no match the current selection stays.
    for (int i = 0; i < q->recordCount() && cTabela >= 0 && cProduto >= 0; ++i) {
        const auto& v = q->rows()[i].values;
        if (v[cTabela].toDouble() == tabela && v[cProduto].toString().trimmed() == codigo) {
            t_.escolheOrdem(i);
            return;
        }
    }
}

void FluxoEntrada::saiProduto()
{
    const QString codigo = codigoProduto();
    // An empty code or "0" means that no product was entered: nothing is changed and no error is
    // raised.
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return;
    const ConfiguracaoEstacao& c = config();
    // The previous product's beam tare is dropped before the lookup, so that it does not count for
    // a product that turns out to be refused.
    sessao_.setTaraBalancimProduto(Peso());
    t_.setErro(false);
    const QString tabela = q_.ordemEstacao(QStringLiteral("ID_TABELA_PCP")).toString();
    // When the product changes, the order's lot text is put back, replacing one typed for the
    // previous product. The codes are compared as numbers, so "0012" and "12" are the same
    // product. Orders without a lot number skip this.
    if (codigo.toDouble() != codigoProdutoOld_ && q_.ordem(QStringLiteral("NUMERO_LOTE")).toDouble() != 0) {
        codigoProdutoOld_ = codigo.toDouble();
        t_.defineTexto(C::Lote, q_.ordem(QStringLiteral("NUMERO_LOTE")).toString());
        t_.defineTexto(C::DescricaoLote, q_.ordem(QStringLiteral("DESCRICAO_LOTE")).toString());
    }
    // Must precede the tare choices below, which depend on whether the container panel is visible
    // for this product.
    habilitaPaineisTara(codigo);
    if (c.versaoControleEstoque == 2)
        selecionaOrdemDoProduto(codigo);

    const std::vector<ProdutoEncontrado> produtos = EstacaoPesagem::buscaProdutos(filtroProduto());
    if (produtos.empty()) {
        t_.habilita(C::F1, false);
        if (c.versaoControleEstoque == 2) {
            // With a reader error already pending the product refusal is not shown, and the code
            // goes on with "-" as the description.
            if (!leitor_.erroUSB) {
                falhaProduto(tr("Este Produto não está cadastrado como Matéria-Prima na OP ") + tabela +
                             tr("! Verifique!"));
                return;
            }
        } else {
            t_.recusa(aviso(tr("Este Produto não pertence à Família ") +
                                q_.ordem(QStringLiteral("DESC_FAMILIA")).toString() +
                                tr(" ou não é o produto selecionado na Ordem de Produção!"),
                            EstiloRecusa::TextoGrande, 20, false));
            t_.foca(C::Produto);
            t_.setErro(true);
            return;
        }
        t_.defineTexto(C::DescricaoProduto, QStringLiteral("-"));
        sessao_.setProdutoEncontrado(QStringLiteral("-"), sessao_.produto().formaMovimentacao);
    } else {
        // The list holds what the order accepts, so the code still has to be found in it. If a
        // code appears more than once, the last row wins.
        const ProdutoEncontrado* achado = nullptr;
        for (const ProdutoEncontrado& p : produtos)
            if (p.codigoProduto.trimmed() == codigo)
                achado = &p;
        // Unlike the empty list above, this refuses in both stock versions: the order has
        // products, but not this one.
        if (!achado) {
            falhaProduto(tr("O Produto ") + codigo + tr(" não está cadastrado como Matéria-Prima na OP ") + tabela +
                         tr("! Verifique!"));
            return;
        }
        t_.defineTexto(C::DescricaoProduto, achado->descricao);
        sessao_.setProdutoEncontrado(achado->descricao, achado->formaMovimentacao);
        DadosPesagem& p = sessao_.pesagem();
        p.pesoMedioProduto = Peso::kg(EstacaoPesagem::pesoBrutoProduto(codigo));
        const ConsultaSql* parametros = estacao_.Q_Parametros;
        // Without a parameter row the limit counts as zero weight, and the minimum is then
        // computed from the product's average weight and that zero.
        const Peso limite = parametros->isOpen() && parametros->hasCurrent()
                                ? Peso::deColuna(parametros->value(QStringLiteral("LIMITE_PESO_MINIMO")))
                                : Peso();
        p.pesoMinimo = p.pesoMinimoBalanca = ConfirmacaoPesagem::Limites{p.pesoMedioProduto, limite, Peso()}.minimo();
        if (!t_.visivel(C::PainelRecipiente)) {
            const TarasEmpresa& te = c.tarasEmpresa;
            // The first that applies wins: the product's own tare when above 0, the company's when
            // tares are fixed, or what the field already shows. With a product tare of 0 and no
            // fixed tares, a field at 3.3 stays at 3.3.
            const double carretilha = achado->taraCarretilha > 0 ? achado->taraCarretilha
                                      : c.taraFixa               ? te.taraCarretilha
                                                                 : t_.valor(C::TaraCarretilha);
            t_.defineValor(C::TaraCarretilha, carretilha);
            // Kept because gancheiraClicada needs this tare later, when the hook rack is ticked.
            vTaraCarretilha_ = carretilha;
            // The balance-beam tare is the product's; it counts and shows only while "Balancim" is ticked.
            sessao_.setTaraBalancimProduto(Peso::kg(achado->taraBalancim));
            t_.defineValor(C::TaraGancheira, achado->taraGancheira > 0 ? achado->taraGancheira
                                             : c.taraFixa              ? te.taraGancheira
                                                                       : t_.valor(C::TaraGancheira));
        }
        // The total must be refreshed before the net weight is worked out from it: gross 50 with a
        // total tare of 3.3 gives 46.7 in both the display and the weight field.
        atualizaPainelTara();
        const double liquido = t_.brutoExibido() - taraTotal();
        t_.mostraLiquido(liquido, false, false);
        t_.defineValor(C::CampoPeso, liquido);
        const int forma = sessao_.formaEntrada();
        const QVariant lote = sessao_.idParametroLote();
        // F1 needs a lot as well as a product, and only in scale or manual entry. A null or zero
        // lot id leaves it as it was.
        if (!lote.isNull() && lote.toDouble() != 0 && (forma == EntradaBalanca || forma == EntradaManual)) {
            t_.habilita(C::F1, true);
            // The test matters because f1 toggles: on an open weighing the call would close it.
            if (!sessao_.pesagemAberta())
                f1();
        }
    }
    if (sessao_.produto().formaMovimentacao == QLatin1String("L"))
        t_.mostra(C::BotaoOp, true);
    if (t_.visivel(C::PainelEtiqueta) && t_.habilitado(C::Etiqueta))
        t_.foca(C::Etiqueta);
    // Runs last, when the fields have taken the tares chosen above, so these are the ones
    // remembered as the product's.
    lembraTarasProduto();
    t_.atualizaGrids();
}

void FluxoEntrada::pesquisaProduto()
{
    const BuscaProduto busca = EstacaoPesagem::sqlBuscaProduto(filtroProduto(), true);
    // An empty statement means that the order's settings leave no product to search, so no search
    // window is opened.
    if (busca.sql.isEmpty()) {
        t_.recusa(aviso(tr("Nenhum produto disponível para esta Ordem de Produção."), EstiloRecusa::Informacao));
        return;
    }
    const QVariant escolhido = t_.pesquisa(busca, 2);
    // A null answer is a search closed without a choice, and the current product stays.
    if (escolhido.isNull())
        return;
    const QString codigo = escolhido.toString().trimmed();
    t_.defineTexto(C::Produto, codigo);
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return;
    const auto produto =
        EstacaoPesagem::produtoPesquisado(codigo, q_.ordem(QStringLiteral("ID_FAMILIA")), config().utilizaRendimento);
    // Only fills in the description early; the movement form is kept. saiProduto still decides
    // whether the order accepts the product.
    if (produto) {
        t_.defineTexto(C::DescricaoProduto, produto->descricao);
        sessao_.setProdutoEncontrado(produto->descricao, sessao_.produto().formaMovimentacao);
    }
    saiProduto();
}

void FluxoEntrada::saiLote()
{
    const QString numero = sessao_.lote();
    const ConfiguracaoEstacao& c = config();
    // In stock version 2 the lot follows the order, so a typed number is checked only in version
    // 1.
    if (c.versaoControleEstoque != 1 || numero.isEmpty())
        return;
    bool numerico = false;
    const qlonglong n = numero.toLongLong(&numerico);
    const QVariant familia = q_.ordem(QStringLiteral("ID_FAMILIA"));
    // A text that is not a whole number skips the query and is refused like an unknown lot.
    const auto lote = numerico ? EstacaoPesagem::lote(q_.empresa(), n, familia, c.utilizaRendimento) : std::nullopt;
    const int forma = sessao_.formaEntrada();
    if (lote) {
        sessao_.setIdParametroLote(lote->idParametroLote);
        t_.defineTexto(C::DescricaoLote, lote->descricao);
        // With yield control a valid lot is enough to free F1 in scale and manual entry. Without
        // it F1 is left to saiProduto.
        if (c.utilizaRendimento == 1 && (forma == EntradaBalanca || forma == EntradaManual))
            t_.habilita(C::F1, true);
        return;
    }
    // The id is dropped before the refusal; if the old one stayed, saiProduto could enable F1 for
    // a lot that the screen no longer shows.
    sessao_.setIdParametroLote(QVariant());
    t_.defineTexto(C::DescricaoLote, QString());
    if (c.utilizaRendimento == 1) {
        t_.habilita(C::F1, false);
        t_.recusa(aviso(tr("Este Lote não pertence à Família ") + q_.ordem(QStringLiteral("DESC_FAMILIA")).toString() +
                            QStringLiteral("!"),
                        EstiloRecusa::Erro));
    } else {
        t_.recusa(aviso(tr("Lote não cadastrado!"), EstiloRecusa::Erro));
    }
    t_.setErro(true);
    t_.foca(C::Lote);
}

void FluxoEntrada::pesquisaLote()
{
    const BuscaProduto busca =
        EstacaoPesagem::sqlBuscaLote(q_.empresa(), usuario_, sessao_.classificacao().idEspecie,
                                     q_.ordem(QStringLiteral("ID_FAMILIA")), config().utilizaRendimento);
    const QVariant escolhido = t_.pesquisa(busca, 1);
    if (escolhido.isNull())
        return;
    t_.defineTexto(C::Lote, escolhido.toString().trimmed());
    // The chosen number goes through the same check as a typed one, which also sets the id and the
    // description.
    saiLote();
}

void FluxoEntrada::fechaEspecies()
{
    const ConfiguracaoEstacao& c = config();
    if (c.utilizaRendimento != 1 || c.versaoControleEstoque != 1)
        return;
    bool numerico = false;
    const qlonglong n = sessao_.lote().toLongLong(&numerico);
    // A lot that is not a number is passed as null, so the list is not tied to it.
    estacao_.abrirLotes(q_.empresa(), usuario_, sessao_.classificacao().idEspecie, numerico ? QVariant(n) : QVariant(),
                        q_.ordem(QStringLiteral("ID_FAMILIA")), c.utilizaRendimento);
    ConsultaSql* q = estacao_.Q_Lote;
    // No lot for this species: text, description and id go together, so that no part of the old
    // lot remains.
    if (q->isEmpty()) {
        t_.defineTexto(C::Lote, QString());
        t_.defineTexto(C::DescricaoLote, QString());
        sessao_.setIdParametroLote(QVariant());
        return;
    }
    q->first();
    const QString primeiro = q->value(QStringLiteral("NUMERO_LOTE")).toString();
    // The check runs only when the first lot differs from the current one, which avoids a needless
    // query and a repeated message.
    if (primeiro != sessao_.lote()) {
        t_.defineTexto(C::Lote, primeiro);
        saiLote();
    }
}

bool FluxoEntrada::saiEspecie()
{
    const QVariant especie = sessao_.classificacao().idEspecie;
    // No species selected is accepted, as is a species with at least one range; false tells the
    // caller that the selection was refused and the focus is back on the selector.
    if (especie.isNull() || EstacaoPesagem::existeFaixaEspecie(especie))
        return true;
    t_.recusa(aviso(tr("Não existe faixa cadastrada para a espécie selecionada! Cadastre antes de dar "
                       "continuidade ao processo!"),
                    EstiloRecusa::Informacao));
    t_.foca(C::Especie);
    return false;
}

void FluxoEntrada::ordemEscolhida()
{
    if (t_.boardSegueOrdem())
        t_.atualizaGrids();
    t_.atualizaNumeroCarcaca();
    if (config().versaoControleEstoque == 2) {
        // The product is locked only when all three hold: the operation is not "R", the movement
        // form is not "S" and reclassification is off. An order moving by "L" without
        // reclassification is locked; the same order with it on is editable.
        const bool fixo = q_.ordemEstacao(QStringLiteral("OPERACAO")).toString() != QLatin1String("R") &&
                          q_.ordemEstacao(QStringLiteral("FORMA_MOVIMENTACAO")).toString() != QLatin1String("S") &&
                          q_.parametro(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt() != 1;
        if (fixo) {
            t_.defineTexto(C::Produto, QString());
            defineProdutoEditavel(false);
            t_.mostra(C::PainelEtiqueta, true);
        } else {
            defineProdutoEditavel(true);
            if (t_.visivel(C::Automatica))
                t_.marca(C::Automatica, false);
        }
    } else {
        // In version 1 the product does not follow the order, so the previous one is cleared and
        // must be entered again. The movement form is kept here and replaced below.
        t_.defineTexto(C::Produto, QString());
        t_.defineTexto(C::DescricaoProduto, QString());
        sessao_.setProdutoEncontrado(QString(), sessao_.produto().formaMovimentacao);
    }
    const QString forma = q_.ordemEstacao(QStringLiteral("FORMA_MOVIMENTACAO")).toString();
    // An order without a movement form keeps the previous one; otherwise the order's form replaces
    // it, with the description unchanged.
    if (!forma.isEmpty())
        sessao_.setProdutoEncontrado(sessao_.produto().descricao, forma);
    atualizaEstado();
}

// ---------------------------------------------------------------------------------------------------------------
// Tares

void FluxoEntrada::lembraTarasProduto()
{
    // setTaras takes the whole set, so the current values are read, the two product fields changed
    // and everything written back; building a new set would lose the container's tare.
    SessaoEstacao::Taras t = sessao_.taras();
    t.carretilhaProduto = t.carretilha;
    t.gancheiraProduto = t.gancheira;
    sessao_.setTaras(t);
}

void FluxoEntrada::atualizaPainelTara()
{
    // The total is shown first, and the same tares are then copied into the scale state, so that
    // the screen and the scale do not disagree.
    t_.mostraTaraTotal(sessao_.taraTotal(), false);
    atualizaEstado();
}

void FluxoEntrada::aplicaTarasEmpresa()
{
    // With a container in use its weight is the tare, so the trolley and hook rack tares
    // remembered for the product are zeroed and the company's are not read.
    if (t_.visivel(C::PainelRecipiente)) {
        SessaoEstacao::Taras t = sessao_.taras();
        t.carretilhaProduto = t.gancheiraProduto = Peso();
        sessao_.setTaras(t);
        return;
    }
    ConfiguracaoEstacao& c = config();
    c.tarasEmpresa = EstacaoPesagem::tarasEmpresa(q_.empresa());
    c.taraFixa = c.tarasEmpresa.taraFixaDesossa == 1;
    if (c.taraFixa) {
        t_.defineValor(C::TaraCarretilha, c.tarasEmpresa.taraCarretilha);
        t_.defineValor(C::TaraGancheira, c.tarasEmpresa.taraGancheira);
    }
    // Fixed tares lock both fields; otherwise the operator may type them and the values already
    // there stay.
    t_.habilita(C::TaraCarretilha, !c.taraFixa);
    t_.habilita(C::TaraGancheira, !c.taraFixa);
    atualizaPainelTara();
}

void FluxoEntrada::habilitaPaineisTara(const QString& codigoProduto)
{
    const TaraProduto t = EstacaoPesagem::taraProduto(codigoProduto);
    // Reader entry has no container panel even for a product that uses one.
    if (t.utilizaRecipienteIndustrial != 1 || sessao_.formaEntrada() == EntradaLeitor) {
        t_.mostra(C::PainelRecipiente, false);
        vtaraVara_ = 0;
        // The last product's container no longer counts in the tare.
        SessaoEstacao::Taras taras = sessao_.taras();
        taras.recipienteTotal = taras.varaTotal = Peso();
        sessao_.setTaras(taras);
    } else {
        t_.mostra(C::PainelRecipiente, true);
        // The steps depend on each other: the query feeds the selector, the rod tare must be known
        // before the rods are multiplied, and the default container and rod count must be chosen
        // before setTaraRecipiente adds them up.
        estacao_.abrirRecipientes();
        t_.preencheRecipientes();
        vtaraVara_ = t.taraVara;
        aplicaTaraRecipientePadrao(codigoProduto);
        setTaraRecipiente();
    }
    atualizaPainelTara();
}

void FluxoEntrada::aplicaTaraRecipientePadrao(const QString& codigoProduto)
{
    const RecipientePadrao r = EstacaoPesagem::recipientePadrao(q_.linha(QStringLiteral("ID_LINHA_PRODUCAO")),
                                                                codigoProduto, DataHoraServidor().date());
    const ConsultaSql* q = estacao_.Q_RecipienteIndustrial;
    const int coluna = q->indexOf(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
    // Without a default for this line and product, or without the id column, the search is
    // skipped.
    for (int i = 0; i < q->recordCount() && coluna >= 0 && !r.idRecipienteIndustrial.isNull(); ++i) {
        if (q->rows()[i].values[coluna].toDouble() == r.idRecipienteIndustrial.toDouble()) {
            t_.escolheRecipiente(i);
            t_.defineValor(C::QtdeVara, r.qtdeVara);
            return;
        }
    }
    // Falls back to the first container; the rod count then stays as the field has it.
    if (q->recordCount() > 0)
        t_.escolheRecipiente(0);
}

void FluxoEntrada::setTaraRecipiente()
{
    ConsultaSql* r = estacao_.Q_RecipienteIndustrial;
    double pesoRecipiente = 0, vara = 0;
    if (r->isOpen() && r->hasCurrent() && t_.visivel(C::PainelRecipiente)) {
        pesoRecipiente = r->value(QStringLiteral("PESO")).toDouble();
        // With 4 rods of 0.5 kg and a 12 kg container, vara is 2 and the total 14. Trolley and
        // hook rack go to 0 because the container replaces them.
        vara = t_.valor(C::QtdeVara) * vtaraVara_;
        t_.defineValor(C::TaraCarretilha, 0);
        t_.defineValor(C::TaraGancheira, 0);
    } else {
        t_.defineValor(C::QtdeVara, 0);
    }
    const double total = vara + pesoRecipiente;
    t_.mostraRecipiente(pesoRecipiente, vara, total);
    SessaoEstacao::Taras t = sessao_.taras();
    // The total already includes the rods, and the rods are also kept apart because the
    // confirmation subtracts them to get the container's own weight.
    t.recipienteTotal = Peso::kg(total);
    t.varaTotal = Peso::kg(vara);
    sessao_.setTaras(t);
    t_.mostraTaraTotal(t.recipienteTotal, false);
    atualizaEstado();
}

void FluxoEntrada::saiTaraCarretilha()
{
    // A negative tare would raise the net weight above the gross, so the focus goes back to the
    // field and nothing is recalculated.
    if (const auto m = TarasEstacao::taraNegativa(sessao_.taras().carretilha, false)) {
        t_.recusa(aviso(*m, EstiloRecusa::Painel));
        t_.foca(C::TaraCarretilha);
        t_.setErro(true);
        return;
    }
    if (t_.habilitado(C::Especie))
        t_.foca(C::Produto);
    atualizaPainelTara();
    // Uses the total refreshed just above; in the other order the net would still show the old
    // trolley tare.
    t_.mostraLiquido(t_.brutoExibido() - taraTotal(), false, false);
}

void FluxoEntrada::saiTaraGancheira()
{
    if (const auto m = TarasEstacao::taraNegativa(sessao_.taras().gancheira, true)) {
        t_.recusa(aviso(*m, EstiloRecusa::Painel));
        t_.foca(C::TaraGancheira);
        t_.setErro(true);
        return;
    }
    // With the container panel shown the hook rack does not take part, so the total set by
    // setTaraRecipiente is left alone.
    if (!t_.visivel(C::PainelRecipiente))
        atualizaPainelTara();
    const double liquido = t_.brutoExibido() - taraTotal();
    t_.mostraLiquido(liquido, true, false);
    // The field must follow the displayed net, since it is the weight on offer: gross 50 with 5 kg
    // of tare puts 45 in both.
    t_.defineValor(C::CampoPeso, liquido);
}

void FluxoEntrada::f9(bool comoBotao)
{
    // The weighing is closed first, so that no weight is taken while the tare is being changed.
    desligaPesagem();
    if (t_.visivel(C::PainelRecipiente))
        t_.foca(C::Recipiente);
    else if (config().taraFixa && comoBotao)
        t_.recusa(aviso(tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"),
                        EstiloRecusa::Informacao, 20, false));
    else
        t_.foca(C::TaraCarretilha);
}

void FluxoEntrada::f8(bool comoBotao)
{
    desligaPesagem();
    // The key toggles the hook rack: a ticked one is simply released, without looking up tares.
    if (t_.marcado(C::Gancheira)) {
        t_.marca(C::Gancheira, false);
    } else {
        if (t_.visivel(C::PainelPeso) && t_.habilitado(C::PecasGancheira))
            t_.foca(C::PecasGancheira);
        t_.marca(C::Gancheira, true);
        const TarasEstacao::TaraGancheira t =
            TarasEstacao::taraGancheiraF8(Database::dataBase(), codigoProduto(), config().taraFixa, comoBotao,
                                          Peso::kg(config().tarasEmpresa.taraGancheira));
        t_.defineValor(C::TaraGancheira, t.tara.emKg());
        if (!t.aviso.isEmpty())
            t_.recusa(aviso(t.aviso, EstiloRecusa::Informacao, 20, false));
        sessao_.setTaraBalancimProduto(t.balancim);
    }
    // marca changes only the tick, so the handler is called here for both directions. The tare
    // check comes after it, because it works out the net weight from the tare the handler leaves.
    gancheiraClicada();
    saiTaraGancheira();
}

void FluxoEntrada::gancheiraClicada()
{
    // Guards against re-entry: changing the tick or the fields below may raise the same event
    // again while the first is being handled.
    if (mudandoGancheira_)
        return;
    mudandoGancheira_ = true;
    // A hook-rack label reading keeps the box as it is until it ends.
    if (gancheiraLivre_ && !gancheiraLivre_()) {
        // Reverses the tick just made, so the box looks as it did before the click. The guard has
        // to be released on this way out too, or later clicks would be ignored.
        t_.marca(C::Gancheira, !t_.marcado(C::Gancheira));
        mudandoGancheira_ = false;
        return;
    }
    const bool marcada = t_.marcado(C::Gancheira);
    // A ticked hook rack takes the trolley tare the product set.
    t_.mostra(C::TaraGancheira, marcada);
    t_.defineValor(C::TaraGancheira, marcada ? vTaraCarretilha_ : 0);
    t_.habilita(C::PecasGancheira, marcada);
    // Without a rack the piece count goes back to 1, so that a count typed for the last rack does
    // not carry over.
    if (!marcada)
        t_.defineValor(C::PecasGancheira, 1);
    atualizaPainelTara();
    t_.mostraTaraTotal(sessao_.taraTotal(), true);
    mudandoGancheira_ = false;
}

void FluxoEntrada::balancimClicado()
{
    // The field renders the tare in force (the product's while the box is ticked, else none).
    if (t_.marcado(C::Balancim)) {
        // Asked only when the box is being ticked; a product without a usable beam tare gets the
        // refusal and the tick is taken back before the total is refreshed.
        const TarasEstacao::Balancim b = TarasEstacao::balancim(codigoProduto(), sessao_.taras().balancimProduto);
        if (b.recusa) {
            t_.recusa(aviso(*b.recusa, EstiloRecusa::TextoGrande, 18, false));
            t_.marca(C::Balancim, false);
        }
    }
    atualizaPainelTara();
    t_.mostraTaraTotal(sessao_.taraTotal(), true);
}
