#include "suite/Demo.h"

void demoProducao(DemoContext&) {}
