// planviewtest.cpp -- the plan-view tests' maps in code and layer reading.
#include "planviewtest.h"
#include "app/mapslots.h"
#include "core/settings.h"
#include "toolkit_fixture.h"
#include "views/xyview.h"
#include <cstring>

// Builds a current map in code, gives it box brushes and a top view, and reads the drawn pixels
// back. PlanMap copies the bytes of the global settings before touching them, and its destructor
// writes them back, so settings changed later, such as the view count in MakeTopView, are undone
// with it.
PlanMap::PlanMap() : saved_(sizeof(ZEKSettings)) {
  memcpy(saved_.data(), (const void*)&set, sizeof(ZEKSettings));
  m.newMap(GAME_QUAKE);
  map_i[0] = &m;
  set.map_current = 0;
  set.map_open = 1;
}

bool MakeTopView(std::unique_ptr<TXYViewWindow>& view, HWND client, TXYViewWindow** slots) {
  view = std::make_unique<TXYViewWindow>(client, "Top", 0);
  view->x = 10, view->y = 10, view->width = 420, view->height = 340;
  if (!view->Create(true)) return false;
  PumpMessages();
  // Only bare pointers are installed here: the caller's array and its view have to outlive their
  // use through xyWindow.
  slots[0] = view.get();
  xyWindow = slots;
  set.xy_count = 1;
  return true;
}

PlanMap::~PlanMap() {
  map_i[0] = nullptr;
  memcpy((void*)&set, saved_.data(), sizeof(ZEKSettings));
  // Written after the restore, because slot 0 is null by now whatever the saved bytes said.
  set.map_open = 0;
}

SetBrush* PlanMap::Box(float x0, float y0, float z0, float x1, float y1, float z1, Entity* e) {
  if (!e) e = m.world;
  SetBrush* b = new SetBrush;
  float mins[3] = {x0, y0, z0}, maxs[3] = {x1, y1, z1};
  b->setMins(mins, maxs);
  b->setParent(e);
  e->addObject(b);
  b->setDrawable();
  return b;
}

Entity* PlanMap::AddEntity(const char* classname, bool brushEntity, float x0, float y0, float x1, float y1) {
  Entity* e = new Entity;
  e->setKey("classname", classname);
  e->setModifiable(brushEntity);
  m.addObject(e);
  Box(x0, y0, -16, x1, y1, 16, e);
  return e;
}

Layer::Layer(HDC dc, int w_, int h_) : w(w_), h(h_), px_((size_t)w_ * h_) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height makes the rows run top-down, so pixel (x, y) lies at y * w + x.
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
  // GetDIBits needs a bitmap that is not selected into a DC.
  SelectObject(mem, old);
  std::vector<uint32_t> raw((size_t)w * h);
  GetDIBits(mem, dib, 0, h, raw.data(), &bi, DIB_RGB_COLORS);
  for (size_t i = 0; i < raw.size(); i++) {
    uint32_t p = raw[i];
    // The DIB holds red in the high byte, COLORREF in the low one: 0x102030 becomes 0x302010.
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
      // Right and bottom are inclusive: a lone pixel at (3, 4) gives {3, 4, 3, 4}. Without a
      // match, out stays untouched.
      if (!any) *out = RECT{x, y, x, y};
      any = true;
      out->left = x < out->left ? x : out->left;
      out->right = x > out->right ? x : out->right;
      out->top = y < out->top ? y : out->top;
      out->bottom = y > out->bottom ? y : out->bottom;
    }
  return any;
}
