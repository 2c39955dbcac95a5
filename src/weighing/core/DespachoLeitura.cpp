/*
 * Takes one scanned code, works out which kind of label it is and leads it to the matching check.
 * despachar wraps despacharCodigo, which trims and classifies the code, makes the first refusals
 * for quarter and box labels and may switch to another production order. processarEtiquetaLida
 * then applies the general refusals and either runs the hook-rack flow, hands a pallet or grouped
 * code back in the result, or has VerificacaoEtiqueta judge the label. The steps share ctx_ and
 * estado_, and several of them read what an earlier one stored there, so their order matters.
 * Refusals are shown through ui_, while the outcome returns in ResultadoDespacho.
 */
#include "weighing/core/DespachoLeitura.h"

#include "devices/CodigoEtiqueta.h"
#include "platform/Clock.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "weighing/core/LeituraEtiqueta.h"
#include "weighing/core/VerificacaoDestino.h"

#include <QCoreApplication>

namespace
{

// The literal is the lookup key within the "DespachoLeitura" context, so rewording a message in
// the code detaches it from its translation; Qt then returns the text as written.
QString tr(const char* texto)
{
    return QCoreApplication::translate("DespachoLeitura", texto);
}

} // namespace

// The context arrives as const, yet ctx_ is rewritten when a reading brings a new product or
// order. Callers learn of those changes from produtoLido and ordemLocalizada in the result.
DespachoLeitura::DespachoLeitura(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado,
                                 InterfaceLeitura& ui)
    : db_(db), ctx_(contexto), estado_(estado), ui_(ui)
{
}

// Clears the code but leaves vErro alone; a path that also needs the error flag sets it itself, as
// naoPertence does.
void DespachoLeitura::recusaRotulo(const QString& texto, int fonte)
{
    estado_.codBarra.clear();
    ui_.recusa(Recusa{texto, fonte, EstiloRecusa::TextoGrande, true, true, false});
}

// The stronger refusal: besides clearing the code it raises vErro and leitorRecusou_, which
// despachar copies into the result.
void DespachoLeitura::recusaLeitor(const QString& texto)
{
    leitorRecusou_ = true;
    estado_.codBarra.clear();
    estado_.vErro = true;
    ui_.recusa(Recusa{texto, 20, EstiloRecusa::TextoGrande, false, false, true});
}

// Refuses only when both settings match, "S" for the movement form and "M" for the production
// movement. An empty map passes, so a box that was not found is left to the later checks. The
// product is reported even though the label is refused.
bool DespachoLeitura::produtoSemEtiqueta(const QVariantMap& caixa, ResultadoDespacho& r)
{
    if (caixa.value(QStringLiteral("FORMA_MOVIMENTACAO")).toString() == QLatin1String("S") &&
        caixa.value(QStringLiteral("MOVIMENTACAO_PRODUCAO")).toString() == QLatin1String("M")) {
        r.produtoLido = caixa.value(QStringLiteral("CODIGO_PRODUTO")).toString();
        recusaLeitor(tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção com "
                        "Etiqueta!"));
        return true;
    }
    return false;
}

// Looks for a production table of origin 'T' in the company with an active hours row that has no
// end. If there are several, the highest id wins, because scalar takes the first row of the
// descending order.
bool DespachoLeitura::ordemTendalAtiva()
{
    Query q(db_,
            QStringLiteral("SELECT DISTINCT H.ID_TABELA_PCP FROM VALTA_PCP.HISTORICO_HORAS_TABELA_PCP H JOIN "
                           "VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP JOIN "
                           "VALTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO WHERE T.ORIGEM "
                           "= 'T' AND H.SITUACAO = 'A' AND H.DATA_FIM IS NULL AND L.CODIGO_EMPRESA = "
                           ":CODIGO_EMPRESA ORDER BY H.ID_TABELA_PCP DESC"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), ctx_.codigoEmpresa);
    const QVariant tabela = q.scalar();
    // Stored before the null test: with no order found it becomes 0, so the table of an earlier
    // reading does not linger.
    estado_.idTabelaPcpTendal = tabela.toLongLong();
    if (!tabela.isNull())
        return true;
    ui_.recusa(Recusa{tr("Não é possível iniciar/estornar a pesagem! ") + u'\n' +
                          tr("Não existe Ordem de Produção Tendal ativa  para a empresa ") +
                          ctx_.codigoEmpresa.toString() + tr(" !"),
                      27, EstiloRecusa::TextoGrande, true, false, false});
    return false;
}

// Gives two separate answers: the return value says whether the reading may go on, and automatico
// whether the product's rule is on. With the rule off the result is true and automatico false;
// with the rule on but no active Tendal order it is false and automatico true, and the code is
// cleared.
bool DespachoLeitura::quarteioAutomatico(ResultadoDespacho& r, bool& automatico)
{
    // The rule of the order's product: the product edit may hold another product.
    const QVariantMap regra = LeituraEtiqueta::quarteioAutomatico(
        db_, ctx_.codigoProdutoOrdem.isEmpty() ? ctx_.codigoProdutoEdit : ctx_.codigoProdutoOrdem);
    automatico = regra.value(QStringLiteral("QUARTEIO_AUTOMATICO")).toInt() == 1;
    if (!automatico)
        return true;
    r.produtoLido = regra.value(QStringLiteral("CODIGO_PRODUTO")).toString();
    if (ordemTendalAtiva())
        return true;
    estado_.codBarra.clear();
    return false;
}

// With reclasProdutosEntrDesossa on, a product already chosen is kept: "100" in the edit stays
// when a box of "200" is read. With it off, "200" takes its place. The later comparisons against
// codigoProdutoEdit see whatever is left here.
void DespachoLeitura::poeProduto(ResultadoDespacho& r, const QString& codigo, const QString& formaMovimentacao)
{
    if (codigo.isEmpty() || (ctx_.reclasProdutosEntrDesossa != 0 && !ctx_.codigoProdutoEdit.isEmpty()))
        return;
    r.produtoLido = codigo;
    ctx_.codigoProdutoEdit = codigo;
    ctx_.formaMovimentacao = formaMovimentacao;
}

// False means the search refused the label and the reading must stop. No order found is not a
// refusal: the current order simply stays.
bool DespachoLeitura::aplicaLocalizacao(ResultadoDespacho& r, const LocalizacaoOrdem::Resultado& l)
{
    if (l.recusada)
        return false;
    if (!l.ordem)
        return true;
    // While a pallet is being validated the order is not switched, but the product of the located
    // order is still taken over below.
    if (!ctx_.validandoPallet) {
        r.ordemLocalizada = *l.ordem;
        LocalizacaoOrdem::trocaOrdem(db_, ctx_, *l.ordem);
    }
    poeProduto(r, l.ordem->codigoProduto, l.ordem->formaMovimentacao);
    return true;
}

// The query has two ways in: a quarter record that was not reversed, whose lot is neither
// cancelled nor shipped, or a lot whose box number is the code itself. The second way excludes
// lots with any quarter record, reversed ones included, so a lot whose only quarter record was
// reversed is found by neither. Only the first row is used.
QVariantMap DespachoLeitura::buscaProdutoQuarteio(const QString& codigo)
{
    const auto quarteio = lerQuarteio(codigo);
    // digitValue gives -1 for a character that is not a digit, so side and piece type are tested
    // before they are bound.
    if (!quarteio || !quarteio->banda.isDigit() || !quarteio->tipoPeca.isDigit())
        return {};
    Query q(db_, QStringLiteral(
                     "SELECT L.ID_LOTE_ENTRADA, P.CODIGO_PRODUTO, P.FORMA_MOVIMENTACAO FROM VALTA_PCP.QUARTEIO Q JOIN "
                     "VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA JOIN VALTA_VEN.PRODUTO P ON "
                     "P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO JOIN VALTA_MAT.ALMOXARIFADO A ON "
                     "A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE "
                     "AND Q.BANDA = :BANDA AND Q.TIPO_PECA = :TIPO_PECA AND Q.DATA_ESTORNO IS NULL AND L.CANCELADO = "
                     "0 AND L.EXPEDIDO = 0 AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA UNION ALL SELECT L.ID_LOTE_ENTRADA, "
                     "P.CODIGO_PRODUTO, P.FORMA_MOVIMENTACAO FROM VALTA_PCP.LOTE_ENTRADA L JOIN VALTA_VEN.PRODUTO P ON "
                     "P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO JOIN VALTA_MAT.ALMOXARIFADO A ON "
                     "A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA AND "
                     "A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NOT EXISTS (SELECT 1 FROM VALTA_PCP.QUARTEIO Q2 WHERE "
                     "Q2.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)"));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), quarteio->idRegistroAbate);
    q.bind(QStringLiteral("BANDA"), quarteio->banda.digitValue());
    q.bind(QStringLiteral("TIPO_PECA"), quarteio->tipoPeca.digitValue());
    q.bind(QStringLiteral("NUMERO_CAIXA"), codigo);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), ctx_.codigoEmpresa);
    q.exec();
    QVariantMap m;
    if (q.next())
        m = linhaAtual(q);
    q.finish();
    return m;
}

// The refusal flag lives in the object, so it is reset for each reading and copied into the result
// here, whichever return despacharCodigo took.
ResultadoDespacho DespachoLeitura::despachar(const QString& lido)
{
    leitorRecusou_ = false;
    ResultadoDespacho r = despacharCodigo(lido);
    r.leitorRecusou = leitorRecusou_;
    return r;
}

ResultadoDespacho DespachoLeitura::despacharCodigo(const QString& lido)
{
    ResultadoDespacho r;
    estado_.codBarra = aparaCodigo(lido);
    const QString codigo = estado_.codBarra;
    const TipoCodigo tipo = classificaCodigo(codigo);
    // An empty code returns before processado is set, which tells the caller that nothing was
    // read.
    if (tipo == TipoCodigo::Vazio)
        return r;
    r.processado = true;
    // The origin check below judges this label's carcass, never the one an earlier (perhaps refused) reading left.
    if (tipo == TipoCodigo::Quarteio || tipo == TipoCodigo::Caixa) {
        estado_.idCarcacaPesagem = 0;
        estado_.idRegistroAbate = 0;
        estado_.banda = 0;
    }

    if (tipo == TipoCodigo::Quarteio) {
        // A side printed as a letter names the same quarter as its digit.
        const QVariantMap cx = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, normalizaQuarteio(codigo));
        if (produtoSemEtiqueta(cx, r))
            return r;
        // An empty map has no movement kind and passes, so an unknown label gets the "not found"
        // message further down and not this one.
        if (cx.value(QStringLiteral("ESPECIE_MOVIMENTO")).toString() == QLatin1String("DEV") &&
            cx.value(QStringLiteral("LIBERADO")).toInt() == 0) {
            recusaLeitor(tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em "
                            "aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!"));
            return r;
        }
        // An order without a trace id (null reads as 0) accepts any label. With trace 50 on the
        // order, a box of trace 51 is refused and 51 is shown in the message.
        const qlonglong rastreio = ctx_.idRecepcaoItemRastreadoOrdem.toLongLong();
        if (!cx.isEmpty() && rastreio != 0 && rastreio != cx.value(QStringLiteral("ID_RASTREIO_ORIGEM")).toLongLong()) {
            recusaLeitor(tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da "
                            "etiqueta Lida ( ") +
                         cx.value(QStringLiteral("ID_RASTREIO_ORIGEM")).toString() + tr(" ) !"));
            return r;
        }
        bool automatico = false;
        if (!quarteioAutomatico(r, automatico))
            return r;
        // A quarter missing from stock may go on only in a reader mode with the automatic rule on.
        // In that case the rule below supplies the product for the order search, since there is no
        // box to take it from.
        if (cx.isEmpty() && !(ctx_.modoLeitor() && automatico)) {
            recusaLeitor(tr("Etiqueta não localizada no estoque!"));
            return r;
        }
        estado_.caixa = cx;
        const QVariant produto = cx.isEmpty() ? LeituraEtiqueta::quarteioAutomatico(db_, ctx_.codigoProdutoEdit)
                                                    .value(QStringLiteral("SEQUENCIAL_PRODUTO"))
                                              : cx.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
        // The search may replace the order in ctx_, so it comes before the origin check, which
        // must judge the order the label will really go to. A code without a slaughter record
        // searches with 0.
        if (!aplicaLocalizacao(
                r, LocalizacaoOrdem(db_, ctx_, estado_, ui_)
                       .localizarOrdemPorLoteAbate(produto.toLongLong(), registroAbateDoCodigo(codigo).value_or(0))))
            return r;
        estado_.idLoteEntrada = cx.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
        // True from validarProcedenciaOrdem means stop. abortado sets this ending apart from the
        // other refusals in the result.
        if (!ctx_.etiquetaEdit.isEmpty() && VerificacaoDestino(db_, ctx_, estado_, ui_).validarProcedenciaOrdem()) {
            estado_.codBarra.clear();
            r.abortado = true;
            return r;
        }
        if (!aplicaLocalizacao(r, LocalizacaoOrdem(db_, ctx_, estado_, ui_).localizarOrdemMateriaPrima()))
            return r;
    } else if (tipo == TipoCodigo::Caixa) {
        const QVariantMap cx = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, codigo);
        if (produtoSemEtiqueta(cx, r))
            return r;
        // An unknown box is not refused here; processarEtiquetaLida decides that, because it
        // depends on the entry mode and the automatic rule.
        if (!cx.isEmpty()) {
            estado_.caixa = cx;
            if (!aplicaLocalizacao(r, LocalizacaoOrdem(db_, ctx_, estado_, ui_).localizarOrdemMateriaPrima()))
                return r;
            estado_.idLoteEntrada = cx.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
            if (!ctx_.etiquetaEdit.isEmpty() && VerificacaoDestino(db_, ctx_, estado_, ui_).validarProcedenciaOrdem()) {
                estado_.codBarra.clear();
                r.abortado = true;
                return r;
            }
            // Only stock control version 2 takes the product from the box. In the other versions
            // the chosen product has to stay, since processarEtiquetaLida compares the box against
            // it.
            if (ctx_.versaoControleEstoque == 2)
                poeProduto(r, cx.value(QStringLiteral("CODIGO_PRODUTO")).toString(),
                           cx.value(QStringLiteral("FORMA_MOVIMENTACAO")).toString());
        }
    }
    // Hook-rack, pallet and grouped codes come straight here. The code is read again from
    // estado_.codBarra, so it must still be filled at this point.
    processarEtiquetaLida(r);
    return r;
}

// Handles a hook rack in two passes inside one transaction: every box is checked and collected,
// then the accepted ones are registered. A hook error in either pass undoes the whole rack. A rack
// without boxes passes through without an error.
void DespachoLeitura::gancheira(ResultadoDespacho& r)
{
    const QString idTexto = idGancheiraDoCodigo(estado_.codBarra);
    bool numerico = !idTexto.isEmpty();
    for (QChar c : idTexto)
        numerico = numerico && c >= u'0' && c <= u'9';
    QVariantMap g;
    // Only the plain digits 0 to 9 count, and 15 of them always fit a 64-bit integer. Any other id
    // skips the query and ends in the "not found" refusal below.
    if (numerico && idTexto.size() <= 15) {
        Query q(db_, QStringLiteral("SELECT G.DATA_DESMONTAGEM, G.USUARIO_DESMONTAGEM FROM VALTA_PCP.GANCHEIRA G "
                                    "WHERE G.ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS BIGINT)"));
        q.bind(QStringLiteral("ID_GANCHEIRA"), idTexto.toLongLong());
        q.exec();
        if (q.next())
            g = linhaAtual(q);
        q.finish();
        // The query does not select the id, so it is added by hand, and only to a row that was
        // found: an empty map must go on meaning "not found".
        if (!g.isEmpty())
            g.insert(QStringLiteral("ID_GANCHEIRA"), idTexto.toLongLong());
    }
    const auto recusa = [&](const QString& texto, int fonte) {
        estado_.codBarra.clear();
        estado_.vErro = true;
        ui_.recusa(Recusa{texto, fonte, EstiloRecusa::TextoGrande, true, true, false});
    };
    if (g.isEmpty()) {
        recusa(tr("A Etiqueta de Gancheira não Encontrada no Sistema! "), 20);
        return;
    }
    const QDateTime desmontada = Dialect::toDateTime(g.value(QStringLiteral("DATA_DESMONTAGEM")));
    if (desmontada.isValid()) {
        recusa(tr("Etiqueta da Gancheira já foi desmontada em ") +
                   desmontada.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + tr(" pelo usuário ") +
                   g.value(QStringLiteral("USUARIO_DESMONTAGEM")).toString() + tr("! "),
               18);
        return;
    }
    Query caixas(db_, QStringLiteral("SELECT L.NUMERO_CAIXA FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.ID_GANCHEIRA = "
                                     ":ID_GANCHEIRA ORDER BY L.ID_LOTE_ENTRADA"));
    caixas.bind(QStringLiteral("ID_GANCHEIRA"), g.value(QStringLiteral("ID_GANCHEIRA")));
    caixas.exec();
    // All box numbers are read and the statement finished before the transaction starts, so no
    // cursor stays open while the checks run their own statements.
    QStringList numeros;
    while (caixas.next())
        numeros << caixas.value(0).toString();
    caixas.finish();
    // Every box is checked before the first is registered, so a box refused half way leaves no weighing and no
    // printed label behind; the registrations then share one transaction and stand or fall together.
    TransactionGuard guarda(db_);
    estado_.lendoGancheira = true;
    estado_.erroEtqGancheira = false;
    // Sets gancheiraDesfeita so that the caller does not take the boxes already collected in the
    // result as registered.
    const auto desfaz = [&] {
        guarda.rollback();
        r.gancheiraDesfeita = true;
    };
    try {
        for (const QString& n : numeros) {
            estado_.codBarra = n;
            estado_.vErro = false;
            AceiteEtiqueta aceite = VerificacaoEtiqueta(db_, ctx_, estado_, ui_).validarLeituraEtiqueta();
            // The state is stored next to the acceptance because the next box overwrites codBarra
            // and vErro, and the registration pass needs them as they were for this box.
            r.caixasGancheira.push_back(CaixaGancheira{estado_, std::move(aceite)});
            if (estado_.erroEtqGancheira)
                break;
        }
        if (estado_.erroEtqGancheira) {
            // Without a registration function neither this nor the commit is called; the checked
            // boxes are only returned.
            desfaz();
        } else if (registraGancheira_) {
            for (const CaixaGancheira& c : r.caixasGancheira) {
                if (!c.aceite.aceita)
                    continue; // refused without a hook error (expired, blocked): the rest of the hook goes on
                // A failed registration raises the same flag as a failed check. If the third of
                // five boxes fails, the first two are rolled back with it.
                if (!registraGancheira_(c)) {
                    estado_.erroEtqGancheira = true;
                    break;
                }
            }
            if (estado_.erroEtqGancheira)
                desfaz();
            else
                guarda.commit();
        }
    } catch (const std::exception& e) {
        // The rollback can throw as well when the connection is lost. Catching that here lets the
        // error still be shown and the flags below still be set.
        try {
            desfaz();
        } catch (...) {
            // the link is gone: nothing of the hook was committed
        }
        estado_.vErro = true;
        estado_.erroEtqGancheira = true;
        ui_.recusa(
            Recusa{QString::fromUtf8(e.what()) + u'\n' + tr("Problemas ao confirmar processo. Processo cancelado!"), 0,
                   EstiloRecusa::Erro, false, false, false});
    }
    // Placed after the try block so that success, refusal and a caught exception all leave the
    // hook-rack mode.
    estado_.lendoGancheira = false;
}

void DespachoLeitura::processarEtiquetaLida(ResultadoDespacho& r)
{
    const QString codigo = estado_.codBarra;
    const TipoCodigo tipo = classificaCodigo(codigo);
    // An order that is not found, or a null in the column, reads as 0 and leaves label reading
    // enabled.
    Query ignora(db_, QStringLiteral("SELECT IGNORA_LEITURA_ETIQUETA FROM VALTA_PCP.ORDEM_PRODUCAO WHERE "
                                     "ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"));
    ignora.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao);
    if (ignora.scalar().toInt() == 1) {
        estado_.vErro = true;
        ui_.recusa(Recusa{tr("Leitura de Etiqueta desativada na Ordem de Produção (") + ctx_.idTabelaPcp.toString() +
                              tr(") para esta Matéria-Prima!"),
                          14, EstiloRecusa::Painel, true, false, false});
        return;
    }
    estado_.vErro = false;
    // A closed raw-material lot takes no more weighings in any mode: mode Leitor never presses F1, which guards
    // the others.
    if (ctx_.utilizaRendimento != 1 && ctx_.situacaoOrdemBoard == QLatin1String("A")) {
        estado_.vErro = true;
        r.loteEncerrado = true;
        ui_.recusa(Recusa{tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "), 0,
                          EstiloRecusa::Aviso, true, false, false});
        return;
    }
    // Drops the box and lot that despacharCodigo stored: they served the order search and the
    // origin check only. The box is looked up again below, and the checks start without leftovers.
    estado_.idLoteEntrada = 0;
    estado_.idEnderecoAlmoxarifado = 0;
    estado_.idCarcacaPesagem = 0;
    estado_.idRegistroAbate = 0;
    estado_.minimoMesesCronologia = 0;
    estado_.maximoMesesCronologia = 0;
    estado_.vLendoPallet = false;
    estado_.caixa.clear();

    // Hook rack, pallet and grouped labels end inside this switch; only quarter and box labels go
    // on to the stock checks.
    switch (tipo) {
    case TipoCodigo::Vazio:
        return;
    case TipoCodigo::Gancheira:
        if (ctx_.formaEntrada == EntradaLeitor)
            gancheira(r);
        else
            recusaRotulo(
                tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "), 20);
        return;
    case TipoCodigo::Pallet:
        estado_.vLendoPallet = true;
        // A pallet code whose id cannot be read gives 0.
        r.pallet = idPalletDoCodigo(codigo).value_or(0);
        return;
    case TipoCodigo::AgrupadoLote:
        if (ctx_.formaEntrada == EntradaLeitorEBalanca)
            r.agrupado = codigo;
        else
            recusaRotulo(tr("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos "
                            "Agrupados por Lote! "),
                         20);
        return;
    case TipoCodigo::Quarteio:
    case TipoCodigo::Caixa:
        break;
    }
    // A quarter is normalised first, so a side printed as a letter finds the same box. If no
    // number results, the lookup runs with an empty one.
    const auto numero = VerificacaoEtiqueta::numeroCaixaDoCodigo(
        db_, ctx_.codigoEmpresa, tipo == TipoCodigo::Quarteio ? normalizaQuarteio(codigo) : codigo);
    const QVariantMap cx = LeituraEtiqueta::loteEntrada(db_, ctx_.codigoEmpresa, numero.value_or(QString()));
    estado_.caixa = cx;
    bool automatico = false;
    if (!quarteioAutomatico(r, automatico))
        return;
    // In the other entry modes an unknown label continues with an empty box; the checks on the
    // box's own data are then skipped.
    if (cx.isEmpty() && ctx_.modoLeitor() && !automatico) {
        recusaRotulo(tr("Etiqueta não localizada no estoque!"), 27);
        return;
    }
    if (!cx.isEmpty()) {
        const QDateTime validade = Dialect::toDateTime(cx.value(QStringLiteral("DATA_VALIDADE")));
        // Compares days without the time, so the last valid day still passes: a validity of 10
        // March is accepted on the 10th and refused on the 11th. A box without a valid date is not
        // refused here.
        if (ctx_.bloqueiaMateriaPrimaVencida && validade.isValid() && relogioServidor(db_).date() > validade.date()) {
            recusaRotulo(tr("Operação não permitida! Produto com data validade vencida (") + dataCurta(validade) +
                             tr(")! Verifique!"),
                         20);
            return;
        }
        if (cx.value(QStringLiteral("BLOQUEADO")).toInt() == 1) {
            // The text recorded for the block is preferred; the general message stands in when
            // there is none.
            Query q(db_, QStringLiteral("SELECT MENSAGEM_ERRO FROM VALTA_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA WHERE "
                                        "ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
            q.bind(QStringLiteral("ID_LOTE_ENTRADA"), cx.value(QStringLiteral("ID_LOTE_ENTRADA")));
            const QVariant m = q.scalar();
            recusaRotulo(m.isNull() ? tr("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio "
                                         "Produção dentro deste Pallet! Verifique!")
                                    : m.toString(),
                         20);
            return;
        }
        // Three things must hold for this refusal: a return warehouse is configured, the box lies
        // in it, and that warehouse is itself marked as a return one. A null setting reads as 0
        // and skips the check.
        const qlonglong devolucao = ctx_.almoxarifadoDevolucao.toLongLong();
        if (devolucao != 0 && cx.value(QStringLiteral("CODIGO_ALMOXARIFADO")).toLongLong() == devolucao) {
            Query q(db_, QStringLiteral("SELECT DESCRICAO, DEVOLUCAO FROM VALTA_MAT.ALMOXARIFADO WHERE "
                                        "CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"));
            q.bind(QStringLiteral("CODIGO_ALMOXARIFADO"), devolucao);
            q.exec();
            const bool eDevolucao = q.next() && q.value(1).toInt() == 1;
            const QString descricao = eDevolucao ? q.value(0).toString() : QString();
            q.finish();
            if (eDevolucao) {
                recusaRotulo(tr("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"") +
                                 descricao +
                                 tr("\". É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta "
                                    "para o Almoxarifado de Produção!"),
                             18);
                return;
            }
        }
    }

    const QString produtoCaixa = cx.value(QStringLiteral("CODIGO_PRODUTO")).toString();
    const auto naoPertence = [&] {
        // Set here because recusaRotulo does not raise the flag.
        estado_.vErro = true;
        recusaRotulo(tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto ") + produtoCaixa +
                         tr(" - ") + cx.value(QStringLiteral("DESC_PRODUTO")).toString(),
                     18);
    };
    VerificacaoEtiqueta v(db_, ctx_, estado_, ui_);
    if (ctx_.versaoControleEstoque != 2) {
        // Outside version 2 the box must match the chosen product before any validation runs,
        // unless reclassification is on.
        if (!cx.isEmpty() && produtoCaixa != ctx_.codigoProdutoEdit && ctx_.reclasProdutosEntrDesossa == 0) {
            naoPertence();
            return;
        }
        if (tipo != TipoCodigo::Quarteio) {
            r.aceite = v.validarLeituraEtiqueta();
            return;
        }
        // The side is the 15th character; a shorter code counts as '0'. After normalising, '1' and
        // '2' go to the traceability check, any other digit to the ordinary label check, and a
        // character that is still not a digit is refused.
        const QChar lado = codigo.size() >= 15 ? normalizaQuarteio(codigo).at(14) : QChar(u'0');
        if (lado == u'1' || lado == u'2')
            r.aceite = v.validarEtiquetaRastreabilidade();
        else if (lado.isDigit())
            r.aceite = v.validarLeituraEtiqueta();
        else
            recusaRotulo(tr("Código de Barras com Banda (") + lado + tr(") Inválida!"), 23);
        return;
    }
    // Stock control version 2: the box (or the quarter's box) gives the product; the route follows the entry mode
    // and the order's operation.
    if (!cx.isEmpty()) {
        estado_.idLoteEntrada = cx.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
        poeProduto(r, produtoCaixa, cx.value(QStringLiteral("FORMA_MOVIMENTACAO")).toString());
    }
    // For a 16-character quarter, the lot and product found by buscaProdutoQuarteio take
    // precedence over those of the box set just above.
    if (tipo == TipoCodigo::Quarteio && codigo.size() == 16) {
        const QVariantMap quarteio = buscaProdutoQuarteio(codigo);
        if (!quarteio.isEmpty()) {
            poeProduto(r, quarteio.value(QStringLiteral("CODIGO_PRODUTO")).toString(),
                       quarteio.value(QStringLiteral("FORMA_MOVIMENTACAO")).toString());
            r.etiquetaLida = codigo;
            estado_.idLoteEntrada = quarteio.value(QStringLiteral("ID_LOTE_ENTRADA")).toLongLong();
        }
    } else if (tipo == TipoCodigo::Quarteio) {
        recusaRotulo(tr("Etiqueta Inválida!"), 16);
    }
    // The ordinary check serves mode Leitor, orders of operation "R", and Leitor e Balança with a
    // box or a quarter of side '0'. In Leitor e Balança a quarter of side '1' therefore goes to
    // the traceability check, unless the operation is "R".
    if (ctx_.formaEntrada == EntradaLeitor || ctx_.operacaoOrdem == QLatin1String("R") ||
        (ctx_.formaEntrada == EntradaLeitorEBalanca &&
         (tipo != TipoCodigo::Quarteio || (codigo.size() >= 15 && codigo.at(14) == u'0'))))
        r.aceite = v.validarLeituraEtiqueta();
    else
        r.aceite = v.validarEtiquetaRastreabilidade();
    // In version 2 the product is compared after the validation, because the reading itself may
    // have changed codigoProdutoEdit. It counts as a mismatch only if the acceptance names no
    // product.
    if (!cx.isEmpty() && produtoCaixa != ctx_.codigoProdutoEdit && ctx_.reclasProdutosEntrDesossa == 0 && !automatico &&
        r.aceite.codigoProduto != ctx_.codigoProdutoEdit && r.aceite.codigoProduto.isEmpty()) {
        // Replaced with an empty acceptance so that the caller does not go on with a label that is
        // refused on the next line.
        r.aceite = AceiteEtiqueta();
        naoPertence();
    }
}
