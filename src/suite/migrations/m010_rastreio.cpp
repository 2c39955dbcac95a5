#include "suite/Schema.h"

// Traceability behind a label: slaughter days and age classes, origins allowed per destination, disqualification
// reasons and the carcass anomalies that raise them, chamber openings with their pH readings, the origins and
// slaughter lots of a production order, tracked reception items and the blocking history of boxes.
void migracao010Rastreio(Schema& s)
{
    s.exec(QStringLiteral("CREATE TABLE VALTA_PEC.DIA (ID_DIA INTEGER PRIMARY KEY, NUMERO_DIA VARCHAR(10))"));
    s.exec(QStringLiteral("CREATE TABLE VALTA_PEC.IDADE (ID_IDADE INTEGER PRIMARY KEY, DESCRICAO VARCHAR(60), "
                          "MESES_INICIO INTEGER, MESES_FIM INTEGER)"));
    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.LOTE_ABATE ADD COLUMN ID_DESTINO_ABATE INTEGER"));
    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.LOTE_ABATE ADD COLUMN DATA_ABATE TIMESTAMP"));
    // Minimum pH of a destination beside the maximum (LIMITE_PH, LIMITE_PH_MATURADO) it already has.
    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.DESTINO_ABATE ADD COLUMN LIMITE_PH_MINIMO NUMERIC(5,2)"));
    s.exec(QStringLiteral("ALTER TABLE VALTA_PEC.DESTINO_ABATE ADD COLUMN LIMITE_PH_MATURADO_MINIMO NUMERIC(5,2)"));

    // Which origins (themselves DESTINO_ABATE rows) a destination accepts, with the Chile classifications it
    // allows as a ';'-separated list.
    s.exec(QStringLiteral(
        "CREATE TABLE VALTA_PEC.DESTINO_ABATE_PROCEDENCIA (ID_DESTINO_ABATE INTEGER NOT NULL, ID_DESTINO_PROCEDENCIA "
        "INTEGER NOT NULL, PERMITIR INTEGER DEFAULT 1, EXIGE_CLASSIFICACAO_CHILE INTEGER DEFAULT 0, "
        "CLASSIFICACOES_PERMITIDAS VARCHAR(200), PRIMARY KEY (ID_DESTINO_ABATE, ID_DESTINO_PROCEDENCIA))"));
    s.exec(QStringLiteral("CREATE TABLE VALTA_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE INTEGER NOT NULL, "
                          "ID_MOTIVO INTEGER NOT NULL, MOTIVO_DESCLASSIFICACAO VARCHAR(100), DESCLASSIFICA INTEGER "
                          "DEFAULT 0, PRIMARY KEY (ID_DESTINO_ABATE, ID_MOTIVO))"));
    // BANDA: 'A' or 'B' for one side, 'AB' for the whole carcass.
    s.exec(QStringLiteral("CREATE TABLE VALTA_PEC.HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA INTEGER PRIMARY KEY, "
                          "ID_REGISTRO_ABATE INTEGER NOT NULL, BANDA VARCHAR(2), ID_MOTIVO INTEGER NOT NULL)"));
    // The slaughter lots disqualified for a destination (read by the disqualification routine).
    s.exec(QStringLiteral("CREATE TABLE VALTA_PEC.LOTE_ABATE_DESCLASSIFICADO (ID_LOTE_ABATE INTEGER NOT NULL, "
                          "ID_DESTINO_ABATE INTEGER NOT NULL, PRIMARY KEY (ID_LOTE_ABATE, ID_DESTINO_ABATE))"));
    s.exec(QStringLiteral(
        "CREATE TABLE VALTA_PEC.HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA INTEGER PRIMARY KEY, "
        "ID_REGISTRO_ABATE INTEGER NOT NULL, NUMERO_CAMARA INTEGER, DESCRICAO_CAMARA VARCHAR(60), "
        "DATA_FECHAMENTO_CAMARA TIMESTAMP, DATA_ABERTURA_CAMARA TIMESTAMP, MATURACAO INTEGER DEFAULT 0, VALOR_PH "
        "NUMERIC(5,2))"));

    s.exec(QStringLiteral("CREATE TABLE VALTA_PCP.ORDEM_PRODUCAO_PROCEDENCIA (ID_ORDEM_PRODUCAO INTEGER NOT NULL, "
                          "ID_DESTINO_ABATE INTEGER NOT NULL, PRIMARY KEY (ID_ORDEM_PRODUCAO, ID_DESTINO_ABATE))"));
    s.exec(QStringLiteral("CREATE TABLE VALTA_PCP.ORDEM_PRODUCAO_LOTE (ID_ORDEM_PRODUCAO INTEGER NOT NULL, "
                          "ID_LOTE_ABATE INTEGER NOT NULL, PRIMARY KEY (ID_ORDEM_PRODUCAO, ID_LOTE_ABATE))"));
    s.exec(QStringLiteral(
        "CREATE TABLE VALTA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO INTEGER PRIMARY KEY, "
        "ID_RECEPCAO_PRODUTO INTEGER, ID_ITEM_RECEPCAO_PRODUTO INTEGER, DESCRICAO VARCHAR(100), IGNORAR_RECEPCAO "
        "INTEGER DEFAULT 0)"));

    s.exec(QStringLiteral(
        "CREATE TABLE VALTA_PCP.HISTORICO_BLOQUEIO_LOTE_ENTRADA (ID_HISTORICO_BLOQUEIO INTEGER PRIMARY KEY, "
        "ID_LOTE_ENTRADA INTEGER NOT NULL, SETOR VARCHAR(60), MOTIVO VARCHAR(200), DATA_BLOQUEIO TIMESTAMP)"));
    s.exec(QStringLiteral(
        "CREATE VIEW VALTA_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA AS SELECT H.ID_LOTE_ENTRADA, H.SETOR, H.MOTIVO, "
        "'Operação não permitida! Esse produto foi bloqueado pelo setor ' || COALESCE(H.SETOR, '') || "
        "'. Motivo: ' || COALESCE(H.MOTIVO, '') || '! Verifique!' MENSAGEM_ERRO, "
        "'Operação não permitida! Esse produto foi bloqueado pelo setor ' || COALESCE(H.SETOR, '') || "
        "' dentro deste Pallet. Motivo: ' || COALESCE(H.MOTIVO, '') || '! Verifique!' MENSAGEM_ERRO_PALLET FROM "
        "VALTA_PCP.HISTORICO_BLOQUEIO_LOTE_ENTRADA H WHERE H.ID_HISTORICO_BLOQUEIO = (SELECT "
        "MAX(H2.ID_HISTORICO_BLOQUEIO) FROM VALTA_PCP.HISTORICO_BLOQUEIO_LOTE_ENTRADA H2 WHERE H2.ID_LOTE_ENTRADA "
        "= H.ID_LOTE_ENTRADA)"));

    // The automatic-quarter rule of a product (the suite's PRODUTO_QUARTEIO_AUTOMATICO reads it).
    s.exec(QStringLiteral("ALTER TABLE VALTA_VEN.PRODUTO ADD COLUMN QUARTEIO_AUTOMATICO INTEGER DEFAULT 0"));
}
