#pragma once
// The balance of a tracked reception item: what was received under it, what production made from it and what is
// left to produce, in exact grams. The production label generator checks a label's weight against it. Reads only;
// any thread with its own connection.
#include "platform/Database.h"
#include "weighing/core/Peso.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

struct TRastreioOrigem {
    QVariant idOrdemRecebimento; // the reception
    QDateTime dataRecebimento;
    qlonglong idRastreioOrigem = 0;
    Peso pesoRecepcionado; // boxes entered with a reception item
    Peso pesoProduzido;    // boxes produced on a production table, returns left out
    Peso saldoProduzir;    // received minus produced
    QString unidadeMedida; // the received product's unit
};

// Fills `r` for tracked item `idRastreioOrigem`; false (and `r` untouched) when the item does not exist or its
// reception is ignored.
bool carregarRastreioOrigem(Database& db, TRastreioOrigem& r, qlonglong idRastreioOrigem);
