// handlers_compile.h -- the leak trail and portal file commands, defined in handlers_compile.cpp.
#pragma once

void CmShowLeaks();
void CmStopLeaks();
void CmShowPortals();
void CmStopPortals();
