// handlers_frame.cpp -- the frame's own commands: exit, tool bars, the dock test.
// Each handler returns at once until its command is built.
#include "handlers_frame.h"

void CmHack() {}
void CmBar1() {}
void CmBar2() {}
