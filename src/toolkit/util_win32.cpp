// util_win32.cpp -- Win32 utilities of the windowed code: bitmaps, window placement and focus.
#include "toolkit/util.h"
#include "core/sysui.h"
#include <windows.h>

// Each exact grey of the classic button palette and the system colour that replaces it.
static const struct {
  BYTE grey;
  int syscolor;
} button_greys[] = {{192, COLOR_3DFACE}, {128, COLOR_3DSHADOW}, {223, COLOR_3DLIGHT}};

// Works on the layout load_bitmap makes: 24 bits a pixel in blue, green, red order. The
// replacements are looked up once, before the pixel loop.
static void RecolorButtonGreys(BYTE* bits, int width, int height) {
  BYTE to[3][3];  // blue, green, red of each replacement
  for (int i = 0; i < 3; i++) {
    COLORREF c = GetSysColor(button_greys[i].syscolor);
    to[i][0] = GetBValue(c), to[i][1] = GetGValue(c), to[i][2] = GetRValue(c);
  }
  // DIB rows are padded to four bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3 gives 16.
  int stride = (width * 3 + 3) & ~3;
  for (int y = 0; y < height; y++) {
    for (BYTE* p = bits + (size_t)y * stride; p < bits + (size_t)y * stride + width * 3; p += 3) {
      if (p[0] != p[1] || p[1] != p[2]) continue;
      for (int i = 0; i < 3; i++) {
        if (p[0] != button_greys[i].grey) continue;
        p[0] = to[i][0], p[1] = to[i][1], p[2] = to[i][2];
        // Stop at the first match, or a 192 just turned into a system colour of 128 would be
        // matched and replaced again.
        break;
      }
    }
  }
}

// The file may have any colour depth, so it is drawn into a new 24-bit section whose pixels can be
// edited in place. The loaded bitmap is freed whether or not the section was made.
HBITMAP load_bitmap(Path file, int flags) {
  if (!file.valid) return nullptr;
  HBITMAP loaded = (HBITMAP)LoadImageA(nullptr, file.text, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (!loaded) return nullptr;
  BITMAP bm;
  GetObjectA(loaded, sizeof bm, &bm);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = bm.bmHeight;  // positive: bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, loaded), oldTo = SelectObject(to, dib);
    BitBlt(to, 0, 0, bm.bmWidth, bm.bmHeight, from, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so both come out before the cleanup.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    // GDI may batch the blit; flush it before touching the section's memory directly.
    GdiFlush();
    if (flags & BITMAP_SYSCOLORS) RecolorButtonGreys((BYTE*)bits, bm.bmWidth, bm.bmHeight);
  }
  ReleaseDC(nullptr, screen);
  DeleteObject(loaded);
  return dib;
}

void CenterWindow(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // On a screen 1920 wide, a window 800 wide starts at 960 - 400 = 560. The metrics are those of
  // the primary monitor.
  MoveWindow(window, GetSystemMetrics(SM_CXSCREEN) / 2 - w / 2, GetSystemMetrics(SM_CYSCREEN) / 2 - h / 2,
             w, h, TRUE);
}

bool SetFocusUnderMouse(HWND except) {
  HWND mdiclient = (HWND)SysUI_ClientWindow();
  return mdiclient && SetFocusUnderMouseIn(mdiclient, except);
}

bool SetFocusUnderMouseIn(HWND mdiclient, HWND except) {
  POINT p;
  if (!GetCursorPos(&p)) return false;
  HWND under = WindowFromPoint(p);
  if (!under || under == except) return false;
  HWND parent = GetParent(under);
  // Accepts two depths only: an MDI child itself, or a control directly inside one.
  if (!parent || (parent != mdiclient && GetParent(parent) != mdiclient)) return false;
  SetFocus(under);
  return true;
}
