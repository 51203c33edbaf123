// wprogram.h -- the program's values that the window objects read: the module, the height and font
// of the own-drawn tool-window captions, and the flag that lets the standing windows close.
#pragma once
#include <windows.h>

extern HINSTANCE hInstance;
// The own-drawn tool-window captions: height in pixels and font, made with the MDI client.
extern int CaptionHeight;
extern HFONT g_hCaptionFont;
// Set when the program exits; until then the standing tool windows refuse to close.
extern int KillAllWindows;
