// planviewtest.cpp -- the plan-view tests' top view and layer reading.
#include "planviewtest.h"
#include "core/settings.h"
#include "toolkit_fixture.h"
#include "views/xyview.h"
#include <cstring>

// Opens one top view for a test and turns a device context's pixels into plain colours that can be
// counted, located and compared. MakeTopView gives the window to the caller's pointer and aims the
// global xyWindow at the caller's slots, so both must outlive whatever walks the plan views; when
// creation fails, those globals stay untouched. A Layer copies the pixels in its constructor and
// its lookups read that copy, so later drawing does not change it.
bool MakeTopView(std::unique_ptr<TXYViewWindow>& view, HWND client, TXYViewWindow** slots) {
  view = std::make_unique<TXYViewWindow>(client, "Top", 0);
  view->x = 10, view->y = 10, view->width = 420, view->height = 340;
  if (!view->Create(true)) return false;
  PumpMessages();
  slots[0] = view.get();
  xyWindow = slots;
  set.xy_count = 1;
  return true;
}

Layer::Layer(HDC dc, int w_, int h_) : w(w_), h(h_), px_((size_t)w_ * h_) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run from the top down, so row y starts at index y * w, as
  // at() expects.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  GdiFlush();
  SelectObject(mem, old);
  std::vector<uint32_t> raw((size_t)w * h);
  GetDIBits(mem, dib, 0, h, raw.data(), &bi, DIB_RGB_COLORS);
  for (size_t i = 0; i < raw.size(); i++) {
    uint32_t p = raw[i];
    // The DIB holds 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FF0000 becomes RGB(255, 0, 0).
    px_[i] = RGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
  }
  DeleteDC(mem);
  DeleteObject(dib);
}

COLORREF Layer::at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? CLR_INVALID : px_[(size_t)y * w + x]; }

int Layer::count(COLORREF c) const {
  int n = 0;
  for (COLORREF p : px_) n += p == c;
  return n;
}

bool Layer::bounds(COLORREF c, RECT* out) const {
  bool any = false;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      if (at(x, y) != c) continue;
      // The first match seeds all four edges. They are inclusive, unlike a usual RECT: one pixel
      // at (5, 7) gives {5, 7, 5, 7}. Without a match, *out is left unwritten.
      if (!any) *out = RECT{x, y, x, y};
      any = true;
      out->left = x < out->left ? x : out->left;
      out->right = x > out->right ? x : out->right;
      out->top = y < out->top ? y : out->top;
      out->bottom = y > out->bottom ? y : out->bottom;
    }
  return any;
}
