#include "suite/Schema.h"

void migracao004Usuarios(Schema&) {}
