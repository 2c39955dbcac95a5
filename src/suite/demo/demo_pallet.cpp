#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/demo/ExecutaDemo.h"

// Raw material that arrives a pallet at a time: product lines (the second product is of a tendal line), a tendal
// pallet P96001 of three boxes of that product, weighed as one piece in mode "Leitor e Balança", an ordinary pallet
// P96002 of 36 boxes of the first order's product, fed box by box in mode "Leitor", and four boxes of that product
// in the first order's production table, its oldest ones, behind the grouped-lot label "OP" + table + "00001001".
// Box numbers of 10 characters are their own barcode, as are the 8-digit numbers of the boxes the station makes
// (the split of a grouped lot, automatic quarters).
void demoPallet(DemoContext& ctx)
{
    Query q(ctx.db, ctx.dialect);
    const auto exec = executorDemo(q);
    const QDate hoje = ctx.hoje.isValid() ? ctx.hoje.date() : QDate::currentDate();
    const QDateTime ontem(hoje.addDays(-1), QTime(0, 0));
    const QDateTime validade(hoje.addDays(30), QTime(0, 0));

    exec(QStringLiteral("INSERT INTO VALTA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO, ORIGEM) VALUES (1, 'CARCAÇAS "
                        "TENDAL', 'T'), (2, 'CORTES DESOSSA', 'D')"));
    exec(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET SEQUENCIAL_LINHA = CASE WHEN SEQUENCIAL_PRODUTO = 2 THEN 1 "
                        "ELSE 2 END"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, "
                        "CAMPO_CHAVE) VALUES (52, 'NÚMERO DA CAIXA - 10 POSIÇÕES', 10), (54, 'NÚMERO DA CAIXA - 8 "
                        "POSIÇÕES', 8)"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                        "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (53, 52, "
                        "'NUMERO_CAIXA', 1, 10), (55, 54, 'NUMERO_CAIXA', 1, 8)"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.PALLET (ID_PALLET, DESMONTAR_AUTOMATICO) VALUES (96001, 0), (96002, "
                        "0)"));
    Query t(ctx.db, ctx.dialect,
            QStringLiteral("SELECT ID_TABELA_PCP FROM VALTA_PCP.ORDEM_PRODUCAO WHERE ID_ORDEM_PRODUCAO = 1"));
    const QVariant tabela = t.scalar();

    const QString caixa = QStringLiteral(
        "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO, "
        "QUANTIDADE, DATA_VALIDADE, CODIGO_ALMOXARIFADO, CANCELADO, EXPEDIDO, ID_PALLET, ID_TABELA_PCP) VALUES (:V1, "
        ":V2, :V3, :V4, :V5, 1, :V6, 10, 0, 0, :V7, :V8)");
    const QVariant semPallet(QMetaType::fromType<qlonglong>());
    auto numero = [](int id) { return QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0')); };
    const double tendal[] = {10.2, 11.4, 9.8};
    for (int i = 0; i < 3; ++i)
        exec(caixa, {96101 + i, numero(96101 + i), ontem, 2, tendal[i], validade, 96001, semPallet});
    for (int i = 0; i < 36; ++i)
        exec(caixa, {96201 + i, numero(96201 + i), ontem, 1, 15.0 + (i * 37 % 100) / 10.0, validade, 96002, semPallet});
    const double agrupado[] = {5.0, 5.0, 6.5, 4.25};
    for (int i = 0; i < 4; ++i)
        exec(caixa, {96301 + i, numero(96301 + i), ontem.addDays(-1).addSecs(60 * i), 1, agrupado[i], validade,
                     semPallet, tabela.isNull() ? semPallet : tabela});
}
