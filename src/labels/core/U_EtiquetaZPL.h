#pragma once
// Template labels: a layout's printer-language text per printer resolution, with <<COLUMN>> and
// <<UNICODE COLUMN>> placeholders filled from each row of the layout's data query. Runs on a label generator's
// worker thread, on the database it names; touches no window.
#include "platform/Database.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// Data types a template parameter is bound as (the codes appear in the parameter error message).
enum TFieldType { ftString = 1, ftInteger = 3, ftFloat = 6, ftDateTime = 11 };

struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;
    TFieldType tipoDados = ftString;
};

// Owns its records: Add() takes a record the caller allocated; the list frees them all.
class TParametrosEtiquetaList
{
public:
    int Add(TParametrosEtiqueta* parametro);
    TParametrosEtiqueta* Get(int indice) const;
    // First entry whose name equals `ParamName` ignoring case; null when none does.
    TParametrosEtiqueta* GetParam(const QString& ParamName) const;
    TParametrosEtiqueta* Items(int indice) const { return Get(indice); }
    TParametrosEtiqueta* Params(const QString& nome) const { return GetParam(nome); }
    int Count() const { return int(itens_.size()); }

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> itens_;
};

// Prints one label per row of the template layout `idLayout` to `porta`, stamping the layout's use after each.
// `sql` replaces the layout's data query when not empty; `resolucao` "1", "2" or "3" (empty: the station's
// setting). Throws Erro with the operator's message; returns true when every row was sent.
bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList& parametros, const QString& porta, const QString& sql,
                         const QString& resolucao, double idLayout, Database& banco = Database::dataBase());

// Replaces every placeholder of the row's columns in a template (the template rules: an exact-case search, then a
// replacement that ignores case). Exposed for the command-line tool.
class ConsultaEtiqueta;
QString preencherModelo(const QString& modelo, const ConsultaEtiqueta& consulta, int linha);
