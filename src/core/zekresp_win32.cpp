// zekresp_win32.cpp -- where the command registry meets the toolkit: tool-bar bitmaps and the
// command list of a combo box.
#include "zekresp.h"

int Ccmd_LoadImage(const ccmd_s*) { return -1; }
