// brushmerge.h -- the brush merging and leak sealing commands.
#pragma once

void CmLeakTest();
void CmMergeBrushes();
