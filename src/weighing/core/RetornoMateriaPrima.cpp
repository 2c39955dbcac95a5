/*
 * Records raw material coming back from a box that a production order weighed, and undoes such
 * records. The path runs through one Unidade: lerEtiqueta looks the box up and keeps it in
 * etiqueta_, verificar weighs the new return against that box, and gravar writes a new lot plus a
 * return row that ties it to the box read. verificar and gravar both depend on etiqueta_, so a
 * successful read has to come before them. The two free functions at the end work without a
 * Unidade: one lists an order's returns, the other deletes a chosen one.
 */
#include "weighing/core/RetornoMateriaPrima.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Formato.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/RotinasEstoque.h"
#include "weighing/core/LeituraEtiqueta.h"

#include <QCoreApplication>

namespace Retorno
{

namespace
{

// A SQL comment joined to the front of many of the statements below; it does not change their
// result. The trailing space lets the statement text follow directly.
const QString kPrg = QStringLiteral("/*PRG# 4902*/ ");

// Takes a plain literal and widens it as Latin-1, so the column name has to stay within that
// character set.
QDateTime dataHora(const Query& q, const char* coluna)
{
    return q.dateTime(QLatin1String(coluna));
}

// Gives these free functions and the non-QObject class a translation lookup. The context string is
// the key under which the texts are searched; renaming it makes every lookup miss, and Qt then
// returns the Portuguese source text.
QString tr(const char* texto)
{
    return QCoreApplication::translate("RetornoMateriaPrima", texto);
}

// The box's own language wins, and the PCP table's language steps in only when the first is null
// or an empty string. A stored 0 counts as a language, because its text is "0" and not empty.
QVariant idiomaDe(const QVariant& idioma, const QVariant& idiomaPcp)
{
    return idioma.isNull() || idioma.toString().isEmpty() ? idiomaPcp : idioma;
}

} // namespace

// Pads short labels to 16 characters. Where no configured length matches, "12345" leaves 11
// places: "R", ten zeros and the five digits. "R123" leaves 12 places: "R", twelve zeros and
// "123", so the letter is moved to the front and not doubled.
QString completarEtiqueta(Database& db, const QString& texto)
{
    const QString t = texto.trimmed();
    // Empty text has to leave here: further down it would be padded into "R" and fifteen zeros,
    // which looks like a real label.
    if (t == QLatin1String("PA") || t.size() >= 16 || t.isEmpty())
        return t;
    const auto itens = LeituraEtiqueta::LocalizaParametros(db, QStringLiteral("NUMERO_CAIXA"), t.size());
    // Only the first entry found is looked at. With none found the count is 0, which can't equal
    // the length of a non-empty text, so the label goes on to be padded.
    const qlonglong digitos = itens.empty() ? 0 : itens.front().qtdDigitos;
    if (digitos == t.size())
        return t;
    const int qtd_dig = 16 - int(t.size());
    // The added "R" takes one of the missing places, hence one zero fewer than in the branch
    // below. The test is case-sensitive: a label typed with a lower-case "r" is treated as having
    // no letter and gets "R" in front of it.
    if (!t.startsWith(u'R') && !t.startsWith(u'A'))
        return u'R' + QString(qtd_dig - 1, u'0') + t;
    return t.left(1) + QString(qtd_dig, u'0') + t.mid(1);
}

Unidade::Unidade(Database& db, Contexto contexto) : db_(db), ctx_(std::move(contexto)) {}

// A product weighed into several orders of the same table gives several rows, and only the first
// is used. With the ascending sort that is the lowest order id: orders 10 and 12 give 10.
std::optional<Unidade::Produto> Unidade::verificarProduto(const QString& codigo)
{
    Query q(db_, kPrg + QStringLiteral("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, OP.ID_ORDEM_PRODUCAO FROM "
                                       "VALTA_PEC.PESAGEM_DESOSSA PD JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO "
                                       "= PD.SEQUENCIAL_PRODUTO JOIN VALTA_PCP.ORDEM_PRODUCAO OP ON "
                                       "OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO WHERE OP.ID_TABELA_PCP = "
                                       ":ID_TABELA_PCP AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO ORDER BY "
                                       "OP.ID_ORDEM_PRODUCAO"));
    q.bind(QStringLiteral("ID_TABELA_PCP"), ctx_.idTabelaPcp)
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigo.trimmed())
        .exec();
    if (!q.next())
        return std::nullopt;
    // Values are taken out before finish() closes the cursor, which may still have unread rows.
    Produto p{q.text(QStringLiteral("DESCRICAO")), q.value(QStringLiteral("ID_ORDEM_PRODUCAO"))};
    q.finish();
    return p;
}

// DISTINCT folds the many weighings of one product into a single line. The quoted aliases become
// the column names of the result, and the table id is copied into the parameters now, so a later
// change of the context does not reach a search already built.
Pesquisa Unidade::pesquisaProdutos() const
{
    return {QStringLiteral("SELECT DISTINCT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM "
                           "VALTA_PEC.PESAGEM_DESOSSA PD JOIN VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                           "PD.SEQUENCIAL_PRODUTO JOIN VALTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = "
                           "PD.ID_ORDEM_PRODUCAO WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP"),
            {{QStringLiteral("ID_TABELA_PCP"), ctx_.idTabelaPcp}}};
}

// The returned weight comes from a subquery per box, not from a join, so a box with several
// returns stays on one line: returns of 2 kg and 1.5 kg show as one row with 3.5. COALESCE gives 0
// for a box with no returns.
Pesquisa Unidade::pesquisaEtiquetas(const QString& codigoProduto) const
{
    return {QStringLiteral("SELECT L.NUMERO_CAIXA \"Serial\", L.DATA_PRODUCAO \"Data Produção\", L.DATA_VALIDADE "
                           "\"Data Validade\", PD.PESO \"Peso\", COALESCE((SELECT SUM(R.PESO_RETORNO) FROM "
                           "VALTA_PEC.ENTRADA_DESOSSA_RETORNO R WHERE R.ID_LOTE_ENTRADA_LIDO = L.ID_LOTE_ENTRADA), 0) "
                           "\"Peso Retornado\" FROM VALTA_PEC.PESAGEM_DESOSSA PD JOIN VALTA_PCP.LOTE_ENTRADA L ON "
                           "L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA JOIN VALTA_VEN.PRODUTO P ON "
                           "P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO WHERE PD.ID_ORDEM_PRODUCAO = "
                           ":ID_ORDEM_PRODUCAO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
            {{QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao},
             {QStringLiteral("CODIGO_PRODUTO"), codigoProduto.trimmed()}}};
}

// Finds the box by number within the current order and accepts it only if its production table is
// running. Should a number occur on more than one lot, the descending sort makes the highest lot
// id the one used. The reception item falls back to the return row that created the lot, so a box
// that is itself a return still carries its origin.
std::optional<Recusa> Unidade::lerEtiqueta(const QString& codigo)
{
    // Cleared before the query, so an exception also leaves no earlier box behind for verificar or
    // gravar to use by mistake.
    etiqueta_.reset();
    Query q(db_, kPrg + QStringLiteral(
                            "SELECT L.ID_LOTE_ENTRADA, L.SEQUENCIAL_PRODUTO, L.DATA_VALIDADE, L.DATA_PRODUCAO, "
                            "L.TIPO_EMBALAGEM, L.ORIGEM, COALESCE(L.ID_ITEM_RECEPCAO_PRODUTO, (SELECT "
                            "MAX(R.ID_ITEM_RECEPCAO_PRODUTO) FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO R WHERE "
                            "R.ID_LOTE_ENTRADA_RETORNO = L.ID_LOTE_ENTRADA)) ID_ITEM_RECEPCAO_PRODUTO, L.ID_IDIOMA, "
                            "P.DESCRICAO, P.CODIGO_PRODUTO, P.SEXO, M.ID_LAYOUT_EXP, LP.DESCRICAO DESCRICAO_LINHA, "
                            "T.DATA_PROGRAMACAO, PD.PESO PESO_DESOSSA, COALESCE(OP.ID_TABELA_PCP, 0) "
                            "ID_TABELA_PCP_PRODUCAO, (SELECT MIN(I.ID_IDIOMA) FROM VALTA_PCP.ITEM_TABELA_PCP I WHERE "
                            "I.ID_TABELA_PCP = L.ID_TABELA_PCP) ID_IDIOMA_PCP, L.PESO PESO_ENTRADA_DESOSSA, "
                            "L.CODIGO_SIF, L.DATA_IMPRESSA FROM VALTA_PCP.LOTE_ENTRADA L JOIN "
                            "VALTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA JOIN "
                            "VALTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO JOIN "
                            "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO LEFT JOIN "
                            "VALTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL LEFT JOIN "
                            "VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP LEFT JOIN "
                            "VALTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO WHERE "
                            "L.NUMERO_CAIXA = :NUMERO_CAIXA AND PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO ORDER BY "
                            "L.ID_LOTE_ENTRADA DESC"));
    q.bind(QStringLiteral("NUMERO_CAIXA"), codigo.trimmed())
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao)
        .exec();
    if (!q.next())
        return Recusa{u'\n' + tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"), 16, false};
    DadosEtiqueta d;
    d.idLoteEntrada = q.value(QStringLiteral("ID_LOTE_ENTRADA"));
    d.sequencialProduto = q.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    d.dataValidade = dataHora(q, "DATA_VALIDADE");
    d.dataProducao = dataHora(q, "DATA_PRODUCAO");
    d.tipoEmbalagem = q.value(QStringLiteral("TIPO_EMBALAGEM"));
    d.origem = q.value(QStringLiteral("ORIGEM"));
    d.idItemRecepcaoProduto = q.value(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"));
    d.idIdioma = q.value(QStringLiteral("ID_IDIOMA"));
    d.descricao = q.text(QStringLiteral("DESCRICAO"));
    d.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    d.idLayoutExp = q.value(QStringLiteral("ID_LAYOUT_EXP"));
    d.descricaoLinha = q.text(QStringLiteral("DESCRICAO_LINHA"));
    d.dataProgramacao = dataHora(q, "DATA_PROGRAMACAO");
    // This is the weight recorded at the deboning weighing, and the ceiling verificar applies. The
    // lot's own weight is selected under another alias and is not the one compared.
    d.pesoDesossa = Peso::deColuna(q.value(QStringLiteral("PESO_DESOSSA")));
    d.idTabelaPcpProducao = q.value(QStringLiteral("ID_TABELA_PCP_PRODUCAO"));
    d.idIdiomaPcp = q.value(QStringLiteral("ID_IDIOMA_PCP"));
    d.codigoSif = q.value(QStringLiteral("CODIGO_SIF"));
    d.dataImpressa = dataHora(q, "DATA_IMPRESSA");
    q.finish();

    // The query turns a missing table id into 0, so this one comparison covers both a null and a
    // stored zero. It has to precede the activity check, which searches by this id.
    if (d.idTabelaPcpProducao.toDouble() == 0)
        return Recusa{u'\n' + tr("Não foi encontrada a Ordem de Produção para a Etiqueta Lida!"), 16, false};
    // A table counts as active while it has a history row in situation A or E with no end date. No
    // such row makes the scalar null, and the label is refused.
    Query ativa(db_, QStringLiteral("SELECT DISTINCT H.ID_TABELA_PCP FROM VALTA_PCP.HISTORICO_HORAS_TABELA_PCP H, "
                                    "VALTA_PCP.TABELA_PCP T WHERE T.ID_TABELA_PCP = H.ID_TABELA_PCP AND H.SITUACAO IN "
                                    "('A','E') AND H.DATA_FIM IS NULL AND H.ID_TABELA_PCP = :ID_TABELA_PCP"));
    ativa.bind(QStringLiteral("ID_TABELA_PCP"), d.idTabelaPcpProducao);
    if (ativa.scalar().isNull())
        return Recusa{
            tr("Atenção! \nA Ordem de Produção %1 Linha: %2 Data: %3\n , não esta ativa no Controle de "
               "Produção!")
                .arg(d.idTabelaPcpProducao.toString(), d.descricaoLinha, FormataData(d.dataProgramacao.date())),
            24, true};
    // The box becomes current only here, after all three refusals have been passed.
    etiqueta_ = d;
    return std::nullopt;
}

// Sums by the lot that was read, not by the lot each return created, so the result is the total
// already taken back from that source box. SUM over no rows yields NULL, and that null is what
// deColuna receives for a box without returns.
Peso Unidade::pesoRetornado(const QVariant& idLoteEntradaLido)
{
    Query q(db_, kPrg + QStringLiteral("SELECT SUM(E.PESO_RETORNO) PESO_RETORNO FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO "
                                       "E WHERE E.ID_LOTE_ENTRADA_LIDO = :ID_LOTE_ENTRADA"));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntradaLido);
    return Peso::deColuna(q.scalar());
}

// Tests the typed values first and queries the database only for the last check. Nothing is stored
// or reserved: the result holds for the returns recorded at the moment of the call.
std::optional<Recusa> Unidade::verificar(double tara, const QString& codBarra, const QString& produto, Peso liquido)
{
    // A tare of exactly zero is accepted; only negative values are refused.
    if (tara < 0)
        return Recusa{tr("Valor Tara (%1) não pode ser menor que zero!")
                          .arg(FormataMascara(QStringLiteral("###,###,##0.00"), tara)),
                      24, true};
    if (codBarra.trimmed().isEmpty())
        return Recusa{tr("É necessário informar o Código de Barras!"), 24, true};
    if (produto.trimmed().isEmpty())
        return Recusa{tr("É necessário informar o Código do Produto!"), 24, true};
    if (liquido <= Peso())
        return Recusa{tr("Peso Zerado(0)!\nPeso Inválido!!"), 24, true};
    // Without a label read there is no lot to weigh against: refused as an unknown label.
    if (!etiqueta_)
        return Recusa{u'\n' + tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"), 16, false};
    // The limit applies to all returns of the box together. For a box of 25 kg with 20 kg already
    // returned, another 6 kg makes 26 and is refused, while 5 kg makes exactly 25 and passes,
    // since the comparison is strict.
    const Peso total = pesoRetornado(etiqueta_->idLoteEntrada) + liquido;
    if (etiqueta_->pesoDesossa < total)
        return Recusa{tr("Atenção! O Peso da Etiqueta Lida: %1 é Menor que o Peso de Retorno: %2 ! ")
                          .arg(FormataMascara(QStringLiteral("#0.000"), etiqueta_->pesoDesossa.emKg()),
                               FormataMascara(QStringLiteral("#0.000"), total.emKg())),
                      24, true};
    return std::nullopt;
}

// Fills the label fields that a first print and a second copy have in common, so both follow the
// same rules for layout, language and printer. The lot id is left to the caller. A null layout
// converts to 0.
TEtiqueta Unidade::etiquetaBase(const QString& codigoProduto, const QString& numeroCaixa, const QVariant& layout,
                                const QVariant& idioma, const QVariant& idiomaPcp)
{
    TEtiqueta e;
    Query imp(db_, QStringLiteral("SELECT IMPRIMIR_ETIQUETA_PRODUCAO FROM VALTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = "
                                  ":CODIGO_PRODUTO"));
    imp.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    // An unknown product or a null flag converts to 0, so the label is then not marked for this
    // kind of printing.
    e.imprimeTesteira = imp.scalar().toInt() == 1;
    e.nomeTerminal = ctx_.nomeTerminal;
    e.qtdEtiquetas = 1;
    e.usaSpoolImpressora = false;
    e.numeroCaixa = numeroCaixa.trimmed();
    e.portaImpressora = ctx_.portaImpressora.trimmed();
    e.idLayoutImpressao = layout.toDouble();
    e.idIdioma = idiomaDe(idioma, idiomaPcp);
    e.codigoProduto = codigoProduto;
    return e;
}

// Does not repeat the checks of verificar, which the caller must run first with the same net
// weight. The current label is kept afterwards, so another return of the same box can follow
// without a new read; pesoRetornado will then include this one.
Unidade::Gravado Unidade::gravar(Peso liquido, double tara, double pecas, const QString& codBarra)
{
    if (!etiqueta_)
        throw Erro(QStringLiteral("Etiqueta não lida"));
    const DadosEtiqueta& d = *etiqueta_;
    Gravado g;
    {
        // The guard spans both inserts and the building of the label record, so a failure in any
        // of them leaves before the commit.
        TransactionGuard t(db_);
        // The lot id is drawn ahead of the insert because the return row and the label need it
        // too.
        g.idLoteEntrada = Suite::proximoValor(db_, QStringLiteral("VALTA_PCP.SQ_LOTE_ENTRADA"));
        g.numeroCaixa = numeroCaixaNovo(db_, ctx_.codigoEmpresa,
                                        ctx_.codigoFabrica.isNull() ? QString() : ctx_.codigoFabrica.toString());
        // The label time comes from the database server, so it does not depend on the station's
        // clock.
        const QDateTime agora = Dialect::toDateTime(Query(db_, db_.dialect().serverClockSql()).scalar());
        // The new lot inherits product, dates, packaging, origin and SIF code from the box read,
        // while weight, pieces and tare are those of this return. The whole tare goes into
        // TARA_TOTAL, with the packaging and box tares fixed at 0.
        Query(db_, kPrg + QStringLiteral(
                              "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, "
                              "SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, DATA_VALIDADE, QUANTIDADE, "
                              "TIPO_EMBALAGEM, TARA_TOTAL, REIMPRESSAO, PRODUCAO, REPROCESSAMENTO, TARA_EMBALAGEM, "
                              "TARA_CAIXA, DATA_IMPRESSA, CODIGO_SIF, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, "
                              "QUARTEIO, DESOSSA, ORIGEM, DATA_ETIQUETA, NOME_TERMINAL, ID_TABELA_PCP, "
                              "ID_ITEM_RECEPCAO_PRODUTO) VALUES (:ID_LOTE_ENTRADA, :NUMERO_CAIXA, :DATA_PRODUCAO, "
                              ":SEQUENCIAL_PRODUTO, :PESO, :TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO, :DATA_VALIDADE, "
                              ":QUANTIDADE, :TIPO_EMBALAGEM, :TARA_TOTAL, 0, 1, 0, 0, 0, :DATA_IMPRESSA, :CODIGO_SIF, "
                              ":CODIGO_ALMOXARIFADO, :ID_ENDERECO_ALMOXARIFADO, 1, 1, :ORIGEM, :DATA_ETIQUETA, "
                              ":NOME_TERMINAL, :ID_TABELA_PCP, :ID_ITEM_RECEPCAO_PRODUTO)"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), g.idLoteEntrada)
            .bind(QStringLiteral("NUMERO_CAIXA"), g.numeroCaixa)
            .bind(QStringLiteral("DATA_PRODUCAO"), d.dataProducao)
            .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), d.sequencialProduto)
            .bind(QStringLiteral("PESO"), liquido.texto())
            .bind(QStringLiteral("TIPO_MOVIMENTO"), ctx_.tpMovEntradaRetornoDes)
            .bind(QStringLiteral("ESPECIE_MOVIMENTO"), ctx_.especieRelacionada)
            .bind(QStringLiteral("DATA_VALIDADE"), d.dataValidade.isValid()
                                                       ? QVariant(QDateTime(d.dataValidade.date(), QTime(0, 0)))
                                                       : QVariant(QMetaType(QMetaType::QDateTime)))
            .bind(QStringLiteral("QUANTIDADE"), pecas)
            .bind(QStringLiteral("TIPO_EMBALAGEM"), d.tipoEmbalagem)
            .bind(QStringLiteral("TARA_TOTAL"), Peso::kg(tara).texto())
            .bind(QStringLiteral("DATA_IMPRESSA"), d.dataImpressa)
            .bind(QStringLiteral("CODIGO_SIF"), d.codigoSif)
            .bind(QStringLiteral("CODIGO_ALMOXARIFADO"), ctx_.codigoAlmoxarifadoProducao)
            .bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), ctx_.idEnderecoAlmoxarifado)
            .bind(QStringLiteral("ORIGEM"), d.origem)
            .bind(QStringLiteral("DATA_ETIQUETA"), agora)
            .bind(QStringLiteral("NOME_TERMINAL"), ctx_.nomeTerminal)
            .bind(QStringLiteral("ID_TABELA_PCP"), d.idTabelaPcpProducao)
            .bind(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"), d.idItemRecepcaoProduto)
            .exec();
        // The hook is normally empty, and calling an empty std::function throws, hence the test.
        if (aposInserirLote)
            aposInserirLote();
        g.idRetorno = Suite::proximoValor(db_, QStringLiteral("VALTA_PEC.SQ_ENTRADA_DESOSSA_RETORNO"));
        // Links the two lots: LIDO is the box the material came from, NOVO the lot just inserted.
        // The weight is the same as the new lot's, and it is this row that pesoRetornado adds up
        // for later checks.
        Query(db_, kPrg + QStringLiteral("INSERT INTO VALTA_PEC.ENTRADA_DESOSSA_RETORNO (ID_ENTRADA_DESOSSA_RETORNO, "
                                         "ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA_LIDO, PESO_RETORNO, QTDE_PECAS_RETORNO, "
                                         "ID_LOTE_ENTRADA_RETORNO, ID_ITEM_RECEPCAO_PRODUTO) VALUES (:ID, :ORDEM, "
                                         ":LIDO, :PESO, :PECAS, :NOVO, :ITEM)"))
            .bind(QStringLiteral("ID"), g.idRetorno)
            .bind(QStringLiteral("ORDEM"), ctx_.idOrdemProducao)
            .bind(QStringLiteral("LIDO"), d.idLoteEntrada)
            .bind(QStringLiteral("PESO"), liquido.texto())
            .bind(QStringLiteral("PECAS"), pecas)
            .bind(QStringLiteral("NOVO"), g.idLoteEntrada)
            .bind(QStringLiteral("ITEM"), d.idItemRecepcaoProduto)
            .exec();
        // Built before the commit because it runs a query of its own; if that fails, the return is
        // not recorded without a label to print.
        g.etq = etiquetaBase(d.codigoProduto, g.numeroCaixa, d.idLayoutExp, d.idIdioma, d.idIdiomaPcp);
        // The label's lot is the new box (layouts that bind ID_LOTE_ENTRADA see the box they print).
        g.etq.idLoteEntrada = g.idLoteEntrada;
        const QVariant id = g.idRetorno;
        // The function handed to commit answers whether the return row exists. As both inserts
        // share one transaction, finding this row stands for the lot as well. It captures the id
        // by value and queries through the connection it is given, not through db_.
        t.commit([id](Database& db) {
            Query q(db, QStringLiteral("SELECT 1 FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO WHERE "
                                       "ID_ENTRADA_DESOSSA_RETORNO = :ID"));
            return !q.bind(QStringLiteral("ID"), id).scalar().isNull();
        });
    }
    // Names the barcode passed in by the caller; the number of the new box is in numeroCaixa. The
    // weight is shown with two decimals here, against three in the refusal of verificar.
    g.mensagem = tr("Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso")
                     .arg(codBarra, FormataMascara(QStringLiteral("0.00"), liquido.emKg()));
    return g;
}

// Number, dates and language come from the lot the return created, not from the box read. The
// material is an outer join, so a product without one is still listed, with a null layout.
std::vector<LinhaRetorno> Unidade::retornos()
{
    Query q(db_, kPrg + QStringLiteral(
                            "SELECT E.ID_ENTRADA_DESOSSA_RETORNO, E.ID_LOTE_ENTRADA_LIDO, E.PESO_RETORNO, "
                            "E.QTDE_PECAS_RETORNO, E.ID_LOTE_ENTRADA_RETORNO, L.NUMERO_CAIXA, L.DATA_PRODUCAO, "
                            "L.DATA_VALIDADE, L.ID_IDIOMA, P.DESCRICAO, P.CODIGO_PRODUTO, M.ID_LAYOUT_EXP, (SELECT "
                            "MIN(I.ID_IDIOMA) FROM VALTA_PCP.ITEM_TABELA_PCP I WHERE I.ID_TABELA_PCP = "
                            "L.ID_TABELA_PCP) ID_IDIOMA_PCP FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO E JOIN "
                            "VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO JOIN "
                            "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO LEFT JOIN "
                            "VALTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE "
                            "E.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO ORDER BY E.ID_ENTRADA_DESOSSA_RETORNO DESC"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ctx_.idOrdemProducao).exec();
    std::vector<LinhaRetorno> r;
    while (q.next()) {
        LinhaRetorno l;
        // The first five columns read here are fetched by position, except those taken by name
        // further down; changing the start of the SELECT list means changing these indexes too.
        l.idEntradaDesossaRetorno = q.value(0);
        l.idLoteEntradaLido = q.value(1);
        l.pesoRetorno = Peso::deColuna(q.value(2));
        l.pecas = q.value(3).toDouble();
        l.idLoteEntradaRetorno = q.value(4);
        l.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA"));
        l.dataProducao = q.dateTime(QStringLiteral("DATA_PRODUCAO"));
        l.dataValidade = q.dateTime(QStringLiteral("DATA_VALIDADE"));
        l.idIdioma = q.value(QStringLiteral("ID_IDIOMA"));
        l.produto = q.text(QStringLiteral("DESCRICAO"));
        l.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
        l.idLayoutExp = q.value(QStringLiteral("ID_LAYOUT_EXP"));
        l.idIdiomaPcp = q.value(QStringLiteral("ID_IDIOMA_PCP"));
        r.push_back(l);
    }
    return r;
}

// Both sides are upper-cased, so the login's case doesn't matter. An unknown login or a null
// permission converts to 0 and is denied.
bool Unidade::permiteSegundaVia(const QString& usuario)
{
    Query q(db_, QStringLiteral("SELECT PERMITE_IMPRESSAO_2_VIA FROM VALTA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = "
                                "UPPER(:USUARIO)"));
    q.bind(QStringLiteral("USUARIO"), usuario.trimmed());
    return q.scalar().toInt() == 1;
}

// Starts from the same base as the first print and adds the second-copy mark and the reason. The
// lot id is the one passed in, not one taken from the row.
TEtiqueta Unidade::etiquetaSegundaVia(const LinhaRetorno& linha, const QVariant& idLoteEntrada, const QVariant& motivo)
{
    TEtiqueta e =
        etiquetaBase(linha.codigoProduto, linha.numeroCaixa, linha.idLayoutExp, linha.idIdioma, linha.idIdiomaPcp);
    e.seta2ViaImpressa = true;
    e.idMotivoSegundaVia = motivo;
    e.idLoteEntrada = idLoteEntrada;
    e.idLinhaProducao = 0;
    e.codigoEmpresa = ctx_.codigoEmpresa;
    return e;
}

// Null shipped and cancelled flags are read as 0, which estornar treats as free to reverse. Two
// weights are kept apart: the one on the return row and the one on its lot.
std::vector<RetornoEstorno> retornosEstorno(Database& db, const QVariant& idOrdemProducao)
{
    Query q(db, kPrg + QStringLiteral(
                           "SELECT E.ID_ENTRADA_DESOSSA_RETORNO, E.PESO_RETORNO, E.QTDE_PECAS_RETORNO, "
                           "E.ID_LOTE_ENTRADA_RETORNO, P.CODIGO_PRODUTO, P.DESCRICAO, L.NUMERO_CAIXA, L.PESO, "
                           "L.DATA_PRODUCAO, L.DATA_VALIDADE, L.QUANTIDADE, COALESCE(L.EXPEDIDO, 0) EXPEDIDO, "
                           "COALESCE(L.CANCELADO, 0) CANCELADO FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO E JOIN "
                           "VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO JOIN "
                           "VALTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO WHERE "
                           "E.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO ORDER BY E.ID_ENTRADA_DESOSSA_RETORNO DESC"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao).exec();
    std::vector<RetornoEstorno> r;
    while (q.next()) {
        RetornoEstorno e;
        e.idEntradaDesossaRetorno = q.value(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"));
        e.pesoRetorno = Peso::deColuna(q.value(QStringLiteral("PESO_RETORNO")));
        e.idLoteEntradaRetorno = q.value(QStringLiteral("ID_LOTE_ENTRADA_RETORNO"));
        // Code and description are joined for display and cut to 250 characters, separator
        // included.
        e.descricaoProduto =
            (q.text(QStringLiteral("CODIGO_PRODUTO")) + QStringLiteral(" - ") + q.text(QStringLiteral("DESCRICAO")))
                .left(250);
        e.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA"));
        e.peso = Peso::deColuna(q.value(QStringLiteral("PESO")));
        e.dataProducao = q.dateTime(QStringLiteral("DATA_PRODUCAO"));
        e.dataValidade = q.dateTime(QStringLiteral("DATA_VALIDADE"));
        e.quantidade = q.number(QStringLiteral("QUANTIDADE"));
        e.expedido = q.value(QStringLiteral("EXPEDIDO")).toInt();
        e.cancelado = q.value(QStringLiteral("CANCELADO")).toInt();
        r.push_back(e);
    }
    return r;
}

// Relies on the flags held in the row it is given, and tests them before the transaction opens, so
// a refusal changes nothing. Deleting the return row also lowers the box's returned total, which
// makes that weight available for a new return.
QString estornar(Database& db, const RetornoEstorno& r, const QVariant& codigoEmpresa)
{
    if (r.expedido == 1)
        return tr("Operação não permitida! Esta Etiqueta já foi baixada no estoque!");
    if (r.cancelado == 1)
        return tr("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!");
    TransactionGuard t(db);
    // The company is set on the connection before the deletes, so it is in place when they run.
    setEmpresaSessao(db.qdb(), codigoEmpresa.toInt());
    // The return row goes first because it refers to the lot; under a foreign key, deleting the
    // lot first would be rejected.
    Query(db, kPrg + QStringLiteral("DELETE FROM VALTA_PEC.ENTRADA_DESOSSA_RETORNO WHERE ID_ENTRADA_DESOSSA_RETORNO = "
                                    ":ID"))
        .bind(QStringLiteral("ID"), r.idEntradaDesossaRetorno)
        .exec();
    Query(db, kPrg + QStringLiteral("DELETE FROM VALTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID"))
        .bind(QStringLiteral("ID"), r.idLoteEntradaRetorno)
        .exec();
    t.commit();
    return tr("Estorno realizado com sucesso!");
}

} // namespace Retorno
