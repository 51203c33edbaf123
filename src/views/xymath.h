// xymath.h -- the arithmetic of the plan views: world/window mapping, culling, grid steps,
// label thinning, scale and caption texts, camera and angle arrows, connection arrowheads.
#pragma once
#include "core/wintypes.h"

const double XY_PI = 3.14159265358979323846;

// The smallest scale a view divides by, the lower limit of the scale setting.
const float XY_MIN_SCALE = 1.0f / 256;

// One view's mapping: s pixels per world unit, the eye on the view's two axes, the client size.
struct xymap_t {
  float s;
  float eu, ev;
  int W, H;
};

// The scale and grid settings as divisors: never zero or negative.
float XY_Scale();
int XY_Grid();

// Window to world with floating halves; out[0] = u, out[1] = v, out[2] = 0.
void XY_WindowToWorld(const xymap_t& m, int x, int y, float out[3]);
// World (u, v) to window with floating halves, truncated.
void XY_WorldToWindow(const xymap_t& m, const float uv[2], int* x, int* y);
// The drawing form with integer halves: x = trunc((u - eu) s + W/2 + 0.5),
// y = H - trunc((v - ev) s + H/2 + 0.5).
inline int XY_ScreenX(const xymap_t& m, float u) { return (int)((u - m.eu) * m.s + m.W / 2 + 0.5f); }
inline int XY_ScreenY(const xymap_t& m, float v) { return m.H - (int)((v - m.ev) * m.s + m.H / 2 + 0.5f); }

// The visible world box of a view: (W/2)/s and (H/2)/s about the eye on the view axes,
// -8192 to 8192 in depth.
void XY_VisibleBox(const xymap_t& m, int axisU, int axisV, int axisDepth, float mins[3], float maxs[3]);
// Strict overlap on all three axes.
bool XY_BoxOverlaps(const float* amins, const float* amaxs, const float* bmins, const float* bmaxs);

// The visible world range used by the grid.
struct xyrange_t {
  float left, right, bottom, top;
};
xyrange_t XY_VisibleRange(const xymap_t& m);

// The major grid step for grid g at scale s: 64 to 1024 world units.
int XY_MajorStep(float g, float s);
// Minor and major grid positions, first to last inclusive, held within the world limit.
struct xyspan_t {
  long first, last;
};
xyspan_t XY_MinorSpan(float low, float high, int g);
xyspan_t XY_MajorSpan(float low, float high, int g, int major);
// Whether the label of the major position p stands: labels about 50 pixels apart.
bool XY_LabelShown(long p, int major, float s);

// The entity-name font height: trunc(12 s) held within 7 to 18.
int XY_NameFontHeight(float s);

// "1/%i" below scale 0.25 at a whole reciprocal, else "%5.1f%%". Its length.
int XY_ScaleText(float s, char* out, int size);
// The view caption for a view type (0 top, 1 right, 2 front), flipped or not.
int XY_CaptionText(char* out, int size, int viewType, bool flipped, int grid, const char* scaleText);

// A direction arrow as a polyline of six window points: start S, P = S + a r, S + b r1, the
// tip S + c r, S + b r2, P again.
struct xypt_t {
  int x, y;
};
struct xyarrow_t {
  xypt_t p[6];
};
// The camera arrow: r, r1, r2 in window coordinates (y down), symbol size u, centre (x, y).
xyarrow_t XY_CameraArrow(float x, float y, float u, const float r[2], const float r1[2], const float r2[2]);
// The camera arrow's directions in a view type (0 top, 1 right, 2 front) at pitch and yaw.
void XY_CameraDirections(int viewType, float pitch, float yaw, float r[2], float r1[2], float r2[2]);
// The entity angle arrow of the top view: centre (cx, cy) in window pixels, angle a, scale s.
xyarrow_t XY_AngleArrow(float cx, float cy, float a, float s);

// The two strokes of a connection arrowhead at the midpoint of A to B; false when A == B.
struct xyhead_t {
  xypt_t a0, mid, b1;
};
bool XY_ConnectionHead(xypt_t A, xypt_t B, float s, xyhead_t* out);

// A rectangle in window pixels.
struct xyrect_t {
  int left, top, right, bottom;
};
// Region brush bounds on the view axes as the grid's clip rectangle.
xyrect_t XY_RegionGridRect(const xymap_t& m, float minU, float minV, float maxU, float maxV);
