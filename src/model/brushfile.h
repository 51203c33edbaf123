// brushfile.h -- the brush fragment commands.
#pragma once

void CmLoadBrushes();
void CmFileSaveSel();
