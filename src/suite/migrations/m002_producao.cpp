/*
 * Runs no statements, so this migration leaves the schema unchanged.
 */
#include "suite/Schema.h"

void migracao002Producao(Schema&) {}
