// renderline.cpp -- the software rasteriser's outlined spans, z-tested lines, handles and points, 3D grid and pick test.
#include "views/render.h"
#include "views/renderspan.h"
#include "model/face.h"
#include "model/winding.h"
#include <cmath>
#include <cstdlib>
#include <cstring>

// Draws outlined face spans, depth-tested lines, 3x3 handles and single points into the picture
// and depth buffers, and finds the face under a click. Faces and lines are packed with their
// colours and buffers into a shared job slot and submitted, so they may be drawn later, band by
// band. Handles and points touch the buffers directly and first finish the queued bands.
// Throughout, a larger depth is nearer and an equal depth still passes. Picking walks a projected
// polygon without drawing it and keeps its result in the REN_best globals.
SetBrush* REN_testBrush = nullptr;
face_s* REN_testFace = nullptr;
// Negated depth of the best hit so far, so smaller is nearer. The first hit needs a depth of at
// least -32765; one at depth 0.5 stores -0.5, and the next must then reach 0.5.
float REN_bestDistance = 32765;
SetBrush* REN_bestBrush = nullptr;
face_s* REN_bestFace = nullptr;

namespace Render {
// The clicked pixel in buffer coordinates, compared directly with the rows and columns of the
// polygon walk.
int clickX, clickY;
}

// ---------------------------------------------------------------- outline colours

void REN_SetupColors(unsigned char* index, int kind) {
  switch (kind) {
  case REN_PLAIN:
    // The flat colour goes through the current light row, so t_coloroffset matters here; the other
    // choices are palette indices used unshaded.
    if (set.color_wire || r_drawent)
      *index = REN_Shade(REN_ShadeRow(), (unsigned char)r_flatcolor.index);
    else
      *index = (unsigned char)set.ren_color_index[0];
    return;
  case REN_CURFACE: *index = (unsigned char)set.ren_color_index[2]; return;
  case REN_LOCKED: *index = (unsigned char)set.ren_color_index[3]; return;
  default: *index = (unsigned char)set.ren_color_index[1]; return;
  }
}

// The 24-bit counterpart of REN_SetupColors: the same choice by kind, but no light row is applied,
// and the bytes come out blue, green, red.
void REN_SetupColorsSin(unsigned char* c0, unsigned char* c1, unsigned char* c2, int kind) {
  COLORREF c;
  switch (kind) {
  case REN_PLAIN: c = set.color_wire || r_drawent ? r_flatcolor.color : set.color_brushoutline; break;
  case REN_CURFACE: c = set.color_faceoutline; break;
  case REN_LOCKED: c = set.color_lock; break;
  default: c = set.color_selectoutline; break;
  }
  unsigned char bgr[3];
  REN_ToBGR(c, bgr);
  *c0 = bgr[0], *c1 = bgr[1], *c2 = bgr[2];
}

// ---------------------------------------------------------------- outlined spans

// The pixels s.x0 .. last of an outlined span: both ends in the outline colour, the pixels
// between them textured or flat except those the transparency (skip) leaves out. The drawing
// mode is fixed for the span, so each is a loop of its own.
template <bool wide, bool flat, bool ztest>
static void OutlinePixels(ren_span_t& s, int last, const ren_paint_t& o, float* const zb, unsigned char* const pic,
                          const int skip) {
  // Tests and claims a pixel in one step, since passing also stores its depth. Call it only for a
  // pixel that will be painted: the fill loops check the transparency first, so a left-out pixel
  // leaves no depth to hide what is drawn behind it.
  auto visible = [=](int x, float z) {
    if (!ztest) return true;
    if (zb[x] > z) return false;
    zb[x] = z;
    return true;
  };
  auto put24 = [=](int x, const unsigned char* c) { pic[x * 3] = c[0], pic[x * 3 + 1] = c[1], pic[x * 3 + 2] = c[2]; };
  // Ignores skip, so the outline pixels of a drawn row are kept where a checkerboard thins the
  // fill.
  auto end = [&](int x, float z, float, float) {
    if (!visible(x, z)) return;
    if (wide)
      put24(x, o.edge24);
    else
      pic[x] = o.edge8;
  };
  // Paints one pixel and moves s on by one, so the three passes join up: for pixels 10 to 14, the
  // edge takes 10, the fill 11 to 13 and the edge 14.
  REN_EachPixel(s, s.x0, end);
  if (s.x0 > last) return;
  if (flat) {
    REN_EachPixel(s, last - 1, [&](int x, float z, float, float) {
      // A skip of -1 never equals x & 1, so nothing is left out. With a checkerboard, row 4 gives
      // skip 1 and drops odd columns, and row 5 gives 0 and drops even ones.
      if ((x & 1) == skip || !visible(x, z)) return;
      if (wide)
        put24(x, o.flat24);
      else
        pic[x] = o.flat8;
    });
  } else {
    const ren_texture_t tex = o.tex;
    const unsigned char* shade = o.shade;
    // The depth row lets four hidden pixels be passed over together; without a depth test it must
    // be null, or pixels that should be drawn would be dropped.
    REN_EachTexel(s, last - 1, ztest ? zb : nullptr, [&](int x, float z, int ts, int tt) {
      if ((x & 1) == skip || !visible(x, z)) return;
      int texel = REN_TexelIndex(tex, ts, tt);
      if (wide)
        put24(x, tex.data + 3 * texel);
      else
        pic[x] = REN_Shade(shade, tex.data[texel]);
    });
  }
  REN_EachPixel(s, last, end);
}

// The row drawer stored in the paint. It may run on a band worker, so it takes everything from its
// arguments and reads no drawing globals.
static void OutlineRow(const ren_paint_t& o, const ren_target_t& to, const ren_edges_t& e, int row) {
  ren_span_t s;
  if (!REN_SetupSpan(e, to, row, o.ztest ? 1 : 0, &s)) return;
  if (s.x0 >= to.width) return;
  if (REN_SkipRow(o, row)) return;
  // A span of zero width (only the no-depth drawers get one) draws its first pixel.
  int last;
  // Turns the exclusive x1 into the last pixel. A span that had width but lost all of it to
  // clipping has a nonzero s.width and falls through to the return.
  if (s.x1 > s.x0)
    last = s.x1 - 1;
  else if (s.width == 0 && s.x1 == s.x0)
    last = s.x0;
  else
    return;
  float* zb = to.zb + (size_t)row * to.width;
  // Only valid with the depth test on: a no-depth span must be painted even where nearer depths
  // are stored.
  if (o.ztest && REN_SpanHidden(zb, s.x0, last, s.z, s.dz)) return;
  o.pixels(s, last, o, zb, to.pic + (size_t)row * to.rowbytes, REN_SkipParity(o, row));
}

// The outlined rows of a face: its colours, texture, transparency and pixel loop.
static void PrepareOutline(int kind, bool flat, bool ztest, ren_paint_t* o) {
  // Everything the rows need is copied from the globals now, because they may have changed by the
  // time a queued face is drawn.
  bool wide = set.sin_mode;
  o->row = OutlineRow;
  o->ztest = ztest;
  // The 24-bit and no-depth drawers draw transparent faces solid.
  bool trans = !wide && ztest && r_facetrans;
  // A render_trans other than 1 or 2 sets neither flag, and the face is drawn solid.
  o->skipOdd = trans && set.render_trans == 1;
  o->checker = trans && set.render_trans == 2;
  o->tex = REN_CurrentTexture();
  // An empty texture side would make the texel wrap divide by zero, and missing data would be read
  // through null, so both cases use the flat colour.
  flat = flat || !o->tex.data || o->tex.width <= 0 || o->tex.height <= 0;
  o->edge8 = 0, o->edge24[0] = o->edge24[1] = o->edge24[2] = 0;
  if (wide)
    REN_SetupColorsSin(&o->edge24[0], &o->edge24[1], &o->edge24[2], kind);
  else
    REN_SetupColors(&o->edge8, kind);
  o->shade = REN_ShadeRow();
  o->flat8 = REN_Shade(o->shade, (unsigned char)r_flatcolor.index);
  REN_ToBGR(r_flatcolor.color, o->flat24);
  // Indexed by wide, flat and ztest in that order, matching the template arguments; the mode is
  // chosen once for each face instead of at each pixel.
  static const ren_outline_fn pixels[2][2][2] = {
      {{OutlinePixels<false, false, false>, OutlinePixels<false, false, true>},
       {OutlinePixels<false, true, false>, OutlinePixels<false, true, true>}},
      {{OutlinePixels<true, false, false>, OutlinePixels<true, false, true>},
       {OutlinePixels<true, true, false>, OutlinePixels<true, true, true>}}};
  o->pixels = pixels[wide][flat][ztest];
}

// The winding's s and t are multiplied by depth in place, so preparing the same winding twice
// would scale them twice. The slot is a single shared object, but submitting draws or copies it,
// so it can be refilled afterwards.
void REN_RasterizeFaceOutline(winding_s* w, int kind) {
  if (!w) return;
  ren_face_job_t* f = REN_FaceSlot();
  if (!REN_PreparePolygon(w, r_height, &f->room)) return;
  f->to = REN_CurrentTarget();
  // The drawing mode's drawer: flat spans always test depth, textured ones unless r_noz.
  PrepareOutline(kind, r_drawflat, r_drawflat || !r_noz, &f->paint);
  REN_SubmitFace(f);
}

// ---------------------------------------------------------------- z-tested lines

// The pen of a line: where it is, its depth, the colour it paints, and the buffers and rows
// (ylo .. yhi - 1, within the buffer) it may write.
struct ren_pen_t {
  // The position may lie outside the rows of the band; Plot decides what is written.
  int x, y;
  float z, dz;
  bool wide;
  unsigned char index;
  unsigned char bgr[3];
  ren_target_t to;
  int ylo, yhi;
};

static inline void Plot(ren_pen_t* p) {
  if (p->x >= 0 && p->x < p->to.width && p->y >= p->ylo && p->y < p->yhi) {
    float* zb = p->to.zb + (size_t)p->y * p->to.width + p->x;
    if (*zb <= p->z) {
      *zb = p->z;
      unsigned char* pic = p->to.pic + (size_t)p->y * p->to.rowbytes;
      if (p->wide)
        memcpy(pic + p->x * 3, p->bgr, 3);
      else
        pic[p->x] = p->index;
    }
  }
  // The depth steps even when the pixel is refused. Each band walks the line from its start, and
  // this gives a pixel the same depth whichever band draws it.
  p->z += p->dz;
}

// count pixels one row apart, then one column in the x direction.
static void VerticalRun(ren_pen_t* p, int xadvance, int count) {
  for (int i = 0; i < count; i++) {
    Plot(p);
    p->y++;
  }
  p->x += xadvance;
}

// count pixels one column apart in the x direction, then one row down.
static void HorizontalRun(ren_pen_t* p, int xadvance, int count) {
  for (int i = 0; i < count; i++) {
    Plot(p);
    p->x += xadvance;
  }
  p->y++;
}

// Run-length slices along the major axis: `major` pixels over `minor` runs.
static void SliceLine(ren_pen_t* p, int xadvance, int major, int minor,
                      void (*run)(ren_pen_t*, int, int)) {
  // Needs minor above zero; the caller handles straight lines itself. It draws major + 1 pixels in
  // minor + 1 runs, the first and last about half length. For major 11 and minor 4, whole is 2,
  // adjUp 6, adjDown 8 and error starts at -5, giving runs of 2, 3, 2, 3 and 2, which is 12
  // pixels.
  int whole = major / minor;
  int adjUp = (major % minor) * 2;
  int adjDown = minor * 2;
  int error = (major % minor) - minor * 2;
  int first = whole / 2 + 1, last = first;
  // With an even whole and no remainder the two half runs would hold one pixel too many: major 4
  // over minor 2 gives 1, 2 and 2, which is the 5 pixels wanted.
  if (adjUp == 0 && (whole & 1) == 0) first--;
  if (whole & 1) error += minor;
  run(p, xadvance, first);
  for (int i = 0; i < minor - 1; i++) {
    int count = whole;
    // The error gathers the remainder of the division; each time it rises above zero, one run
    // takes an extra pixel.
    if ((error += adjUp) > 0) {
      count++;
      error -= adjDown;
    }
    run(p, xadvance, count);
  }
  run(p, xadvance, last);
}

// Moves endpoint e along the line to o onto the coordinate edge of axis a (0 x, 1 y), putting
// it at `place` on that axis.
static void CutEndpoint(int* e, const int* o, int a, float edge, int place) {
  // The ends must differ on axis a, or this divides by zero. Cutting (10, -5) towards (30, 15) at
  // row 0 gives t = 5 / -20 = -0.25, and x becomes 10 + (-20 * -0.25) = 15.
  int b = 1 - a;
  float t = (edge - (float)e[a]) / (float)(e[a] - o[a]);
  e[b] = e[b] + (int)((float)(e[b] - o[b]) * t);
  e[a] = place;
}

// Clips the line to the whole buffer, never to the rows given, so that all bands trace identical
// pixels and Plot alone keeps each band to its own rows.
void REN_DrawLineRows(const ren_line_job_t& l, ren_rows_t rows) {
  const float* p0 = l.p0;
  const float* p1 = l.p1;
  const int width = l.to.width, height = l.to.height;
  float dz = p1[2] - p0[2];
  int a[2] = {(int)p0[0], (int)p0[1]};
  int b[2] = {(int)p1[0], (int)p1[1]};
  // Refusing lines wholly above or below also guarantees that the cuts that follow have ends on
  // different rows.
  if ((a[1] < 0 && b[1] < 0) || (a[1] >= height && b[1] >= height)) return;
  if (a[1] < 0) CutEndpoint(a, b, 1, 0, 0);
  if (b[1] < 0) CutEndpoint(b, a, 1, 0, 0);
  if (a[1] >= height) CutEndpoint(a, b, 1, (float)height, height - 1);
  if (b[1] >= height) CutEndpoint(b, a, 1, (float)height, height - 1);
  // Column 0 counts as outside here: ends at or left of it move to column 1, and a line lying
  // wholly in it is not drawn.
  if ((a[0] <= 0 && b[0] <= 0) || (a[0] >= width && b[0] >= width)) return;
  if (a[0] <= 0) CutEndpoint(a, b, 0, 0, 1);
  if (b[0] <= 0) CutEndpoint(b, a, 0, 0, 1);
  if (a[0] >= width) CutEndpoint(a, b, 0, (float)width, width - 1);
  if (b[0] >= width) CutEndpoint(b, a, 0, (float)width, width - 1);

  ren_pen_t pen;
  pen.z = p0[2];
  // The runs only ever step down a row, so the upper end must come first; the starting depth and
  // the sign of its step change with it.
  if (a[1] > b[1]) {
    int t[2] = {a[0], a[1]};
    a[0] = b[0], a[1] = b[1], b[0] = t[0], b[1] = t[1];
    pen.z = p1[2];
    dz = -dz;
  }
  // Must follow the swap, since the test expects its first row not to be below its second.
  if (!REN_RowsMeet(rows, a[1], b[1])) return;
  pen.x = a[0], pen.y = a[1];
  pen.wide = l.wide;
  pen.index = l.index;
  memcpy(pen.bgr, l.bgr, 3);
  pen.to = l.to;
  pen.ylo = rows.first > 0 ? rows.first : 0;
  pen.yhi = rows.end < height ? rows.end : height;
  int dx = b[0] - a[0], xadvance = 1;
  if (dx < 0) dx = -dx, xadvance = -1;
  int dy = b[1] - a[1];
  if (dx == 0) {
    // A line of a single pixel has dy 0, which must not be divided by.
    pen.dz = dy ? dz / dy : dz;
    for (int i = 0; i <= dy; i++, pen.y++) Plot(&pen);
  } else if (dy == 0) {
    pen.dz = dz / dx;
    for (int i = 0; i <= dx; i++, pen.x += xadvance) Plot(&pen);
  } else if (dx == dy) {
    pen.dz = dz / dx;
    for (int i = 0; i <= dx; i++, pen.x += xadvance, pen.y++) Plot(&pen);
  } else if (dx < dy) {
    // Depth advances once per plotted pixel, so the difference is divided by the length of the
    // longer axis.
    pen.dz = dz / dy;
    SliceLine(&pen, xadvance, dy, dx, VerticalRun);
  } else {
    pen.dz = dz / dx;
    SliceLine(&pen, xadvance, dx, dy, HorizontalRun);
  }
}

// A depth of zero at either end, or a missing buffer, drops the line. The colour is resolved here
// because the grid and others restore the colour globals right after submitting.
static void LineDraw(const float* p0, const float* p1, int kind, bool wide) {
  if (!p0 || !p1 || p0[2] == 0 || p1[2] == 0 || !r_picbuffer || !r_zbuffer) return;
  ren_line_job_t* l = REN_LineSlot();
  l->to = REN_CurrentTarget();
  memcpy(l->p0, p0, sizeof(l->p0));
  memcpy(l->p1, p1, sizeof(l->p1));
  l->wide = wide;
  l->index = 0, l->bgr[0] = l->bgr[1] = l->bgr[2] = 0;
  if (wide)
    REN_SetupColorsSin(&l->bgr[0], &l->bgr[1], &l->bgr[2], kind);
  else
    REN_SetupColors(&l->index, kind);
  REN_SubmitLine(l);
}

void REN_LineDrawZ(const float* p0, const float* p1, int kind) { LineDraw(p0, p1, kind, false); }
void REN_LineDrawZSin(const float* p0, const float* p1, int kind) { LineDraw(p0, p1, kind, true); }

static void LineOfMode(const float* p0, const float* p1, int kind) {
  if (set.sin_mode)
    REN_LineDrawZSin(p0, p1, kind);
  else
    REN_LineDrawZ(p0, p1, kind);
}

void REN_RasterizeFaceWire(winding_s* w, int kind) {
  if (!w) return;
  int n = w->numpoints;
  // The modulo joins the last point to the first, so 4 points give 4 edges; with no points the
  // loop never reaches it.
  for (int i = 0; i < n; i++) LineOfMode(w->points[i], w->points[(i + 1) % n], kind);
}

void REN_RasterizeLineWire(winding_s* w, int kind) {
  if (!w) return;
  // Leaves the chain open: n points give n - 1 segments, and fewer than two give none.
  for (int i = 0; i + 1 < w->numpoints; i++) LineOfMode(w->points[i], w->points[i + 1], kind);
}

// The result is a separate projected winding that the caller must free, or null when there is no
// view or nothing to draw.
static winding_s* ScreenWinding(winding_s* w) {
  if (EditSize.cx <= 0 || EditSize.cy <= 0 || !w) return nullptr;
  winding_s* c = REN_CameraWinding(w);
  if (c) REN_ProjectWinding(c);
  return c;
}

void REN_DrawWinding(winding_s* w, int kind) {
  winding_s* c = ScreenWinding(w);
  if (!c) return;
  // Plain lines may be shaded through this light row. Both this offset and r_flatcolor stay
  // changed on return.
  t_coloroffset = 31 * 256;
  r_flatcolor = r_entitycolor;
  REN_RasterizeFaceWire(c, kind);
  FreeWinding(c);
}

void REN_DrawLineWinding(winding_s* w, int kind) {
  winding_s* c = ScreenWinding(w);
  if (!c) return;
  REN_RasterizeLineWire(c, kind);
  FreeWinding(c);
}

// ---------------------------------------------------------------- points and handles

static void ToCamera(const float* p, float* out) {
  float d[3] = {p[0] - r_origin[0], p[1] - r_origin[1], p[2] - r_origin[2]};
  for (int k = 0; k < 3; k++) out[k] = d[0] * r_matrix[k][0] + d[1] * r_matrix[k][1] + d[2] * r_matrix[k][2];
}

static bool InFrustum(const float* c) {
  for (int i = 0; i < 4; i++) {
    const plane_s& f = frustum[i];
    // Written as a negated comparison, so a point on a plane or a coordinate that is not a number
    // is refused.
    if (!(c[0] * f.normal[0] + c[1] * f.normal[1] + c[2] * f.normal[2] > f.dist)) return false;
  }
  return true;
}

static bool Ready(const float* p) {
  return p && EditSize.cx > 0 && EditSize.cy > 0 && r_picbuffer && r_zbuffer;
}

// The handle's centre pixel in the buffer, for a point strictly inside the frustum.
static bool HandleCentre(const float* p, int* x, int* y) {
  // Queued faces must have reached the depth buffer before it is tested here, and no worker may be
  // writing while the handle is painted.
  REN_FinishBands();
  if (!Ready(p)) return false;
  float c[3];
  ToCamera(p, c);
  if (!InFrustum(c)) return false;
  float sx, sy, z;
  REN_ProjectPoint(c, &sx, &sy, &z);
  *x = (int)sx;
  *y = (int)sy;
  if (*x < 0 || *x >= r_width || *y < 0 || *y >= r_height) return false;
  float* zb = r_zbuffer + (size_t)*y * r_width + *x;
  // Only the centre pixel is tested and given a depth; PaintHandle then paints the whole square
  // around it without testing.
  if (*zb > z) return false;
  *zb = z;
  return true;
}

static void PaintHandle(int cx, int cy, const unsigned char* colour, bool wide) {
  for (int y = cy - 1; y <= cy + 1; y++) {
    if (y < 0 || y >= r_height) continue;
    unsigned char* pic = r_picbuffer + (size_t)y * renCamera.rowbytes;
    for (int x = cx - 1; x <= cx + 1; x++) {
      if (x < 0 || x >= r_width) continue;
      if (wide)
        memcpy(pic + x * 3, colour, 3);
      else
        pic[x] = colour[0];
    }
  }
}

void REN_DrawCameraHandle(const float* p, COLORREF colour) {
  int x, y;
  if (!HandleCentre(p, &x, &y)) return;
  unsigned char index = (unsigned char)REN_NearestIndex(colour);
  PaintHandle(x, y, &index, false);
}

void REN_DrawCameraHandleSin(const float* p, unsigned char red, unsigned char green,
                             unsigned char blue) {
  int x, y;
  if (!HandleCentre(p, &x, &y)) return;
  const unsigned char bgr[3] = {blue, green, red};
  PaintHandle(x, y, bgr, true);
}

// Reads neither buffer, so it needs no finished bands and does not tell whether the point is
// hidden. The unnamed argument has no effect.
bool REN_FindCameraPoint(const float* p, float, int* x, int* y) {
  *x = *y = 0;
  if (!p || EditSize.cx <= 0 || EditSize.cy <= 0) return false;
  float c[3];
  ToCamera(p, c);
  if (!InFrustum(c)) return false;
  float sx, sy, depth;
  REN_ProjectPoint(c, &sx, &sy, &depth);
  // Tested before the conversion to int, which would turn -0.5 into column 0 and let it pass.
  if (!(sx >= 0 && sx < r_width && sy >= 0 && sy < r_height)) return false;
  *x = (int)sx;
  *y = (int)sy;
  return true;
}

// The pixel of a point without the frustum test; false behind or too near the eye plane, or
// outside the buffer.
static bool PointPixel(const float* p, int* x, int* y, float* depth) {
  if (!p || EditSize.cx <= 0 || EditSize.cy <= 0) return false;
  float c[3];
  ToCamera(p, c);
  if (std::fabs(c[2]) < 0.01f) return false;
  float sx, sy;
  REN_ProjectPoint(c, &sx, &sy, depth);
  int row = (int)sy, col = (int)sx;
  if (col < 0 || col >= r_width || row < 0 || row >= r_height) return false;
  *x = col, *y = row;
  return true;
}

// The position and the result are separate answers: a hidden point returns false but still sets x
// and y, while a point without a pixel leaves both at -1.
bool REN_PointToScreen(const float* p, int* x, int* y) {
  REN_FinishBands();
  *x = *y = -1;
  int col, row;
  float depth;
  if (!PointPixel(p, &col, &row, &depth)) return false;
  *x = col, *y = row;
  return r_zbuffer && r_zbuffer[(size_t)row * r_width + col] <= depth;
}

void REN_DrawVec(const float* p, COLORREF colour) {
  int x, y;
  float depth;
  REN_FinishBands();
  if (!r_picbuffer || !r_zbuffer || !PointPixel(p, &x, &y, &depth)) return;
  float* zb = r_zbuffer + (size_t)y * r_width + x;
  if (*zb > depth) return;
  *zb = depth;
  unsigned char* pic = r_picbuffer + (size_t)y * renCamera.rowbytes;
  if (set.sin_mode)
    REN_ToBGR(colour, pic + x * 3);
  else
    pic[x] = (unsigned char)REN_NearestIndex(colour);
}

// ---------------------------------------------------------------- 3D grid

void REN_Draw3DGrid() {
  const int extent = 2048, step = 64;
  // Makes REN_SetupColors take the flat colour for plain lines; restored at the end.
  unsigned char savedEnt = r_drawent;
  r_drawent = 1;
  if (set.grid_style) {
    for (int x = -extent; x <= extent; x += step)
      for (int y = -extent; y <= extent; y += step) {
        if (set.show_world_axes && (x == 0 || y == 0)) continue;
        float p[3] = {(float)x, (float)y, 0};
        REN_DrawVec(p, set.color_3dgrid);
      }
  } else {
    // The lines take their colour from globals shared with other drawing, so these are saved and
    // put back afterwards.
    ren_color_t flat = r_flatcolor, ent = r_entitycolor;
    int offset = t_coloroffset;
    r_flatcolor.color = r_entitycolor.color = set.color_3dgrid;
    r_flatcolor.index = r_entitycolor.index = REN_NearestIndex(set.color_3dgrid);
    t_coloroffset = 31 * 256;
    winding_s* w = NewWinding(2);
    // From -2048 to 2048 in steps of 64 there are 65 positions, each giving one line along x and
    // one along y; the centre pair is left out when the world axes are shown.
    for (int g = -extent; w && g <= extent; g += step) {
      if (g == 0 && set.show_world_axes) continue;
      const float lines[2][2][3] = {{{(float)-extent, (float)g, 0}, {(float)extent, (float)g, 0}},
                                    {{(float)g, (float)-extent, 0}, {(float)g, (float)extent, 0}}};
      for (const auto& line : lines) {
        w->numpoints = 2;
        for (int k = 0; k < 2; k++) memcpy(w->points[k], line[k], sizeof(float[3]));
        REN_DrawLineWinding(w, REN_PLAIN);
      }
    }
    FreeWinding(w);
    r_flatcolor = flat, r_entitycolor = ent;
    t_coloroffset = offset;
  }
  r_drawent = savedEnt;
}

// ---------------------------------------------------------------- pick

void REN_FindClosestFace(face_s* face) {
  if (EditSize.cx <= 0 || EditSize.cy <= 0 || !face || !face->w) return;
  r_face = face;
  const float* n = face->plane.normal;
  // The eye must be strictly in front of the plane, so faces seen from behind or edge-on cannot be
  // picked.
  if (!(r_origin[0] * n[0] + r_origin[1] * n[1] + r_origin[2] * n[2] > face->plane.dist)) return;
  winding_s* w = REN_CameraWinding(face->w);
  if (!w) return;
  // A point on the eye plane would divide by nearly nothing: it keeps scale 1 as when drawing.
  REN_ProjectWinding(w);
  REN_CheckDistanceRasterizeFace(w);
  FreeWinding(w);
}

// Refuses the polygon before it is walked when the clicked row is outside its range.
static bool ClickRowInside(int ymin, int ymax) {
  return ymin <= Render::clickY && Render::clickY <= ymax;
}

static void ClosestSpan(int row, int) { REN_CheckClosestSpan(row); }

void REN_CheckDistanceRasterizeFace(winding_s* w) {
  if (w) REN_WalkPolygon(w, ClickRowInside, ClosestSpan, 0);
}

// Called for each walked row with leftside and rightside set to its edges; only the clicked row
// counts, and both end columns are included.
void REN_CheckClosestSpan(int row) {
  if (row != Render::clickY || row < 0 || row >= r_height) return;
  int x0 = (int)leftside[0], x1 = (int)rightside[0];
  if (x1 - x0 < 0 || Render::clickX < x0 || Render::clickX > x1) return;
  // A span one column wide would otherwise divide by zero.
  float step = (rightside[2] - leftside[2]) / (float)(x1 == x0 ? 1 : x1 - x0);
  float z = leftside[2];
  // Moves the start to column 0 without changing the result: from x0 = -10 to a click at 5, the
  // depth takes 10 steps here and 5 below.
  if (x0 < 0) {
    z += step * (float)-x0;
    x0 = 0;
  }
  z += step * (float)(Render::clickX - x0);
  // An equal depth replaces the earlier hit, so among faces at the same depth the last one tested
  // wins.
  if (z >= -REN_bestDistance) {
    REN_bestDistance = -z;
    REN_bestBrush = REN_testBrush;
    REN_bestFace = REN_testFace;
  }
}
