/*
 * Turns a scanned code into a box number and fetches what the database holds about that box, its
 * carcass, hook and quarters. The number cut out by numeroCaixa() feeds the lookups by number; the
 * ID_LOTE_ENTRADA found by loteEntrada() is the key for those that ask about one particular box.
 * Nothing is kept between calls, and a row travels as a map from column name to value, in which an
 * empty map means that no row was found.
 */
#include "weighing/core/LeituraEtiqueta.h"

#include "devices/CodigoEtiqueta.h"
#include "entry/core/FuncoesBanco.h"
#include "platform/Dialect.h"
#include "platform/Query.h"

// Drivers differ in the case of the column names they return, so the keys are put in upper case
// for callers to look up one spelling. Two columns with the same name share one key, and the later
// one wins.
QVariantMap linhaAtual(const Query& q)
{
    QVariantMap m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toUpper(), q.value(i));
    return m;
}

// The NULL carries the BIGINT type, so the parameter has a type even without a value. Only null
// counts as missing here: a QVariant holding 0 stays 0, unlike in the overload below.
QVariant idOuNulo(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(v.toLongLong());
}

// Here 0 stands for "no id" and becomes NULL; 15 is bound as 15.
QVariant idOuNulo(qlonglong v)
{
    return v ? QVariant(v) : QVariant(QMetaType::fromType<qlonglong>());
}

QString dataCurta(const QVariant& v)
{
    return FormataData(Dialect::toDateTime(v).date());
}

namespace LeituraEtiqueta
{

namespace
{

// Runs a query whose values are already bound and keeps its first row only, so where several rows
// can match, the query's ORDER BY decides which one is returned. The map stays empty when there is
// no row.
QVariantMap primeiraLinha(Query& q)
{
    q.exec();
    QVariantMap m;
    if (q.next())
        m = linhaAtual(q);
    q.finish();
    return m;
}

} // namespace

// CAMPO_CHAVE is compared with the length of the code, so each length has its own layout. The
// ORDER BY matters to callers that take the first item: with several parameter sets for one
// length, the set with the lowest id comes first.
std::vector<ItemParametroCodigoBarras> LocalizaParametros(Database& db, const QString& colunaRelacionada,
                                                          qlonglong campoChave)
{
    Query q(db, QStringLiteral(
                    "SELECT /*PRG #7843*/ I.COLUNA_RELACIONADA, I.POSICAO, I.QTD_DIGITOS FROM "
                    "VALTA_PCP.PARAMETRO_CODIGO_BARRAS P JOIN VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I ON "
                    "I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS WHERE P.CAMPO_CHAVE = :CAMPO_CHAVE "
                    "AND (CAST(:COLUNA_RELACIONADA AS VARCHAR(60)) = '' OR I.COLUNA_RELACIONADA = "
                    "CAST(:COLUNA_RELACIONADA AS VARCHAR(60))) ORDER BY P.ID_PARAMETRO_CODIGO_BARRAS, "
                    "I.ID_ITEM_PARAMETRO_CODIGO_BARRAS"));
    q.bind(QStringLiteral("CAMPO_CHAVE"), campoChave);
    // A null QString would be bound as NULL, which makes both sides of the OR unknown and returns
    // no items; the empty string is what switches the column filter off.
    q.bind(QStringLiteral("COLUNA_RELACIONADA"), colunaRelacionada.isNull() ? QStringLiteral("") : colunaRelacionada);
    q.exec();
    std::vector<ItemParametroCodigoBarras> itens;
    while (q.next())
        itens.push_back({q.text(QStringLiteral("COLUNA_RELACIONADA")), q.value(QStringLiteral("POSICAO")).toLongLong(),
                         q.value(QStringLiteral("QTD_DIGITOS")).toLongLong()});
    q.finish();
    return itens;
}

// Without a NUMERO_CAIXA item for this length the result keeps parametrizado false, and its zeros
// must not be used as a cut.
CorteNumeroCaixa corteNumeroCaixa(Database& db, const QVariant& codigoEmpresa, qlonglong comprimento)
{
    CorteNumeroCaixa c;
    const auto caixa = LocalizaParametros(db, QStringLiteral("NUMERO_CAIXA"), comprimento);
    if (caixa.empty())
        return c;
    c.parametrizado = true;
    c.posicao = caixa.front().posicao;
    c.digitos = caixa.front().qtdDigitos;
    const auto fabrica = LocalizaParametros(db, QStringLiteral("CODIGO_FABRICA"), comprimento);
    Query imprime(db, QStringLiteral("SELECT IMPRIME_EMPRESA FROM VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA WHERE "
                                     "CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    imprime.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    // The factory digits widen the cut without moving its start. With a box item at position 5 of
    // 8 digits and a factory item of 3, the cut is 11 characters from position 5 when
    // IMPRIME_EMPRESA is 1, otherwise 8. A company without a row reads as 0 and adds nothing.
    if (imprime.scalar().toInt() == 1 && !fabrica.empty())
        c.digitos += fabrica.front().qtdDigitos;
    return c;
}

// The layout is chosen by the length of the whole code, so a stray blank would select another
// layout or none; that is why the code must arrive trimmed.
std::optional<QString> numeroCaixa(Database& db, const QVariant& codigoEmpresa, const QString& codigo)
{
    if (codigo.isEmpty())
        return std::nullopt;
    const CorteNumeroCaixa c = corteNumeroCaixa(db, codigoEmpresa, codigo.size());
    if (!c.parametrizado)
        return std::nullopt;
    return cortaNumeroCaixa(codigo, c.posicao, c.digitos);
}

// EXPEDIDO is already fixed at 0 by the filter, so the descending id decides: of two eligible
// boxes with ids 10 and 12, the row of 12 is returned. QUANTIDADE is the stored quantity only for
// products with APURACAO_QUANTIDADE_EXPEDIDA = 1, and 1 for the others. Reception item, quarter
// and pallet are outer joins, so a box lacking them is still found with those columns null.
QVariantMap loteEntrada(Database& db, const QVariant& codigoEmpresa, const QString& numeroCaixa)
{
    if (!numeroCaixaPesquisavel(numeroCaixa))
        return {};
    Query q(
        db,
        QStringLiteral(
            "SELECT /*PRG #5107*/ L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.PESO, L.DATA_PRODUCAO, L.DATA_VALIDADE, "
            "L.TIPO_MOVIMENTO, COALESCE(L.ESPECIE_MOVIMENTO, '') ESPECIE_MOVIMENTO, L.TIPO_EMBALAGEM, "
            "L.TARA_TOTAL, L.CANCELADO, L.EXPEDIDO, L.ESTORNO, L.LIBERADO, COALESCE(L.BLOQUEADO, 0) BLOQUEADO, "
            "L.DATA_ABATE, L.CODIGO_SIF, L.ID_TABELA_PCP, L.ID_ITEM_TABELA_PCP, L.ID_ITEM_RECEPCAO_PRODUTO, "
            "L.ID_PARAMETRO_LOTE, L.ID_PALLET, L.CODIGO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO, "
            "L.ID_RASTREIO_ORIGEM, L.PROCEDENCIA, L.ID_GANCHEIRA, L.ID_LINHA_PRODUCAO, L.SEQUENCIAL_PRODUTO, CASE WHEN "
            "P.APURACAO_QUANTIDADE_EXPEDIDA = 1 THEN L.QUANTIDADE ELSE 1 END QUANTIDADE, "
            "P.APURACAO_QUANTIDADE_EXPEDIDA, P.TIPO_CLASSIFICACAO, P.CODIGO_PRODUTO, P.DESCRICAO DESC_PRODUTO, "
            "P.FORMA_MOVIMENTACAO, P.MOVIMENTACAO_PRODUCAO, CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NULL "
            "THEN 0 ELSE 1 END PRODUTO_COMPOSTO, Q.ID_QUARTEIO, COALESCE(PA.DESMONTAR_AUTOMATICO, 0) "
            "DESMONTAR_AUTOMATICO, IRP.ID_RECEPCAO_PRODUTO FROM VALTA_PCP.LOTE_ENTRADA L JOIN VALTA_VEN.PRODUTO "
            "P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO JOIN VALTA_MAT.ALMOXARIFADO A ON "
            "A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO LEFT JOIN VALTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON "
            "IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO LEFT JOIN VALTA_PCP.QUARTEIO Q ON "
            "Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA LEFT JOIN VALTA_PCP.PALLET PA ON PA.ID_PALLET = L.ID_PALLET WHERE "
            "A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND L.NUMERO_CAIXA = :NUMERO_CAIXA AND L.CANCELADO = 0 AND "
            "L.EXPEDIDO = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL ORDER BY L.EXPEDIDO, L.ID_LOTE_ENTRADA DESC"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    return primeiraLinha(q);
}

// One SELECT list serves both halves of the UNION ALL: the first finds the record by carcass
// weighing, the second through the quarter of the box. An id that is null matches nothing, so its
// half yields no row, and two null ids give an empty map. ID_DESTINO_PROCEDENCIA takes the first
// value present: the box's own, the record's for the side, the slaughter lot's, then the one from
// the tracked item's reception.
QVariantMap registroAbate(Database& db, const QVariant& idLoteEntrada, const QString& banda,
                          const QVariant& idCarcacaPesagem)
{
    const QString colunas =
        QStringLiteral(
            "SELECT R.*, %1 LOTE_ETIQUETA, CASE WHEN R.ID_DIA IS NULL THEN R.NUMERO_BRINCO ELSE DI.NUMERO_DIA END DIA, "
            "COALESCE(I.MESES_INICIO, 0) IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) IDADE_MAXIMA, LA.NUMERO_LOTE, "
            "LA.SEQUENCIA, COALESCE(LE.PROCEDENCIA, CASE WHEN CAST(:BANDA AS VARCHAR(2)) = 'B' THEN "
            "R.PROCEDENCIA_FINAL_B ELSE R.PROCEDENCIA_FINAL END, LA.ID_DESTINO_ABATE, (SELECT MAX(RP.ID_DESTINO_ABATE) "
            "FROM VALTA_PCP.RECEPCAO_ITEM_RASTREADO RI JOIN VALTA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = "
            "RI.ID_RECEPCAO_PRODUTO WHERE RI.ID_RECEPCAO_ITEM_RASTREADO = LE.ID_RASTREIO_ORIGEM)) "
            "ID_DESTINO_PROCEDENCIA FROM VALTA_PEC.REGISTRO_ABATE R LEFT JOIN VALTA_PEC.IDADE I ON I.ID_IDADE = "
            "R.ID_IDADE LEFT JOIN VALTA_PEC.DIA DI ON DI.ID_DIA = R.ID_DIA LEFT JOIN VALTA_PEC.LOTE_ABATE LA ON "
            "LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE LEFT JOIN VALTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = "
            "CAST(:ID_LOTE_ENTRADA AS INTEGER) ")
            .arg(db.dialect().lpadNumber(QStringLiteral("R.SEQUENCIA_ABATE"), 4));
    Query q(db, colunas +
                    QStringLiteral("WHERE R.ID_CARCACA_PESAGEM = CAST(:ID_CARCACA_PESAGEM AS INTEGER) UNION ALL ") +
                    colunas +
                    QStringLiteral("JOIN VALTA_PCP.QUARTEIO QQ ON QQ.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE WHERE "
                                   "QQ.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS INTEGER)"));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idOuNulo(idLoteEntrada));
    q.bind(QStringLiteral("ID_CARCACA_PESAGEM"), idOuNulo(idCarcacaPesagem));
    // Only 'B' selects PROCEDENCIA_FINAL_B; another letter, or the 'A' put in for an empty one,
    // reads PROCEDENCIA_FINAL.
    q.bind(QStringLiteral("BANDA"), banda.isEmpty() ? QStringLiteral("A") : banda);
    return primeiraLinha(q);
}

// A number that cannot be looked up counts as having no quarter. A quarter whose ID_REGISTRO_ABATE
// is null does not count either, so a box with only such quarters also gives true.
bool semQuarteio(Database& db, const QString& numeroCaixa)
{
    if (!numeroCaixaPesquisavel(numeroCaixa))
        return true;
    Query q(db, QStringLiteral("SELECT 1 EXISTE FROM VALTA_PCP.QUARTEIO Q JOIN VALTA_PCP.LOTE_ENTRADA L ON "
                               "L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA WHERE L.NUMERO_CAIXA = :NUMERO_CAIXA AND "
                               "Q.ID_REGISTRO_ABATE IS NOT NULL"));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    // The query selects the constant 1, so a null scalar can only mean that no row matched.
    return q.scalar().isNull();
}

// The joins are all inner: if the tracked item, its reception item or the reception is absent,
// there is no row and the text is empty.
QString tipoRecepcao(Database& db, qlonglong idLoteEntrada)
{
    Query q(db, QStringLiteral(
                    "SELECT RE.TIPO_RECEPCAO FROM VALTA_PCP.RECEPCAO_ITEM_RASTREADO R JOIN "
                    "VALTA_VEN.ITEM_RECEPCAO_PRODUTO I ON I.ID_ITEM_RECEPCAO_PRODUTO = R.ID_ITEM_RECEPCAO_PRODUTO JOIN "
                    "VALTA_VEN.RECEPCAO_PRODUTO RE ON RE.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO JOIN "
                    "VALTA_PCP.LOTE_ENTRADA E ON E.ID_RASTREIO_ORIGEM = R.ID_RECEPCAO_ITEM_RASTREADO WHERE "
                    "E.ID_LOTE_ENTRADA = :P_ID_LOTE_ENTRADA"));
    q.bind(QStringLiteral("P_ID_LOTE_ENTRADA"), idLoteEntrada);
    return q.scalar().toString();
}

// One deboning weighing row for the box is enough, whatever its other columns say.
bool pesadaNaDesossa(Database& db, qlonglong idLoteEntrada)
{
    Query q(db, QStringLiteral("SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    return !q.scalar().isNull();
}

// An unsearchable number gives an invalid QVariant, which callers see as null, just like a box
// without a hook.
QVariant gancheiraDaCaixa(Database& db, const QString& numeroCaixa)
{
    if (!numeroCaixaPesquisavel(numeroCaixa))
        return {};
    Query q(db, QStringLiteral("SELECT ID_GANCHEIRA FROM VALTA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :NUMERO_CAIXA "
                               "AND ID_GANCHEIRA IS NOT NULL"));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    return q.scalar();
}

// CONFIG_VALTA is joined on its setting alone, so when GERAR_ESTOQUE_ABATE is not 'X' the result
// is empty even for a known product. A product without a rule still returns its row, with
// QUARTEIO_AUTOMATICO 0.
QVariantMap quarteioAutomatico(Database& db, const QString& codigoProduto)
{
    Query q(db,
            QStringLiteral("SELECT COALESCE(R.QUARTEIO_AUTOMATICO, 0) QUARTEIO_AUTOMATICO, PR.SEQUENCIAL_PRODUTO, "
                           "PR.CODIGO_PRODUTO FROM VALTA_VEN.PRODUTO PR JOIN VALTA.CONFIG_VALTA C ON "
                           "C.GERAR_ESTOQUE_ABATE = 'X' LEFT JOIN VALTA_PCP.REGRA_QUARTEIO_AUTOMATICO R ON "
                           "R.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    return primeiraLinha(q);
}

} // namespace LeituraEtiqueta
