/*
 * Decides whether a label read at deboning may enter the production order, and what the station
 * does next. contextoDaOrdem loads the order and its parameters into a ContextoLeitura; the checks
 * then take the raw code from the shared EstadoLeitura, resolve it to a stock box and test it one
 * rule at a time. A refusal goes to the interface and ends the check; results come back in an
 * AceiteEtiqueta and in the state. Quarter labels enter by validarEtiquetaRastreabilidade, which
 * either checks the slaughter record itself or swaps the code for a box number and joins the box
 * path.
 */
#include "weighing/core/VerificacaoEtiqueta.h"

#include "devices/CodigoEtiqueta.h"
#include "platform/Clock.h"
#include "platform/Query.h"
#include "weighing/core/LeituraEtiqueta.h"
#include "weighing/core/VerificacaoDestino.h"

#include <QCoreApplication>

namespace
{

// The Portuguese literal is both the lookup key and the fallback text, so rewording one at a call
// site drops its translation. The context name is fixed here because free functions and lambdas
// use it as well.
QString tr(const char* texto)
{
    return QCoreApplication::translate("VerificacaoEtiqueta", texto);
}

} // namespace

// Builds the context from one row. The sheet (TABELA_PCP) and the line are inner joins, so an
// order lacking either counts as not found; product and parameter tables are left joins, so a
// missing parameter row gives null values that the conversions below turn into 0, false or empty
// text.
ContextoLeitura contextoDaOrdem(Database& db, const QVariant& idOrdemProducao, int formaEntrada)
{
    ContextoLeitura c;
    c.formaEntrada = formaEntrada;
    Query q(db, QStringLiteral(
                    "SELECT O.ID_ORDEM_PRODUCAO, O.ID_TABELA_PCP, O.DATA_ABATE, O.ID_RECEPCAO_PRODUTO, "
                    "O.ID_RECEPCAO_ITEM_RASTREADO, T.OPERACAO, T.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, "
                    "L.BLOQUEIA_MATERIA_PRIMA_VENCIDA, P.CODIGO_PRODUTO, P.FORMA_MOVIMENTACAO, "
                    "PR.DATA_ABATE_MERCADO_DESTINO, PR.UTILIZA_QUEBRA_FRIO_DESOSSA, PR.PECAS_MAXIMA_GANCHEIRA, "
                    "PR.RECLAS_PRODUTOS_ENTR_DESOSSA, PE.HABILITADO_UE, PV.CODIGO_ALMOXARIFADO_DEVOLUCAO, "
                    "T.LOTE_ABATE_ETIQUETA, T.DATA_PROGRAMACAO, PR.LOCALIZA_MATERIA_PRIMA_DESOSSA, "
                    "PR.CONTROLA_PRODUCAO_TERMINAL, CFG.VERSAO_CONTROLE_ESTOQUE, CFG.IMPRIMIR_ETQ_QUARTEIO FROM "
                    "VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP JOIN "
                    "VALTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO LEFT JOIN "
                    "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO LEFT JOIN VALTA_PCP.PARAMETROS "
                    "PR ON PR.CODIGO_EMPRESA = L.CODIGO_EMPRESA LEFT JOIN VALTA_PEC.PARAMETROS PE ON PE.CODIGO_EMPRESA "
                    "= L.CODIGO_EMPRESA LEFT JOIN VALTA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = L.CODIGO_EMPRESA "
                    "LEFT JOIN (SELECT VERSAO_CONTROLE_ESTOQUE, IMPRIMIR_ETQ_QUARTEIO FROM VALTA.CONFIG_VALTA LIMIT 1) "
                    "CFG ON 1 = 1 WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOuNulo(idOrdemProducao));
    q.exec();
    // The company-wide settings come with the order's row (one statement per confirmation); read alone when the
    // order is not there.
    auto configuracao = [&c](const QVariant& versao, const QVariant& imprimeQuarteio) {
        // Null does not mean 0 for these two settings: a missing stock version counts as version
        // 1, and a missing print flag counts as on. Version 2 is what switches on the leftover
        // rules in caixa, so that default keeps them off.
        c.versaoControleEstoque = versao.isNull() ? 1 : versao.toInt();
        c.processoEtiqueta = imprimeQuarteio.isNull() || imprimeQuarteio.toInt() != 0;
    };
    const bool achou = q.next();
    if (achou) {
        const QVariantMap o = linhaAtual(q);
        configuracao(o.value(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")),
                     o.value(QStringLiteral("IMPRIMIR_ETQ_QUARTEIO")));
        c.codigoEmpresa = o.value(QStringLiteral("CODIGO_EMPRESA"));
        c.idLinhaProducao = o.value(QStringLiteral("ID_LINHA_PRODUCAO"));
        c.idOrdemProducao = o.value(QStringLiteral("ID_ORDEM_PRODUCAO"));
        c.idOrdemProducaoBoard = c.idOrdemProducao;
        c.idTabelaPcp = o.value(QStringLiteral("ID_TABELA_PCP"));
        c.operacaoOrdem = o.value(QStringLiteral("OPERACAO")).toString();
        c.dataAbateOrdem = Dialect::toDateTime(o.value(QStringLiteral("DATA_ABATE")));
        c.idRecepcaoProdutoOrdem = o.value(QStringLiteral("ID_RECEPCAO_PRODUTO"));
        c.idRecepcaoItemRastreadoOrdem = o.value(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"));
        c.formaMovimentacao = o.value(QStringLiteral("FORMA_MOVIMENTACAO")).toString();
        c.codigoProdutoEdit = o.value(QStringLiteral("CODIGO_PRODUTO")).toString();
        c.bloqueiaMateriaPrimaVencida = o.value(QStringLiteral("BLOQUEIA_MATERIA_PRIMA_VENCIDA")).toInt() == 1;
        c.dataAbateMercadoDestino = o.value(QStringLiteral("DATA_ABATE_MERCADO_DESTINO")).toInt();
        c.utilizaQuebraFrioDesossa = o.value(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA")).toInt();
        c.pecasMaximaGancheira = o.value(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
        c.reclasProdutosEntrDesossa = o.value(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")).toInt();
        c.habilitadoUE = o.value(QStringLiteral("HABILITADO_UE")).toInt() == 1;
        c.almoxarifadoDevolucao = o.value(QStringLiteral("CODIGO_ALMOXARIFADO_DEVOLUCAO"));
        c.loteAbateEtiqueta = o.value(QStringLiteral("LOTE_ABATE_ETIQUETA")).toInt();
        c.dataProducao = Dialect::toDateTime(o.value(QStringLiteral("DATA_PROGRAMACAO")));
        c.localizaMateriaPrimaDesossa = o.value(QStringLiteral("LOCALIZA_MATERIA_PRIMA_DESOSSA")).toInt();
        c.controlaProducaoTerminal = o.value(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    }
    q.finish();
    if (achou)
        return c;
    // Reached only when the order row is missing. The returned context then holds formaEntrada and
    // these two settings, with every order field left as ContextoLeitura initialises it; if this
    // table is empty too, the settings also keep their initial values.
    Query cfg(db, QStringLiteral("SELECT VERSAO_CONTROLE_ESTOQUE, IMPRIMIR_ETQ_QUARTEIO FROM VALTA.CONFIG_VALTA"));
    cfg.exec();
    if (cfg.next())
        configuracao(cfg.value(0), cfg.value(1));
    cfg.finish();
    return c;
}

VerificacaoEtiqueta::VerificacaoEtiqueta(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado,
                                         InterfaceLeitura& ui)
    : db_(db), ctx_(contexto), estado_(estado), ui_(ui)
{
}

// Empties the code in the state only when manual entry is ticked. The checks work on a local copy
// of the code taken beforehand, so clearing here does not disturb a message still being built from
// it.
void VerificacaoEtiqueta::rearmaManual()
{
    if (ctx_.manualMarcado)
        estado_.codBarra.clear();
}

// Common exit for most refusals; it marks the state first and calls the interface last, so
// whatever the interface reads is already up to date. The hook mark needs both the caller's
// consent and a hook being read, and vErro is set only on request, so a refusal does not by itself
// imply vErro. The caller must still return.
void VerificacaoEtiqueta::recusaVerificacao(const QString& texto, int fonte, EstiloRecusa estilo, bool marcaGancheira,
                                            bool marcaErro)
{
    if (ctx_.rearmaLeitorDigitado())
        estado_.erroUSB = true;
    if (marcaGancheira && estado_.lendoGancheira)
        estado_.erroEtqGancheira = true;
    rearmaManual();
    if (marcaErro)
        estado_.vErro = true;
    ui_.recusa(Recusa{texto, fonte, estilo, true, ctx_.manualMarcado, false});
}

// True means the refusal has already been shown, so callers just return. It refuses only when both
// sides have a value and they differ after trimming: "123 " against "123" passes, "123" against
// "456" is refused, and a blank on either side passes. An empty box map passes as well, leaving
// the unknown label to the caller's own check.
bool VerificacaoEtiqueta::sifRecusado(const QVariantMap& cx)
{
    Query q(db_, QStringLiteral("SELECT LMP.SIF CODIGO_SIF FROM VALTA_PCP.ORDEM_PRODUCAO LMP JOIN "
                                "VALTA_PCP.TABELA_PCP OP ON OP.ID_TABELA_PCP = LMP.ID_TABELA_PCP WHERE "
                                "LMP.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND OP.ID_TABELA_PCP = :ID_TABELA_PCP"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOuNulo(ctx_.idOrdemProducao));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idOuNulo(ctx_.idTabelaPcp));
    const QString sifOrdem = q.scalar().toString().trimmed();
    const QString sifCaixa = cx.value(QStringLiteral("CODIGO_SIF")).toString().trimmed();
    if (cx.isEmpty() || sifOrdem.isEmpty() || sifCaixa.isEmpty() || sifOrdem == sifCaixa)
        return false;
    estado_.erroUSB = true;
    estado_.vErro = true;
    mensagem(tr("Não é permitido gravar o SIF ") + sifCaixa + u'!' + u'\n' + tr("O lote de Matéria-Prima ") +
                 ctx_.idOrdemProducaoBoard.toString() + tr(", da Ordem de Produção ") + ctx_.idTabelaPcp.toString() +
                 tr(" pertence ao SIF ") + sifOrdem + u'!',
             25, true);
    return true;
}

// Unlike recusaVerificacao, this clears the code whether or not manual entry is ticked, plays no
// sound and leaves erroUSB alone.
void VerificacaoEtiqueta::recusaLeitor(const QString& texto)
{
    estado_.codBarra.clear();
    estado_.vErro = true;
    ui_.recusa(Recusa{texto, 20, EstiloRecusa::TextoGrande, false, false, true});
}

// Shows the text without touching the state, so a caller that needs the reading marked in error
// must set vErro itself before calling.
void VerificacaoEtiqueta::mensagem(const QString& texto, int fonte, bool som)
{
    ui_.recusa(Recusa{texto, fonte, EstiloRecusa::TextoGrande, som, false, false});
}

QDate VerificacaoEtiqueta::hoje()
{
    return relogioServidor(db_).date();
}

int VerificacaoEtiqueta::pecasMaximas(const QVariant& pecasMaximaGancheira)
{
    // Without a parameter a hook holds what its piece spinner offers.
    const int n = pecasMaximaGancheira.isNull() ? 0 : pecasMaximaGancheira.toInt();
    // Null was turned into 0 above, so null, 0 and negative values all take the fallback constant,
    // while a parameter of 4 stays 4. Without this, a zero limit would refuse every box that has a
    // piece in it.
    return n < 1 ? kPecasGancheiraSemParametro : n;
}

// A quarter code is its own box number and comes back unchanged, with no lookup; other codes are
// resolved by LeituraEtiqueta. An empty optional means no number could be drawn from the code,
// which caixa reports as an invalid barcode.
std::optional<QString> VerificacaoEtiqueta::numeroCaixaDoCodigo(Database& db, const QVariant& codigoEmpresa,
                                                                const QString& codigo)
{
    if (classificaCodigo(codigo) == TipoCodigo::Quarteio)
        return codigo;
    return LeituraEtiqueta::numeroCaixa(db, codigoEmpresa, codigo);
}

bool VerificacaoEtiqueta::semQuarteio(Database& db, const QString& numeroCaixa)
{
    return LeituraEtiqueta::semQuarteio(db, numeroCaixa);
}

// Looks for the product only in the order's own sheet. No row gives a null scalar, read as 0, so a
// product absent from that sheet counts as normal production and not as leftover.
bool VerificacaoEtiqueta::exigeSobra()
{
    Query q(db_, QStringLiteral("SELECT OP.SOBRA FROM VALTA_PCP.ORDEM_PRODUCAO OP JOIN VALTA_VEN.PRODUTO P ON "
                                "P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP "
                                "AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idOuNulo(ctx_.idTabelaPcp));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), ctx_.codigoProdutoEdit);
    return q.scalar().toInt() == 1;
}

// Searches the whole production line, not just the current sheet, so a product of another active
// sheet on the line also passes. A null SITUACAO counts as active. With production control off or
// unset, the status from the view is ignored, but the sheet still needs a row in that view because
// it is an inner join.
bool VerificacaoEtiqueta::materiaPrimaEmOrdemAtiva()
{
    Query q(db_, QStringLiteral(
                     "SELECT 1 FROM VALTA_PCP.TABELA_PCP T JOIN VALTA_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = "
                     "T.ID_TABELA_PCP JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO JOIN "
                     "VALTA_PCP.V_SITUACAO_TABELA_PCP VS ON VS.ID_TABELA_PCP = T.ID_TABELA_PCP LEFT JOIN "
                     "VALTA_PCP.PARAMETROS PR ON PR.CODIGO_EMPRESA = O.CODIGO_EMPRESA WHERE T.ID_LINHA_PRODUCAO = "
                     ":ID_LINHA_PRODUCAO AND COALESCE(T.SITUACAO, 'A') = 'A' AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO "
                     "AND (COALESCE(PR.UTILIZA_CONTROLE_PRODUCAO, 0) = 0 OR (VS.SITUACAO_TABELA_PCP = 'Iniciada' AND "
                     "VS.SITUACAO_HISTORICO IN ('A', 'E')))"));
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idOuNulo(ctx_.idLinhaProducao));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), ctx_.codigoProdutoEdit);
    return !q.scalar().isNull();
}

// The order of the tests is the precedence. With both flags at 1, skipping the label reading wins
// and the result is EntradaBalanca; movement "S" gives the same even when no row is found. With
// neither flag nor "S", or with no row, the box goes to EntradaLeitorEBalanca and waits for a
// weighing.
FormaEntradaDefinida VerificacaoEtiqueta::definirFormaEntrada(const QString& codigoProduto)
{
    Query q(db_, QStringLiteral("SELECT OP.IGNORA_PESAGEM_CONFERENCIA, OP.IGNORA_LEITURA_ETIQUETA FROM "
                                "VALTA_PCP.ORDEM_PRODUCAO OP JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                                "OP.SEQUENCIAL_PRODUTO WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP AND P.CODIGO_PRODUTO = "
                                ":CODIGO_PRODUTO"));
    q.bind(QStringLiteral("ID_TABELA_PCP"), idOuNulo(ctx_.idTabelaPcp));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.exec();
    const bool achou = q.next();
    const bool ignoraConferencia = achou && q.value(0).toInt() == 1;
    const bool ignoraLeitura = achou && q.value(1).toInt() == 1;
    q.finish();
    FormaEntradaDefinida f;
    if (ignoraLeitura || ctx_.formaMovimentacao == QLatin1String("S")) {
        f.forma = EntradaBalanca;
        f.automaticaMarcada = true;
    } else if (ignoraConferencia) {
        f.forma = EntradaLeitor;
        // Here the automatic option is ticked and also locked, whereas the scale-only branch above
        // ticks it and leaves it enabled.
        f.automaticaHabilitada = false;
        f.automaticaMarcada = true;
    } else {
        f.forma = EntradaLeitorEBalanca;
        f.aguardandoPesagem = true;
    }
    return f;
}

// A mode chosen by the leftover rules takes precedence over the station's own, so the weighing
// follows the box that was just accepted. Since vErro is tested too, one left over from an earlier
// reading counts against this box: the methods here set that flag but do not clear it.
AceiteEtiqueta VerificacaoEtiqueta::validarLeituraEtiqueta()
{
    AceiteEtiqueta a = caixa(Modo::Leitura);
    const int forma = a.formaEntrada ? a.formaEntrada->forma : ctx_.formaEntrada;
    // On leaving, in "Leitor e Balança" with the scale's weight: the weighing opens for the accepted box.
    if (!ctx_.pesagemManual && forma == EntradaLeitorEBalanca && !estado_.vErro && a.aceita)
        a.abrirPesagem = true;
    return a;
}

// Repeats the check at registration time and drops the AceiteEtiqueta, because in this mode aceita
// is not set. The answer rests on vErro alone, so the caller must have it clear before calling.
// Hook membership, expiry, blocking, tracking and reception are tested only in reading mode, not
// here.
bool VerificacaoEtiqueta::validarEtiqueta()
{
    caixa(Modo::Registro);
    return !estado_.vErro;
}

// Shared body of reading and registration. Each refusal returns at once with aceita false, yet
// product, weight or pieces may already be filled in by then, so a caller must look at aceita
// before using them. The order matters: later steps rely on the box map, the ids and the product
// settled by earlier ones.
AceiteEtiqueta VerificacaoEtiqueta::caixa(Modo modo)
{
    const bool leitura = modo == Modo::Leitura;
    AceiteEtiqueta a;
    estado_.vTipoRecepcao.clear();
    const QString codigo = aparaCodigo(estado_.codBarra);
    const auto numero = numeroCaixaDoCodigo(db_, ctx_.codigoEmpresa, codigo);
    // The piece type is the sixteenth character of a code starting with R. For example,
    // R000000001234512 gives 2; a letter in that place has digit value -1 and becomes 0. Shorter
    // codes, other prefixes and stations outside reader mode also give 0, which wipes the type of
    // the previous reading.
    estado_.tipoPeca = ctx_.modoLeitor() && codigo.startsWith(u'R') && codigo.size() >= 16
                           ? codigo.at(15).digitValue() < 0 ? 0 : codigo.at(15).digitValue()
                           : 0;

    // A box that belongs to a hook may be read only while a hook is being read, otherwise it could
    // enter on its own. This runs ahead of the invalid code test, which is why the number is
    // unwrapped with a fallback instead of being dereferenced.
    if (leitura && !estado_.lendoGancheira) {
        const QVariant gancheira = LeituraEtiqueta::gancheiraDaCaixa(db_, numero.value_or(QString()));
        if (!gancheira.isNull()) {
            recusaVerificacao(tr("Operação não permitida.") + u'\n' + tr(" A Etiqueta lida pertence à Gancheira ") +
                                  QString::number(gancheira.toLongLong()) + tr(" !"),
                              24, EstiloRecusa::TextoGrande, false);
            return a;
        }
    }
    if (!numero) {
        recusaVerificacao(tr("Código de Barras Inválido!"), 24, EstiloRecusa::Painel);
        return a;
    }

    const QVariantMap cx = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, *numero);
    // Stored before the remaining checks because other classes read the box from the state, such
    // as the required slaughter date in VerificacaoDestino. The map is empty when the number is
    // unknown, so the checks down to the "Etiqueta Inexistente!" refusal have to allow for that.
    estado_.caixa = cx;
    // A box of a return still open cannot leave stock: neither read nor registered.
    if (!cx.isEmpty() && cx.value(QStringLiteral("ESPECIE_MOVIMENTO")).toString() == QLatin1String("DEV") &&
        cx.value(QStringLiteral("LIBERADO")).toInt() == 0) {
        recusaLeitor(tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em "
                        "aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!"));
        return a;
    }
    if (leitura && !cx.isEmpty()) {
        const qlonglong rastreioOrdem = ctx_.idRecepcaoItemRastreadoOrdem.toLongLong();
        // An order without tracking (null or 0) accepts any box. Once the order has one, a box
        // without tracking reads as 0 and is refused: order 50 against a null box compares 50 with
        // 0.
        if (rastreioOrdem != 0 && rastreioOrdem != cx.value(QStringLiteral("ID_RASTREIO_ORIGEM")).toLongLong()) {
            recusaLeitor(tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da "
                            "etiqueta Lida ( ") +
                         cx.value(QStringLiteral("ID_RASTREIO_ORIGEM")).toString() + tr(" ) !"));
            return a;
        }
    }
    // With cold-break control on and stock version 1, a quarter box has to be weighed, so
    // reader-only mode turns it away. The test uses the station's mode, since the leftover rules
    // that can change the mode run further down and only under version 2.
    if (ctx_.utilizaQuebraFrioDesossa == 1 && ctx_.formaEntrada == EntradaLeitor && !cx.isEmpty() &&
        !cx.value(QStringLiteral("ID_QUARTEIO")).isNull() && ctx_.versaoControleEstoque == 1) {
        recusaVerificacao(tr("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"), 18,
                          EstiloRecusa::Painel);
        return a;
    }
    if (sifRecusado(cx))
        return a;
    // Assigned before the empty test on purpose of order: for an unknown label the map yields
    // null, empty text and false, so nothing from the previous box remains in these three fields.
    estado_.vApuracaoQuantidadeExpedida = cx.value(QStringLiteral("APURACAO_QUANTIDADE_EXPEDIDA"));
    estado_.vTipoClassificacao = cx.value(QStringLiteral("TIPO_CLASSIFICACAO")).toString();
    estado_.leuProdutoCompostoBalanca = cx.value(QStringLiteral("PRODUTO_COMPOSTO")).toInt() == 1;
    if (cx.isEmpty()) {
        recusaVerificacao(tr("Etiqueta Inexistente!"), 24, EstiloRecusa::Painel);
        return a;
    }
    const qlonglong idCaixa = cx.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
    // Keeps the same box from being consumed twice. It runs in both modes, so a box weighed
    // between its reading and its registration is caught at the second check.
    if (LeituraEtiqueta::pesadaNaDesossa(db_, idCaixa)) {
        recusaVerificacao(tr("Etiqueta já lida na Desossa!"), 24, EstiloRecusa::Painel);
        return a;
    }
    if (leitura) {
        const QDateTime validade = Dialect::toDateTime(cx.value(QStringLiteral("DATA_VALIDADE")));
        // Compares dates without the time, so a box that expires today is still accepted and one
        // that expired yesterday is refused. A box with no valid expiry date passes. The server
        // date is asked for last, only when blocking is on and there is a date to compare.
        if (ctx_.bloqueiaMateriaPrimaVencida && validade.isValid() && hoje() > validade.date()) {
            recusaVerificacao((estado_.vLendoPallet
                                   ? tr("Operação não permitida! Produto com data validade vencida (%1) dentro "
                                        "deste Pallet! Verifique!")
                                   : tr("Operação não permitida! Produto com data validade vencida (%1)! "
                                        "Verifique!"))
                                  .arg(dataCurta(validade)),
                              20, EstiloRecusa::TextoGrande, false);
            return a;
        }
        if (cx.value(QStringLiteral("BLOQUEADO")).toInt() == 1) {
            Query q(db_, QStringLiteral("SELECT MENSAGEM_ERRO, MENSAGEM_ERRO_PALLET FROM "
                                        "VALTA_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                        ":ID_LOTE_ENTRADA"));
            q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idCaixa);
            q.exec();
            // Fallback for a box flagged as blocked that has no row in the view; when there is a
            // row, its own message replaces this one, in the pallet or single-box wording.
            QString texto = tr("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção "
                               "dentro deste Pallet! Verifique!");
            if (q.next())
                texto = q.text(estado_.vLendoPallet ? QStringLiteral("MENSAGEM_ERRO_PALLET")
                                                    : QStringLiteral("MENSAGEM_ERRO"));
            q.finish();
            recusaVerificacao(texto, 20, EstiloRecusa::TextoGrande, false);
            return a;
        }
        const qlonglong recepcaoOrdem = ctx_.idRecepcaoProdutoOrdem.toLongLong();
        const QVariant recepcaoCaixa = cx.value(QStringLiteral("ID_RECEPCAO_PRODUTO"));
        // Same rule as for tracking: an order with no reception accepts any box, and a box with no
        // reception counts as 0 and is refused when the order names one. The two texts separate
        // "has none" from "has another".
        if (recepcaoOrdem != 0 && recepcaoOrdem != recepcaoCaixa.toLongLong()) {
            recusaVerificacao(recepcaoCaixa.isNull() ? tr("Esta etiqueta não possui entrada de Recepção Física e a "
                                                          "matéria-prima está com a Recepção ( ") +
                                                           QString::number(recepcaoOrdem) + tr(") ")
                                                     : tr("Esta etiqueta possui entrada de Recepção Física (") +
                                                           QString::number(recepcaoCaixa.toLongLong()) +
                                                           tr(") e a matéria-prima Informada está com à ( ") +
                                                           QString::number(recepcaoOrdem) + tr(") "),
                              12, EstiloRecusa::Painel);
            return a;
        }
    }

    // The label's product fills the edit unless reclassification is on and the edit already holds
    // a product. In that case the operator's product stands and is the one checked below, even if
    // the label says otherwise.
    const bool preencheProduto = ctx_.reclasProdutosEntrDesossa == 0 || ctx_.codigoProdutoEdit.isEmpty();
    if (preencheProduto) {
        a.codigoProduto = cx.value(QStringLiteral("CODIGO_PRODUTO")).toString();
        a.descricaoProduto = cx.value(QStringLiteral("DESC_PRODUTO")).toString();
    }
    const double peso = cx.value(QStringLiteral("PESO")).toDouble();
    const int quantidade = cx.value(QStringLiteral("QUANTIDADE")).toInt();
    // Short path for operation "R", movement "S" and boxes tied to both a sheet item and a
    // reception item. They are accepted here without the quarter lookup, the zero weight test, the
    // leftover rules, the piece limit and the slaughter date comparison, so a new rule meant for
    // all boxes has to go above this point.
    if (ctx_.operacaoOrdem == QLatin1String("R") || ctx_.formaMovimentacao == QLatin1String("S") ||
        (!cx.value(QStringLiteral("ID_ITEM_TABELA_PCP")).isNull() &&
         !cx.value(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")).isNull())) {
        estado_.idLoteEntrada = idCaixa;
        estado_.idEnderecoAlmoxarifado = cx.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toLongLong();
        // With reader and scale the weight must come from the scale, so it is left unset instead
        // of offering the label's weight.
        if (ctx_.formaEntrada != EntradaLeitorEBalanca)
            a.peso = peso;
        a.pecas = quantidade;
        if (leitura) {
            a.aceita = true;
            a.abrirPesagem = ctx_.formaEntrada == EntradaLeitorEBalanca;
            // A box that will be weighed, or that is part of a pallet, waits; any other box is
            // confirmed at once.
            a.acao = ctx_.formaEntrada == EntradaLeitorEBalanca || estado_.vLendoPallet ? AceiteEtiqueta::Aguardar
                                                                                        : AceiteEtiqueta::Confirmar;
        }
        return a;
    }

    // The quarter and leftover data of the box just checked: another box of the same number (cancelled, shipped,
    // of another company) must not take its place.
    Query qs(db_,
             QStringLiteral(
                 "SELECT /*PRG#7794*/ L.ID_LOTE_ENTRADA, COALESCE(Q.ID_CARCACA_PESAGEM, 0) ID_CARCACA_PESAGEM, "
                 "Q.BANDA, COALESCE(P.SOBRA_PRODUCAO, 0) SOBRA_PRODUCAO FROM VALTA_PCP.LOTE_ENTRADA L JOIN "
                 "VALTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA LEFT JOIN "
                 "VALTA_PCP.PARAMETRO_LOTE P ON P.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE WHERE L.ID_LOTE_ENTRADA = "
                 ":ID_LOTE_ENTRADA UNION ALL SELECT L.ID_LOTE_ENTRADA, NULL, NULL, COALESCE(P.SOBRA_PRODUCAO, 0) "
                 "FROM VALTA_PCP.LOTE_ENTRADA L LEFT JOIN VALTA_PCP.PARAMETRO_LOTE P ON P.ID_PARAMETRO_LOTE = "
                 "L.ID_PARAMETRO_LOTE WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND NOT EXISTS (SELECT 1 FROM "
                 "VALTA_PCP.QUARTEIO Q2 WHERE Q2.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)"));
    // The two halves of the query exclude each other: the first returns boxes that have a quarter
    // row, the second only those without one. An ordinary box therefore still gives a row, with
    // null carcass and side that read as 0 below, and no row at all means the box itself is gone.
    qs.bind(QStringLiteral("ID_LOTE_ENTRADA"), idCaixa);
    qs.exec();
    if (!qs.next()) {
        qs.finish();
        recusaVerificacao(tr("A Etiqueta lida não foi localizada no sistema!"), 24, EstiloRecusa::Painel);
        return a;
    }
    estado_.idLoteEntrada = qs.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
    estado_.idCarcacaPesagem = qs.value(QStringLiteral("ID_CARCACA_PESAGEM")).toLongLong();
    estado_.banda = qs.value(QStringLiteral("BANDA")).toInt();
    estado_.sobraProducao = qs.value(QStringLiteral("SOBRA_PRODUCAO")).toInt();
    qs.finish();
    estado_.idEnderecoAlmoxarifado = cx.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toLongLong();
    // Applies in every entry mode, even when the scale will supply the weight. It marks the error
    // directly and does not re-arm the typed reader or the manual edit.
    if (peso <= 0) {
        estado_.vErro = true;
        mensagem(tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20, false);
        return a;
    }
    if (ctx_.formaEntrada != EntradaLeitorEBalanca)
        a.peso = peso;

    const QString produto = preencheProduto ? a.codigoProduto : ctx_.codigoProdutoEdit;
    if (ctx_.versaoControleEstoque == 2) {
        // materiaPrimaEmOrdemAtiva and exigeSobra take the product from the context, which may
        // still hold an empty or older edit value. The copy carries the product settled above, so
        // the rules judge this box without altering the station's context.
        ContextoLeitura comProduto = ctx_;
        comProduto.codigoProdutoEdit = produto;
        VerificacaoEtiqueta v(db_, comProduto, estado_, ui_);
        const QString rotulo = produto + (preencheProduto ? a.descricaoProduto : QString());
        // A refused box is forgotten and the reading marked in error: the weighing must not open on it and
        // register it.
        const auto recusaSobra = [&](const QString& texto) {
            estado_.idLoteEntrada = 0;
            estado_.idCarcacaPesagem = 0;
            estado_.idEnderecoAlmoxarifado = 0;
            estado_.banda = 0;
            estado_.caixa.clear();
            recusaVerificacao(texto, 20, EstiloRecusa::TextoGrande, true, true);
        };
        if (!v.materiaPrimaEmOrdemAtiva()) {
            recusaSobra(tr("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! "
                           "Verifique!"));
            return a;
        }
        // Order and box must agree: leftover with leftover, normal with normal. An order at 1 with
        // a box at 0 is refused, and so is an order at 0 with a box at 1.
        const bool sobra = v.exigeSobra();
        if (sobra && estado_.sobraProducao != 1) {
            recusaSobra(tr("Operação não permitida! Na OP ") + ctx_.idTabelaPcp.toString() +
                        tr(" foi indicado que a Materia-Prima ") + rotulo +
                        tr(" precisa ser do tipo sobra de produção!"));
            return a;
        }
        if (!sobra && estado_.sobraProducao == 1) {
            recusaSobra(tr("Operação não permitida! A etiqueta lida é de sobra de produção e na OP ") +
                        ctx_.idTabelaPcp.toString() + tr(" foi indicado que a Materia-Prima ") + rotulo +
                        tr(" deve ser de produção normal!"));
            return a;
        }
        a.formaEntrada = v.definirFormaEntrada(produto);
    }
    // The mode the leftover rules chose decides how the accepted box is weighed: without the scale, by the box's
    // own weight.
    const int forma = a.formaEntrada ? a.formaEntrada->forma : ctx_.formaEntrada;
    // Covers a station set to reader and scale when the rules chose a mode without that pairing.
    // The weight was left unset above for the scale to fill in, so without this line the box would
    // be accepted with no weight.
    if (forma != EntradaLeitorEBalanca && !a.peso)
        a.peso = peso;
    // The limit itself is allowed: with a maximum of 4, a box of 4 pieces passes and one of 5 is
    // refused.
    if (quantidade > pecasMaximas(ctx_.pecasMaximaGancheira)) {
        recusaVerificacao(tr("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade "
                             "Máxima Configurada nos Parâmetros da Produção."),
                          20);
        return a;
    }
    a.pecas = quantidade;
    if (produto.isEmpty()) {
        estado_.vErro = true;
        ui_.recusa(Recusa{tr("É necessário informar o produto!"), 12, EstiloRecusa::Informacao, false, false, false});
        return a;
    }

    estado_.vTipoRecepcao = LeituraEtiqueta::tipoRecepcao(db_, estado_.idLoteEntrada);
    const bool recebida = estado_.vTipoRecepcao == QLatin1String("R");
    // Received boxes are looked up by their stock box id, not by a carcass weighing. The value 1
    // is only a pass into the block below, and it replaces whatever id the quarter row gave.
    if (recebida)
        estado_.idCarcacaPesagem = 1;
    if (estado_.idCarcacaPesagem != 0) {
        const QVariantMap r = LeituraEtiqueta::registroAbate(
            db_, recebida ? QVariant(estado_.idLoteEntrada) : idOuNulo(QVariant()),
            letraBanda(QString::number(estado_.banda)), QVariant(estado_.idCarcacaPesagem));
        // Finding no slaughter record is not a refusal: the box goes on, and species, typing and
        // quality stay unset in the result.
        if (!r.isEmpty()) {
            estado_.registroAbate = r;
            a.idEspecie = r.value(QStringLiteral("ID_ESPECIE"));
            a.idTipificacao = r.value(QStringLiteral("ID_TIPIFICACAO"));
            a.idQualidade = r.value(QStringLiteral("ID_QUALIDADE"));
            estado_.idRegistroAbate = r.value(QStringLiteral("ID_REGISTRO_ABATE")).toLongLong();
            estado_.minimoMesesCronologia = r.value(QStringLiteral("IDADE_MINIMA")).toInt();
            estado_.maximoMesesCronologia = r.value(QStringLiteral("IDADE_MAXIMA")).toInt();
            const QDateTime abate = Dialect::toDateTime(r.value(QStringLiteral("DATA_ABATE")));
            // The destination is consulted last, only when both dates exist and differ. A box
            // without a slaughter date passes here, unlike in the quarter path below.
            if (ctx_.dataAbateOrdem.isValid() && abate.isValid() && abate.date() != ctx_.dataAbateOrdem.date() &&
                VerificacaoDestino(db_, ctx_, estado_, ui_).exigeDataAbateIgual()) {
                recusaVerificacao(tr("Data de Abate lido(") + dataCurta(abate) +
                                      tr(") diferente da Matéria-Prima Informada na OP!"),
                                  15, EstiloRecusa::Painel);
                return a;
            }
        }
        // Takes back the placeholder so that later steps do not treat 1 as a real carcass
        // weighing.
        if (recebida)
            estado_.idCarcacaPesagem = 0;
    }
    // In registration mode the result leaves with aceita false even on success; validarEtiqueta
    // answers from vErro instead.
    if (leitura) {
        a.aceita = true;
        a.abrirPesagem = forma == EntradaLeitorEBalanca;
        a.acao = forma == EntradaLeitorEBalanca || estado_.vLendoPallet ? AceiteEtiqueta::Aguardar
                                                                        : AceiteEtiqueta::Confirmar;
    }
    return a;
}

AceiteEtiqueta VerificacaoEtiqueta::validarEtiquetaRastreabilidade()
{
    AceiteEtiqueta a;
    // The trimmed and normalised code is written back because the stock box route ends in caixa,
    // which reads the code from the state again. The local copy below keeps the label as read for
    // the messages and position tests.
    estado_.codBarra = normalizaQuarteio(aparaCodigo(estado_.codBarra));
    estado_.leuEtiquetaRastreabilidade = true;
    const QString codigo = estado_.codBarra;
    // The quarter's own refusals: error sound, large text, typed entry and manual edit re-armed, no hook mark.
    const auto rearmaEFalha = [&](const QString& texto, int fonte, bool marcaErro) {
        recusaVerificacao(texto, fonte, EstiloRecusa::TextoGrande, false, marcaErro);
    };
    if (ctx_.modoLeitor()) {
        // Reader mode demands exactly 16 characters before looking at the last one. This refusal
        // passes false for the error mark, so the caller learns of it from aceita and not from
        // vErro.
        if (codigo.size() != 16) {
            rearmaEFalha(tr("Etiqueta inválida!"), 27, false);
            return a;
        }
        estado_.tipoPeca = codigo.at(15).digitValue() < 0 ? 0 : codigo.at(15).digitValue();
    }
    // The inspection service of the quarter's box against the order's, as for a box label.
    if (sifRecusado(LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, codigo)))
        return a;
    // Chooses the route. The slaughter record is checked directly when the label process is on or
    // the station is not in reader mode; only reader mode with the process off goes to the stock
    // box search at the end.
    if (ctx_.processoEtiqueta || !ctx_.modoLeitor()) {
        if (ctx_.formaEntrada != EntradaLeitorEBalanca) {
            recusaVerificacao(tr("Operação não permitida!") + u'\n' +
                                  tr("Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada "
                                     "\"Leitor e Balança\"!"),
                              20);
            return a;
        }
        // The length is tested again because the earlier test is skipped outside reader mode, and
        // the character accesses below need positions 14 and 15 to exist.
        if (codigo.size() != 16 || !codigo.startsWith(u'R')) {
            rearmaEFalha(tr("Código de Barras Inválido!") + u'\n' + tr("CodBar deve ter 16 posições!"), 27, true);
            return a;
        }
        // In R000000001234512 the 13 characters after R identify the slaughter record, the next
        // one is side 1 and the last is piece 2. Sides 1 and 2 and pieces 1 to 3 are accepted.
        const QChar peca = codigo.at(15), lado = codigo.at(14);
        if (peca != u'1' && peca != u'2' && peca != u'3') {
            recusaVerificacao(tr("Código de Barras com Origem (") + peca + tr(") Inválida!"), 23, EstiloRecusa::Painel);
            return a;
        }
        if (lado != u'1' && lado != u'2') {
            recusaVerificacao(tr("Código de Barras com Banda (") + lado + tr(") Inválida!"), 23, EstiloRecusa::Painel);
            return a;
        }
        const auto registro = registroAbateDoCodigo(codigo);
        if (!registro) {
            recusaVerificacao(tr("Registro Abate(") + codigo.mid(1, 13) + tr(") Inválido!"), 20, EstiloRecusa::Painel);
            return a;
        }
        estado_.idRegistroAbate = *registro;
        estado_.banda = lado.digitValue();
        {
            Query q(db_, QStringLiteral("SELECT ID_PESAGEM_DESOSSA FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                        "ETIQUETA_RASTREABILIDADE = :ETIQUETA AND ID_ORDEM_PRODUCAO = "
                                        ":ID_ORDEM_PRODUCAO"));
            // The repeat test is limited to this order, so the same label recorded under another
            // order does not block it. Text in the label edit takes precedence over the code just
            // read.
            q.bind(QStringLiteral("ETIQUETA"), ctx_.etiquetaEdit.isEmpty() ? codigo : ctx_.etiquetaEdit);
            q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOuNulo(ctx_.idOrdemProducao));
            if (!q.scalar().isNull()) {
                recusaVerificacao(tr("Etiqueta já Lida!"), 30, EstiloRecusa::Painel);
                return a;
            }
        }
        Query r(db_,
                QStringLiteral("SELECT R.ID_CARCACA_PESAGEM, R.ID_ENDERECO_ALMOXARIFADO, R.DATA_ABATE, "
                               "R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE, COALESCE(R.RESULTADO_CLASSIFICACAO, "
                               "'AA') RESULTADO_CLASSIFICACAO, COALESCE(I.MESES_INICIO, 0) IDADE_MINIMA, "
                               "COALESCE(I.MESES_FIM, 0) IDADE_MAXIMA FROM VALTA_PEC.REGISTRO_ABATE R LEFT JOIN "
                               "VALTA_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE WHERE R.ID_REGISTRO_ABATE = "
                               "CAST(:ID_REGISTRO_ABATE AS BIGINT)"));
        r.bind(QStringLiteral("ID_REGISTRO_ABATE"), *registro);
        r.exec();
        if (!r.next()) {
            r.finish();
            recusaVerificacao(tr("Registro Abate (") + QString::number(*registro) + tr(") não encontrado!"), 20,
                              EstiloRecusa::Painel);
            return a;
        }
        const QVariantMap reg = linhaAtual(r);
        r.finish();
        QString tipo = estado_.caixa.isEmpty()
                           ? QString()
                           : LeituraEtiqueta::tipoRecepcao(
                                 db_, estado_.caixa.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong());
        // "X" stands for no reception type. It matches none of the types tested below, so a
        // quarter with neither a type nor a carcass weighing keeps id 0 and is refused.
        if (tipo.isEmpty())
            tipo = QStringLiteral("X");
        estado_.idCarcacaPesagem = reg.value(QStringLiteral("ID_CARCACA_PESAGEM")).toLongLong();
        // Types R, E and C may lack a carcass weighing, so 1 is put in place to get past the zero
        // test below. Unlike in caixa, the value stays in the state afterwards.
        if (estado_.idCarcacaPesagem == 0 &&
            (tipo == QLatin1String("R") || tipo == QLatin1String("E") || tipo == QLatin1String("C")))
            estado_.idCarcacaPesagem = 1;
        estado_.minimoMesesCronologia = reg.value(QStringLiteral("IDADE_MINIMA")).toInt();
        estado_.maximoMesesCronologia = reg.value(QStringLiteral("IDADE_MAXIMA")).toInt();
        estado_.idEnderecoAlmoxarifado = reg.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).toLongLong();
        if (estado_.idCarcacaPesagem == 0) {
            rearmaEFalha(tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20, true);
            return a;
        }
        const QDateTime abate = Dialect::toDateTime(reg.value(QStringLiteral("DATA_ABATE")));
        // Stricter than the box path: once the order has a slaughter date, a record with a missing
        // or different date is refused without asking whether the destination requires equality.
        if (ctx_.dataAbateOrdem.isValid() && (!abate.isValid() || abate.date() != ctx_.dataAbateOrdem.date())) {
            rearmaEFalha(tr("Operação não permitida!") + u'\n' + tr("Esta etiqueta pertence ao abate de \"") +
                             dataCurta(abate) + tr("\", diferente da data de abate informada no lote \"") +
                             dataCurta(ctx_.dataAbateOrdem) + tr("\"!"),
                         20, true);
            return a;
        }
        // Only the side is passed as an argument, so the record, carcass and age fields assigned
        // to the state above must be in place before this call. On false the refusal has already
        // been reported.
        if (!VerificacaoDestino(db_, ctx_, estado_, ui_).validarExigenciasDestino(QString(lado)))
            return a;
        if (ctx_.codigoProdutoEdit.isEmpty()) {
            rearmaManual();
            estado_.vErro = true;
            ui_.recusa(Recusa{tr("É necessário informar o produto!"), 12, EstiloRecusa::Informacao, false,
                              ctx_.manualMarcado, false});
            return a;
        }
        a.idEspecie = reg.value(QStringLiteral("ID_ESPECIE"));
        a.idTipificacao = reg.value(QStringLiteral("ID_TIPIFICACAO"));
        a.idQualidade = reg.value(QStringLiteral("ID_QUALIDADE"));
        a.aceita = true;
        // Other entry modes were refused above, so pesagemManual is what decides here. A scale
        // weighing opens and waits; with manual weighing a hook piece is confirmed at once, and
        // any other piece keeps the default action.
        if (ctx_.formaEntrada == EntradaLeitorEBalanca && !ctx_.pesagemManual) {
            a.abrirPesagem = true;
            a.acao = AceiteEtiqueta::Aguardar;
        } else if (estado_.lendoGancheira) {
            a.acao = AceiteEtiqueta::Confirmar;
        }
        return a;
    }

    // Quarters tracked by their stock box.
    const auto registro = registroAbateDoCodigo(codigo);
    // A code without a readable record is not refused yet: it searches with 0 here, and the second
    // half of the query may still find the box by its number. A side that is absent or not a digit
    // becomes 0.
    estado_.idRegistroAbate = registro.value_or(0);
    estado_.banda = codigo.size() >= 15 ? qMax(0, codigo.at(14).digitValue()) : 0;
    Query q(db_, QStringLiteral(
                     "SELECT S.NUMERO_CAIXA CODBARRA, S.ID_LOTE_ENTRADA FROM VALTA_PCP.QUARTEIO Q JOIN "
                     "VALTA_PCP.LOTE_ENTRADA S ON S.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA WHERE Q.ID_REGISTRO_ABATE = "
                     "CAST(:ID_REGISTRO_ABATE AS BIGINT) AND Q.TIPO_PECA = :TIPO_PECA AND Q.BANDA = :BANDA AND "
                     "Q.DATA_ESTORNO IS "
                     "NULL AND S.EXPEDIDO = 0 AND S.CANCELADO = 0 UNION ALL SELECT S.NUMERO_CAIXA, S.ID_LOTE_ENTRADA "
                     "FROM VALTA_PCP.QUARTEIO Q JOIN VALTA_PCP.LOTE_ENTRADA S ON S.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
                     "WHERE S.NUMERO_CAIXA = :NUMERO_CAIXA AND Q.TIPO_PECA IS NULL AND S.EXPEDIDO = 0 AND "
                     "S.CANCELADO = 0"));
    // The first half of the query finds the box by record, piece and side, ignoring reversed
    // quarters; the second finds by number the quarters that have no piece type. Both leave out
    // shipped and cancelled boxes, and only the first row is used.
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), estado_.idRegistroAbate);
    q.bind(QStringLiteral("TIPO_PECA"), estado_.tipoPeca);
    q.bind(QStringLiteral("BANDA"), estado_.banda);
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixaPesquisavel(codigo) ? codigo : QString());
    q.exec();
    if (!q.next()) {
        q.finish();
        rearmaEFalha(tr("Operação não permitida!") + u'\n' + tr("Não foi gerado Quarteio para esta Etiqueta!"), 20,
                     false);
        return a;
    }
    // From here the label is treated as its stock box, and caixa reads this new code from the
    // state. It also works out the piece type again, so a box number that does not start with R
    // sets tipoPeca to 0, and the side is replaced by the one in the quarter row.
    estado_.codBarra = q.text(QStringLiteral("CODBARRA"));
    q.finish();
    return validarLeituraEtiqueta();
}
