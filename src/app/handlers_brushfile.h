// handlers_brushfile.h -- the commands that save the selection as a .bru fragment and load one.
#pragma once

void CmFileSaveSel();
void CmLoadBrushes();
