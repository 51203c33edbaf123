// util.h -- Win32 utilities of the windowed code: bitmaps loaded from files.
#pragma once
#include "path.h"

struct HBITMAP__;
typedef HBITMAP__* HBITMAP;

// A .bmp file as a bitmap the caller owns; null when it cannot be loaded. Bit 0 of flags
// asks for the button greys to follow the system colours.
HBITMAP load_bitmap(Path file, int flags);
