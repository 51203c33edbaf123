// firstarrange.cpp -- the standing tool windows' places before any arrangement was saved.
#include "firstarrange.h"
#include "core/settings.h"
#include "textures/texwindow.h"
#include "ui/console.h"
#include "ui/group.h"
#include "ui/keypair.h"
#include "ui/surface.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <algorithm>

static int ClampInt(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

first_layout_t FirstArrangement(int w, int h, SIZE surface) {
  first_layout_t l;
  int left = ClampInt(w / 6, 160, 320), right = ClampInt(w / 5, 220, 360);
  int middle = std::max(w - left - right, 0);
  int bottom = ClampInt(h / 6, 100, 200);
  int viewsHeight = std::max(h - bottom, 0);
  l.texture = RECT{0, 0, left, h};
  int hw = middle / 2, hh = viewsHeight / 2;
  // Top view and 3D view above, front and side views below.
  l.views[0] = RECT{left, 0, left + hw, hh};
  l.views[3] = RECT{left + hw, 0, left + middle, hh};
  l.views[1] = RECT{left, hh, left + hw, viewsHeight};
  l.views[2] = RECT{left + hw, hh, left + middle, viewsHeight};
  int split = h * 11 / 20;
  l.entity = RECT{left + middle, 0, w, split};
  l.group = RECT{left + middle, split, w, h};
  int surfaceLeft = std::max(left + middle - (int)surface.cx, left);
  // A surface window taller than the console's band (Quake 2's) rises over the views rather than
  // reach under the status bar; one wider than the client starts at its left edge.
  int surfaceTop = ClampInt(h - (int)surface.cy, 0, viewsHeight);
  surfaceLeft = ClampInt(surfaceLeft, 0, std::max(w - (int)surface.cx, 0));
  l.surface = RECT{surfaceLeft, surfaceTop, surfaceLeft + surface.cx, surfaceTop + surface.cy};
  l.console = RECT{left, viewsHeight, surfaceLeft > left ? surfaceLeft : left + middle, h};
  return l;
}

static void Place(Window* w, const RECT& r) {
  if (w && w->hwnd)
    SetWindowPos(w->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyFirstArrangement(HWND mdiClient) {
  RECT area;
  if (!GetClientRect(mdiClient, &area)) return;
  SIZE surface = {0, 0};
  if (surfaceWindow && surfaceWindow->hwnd) {
    RECT r;
    GetWindowRect(surfaceWindow->hwnd, &r);
    surface = SIZE{r.right - r.left, r.bottom - r.top};
  }
  first_layout_t l = FirstArrangement(area.right, area.bottom, surface);
  Place(texWindow, l.texture);
  for (int i = 0; xyWindow && i < set.xy_count && i < 3; i++) Place(xyWindow[i], l.views[i]);
  Place(editWindow, l.views[3]);
  Place(kpWindow, l.entity);
  Place(groupWindow, l.group);
  Place(wconsole, l.console);
  Place(surfaceWindow, l.surface);
}
