#pragma once
// The local computer's clock, replaceable in tests that need an exact instant.
#include <QDateTime>
#include <functional>

QDateTime relogioLocal();
void setRelogioLocalParaTeste(std::function<QDateTime()> clock); // empty function restores the real clock

// The database server's clock: the one every station of the plant agrees on.
class Database;
QDateTime relogioServidor(Database& db);
