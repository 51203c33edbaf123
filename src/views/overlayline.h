// overlayline.h -- a line over the 3D view's picture in either path: the OpenGL line, or the
// software line in an overlay colour that is put back afterwards.
#pragma once
#include "views/render.h"

// The software overlay colour: drawn as an entity line at the neutral light row; the colour
// state of before is put back when it goes.
struct OverlayColour {
  ren_color_t flat = r_flatcolor, ent = r_entitycolor;
  int offset = t_coloroffset;
  unsigned char drawent = r_drawent;
  void Set(COLORREF c) {
    r_drawent = 1;
    t_coloroffset = 31 * 256;
    r_flatcolor = r_entitycolor = ren_color_t{c, REN_NearestIndex(c)};
  }
  ~OverlayColour() {
    r_flatcolor = flat, r_entitycolor = ent;
    t_coloroffset = offset;
    r_drawent = drawent;
  }
};

// A line a-b: OpenGL in the colour, or the software line in the overlay colour (kind REN_PLAIN)
// or the colour kind.
void OverlayLine(const float* a, const float* b, COLORREF c, int kind, OverlayColour* soft);
