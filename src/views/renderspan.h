// renderspan.h -- what the rasteriser's files share inside: the polygon walk, the span set-up, and the face and line jobs of the band workers.
#pragma once
#include "views/render.h"
#include "core/settings.h"
#include "model/winding.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Texel coordinates beyond this are clamped before they become ints.
const float REN_TEXEL_LIMIT = 1.0e8f;

// The pixel range of a span after clipping to the buffer, and its start values and steps.
struct ren_span_t {
  int x0, x1;         // pixels x0 .. x1 - 1
  int width;          // x1 - x0 before clipping
  float z, sz, tz;
  float dz, dsz, dtz;
};

// The buffers a drawing writes, as they were when it was asked for.
struct ren_target_t {
  unsigned char* pic;
  float* zb;
  int width, height, rowbytes;
};

inline ren_target_t REN_CurrentTarget() { return ren_target_t{r_picbuffer, r_zbuffer, r_width, r_height, renCamera.rowbytes}; }

// The rows a drawing may write: first .. end - 1, one band of the picture or all of it.
struct ren_rows_t {
  int first, end;
};

const ren_rows_t REN_ALL_ROWS = {0, 0x7fffffff};

inline bool REN_OwnsRow(ren_rows_t r, int row) { return row >= r.first && row < r.end; }

// True when one of the rows y0 .. y1 is one of them.
inline bool REN_RowsMeet(ren_rows_t r, int y0, int y1) { return y0 < r.end && y1 >= r.first && y0 <= y1; }

// The edges of a polygon being walked: screen x, screen y, depth, s x depth, t x depth.
struct ren_edges_t {
  float left[5], right[5], lstep[5], rstep[5];
};

// A projected polygon ready to walk: s and t times depth, the row of each point, the top point
// and the rows ymin .. ymax - 1 it covers.
struct ren_polygon_t {
  int n, top, ymin, ymax;
  const int* sy;
  const float (*points)[5];
};

// A polygon with room for its points.
struct ren_polygon_room_t {
  ren_polygon_t poly;
  int sy[MAX_POINTS_ON_WINDING];
  float points[MAX_POINTS_ON_WINDING][5];
};

// The polygon of a projected winding (whose s and t become s x depth and t x depth in place, as
// the walk has always left them); false when it covers no row of a buffer of that height.
bool REN_PreparePolygon(winding_s* w, int height, ren_polygon_room_t* p);

// Walks a projected polygon top to bottom and calls span(row, kind) for each of its rows with
// leftside and rightside on them; rowTest, when given, may refuse the row range. False when
// nothing was walked.
bool REN_WalkPolygon(winding_s* w, bool (*rowTest)(int ymin, int ymax),
                     void (*span)(int row, int kind), int kind);

// The span of the edges on a row: false when its unclipped width is below minWidth or the row
// lies outside the buffer.
bool REN_SetupSpan(const ren_edges_t& e, const ren_target_t& to, int row, int minWidth, ren_span_t* s);

// Calls pixel(x, z, sz, tz) for pixels s.x0 .. last, its values stepped in locals; s is left at
// the pixel after last, its values stepped as far.
template <class Pixel>
inline void REN_EachPixel(ren_span_t& s, int last, Pixel pixel) {
  float z = s.z, sz = s.sz, tz = s.tz;
  const float dz = s.dz, dsz = s.dsz, dtz = s.dtz;
  int x = s.x0;
  for (; x <= last; x++, z += dz, sz += dsz, tz += dtz) pixel(x, z, sz, tz);
  s.x0 = x, s.z = z, s.sz = sz, s.tz = tz;
}

// The floor of a texel coordinate, clamped to +-REN_TEXEL_LIMIT first (not a number to the
// lower limit) so that it fits an int.
inline int REN_FloorTexel(float f) {
  if (!(f > -REN_TEXEL_LIMIT)) f = -REN_TEXEL_LIMIT;
  if (f > REN_TEXEL_LIMIT) f = REN_TEXEL_LIMIT;
  int i = (int)f;
  if ((float)i > f) i--;
  return i;
}

// Wraps a whole texel coordinate into 0 .. size - 1 by a modulo that stays non-negative; mask is
// size - 1 for a power of two, whose modulo is that mask without a division, else -1.
inline int REN_WrapIndex(int i, int size, int mask) {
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

// The texel index of whole texel coordinates s and t.
inline int REN_TexelIndex(const ren_texture_t& t, int s, int tc) {
  return REN_WrapIndex(tc, t.height, t.hmask) * t.width + REN_WrapIndex(s, t.width, t.wmask);
}

#if defined(__SSE2__)
// REN_FloorTexel of four coordinates at once.
inline __m128i REN_FloorTexels(__m128 f) {
  // max and min give their second operand for a value that is not a number, as the tests above.
  f = _mm_min_ps(_mm_max_ps(f, _mm_set1_ps(-REN_TEXEL_LIMIT)), _mm_set1_ps(REN_TEXEL_LIMIT));
  __m128i i = _mm_cvttps_epi32(f);
  // Adding the all-ones of "truncated above" takes one off.
  return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), f)));
}
#endif

// Calls pixel(x, z, s, t) for pixels s.x0 .. last with the whole texel coordinates of each
// (REN_TexelIndex makes the index), and leaves the span as REN_EachPixel does. The values step
// one pixel after another as there; the divisions and floors of four pixels are made at once,
// which gives each the same number. Given the depth row, four pixels that all lie behind what it
// holds are passed over, as the depth test would refuse each of them.
template <class Pixel>
inline void REN_EachTexel(ren_span_t& s, int last, const float* zb, Pixel pixel) {
  float z = s.z, sz = s.sz, tz = s.tz;
  const float dz = s.dz, dsz = s.dsz, dtz = s.dtz;
  int x = s.x0;
#if defined(__SSE2__)
  for (; x + 3 <= last; x += 4) {
    float z0 = z, s0 = sz, t0 = tz;
    float z1 = z0 + dz, s1 = s0 + dsz, t1 = t0 + dtz;
    float z2 = z1 + dz, s2 = s1 + dsz, t2 = t1 + dtz;
    float z3 = z2 + dz, s3 = s2 + dsz, t3 = t2 + dtz;
    z = z3 + dz, sz = s3 + dsz, tz = t3 + dtz;
    const __m128 vz = _mm_setr_ps(z0, z1, z2, z3);
    if (zb && _mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(zb + x), vz)) == 15) continue;
    alignas(16) int si[4], ti[4];
    _mm_store_si128((__m128i*)si, REN_FloorTexels(_mm_div_ps(_mm_setr_ps(s0, s1, s2, s3), vz)));
    _mm_store_si128((__m128i*)ti, REN_FloorTexels(_mm_div_ps(_mm_setr_ps(t0, t1, t2, t3), vz)));
    pixel(x, z0, si[0], ti[0]);
    pixel(x + 1, z1, si[1], ti[1]);
    pixel(x + 2, z2, si[2], ti[2]);
    pixel(x + 3, z3, si[3], ti[3]);
  }
#endif
  for (; x <= last; x++, z += dz, sz += dsz, tz += dtz)
    pixel(x, z, REN_FloorTexel(sz / z), REN_FloorTexel(tz / z));
  s.x0 = x, s.z = z, s.sz = sz, s.tz = tz;
}

// True when every pixel x0 .. last of the depth row holds something nearer than the span can
// reach there, so a depth-tested span would draw none of them. The span's depth is linear, so
// its ends bound it; the bound is widened by what stepping along it may round.
bool REN_SpanHidden(const float* zb, int x0, int last, float z, float dz);

// The current light row of the colour map, or null before there is one (texels shown as they are).
inline const unsigned char* REN_ShadeRow() {
  return renCamera.colormap ? renCamera.colormap + t_coloroffset : nullptr;
}

inline unsigned char REN_Shade(const unsigned char* row, unsigned char index) {
  return row ? row[index] : index;
}

// A Windows RGB value as the three bytes of a 24-bit pixel: blue, green, red.
inline void REN_ToBGR(COLORREF c, unsigned char* out) {
  out[0] = (unsigned char)(c >> 16);
  out[1] = (unsigned char)(c >> 8);
  out[2] = (unsigned char)c;
}

struct ren_paint_t;
typedef void (*ren_row_fn)(const ren_paint_t& p, const ren_target_t& to, const ren_edges_t& e, int row);
typedef void (*ren_outline_fn)(ren_span_t& s, int last, const ren_paint_t& p, float* zb, unsigned char* pic,
                               int skip);

// What the rows of a face are painted with, fixed when the face is asked for: its row drawer,
// texture, light row and colours, and what its transparency leaves out.
struct ren_paint_t {
  ren_row_fn row;
  ren_outline_fn pixels;  // the outlined rows' pixel loop
  bool ztest;             // outlined rows: tested against depth
  bool skipOdd;           // a transparent face leaves out the odd rows
  bool checker;           // a transparent face leaves out a checkerboard
  ren_texture_t tex;
  const unsigned char* shade;
  unsigned char flat8, edge8;
  unsigned char flat24[3], edge24[3];
};

// What a transparent face leaves out: render_trans 1 skips odd rows, 2 a checkerboard, whose
// left-out parity of x on a row this is (-1 when it leaves out none).
inline bool REN_SkipRow(const ren_paint_t& p, int row) { return p.skipOdd && (row & 1); }
inline int REN_SkipParity(const ren_paint_t& p, int row) { return p.checker ? (row & 1) ^ 1 : -1; }

// A face as a band worker draws it, with room for its polygon's points; or a line.
struct ren_face_job_t {
  ren_target_t to;
  ren_paint_t paint;
  ren_polygon_room_t room;
};

struct ren_line_job_t {
  ren_target_t to;
  float p0[3], p1[3];   // screen x, screen y, depth
  bool wide;
  unsigned char index, bgr[3];
};

// Draws the rows of a face, or the pixels of a line, that are among the rows. Both run on the band
// workers: they read only what they are handed (the job's buffers, paint and points) and write
// only the buffers' pixels on those rows.
void REN_DrawFaceRows(const ren_target_t& to, const ren_paint_t& paint, const ren_polygon_t& poly, ren_rows_t rows);
void REN_DrawLineRows(const ren_line_job_t& l, ren_rows_t rows);

// The job to fill for a face or a line; handed in, it is queued while the bands are open, else
// drawn at once.
ren_face_job_t* REN_FaceSlot();
ren_line_job_t* REN_LineSlot();
void REN_SubmitFace(ren_face_job_t* f);
void REN_SubmitLine(ren_line_job_t* l);
