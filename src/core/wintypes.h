// wintypes.h -- the few Win32 value types that portable code shares with the windowed code.
// Layout-compatible with <windows.h>, so portable headers need not include it.
#pragma once
#include <cstdint>

#ifdef _WIN32
typedef unsigned long COLORREF;   // same type as the Win32 typedef (DWORD)
#else
typedef uint32_t COLORREF;
#endif
struct HFONT__;
typedef HFONT__* HFONT;
struct HMENU__;
typedef HMENU__* HMENU;

// A DIB colour-table entry (blue, green, red, 0), byte for byte an RGBQUAD.
struct rgbquad_t {
  uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

inline COLORREF MakeColor(int r, int g, int b) {
  return (COLORREF)((r & 255) | (g & 255) << 8 | (b & 255) << 16);
}
