// zekresp_native.cpp -- the native build has no image list: no command gets a tool-bar image.
#include "zekresp.h"

int Ccmd_LoadImage(const ccmd_s*) { return -1; }
