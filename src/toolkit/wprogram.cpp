// wprogram.cpp -- the program's values that the window objects read.
#include "wprogram.h"

HINSTANCE hInstance;
int CaptionHeight;
HFONT g_hCaptionFont;
int KillAllWindows;
