#include "suite/Demo.h"

void demoUsuarios(DemoContext&) {}
