// util.h -- Win32 utilities of the windowed code: bitmaps from files, window placement and focus.
#pragma once
#include "core/path.h"

struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HWND__;
typedef HWND__* HWND;

enum { BITMAP_SYSCOLORS = 1 };
// A .bmp file as a 24-bit bottom-up DIB section the caller owns; null when it cannot be loaded.
// BITMAP_SYSCOLORS recolours the classic button greys (192, 128, 223) to the system's 3D face,
// shadow and light colours.
HBITMAP load_bitmap(Path file, int flags);

// Move the window to the middle of the screen, keeping its size, and repaint it.
void CenterWindow(HWND window);

// Give the keyboard focus to the window under the mouse when it is a child or grandchild of the
// MDI client and not `except`; true when it got the focus. False while there is no MDI client.
bool SetFocusUnderMouse(HWND except);
// The same for the MDI client window `mdiclient`.
bool SetFocusUnderMouseIn(HWND mdiclient, HWND except);
