/*
 * Inserts the first demo rows: two companies, the configuration row and box label layout 1. It
 * must run before demoEstacao, whose updates of the company and configuration rows would otherwise
 * match nothing.
 */
#include "platform/Query.h"
#include "suite/Demo.h"

void demoBase(DemoContext& ctx)
{
    Query q(ctx.db, ctx.dialect);
    // An empty logo is bound as a null of byte array type, so the column gets NULL rather than a
    // zero-length image.
    q.sql(QStringLiteral("INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, LOGOTIPO) "
                         "VALUES (:C, :R, :F, :L)"))
        .bind(QStringLiteral("C"), 1)
        .bind(QStringLiteral("R"), QStringLiteral("Frigorífico Vale Verde Ltda"))
        .bind(QStringLiteral("F"), QStringLiteral("Vale Verde"))
        .bind(QStringLiteral("L"),
              ctx.logoPng.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(ctx.logoPng))
        .exec();
    q.sql(QStringLiteral("INSERT INTO VALTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA) VALUES "
                         "(2, 'Frigorífico Vale Verde - Filial Norte', 'Vale Verde Norte')"))
        .exec();
    q.sql(QStringLiteral("INSERT INTO VALTA.CONFIG_VALTA (ID_CONFIG, VERSAO_CONTROLE_ESTOQUE, UTILIZA_RENDIMENTO) "
                         "VALUES (1, 1, 1)"))
        .exec();
    q.sql(QStringLiteral("INSERT INTO VALTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES (1, 'Etiqueta "
                         "caixa desossa', 1)"))
        .exec();
}
