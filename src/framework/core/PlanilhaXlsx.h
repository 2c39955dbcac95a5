#pragma once
// A dataset written as an .xlsx workbook: a header row of field names, then one row per record with numbers as
// numbers, whole numbers as integers and dates as date cells (shown "dd/mm/yyyy", with the time when a value has
// one). Throws Erro with the writer's reason when the file cannot be written.
#include <QString>

class Dataset;

struct OpcoesPlanilha {
    QString aba = QStringLiteral("Relatório");
    int colunas = 0;              // the first n fields; 0: every field
    bool textoConvertido = false; // texts that read as numbers or dates ("dd/MM/yyyy") become numbers or dates
    bool larguraAjustada = false; // each column as wide as its longest name (+3) or value (+5)
};

void GravaPlanilha(const Dataset& dados, const QString& caminho, const OpcoesPlanilha& opcoes = {});
