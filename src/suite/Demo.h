#pragma once
// Demo plant data loaded by `pesagem-db init --demo`: a small plant by default, a plant-sized one for benchmarks.
#include "platform/Dialect.h"

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>

struct DemoContext {
    QSqlDatabase db;
    const Dialect& dialect;
    bool plant = false;      // plant-sized data set (a year of orders, about a million weighings)
    QByteArray logoPng;      // the demo company's logo
    QDateTime hoje;          // the day the demo's orders are for (server clock at load time)
};

void loadDemo(DemoContext& ctx);
