// xygrid.cpp -- what a plan view draws besides brushes: the grid with its labels, the world
// bounds, the origin cross, the eye, the region corners, the leak trail and the cameras.
#include "views/leaks.h"
#include "core/settings.h"
#include "model/map.h"
#include "views/xyview.h"
#include <cmath>
#include <cstdio>
#include <cstring>

// Paints the non-brush layers of a plan view with GDI: grid and labels, world box, origin cross,
// eye mark, region corners, leak trail and cameras. Apart from the eye mark, each layer takes a
// fresh mapping from Mapping(xy_eye), turns world coordinates on axisU and axisV into pixels and
// draws from those. Grid, world box, region corners and leak trail go to workDC, while the origin
// cross, eye mark and cameras go to the HDC their caller passes. Pens and brushes are made per
// call and must be deselected before they are deleted, so each method puts the old objects back
// first.
static const COLORREF MAGENTA = RGB(255, 0, 255);

// LineTo leaves out its end pixel, so a line from x - 1 to x + 2 covers three pixels.
static void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// The region brush of the current map while regions are shown; null otherwise.
static SetBrush* ShownRegion(map* m) {
  // The brush alone is not enough: the region setting and the map's own region flag must both be
  // on as well.
  return m && set.region_mode && m->region && m->region_brush ? m->region_brush : nullptr;
}

// ==========================================================================
// Grid
// ==========================================================================

namespace {
// What one grid pass needs: the mapping, the spans and the optional region clip.
struct gridpass_t {
  // The clip rectangle is in window pixels and the region bounds are in world units; both stay
  // zero and unread while clipped is false.
  HDC dc;
  xymap_t mp;
  bool clipped;
  xyrect_t clip;
  float regionMinV, regionMaxV, regionMinU, regionMaxU;
};
}  // namespace

// Lines at every position of the spans, leaving out multiples of `skip` (0: none left out).
static void GridLines(const gridpass_t& g, xyspan_t us, xyspan_t vs, int step, int skip) {
  // Clipping shortens the lines here; the loops below separately drop lines whose own position
  // lies outside the region, since the spans cover the whole visible range.
  int x0 = g.clipped ? g.clip.left : 0, x1 = g.clipped ? g.clip.right : g.mp.W;
  int y0 = g.clipped ? g.clip.top : 0, y1 = g.clipped ? g.clip.bottom : g.mp.H;
  for (long v = vs.first; v <= vs.last; v += step) {
    // The remainder is 0 for negative multiples too, so lines left of or below the origin are
    // skipped by the same rule.
    if (skip && v % skip == 0) continue;
    if (g.clipped && (v < g.regionMinV || v > g.regionMaxV)) continue;
    int y = XY_ScreenY(g.mp, (float)v);
    Line(g.dc, x0, y, x1, y);
  }
  for (long u = us.first; u <= us.last; u += step) {
    if (skip && u % skip == 0) continue;
    if (g.clipped && (u < g.regionMinU || u > g.regionMaxU)) continue;
    int x = XY_ScreenX(g.mp, (float)u);
    Line(g.dc, x, y0, x, y1);
  }
}

// The dotted styles set single points and cannot rely on shortened lines, so they test each point
// here. The edges count as inside.
static bool InClip(const gridpass_t& g, int x, int y) {
  return !g.clipped || (x >= g.clip.left && x <= g.clip.right && y >= g.clip.top && y <= g.clip.bottom);
}

void TXYViewWindow::DrawGrid() {
  // Labels can be shown without grid lines, so only both settings being off ends the work early.
  if (!set.show_grid && !set.show_coordinates) return;
  map* m = CurrentMap();
  gridpass_t g = {};
  g.dc = workDC;
  g.mp = Mapping(xy_eye);
  float s = g.mp.s;
  int grid = XY_Grid();
  xyrange_t range = XY_VisibleRange(g.mp);
  SetBrush* region = set.region_clip_grid ? ShownRegion(m) : nullptr;
  if (region) {
    g.clipped = true;
    g.regionMinU = region->mins[axisU], g.regionMaxU = region->maxs[axisU];
    g.regionMinV = region->mins[axisV], g.regionMaxV = region->maxs[axisV];
    g.clip = XY_RegionGridRect(g.mp, g.regionMinU, g.regionMinV, g.regionMaxU, g.regionMaxV);
  }
  // The major step depends on grid size and scale, and the major lines, the gaps in the minor
  // lines and the labels all use this one value.
  int major = XY_MajorStep((float)grid, s);
  xyspan_t majorU = XY_MajorSpan(range.left, range.right, grid, major);
  xyspan_t majorV = XY_MajorSpan(range.bottom, range.top, grid, major);

  // Minor lines need at least 4 pixels between them: grid 8 is drawn at scale 0.5 (8 >= 8) but not
  // at 0.25 (8 < 16).
  if (set.show_grid && grid >= 4 / s) {
    HPEN pen = CreatePen(PS_SOLID, 1, set.color_gridminor);
    HGDIOBJ old = SelectObject(workDC, pen);
    xyspan_t us = XY_MinorSpan(range.left, range.right, grid), vs = XY_MinorSpan(range.bottom, range.top, grid);
    if (set.grid_style == 0) {
      // Multiples of the major step are left to the major pass. The dotted style does not skip
      // them; the major dots drawn later cover them.
      GridLines(g, us, vs, grid, major);
    } else {
      for (long v = vs.first; v <= vs.last; v += grid)
        for (long u = us.first; u <= us.last; u += grid) {
          int x = XY_ScreenX(g.mp, (float)u), y = XY_ScreenY(g.mp, (float)v);
          if (InClip(g, x, y)) SetPixel(workDC, x, y, set.color_gridminor);
        }
    }
    SelectObject(workDC, old);
    DeleteObject(pen);
  }

  // The major spacing must exceed 4 pixels, so a step of 64 disappears at scale 0.0625 and below.
  if (set.show_grid && s > 4.0f / major) {
    HPEN pen = CreatePen(PS_SOLID, 1, set.color_gridmajor);
    HGDIOBJ old = SelectObject(workDC, pen);
    if (set.grid_style == 0) {
      GridLines(g, majorU, majorV, major, 0);
    } else {
      for (long v = majorV.first; v <= majorV.last; v += major)
        for (long u = majorU.first; u <= majorU.last; u += major) {
          int x = XY_ScreenX(g.mp, (float)u), y = XY_ScreenY(g.mp, (float)v);
          if (!InClip(g, x, y)) continue;
          SetPixel(workDC, x, y, set.color_gridmajor);
          // The small style stops at one dot; otherwise the line and two pixels below complete a
          // plus sign three pixels wide and high.
          if (set.grid_smallmajor) continue;
          Line(workDC, x - 1, y, x + 2, y);
          SetPixel(workDC, x, y - 1, set.color_gridmajor);
          SetPixel(workDC, x, y + 1, set.color_gridmajor);
        }
    }
    SelectObject(workDC, old);
    DeleteObject(pen);
  }

  if (!set.show_coordinates) return;
  HGDIOBJ oldFont = SelectObject(workDC, boxFont);
  SetTextColor(workDC, set.color_gridlabel);
  SetBkColor(workDC, set.color_background);
  // Opaque text wipes the grid lines behind each label with the background colour set above.
  int oldMode = SetBkMode(workDC, OPAQUE);
  char text[24];
  // Labels follow the major positions across the whole window; neither the region clip nor the
  // spacing test for major lines applies to them.
  for (long v = majorV.first; v <= majorV.last; v += major) {
    if (!XY_LabelShown(v, major, s)) continue;
    int n = snprintf(text, sizeof text, "%li", v);
    // For a position 100 pixels above the bottom of a window 400 high, the row is 400 - (int)99.5
    // = 301, just under the line.
    TextOutA(workDC, 2, g.mp.H - (int)((v - range.bottom) * s - 0.5f), text, n);
  }
  for (long u = majorU.first; u <= majorU.last; u += major) {
    if (!XY_LabelShown(u, major, s)) continue;
    int n = snprintf(text, sizeof text, "%li", u);
    TextOutA(workDC, (int)((u - range.left) * s + 2.5f), g.mp.H - 14, text, n);
  }
  SetBkMode(workDC, oldMode);
  SelectObject(workDC, oldFont);
}

// ==========================================================================
// World bounds, origin, eye, region, leaks
// ==========================================================================

void TXYViewWindow::ShowWorldMins() {
  if (!set.map_open) return;
  xymap_t mp = Mapping(xy_eye);
  int x0 = XY_ScreenX(mp, -set.world_minmax), x1 = XY_ScreenX(mp, set.world_minmax);
  int y0 = XY_ScreenY(mp, -set.world_minmax), y1 = XY_ScreenY(mp, set.world_minmax);
  HPEN pen = CreatePen(PS_SOLID, 1, MAGENTA);
  HGDIOBJ old = SelectObject(workDC, pen);
  // Polyline does not close a figure, so the first corner is repeated as the fifth point.
  POINT box[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  Polyline(workDC, box, 5);
  SelectObject(workDC, old);
  DeleteObject(pen);
}

void TXYViewWindow::DrawZeroCrosshair(HDC hdc) {
  xymap_t mp = Mapping(xy_eye);
  int x0 = XY_ScreenX(mp, 0), y0 = XY_ScreenY(mp, 0);
  int arm = 5;
  // In mode 2 the arms reach the world limits, so they can cross the window while the origin is
  // outside it; the off-window return therefore applies only to the 5-pixel cross.
  if (set.zero_crosshair == 2)
    arm = (int)(set.world_minmax * mp.s);
  else if (x0 < 0 || x0 > winWidth || y0 < 0 || y0 > winHeight)
    return;
  HPEN pen = CreatePen(PS_SOLID, 1, set.color_eyemarker);
  HGDIOBJ old = SelectObject(hdc, pen);
  Line(hdc, x0 - arm, y0, x0 + arm, y0);
  Line(hdc, x0, y0 - arm, x0, y0 + arm);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

// The mapping puts the eye point at the window's centre, so the window size is enough to place
// this box, which is 5 pixels wide and high.
void TXYViewWindow::DrawEye(HDC hdc, int w, int h) {
  int cx = (int)(w / 2 + 0.5f), cy = (int)(h / 2 + 0.5f);
  HPEN pen = CreatePen(PS_SOLID, 1, set.color_eyemarker);
  HGDIOBJ old = SelectObject(hdc, pen);
  POINT frame[5] = {{cx - 2, cy - 2}, {cx + 2, cy - 2}, {cx + 2, cy + 2}, {cx - 2, cy + 2}, {cx - 2, cy - 2}};
  Polyline(hdc, frame, 5);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

void TXYViewWindow::ShowRegions() {
  map* m = CurrentMap();
  SetBrush* region = ShownRegion(m);
  if (!region) return;
  xymap_t mp = Mapping(xy_eye);
  // The scaled offset is truncated toward zero before the half size is added, unlike
  // XY_WorldToWindow, which truncates the sum; the two can differ by a pixel.
  auto sx = [&](float u) { return mp.W / 2 + (int)((u - mp.eu) * mp.s); };
  auto sy = [&](float v) { return mp.H / 2 + (int)(-(v - mp.ev) * mp.s); };
  // Window rows grow downward, so b is normally the larger row; the ticks at b therefore go up by
  // 5 and those at t go down by 5.
  int l = sx(region->mins[axisU]), r = sx(region->maxs[axisU]);
  int b = sy(region->mins[axisV]), t = sy(region->maxs[axisV]);
  // Each corner: the corner point and the two tick ends, pointing into the region.
  const struct {
    int x, y, dx1, dy1, dx2, dy2;
  } corners[4] = {
      {l, b, 0, -5, 5, 0}, {r, b, 0, -5, -5, 0}, {l, t, 5, 0, 0, 5}, {r, t, -5, 0, 0, 5}};
  HPEN pen = CreatePen(PS_SOLID, 1, MAGENTA);
  HGDIOBJ old = SelectObject(workDC, pen);
  for (const auto& c : corners) {
    // The margin equals the tick length: a corner at x = -3 is off the window, yet its tick still
    // reaches x = 2.
    if (c.x < -5 || c.x > winWidth + 5 || c.y < -5 || c.y > winHeight + 5) continue;
    POINT tick[3] = {{c.x + c.dx1, c.y + c.dy1}, {c.x, c.y}, {c.x + c.dx2, c.y + c.dy2}};
    Polyline(workDC, tick, 3);
  }
  SelectObject(workDC, old);
  DeleteObject(pen);
}

void TXYViewWindow::ShowLeaks() {
  if (!set.map_open || !set.leaks_shown || !aLeakPoints || numLeakPoints < 1) return;
  // The stored count may exceed the array, so it is capped at MAX_LEAK_POINTS before indexing.
  int n = numLeakPoints < MAX_LEAK_POINTS ? numLeakPoints : MAX_LEAK_POINTS;
  POINT* points = new POINT[n];
  xymap_t mp = Mapping(xy_eye);
  for (int i = 0; i < n; i++) {
    float uv[2] = {aLeakPoints[i][axisU], aLeakPoints[i][axisV]};
    int x, y;
    XY_WorldToWindow(mp, uv, &x, &y);
    points[i] = POINT{x, y};
  }
  HPEN pen = CreatePen(PS_SOLID, 1, set.color_gridlabel);
  HGDIOBJ old = SelectObject(workDC, pen);
  // The points are joined in array order by a single call, which is why they are all converted
  // first.
  Polyline(workDC, points, n);
  SelectObject(workDC, old);
  DeleteObject(pen);
  delete[] points;
}

// ==========================================================================
// Cameras
// ==========================================================================

void TXYViewWindow::DrawCameras(HDC hdc) {
  map* m = CurrentMap();
  if (!m) return;
  HGDIOBJ oldFont = set.hFont ? SelectObject(hdc, set.hFont) : nullptr;
  HPEN active = CreatePen(PS_SOLID, 1, set.color_activecamera);
  HPEN other = CreatePen(PS_SOLID, 1, set.color_othercamera);
  HBRUSH fill = CreateSolidBrush(set.color_background);
  // The first selections return the caller's pen and brush. The loop changes pens without keeping
  // the result, so these are the ones to restore.
  HGDIOBJ oldPen = SelectObject(hdc, active), oldBrush = SelectObject(hdc, fill);
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  UINT oldAlign = SetTextAlign(hdc, TA_LEFT);
  SetTextColor(hdc, set.color_gridlabel);

  xymap_t mp = Mapping(xy_eye);
  // The scale is held to 0.5..1 for the camera box: with camera_size 32 it is 16 pixels at scale
  // 0.25 and 32 at scale 4.
  float F = mp.s < 0.5f ? 0.5f : mp.s > 1 ? 1 : mp.s;
  float u = set.camera_size * F;
  // Counting down draws camera 0 last, so it lies on top where boxes overlap.
  for (int i = MAP_CAMERAS - 1; i >= 0; i--) {
    bool current = i == m->current_camera;
    int x = XY_ScreenX(mp, m->cameras[i][axisU]), y = XY_ScreenY(mp, m->cameras[i][axisV]);
    SelectObject(hdc, current ? active : other);
    int left = (int)(x - u / 2), top = (int)(y - u / 2);
    Rectangle(hdc, left, top, (int)(left + u), (int)(top + u));

    // View type 0 shows the direction of every camera, the other views only that of the current
    // one.
    if (viewType == 0 || current) {
      float r[2], r1[2], r2[2];
      XY_CameraDirections(viewType, m->camera_angles[i][1], m->camera_angles[i][2], r, r1, r2);
      xyarrow_t a = XY_CameraArrow((float)x, (float)y, u, r, r1, r2);
      POINT line[6];
      for (int k = 0; k < 6; k++) line[k] = POINT{a.p[k].x, a.p[k].y};
      Polyline(hdc, line, 6);
      if (set.show_camera_angle) {
        // The dots take whichever of the two camera colours the box and arrow do not use.
        COLORREF c = viewType == 0 && !current ? set.color_activecamera : set.color_othercamera;
        // This is the arrow's tip, 0.7 * u from the centre. With u = 32 and a direction of length
        // 1, dots follow every 12.8 pixels beyond it.
        float tx = x - 0.3f * u * r[0] + u * r[0], ty = y - 0.3f * u * r[1] + u * r[1];
        for (int k = 1; k <= set.camera_angle_length; k++)
          SetPixel(hdc, (int)(tx + 0.4f * u * k * r[0]), (int)(ty + 0.4f * u * k * r[1]), c);
      }
    }
    if (mp.s > 0.49f) {
      char number[8];
      int n = snprintf(number, sizeof number, "%i", i + 1);
      TextOutA(hdc, x - 3, y - set.camera_font_size, number, n);
    }
  }

  // GDI does not delete an object that is still selected, so the old pen and brush go back before
  // the three deletions.
  SetTextAlign(hdc, oldAlign);
  SetBkMode(hdc, oldMode);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  if (oldFont) SelectObject(hdc, oldFont);
  DeleteObject(fill);
  DeleteObject(other);
  DeleteObject(active);
}
