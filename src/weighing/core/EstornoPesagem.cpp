/*
 * Undoes raw-material weighings of a production order: the consumed box goes back to stock and its
 * weighings, their stock movements and the tare they changed are taken back. Reading a label
 * (leEtiqueta) writes nothing; it classifies the text and fills either a TEtiqueta or the totals
 * of a hook rack. estornaUltimaPesagem and estornaGancheira then prepare a confirmed record per
 * box and hand it to the caller's estornar function. The writing is done by estornarEtiquetas, in
 * one transaction per call and just for a record with ConfimadoEstorno set, so a record must be
 * filled and confirmed before it gets there.
 */
#include "weighing/core/EstornoPesagem.h"

#include "entry/core/FuncoesBanco.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/Query.h"
#include "platform/TransactionGuard.h"
#include "suite/RotinasEstoque.h"

#include <QCoreApplication>
#include <algorithm>

using EstornoPesagem::TEtiqueta;

namespace
{

// These are free functions without a QObject's tr(), so the translation context is named here;
// changing it would detach the existing translations.
QString tr(const char* texto)
{
    return QCoreApplication::translate("EstornoPesagem", texto);
}

// Null becomes 0, and the rest of the code reads an id of 0 as "none". Used on bound values, it
// also means that a missing order or company is searched for as 0, not as null.
qlonglong inteiro(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

// The record carries codes as text: numbers are bound as numbers, an empty text as null.
QVariant codigo(const QString& texto)
{
    // " 12 " is bound as the number 12 and "007" as 7, while "A1" goes through as text, untrimmed.
    // The null for an empty text is typed as qlonglong so that it still fits a numeric column.
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return texto.trimmed().isEmpty() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(texto);
}

// Makes a column readable whatever type the driver delivers: null gives an empty text, a double
// 12.0 gives "12", and 12.5 keeps its decimals through toString.
QString texto(const QVariant& v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text columns are excluded here although they may convert to a number: a code stored as "007"
    // has to stay "007" and not turn into "7".
    if (ok && v.typeId() != QMetaType::QString && d == double(qlonglong(d)))
        return QString::number(qlonglong(d));
    return v.toString();
}

// A number cut out of a carcass label ("R" + record + side); the conversion error stops the reversal.
qlonglong numeroDaEtiqueta(const QString& codigoBarras, int inicio, int tamanho)
{
    // inicio counts from 1 and mid() from 0, hence the minus one. For "R00000000012342", (2, 13)
    // cuts "0000000001234", record 1234, and (15, 1) cuts "2", the side. A label that is too short
    // yields an empty part, which fails the conversion below.
    const QString parte = codigoBarras.mid(inicio - 1, tamanho);
    bool ok = false;
    const qlonglong n = parte.trimmed().toLongLong(&ok);
    if (!ok)
        throw Erro(tr("'%1' não é um número inteiro válido").arg(parte));
    return n;
}

// Everything the registration wrote for these weighings, in the order of the reversal block.
void estornaPesagens(Database& db, const std::vector<qlonglong>& filtro)
{
    // The weighings drop their references to the stock movements before the movements themselves
    // are deleted, so that no weighing points at a row that is gone. Weighings without such a
    // reference are not touched.
    for (const qlonglong id : filtro) {
        Query(db, QStringLiteral("UPDATE VALTA_PEC.PESAGEM_DESOSSA SET SQ_CONTA_CORRENTE_ENTRADA = NULL, "
                                 "SQ_CONTA_CORRENTE_SAIDA = NULL WHERE ID_PESAGEM_DESOSSA = :ID_PESAGEM_DESOSSA AND "
                                 "((SQ_CONTA_CORRENTE_SAIDA IS NOT NULL) OR (SQ_CONTA_CORRENTE_ENTRADA IS NOT NULL))"))
            .bind(QStringLiteral("ID_PESAGEM_DESOSSA"), id)
            .exec();
    }
    // The "S" movements of the whole list go before the first "E" movement. They are found by
    // weighing id, so movements of the same box that belong to other weighings stay.
    for (const char* operacao : {"S", "E"}) {
        for (const qlonglong id : filtro) {
            Query(db, QStringLiteral("DELETE FROM VALTA_VEN.CONTA_CORRENTE_PRODUTO WHERE ID_PESAGEM_DESOSSA = "
                                     ":ID_PESAGEM_DESOSSA AND OPERACAO = :OPERACAO"))
                .bind(QStringLiteral("ID_PESAGEM_DESOSSA"), id)
                .bind(QStringLiteral("OPERACAO"), QString::fromLatin1(operacao))
                .exec();
        }
    }
}

// A hook-rack weighing rewrote its box's total tare and kept the one it found: the earliest such weighing of each
// box holds the box's own tare.
void restauraTaraLotes(Database& db, const std::vector<qlonglong>& pesagens)
{
    // The list must arrive in ascending id order, which estornarEtiquetas ensures by sorting it,
    // and the weighings must still exist, because the old tare is read from them.
    std::vector<std::pair<qlonglong, QVariant>> taras;
    for (const qlonglong id : pesagens) {
        Query q(db, QStringLiteral("SELECT ID_LOTE_ENTRADA, TARA_TOTAL_LOTE_ANTERIOR FROM VALTA_PEC.PESAGEM_DESOSSA "
                                   "WHERE ID_PESAGEM_DESOSSA = :ID_PESAGEM_DESOSSA AND ALTEROU_TARA_LOTE = 1 AND "
                                   "ID_LOTE_ENTRADA IS NOT NULL"));
        q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), id).exec();
        if (q.next()) {
            const qlonglong lote = q.value(0).toLongLong();
            // The first weighing seen for a box wins. If weighing 10 found a tare of 2.0 and wrote
            // 2.5, and weighing 11 found 2.5 and wrote 3.0, the box must return to 2.0, the value
            // kept by weighing 10; taking the later one would restore 2.5.
            if (std::none_of(taras.begin(), taras.end(), [&](const auto& t) { return t.first == lote; }))
                taras.emplace_back(lote, q.value(1));
        }
        q.finish();
    }
    // The tare is carried as a QVariant, so a box that had none before gets null back and not
    // zero.
    for (const auto& [lote, tara] : taras) {
        Query(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET TARA_TOTAL = :TARA_TOTAL WHERE ID_LOTE_ENTRADA = "
                                 ":ID_LOTE_ENTRADA"))
            .bind(QStringLiteral("TARA_TOTAL"), tara)
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), lote)
            .exec();
    }
}

// The text ends inside the column list: whoever appends to it must go on with CODIGO_ALMOXARIFADO,
// SEQUENCIAL_PRODUTO and DESOSSA, which preencheDoLote reads, and must join the aliases L, PR and
// IRP. QUANTIDADE is the box's own quantity when the product's APURACAO_QUANTIDADE_EXPEDIDA is 1;
// otherwise the box counts as 1.
const QString kSelectLote = QStringLiteral(
    "SELECT CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NULL THEN 0 ELSE 1 END PRODUTO_COMPOSTO, L.ID_LOTE_ENTRADA, "
    "L.ESPECIE_MOVIMENTO, L.NUMERO_CAIXA, L.TIPO_MOVIMENTO, L.PESO, L.ID_PARAMETRO_LOTE, CASE WHEN "
    "PR.APURACAO_QUANTIDADE_EXPEDIDA = 1 THEN L.QUANTIDADE ELSE 1 END QUANTIDADE, L.ID_LINHA_PRODUCAO, ");

// Columns are read by name, so both queries built on kSelectLote can use this in spite of their
// different tails. The label text, quarter, weighing and product code are not set here; the
// callers fill or keep them.
void preencheDoLote(TEtiqueta& e, const Query& q)
{
    e.flagProdutoComposto = q.value(QStringLiteral("PRODUTO_COMPOSTO")).toInt();
    e.idLoteEntrada = inteiro(q.value(QStringLiteral("ID_LOTE_ENTRADA")));
    // Kept as text in the record; codigo() turns it back into a number, or into null when empty,
    // once the stock movement is written.
    e.especieMovimento = texto(q.value(QStringLiteral("ESPECIE_MOVIMENTO")));
    e.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA"));
    e.tipoMovimento = texto(q.value(QStringLiteral("TIPO_MOVIMENTO")));
    e.peso = Peso::deColuna(q.value(QStringLiteral("PESO")));
    e.idParametroLote = inteiro(q.value(QStringLiteral("ID_PARAMETRO_LOTE")));
    e.quantidade = q.number(QStringLiteral("QUANTIDADE"));
    e.idLinhaProducao = inteiro(q.value(QStringLiteral("ID_LINHA_PRODUCAO")));
    e.codigoAlmoxarifado = inteiro(q.value(QStringLiteral("CODIGO_ALMOXARIFADO")));
    e.sequencialProduto = inteiro(q.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
    e.flagDesossa = q.value(QStringLiteral("DESOSSA")).toInt();
}

// Q_LoteEntrada: the box in a store of the company, neither shipped nor tied to an order item, found by the id
// the weighing recorded (a box number may have been used again by a later lot). The box a weighing of this order
// consumed counts as well: the registration cancelled it, and it is exactly the box the reversal puts back.
void preencheLoteEntrada(Database& db, TEtiqueta& e, qlonglong idLoteEntrada, const QVariant& codigoEmpresa,
                         const QVariant& idOrdemProducao)
{
    // The record comes in as a copy of the caller's, so the box fields are emptied first. Without
    // this, a box that is not found would leave the data of the previous one in place;
    // idLoteEntrada staying 0 is how the caller sees that nothing was found.
    e.flagProdutoComposto = 0;
    e.idLoteEntrada = 0;
    e.especieMovimento.clear();
    e.numeroCaixa.clear();
    e.tipoMovimento.clear();
    e.peso = {};
    e.idParametroLote = 0;
    e.quantidade = 0;
    e.idLinhaProducao = 0;
    e.codigoAlmoxarifado = 0;
    e.sequencialProduto = 0;
    e.flagDesossa = 0;
    Query q(db);
    q.sql(kSelectLote +
          QStringLiteral(
              "L.CODIGO_ALMOXARIFADO, L.SEQUENCIAL_PRODUTO, L.DESOSSA FROM VALTA_PCP.LOTE_ENTRADA L JOIN "
              "VALTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO JOIN VALTA_VEN.PRODUTO PR "
              "ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO LEFT JOIN VALTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON "
              "IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA "
              "AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND L.EXPEDIDO = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL AND "
              "(L.CANCELADO = 0 OR L.ID_LOTE_ENTRADA IN (SELECT PD.ID_LOTE_ENTRADA FROM VALTA_PEC.PESAGEM_DESOSSA "
              "PD WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO))"))
        .bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada)
        .bind(QStringLiteral("CODIGO_EMPRESA"), inteiro(codigoEmpresa))
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), inteiro(idOrdemProducao))
        .exec();
    if (q.next())
        preencheDoLote(e, q);
    q.finish();
}

// Q_Etiqueta: a box ("C", by box number) or carcass ("R", by the label text) weighed in this order.
bool preencheEtiqueta(Database& db, TEtiqueta& e, EstornoPesagem::DetalhesEstorno* detalhes, const QString& tipo,
                      const QString& chave, const QVariant& idOrdemProducao)
{
    // Just the first row is used, and the newest weighing comes first: a box weighed in this order
    // as 40 and again as 52 gives a record for 52. CANCELADO is not part of the filter because the
    // registration cancels the box it consumes.
    Query q(db);
    q.sql(kSelectLote +
          QStringLiteral(
              "COALESCE(L.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO, L.SEQUENCIAL_PRODUTO, "
              "L.DESOSSA, PD.ETIQUETA_RASTREABILIDADE, Q.ID_QUARTEIO, PD.ID_PESAGEM_DESOSSA, PR.CODIGO_PRODUTO, "
              "PR.DESCRICAO DESCRICAO_PRODUTO, PL.NUMERO_LOTE, L.DATA_PRODUCAO, L.DATA_VALIDADE, L.PESO + "
              "COALESCE(L.TARA_TOTAL, 0) PESO_BRUTO, L.TARA_TOTAL, L.ID_GANCHEIRA FROM VALTA_PCP.LOTE_ENTRADA L "
              "JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO JOIN VALTA_MAT.MATERIAL M "
              "ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL LEFT JOIN VALTA_PCP.PARAMETRO_LOTE PL ON "
              "PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE JOIN VALTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA "
              "= L.ID_LOTE_ENTRADA LEFT JOIN VALTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA LEFT "
              "JOIN VALTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = "
              "L.ID_ITEM_RECEPCAO_PRODUTO WHERE ") +
          (tipo == QLatin1String("R") ? QStringLiteral("PD.ETIQUETA_RASTREABILIDADE = :ETIQUETA")
                                      : QStringLiteral("L.NUMERO_CAIXA = :ETIQUETA")) +
          QStringLiteral(" AND PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND L.EXPEDIDO = 0 AND "
                         "L.ID_ITEM_PEDIDO_LOTE IS NULL ORDER BY PD.ID_PESAGEM_DESOSSA DESC"))
        .bind(QStringLiteral("ETIQUETA"), chave)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), inteiro(idOrdemProducao))
        .exec();
    // Nothing has been written to the record or the details at this point, so after a false result
    // both still hold what they held before.
    if (!q.next())
        return false;
    preencheDoLote(e, q);
    // The label stored with the weighing, not the text that was read. estornarEtiquetas later
    // decides between carcass and box by this value, even when the box was found by its number.
    e.CodigoBarras = q.text(QStringLiteral("ETIQUETA_RASTREABILIDADE"));
    e.idQuarteio = inteiro(q.value(QStringLiteral("ID_QUARTEIO")));
    e.idPesagemDesossa = inteiro(q.value(QStringLiteral("ID_PESAGEM_DESOSSA")));
    e.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    e.descricaoProduto = q.text(QStringLiteral("DESCRICAO_PRODUTO"));
    e.numeroLote = texto(q.value(QStringLiteral("NUMERO_LOTE")));
    e.dataProducao = q.dateTime(QStringLiteral("DATA_PRODUCAO")).date();
    e.pesoBruto = Peso::deColuna(q.value(QStringLiteral("PESO_BRUTO")));
    e.taraTotal = Peso::deColuna(q.value(QStringLiteral("TARA_TOTAL")));
    // The details are for display and optional; estornaGancheira passes null because it goes
    // through the boxes without showing them one by one.
    if (detalhes) {
        detalhes->produto = e.codigoProduto + QStringLiteral(" - ") + e.descricaoProduto;
        detalhes->numeroLote = e.numeroLote;
        detalhes->data = e.dataProducao;
        detalhes->quantidade = e.quantidade;
        detalhes->numeroCaixa = e.numeroCaixa;
        detalhes->pesoBruto = e.pesoBruto;
        detalhes->tara = e.taraTotal;
        detalhes->pesoLiquido = e.peso;
    }
    q.finish();
    return true;
}

// "NN.NNN.NNN-NNN": the rack id as eleven digits in groups of two, three, three and three.
QString numeroExibicaoGancheira(qlonglong id)
{
    // Padding to eleven digits keeps the cuts in place: 1234567 becomes "00001234567" and is shown
    // as "00.001.234-567".
    const QString s = QStringLiteral("%1").arg(id, 11, 10, QLatin1Char('0'));
    return s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) + QLatin1Char('-') +
           s.mid(8, 3);
}

} // namespace

// Starts from a fresh record, so a field added to TEtiqueta is reset without a change here. The
// reversal type and the production date are the two values that survive and have to be copied by
// hand.
void EstornoPesagem::LimparEtiqueta(TEtiqueta& etiqueta)
{
    TEtiqueta limpa;
    limpa.tipoEstorno = etiqueta.tipoEstorno;
    limpa.dataProducao = etiqueta.dataProducao;
    etiqueta = limpa;
}

namespace EstornoPesagem
{

// Two companies are kept apart: the board's, which limits the search for boxes to its stores, and
// the session's, which is written on the stock movement.
Contexto contextoDaEstacao(const QuadroEstacao& quadro, int versaoControleEstoque)
{
    Contexto c;
    c.codigoEmpresa = quadro.empresa();
    c.empresaSessao = EmpresaAtual();
    c.usuario = UsuarioBanco();
    c.versaoControleEstoque = versaoControleEstoque;
    return c;
}

// The record is taken by value, so the caller's copy does not change. The order of steps matters:
// movements and tare depend on the weighing rows, which are therefore deleted after them, and the
// box is released at the end.
Resultado estornarEtiquetas(Database& db, TEtiqueta etiqueta, const Contexto& contexto)
{
    Resultado r;
    // An unconfirmed record leaves before a transaction is opened, with executado as the result's
    // default.
    if (!etiqueta.ConfimadoEstorno)
        return r;
    const QString codigoBarras = etiqueta.CodigoBarras.trimmed();
    const bool carcaca = codigoBarras.startsWith(QLatin1Char('R'));

    // From here to commit() the steps belong together. An exception on the way, such as a label
    // without a valid number, leaves the function before the commit.
    TransactionGuard transacao(db);
    if (!carcaca && etiqueta.flagProdutoComposto == 1) {
        Query(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 0 WHERE ID_LOTE_ENTRADA = "
                                 ":ID_LOTE_ENTRADA_COMPOSICAO"))
            .bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSICAO"), etiqueta.idLoteEntrada)
            .exec();
        // The movement is built from the record alone, so the box fields must have been filled by
        // one of the look-ups before. Its date is the database server's clock, not the station's.
        Suite::MovimentoCaixa m;
        m.data = relogioServidor(db);
        m.especieMovimento = codigo(etiqueta.especieMovimento);
        m.idLoteEntrada = etiqueta.idLoteEntrada;
        m.peso = etiqueta.peso;
        m.sequencialProduto = etiqueta.sequencialProduto;
        m.tipoMovimento = codigo(etiqueta.tipoMovimento);
        m.numeroCaixa = etiqueta.numeroCaixa;
        m.codigoEmpresa = contexto.empresaSessao;
        m.idParametroLote = etiqueta.idParametroLote;
        m.quantidade = etiqueta.quantidade;
        m.idLinhaProducao = etiqueta.idLinhaProducao;
        m.codigoAlmoxarifado = etiqueta.codigoAlmoxarifado;
        m.operacao = QStringLiteral("E");
        m.usuario = contexto.usuario;
        Suite::incluirContaCorrente(db, m);
    }

    // The weighings of a box read by label are reversed together; otherwise only the record's weighing. These
    // are the weighings the reversal owns: it removes their movements, restores their box's tare and deletes them,
    // and no other weighing (a box weighed again in mode Balança or in another order keeps its weighings).
    std::vector<qlonglong> filtro;
    {
        Query q(db, QStringLiteral("SELECT P.ID_PESAGEM_DESOSSA FROM VALTA_PEC.PESAGEM_DESOSSA P WHERE "
                                   "P.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND P.FORMA_ENTRADA = 'L' ORDER BY "
                                   "P.ID_PESAGEM_DESOSSA"));
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada).exec();
        while (q.next())
            filtro.push_back(q.value(0).toLongLong());
        q.finish();
        // With label weighings 10 and 12 and a record for 15, the list becomes 10, 12, 15. With 10
        // as the single label weighing and a record for 15, it is just 15.
        if (filtro.size() <= 1)
            filtro = {etiqueta.idPesagemDesossa};
        else if (std::find(filtro.begin(), filtro.end(), etiqueta.idPesagemDesossa) == filtro.end())
            filtro.push_back(etiqueta.idPesagemDesossa);
        // restauraTaraLotes takes the first weighing of a box as the one holding its own tare, and
        // the record's id may have been appended out of order.
        std::sort(filtro.begin(), filtro.end());
    }
    estornaPesagens(db, filtro);
    restauraTaraLotes(db, filtro);
    for (const qlonglong id : filtro) {
        Query(db,
              QStringLiteral("DELETE FROM VALTA_PEC.PESAGEM_DESOSSA WHERE ID_PESAGEM_DESOSSA = :ID_PESAGEM_DESOSSA"))
            .bind(QStringLiteral("ID_PESAGEM_DESOSSA"), id)
            .exec();
    }

    bool quarteioAutomatico = false;
    {
        // CONFIG_VALTA is joined without a key and works as a switch: unless a configuration row
        // has GERAR_ESTOQUE_ABATE = 'X', no row comes back and the automatic quartering is left
        // alone.
        Query q(db, QStringLiteral("SELECT PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO FROM VALTA_VEN.PRODUTO PR, "
                                   "VALTA.CONFIG_VALTA C WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND "
                                   "C.GERAR_ESTOQUE_ABATE = 'X'"));
        q.bind(QStringLiteral("CODIGO_PRODUTO"), etiqueta.codigoProduto).exec();
        if (q.next()) {
            const QVariant sequencial = q.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
            const QString codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
            // Both values are copied out first, because the query is closed before
            // produtoQuarteioAutomatico runs on the same connection.
            q.finish();
            if (Suite::produtoQuarteioAutomatico(db, sequencial) == 1) {
                quarteioAutomatico = true;
                // Reported to the caller whenever the product is quartered automatically, even if
                // the stock control version or the kind of box means that no quartering is undone
                // below.
                r.codigoProdutoQuarteio = codigoProduto;
            }
        }
        q.finish();
    }
    if (contexto.versaoControleEstoque == 1 && quarteioAutomatico &&
        (carcaca || etiqueta.flagProdutoComposto == 1 || etiqueta.flagDesossa == 1)) {
        // The label must carry the slaughter record in positions 2 to 14 and the side in position
        // 15, for boxes as well as carcasses. Both are read before the quarter is updated, and a
        // part that is not a number ends the whole reversal.
        const qlonglong registroAbate = numeroDaEtiqueta(etiqueta.CodigoBarras, 2, 13);
        const qlonglong banda = numeroDaEtiqueta(etiqueta.CodigoBarras, 15, 1);
        const QDateTime agora = relogioServidor(db);
        // Quarters with origin H, A or P are not marked as reversed. A null ORIGEM is skipped too,
        // since NOT IN does not yield true for null. The same time is used here and for the
        // automatic quarters, so the two can be matched.
        Query(db, QStringLiteral("UPDATE VALTA_PCP.QUARTEIO SET DATA_ESTORNO = :DATA_ESTORNO, USUARIO_ESTORNO = "
                                 ":USUARIO_ESTORNO WHERE ID_QUARTEIO = :ID_QUARTEIO AND ORIGEM NOT IN ('H', 'A', "
                                 "'P')"))
            .bind(QStringLiteral("DATA_ESTORNO"), agora)
            .bind(QStringLiteral("USUARIO_ESTORNO"), contexto.usuario)
            .bind(QStringLiteral("ID_QUARTEIO"), etiqueta.idQuarteio)
            .exec();
        Suite::estornarQuarteioAutomatico(db, registroAbate, banda, agora);
    }

    // Reached by carcasses and boxes alike. A composite box has already had CANCELADO set to 0
    // above; here the date and user of the cancellation are emptied as well.
    Query(db, QStringLiteral("UPDATE VALTA_PCP.LOTE_ENTRADA SET CANCELADO = 0, DATA_CANCELAMENTO = NULL, "
                             "USUARIO_CANCELAMENTO = NULL WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA_COMPOSICAO"))
        .bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSICAO"), etiqueta.idLoteEntrada)
        .exec();
    transacao.commit();
    // Set after the commit, so a true value means that the reversal has been stored.
    r.executado = true;
    return r;
}

// Callers take null as "not on a rack". The search goes by box number alone, without company or
// order.
QVariant gancheiraDaCaixa(Database& db, const QString& numeroCaixa)
{
    Query q(db, QStringLiteral("SELECT ID_GANCHEIRA FROM VALTA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :NUMERO_CAIXA "
                               "AND ID_GANCHEIRA IS NOT NULL"));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    return q.scalar();
}

namespace
{
// The boxes of a hook rack: box number and lot id.
std::vector<std::pair<QString, qlonglong>> caixasDaGancheira(Database& db, const QVariant& idGancheira)
{
    // The list is read to its end and the query closed before returning, so the callers can
    // reverse boxes while walking through it. Sorting by lot id gives the boxes a fixed order.
    Query q(db, QStringLiteral("SELECT L.NUMERO_CAIXA, L.ID_LOTE_ENTRADA FROM VALTA_PCP.LOTE_ENTRADA L WHERE "
                               "L.ID_GANCHEIRA = :ID_GANCHEIRA ORDER BY L.ID_LOTE_ENTRADA"));
    q.bind(QStringLiteral("ID_GANCHEIRA"), inteiro(idGancheira)).exec();
    std::vector<std::pair<QString, qlonglong>> caixas;
    while (q.next())
        caixas.emplace_back(q.text(QStringLiteral("NUMERO_CAIXA")), q.value(1).toLongLong());
    q.finish();
    return caixas;
}
} // namespace

// Refusing either question ends the call with nothing reversed. The second one appears when the
// label belongs to a hook rack, because then its boxes are reversed together.
void estornaUltimaPesagem(Database& db, const QVariant& idOrdemProducao, const QVariant& idLocalProducao,
                          const Contexto& contexto, AvisosEstorno& avisos, TEtiqueta& etiqueta,
                          const std::function<void(const TEtiqueta&)>& estornar)
{
    if (!avisos.pergunta(tr("Deseja estornar a ultima pesagem?")))
        return;
    QString etiquetaRastreabilidade;
    qlonglong idQuarteio = 0, idPesagem = 0, idLoteEntrada = 0;
    {
        Query q(db);
        // The last weighing is the one with the highest NUMERO in this order and production place,
        // not the highest id. Weighings without a place are compared as 0, which is also what a
        // null idLocalProducao is bound as.
        q.sql(QStringLiteral(
                  "/*PRG #5107*/ SELECT PD.*, Q.ID_QUARTEIO AS ID_QUARTEIO_LOTE, L.NUMERO_CAIXA AS NUMERO_CAIXA_LOTE "
                  "FROM VALTA_PEC.PESAGEM_DESOSSA PD LEFT JOIN VALTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = "
                  "PD.ID_LOTE_ENTRADA LEFT JOIN VALTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA "
                  "WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND COALESCE(PD.ID_LOCAL_PRODUCAO, 0) = "
                  ":ID_LOCAL_PRODUCAO ORDER BY PD.NUMERO DESC"))
            .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), inteiro(idOrdemProducao))
            .bind(QStringLiteral("ID_LOCAL_PRODUCAO"), inteiro(idLocalProducao))
            .exec();
        if (q.next()) {
            etiquetaRastreabilidade = q.text(QStringLiteral("ETIQUETA_RASTREABILIDADE"));
            idLoteEntrada = inteiro(q.value(QStringLiteral("ID_LOTE_ENTRADA")));
            idQuarteio = inteiro(q.value(QStringLiteral("ID_QUARTEIO_LOTE")));
            idPesagem = inteiro(q.value(QStringLiteral("ID_PESAGEM_DESOSSA")));
        }
        q.finish();
    }
    // Every box is read before the first reversal: a reversal deletes the last weighing, which the later boxes'
    // look-up relies on to find their consumed box.
    auto registro = [&](qlonglong lote) {
        // Starting from the caller's record keeps the fields that are not looked up here, such as
        // the product code; the boxes of a rack also share the label and quarter of the last
        // weighing.
        TEtiqueta e = etiqueta;
        preencheLoteEntrada(db, e, lote, contexto.codigoEmpresa, idOrdemProducao);
        e.CodigoBarras = etiquetaRastreabilidade;
        e.idQuarteio = idQuarteio;
        // Each box of a rack with the weighing that consumed it, so that its stock movements go with it.
        e.idPesagemDesossa = idPesagem;
        if (e.idLoteEntrada != 0) {
            Query q(db,
                    QStringLiteral("SELECT MAX(ID_PESAGEM_DESOSSA) FROM VALTA_PEC.PESAGEM_DESOSSA WHERE "
                                   "ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"));
            q.bind(QStringLiteral("ID_LOTE_ENTRADA"), e.idLoteEntrada)
                .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), inteiro(idOrdemProducao));
            const QVariant consumidora = q.scalar();
            // If boxes 70 and 71 of a rack were consumed by weighings 201 and 202, box 70 gets 201
            // although the last weighing is 202. A box without a weighing in this order keeps the
            // last weighing's id.
            if (!consumidora.isNull())
                e.idPesagemDesossa = consumidora.toLongLong();
        }
        e.tipoEstorno.Estono = ULTIMA_PESAGEM;
        e.ConfimadoEstorno = true;
        return e;
    };
    std::vector<TEtiqueta> registros;
    const QVariant gancheira = gancheiraDaCaixa(db, etiquetaRastreabilidade);
    if (!gancheira.isNull()) {
        if (!avisos.pergunta(tr("Esta etiqueta está na gancheira ") + texto(gancheira) +
                             tr(". Serão estornadas todas as etiquetas desta gancheira.") + QLatin1Char('\n') +
                             tr("Deseja continuar?")))
            return;
        for (const auto& caixa : caixasDaGancheira(db, gancheira))
            registros.push_back(registro(caixa.second));
    } else {
        registros.push_back(registro(idLoteEntrada));
    }
    for (const TEtiqueta& e : registros) {
        // The caller's record follows the loop: it holds the box being reversed, so if estornar
        // throws it shows where the run stopped, and afterwards it holds the last box.
        etiqueta = e;
        estornar(etiqueta);
    }
}

// Finds where a field sits in a bar code. campoChave is the length of the text read, and POSICAO
// counts from 1. With an empty coluna the first item of any field will do, which answers whether a
// layout for that length exists at all.
std::optional<ParametroCodigoBarras> LocalizaParametros(Database& db, const QString& coluna, int campoChave)
{
    Query q(db);
    q.sql(QStringLiteral("SELECT I.POSICAO, I.QTD_DIGITOS FROM VALTA_PCP.PARAMETRO_CODIGO_BARRAS P JOIN "
                         "VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I ON I.ID_PARAMETRO_CODIGO_BARRAS = "
                         "P.ID_PARAMETRO_CODIGO_BARRAS WHERE P.CAMPO_CHAVE = :CAMPO_CHAVE") +
          (coluna.isEmpty() ? QString() : QStringLiteral(" AND I.COLUNA_RELACIONADA = :COLUNA_RELACIONADA")) +
          QStringLiteral(" ORDER BY I.ID_ITEM_PARAMETRO_CODIGO_BARRAS"));
    q.bind(QStringLiteral("CAMPO_CHAVE"), campoChave);
    // The placeholder is in the statement just when a column was given, so the binding has to
    // follow the same condition as the text above.
    if (!coluna.isEmpty())
        q.bind(QStringLiteral("COLUNA_RELACIONADA"), coluna);
    q.exec();
    std::optional<ParametroCodigoBarras> p;
    if (q.next())
        p = ParametroCodigoBarras{q.value(0).toInt(), q.value(1).toInt()};
    q.finish();
    return p;
}

// The result has three levels: classificada false means the text is no known label, Recusada
// carries a message to show, and Gancheira or Etiqueta mean that the details are filled.
LeituraEstorno leEtiqueta(Database& db, const QString& textoLido, const QVariant& idOrdemProducao,
                          const QVariant& empresaAtual)
{
    LeituraEstorno r;
    const QString dados = textoLido.trimmed();
    if (dados.isEmpty())
        return r;
    const int tamanho = int(dados.size());
    const QChar primeiro = dados.at(0);
    // Rack labels are recognised by their first letter and need no layout; other texts, carcass
    // labels included, must have a length known to the parameters. An unknown length returns
    // without a message.
    if (primeiro != QLatin1Char('G') && !LocalizaParametros(db, QString(), tamanho))
        return r;
    r.classificada = true;
    const QString naoEncontrada = tr("Etiqueta não Encontrada !");

    if (primeiro == QLatin1Char('G')) {
        const QString numero = dados.mid(1, 15).trimmed();
        Query q(db);
        // The conditions on the boxes stand in the join and not in WHERE, so a rack without
        // matching boxes is still found, with empty totals. A missing tare counts as zero in the
        // gross weight: boxes of 100 + 2 and 50 + null give 152 gross and 150 net.
        q.sql(QStringLiteral(
            "SELECT G.ID_GANCHEIRA, PR.CODIGO_PRODUTO, PR.DESCRICAO, G.DATA_CRIACAO, G.USUARIO_CRIACAO, "
            "G.ID_IDIOMA, SUM(L.QUANTIDADE) QUANTIDADE, SUM(L.PESO + COALESCE(L.TARA_TOTAL, 0)) PESO_BRUTO, "
            "SUM(L.TARA_TOTAL) TARA, SUM(L.PESO) PESO_LIQUIDO FROM VALTA_PCP.GANCHEIRA G LEFT JOIN "
            "VALTA_PCP.LOTE_ENTRADA L ON L.ID_GANCHEIRA = G.ID_GANCHEIRA AND L.EXPEDIDO = 0 AND "
            "L.ID_ITEM_PEDIDO_LOTE IS NULL LEFT JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
            "L.SEQUENCIAL_PRODUTO WHERE G.ID_GANCHEIRA = :ETIQUETA_GANCHEIRA GROUP BY G.ID_GANCHEIRA, "
            "PR.CODIGO_PRODUTO, PR.DESCRICAO, G.DATA_CRIACAO, G.USUARIO_CRIACAO, G.ID_IDIOMA"));
        bool ok = false;
        const qlonglong id = numero.toLongLong(&ok);
        // A text that is not a number is searched for as -1 and so takes the same way out as an
        // unknown rack.
        q.bind(QStringLiteral("ETIQUETA_GANCHEIRA"), ok ? id : -1).exec();
        if (!q.next()) {
            r.situacao = LeituraEstorno::Recusada;
            r.mensagem = naoEncontrada;
            return r;
        }
        r.situacao = LeituraEstorno::Gancheira;
        // A rack reading fills the details but not r.etiqueta; the number is kept as text for
        // estornaGancheira, which loads the boxes one at a time.
        r.gancheira = numero;
        r.detalhes.produto =
            q.text(QStringLiteral("CODIGO_PRODUTO")) + QStringLiteral(" - ") + q.text(QStringLiteral("DESCRICAO"));
        r.detalhes.data = q.dateTime(QStringLiteral("DATA_CRIACAO")).date();
        r.detalhes.quantidade = q.number(QStringLiteral("QUANTIDADE"));
        r.detalhes.pesoBruto = Peso::deColuna(q.value(QStringLiteral("PESO_BRUTO")));
        r.detalhes.tara = Peso::deColuna(q.value(QStringLiteral("TARA")));
        r.detalhes.pesoLiquido = Peso::deColuna(q.value(QStringLiteral("PESO_LIQUIDO")));
        r.detalhes.numeroGancheira = numeroExibicaoGancheira(id);
        q.finish();
        return r;
    }

    QString tipo = QStringLiteral("R");
    QString chave = dados;
    // A carcass label is searched for as a whole, while in other labels the box number has to be
    // cut out according to the layout for their length.
    if (primeiro != QLatin1Char('R')) {
        tipo = QStringLiteral("C");
        const auto caixa = LocalizaParametros(db, QStringLiteral("NUMERO_CAIXA"), tamanho);
        const auto fabrica = LocalizaParametros(db, QStringLiteral("CODIGO_FABRICA"), tamanho);
        int digitos = caixa ? caixa->qtdDigitos : 0;
        Query imprime(db, QStringLiteral("SELECT IMPRIME_EMPRESA FROM VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA WHERE "
                                         "CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        imprime.bind(QStringLiteral("CODIGO_EMPRESA"), inteiro(empresaAtual));
        // When the company's number is printed, the box number is longer by the factory digits.
        // With position 3, 8 box digits and 2 factory digits, the key is the 10 characters from
        // the third on.
        if (imprime.scalar().toInt() == 1 && fabrica)
            digitos += fabrica->qtdDigitos;
        if (!caixa || caixa->posicao < 1 || caixa->posicao > tamanho || digitos < 1) {
            r.situacao = LeituraEstorno::Recusada;
            r.mensagem = tr("Código de barra inválido !");
            return r;
        }
        chave = dados.mid(caixa->posicao - 1, digitos);
        // The position can be valid and the field still run past the end: for 10 characters,
        // position 5 and 8 digits, just 6 are left. The result is then classified but has neither
        // a message nor a filled record.
        if (chave.size() < digitos)
            return r;
        const QVariant gancheira = gancheiraDaCaixa(db, chave);
        // A box on a rack is refused here because the rack is reversed as a unit, through its own
        // label.
        if (!gancheira.isNull()) {
            r.situacao = LeituraEstorno::Recusada;
            r.mensagem = tr("A Etiqueta lida pertence à Gancheira ") + texto(gancheira) + QLatin1Char('.') +
                         QLatin1Char('\n') + tr("Para estornar informe a etiqueta da Gancheira!");
            return r;
        }
    }
    if (!preencheEtiqueta(db, r.etiqueta, &r.detalhes, tipo, chave, idOrdemProducao)) {
        r.situacao = LeituraEstorno::Recusada;
        r.mensagem = naoEncontrada;
        return r;
    }
    r.situacao = LeituraEstorno::Etiqueta;
    return r;
}

// Boxes are looked up and reversed in turn. If one of them has no weighing in this order, the run
// stops with false, and the boxes before it have already been handed to estornar. A rack without
// boxes returns true.
bool estornaGancheira(Database& db, const QString& gancheira, const QVariant& idOrdemProducao, AvisosEstorno& avisos,
                      TEtiqueta& etiqueta, const std::function<void(const TEtiqueta&)>& estornar)
{
    bool ok = false;
    const qlonglong id = gancheira.trimmed().toLongLong(&ok);
    for (const auto& caixa : caixasDaGancheira(db, ok ? QVariant(id) : QVariant(-1))) {
        if (!preencheEtiqueta(db, etiqueta, nullptr, QStringLiteral("C"), caixa.first, idOrdemProducao)) {
            avisos.recusa(tr("Etiqueta de Gancheira não encontrada nessa Pesagem !"), 27);
            return false;
        }
        // preencheEtiqueta does not set the confirmation, and estornarEtiquetas does nothing
        // without it.
        etiqueta.ConfimadoEstorno = true;
        estornar(etiqueta);
    }
    // After a complete run the record still holds the last box; taking the confirmation back keeps
    // it from being reversed a second time.
    etiqueta.ConfimadoEstorno = false;
    return true;
}

} // namespace EstornoPesagem
