// wireproj.cpp -- the GDI wireframe pipeline: view transform, depth slab and rectangle clipping,
// and the brush wireframe of the preview panes.
#include "wireproj.h"
#include "model/setbrush.h"
#include "model/winding.h"

// Turns brush faces into window pixels and outlines them with GDI. For each face,
// CameraDrawSelfSpecial puts view-space points into CP, Z_Clip cuts them to a depth slab, the
// perspective division fills tpts, and FastClipXY clips those to the rectangle in FSPoints, which
// is then drawn. These buffers are shared globals, so one polygon must finish before the next
// begins. A clip result that would exceed PROJ_POINTS drops the whole polygon.
float tpts[PROJ_POINTS][3];
float CP[2][PROJ_POINTS][3];
cp_clip_t cpClip;
POINT FSPoints[PROJ_POINTS];

// Treats the point as a column (x, y, z, 1), so the fourth column of M is the translation. The
// fourth row is not read; perspective is applied later by the caller.
void transform2(float x, float y, float z, float M[4][4], float* out) {
  for (int i = 0; i < 3; i++) out[i] = M[i][0] * x + M[i][1] * y + M[i][2] * z + M[i][3];
}

// ==========================================================================
// Depth slab
// ==========================================================================

// One Sutherland-Hodgman pass against a plane of constant z; `keepBelow` keeps z <= limit.
static int ZPass(float (*in)[3], int n, float (*out)[3], float limit, bool keepBelow) {
  // A point exactly on the plane counts as inside in both directions.
  auto inside = [=](const float* p) { return keepBelow ? p[2] <= limit : p[2] >= limit; };
  int count = 0;
  auto emit = [&](float x, float y, float z) {
    // Overflow ends the pass with -1, which Z_Clip turns into 0, the same as nothing left.
    if (count >= PROJ_POINTS) return false;
    out[count][0] = x, out[count][1] = y, out[count][2] = z;
    count++;
    return true;
  };
  // Starting from the last point makes the closing edge the first one tested.
  const float* p = in[n - 1];
  for (int i = 0; i < n; i++) {
    const float* q = in[i];
    bool pin = inside(p), qin = inside(q);
    if (pin != qin) {
      // The two ends lie on different sides, so their z differs and the divisor is not zero. With
      // limit -8, p at z -4 and q at z -20, t is -4 / -16 = 0.25.
      float t = (limit - p[2]) / (q[2] - p[2]);
      if (!emit(p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t, limit)) return -1;
    }
    if (qin && !emit(q[0], q[1], q[2])) return -1;
    p = q;
  }
  return count;
}

// Keeps second <= z <= first. Input is read from CP[cpClip.src] and the result is left in
// CP[cpClip.dst]: starting with src 0, the first pass writes CP[1], the indices swap, and the
// second writes CP[0]. The swap persists, so callers set the indices before filling the input.
int Z_Clip(int n, float first, float second) {
  if (n <= 0 || n > PROJ_POINTS) return 0;
  int count = ZPass(CP[cpClip.src], n, CP[cpClip.dst], first, true);
  if (count <= 0) return 0;
  int t = cpClip.src;
  cpClip.src = cpClip.dst;
  cpClip.dst = t;
  count = ZPass(CP[cpClip.src], count, CP[cpClip.dst], second, false);
  return count > 0 ? count : 0;
}

// ==========================================================================
// Rectangle
// ==========================================================================

enum { EDGE_LEFT, EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM };

// Window y grows downwards, so the top edge keeps larger y values and the bottom edge smaller
// ones.
static bool Inside(const float* p, int edge, float e) {
  switch (edge) {
  case EDGE_LEFT: return p[0] >= e;
  case EDGE_TOP: return p[1] >= e;
  case EDGE_RIGHT: return p[0] <= e;
  default: return p[1] <= e;
  }
}

// Where P to Q crosses the edge line at e.
static void Crossing(const float* p, const float* q, int edge, float e, float* out) {
  if (edge == EDGE_LEFT || edge == EDGE_RIGHT) {
    out[0] = e;
    // Called only for ends on different sides, so q[0] differs from p[0]. From (-10, 0) to (30,
    // 20) with the left edge at 0, y is 10 * 20 / 40 + 0 = 5.
    out[1] = (e - p[0]) * (q[1] - p[1]) / (q[0] - p[0]) + p[1];
  } else {
    out[0] = q[0] == p[0] ? p[0] : (e - p[1]) * (q[0] - p[0]) / (q[1] - p[1]) + p[0];
    out[1] = e;
  }
}

// Walks the edges as ZPass does but writes only x and y; the third component of `out` stays unset,
// and no later pass reads it.
static int XYPass(const float (*in)[3], int n, float (*out)[3], int edge, float e) {
  int count = 0;
  const float* p = in[n - 1];
  for (int i = 0; i < n; i++) {
    const float* q = in[i];
    bool pin = Inside(p, edge, e), qin = Inside(q, edge, e);
    if (pin != qin) {
      if (count >= PROJ_POINTS) return -1;
      Crossing(p, q, edge, e, out[count++]);
    }
    if (qin) {
      if (count >= PROJ_POINTS) return -1;
      out[count][0] = q[0], out[count][1] = q[1];
      count++;
    }
    p = q;
  }
  return count;
}

// The bottom pass writes whole pixels; crossings keep the integer sum of the original pipeline.
static int BottomPass(const float (*in)[3], int n, POINT* out, float e) {
  int count = 0;
  const float* p = in[n - 1];
  for (int i = 0; i < n; i++) {
    const float* q = in[i];
    bool pin = p[1] <= e, qin = q[1] <= e;
    if (pin != qin) {
      if (count >= PROJ_POINTS) return -1;
      long x = (long)p[0];
      // Start and offset are truncated separately. From (10.6, 0) to (14.4, 10) with e at 5, this
      // gives 10 + 1 = 11, where truncating the full sum 12.5 would give 12.
      if (q[0] != p[0]) x += (long)((e - p[1]) * (q[0] - p[0]) / (q[1] - p[1]));
      out[count++] = POINT{x, (long)e};
    }
    if (qin) {
      if (count >= PROJ_POINTS) return -1;
      out[count++] = POINT{(long)q[0], (long)q[1]};
    }
    p = q;
  }
  return count;
}

// Whether every point lies inside the rectangle, edges included, where the passes keep them all.
static bool AllInside(const float (*in)[3], int n, const RECT* r) {
  float left = (float)r->left, top = (float)r->top, right = (float)r->right, bottom = (float)r->bottom;
  for (int i = 0; i < n; i++)
    if (!(in[i][0] >= left && in[i][1] >= top && in[i][0] <= right && in[i][1] <= bottom)) return false;
  return true;
}

// The passes of a polygon that crosses the rectangle; apart, so that the common case inside
// does without their buffers on the stack.
static int ClipPasses(const float (*in)[3], int n, const RECT* r, POINT* out) {
  float a[PROJ_POINTS][3], b[PROJ_POINTS][3];
  n = XYPass(in, n, a, EDGE_LEFT, (float)r->left);
  if (n <= 0) return 0;
  n = XYPass(a, n, b, EDGE_TOP, (float)r->top);
  if (n <= 0) return 0;
  n = XYPass(b, n, a, EDGE_RIGHT, (float)r->right);
  if (n <= 0) return 0;
  n = BottomPass(a, n, out, (float)r->bottom);
  return n > 0 ? n : 0;
}

// Returns the number of points written, 0 when nothing remains or n is out of range. `out` needs
// room for PROJ_POINTS, since clipping can add points.
int XY_ClipPoints(const float (*in)[3], int n, const RECT* r, POINT* out) {
  if (n <= 0 || n > PROJ_POINTS) return 0;
  if (!AllInside(in, n, r)) return ClipPasses(in, n, r, out);
  // The casts truncate toward zero, as in BottomPass, so 7.9 becomes 7 on either path.
  for (int i = 0; i < n; i++) out[i] = POINT{(long)in[i][0], (long)in[i][1]};
  return n;
}

int FastClipXY(int n, const RECT* r) { return XY_ClipPoints(tpts, n, r, FSPoints); }

// ==========================================================================
// Brush wireframe
// ==========================================================================

void SetBrush::CameraDrawSelfSpecial(HDC dc, float focal, COLORREF colour, float m[4][4], float first,
                                     float second, RECT* r, SIZE* size) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  // The list is circular with `faces` as its head, so reaching the head again ends the walk.
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    winding_s* w = f->w;
    if (!w || w->numpoints < 1) continue;
    // Z_Clip leaves these swapped after the previous face.
    cpClip.src = 0, cpClip.dst = 1;
    for (int i = 0; i < w->numpoints; i++) transform2(w->points[i][0], w->points[i][1], w->points[i][2], m, CP[cpClip.src][i]);
    int n = Z_Clip(w->numpoints, first, second);
    if (n < 3) continue;
    bool behind = false;
    for (int i = 0; i < n; i++) {
      const float* p = CP[cpClip.dst][i];
      // The division below needs a nonzero z; one such point discards the whole face.
      if (p[2] == 0) {
        behind = true;
        break;
      }
      // Negative z lies in front: with cx 200, focal 100 and a point at x 10, z -100, this gives
      // 100 + 10 = 110 before the offset, right of centre. The y line flips the sign so that up in
      // view space is up on screen.
      tpts[i][0] = size->cx / 2 - p[0] * focal / p[2] + r->left;
      tpts[i][1] = size->cy - (size->cy / 2 - p[1] * focal / p[2]) + r->top;
      tpts[i][2] = 0;
    }
    if (behind) continue;
    n = FastClipXY(n, r);
    if (n <= 2) continue;
    Polyline(dc, FSPoints, n);
    // Polyline neither closes the shape nor moves the current position, so the last edge needs its
    // own move and line.
    MoveToEx(dc, FSPoints[n - 1].x, FSPoints[n - 1].y, nullptr);
    LineTo(dc, FSPoints[0].x, FSPoints[0].y);
  }
  // The pen must be out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}
