// brushmerge.cpp -- the brush merging and leak sealing commands.
// Each returns at once until its command is built.
#include "brushmerge.h"

void CmLeakTest() {}
void CmMergeBrushes() {}
