// handlers_frame.h -- the frame's own commands: tool bars, the dock test, defined in handlers_frame.cpp.
#pragma once

void CmHack();
void CmBar1();
void CmBar2();
