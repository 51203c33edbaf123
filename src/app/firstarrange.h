// firstarrange.h -- where the standing tool windows go before any arrangement was saved: the
// texture window on the left, the four views in the middle over the console, the entity and
// group windows on the right.
#pragma once
#include <windows.h>

struct first_layout_t {
  RECT texture;
  RECT views[4];   // top, front and side plan views, then the 3D view
  RECT entity, group, console, surface;
};

// The layout in an MDI client area of width x height; the surface window keeps its size.
first_layout_t FirstArrangement(int width, int height, SIZE surface);

// The standing windows placed by FirstArrangement in the MDI client's client area.
void ApplyFirstArrangement(HWND mdiClient);
