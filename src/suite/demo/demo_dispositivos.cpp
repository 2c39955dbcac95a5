#include "suite/Demo.h"

void demoDispositivos(DemoContext&) {}
