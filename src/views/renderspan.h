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

// Calls pixel(x, z, sz, tz) for pixels x0 .. last of the span, its values stepped in locals.
template <class Pixel>
inline void REN_EachPixel(const ren_span_t& s, int last, Pixel pixel) {
  float z = s.z, sz = s.sz, tz = s.tz;
  const float dz = s.dz, dsz = s.dsz, dtz = s.dtz;
  for (int x = s.x0; x <= last; x++, z += dz, sz += dsz, tz += dtz) pixel(x, z, sz, tz);
}

// Wraps a texel coordinate into 0 .. size - 1: floor, then a modulo that stays non-negative;
// mask is size - 1 for a power of two, whose modulo is that mask without a division, else -1.
inline int REN_WrapTexel(float f, int size, int mask) {
  if (!(f > -REN_TEXEL_LIMIT)) f = -REN_TEXEL_LIMIT;
  if (f > REN_TEXEL_LIMIT) f = REN_TEXEL_LIMIT;
  int i = (int)f;
  if ((float)i > f) i--;
  if (mask >= 0) return i & mask;
  i %= size;
  return i < 0 ? i + size : i;
}

// The texture of the face being drawn, as the span loops hold it: in locals, since a global
// might be aliased by the picture they write and would be read again after every pixel.
struct ren_texture_t {
  const unsigned char* data;
  int width, height;
  int wmask, hmask;   // size - 1 of a side that is a power of two, else -1
};

inline int REN_PowerMask(int size) { return size > 0 && (size & (size - 1)) == 0 ? size - 1 : -1; }

inline ren_texture_t REN_CurrentTexture() {
  return ren_texture_t{t_data, t_width, t_height, REN_PowerMask(t_width), REN_PowerMask(t_height)};
}

// The texel index of a pixel from its depth and its s, t times depth.
inline int REN_TexelAt(const ren_texture_t& t, float z, float sz, float tz) {
  return REN_WrapTexel(tz / z, t.height, t.hmask) * t.width + REN_WrapTexel(sz / z, t.width, t.wmask);
}

// True when every pixel x0 .. last of the depth row holds something nearer than the span can
// reach there, so a depth-tested span would draw none of them. The span's depth is linear, so
// its ends bound it; the bound is widened by what stepping along it may round.
bool REN_SpanHidden(const float* zb, int x0, int last, float z, float dz);

// The current light row of the colour map, or null before there is one (texels shown as they are).
inline const unsigned char* REN_ShadeRow() {
  return r_colormap ? r_colormap + t_coloroffset : nullptr;
}

inline unsigned char REN_Shade(const unsigned char* row, unsigned char index) {
  return row ? row[index] : index;
}

// What a transparent face leaves out: render_trans 1 skips odd rows, 2 a checkerboard.
inline bool REN_SkipRow(int row) { return r_facetrans && set.render_trans == 1 && (row & 1); }
// The parity of x that the checkerboard leaves out on a row, or -1 when it leaves out none.
inline int REN_SkipParity(int row) {
  return r_facetrans && set.render_trans == 2 ? (row & 1) ^ 1 : -1;
}

// A Windows RGB value as the three bytes of a 24-bit pixel: blue, green, red.
inline void REN_ToBGR(COLORREF c, unsigned char* out) {
  out[0] = (unsigned char)(c >> 16);
  out[1] = (unsigned char)(c >> 8);
  out[2] = (unsigned char)c;
}
