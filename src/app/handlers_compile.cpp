// handlers_compile.cpp -- export, compile and the leak and portal files.
// Each handler returns at once until its command is built.
#include "handlers.h"

void CmShowLeaks() {}
void CmStopLeaks() {}
void CmShowPortals() {}
void CmStopPortals() {}
