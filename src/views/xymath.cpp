// xymath.cpp -- the arithmetic of the plan views, kept free of drawing so it can be checked alone.
#include "xymath.h"
#include "core/settings.h"
#include <cmath>
#include <cstdio>

// Coordinates never leave the world; the grid walks inside these limits.
static const long GRID_LIMIT = 32765;

// The conversions divide by the scale, so values below the minimum are raised to it; a NaN fails
// the comparison and gets the minimum too.
float XY_Scale() { return set.scale >= XY_MIN_SCALE ? set.scale : XY_MIN_SCALE; }

// The grid size is a divisor in the spans and the step of the drawing loops, where 0 would never
// advance.
int XY_Grid() { return set.gridsize >= 1 ? set.gridsize : 1; }

// ==========================================================================
// Mapping and culling
// ==========================================================================

void XY_WindowToWorld(const xymap_t& m, int x, int y, float out[3]) {
  // With W = 400, s = 2 and eu = 100, column 300 gives (300 - 200) / 2 + 100 = 150. The output is
  // in view order u, v, depth, not in world axes.
  out[0] = (x - m.W * 0.5f) / m.s + m.eu;
  out[1] = (m.H * 0.5f - y) / m.s + m.ev;
  out[2] = 0;
}

// Inverse of XY_WindowToWorld up to truncation toward zero, so a result of -0.5 lands on pixel 0.
void XY_WorldToWindow(const xymap_t& m, const float uv[2], int* x, int* y) {
  *x = (int)((uv[0] - m.eu) * m.s + m.W * 0.5f);
  *y = (int)(-((uv[1] - m.ev) * m.s - m.H * 0.5f));
}

// The three axis numbers must be distinct, or a component of the box stays unset. Depth is not
// limited by the window and gets a fixed range.
void XY_VisibleBox(const xymap_t& m, int axisU, int axisV, int axisDepth, float mins[3], float maxs[3]) {
  float hu = (m.W / 2) / m.s, hv = (m.H / 2) / m.s;
  mins[axisU] = m.eu - hu;
  maxs[axisU] = m.eu + hu;
  mins[axisV] = m.ev - hv;
  maxs[axisV] = m.ev + hv;
  mins[axisDepth] = -8192;
  maxs[axisDepth] = 8192;
}

bool XY_BoxOverlaps(const float* amins, const float* amaxs, const float* bmins, const float* bmaxs) {
  // The comparisons are strict, so boxes that merely touch, such as 0..64 and 64..128, do not
  // overlap.
  for (int i = 0; i < 3; i++)
    if (!(amins[i] < bmaxs[i] && bmins[i] < amaxs[i])) return false;
  return true;
}

xyrange_t XY_VisibleRange(const xymap_t& m) {
  xyrange_t r;
  r.left = m.eu - (m.W / 2) / m.s;
  r.right = r.left + m.W / m.s;
  r.bottom = m.ev - (m.H / 2) / m.s;
  r.top = r.bottom + m.H / m.s;
  return r;
}

// ==========================================================================
// Grid
// ==========================================================================

int XY_MajorStep(float g, float s) {
  // g / s grows as the view zooms out, and the step is the first table entry that holds it: g = 32
  // at scale 0.1 gives about 320, so 512. Anything above 512 gets 1024.
  if (g / s < 64) return 64;
  long n = (long)(g / s);
  static const struct {
    long upTo;
    int step;
  } steps[] = {{64, 64}, {128, 128}, {256, 256}, {512, 512}};
  for (const auto& e : steps)
    if (n <= e.upTo) return e.step;
  return 1024;
}

// The limits are tested on the double, because converting one that does not fit in a long is
// undefined.
static long Held(double v) {
  if (v < -GRID_LIMIT) return -GRID_LIMIT;
  if (v > GRID_LIMIT) return GRID_LIMIT;
  return (long)v;
}

// The span starts one cell early and ends at the last line not above high: -100..100 with g = 16
// gives -128..96. floor keeps this right for negative values.
xyspan_t XY_MinorSpan(float low, float high, int g) {
  xyspan_t span;
  span.first = Held(std::floor((low - g) / g) * g);
  span.last = Held(std::floor(high / g) * g);
  return span;
}

xyspan_t XY_MajorSpan(float low, float high, int g, int major) {
  xyspan_t span;
  // The margin is one minor cell, not a major one: -100..100 with g = 16 and major = 64 gives
  // -128..64.
  double first = major * std::floor((low - g) / major);
  double last = major * std::floor(high / major);
  span.first = first < -(GRID_LIMIT - 1) ? -GRID_LIMIT : (long)first;
  span.last = last > GRID_LIMIT ? GRID_LIMIT : (long)last;
  return span;
}

bool XY_LabelShown(long p, int major, float s) {
  // k is how many major steps fit into 50 pixels. Step 64 at scale 0.25 is 16 pixels, so k = 3 and
  // multiples of 192 are labelled. Wider steps give k = 0, which must be tested before the
  // modulus.
  long k = (long)(50 / (major * s));
  return k == 0 || (p / major) % k == 0;
}

// ==========================================================================
// Texts
// ==========================================================================

int XY_NameFontHeight(float s) {
  // The height stays within 7..18: scale 0.5 gives 6 and becomes 7, scale 1 gives 12, and scale 2
  // gives 24 and becomes 18.
  int h = (int)(12 * s);
  return h <= 6 ? 7 : h > 18 ? 18 : h;
}

int XY_ScaleText(float s, char* out, int size) {
  // Small scales read as a fraction when their inverse is within 0.01 of a whole number: 0.125
  // becomes 1/8, while 0.15 stays a percentage.
  if (s > 0 && s < 0.25f) {
    float inverse = 1 / s;
    int n = (int)std::lround(inverse);
    if (std::fabs(inverse - n) <= 0.01f) return snprintf(out, size, "1/%i", n);
  }
  return snprintf(out, size, "%5.1f%%", s * 100);
}

int XY_CaptionText(char* out, int size, int viewType, bool flipped, int grid, const char* scaleText) {
  static const char* const formats[6] = {
      "Top   - XY View - [Grid %i / Scale %s]",  "Right - YZ View - [Grid %i / Scale %s]",
      "Front - XZ View - [Grid %i / Scale %s]",  "Bottom - XY View - [Grid %i / Scale %s]",
      "Left   - YZ View - [Grid %i / Scale %s]", "Back   - XZ View - [Grid %i / Scale %s]",
  };
  // Flipped views use the second half of the table, so type 2 flipped is entry 5. An unknown type
  // falls back to 0, keeping the index inside the table.
  int index = (viewType >= 0 && viewType <= 2 ? viewType : 0) + (flipped ? 3 : 0);
  return snprintf(out, size, formats[index], grid, scaleText);
}

// ==========================================================================
// Arrows
// ==========================================================================

static xypt_t At(float x, float y, float k, const float r[2]) {
  return xypt_t{(int)(x + k * r[0]), (int)(y + k * r[1])};
}

xyarrow_t XY_CameraArrow(float x, float y, float u, const float r[2], const float r1[2], const float r2[2]) {
  // The tail lies 0.3 * u behind the centre and lengths are measured from it, so with u = 30 and a
  // unit direction the tip is 21 pixels ahead.
  float sx = x - 0.3f * u * r[0], sy = y - 0.3f * u * r[1];
  xyarrow_t a;
  a.p[0] = xypt_t{(int)sx, (int)sy};
  a.p[1] = At(sx, sy, 0.8f * u, r);
  a.p[2] = At(sx, sy, 0.6f * u, r1);
  a.p[3] = At(sx, sy, u, r);
  a.p[4] = At(sx, sy, 0.6f * u, r2);
  // Returning to the neck closes the head, so all six points can be drawn as one polyline.
  a.p[5] = a.p[1];
  return a;
}

void XY_CameraDirections(int viewType, float pitch, float yaw, float r[2], float r1[2], float r2[2]) {
  if (viewType == 0) {
    // Yaw 0 gives (0, 1), down the window, and a quarter turn gives (1, 0), to the right. The
    // barbs lie 0.2 radians to either side.
    float b = (float)(XY_PI / 2) - yaw;
    r[0] = std::cos(b), r[1] = std::sin(b);
    r1[0] = std::cos(b + 0.2f), r1[1] = std::sin(b + 0.2f);
    r2[0] = std::cos(b - 0.2f), r2[1] = std::sin(b - 0.2f);
    return;
  }
  // Front view: across is sin(yaw); right view: across is -cos(yaw). Up is -pitch in window rows.
  bool front = viewType == 2;
  auto across = [front](float a) { return front ? std::sin(a) : -std::cos(a); };
  // The two parts come from separate angles, so r need not have length 1: in the front view with
  // yaw and pitch 0 it is (0, 0) and the shaft shrinks to a point.
  r[0] = across(yaw), r[1] = std::sin(-pitch);
  r1[0] = across(yaw + 0.2f), r1[1] = std::sin(0.2f - pitch);
  r2[0] = across(yaw - 0.2f), r2[1] = std::sin(-pitch - 0.2f);
}

xyarrow_t XY_AngleArrow(float cx, float cy, float a, float s) {
  // Composed in a y-up frame, where cy is measured up from the window's bottom edge.
  float r[2] = {std::cos(a), std::sin(a)};
  float r1[2] = {std::cos(a + 0.2f), std::sin(a + 0.2f)};
  float r2[2] = {std::cos(a - 0.2f), std::sin(a - 0.2f)};
  // The tail is 8 * s behind the centre and the tip 20 * s from the tail, so 12 * s ahead of the
  // centre.
  float sx = cx - 8 * s * r[0], sy = cy - 8 * s * r[1];
  xyarrow_t arrow;
  arrow.p[0] = xypt_t{(int)sx, (int)sy};
  arrow.p[1] = At(sx, sy, 16 * s, r);
  arrow.p[2] = At(sx, sy, 12 * s, r1);
  arrow.p[3] = At(sx, sy, 20 * s, r);
  arrow.p[4] = At(sx, sy, 12 * s, r2);
  arrow.p[5] = arrow.p[1];
  return arrow;
}

bool XY_ConnectionHead(xypt_t A, xypt_t B, float s, xyhead_t* out) {
  float dx = (float)(B.x - A.x), dy = (float)(B.y - A.y);
  float length = std::sqrt(dx * dx + dy * dy);
  // Coinciding ends have no direction; out is left untouched and the division below is avoided.
  if (length == 0) return false;
  dx = dx / length * 8 * s;
  dy = dy / length * 8 * s;
  float nx = dy, ny = -dx;
  float mx = (A.x + B.x) / 2.0f, my = (A.y + B.y) / 2.0f;
  out->mid = xypt_t{(int)mx, (int)my};
  // The barbs lie 8 * s back from the midpoint and as far to each side, so the head points at B: A
  // (0, 0), B (100, 0), s = 1 gives (42, -8) and (42, 8) around (50, 0).
  out->a0 = xypt_t{(int)(mx + nx - dx), (int)(my + ny - dy)};
  out->b1 = xypt_t{(int)(mx - nx - dx), (int)(my - ny - dy)};
  return true;
}

xyrect_t XY_RegionGridRect(const xymap_t& m, float minU, float minV, float maxU, float maxV) {
  xyrect_t r;
  // Offsets are cut to whole world units before scaling: 10.7 at scale 4 counts as 40 pixels.
  // Bottom comes from minV and is the larger row, the order InClip expects.
  r.left = (int)((int)(minU - m.eu) * m.s + m.W / 2);
  r.right = (int)((int)(maxU - m.eu) * m.s + m.W / 2);
  r.bottom = (int)((int)(-(minV - m.ev)) * m.s + m.H / 2);
  r.top = (int)((int)(-(maxV - m.ev)) * m.s + m.H / 2);
  return r;
}
