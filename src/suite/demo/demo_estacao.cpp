#include "platform/Errors.h"
#include "platform/Query.h"
#include "suite/Demo.h"
#include "suite/demo/ExecutaDemo.h"

#include <QSet>

// What the weighing station needs beside production and devices: weighing rights for the demo users and the
// loading login, species with weight ranges, typifications, qualities, two containers, the families' raw
// materials and lots, lot permissions, stores with addresses for the lines, label numbering and the returns
// store. The default deboning line's first open order of its started table is weighed on the scale (no slaughter
// date), so the station opens in "Balança" on the TCP scale.
namespace
{

QString usuarioConexao(DemoContext& ctx)
{
    if (ctx.dialect.kind() == DialectKind::PostgreSQL) {
        Query q(ctx.db, ctx.dialect, QStringLiteral("SELECT UPPER(CURRENT_USER)"));
        return q.scalar().toString();
    }
    return qEnvironmentVariable("USER", QStringLiteral("VALTA")).trimmed().toUpper();
}

// The demo products' families, by the first two digits of the product code.
int familiaDoCodigo(const QString& codigo)
{
    const QString p = codigo.left(2);
    return p == QLatin1String("10")   ? 1
           : p == QLatin1String("11") ? 2
           : p == QLatin1String("20") ? 3
           : p == QLatin1String("30") ? 4
                                      : 0;
}

} // namespace

void demoEstacao(DemoContext& ctx)
{
    Query q(ctx.db, ctx.dialect);
    const auto exec = executorDemo(q);

    // Weighing rights: the supervisor may do everything, the operator weighs on the scale and by reader only.
    struct Direito {
        QString usuario, nome;
        int manual, automatica, pesagemManual, leitor, segundaVia;
    };
    QList<Direito> direitos{{QStringLiteral("SUPERVISOR"), QStringLiteral("Supervisor de Produção"), 1, 1, 1, 1, 1},
                            {QStringLiteral("OPERADOR"), QStringLiteral("Operador de Balança"), 0, 1, 0, 1, 0}};
    const QString conexao = usuarioConexao(ctx);
    if (conexao != QLatin1String("SUPERVISOR") && conexao != QLatin1String("OPERADOR"))
        direitos.append({conexao, QStringLiteral("Usuário da estação"), 1, 1, 1, 1, 1});
    int id = 0;
    for (const Direito& d : direitos)
        exec(QStringLiteral("INSERT INTO VALTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, NOME, "
                            "PERMITE_PESAGEM_DESOSSA_MANUAL, PERMITIR_PESAGEM_DESOSSA_AUT, PESAGEM_DESOSSA_MANUAL, "
                            "PESAGEM_DESOSSA_LEITOR, PERMITE_IMPRESSAO_2_VIA) VALUES (:V1, :V2, :V3, :V4, :V5, :V6, "
                            ":V7, :V8)"),
             {++id, d.usuario, d.nome, d.manual, d.automatica, d.pesagemManual, d.leitor, d.segundaVia});

    exec(QStringLiteral("INSERT INTO VALTA_PEC.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, HABILITADO_UE) VALUES "
                        "(1, 1, 0), (2, 2, 1)"));
    exec(QStringLiteral("INSERT INTO VALTA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 'BOVINO'), (2, "
                        "'SUÍNO')"));
    exec(QStringLiteral("INSERT INTO VALTA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, "
                        "DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (1, 1, 'LEVE', 0, 180), (2, 1, 'MÉDIO', 180.001, "
                        "270), (3, 1, 'PESADO', 270.001, 600), (4, 2, 'LEVE', 0, 80), (5, 2, 'PESADO', 80.001, 200)"));
    exec(QStringLiteral("INSERT INTO VALTA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, SIGLA, DESCRICAO) VALUES (1, "
                        "'M', 'MACHO INTEIRO'), (2, 'C', 'MACHO CASTRADO'), (3, 'F', 'FÊMEA')"));
    exec(QStringLiteral("INSERT INTO VALTA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
                        "'PADRÃO'), (2, 'EXPORTAÇÃO'), (3, 'DESCLASSIFICADA')"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.RECIPIENTE_INDUSTRIAL (ID_RECIPIENTE_INDUSTRIAL, CODIGO, DESCRICAO, "
                        "PESO) VALUES (1, 'CX20', 'CAIXA PLÁSTICA 20 KG', 1.8), (2, 'CR01', 'CARRINHO INOX', 32.5)"));

    // Every product gets a material of its own; the material belongs to the product's family.
    exec(QStringLiteral("UPDATE VALTA_VEN.PRODUTO SET CODIGO_MATERIAL = 5000 + SEQUENCIAL_PRODUTO WHERE "
                        "CODIGO_MATERIAL IS NULL"));
    QList<std::pair<int, int>> materiais;
    q.sql(QStringLiteral("SELECT CODIGO_PRODUTO, CODIGO_MATERIAL FROM VALTA_VEN.PRODUTO ORDER BY "
                         "SEQUENCIAL_PRODUTO"))
        .exec();
    while (q.next())
        if (const int f = familiaDoCodigo(q.text(QStringLiteral("CODIGO_PRODUTO"))))
            materiais.append({f, q.value(QStringLiteral("CODIGO_MATERIAL")).toInt()});
    q.finish();
    for (const auto& [familia, material] : materiais)
        exec(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES (:V1, "
                            ":V2)"),
             {familia, material});

    // The demo lots serve every family and both species, for the demo users and the loading login.
    QList<int> lotes;
    q.sql(QStringLiteral("SELECT ID_PARAMETRO_LOTE FROM VALTA_PCP.PARAMETRO_LOTE ORDER BY ID_PARAMETRO_LOTE")).exec();
    while (q.next())
        lotes << q.value(0).toInt();
    q.finish();
    QSet<QString> usuarios{QStringLiteral("SUPERVISOR"), QStringLiteral("OPERADOR"), conexao};
    exec(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_LOTE SET ORIGEM = 'P', OPERACAO = 'N'"));
    for (int lote : lotes) {
        for (int familia = 1; familia <= 4; ++familia)
            exec(QStringLiteral("INSERT INTO VALTA_PCP.FAMILIA_LOTE (ID_PARAMETRO_LOTE, ID_FAMILIA) VALUES (:V1, "
                                ":V2)"),
                 {lote, familia});
        for (int especie = 1; especie <= 2; ++especie)
            exec(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_LOTE_ESPECIE (ID_PARAMETRO_LOTE, ID_ESPECIE_GADO) "
                                "VALUES (:V1, :V2)"),
                 {lote, especie});
        for (const QString& u : usuarios)
            exec(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_LOTE_USUARIO (ID_PARAMETRO_LOTE, USUARIO) VALUES "
                                "(:V1, :V2)"),
                 {lote, u});
    }

    // Stores of the lines (10 deboning, 20 processed) and the returns store.
    exec(QStringLiteral("INSERT INTO VALTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO, "
                        "DEVOLUCAO) VALUES (10, 1, 'PRODUÇÃO DESOSSA', 0), (20, 1, 'INDUSTRIALIZADOS', 0), (30, 1, "
                        "'DEVOLUÇÃO - QUALIDADE', 1)"));
    exec(QStringLiteral("INSERT INTO VALTA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, "
                        "DESCRICAO, BUSCA) VALUES (101, 10, 'CÂMARA 1 - RUA A', 'C1A'), (102, 10, 'CÂMARA 1 - RUA "
                        "B', 'C1B'), (103, 10, 'ANTECÂMARA DESOSSA', 'A00'), (201, 20, 'INDUSTRIALIZADOS - "
                        "EXPEDIÇÃO', 'I01'), (301, 30, 'DEVOLUÇÃO', 'D01')"));
    exec(QStringLiteral("INSERT INTO VALTA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO_DEVOLUCAO) VALUES (1, "
                        "30), (2, 30)"));
    exec(QStringLiteral("INSERT INTO VALTA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, FORMATO_NUMERO_CAIXA, "
                        "IMPRIME_EMPRESA) VALUES (1, NULL, 0), (2, NULL, 1)"));
    exec(QStringLiteral("UPDATE VALTA_FIS.EMPRESA SET SIF = CASE CODIGO_EMPRESA WHEN 1 THEN '1234' ELSE '5678' END"));
    exec(QStringLiteral("UPDATE VALTA.CONFIG_VALTA SET VERSAO_CONTROLE_ESTOQUE = 1, IMPRIMIR_ETQ_QUARTEIO = 1"));

    // The order the station opens on: weighed on the scale, no slaughter date.
    const QDate hoje = ctx.hoje.isValid() ? ctx.hoje.date() : QDate::currentDate();
    q.sql(QStringLiteral(
              "UPDATE VALTA_PCP.ORDEM_PRODUCAO SET DATA_ABATE = NULL WHERE ID_ORDEM_PRODUCAO = (\n"
              "SELECT MIN(O.ID_ORDEM_PRODUCAO) FROM VALTA_PCP.ORDEM_PRODUCAO O\n"
              "  JOIN VALTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
              "  JOIN VALTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
              "  JOIN VALTA_PCP.V_SITUACAO_TABELA_PCP V ON V.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
              " WHERE L.ID_LINHA_PRODUCAO = (SELECT MIN(LP.ID_LINHA_PRODUCAO) FROM VALTA_PCP.LINHA_PRODUCAO LP\n"
              "                               WHERE LP.CODIGO_EMPRESA = 1 AND LP.TIPO_PROCESSO = 'D')\n"
              "   AND L.FORMA_ENTRADA_PADRAO = 'B' AND T.DATA_PROGRAMACAO = :DIA\n"
              "   AND V.SITUACAO_TABELA_PCP = 'Iniciada' AND V.SITUACAO_HISTORICO = 'A'\n"
              "   AND O.SITUACAO = 'P' AND O.SEQUENCIAL_PRODUTO IS NOT NULL AND O.ID_PARAMETRO_LOTE IS NOT NULL)"))
        .bind(QStringLiteral("DIA"), QDateTime(hoje, QTime(0, 0)))
        .exec();
    if (q.numRowsAffected() != 1)
        throw Erro(QStringLiteral("Demo: a linha padrão não tem ordem iniciada para a estação"));
}
