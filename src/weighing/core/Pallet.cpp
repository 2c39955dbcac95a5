/*
 * Reads the boxes of a pallet that deboning has not consumed yet, and divides one weighing among
 * box weights. The box list, the blocked flag and the tendal count are separate queries that share
 * the condition `kNaoPesada`, so each of them must give LOTE_ENTRADA the alias LE. The weight
 * functions work on values already loaded and do not touch the database.
 */
#include "weighing/core/Pallet.h"

#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/RotinasPallet.h"
#include "weighing/core/LeituraEtiqueta.h"

#include <QCoreApplication>

namespace Pallet
{

namespace
{

// A box of the pallet that no deboning weighing consumed yet.
const char* const kNaoPesada = "NOT EXISTS (SELECT 1 FROM VALTA_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = "
                               "LE.ID_LOTE_ENTRADA)";

} // namespace

// The two halves of the UNION ALL exclude each other: the first takes boxes whose number has no
// QUARTEIO row, with nulls for the quarter columns, the second takes those that have one. The
// second half returns one row per matching quarter. Both must keep the same column order, because
// the rows are read by position.
std::vector<CaixaPallet> caixas(Database& db, const QVariant& idFamilia, qlonglong idPallet)
{
    // Yield control off: every product counts as of the family.
    const QString rendimento = QStringLiteral(
        "CASE WHEN COALESCE((SELECT MAX(C.UTILIZA_RENDIMENTO) FROM VALTA.CONFIG_VALTA C), 0) = 0 THEN 1 WHEN EXISTS "
        "(SELECT 1 FROM VALTA_PCP.FAMILIA_MATERIA_PRIMA F WHERE F.ID_FAMILIA = :ID_FAMILIA AND F.CODIGO_MATERIAL = "
        "PR.CODIGO_MATERIAL) THEN 1 END");
    const QString naoPesada = QString::fromLatin1(kNaoPesada);
    Query q(
        db,
        QStringLiteral("SELECT LE.NUMERO_CAIXA, LE.ID_PALLET, LE.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, ") + rendimento +
            QStringLiteral(" EXISTE_PRODUTO_RENDIMENTO, LE.PESO, NULL ID_REGISTRO_ABATE, NULL ID_CARCACA_PESAGEM, NULL "
                           "BANDA FROM VALTA_PCP.LOTE_ENTRADA LE JOIN VALTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
                           "LE.SEQUENCIAL_PRODUTO WHERE LE.ID_PALLET = :ID_PALLET AND ") +
            naoPesada +
            QStringLiteral(
                " AND NOT EXISTS (SELECT 1 FROM VALTA_PCP.LOTE_ENTRADA LEQ JOIN VALTA_PCP.QUARTEIO Q ON "
                "Q.ID_LOTE_ENTRADA = LEQ.ID_LOTE_ENTRADA WHERE LEQ.NUMERO_CAIXA = LE.NUMERO_CAIXA) UNION ALL "
                "SELECT LE.NUMERO_CAIXA, LE.ID_PALLET, LE.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, ") +
            rendimento +
            QStringLiteral(" EXISTE_PRODUTO_RENDIMENTO, LE.PESO, Q.ID_REGISTRO_ABATE, Q.ID_CARCACA_PESAGEM, "
                           "Q.BANDA FROM VALTA_PCP.LOTE_ENTRADA LE JOIN VALTA_VEN.PRODUTO PR ON "
                           "PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO JOIN VALTA_PCP.LOTE_ENTRADA LEQ ON "
                           "LEQ.NUMERO_CAIXA = LE.NUMERO_CAIXA JOIN VALTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA "
                           "= LEQ.ID_LOTE_ENTRADA WHERE LE.ID_PALLET = :ID_PALLET AND ") +
            naoPesada + QStringLiteral(" ORDER BY 4, 3"));
    // ORDER BY counts columns from 1, so 4 and 3 are product code and entry lot id, while
    // q.value() below counts from 0. Each parameter occurs in both halves but is bound once by
    // name.
    q.bind(QStringLiteral("ID_FAMILIA"), idOuNulo(idFamilia)).bind(QStringLiteral("ID_PALLET"), idPallet).exec();
    std::vector<CaixaPallet> r;
    while (q.next()) {
        CaixaPallet c;
        c.numeroCaixa = q.value(0).toString().trimmed();
        c.idPallet = q.value(1).toLongLong();
        c.idLoteEntrada = q.value(2).toLongLong();
        c.codigoProduto = q.value(3).toString();
        // The CASE has no ELSE, so a product outside the family arrives as null, which toInt()
        // turns into 0 and so into false.
        c.existeProdutoRendimento = q.value(4).toInt() == 1;
        c.peso = Peso::deColuna(q.value(5));
        c.idRegistroAbate = q.value(6).toLongLong();
        c.idCarcacaPesagem = q.value(7).toLongLong();
        c.banda = q.value(8).toInt();
        r.push_back(c);
    }
    return r;
}

bool bloqueado(Database& db, qlonglong idPallet)
{
    // MAX makes one blocked box enough: flags 0, 0 and 1 give 1. With no boxes left the aggregate
    // is null, which reads as 0, so the pallet counts as not blocked.
    Query q(db, QStringLiteral("SELECT MAX(COALESCE(LE.BLOQUEADO, 0)) FROM VALTA_PCP.LOTE_ENTRADA LE WHERE "
                               "LE.ID_PALLET = :ID_PALLET AND ") +
                    QString::fromLatin1(kNaoPesada));
    q.bind(QStringLiteral("ID_PALLET"), idPallet);
    return q.scalar().toInt() == 1;
}

Peso pesoTotal(const std::vector<CaixaPallet>& caixas)
{
    Peso t;
    for (const CaixaPallet& c : caixas)
        t += c.peso;
    return t;
}

int caixasTendal(Database& db, qlonglong idPallet)
{
    // The inner joins leave out boxes whose product has no line, so these do not count as tendal.
    Query q(db, QStringLiteral("SELECT COUNT(1) QTDE FROM VALTA_PCP.LOTE_ENTRADA LE JOIN VALTA_VEN.PRODUTO PR ON "
                               "PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO JOIN VALTA_VEN.LINHA LI ON "
                               "LI.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA WHERE LE.ID_PALLET = :ID_PALLET AND "
                               "LI.ORIGEM = 'T' AND ") +
                    QString::fromLatin1(kNaoPesada));
    q.bind(QStringLiteral("ID_PALLET"), idPallet);
    return q.scalar().toInt();
}

std::vector<Peso> rateio(const std::vector<Peso>& pesosCaixas, Peso peso)
{
    std::vector<Peso> r;
    // With no boxes there is nobody to carry the weight, so the result is empty and the sum rule
    // does not apply.
    if (pesosCaixas.empty())
        return r;
    std::int64_t total = 0;
    for (Peso p : pesosCaixas)
        total += p.g();
    Peso soma;
    // The loop stops before the last box; with a single box it does not run and that box takes the
    // whole weight.
    for (std::size_t i = 0; i + 1 < pesosCaixas.size(); ++i) {
        Peso parte;
        if (total != 0) {
            // box × weight ÷ total to the nearest gram, halves away from zero; 128 bits keep the product exact.
            const __int128 n = __int128(pesosCaixas[i].g()) * peso.g();
            // Adding half the divisor before an integer division rounds to nearest. Two boxes of
            // 1000 g sharing 5 g: n = 5000, total = 2000, (10000 + 2000) / 4000 = 3 g for the
            // first, leaving 2 g for the last.
            const __int128 q = (2 * (n < 0 ? -n : n) + total) / (2 * __int128(total < 0 ? -total : total));
            parte = Peso::gramas(std::int64_t(((n < 0) != (total < 0)) ? -q : q));
        }
        r.push_back(parte);
        soma += parte;
    }
    // Taking the difference instead of a rounded share keeps the sum exact: 10000 g over three
    // equal boxes gives 3333, 3333 and 3334.
    r.push_back(peso - soma);
    return r;
}

void desmonta(Database& db, qlonglong idPallet, const QString& usuario)
{
    Suite::desmontarPallet(db, idPallet, usuario);
}

QString textoErroProcesso(const QString& erro)
{
    return erro + u'\n' + QCoreApplication::translate("Pallet", "Problemas ao confirmar processo. Processo cancelado!");
}

QString textoErroProcesso(const std::exception& e)
{
    // The pointer form of dynamic_cast yields null for other exception types instead of throwing.
    // Catch by reference before calling this, since a copy sliced to std::exception would lose the
    // database message.
    const auto* erro = dynamic_cast<const Erro*>(&e);
    return textoErroProcesso(erro ? erro->mensagem() : QString::fromUtf8(e.what()));
}

} // namespace Pallet
