// brushfile.cpp -- the brush fragment commands.
// Each returns at once until its command is built.
#include "brushfile.h"

void CmLoadBrushes() {}
void CmFileSaveSel() {}
