#include "suite/Schema.h"

// Graphic packages for label printers: the packages, their files (the file's whole text) and one row per file
// sent to a printer.
void migracao013PacotesGrf(Schema& s)
{
    s.exec(QStringLiteral("CREATE TABLE VALTA_PCP.PACOTE_GRF (ID_PACOTE_GRF INTEGER PRIMARY KEY, DESCRICAO "
                          "VARCHAR(100))"));
    s.exec(QStringLiteral("CREATE TABLE VALTA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF INTEGER PRIMARY KEY, ID_PACOTE_GRF "
                          "INTEGER NOT NULL, NOME_ARQUIVO VARCHAR(254), ARQUIVO TEXT)"));
    s.index(QStringLiteral("VALTA_PCP.ARQUIVOS_GRF"), QStringLiteral("IX_ARQUIVOS_GRF_PACOTE"),
            QStringLiteral("ID_PACOTE_GRF"));
    s.exec(QStringLiteral(
        "CREATE TABLE VALTA_PCP.ARQUIVOS_GRF_IMPRESSAO (ID_ARQUIVOS_GRF_IMPRESSAO INTEGER PRIMARY KEY, "
        "ID_ARQUIVOS_GRF INTEGER, DESCRICAO_PACOTE VARCHAR(100), NOME_ARQUIVO VARCHAR(254), DATA_IMPRESSAO "
        "TIMESTAMP, USUARIO_IMPRESSAO VARCHAR(30), ESTACAO_TRABALHO VARCHAR(60), PORTA_IMPRESSAO VARCHAR(254))"));
    s.sequence(QStringLiteral("VALTA_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO"));
}
