// toolbars.h -- the frame's rebar and tool bars from settings\zekbars.cfg, with the texture list
// and the make button, and the commands that show and hide the bars.
#pragma once
#include "toolkit/wutil.h"

extern WRebar* rebar;
extern WToolbar** cbars;   // barCount bars; null until the file is read

// The replaced window procedure of the bar that holds the texture list: the list measures and
// draws its own entries and hears its own notifications; the rest goes to the bar's old procedure.
LRESULT CALLBACK tbWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Show or hide bar `index` (0-based); nothing without a rebar or beyond the bars. The handler
// of the numbered bar commands.
void CmToggleBar(int index);
// The dock test: the three plan views and the 3D view docked into a new window.
void CmHack();

// The enablers' states on the tool-bar buttons of a command.
void Bars_EnableButton(int id, bool enable);
void Bars_CheckButton(int id, bool check);
// The bars, the rebar and the controls on them are destroyed (the frame's destructor).
void Bars_Destroy();

// The make list's entries, in their order.
enum { MAKE_ENTRIES = 13 };
extern const char* const make_entries[MAKE_ENTRIES];
