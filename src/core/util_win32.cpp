// util_win32.cpp -- Win32 utilities of the windowed code.
#include "util.h"
#include <windows.h>

// Loads the file as it is; converting it to a 24-bit DIB and recolouring the button greys
// come with the rest of the shell and bitmap utilities.
HBITMAP load_bitmap(Path file, int) {
  return (HBITMAP)LoadImageA(nullptr, file.text, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
}
