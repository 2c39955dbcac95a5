// The generator's optional stages before printing: validation of the box against its order, registration of the
// box lot, slaughter-lot piece counters and shelf allocation. Worker thread, on the generator's own connection.
#include "entry/core/FuncoesBanco.h"
#include "labels/core/U_GeraEtiquetaProducao.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/RotinasEstoque.h"
#include "suite/RotinasEtiqueta.h"
#include "weighing/core/Peso.h"
#include "weighing/core/RastreioOrigem.h"

#include <QCoreApplication>
#include <QDebug>
#include <cmath>
#include <optional>

namespace
{

// An SQL comment placed in front of most statements here; it has no effect on what they return.
const QString kPrg = QStringLiteral("/*PRG #8214*/ ");

QString tr(const char* texto)
{
    // The context is fixed, so translations must be filed under "GeradorEtiqueta". Without one,
    // the literal itself comes back.
    return QCoreApplication::translate("GeradorEtiqueta", texto);
}

// Gives a null that still carries the Double type, so an optional numeric column receives NULL
// instead of a stored 0.
QVariant nuloSeZero(double v)
{
    return v == 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v);
}

// Text that is not a number converts to 0 and so becomes null as well. Any other value is passed
// on in its own type rather than as a double.
QVariant nuloSeVazio(const QVariant& v)
{
    return v.isNull() || v.toDouble() == 0 ? QVariant(QMetaType(QMetaType::Double)) : v;
}

// Cuts the time off: 14:35 on a day is stored as 00:00 of that day. An invalid date becomes a
// typed null.
QVariant data(const QDateTime& d)
{
    return d.isValid() ? QVariant(QDateTime(d.date(), QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Covers a query without rows, a NULL column and a column holding just spaces, which the checks
// below treat alike.
bool vazioOuNulo(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

QString texto(double v)
{
    return FormataNumero(v);
}

// std::round() takes halves away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double arredonda2(double v)
{
    return std::round(v * 100) / 100;
}

// Pieces of the order item `idItemTabelaPcp` (product `codigoProduto`) that the raw material which entered the
// order still allows: the entry heads times the item's traceability factor, less the boxes of the product, of the
// other products of its raw-material group and of its composition. Empty when the item is not of that product.
std::optional<double> pecasRestantes(Database& db, const QVariant& idItemTabelaPcp, const QString& codigoProduto)
{
    // The product and the order are inner joins, so both must exist and the product code must
    // match the item. The production line, sales order and destination are outer joins: an item
    // without them still returns a row, with those columns null.
    Query item(db, kPrg + QStringLiteral(
                              "SELECT I.ID_TABELA_PCP, COALESCE(I.FATOR_RASTREABILIDADE_DESOSSA, 0) FATOR, "
                              "I.ID_ORDEM_VENDA, P.SEQUENCIAL_PRODUTO, T.DATA_PROGRAMACAO, LP.CODIGO_EMPRESA, "
                              "D.MODELO_RASTREABILIDADE FROM VALTA_PCP.ITEM_TABELA_PCP I JOIN VALTA_VEN.PRODUTO P ON "
                              "P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO JOIN VALTA_PCP.TABELA_PCP T ON "
                              "T.ID_TABELA_PCP = I.ID_TABELA_PCP LEFT JOIN VALTA_PCP.LINHA_PRODUCAO LP ON "
                              "LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO LEFT JOIN VALTA_VEN.ORDEM_VENDA OV ON "
                              "OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA LEFT JOIN VALTA_PEC.DESTINO_ABATE D ON "
                              "D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE WHERE I.ID_ITEM_TABELA_PCP = :ITEM AND "
                              "P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    item.bind(QStringLiteral("ITEM"), idItemTabelaPcp).bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto).exec();
    if (!item.next())
        return std::nullopt;
    // From here on the work is per order and product, not per item: the boxes of the product in
    // other items of the same order are counted too.
    const QVariant ordem = item.value(0);
    const double fator = item.number(QStringLiteral("FATOR"));
    const bool temOrdemVenda = !item.value(QStringLiteral("ID_ORDEM_VENDA")).isNull();
    const QVariant produto = item.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    const QDate dia = item.dateTime(QStringLiteral("DATA_PROGRAMACAO")).date();
    const QVariant empresa = item.value(QStringLiteral("CODIGO_EMPRESA"));
    const QString modelo = item.text(QStringLiteral("MODELO_RASTREABILIDADE")).trimmed();
    // The columns are copied into locals first, so the cursor can be released before further
    // queries run on the same connection.
    item.finish();
    // Runs one statement and reads its first value. A NULL or an absent row turns into 0, so a
    // source without data simply adds nothing.
    auto numero = [&](const QString& sql, const std::function<void(Query&)>& liga) {
        Query q(db, kPrg + sql);
        liga(q);
        return q.scalar().toDouble();
    };
    auto ligaOrdem = [&](Query& q) { q.bind(QStringLiteral("ORDEM"), ordem).bind(QStringLiteral("PRODUTO"), produto); };

    // Entry heads: the deboning weighings of the order's production orders (of the product's group or not), and
    // the carcasses weighed on slaughter lines from the lots the company bought for the order's day.
    double cabecas = numero(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.PESAGEM_DESOSSA PD JOIN "
                                           "VALTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO "
                                           "JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP JOIN "
                                           "VALTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO "
                                           "WHERE OP.ID_TABELA_PCP = :ORDEM AND LP.TIPO_PROCESSO = 'D'"),
                            ligaOrdem);
    // The classifications the sales order's destination accepts; a destination of another model accepts none.
    QString classificacoes;
    // Model N accepts the results EX and NR; S and B accept EX alone. Any other model, including
    // an empty one, leaves the text empty, and the condition below uses that as the sign to skip
    // the carcasses of a sales order.
    if (modelo == QLatin1String("N"))
        classificacoes = QStringLiteral(" AND R.RESULTADO_CLASSIFICACAO IN ('EX', 'NR')");
    else if (modelo == QLatin1String("S") || modelo == QLatin1String("B"))
        classificacoes = QStringLiteral(" AND R.RESULTADO_CLASSIFICACAO = 'EX'");
    if (dia.isValid() && (!temOrdemVenda || !classificacoes.isEmpty())) {
        // EXISTS keeps a carcass with several matching records at one count, where a join would
        // count it once per record. The closing bracket is added after the optional classification
        // filter.
        const QString filtro = temOrdemVenda
                                   ? QStringLiteral(" AND EXISTS (SELECT 1 FROM VALTA_PEC.REGISTRO_ABATE R WHERE "
                                                    "R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM") +
                                         classificacoes + u')'
                                   : QString();
        const double carcacas = numero(
            QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.CARCACA_PESAGEM C JOIN VALTA_PEC.LOTE_ABATE LA ON "
                           "LA.ID_LOTE_ABATE = C.ID_LOTE_ABATE JOIN VALTA_PCP.LINHA_PRODUCAO LP ON "
                           "LP.ID_LINHA_PRODUCAO = C.ID_LINHA_PRODUCAO WHERE LP.TIPO_PROCESSO = 'M' AND "
                           "LA.CODIGO_EMPRESA = :EMPRESA AND LA.DATA_ABATE >= :DIA AND LA.DATA_ABATE < :SEGUINTE") +
                filtro,
            [&](Query& q) {
                // The day is a half-open range: for the 10th it runs from the 10th at 00:00 up to,
                // but not including, the 11th at 00:00. A slaughter stamped 23:59 therefore still
                // counts.
                q.bind(QStringLiteral("EMPRESA"), empresa)
                    .bind(QStringLiteral("DIA"), QDateTime(dia, QTime(0, 0)))
                    .bind(QStringLiteral("SEGUINTE"), QDateTime(dia.addDays(1), QTime(0, 0)));
            });
        // Without a sales order the carcasses count once per home-market destination.
        const double destinos =
            temOrdemVenda ? 1
                          : numero(QStringLiteral("SELECT COUNT(*) FROM VALTA_PEC.DESTINO_ABATE WHERE MERCADO_INTERNO "
                                                  "= 1 AND TIPO_DESTINO = 'D'"),
                                   [](Query&) {});
        // For an item without a sales order, 100 carcasses and 3 matching destinations add 300
        // heads, and no such destination adds none. With a sales order the same 100 carcasses add
        // 100.
        cabecas += carcacas * destinos;
    }
    // Turns heads into pieces: 300 heads at a factor of 2 allow 600. A null factor was read as 0,
    // which makes the entry 0 and leaves no pieces to allow.
    const double entrada = cabecas * fator;

    const double doProduto =
        numero(QStringLiteral("SELECT COALESCE(SUM(L.QUANTIDADE), 0) FROM VALTA_PCP.LOTE_ENTRADA L WHERE "
                              "L.ID_TABELA_PCP = :ORDEM AND L.SEQUENCIAL_PRODUTO = :PRODUTO"),
               ligaOrdem);
    // The other products of the group, each box counted in the product's pieces through its item's factor.
    double somaGrupo = 0;
    {
        // The inner join on the item does two things: it supplies the factor of each box, and it
        // leaves out boxes whose item is not in this order.
        Query q(db, kPrg + QStringLiteral(
                               "SELECT L.QUANTIDADE, J.FATOR_RASTREABILIDADE_DESOSSA FROM VALTA_PCP.LOTE_ENTRADA L "
                               "JOIN VALTA_PCP.ITEM_TABELA_PCP J ON J.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP AND "
                               "J.ID_TABELA_PCP = :ORDEM WHERE L.ID_TABELA_PCP = :ORDEM AND L.SEQUENCIAL_PRODUTO <> "
                               ":PRODUTO AND L.SEQUENCIAL_PRODUTO IN (SELECT G2.SEQUENCIAL_PRODUTO FROM "
                               "VALTA_PCP.GRUPO_MATERIA_PRIMA G2 WHERE G2.ID_GRUPO_MATERIA_PRIMA IN (SELECT "
                               "G.ID_GRUPO_MATERIA_PRIMA FROM VALTA_PCP.GRUPO_MATERIA_PRIMA G WHERE "
                               "G.SEQUENCIAL_PRODUTO = :PRODUTO))"));
        ligaOrdem(q);
        q.exec();
        while (q.next()) {
            const double quantidade = q.value(0).toDouble();
            // A null factor counts as 1. A zero factor is kept apart in the next step, since
            // dividing by it would give infinity and spoil the whole sum.
            const double f = q.value(1).isNull() ? 1 : q.value(1).toDouble();
            somaGrupo += f == 0 ? quantidade : quantidade / f;
        }
    }
    // Other products are first divided by their own factor, giving heads, then multiplied by this
    // product's. A box of 40 pieces at factor 2 is 20 heads, which at factor 4 makes 80 pieces.
    // The rounding trims the remainders of those divisions.
    const double doGrupo = arredonda2(fator * somaGrupo);
    // Holds the largest total among the products, not their sum: with 30 pieces of one and 50 of
    // another, 50 is used. The query groups by product for this reason.
    double maiorComposicao = 0;
    {
        Query q(db, kPrg + QStringLiteral(
                               "SELECT SUM(L.QUANTIDADE) FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.ID_TABELA_PCP = :ORDEM "
                               "AND L.SEQUENCIAL_PRODUTO IN (SELECT G.SEQUENCIAL_PRODUTO FROM "
                               "VALTA_PCP.GRUPO_MATERIA_PRIMA G JOIN VALTA_PCP.FAMILIA_COMPOSICAO_PRODUTO F ON "
                               "F.ID_GRUPO_COMPOSICAO = G.ID_GRUPO_MATERIA_PRIMA WHERE F.SEQUENCIAL_PRODUTO = "
                               ":PRODUTO) GROUP BY L.SEQUENCIAL_PRODUTO"));
        ligaOrdem(q);
        q.exec();
        while (q.next())
            maiorComposicao = std::max(maiorComposicao, q.value(0).toDouble());
    }
    // Two directions of the composition table are added here: the maximum found above through
    // ID_GRUPO_COMPOSICAO, and the plain sum of the products listed as composition of this
    // product's own groups.
    const double daComposicao =
        maiorComposicao +
        numero(QStringLiteral("SELECT COALESCE(SUM(L.QUANTIDADE), 0) FROM VALTA_PCP.LOTE_ENTRADA L WHERE "
                              "L.ID_TABELA_PCP = :ORDEM AND L.SEQUENCIAL_PRODUTO IN (SELECT "
                              "F.SEQUENCIAL_PRODUTO_COMPOSICAO FROM VALTA_PCP.FAMILIA_COMPOSICAO_PRODUTO F WHERE "
                              "F.ID_GRUPO_MATERIA_PRIMA IN (SELECT G.ID_GRUPO_MATERIA_PRIMA FROM "
                              "VALTA_PCP.GRUPO_MATERIA_PRIMA G WHERE G.SEQUENCIAL_PRODUTO = :PRODUTO))"),
               ligaOrdem);
    // With 600 pieces allowed, 200 of the product, 80 of the group and 50 of the composition, 270
    // remain. The result may be negative, which simply means that any box exceeds it.
    return arredonda2(entrada - (doProduto + doGrupo + daComposicao));
}

} // namespace

// Runs the checks in a fixed order with validouEtq as the running flag. Nearly all of them test it
// first, so the operator sees the first failure and not a chain of messages. The flag is lowered
// here but not raised: a label that arrives already refused stays refused. registrarLoteEntrada()
// and atualizarLoteAbate() do nothing once it is false.
void GeradorEtiqueta::validarDadosEtiqueta()
{
    // A constant view of the member, not a copy: the checks read the label without changing it,
    // and the one result written at the end goes through etiqueta itself.
    const TEtiqueta& e = etiqueta;
    // Read once so that the production date limit and the expiry check are judged at the same
    // server time.
    const QDateTime agora = servidor();
    const bool retorno = e.etiquetaRetornoMateriaPrima;
    // Lowers the flag and shows the message together, so a check cannot warn the operator and
    // still let the label pass.
    auto falha = [&](const QString& m, int fonte) {
        validouEtq = false;
        mensagemErro(m, fonte);
    };
    // A query error inside a check lets the check pass, unless the check says otherwise.
    auto consulta = [&](const std::function<void()>& f) {
        // A return inside the check leaves just that check, not the whole validation. If the check
        // calls falha() before something throws, the refusal stands, as nothing here restores the
        // flag.
        try {
            f();
        } catch (const std::exception& erro) {
            qWarning().noquote() << "Validação da etiqueta: consulta ignorada:" << erro.what();
        }
    };

    // 1: a query error only fails the label.
    if (validouEtq && e.validaPcPrdRastreabilidade) {
        // Has its own handler because its error rule is the opposite of the one in consulta(): the
        // label is refused. The cause goes to the log and no message is shown.
        try {
            // No value means that the item does not belong to this product; the check then passes.
            if (const auto restante = pecasRestantes(db_, e.idItemTabelaPcp, e.codigoProduto)) {
                // A raw-material return is measured by its number of labels as well as by its
                // pieces. With 5 pieces left, 8 labels of 1 piece fail and the message shows 8; 3
                // labels with 6 pieces fail on the pieces and show 6.
                const bool porEtiquetas = retorno && *restante < e.qtdEtiquetas;
                if (porEtiquetas || *restante < e.qtdPC)
                    falha(tr("Rastreabilidade Ativada para esta OP!\n\nQuantidade de Peças informada (%1) ultrapassou "
                             "a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!")
                              .arg(QString::number(porEtiquetas ? e.qtdEtiquetas : e.qtdPC), texto(*restante)),
                          18);
            }
        } catch (const std::exception& erro) {
            qWarning().noquote() << "Validação da etiqueta: peças restantes:" << erro.what();
            validouEtq = false;
        }
    }

    // 2
    if (validouEtq && e.origemProcessoLinha == QLatin1String("T") && e.imprimeCodigoFabricaCodBar &&
        e.codigoFabricaCodBar.isEmpty())
        falha(tr("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código => "
                 "%1")
                  .arg(texto(e.idLinhaProducao)),
              20);

    // Lines of origin T and the screen operations RE and RP skip the whole block below, up to the
    // weight range. The numbered checks after it have their own conditions and still run for them.
    const bool ordem = e.origemProcessoLinha != QLatin1String("T") && e.operacaoProcessoTela != QLatin1String("RE") &&
                       e.operacaoProcessoTela != QLatin1String("RP");
    if (ordem) {
        if (validouEtq)
            consulta([&] {
                Query q(db_,
                        QStringLiteral("SELECT ID_TABELA_PCP FROM VALTA_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :ID"));
                // The scalar is null both when no id was given and when the id is not in the
                // table, so one test answers for the two cases. The lot check below works the same
                // way.
                if (vazioOuNulo(q.bind(QStringLiteral("ID"), e.idTabelaPcp).scalar()))
                    falha(tr("Ordem de Produção não informada!\nÉ necessário Informar!"), 24);
            });
        if (validouEtq)
            consulta([&] {
                Query q(db_, QStringLiteral("SELECT NUMERO_LOTE FROM VALTA_PCP.PARAMETRO_LOTE WHERE NUMERO_LOTE = :N"));
                if (vazioOuNulo(q.bind(QStringLiteral("N"), e.numeroLote).scalar()))
                    falha(tr("Informe o Lote!"), 35);
            });
        if (validouEtq && e.codigoProduto.trimmed().isEmpty())
            falha(tr("Informe o Produto!"), 35);
        if (validouEtq && e.qtdPC == 0)
            falha(tr("Informe a Quantidade de Peças!"), 35);
        // Weights are compared as Peso values rather than as raw doubles, with Peso() as zero. A
        // tare of exactly zero passes.
        if (validouEtq && e.validaTara && Peso::kg(e.tara) < Peso())
            falha(tr("Tara inválida, não pode ser negativa!"), 30);
        if (validouEtq && e.validaPeso && Peso::kg(e.pesoLiquido) == Peso())
            falha(tr("Peso inválido!\nPeso 0(zerado)!"), 30);
        // Both piece limits are inclusive: with a minimum of 10 and a maximum of 20, boxes of 10
        // and of 20 pieces pass.
        if (validouEtq && e.validaQtdMinima && e.qtdPC < e.qtdPcMinima)
            falha(tr("Quantidade inferior à quantidade mínima exigida para cada caixa!\n( Mínimo: %1 )")
                      .arg(e.qtdPcMinima),
                  20);
        if (validouEtq && e.validaQtdMaxima && e.qtdPC > e.qtdPcMaxima)
            falha(tr("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )")
                      .arg(e.qtdPcMaxima),
                  20);
        if (validouEtq) {
            // Unlike the checks inside consulta(), an error here refuses the label and shows its
            // text, so a status that cannot be read does not let a box through.
            try {
                Query q(db_, kPrg + QStringLiteral("SELECT I.SITUACAO, I.QUANTIDADE_PRODUZIDA FROM "
                                                   "VALTA_PCP.ITEM_TABELA_PCP I, VALTA_VEN.PRODUTO P WHERE "
                                                   "I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND "
                                                   "I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP AND P.CODIGO_PRODUTO = "
                                                   ":CODIGO_PRODUTO"));
                q.bind(QStringLiteral("ID_ITEM_TABELA_PCP"), e.idItemTabelaPcp)
                    .bind(QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto)
                    .exec();
                // An item that is not found passes this check. For one that is found, pause and
                // conclusion are tested first; any other status is refused only when a produced
                // quantity is already recorded on the item.
                if (q.next()) {
                    const QString situacao = q.text(QStringLiteral("SITUACAO"));
                    if (situacao == QLatin1String("P"))
                        falha(tr("Item em Pausa!"), 35);
                    else if (situacao == QLatin1String("C"))
                        falha(tr("Item já concluído!"), 35);
                    else if (q.number(QStringLiteral("QUANTIDADE_PRODUZIDA")) > 0)
                        falha(tr("Operação não permitida! Já existe lançamento de produção manual para este "
                                 "produto %1 e OP %2 !")
                                  .arg(e.codigoProduto, e.idTabelaPcp.toString()),
                              18);
                }
            } catch (const std::exception& erro) {
                falha(QString::fromUtf8(erro.what()), 12);
            }
        }
        // Compares what the order already has, plus this label, with the programmed quantity
        // raised by its tolerance. For 1000 with a tolerance of 5 the limit is 1000 + 1000 * 5 /
        // 100 = 1050; a null tolerance adds nothing.
        if (validouEtq && e.OrdemProducaoGenerica)
            consulta([&] {
                Query q(db_,
                        kPrg + QStringLiteral(
                                   "SELECT COUNT(1) QUANTIDADE, SUM(L.PESO) PESO, I.SITUACAO, "
                                   "I.QUANTIDADE_PRODUZIR + ((I.QUANTIDADE_PRODUZIR * COALESCE(I.TOLERANCIA, 0)) / "
                                   "100) QUANTIDADE_PRODUZIR FROM VALTA_VEN.PRODUTO P, VALTA_PCP.LOTE_ENTRADA L, "
                                   "VALTA_PCP.ITEM_TABELA_PCP I WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO "
                                   "AND L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP AND L.ID_TABELA_PCP = "
                                   ":ID_TABELA_PCP AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND "
                                   "I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP GROUP BY I.SITUACAO, "
                                   "I.QUANTIDADE_PRODUZIR, I.TOLERANCIA"));
                q.bind(QStringLiteral("ID_TABELA_PCP"), e.idTabelaPcp)
                    .bind(QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto)
                    .bind(QStringLiteral("ID_ITEM_TABELA_PCP"), e.idItemTabelaPcp)
                    .exec();
                // The inner join on the boxes gives no row until the item has one, so the first
                // box passes without a comparison. An item whose status is not A is left alone
                // too.
                if (!q.next() || q.text(QStringLiteral("SITUACAO")) != QLatin1String("A"))
                    return;
                bool excede;
                if (e.unidadeMedidaProduto != QLatin1String("U")) {
                    // Products not measured in units are compared by weight. With 1040 already
                    // recorded and a limit of 1050, a box of 15 makes 1055 and exceeds it, while
                    // one of 10 reaches the limit exactly and does not.
                    const Peso total = Peso::deColuna(q.value(QStringLiteral("PESO"))) +
                                       Peso::kg(retorno ? e.pesoRetornoMateriaPrima : e.pesoLiquido);
                    excede = Peso::deColuna(q.value(QStringLiteral("QUANTIDADE_PRODUZIR"))) < total;
                } else {
                    // Products in unit U are counted in boxes, not pieces: a normal label adds 1,
                    // and a return adds all its labels at once.
                    const double total = q.number(QStringLiteral("QUANTIDADE")) + (retorno ? e.qtdEtiquetas : 1);
                    excede = q.number(QStringLiteral("QUANTIDADE_PRODUZIR")) < total;
                }
                // The amounts are already in locals, so the cursor is released before the update
                // runs on the same connection.
                q.finish();
                if (!excede)
                    return;
                // Going over the limit closes the item, yet a normal box that causes it is still
                // accepted; the next box then stops at the concluded-item check above. A return is
                // the exception and is refused right away.
                Query(db_, kPrg + QStringLiteral("UPDATE VALTA_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE "
                                                 "ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP AND SEQUENCIAL_PRODUTO = "
                                                 ":SEQUENCIAL_PRODUTO"))
                    .bind(QStringLiteral("ID_ITEM_TABELA_PCP"), e.idItemTabelaPcp)
                    .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto)
                    .exec();
                if (retorno)
                    falha(tr("Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"), 35);
            });
        if (validouEtq && e.validaIdiomaProduto)
            consulta([&] {
                Query q(db_, QStringLiteral("SELECT DESCRICAO FROM VALTA_VEN.PRODUTO_PCP WHERE SEQUENCIAL_PRODUTO = "
                                            ":SEQUENCIAL_PRODUTO AND ID_IDIOMA = :ID_IDIOMA"));
                q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto)
                    .bind(QStringLiteral("ID_IDIOMA"), e.idIdioma);
                // A description that exists but is blank counts as not registered, just like an
                // absent row.
                if (vazioOuNulo(q.scalar()))
                    falha(tr("Idioma não cadastrado para o produto selecionado!"), 20);
            });
        // Both ends are allowed: with a range of 10 to 12 kg, a box of exactly 10 or exactly 12
        // passes.
        if (validouEtq && e.validaPesoMinimoMaximo &&
            (Peso::kg(e.pesoLiquido) < Peso::kg(e.pesoMinimo) || Peso::kg(e.pesoLiquido) > Peso::kg(e.pesoMaximo)))
            falha(tr("Peso inválido!\nDeve estar entre %1 e %2")
                      .arg(FormataMascara(QStringLiteral("0.000 Kg"), e.pesoMinimo),
                           FormataMascara(QStringLiteral("0.000 Kg"), e.pesoMaximo)),
                  23);
    }
    // 15
    if (validouEtq && e.validarDataValidade)
        consulta([&] {
            // The number of days is found through the product's storehouse and that storehouse's
            // company. If any link of this chain is absent there is no row, and the date is not
            // limited.
            Query q(db_, kPrg + QStringLiteral("SELECT COALESCE(P.DIAS_FUTUROS_ESTOQUE, 0) DIAS FROM VALTA_VEN.PRODUTO "
                                               "PR, VALTA_MAT.ALMOXARIFADO A, VALTA_MAT.PARAMETRO_MATERIAIS P WHERE "
                                               "P.CODIGO_EMPRESA = A.CODIGO_EMPRESA AND A.CODIGO_ALMOXARIFADO = "
                                               "PR.CODIGO_ALMOXARIFADO AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
            q.bind(QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto).exec();
            if (!q.next())
                return;
            // Works on dates without times. If today is the 10th and the parameter is 2,
            // production dated the 12th passes and the 13th is refused.
            const QDate maior = agora.date().addDays(q.value(0).toInt());
            if (e.dataProducao.date() > maior)
                falha(tr("Data de Produção(%1) inválida!!\nA maior data possível setada nos parâmetros de Materiais "
                         "(parâmetro \"Dias Futuro Estoque\") é %2.\nAltere o parâmetro ou modifique a data de "
                         "produção na Ordem de Produção.")
                          .arg(FormataData(e.dataProducao.date()), FormataData(maior)),
                      20);
        });
    // 16: compared with the server's date and time, so an expiry of today fails once the day has begun.
    if (validouEtq && (!e.dataValidade.isValid() || e.dataValidade < agora))
        falha(tr("Data de Validade(%1) inválida!!").arg(FormataData(e.dataValidade.date())), 20);
    // Text and test are shared by checks 17 and 20. The status is queried at each call rather than
    // up front, so it costs nothing when neither check applies, and a query error falls inside the
    // consulta() around it.
    const QString naoIniciada = tr("Ordem de Produção não Iniciada pelo Controle de Produção!");
    auto iniciada = [&] { return Suite::situacaoTabelaPcp(db_, e.idTabelaPcp) == QLatin1String("Iniciada"); };
    // 17
    if (validouEtq && e.utilizaRendimento && e.origemProcessoLinha == QLatin1String("D") &&
        e.operacaoProcessoTela != QLatin1String("RE"))
        consulta([&] {
            if (!iniciada())
                falha(naoIniciada, 25);
        });
    // 18
    if (validouEtq && e.utilizaRendimento && e.origemProcessoLinha == QLatin1String("D") && e.producao == 1)
        consulta([&] {
            // Follows the chain from the product through its group and family to the family's raw
            // materials, and on to a product made of that material. One complete chain is enough;
            // a null scalar means that it breaks somewhere.
            Query q(db_, kPrg + QStringLiteral(
                                    "SELECT 1 FROM VALTA_VEN.PRODUTO P, VALTA_VEN.GRUPO G, VALTA_PCP.FAMILIA F, "
                                    "VALTA_PCP.FAMILIA_MATERIA_PRIMA FM, VALTA_MAT.MATERIAL M, VALTA_VEN.PRODUTO MP "
                                    "WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND G.ID_GRUPO = P.ID_GRUPO AND "
                                    "F.ID_FAMILIA = G.ID_FAMILIA AND FM.ID_FAMILIA = F.ID_FAMILIA AND "
                                    "M.CODIGO_MATERIAL = FM.CODIGO_MATERIAL AND MP.CODIGO_MATERIAL = "
                                    "M.CODIGO_MATERIAL"));
            q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto);
            if (q.scalar().isNull())
                falha(tr("Rendimento ativado!!!\nProduto %1 não possui \"parâmetro de rendimento\" "
                         "cadastrado.\nProcesso abortado!")
                          .arg(e.codigoProduto),
                      25);
        });
    // 19
    if (validouEtq && !e.idRastreioOrigem.isNull())
        consulta([&] {
            TRastreioOrigem r;
            // An origin that cannot be loaded, or one measured in a unit other than KG in any
            // letter case, is not checked, because the balance below is compared with kilograms.
            if (!carregarRastreioOrigem(db_, r, e.idRastreioOrigem.toLongLong()) ||
                r.unidadeMedida.toUpper() != QLatin1String("KG"))
                return;
            // Both branches ask whether the weight is above the balance; just the weight differs,
            // being the returned one for returns and the box's net weight otherwise. Using the
            // balance up exactly is allowed: 500 kg against 500 kg passes.
            const bool insuficiente = retorno ? r.saldoProduzir < Peso::kg(e.pesoRetornoMateriaPrima)
                                              : Peso::kg(e.pesoLiquido) > r.saldoProduzir;
            if (insuficiente)
                falha(tr("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade "
                         "Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5")
                          .arg(FormataMascara(QStringLiteral("#####0.00"), r.pesoRecepcionado.emKg()),
                               FormataMascara(QStringLiteral("#####0.00"), r.pesoProduzido.emKg()),
                               r.idOrdemRecebimento.toString(), FormataData(r.dataRecebimento.date()),
                               QString::number(r.idRastreioOrigem)),
                      18);
        });
    // 20
    if (validouEtq && retorno)
        consulta([&] {
            // Applies to returns whatever the line's origin or the yield setting, which check 17
            // depends on.
            if (!iniciada())
                falha(naoIniciada, 25);
        });
    // 21 runs even after a failure.
    if (retorno)
        consulta([&] {
            // The balance per production order is the deboning weight of the piece type set up for
            // this return product, less what was already returned. Sorting by the second column,
            // largest first, puts the order with the most left on top, and that row alone is read.
            Query q(db_, kPrg + QStringLiteral(
                                    "SELECT OP.ID_ORDEM_PRODUCAO, COALESCE((SELECT SUM(PD.PESO) FROM "
                                    "VALTA_PEC.PESAGEM_DESOSSA PD, VALTA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = "
                                    "PD.SEQUENCIAL_PRODUTO AND PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO AND "
                                    "P.TIPO_PECA = PR.TIPO_PECA), 0) - COALESCE((SELECT SUM(R.PESO_RETORNO) FROM "
                                    "VALTA_PEC.ENTRADA_DESOSSA_RETORNO R WHERE R.ID_ORDEM_PRODUCAO = "
                                    "OP.ID_ORDEM_PRODUCAO), 0) SALDO_RETORNO FROM VALTA_PCP.ORDEM_PRODUCAO OP, "
                                    "VALTA_PCP.PARAMETROS PA, VALTA_PCP.PARAMETROS_PRODUTO_RETORNO PR WHERE "
                                    "PA.CODIGO_EMPRESA = OP.CODIGO_EMPRESA AND PR.ID_PARAMETROS = PA.ID_PARAMETROS "
                                    "AND PR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND OP.ID_TABELA_PCP = "
                                    ":ID_TABELA_PCP ORDER BY 2 DESC"));
            q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto)
                .bind(QStringLiteral("ID_TABELA_PCP"), e.idTabelaPcp)
                .exec();
            // No row means that the order has no production order, or the product is not set up as
            // a return product; the check then passes.
            if (!q.next())
                return;
            const Peso saldo = Peso::deColuna(q.value(QStringLiteral("SALDO_RETORNO")));
            const Peso pedido = Peso::kg(e.pesoRetornoMateriaPrima);
            q.finish();
            // With a balance of 120 and a request of 150 the difference is -30, so the label is
            // refused and the message shows the 30 kg still to be entered, not the total. A
            // difference of zero passes.
            if (saldo - pedido < Peso())
                falha(tr("Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário "
                         "que exista ao menos %1Kg lançados na Entrada da Produção !")
                          .arg(FormataMascara(QStringLiteral("#,##0.000"), (pedido - saldo).emKg())),
                      25);
        });
    // Leaves the final outcome in the label data as well, after check 21, which can still lower
    // the flag.
    etiqueta.retornoValidacaoTesteira = validouEtq;
}

// Inserts the box first, then does what depends on it: cancelling the box it was reprocessed from,
// linking inner labels and recording automatic production. A failure at any step ends in the one
// handler below. It must run after the validation, whose flag it obeys, and before
// atualizarLoteAbate(), which needs the id generated here.
void GeradorEtiqueta::registrarLoteEntrada()
{
    if (!validouEtq)
        return;
    TEtiqueta& e = etiqueta;
    try {
        // The id is stored in the label before the insert because the later steps, here and in
        // atualizarLoteAbate(), refer to the box by it.
        e.idLoteEntradaGerado = Suite::proximoValor(db_, QStringLiteral("VALTA_PCP.SQ_LOTE_ENTRADA"));
        Query ins(db_);
        ins.sql(kPrg + QStringLiteral(
                           "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, "
                           "SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ID_PARAMETRO_LOTE, "
                           "DATA_VALIDADE, QUANTIDADE, TIPO_EMBALAGEM, TARA_TOTAL, REIMPRESSAO, PRODUCAO, "
                           "REPROCESSAMENTO, TARA_EMBALAGEM, TARA_CAIXA, ID_TABELA_PCP, ID_IDIOMA, ID_ITEM_TABELA_PCP, "
                           "DATA_IMPRESSA, DATA_ABATE, ID_LOTE_ANTERIOR, DATA_CONGELAMENTO, SEXO, CODIGO_SIF, "
                           "ID_LOCAL_PRODUCAO, ID_LINHA_PRODUCAO, ID_ORDEM_VENDA, SEQUENCIAL_PEDIDO, ID_PALLET, "
                           "NOME_TERMINAL, PESO_PADRAO_REAL, ID_PROCESSO, AGRUPARPROCESSO, UTILIZA_PROCESSO_PRODUCAO, "
                           "QTDE_VARA, ID_RECIPIENTE_INDUSTRIAL, TARA_TOTAL_VARA, PESO_RECIPIENTE, ID_RECEPCAO_ORIGEM, "
                           "ID_RASTREIO_ORIGEM) VALUES (:ID_LOTE_ENTRADA, :NUMERO_CAIXA, :DATA_PRODUCAO, "
                           ":SEQUENCIAL_PRODUTO, :PESO, :TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO, :ID_PARAMETRO_LOTE, "
                           ":DATA_VALIDADE, :QUANTIDADE, :TIPO_EMBALAGEM, :TARA_TOTAL, :REIMPRESSAO, :PRODUCAO, "
                           ":REPROCESSAMENTO, :TARA_EMBALAGEM, :TARA_CAIXA, :ID_TABELA_PCP, :ID_IDIOMA, "
                           ":ID_ITEM_TABELA_PCP, :DATA_IMPRESSA, :DATA_ABATE, :ID_LOTE_ANTERIOR, :DATA_CONGELAMENTO, "
                           ":SEXO, :CODIGO_SIF, :ID_LOCAL_PRODUCAO, :ID_LINHA_PRODUCAO, :ID_ORDEM_VENDA, "
                           ":SEQUENCIAL_PEDIDO, :ID_PALLET, :NOME_TERMINAL, :PESO_PADRAO_REAL, :ID_PROCESSO, "
                           ":AGRUPARPROCESSO, :UTILIZA_PROCESSO_PRODUCAO, :QTDE_VARA, :ID_RECIPIENTE_INDUSTRIAL, "
                           ":TARA_TOTAL_VARA, :PESO_RECIPIENTE, :ID_RECEPCAO_ORIGEM, :ID_RASTREIO_ORIGEM)"));
        // Three conventions run through these binds: production, expiry and print dates lose their
        // time through data(), weights go as the text of a Peso, and optional numbers that are 0
        // become NULL. A new column needs its name in the column list, its placeholder in VALUES
        // and a bind here.
        ins.bind(QStringLiteral("ID_LOTE_ENTRADA"), e.idLoteEntradaGerado)
            .bind(QStringLiteral("NUMERO_CAIXA"), e.numeroCaixa)
            .bind(QStringLiteral("DATA_PRODUCAO"), data(e.dataProducao))
            .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto)
            .bind(QStringLiteral("PESO"), Peso::kg(e.pesoLiquido).texto())
            .bind(QStringLiteral("TIPO_MOVIMENTO"), e.tipoMovimento)
            .bind(QStringLiteral("ESPECIE_MOVIMENTO"), e.especieMovimento)
            .bind(QStringLiteral("ID_PARAMETRO_LOTE"), e.idParametroLote)
            .bind(QStringLiteral("DATA_VALIDADE"), data(e.dataValidade))
            .bind(QStringLiteral("QUANTIDADE"), e.qtdPC)
            .bind(QStringLiteral("TIPO_EMBALAGEM"), e.tipoEmbalagem)
            .bind(QStringLiteral("TARA_TOTAL"), Peso::kg(e.tara).texto())
            .bind(QStringLiteral("REIMPRESSAO"), e.reimpressao)
            .bind(QStringLiteral("PRODUCAO"), e.producao)
            .bind(QStringLiteral("REPROCESSAMENTO"), e.reprocessamento)
            .bind(QStringLiteral("TARA_EMBALAGEM"), Peso::kg(e.taraEmbalagem).texto())
            .bind(QStringLiteral("TARA_CAIXA"), Peso::kg(e.taraCaixa).texto())
            .bind(QStringLiteral("ID_TABELA_PCP"), e.idTabelaPcp)
            .bind(QStringLiteral("ID_IDIOMA"), e.idIdioma)
            .bind(QStringLiteral("ID_ITEM_TABELA_PCP"), e.idItemTabelaPcp)
            .bind(QStringLiteral("DATA_IMPRESSA"), data(e.dataImpressa))
            .bind(QStringLiteral("DATA_ABATE"), Dialect::toDateTime(e.dataAbate))
            .bind(QStringLiteral("ID_LOTE_ANTERIOR"), e.idLoteAnteriorRep)
            .bind(QStringLiteral("DATA_CONGELAMENTO"), Dialect::toDateTime(e.dataCongelamento))
            .bind(QStringLiteral("SEXO"),
                  e.sexo.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(e.sexo.toString()))
            .bind(QStringLiteral("CODIGO_SIF"), e.codigoSif)
            .bind(QStringLiteral("ID_LOCAL_PRODUCAO"), e.idLocalProducao)
            .bind(QStringLiteral("ID_LINHA_PRODUCAO"), e.idLinhaProducao)
            .bind(QStringLiteral("ID_ORDEM_VENDA"), e.idOrdemVenda)
            .bind(QStringLiteral("SEQUENCIAL_PEDIDO"), e.sequencialPedido)
            .bind(QStringLiteral("ID_PALLET"), e.idPallet)
            .bind(QStringLiteral("NOME_TERMINAL"), e.nomeTerminal)
            .bind(QStringLiteral("PESO_PADRAO_REAL"), nuloSeZero(e.pesoPadraoReal))
            .bind(QStringLiteral("ID_PROCESSO"), nuloSeZero(e.idProcesso))
            .bind(QStringLiteral("AGRUPARPROCESSO"),
                  e.agruparProcesso.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(e.agruparProcesso))
            .bind(QStringLiteral("UTILIZA_PROCESSO_PRODUCAO"), e.utilizaProcessoProducao ? 1 : 0)
            .bind(QStringLiteral("QTDE_VARA"), e.qtdeVara)
            .bind(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), nuloSeZero(e.idRecipienteIndustrial))
            .bind(QStringLiteral("TARA_TOTAL_VARA"), Peso::kg(e.taraTotalVara).texto())
            .bind(QStringLiteral("PESO_RECIPIENTE"), Peso::kg(e.pesoRecipiente).texto())
            .bind(QStringLiteral("ID_RECEPCAO_ORIGEM"), nuloSeVazio(e.idRecepcaoOrigem))
            .bind(QStringLiteral("ID_RASTREIO_ORIGEM"), nuloSeVazio(e.idRastreioOrigem))
            .exec();

        // The old box is marked and its stock movement posted under one guard with a single commit
        // at the end, so the two changes belong together. The insert of the new box above lies
        // outside this guard.
        if (e.reprocessamento == 1) {
            TransactionGuard t(db_);
            // The storehouse is the one recorded on the old box, or else the one of its material.
            // The outer joins keep the box in the result even when its product has no material.
            Query ant(db_,
                      kPrg + QStringLiteral("SELECT L.ID_LOTE_ENTRADA, L.SEQUENCIAL_PRODUTO, "
                                            "COALESCE(L.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) "
                                            "CODIGO_ALMOXARIFADO, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.PESO, "
                                            "L.TIPO_MOVIMENTO, L.ESPECIE_MOVIMENTO FROM VALTA_PCP.LOTE_ENTRADA L "
                                            "LEFT JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                                            "L.SEQUENCIAL_PRODUTO LEFT JOIN VALTA_MAT.MATERIAL M ON "
                                            "M.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE L.ID_LOTE_ENTRADA = :ID"));
            ant.bind(QStringLiteral("ID"), e.idLoteAnteriorRep).exec();
            // When the previous box is not found nothing is marked or posted, and the new box
            // stays as inserted.
            if (ant.next()) {
                Suite::MovimentoLote m;
                m.idLoteEntrada = ant.value(0);
                m.sequencialProduto = ant.value(1);
                m.codigoAlmoxarifado = ant.value(2);
                m.numeroCaixa = ant.value(3);
                m.dataProducao = ant.dateTime(QStringLiteral("DATA_PRODUCAO"));
                m.peso = Peso::deColuna(ant.value(5)).texto();
                // The reference is the box itself: the same id fills both fields. The movement
                // carries that box's own weight, with the quantity set to 0 further down.
                m.idLoteReferencia = ant.value(0);
                m.tipoMovimento = ant.value(6);
                m.especieMovimento = ant.value(7);
                m.operacao = QStringLiteral("S");
                m.quantidade = 0;
                // All columns are already copied into the movement, so the cursor can be closed
                // before the same row is updated.
                ant.finish();
                Query(db_, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET REPROCESSAMENTO = 1, CANCELADO = 1 WHERE "
                                          "ID_LOTE_ENTRADA = :ID"))
                    .bind(QStringLiteral("ID"), m.idLoteEntrada)
                    .exec();
                Suite::incluirContaCorrenteLote(db_, m);
            }
            t.commit();
        }
        if (e.Q_EtiquetaInterna) {
            // The optional callback supplies the ids of the inner labels, which are taken as a
            // list before the first update. The reopening callback runs after the loop, when the
            // links have been written.
            const QVariantList ids = e.Q_EtiquetaInterna();
            for (const QVariant& id : ids)
                Query(db_, kPrg + QStringLiteral("UPDATE VALTA_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = :LOTE WHERE "
                                                 "ID_ETIQUETA_INTERNA = :ID"))
                    .bind(QStringLiteral("LOTE"), e.idLoteEntradaGerado)
                    .bind(QStringLiteral("ID"), id)
                    .exec();
            if (e.reabrirEtiquetaInterna)
                e.reabrirEtiquetaInterna();
        }
        if (e.geraProducaoAutomatica) {
            const qlonglong id = Suite::proximoValor(db_, QStringLiteral("VALTA_PCP.SQ_PRODUCAO_AUTOMATICA"));
            // Joins the reading, the pieces in two digits and the weight in grams with percent
            // signs: reading "ABC", 5 pieces and 12.5 kg give "ABC%05%12500g".
            const QString plc = e.PreEtiquetasLeitura + u'%' +
                                FormataMascara(QStringLiteral("00"), e.PreEtiquetaQtdePecas) + u'%' +
                                QString::number(Peso::kg(e.pesoLiquido).g()) + u'g';
            Query(db_,
                  kPrg + QStringLiteral(
                             "INSERT INTO VALTA_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, "
                             "ID_LINHA_PRODUCAO, ID_PRE_ETIQUETA, ID_LOTE_ENTRADA, DATA_PRODUCAO, DATA_CRIACAO, "
                             "USUARIO_CRIACAO, STRING_PLC, MENSAGEM_ERRO, ID_TABELA_PCP, ORIGEM_AUTOMATICA) VALUES "
                             "(:ID, :LINHA, :PRE, :LOTE, :DATA, :CRIACAO, :USUARIO, :PLC, :MENSAGEM, :TABELA, 0)"))
                .bind(QStringLiteral("ID"), id)
                .bind(QStringLiteral("LINHA"), e.idLinhaProducao)
                .bind(QStringLiteral("PRE"), e.PreEtiquetaID)
                .bind(QStringLiteral("LOTE"), e.idLoteEntradaGerado)
                .bind(QStringLiteral("DATA"), e.dataProducao)
                .bind(QStringLiteral("CRIACAO"), servidor())
                .bind(QStringLiteral("USUARIO"), db_.qdb().userName())
                .bind(QStringLiteral("PLC"), plc)
                .bind(QStringLiteral("MENSAGEM"), QStringLiteral("Gerado Lote Entrada (Saída de Produção)"))
                .bind(QStringLiteral("TABELA"), e.idTabelaPcp)
                .exec();
        }
    } catch (const std::exception& erro) {
        // The same order is kept in atualizarLoteAbate(): build the text, tell the operator, undo
        // the label, then stop the run. The number in front of the text sets the stages apart, 05
        // here and 06 there. FimExecucao is thrown from inside the handler, so this try block
        // cannot catch it.
        const QString m = tr("Problemas ao gerar Etiqueta Testeira! \n") + QString::fromUtf8(erro.what());
        mensagemErro(m, 12);
        desfazerEtiqueta(QStringLiteral("05-") + m);
        throw FimExecucao();
    }
}

// Adds the pieces of each slaughter lot to the box just registered. It relies on
// idLoteEntradaGerado, so registrarLoteEntrada() must have run before it for the same label.
void GeradorEtiqueta::atualizarLoteAbate()
{
    if (!validouEtq)
        return;
    TEtiqueta& e = etiqueta;
    try {
        // Each lot leaves the list as it is handled, so the list is empty at the end and a second
        // call would not add the same pieces again.
        while (!e.listaLoteAbate.isEmpty()) {
            const TLoteAbate lote = e.listaLoteAbate.takeFirst();
            // The guard lives for one pass of the loop: every lot has its own commit, and those
            // already committed do not wait for the rest.
            TransactionGuard t(db_);
            Query up(db_, kPrg + QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA_LOTE_ABATE SET QUANTIDADE_PECA = "
                                                "COALESCE(QUANTIDADE_PECA, 0) + :QUANTIDADE WHERE ID_LOTE_ENTRADA = "
                                                ":ID_LOTE_ENTRADA AND ID_LOTE_ABATE = :ID_LOTE_ABATE"));
            up.bind(QStringLiteral("QUANTIDADE"), lote.quantidadePeca)
                .bind(QStringLiteral("ID_LOTE_ENTRADA"), e.idLoteEntradaGerado)
                .bind(QStringLiteral("ID_LOTE_ABATE"), lote.idLoteAbate)
                .exec();
            // Tries the update first and inserts when no row was touched; a driver that reports -1
            // also ends here. If the same lot comes twice, with 3 and then 2 pieces, the first
            // pass inserts 3 and the second raises the row to 5.
            if (up.numRowsAffected() <= 0)
                Query(db_, kPrg + QStringLiteral("INSERT INTO VALTA_PCP.LOTE_ENTRADA_LOTE_ABATE (QUANTIDADE_PECA, "
                                                 "ID_LOTE_ENTRADA_LOTE_ABATE, ID_LOTE_ENTRADA, ID_LOTE_ABATE) VALUES "
                                                 "(:QUANTIDADE, :ID, :ID_LOTE_ENTRADA, :ID_LOTE_ABATE)"))
                    .bind(QStringLiteral("QUANTIDADE"), lote.quantidadePeca)
                    .bind(QStringLiteral("ID"),
                          Suite::proximoValor(db_, QStringLiteral("VALTA_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE")))
                    .bind(QStringLiteral("ID_LOTE_ENTRADA"), e.idLoteEntradaGerado)
                    .bind(QStringLiteral("ID_LOTE_ABATE"), lote.idLoteAbate)
                    .exec();
            t.commit();
        }
    } catch (const std::exception& erro) {
        // Drops the lots not yet handled, so they are not added to a later box.
        e.listaLoteAbate.clear();
        const QString m = tr("Problemas ao gerar Etiqueta Testeira! \n") + QString::fromUtf8(erro.what());
        mensagemErro(m, 12);
        desfazerEtiqueta(QStringLiteral("06-") + m);
        throw FimExecucao();
    }
}

// Puts the box in a free shelf slot. It finds the box by its number in LOTE_ENTRADA, so the box
// must be registered first. Unlike the two stages above it does not look at validouEtq; the shelf
// type alone decides whether it runs.
void GeradorEtiqueta::alocarPrateleira()
{
    const TEtiqueta& e = etiqueta;
    const bool produto = e.tipoPrateleira == QLatin1String("P");
    // Any type other than P or A, an empty one included, means that no shelf is used.
    if (!produto && e.tipoPrateleira != QLatin1String("A"))
        return;
    try {
        TransactionGuard t(db_);
        // The shelves of the product ("P") or the shared shelves without a product ("A").
        const QString prateleiras = produto ? QStringLiteral("PR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO")
                                            : QStringLiteral("PR.SEQUENCIAL_PRODUTO IS NULL");
        // The product placeholder is present only in the text for type P, so it is bound only
        // then; type A tests for NULL and has nothing to bind.
        auto prepara = [&](Query& q) {
            if (produto)
                q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), e.sequencialProduto);
        };
        // Looks at the last slot of each shelf number, taken as the one with the highest id, and
        // asks whether any of them is occupied. The same shelf condition is needed inside the
        // subquery, so its alias PR. is rewritten there to P2.
        Query ultimo(db_, kPrg +
                              QStringLiteral("SELECT 1 FROM VALTA_PCP.ITEM_PRATELEIRA I, VALTA_PCP.PRATELEIRA PR WHERE "
                                             "I.ID_PRATELEIRA = PR.ID_PRATELEIRA AND ") +
                              prateleiras +
                              QStringLiteral(" AND I.ID_LOTE_ENTRADA IS NOT NULL AND I.ID_ITEM_PRATELEIRA IN (SELECT "
                                             "MAX(I2.ID_ITEM_PRATELEIRA) FROM VALTA_PCP.ITEM_PRATELEIRA I2, "
                                             "VALTA_PCP.PRATELEIRA P2 WHERE I2.ID_PRATELEIRA = P2.ID_PRATELEIRA AND ") +
                              QString(prateleiras).replace(QStringLiteral("PR."), QStringLiteral("P2.")) +
                              QStringLiteral(" GROUP BY P2.NUMERO)"));
        prepara(ultimo);
        // True as soon as one shelf has its last slot taken, even if other shelves still have
        // room. It changes the order in which slots are chosen and does not stop the allocation.
        const bool cheia = !ultimo.scalar().isNull();
        QString alvo = QStringLiteral("SELECT I.ID_ITEM_PRATELEIRA FROM VALTA_PCP.ITEM_PRATELEIRA I, "
                                      "VALTA_PCP.PRATELEIRA PR WHERE I.ID_PRATELEIRA = PR.ID_PRATELEIRA AND ") +
                       prateleiras + QStringLiteral(" AND I.ID_LOTE_ENTRADA IS NULL");
        // Until then, slots are filled level by level: with 3 as the highest occupied position, a
        // free slot at position 4 is sought, and with nothing stored yet, position 1. Afterwards
        // the lowest free position on any shelf is taken, which reuses slots emptied earlier.
        // Corridor and shelf number break ties in both cases.
        if (cheia)
            alvo += QStringLiteral(" ORDER BY I.ORDEM, PR.CORREDOR, PR.NUMERO");
        else
            alvo += QStringLiteral(" AND I.ORDEM = (SELECT COALESCE(MAX(I3.ORDEM), 0) + 1 FROM "
                                   "VALTA_PCP.ITEM_PRATELEIRA I3, VALTA_PCP.PRATELEIRA P3 WHERE I3.ID_PRATELEIRA = "
                                   "P3.ID_PRATELEIRA AND I3.ID_LOTE_ENTRADA IS NOT NULL AND ") +
                    QString(prateleiras).replace(QStringLiteral("PR."), QStringLiteral("P3.")) +
                    QStringLiteral(") ORDER BY PR.CORREDOR, PR.NUMERO");
        Query q(db_, kPrg + alvo);
        prepara(q);
        // Only the first row is read, so the ORDER BY chosen above is what decides the slot.
        const QVariant item = q.scalar();
        // With no free slot the update is skipped and no message appears; the label goes on
        // without a shelf. If a box number occurs more than once, MAX picks the row with the
        // highest id.
        if (!item.isNull())
            Query(db_,
                  kPrg + QStringLiteral("UPDATE VALTA_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = (SELECT "
                                        "MAX(L.ID_LOTE_ENTRADA) FROM VALTA_PCP.LOTE_ENTRADA L WHERE L.NUMERO_CAIXA "
                                        "= :NUMERO_CAIXA) WHERE ID_ITEM_PRATELEIRA = :ID"))
                .bind(QStringLiteral("NUMERO_CAIXA"), e.numeroCaixa)
                .bind(QStringLiteral("ID"), item)
                .exec();
        t.commit();
    } catch (const std::exception& erro) {
        // Undoes the label but, unlike the handlers of the two stages above, shows no message of
        // its own and does not throw FimExecucao, so control returns to the caller normally.
        desfazerEtiqueta(QStringLiteral("01-") + QString::fromUtf8(erro.what()));
    }
}
