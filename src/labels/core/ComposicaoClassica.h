#pragma once
// Classic label layouts: the database composes the label. Each layout field becomes one expression of a select
// wrapped around the layout's data query (TO_CHAR with the field's mask, RPAD to its width in fixed records); the
// result's columns, grouped by record, are the label's lines. The station and the label generator use it with small
// differences (the variant). Runs on whichever thread owns the database component it is given.
#include "labels/core/ConsultaEtiqueta.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

enum class VarianteComposicao { Estacao, Gerador };

// One row of the layout's field query.
struct CampoLayout {
    QString tipo, formato, conteudo;
    QVariant tamanho, ordemRegistro, fixo, eliminaEspacoVazio;
    QVariant idCampo; // ID_LAYOUT_EXP_CAMPO, named in messages
};

using ParametrosEtiqueta = QList<QPair<QString, QVariant>>;

// Appends the field's expression to `TempSQL` (the select list being built). A variable field is matched to the
// data query's column ignoring case and written with the column's real name; a column of no usable class adds
// nothing (at the station a long-text column neither). Generator: a field of TIPO "U" sets `Impressaodll`.
// Throws Erro when the column does not exist or the field's width or record order is not a number.
void montarExpressaoCampo(const CampoLayout& campo, VarianteComposicao variante, const ConsultaEtiqueta& dados,
                          QString& TempSQL, bool& Impressaodll);

// The layout's fields in record order then field order.
QList<CampoLayout> camposLayout(Database& db, double idLayout, VarianteComposicao variante);
// The layout's data query text (column SQL).
QString sqlLayout(Database& db, double idLayout);
// Both in one statement: the data query text (empty when the layout does not exist) and the fields.
struct LayoutClassico {
    QString sql;
    QList<CampoLayout> campos;
};
LayoutClassico lerLayoutClassico(Database& db, double idLayout, VarianteComposicao variante);

struct EtiquetaClassica {
    QString sql;             // the label query that ran
    int linhasDados = 0;     // rows of the label query
    bool textoUnico = false; // generator's single-text mode (a "U" field)
    QStringList linhas;      // line mode: the lines, already trimmed, without line breaks
    QString texto;           // single-text mode: the whole label
};

// Composes a classic label over `sqlDados` with the parameter values; an empty data query is refused with the
// layout's message. The fields are read unless `campos` brings them (lerLayoutClassico).
EtiquetaClassica comporEtiquetaClassica(Database& db, double idLayout, const QString& sqlDados,
                                        const ParametrosEtiqueta& parametros, VarianteComposicao variante,
                                        const QList<CampoLayout>* campos = nullptr);

// A composed line as it is written: blanks and control characters (code 32 or below) removed at both ends.
QString linhaEtiqueta(const QString& texto);
