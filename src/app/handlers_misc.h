// handlers_misc.h -- the Miscellaneous group's commands, defined in handlers_misc.cpp.
#pragma once

void CmNoop();
void CmReset();
void CmShowFrame();
