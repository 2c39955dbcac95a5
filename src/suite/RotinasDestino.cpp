/*
 * Works out for which of an order's destinations a slaughter lot is disqualified, and counts hours
 * between two times. sqlDestinosOrdem returns a bracketed subquery without an alias;
 * desclassificaDestinoAbate names it X, joins it to the lot's disqualifications and binds the
 * order id it contains.
 */
#include "suite/RotinasDestino.h"

#include "platform/Query.h"

#include <QStringList>

namespace Suite
{

QString sqlDestinosOrdem()
{
    // The order parameter stands in both halves of the union under one name. UNION ALL keeps
    // repeats, so two items whose sales orders share a destination yield it twice.
    return QStringLiteral(
        "(SELECT OV.ID_DESTINO_ABATE, 0 ORDEM_DESTINO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_PCP.ITEM_TABELA_PCP "
        "I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP JOIN VALTA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA "
        "WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO UNION ALL SELECT D.ID_DESTINO_ABATE, 1 ORDEM_DESTINO FROM "
        "VALTA_PEC.DESTINO_ABATE D WHERE D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D' AND EXISTS (SELECT 1 FROM "
        "VALTA_PCP.ORDEM_PRODUCAO O2 JOIN VALTA_PCP.ITEM_TABELA_PCP I2 ON I2.ID_TABELA_PCP = O2.ID_TABELA_PCP WHERE "
        "O2.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND I2.ID_ORDEM_VENDA IS NULL))");
}

QString desclassificaDestinoAbate(Database& db, const QVariant& idLoteAbate, const QVariant& idOrdemProducao)
{
    if (idLoteAbate.isNull() || idOrdemProducao.isNull())
        return {};
    Query q(db, QStringLiteral("SELECT DISTINCT TRIM(D.SIGLA) SIGLA, X.ORDEM_DESTINO, D.ID_DESTINO_ABATE FROM ") +
                    sqlDestinosOrdem() +
                    QStringLiteral(" X JOIN VALTA_PEC.LOTE_ABATE_DESCLASSIFICADO LD ON LD.ID_DESTINO_ABATE = "
                                   "X.ID_DESTINO_ABATE JOIN VALTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = "
                                   "X.ID_DESTINO_ABATE WHERE LD.ID_LOTE_ABATE = :ID_LOTE_ABATE ORDER BY "
                                   "X.ORDEM_DESTINO, D.ID_DESTINO_ABATE"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao.toLongLong());
    q.bind(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate.toLongLong());
    q.exec();
    QStringList siglas;
    while (q.next()) {
        const QString s = q.text(QStringLiteral("SIGLA"));
        // DISTINCT compares whole rows, so an abbreviation can still return with another
        // ORDEM_DESTINO or id. Only its first place counts: A, B, A gives "A, B".
        if (!siglas.contains(s))
            siglas << s;
    }
    q.finish();
    return siglas.join(QStringLiteral(", "));
}

qlonglong horasEntre(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    // Integer division drops the started hour: 7199 seconds give 1, and -7199 give -1.
    return a.secsTo(b) / 3600;
}

} // namespace Suite
