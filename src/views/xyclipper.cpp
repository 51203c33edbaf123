// xyclipper.cpp -- the clip points drawn in the plan views and in the software and OpenGL 3D
// views.
#include "core/settings.h"
#include "model/clipper.h"
#include "model/map.h"
#include "views/editwin.h"
#include "views/glutil.h"
#include "views/render.h"
#include "views/xyview.h"
#include <GL/gl.h>
#include <cstdio>

// The outline follows the blink phase, so animated points flash between two colours.
static COLORREF OutlineColour(const Clipper* c) { return c->blink ? set.color_foreground : set.color_clipborder; }

void Clipper::XYDrawSelf(TXYViewWindow* view, HDC hdc, bool active) {
  if (!set.map_open || !CurrentMap() || !view || !hdc || num_points < 1) return;
  COLORREF outline = active ? OutlineColour(this) : set.color_background;
  COLORREF text = active ? set.color_foreground : set.color_background;
  POINT at[3];
  for (int i = 0; i < num_points; i++) {
    float uv[2] = {points[i][view->axisU], points[i][view->axisV]};
    view->ConvertPoint(uv, &at[i]);
  }

  HPEN planePen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HGDIOBJ oldPen = SelectObject(hdc, planePen);
  if (num_points >= 2) {
    MoveToEx(hdc, at[0].x, at[0].y, nullptr);
    LineTo(hdc, at[1].x, at[1].y);
    if (num_points == 3) {
      LineTo(hdc, at[2].x, at[2].y);
      LineTo(hdc, at[0].x, at[0].y);
    }
  }

  HPEN outlinePen = CreatePen(PS_SOLID, 1, outline);
  SelectObject(hdc, outlinePen);
  // Other points, then the current one.
  HBRUSH fills[2] = {CreateSolidBrush(active ? set.color_otherclipface : set.color_background),
                     CreateSolidBrush(active ? set.color_currentclipface : set.color_background)};
  HGDIOBJ oldBrush = SelectObject(hdc, fills[0]);
  HGDIOBJ oldFont = set.hFont ? SelectObject(hdc, set.hFont) : nullptr;
  COLORREF oldText = SetTextColor(hdc, text);
  COLORREF oldBack = SetBkColor(hdc, set.color_background);
  for (int i = 0; i < num_points; i++) {
    int x = at[i].x, y = at[i].y;
    if (!PtInRect(&view->clientRect, at[i])) continue;
    char number[8];
    int n = snprintf(number, sizeof(number), "%i", i + 1);
    TextOutA(hdc, x - 4, y + 6, number, n);
    SelectObject(hdc, fills[i == current_point]);
    Ellipse(hdc, x - 2, y - 1, x + 4, y + 5);
  }
  SetBkColor(hdc, oldBack);
  SetTextColor(hdc, oldText);
  if (oldFont) SelectObject(hdc, oldFont);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(fills[0]);
  DeleteObject(fills[1]);
  DeleteObject(outlinePen);
  DeleteObject(planePen);
}

// The projection mirrors a point behind the eye onto the screen: such a point is not shown.
static bool InFrontOfEye(const float* p) {
  float z = 0;
  for (int k = 0; k < 3; k++) z += (p[k] - r_origin[k]) * r_matrix[2][k];
  return z > 0;
}

// The software view marks the points only: numbered circles where they project on screen.
void Clipper::cameraDrawSelf(HDC hdc) {
  if (!hdc || num_points < 1) return;
  HPEN pen = CreatePen(PS_SOLID, 1, OutlineColour(this));
  HBRUSH fills[2] = {CreateSolidBrush(set.color_otherclipface), CreateSolidBrush(set.color_currentclipface)};
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  HGDIOBJ oldBrush = SelectObject(hdc, fills[0]);
  COLORREF oldText = SetTextColor(hdc, set.color_foreground);
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  for (int i = 0; i < num_points; i++) {
    POINT pt;
    REN_PointToScreen(points[i], &pt);
    if (pt.x < 0 || pt.y < 0 || !InFrontOfEye(points[i])) continue;
    char number[8];
    int n = snprintf(number, sizeof(number), "%i", i + 1);
    TextOutA(hdc, pt.x - 3, pt.y + 5, number, n);
    SelectObject(hdc, fills[i == current_point]);
    Ellipse(hdc, pt.x - 3, pt.y - 3, pt.x + 3, pt.y + 3);
  }
  SetBkMode(hdc, oldMode);
  SetTextColor(hdc, oldText);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(fills[0]);
  DeleteObject(fills[1]);
  DeleteObject(pen);
}

// The OpenGL view marks them as the software view does, over everything: a dot in the point's
// colour ringed in the outline's, its number below it.
void Clipper::glCameraDrawSelf() {
  if (num_points < 1) return;
  glDisable(GL_DEPTH_TEST);
  glShadingOff();
  const struct {
    float size;
    bool fill;
  } rings[] = {{8, false}, {6, true}};
  for (const auto& ring : rings) {
    glPointSize(ring.size);
    glBegin(GL_POINTS);
    for (int i = 0; i < num_points; i++) {
      glColorRef(!ring.fill ? OutlineColour(this)
                 : i == current_point ? set.color_currentclipface
                                      : set.color_otherclipface);
      glVertex3fv(points[i]);
    }
    glEnd();
  }
  glPointSize(1);
  if (editWindow && editWindow->fontBase) {
    glColorRef(set.color_foreground);
    for (int i = 0; i < num_points; i++) {
      char number[8];
      int n = snprintf(number, sizeof(number), "%i", i + 1);
      glRasterPos3fv(points[i]);
      // The raster position is the text's baseline: down past the dot and the digits' height.
      glBitmap(0, 0, 0, 0, -3, -17, nullptr);
      glCallLists(n, GL_UNSIGNED_BYTE, number);
    }
  }
  glShadingOn();
  glEnable(GL_DEPTH_TEST);
}
