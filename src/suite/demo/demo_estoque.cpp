#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/demo/ExecutaDemo.h"

// Raw material in stock for the demo's deboning line: boxes printed with a 20-character code (the box number is
// its last 10 characters, after a 3-digit factory code), a carcass slaughtered yesterday with its hindquarter in
// stock under its 16-position quarter code. Box 0000004711 holds the product of the line's first order and is
// accepted there; 0000004712 holds another product; 0000004713 was consumed (cancelled).
void demoEstoque(DemoContext& ctx)
{
    Query q(ctx.db, ctx.dialect);
    const auto exec = executorDemo(q);
    const QDate hoje = ctx.hoje.isValid() ? ctx.hoje.date() : QDate::currentDate();
    const QDateTime ontem(hoje.addDays(-1), QTime(0, 0));
    const QDateTime validade(hoje.addDays(30), QTime(0, 0));

    exec(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, "
                        "CAMPO_CHAVE) VALUES (51, 'ETIQUETA DE CAIXA - 20 POSIÇÕES', 20)"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                        "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (51, 51, "
                        "'NUMERO_CAIXA', 11, 10), (52, 51, 'CODIGO_FABRICA', 8, 3)"));

    exec(QStringLiteral("INSERT INTO VALTA_PEC.IDADE (ID_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) VALUES (951, "
                        "'ATÉ 24 MESES', 0, 24), (952, 'DE 24 A 36 MESES', 24, 36)"));
    exec(QStringLiteral("INSERT INTO VALTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_CARCACA_PESAGEM, DATA_ABATE, "
                        "ID_ESPECIE, ID_LOTE_ABATE, SEQUENCIA_ABATE, ID_IDADE, NUMERO_BRINCO, RESULTADO_CLASSIFICACAO, "
                        "CODIGO_EMPRESA) VALUES (95001, 1001, :V1, 1, 1, 7, 951, 'BR0001', 'EX', 1)"),
         {ontem});
    const char* const caixas =
        "INSERT INTO VALTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO, "
        "QUANTIDADE, DATA_VALIDADE, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, CANCELADO, DATA_ABATE, QUARTEIO) "
        "VALUES (:V1, :V2, :V3, :V4, :V5, 1, :V6, 10, NULL, :V7, :V3, :V8)";
    exec(QString::fromLatin1(caixas), {95001, QStringLiteral("0000004711"), ontem, 1, 18.45, validade, 0, 0});
    exec(QString::fromLatin1(caixas), {95002, QStringLiteral("0000004712"), ontem, 2, 22.1, validade, 0, 0});
    exec(QString::fromLatin1(caixas), {95003, QStringLiteral("0000004713"), ontem, 1, 17.9, validade, 1, 0});
    exec(QString::fromLatin1(caixas), {95004, QStringLiteral("R000000009500111"), ontem, 1, 82.3, validade, 0, 1});
    exec(QStringLiteral("INSERT INTO VALTA_PCP.QUARTEIO (ID_QUARTEIO, CODIGO_ALMOXARIFADO, SEQUENCIAL_PRODUTO, "
                        "ID_CARCACA_PESAGEM, DATA_MOVIMENTACAO, PESO, ID_REGISTRO_ABATE, BANDA, TIPO_PECA, "
                        "ID_LOTE_ENTRADA) VALUES (95001, 10, 1, 1001, :V1, 82.3, 95001, 1, 1, 95004)"),
         {ontem});
}
