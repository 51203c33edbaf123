// handlers_merge.h -- the brush merge and leak search commands.
#pragma once

void CmMergeBrushes();
void CmLeakTest();
