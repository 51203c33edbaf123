// compile.cpp -- the compile pipeline.
#include "compile.h"

// The exporter list arrives with the compile commands; until then it is empty.
int BuildExporterMenu(HMENU) { return 0; }
