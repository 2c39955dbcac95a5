/*
 * Leaves the schema as it is, since its body is empty.
 */
#include "suite/Schema.h"

void migracao003Dispositivos(Schema&) {}
