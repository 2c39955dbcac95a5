/*
 * Decides which labels a weighing prints and sends them to the station's port.
 * imprimirEtiquetasPesagem first obtains the destination row, from the caller or from the rules
 * query, then tries the destination label and the production line label in turn. Both check their
 * layout and meet in imprimirLayoutEstacao, which composes the lines, writes them and remembers
 * the bytes. A missing or inactive layout goes to the recusa callback, while failures of composing
 * come as exceptions. The remembered label is shared by the whole process and guarded by a mutex.
 */
#include "labels/core/EtiquetaEstacao.h"

#include "labels/core/U_PortaImpressao.h"
#include "platform/Errors.h"
#include "platform/Query.h"

#include <QMutex>

namespace
{

// Must be held around each read or write of ultima.
QMutex travaUltima;
UltimaEtiquetaEstacao ultima;

// Fifteen significant digits keep a whole id whole: 1234567 stays "1234567", where the default six
// would give "1.23457e+06". Text that is not a number passes unchanged.
QString idTexto(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : v.toString();
}

// Column list shared by both halves of the union, ending in a comma because each half adds its own
// ORDEM_EXPORTACAO. A switched-off check yields 0 and 99, which lets tighter limits from other
// rows win. The outer query refers to these aliases by name, so their spelling,
// MES_MININO_CRONOLOGIA included, must match there.
const char* const kRamo =
    "SELECT D.DATA_ABATE, D.PH, D.TEMPO_MATURACAO, D.CLASSIFICADO_ABATE, D.IMPRIME_ETIQUETA, "
    "COALESCE(O.DATA_ABATE, :DATA_NULA) DATA_ABATE_OP, D.LAYOUT_ETIQUETA LAYOUT, D.QUANTIDADE_TEMPO "
    "QTDE_TEMPO_MATURACAO, CASE D.MODELO_RASTREABILIDADE WHEN 'S' THEN 3 WHEN 'B' THEN 2 WHEN 'N' THEN 1 END "
    "MODELO_RASTREABILIDADE, D.EXIGENCIA_CRONOLOGIA, "
    "CASE WHEN COALESCE(D.EXIGENCIA_CRONOLOGIA, 0) = 0 THEN 0 ELSE D.MES_MINIMO_CRONOLOGIA END MES_MININO_CRONOLOGIA, "
    "CASE WHEN COALESCE(D.EXIGENCIA_CRONOLOGIA, 0) = 0 THEN 99 ELSE D.MES_MAXIMO_CRONOLOGIA END MES_MAXIMO_CRONOLOGIA, "
    "CASE WHEN COALESCE(D.PH, 0) = 0 THEN 0 ELSE COALESCE(D.LIMITE_PH_MATURADO_MINIMO, 0) END MINIMO_PH_MATURADO, "
    "CASE WHEN COALESCE(D.PH, 0) = 0 THEN 99 ELSE D.LIMITE_PH_MATURADO END MAXIMO_PH_MATURADO, "
    "CASE WHEN COALESCE(D.PH, 0) = 0 THEN 0 ELSE COALESCE(D.LIMITE_PH_MINIMO, 0) END MINIMO_PH, "
    "CASE WHEN COALESCE(D.PH, 0) = 0 THEN 99 ELSE D.LIMITE_PH END MAXIMO_PH, L.ATIVO ATIVO, ";

} // namespace

// The aggregates fold the order's destinations into one row, and without GROUP BY that row comes
// even when nothing matches. Lower limits take MAX and upper limits MIN, so the narrowest range
// wins: 5.4 to 6.1 and 5.6 to 5.9 give 5.6 to 5.9. Items with a sales order use its destination;
// items without one use the domestic destinations of type 'D'.
QString sqlVerificaDestino()
{
    return QStringLiteral(
               "/*PRG #5107*/ SELECT COALESCE(MAX(V.DATA_ABATE), 0) DATA_ABATE, COALESCE(MAX(V.PH), 0) PH, "
               "COALESCE(MAX(V.TEMPO_MATURACAO), 0) TEMPO_MATURACAO, COALESCE(MAX(V.CLASSIFICADO_ABATE), 0) "
               "CLASSIFICADO_ABATE, COALESCE(MAX(V.IMPRIME_ETIQUETA), 0) IMPRIME_ETIQUETA, MAX(V.DATA_ABATE_OP) "
               "DATA_ABATE_OP, MAX(V.LAYOUT) LAYOUT, COALESCE(MAX(V.QTDE_TEMPO_MATURACAO), 0) QTDE_TEMPO_MATURACAO, "
               "COALESCE(MAX(V.MODELO_RASTREABILIDADE), 0) MODELO_RASTREABILIDADE, "
               "COALESCE(MAX(V.EXIGENCIA_CRONOLOGIA), 0) EXIGENCIA_CRONOLOGIA, "
               "COALESCE(MAX(V.MES_MININO_CRONOLOGIA), 0) MES_MININO_CRONOLOGIA, "
               "COALESCE(MIN(V.MES_MAXIMO_CRONOLOGIA), 0) MES_MAXIMO_CRONOLOGIA, "
               "COALESCE(MAX(V.MINIMO_PH_MATURADO), 0) MINIMO_PH_MATURADO, COALESCE(MIN(V.MAXIMO_PH_MATURADO), 0) "
               "MAXIMO_PH_MATURADO, COALESCE(MAX(V.MINIMO_PH), 0) MINIMO_PH, COALESCE(MIN(V.MAXIMO_PH), 0) MAXIMO_PH, "
               "COALESCE(MAX(V.ATIVO), 0) ATIVO, COALESCE(MAX(V.ORDEM_EXPORTACAO), 0) ORDEM_EXPORTACAO FROM (") +
           QLatin1String(kRamo) +
           QStringLiteral("1 ORDEM_EXPORTACAO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_PCP.ITEM_TABELA_PCP I ON "
                          "O.ID_TABELA_PCP = I.ID_TABELA_PCP JOIN VALTA_VEN.ORDEM_VENDA OV ON I.ID_ORDEM_VENDA = "
                          "OV.ID_ORDEM_VENDA JOIN VALTA_PEC.DESTINO_ABATE D ON OV.ID_DESTINO_ABATE = "
                          "D.ID_DESTINO_ABATE LEFT JOIN VALTA_VEN.LAYOUT_EXP L ON D.LAYOUT_ETIQUETA = L.ID_LAYOUT_EXP "
                          "WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO UNION ALL ") +
           QLatin1String(kRamo) +
           QStringLiteral("0 ORDEM_EXPORTACAO FROM VALTA_PCP.ORDEM_PRODUCAO O JOIN VALTA_PCP.ITEM_TABELA_PCP I ON "
                          "O.ID_TABELA_PCP = I.ID_TABELA_PCP CROSS JOIN VALTA_PEC.DESTINO_ABATE D LEFT JOIN "
                          "VALTA_VEN.LAYOUT_EXP L ON D.LAYOUT_ETIQUETA = L.ID_LAYOUT_EXP WHERE O.ID_ORDEM_PRODUCAO = "
                          ":ID_ORDEM_PRODUCAO AND I.ID_ORDEM_VENDA IS NULL AND D.TIPO_DESTINO = 'D' AND "
                          "D.MERCADO_INTERNO = 1) V");
}

QVariantMap verificaDestino(Database& db, double idOrdemProducao)
{
    Query q(db, sqlVerificaDestino());
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    // Replaces a null slaughter date on the order, so DATA_ABATE_OP then reads 1 January 1900
    // instead of null.
    q.bind(QStringLiteral("DATA_NULA"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    q.exec();
    QVariantMap linha;
    if (q.next()) {
        const QSqlRecord r = q.record();
        // Keys go in upper case so that lookups such as "LAYOUT" work whatever case the driver
        // returns.
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i).toUpper(), q.value(i));
    }
    q.finish();
    return linha;
}

void imprimirLayoutEstacao(Database& db, const QString& porta, double idLayout, const ParametrosEtiqueta& parametros)
{
    CanalEtiquetaEstacao canal(porta);
    try {
        const LayoutClassico layout = lerLayoutClassico(db, idLayout, VarianteComposicao::Estacao);
        const EtiquetaClassica e =
            comporEtiquetaClassica(db, idLayout, layout.sql, parametros, VarianteComposicao::Estacao, &layout.campos);
        for (const QString& linha : e.linhas)
            canal.escreverLinha(linha);
        canal.fechar();
        QByteArray bytes;
        for (const QString& linha : e.linhas)
            bytes += PortaImpressao::codificar(linha + QStringLiteral("\r\n"), PortaImpressao::Codificacao::Sistema);
        // Reached once the channel is closed, so a print that threw leaves the previous label
        // remembered. The bytes are built before locking, which keeps the lock short.
        const QMutexLocker trava(&travaUltima);
        ultima = {porta, bytes};
    } catch (const Erro& e) {
        // The station reports the composition's failure as a plain error with the same text.
        throw Erro(e.mensagem());
    }
}

bool imprimirEtiquetaDestino(Database& db, const PedidoEtiquetaEstacao& pedido, const RecusaEtiqueta& recusa)
{
    // A row without the key gives an invalid QVariant, which is null too and ends in the same
    // refusal.
    const QVariant layout = pedido.destino.value(QStringLiteral("LAYOUT"));
    if (layout.isNull()) {
        recusa(QStringLiteral("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"));
        return false;
    }
    if (pedido.destino.value(QStringLiteral("ATIVO")).toInt() == 0) {
        recusa(QStringLiteral("O Layout (") + idTexto(layout) +
               QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
        return false;
    }
    imprimirLayoutEstacao(db, pedido.porta, layout.toDouble(),
                          {{QStringLiteral("LOTE"), pedido.lote},
                           {QStringLiteral("DATA_PRODUCAO"), pedido.dataProducao},
                           {QStringLiteral("DATA_ABATE"), pedido.dataAbate},
                           {QStringLiteral("DIA"), pedido.dia}});
    return true;
}

bool imprimirEtiquetaLinha(Database& db, const PedidoEtiquetaEstacao& pedido, const RecusaEtiqueta& recusa)
{
    if (pedido.idLayoutLinha.isNull()) {
        recusa(QStringLiteral("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!"));
        return false;
    }
    if (pedido.etiquetaAtiva.toInt() == 0) {
        recusa(QStringLiteral("O Layout (") + pedido.descricaoEtiqueta.toString() +
               QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
        return false;
    }
    imprimirLayoutEstacao(db, pedido.porta, pedido.idLayoutLinha.toDouble(),
                          {{QStringLiteral("ID_ORDEM_PRODUCAO"), pedido.idOrdemProducao}});
    return true;
}

void imprimirEtiquetasPesagem(Database& db, PedidoEtiquetaEstacao pedido, const RecusaEtiqueta& recusa,
                              std::optional<QVariantMap> destinoLido)
{
    // An empty row is a check that never ran (the rules' query always yields one row): read them here.
    pedido.destino =
        destinoLido && !destinoLido->isEmpty() ? std::move(*destinoLido) : verificaDestino(db, pedido.idOrdemProducao);
    // The two labels are independent: a refusal of the first does not stop the second, but an
    // exception does. A null flag converts to 0 and prints nothing.
    if (pedido.destino.value(QStringLiteral("IMPRIME_ETIQUETA")).toInt() == 1)
        imprimirEtiquetaDestino(db, pedido, recusa);
    if (pedido.localizaOpSaidProdCodbarra.toInt() == 1)
        imprimirEtiquetaLinha(db, pedido, recusa);
}

UltimaEtiquetaEstacao ultimaEtiquetaEstacao()
{
    // The lock covers the copy made for the caller, so a print on another thread cannot change it
    // halfway.
    const QMutexLocker trava(&travaUltima);
    return ultima;
}
