// handlers_windows.h -- the commands that show a window, defined in handlers_windows.cpp.
#pragma once

void CmToggleConsole();
void CmShowKeyMappings();
void CmMonsterWindow();
void CmBrushWindow();
