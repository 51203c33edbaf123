// renderspan.h -- what the rasteriser's files share inside: the polygon walk and the span set-up.
#pragma once
#include "views/render.h"
#include "core/settings.h"

// Texel coordinates beyond this are clamped before they become ints.
const float REN_TEXEL_LIMIT = 1.0e8f;

// The pixel range of a span after clipping to the buffer, and its start values and steps.
struct ren_span_t {
  int x0, x1;         // pixels x0 .. x1 - 1
  int width;          // x1 - x0 before clipping
  float z, sz, tz;
  float dz, dsz, dtz;
};

// Walks a projected polygon top to bottom and calls span(row, kind) for each of its rows; s and
// t become s x depth and t x depth first. rowTest, when given, may refuse the row range. False
// when nothing was walked.
bool REN_WalkPolygon(winding_s* w, bool (*rowTest)(int ymin, int ymax),
                     void (*span)(int row, int kind), int kind);
// The current edges' span on a row: false when its unclipped width is below minWidth or the row
// lies outside the buffer.
bool REN_SetupSpan(int row, int minWidth, ren_span_t* s);

// Wraps a texel coordinate into 0 .. size - 1: floor, then a modulo that stays non-negative.
inline int REN_WrapTexel(float f, int size) {
  if (!(f > -REN_TEXEL_LIMIT)) f = -REN_TEXEL_LIMIT;
  if (f > REN_TEXEL_LIMIT) f = REN_TEXEL_LIMIT;
  int i = (int)f;
  if ((float)i > f) i--;
  i %= size;
  return i < 0 ? i + size : i;
}

// The texel index of a pixel from its depth and its s, t times depth.
inline int REN_TexelAt(float z, float sz, float tz) {
  return REN_WrapTexel(tz / z, t_height) * t_width + REN_WrapTexel(sz / z, t_width);
}

// The current light row of the colour map, or null before there is one (texels shown as they are).
inline const unsigned char* REN_ShadeRow() {
  return r_colormap ? r_colormap + t_coloroffset : nullptr;
}

inline unsigned char REN_Shade(const unsigned char* row, unsigned char index) {
  return row ? row[index] : index;
}

// What a transparent face leaves out: render_trans 1 skips odd rows, 2 a checkerboard.
inline bool REN_SkipRow(int row) { return r_facetrans && set.render_trans == 1 && (row & 1); }
inline bool REN_SkipPixel(int x, int row) {
  return r_facetrans && set.render_trans == 2 && ((x + row) & 1);
}

// A Windows RGB value as the three bytes of a 24-bit pixel: blue, green, red.
inline void REN_ToBGR(COLORREF c, unsigned char* out) {
  out[0] = (unsigned char)(c >> 16);
  out[1] = (unsigned char)(c >> 8);
  out[2] = (unsigned char)c;
}
