// handlers_windows.h -- the console toggle and the key list, defined in handlers_windows.cpp.
#pragma once

void CmToggleConsole();
void CmShowKeyMappings();
