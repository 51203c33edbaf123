// overlays3d.cpp -- what the 3D view draws over the map in both paths: grid and axes, the leak
// trail and portals, the orientation control with its mouse handling, the brightness veil.
#include "views/editwin.h"
#include "views/glscene.h"
#include "views/glutil.h"
#include "views/orientation.h"
#include "views/overlayline.h"
#include "views/portalgeom.h"
#include "views/render.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/leakfile.h"
#include "model/map.h"
#include "model/maplist.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>


// ---------------------------------------------------------------- one line or outline in either path

void OverlayLine(const float* a, const float* b, COLORREF c, int kind, OverlayColour* soft) {
  // This path returns before `soft` or `kind` is looked at; only the colour counts here.
  if (set.gl_mode) {
    glColorRef(c);
    glBegin(GL_LINES);
    glVertex3fv(a);
    glVertex3fv(b);
    glEnd();
    return;
  }
  // The software path draws windings, so the line becomes a temporary winding of two points, owned
  // and freed here. If none can be allocated the line is left out.
  winding_s* w = NewWinding(2);
  if (!w) return;
  w->numpoints = 2;
  for (int k = 0; k < 3; k++) w->points[0][k] = a[k], w->points[1][k] = b[k];
  // Only REN_PLAIN uses `c` in software; the other kinds are passed on to the renderer without it.
  // Set changes the renderer's global colour state, which stays changed until the caller's
  // OverlayColour goes out of scope, so one object serves a whole run of lines.
  if (kind == REN_PLAIN) soft->Set(c);
  REN_DrawLineWinding(w, kind);
  FreeWinding(w);
}

// The closed counterpart of OverlayLine. The winding stays the caller's and is not freed; null is
// accepted, so callers can pass a portal's winding unchecked.
static void OverlayOutline(winding_s* w, COLORREF c, int kind, OverlayColour* soft) {
  if (!w) return;
  if (set.gl_mode) {
    glColorRef(c);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < w->numpoints; i++) glVertex3fv(w->points[i]);
    glEnd();
    return;
  }
  if (kind == REN_PLAIN) soft->Set(c);
  REN_DrawWinding(w, kind);
}

// ---------------------------------------------------------------- grid and axes

void TEditWindow::glDraw3DGrid() {
  glColorRef(set.color_3dgrid);
  if (set.grid_style) {
    glBegin(GL_POINTS);
    // Walks one quadrant in steps of 64 and mirrors each point into the other three: b = 64, a =
    // 128 gives (64, 128), (-64, 128), (64, -128) and (-64, -128). Points on an axis are therefore
    // sent more than once.
    for (int a = 2048; a >= 0; a -= 64)
      for (int b = 2048; b >= 0; b -= 64) {
        // Leaves out the points on the two axes, which would lie on the axis lines.
        if (set.show_world_axes && (a == 0 || b == 0)) continue;
        glVertex3i(b, a, 0), glVertex3i(-b, a, 0), glVertex3i(b, -a, 0), glVertex3i(-b, -a, 0);
      }
    glEnd();
    return;
  }
  glBegin(GL_LINES);
  for (int k = 0; k <= 64; k++) {
    // k = 32 gives v = -2048 + 64 * 32 = 0, the pair of lines through the origin, which would
    // coincide with the axes.
    if (set.show_world_axes && k == 32) continue;
    int v = -2048 + 64 * k;
    glVertex3i(-2048, v, 0), glVertex3i(2048, v, 0);
    glVertex3i(v, -2048, 0), glVertex3i(v, 2048, 0);
  }
  glEnd();
}

// The six axes from the origin, each 2048 long: direction and colour.
static const struct {
  float dir[3];
  // One colour for each path; the rows agree except for the -z axis, whose red is 155 in OpenGL
  // and 128 in software.
  COLORREF gl, soft;
} kAxes[] = {
    {{1, 0, 0}, RGB(255, 0, 0), RGB(255, 0, 0)},       {{-1, 0, 0}, RGB(128, 0, 0), RGB(128, 0, 0)},
    {{0, 1, 0}, RGB(0, 0, 255), RGB(0, 0, 255)},       {{0, -1, 0}, RGB(0, 128, 128), RGB(0, 128, 128)},
    {{0, 0, 1}, RGB(255, 255, 0), RGB(255, 255, 0)},   {{0, 0, -1}, RGB(155, 128, 0), RGB(128, 128, 0)},
};

// `gl` selects only the colour column. OverlayLine chooses the path from set.gl_mode, so the
// caller's choice has to agree with that setting. The single OverlayColour restores the renderer's
// state after the sixth line.
static void DrawAxesIn(bool gl) {
  OverlayColour soft;
  const float origin[3] = {0, 0, 0};
  for (const auto& axis : kAxes) {
    float end[3] = {axis.dir[0] * 2048, axis.dir[1] * 2048, axis.dir[2] * 2048};
    OverlayLine(origin, end, gl ? axis.gl : axis.soft, REN_PLAIN, &soft);
  }
}

void TEditWindow::glDrawAxes() { DrawAxesIn(true); }
void TEditWindow::DrawAxes() { DrawAxesIn(false); }

// ---------------------------------------------------------------- leak trail and portals

void TEditWindow::ShowLeaks() {
  if (!set.map_open || !set.leaks_shown || numLeakPoints <= 0 || !aLeakPoints) return;
  if (set.gl_mode) {
    // The overlays keep their colours: the scene's light would shade them as it shades faces.
    glShadingOff();
    glLineWidth(3);
    glColor3ub(255, 255, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The stride of 0 makes OpenGL read the array as tightly packed floats, so an element of
    // aLeakPoints must stay exactly three floats.
    glVertexPointer(3, GL_FLOAT, 0, aLeakPoints);
    glDrawArrays(GL_LINE_STRIP, 0, numLeakPoints);
    glDisableClientState(GL_VERTEX_ARRAY);
    glLineWidth(1);
    glShadingOn();
    return;
  }
  OverlayColour soft;
  // Starts at 1 because each step joins a point to the one before; a trail of a single point draws
  // nothing.
  for (int i = 1; i < numLeakPoints; i++) OverlayLine(aLeakPoints[i - 1], aLeakPoints[i], RGB(255, 0, 255), REN_PLAIN, &soft);
}

void TEditWindow::ShowPortals() {
  if (!set.map_open || !set.portals_shown || numLeakPortals <= 0 || !aLeakPortals) return;
  const COLORREF MAGENTA = RGB(255, 0, 255), GREEN = RGB(0, 255, 0), CYAN = RGB(0, 255, 255);
  if (set.gl_mode) glShadingOff();
  OverlayColour soft;
  // Clamps the number of portals to 1..numLeakPortals and stores it back, so the shared counter
  // never stays out of range after a draw: with 5 portals, 9 becomes 5 and 0 becomes 1.
  int n = numPortalsToDraw < 1 ? 1 : numPortalsToDraw > numLeakPortals ? numLeakPortals : numPortalsToDraw;
  numPortalsToDraw = n;
  winding_s* first = aLeakPortals[0].w;
  if (first) OverlayLine(LeakPortalOrigin, aLeakPortals[0].point, CYAN, REN_PLAIN, &soft);
  // Index of the first drawn portal that fails CheckPortalSize, or -1 while there is none.
  int small = -1;
  for (int i = 0; i < n; i++) {
    winding_s* w = aLeakPortals[i].w;
    if (!w) continue;
    // Only the first failing portal comes here, as `small` is then set; later ones are sorted by
    // the area test below like the rest.
    if (small < 0 && !CheckPortalSize(w)) {
      small = i;
      OverlayOutline(w, set.color_lock, REN_LOCKED, &soft);
    } else if (w->numpoints <= 2 || CalcWindingArea(w) <= 128) {
      // Degenerate windings and those of at most 128 square units, such as 8 by 16, get green.
      OverlayOutline(w, GREEN, REN_PLAIN, &soft);
    } else {
      OverlayOutline(w, set.color_selectoutline, REN_SELECTED, &soft);
    }
    // Links this portal's point to the next one's, within the drawn range only; the test of i + 1
    // comes first so that the last portal does not read past it.
    if (i + 1 < n && aLeakPortals[i + 1].w)
      OverlayLine(aLeakPortals[i].point, aLeakPortals[i + 1].point, set.color_faceoutline, REN_CURFACE, &soft);
  }
  if (aLeakNode)
    for (int i = 0; i < aLeakNode->count; i++)
      if (i != small) OverlayOutline(aLeakNode->windings[i], set.color_lock, REN_LOCKED, &soft);
  // PlaneFromWinding reads the first three points without checking, so fewer must not reach it.
  if (first && first->numpoints >= 3) {
    plane_s plane;
    PlaneFromWinding(first, &plane);
    for (int i = 0; i < first->numpoints; i++) {
      const float* p = first->points[i];
      // Ten units from the corner along the portal's normal: a corner (64, 0, 32) with normal (0,
      // 0, 1) gives (64, 0, 42).
      float tip[3] = {p[0] + 10 * plane.normal[0], p[1] + 10 * plane.normal[1], p[2] + 10 * plane.normal[2]};
      OverlayLine(p, tip, MAGENTA, REN_PLAIN, &soft);
      OverlayLine(p, aLeakPortals[0].point, MAGENTA, REN_PLAIN, &soft);
    }
  }
  if (small >= 0) OverlayOutline(aLeakPortals[small].w, CYAN, REN_PLAIN, &soft);
  // Checked against the full portal count and not against n, so the plug portal shows even when it
  // lies beyond the portals being drawn.
  if (plugPortal >= 0 && plugPortal < numLeakPortals) OverlayOutline(aLeakPortals[plugPortal].w, MAGENTA, REN_PLAIN, &soft);
  if (set.gl_mode) glShadingOn();
}

// ---------------------------------------------------------------- the orientation control

// The dial's arrow from the centre: tip at 15, barbs at 12 and +-0.2, the back at 20; y grows
// downwards on the screen (`down`) or upwards in OpenGL.
static void ArrowPoints(float angle, int cx, int cy, bool down, POINT out[6]) {
  const struct {
    float distance, turn;
  } points[] = {{0, 0}, {15, 0}, {12, 0.2f}, {20, 0}, {12, -0.2f}, {15, 0}};
  // The points form one unbroken line. For angle 0 about (100, 25) with y downwards: (100, 25),
  // (115, 25), (112, 23), (120, 25), (112, 27), (115, 25).
  for (int i = 0; i < 6; i++) {
    float a = angle + points[i].turn;
    float dx = points[i].distance * std::cos(a), dy = points[i].distance * std::sin(a);
    out[i].x = cx + (LONG)std::lround(dx);
    out[i].y = cy + (LONG)std::lround(down ? -dy : dy);
  }
}

void map::DrawOrientation(HDC dc) {
  if (!dc || set.angle_control == 0) return;
  int W = EditSize.cx;
  HPEN pen = CreatePen(PS_SOLID, 1, set.color_foreground);
  HBRUSH brush = CreateSolidBrush(set.color_background);
  // The caller's DC must come back as it was, so each replaced object and mode is remembered and
  // restored at the end.
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldFont = set.hFont10 ? SelectObject(dc, set.hFont10) : nullptr;
  int oldMode = GetBkMode(dc);
  COLORREF oldText = GetTextColor(dc), oldBk = GetBkColor(dc);
  char text[16];
  if (set.angle_control == 3) {
    // For W = 400 this is x 370 to 395 and y 5 to 105, the place where OrientationInStrip looks
    // for presses.
    RECT r = {W - fovsz[0] - 5, 5, W - 5, fovsz[1] + 5};
    FillRect(dc, &r, brush);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FrameRect(dc, &r, white);
    DeleteObject(white);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(99, 91, 83));
    TextOutA(dc, r.left + 1, r.top - 1, "FOV", 3);
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 175));
    SelectObject(dc, blue);
    POINT strip[3] = {{r.left + 3, r.bottom - 3}, {r.left + 8, r.top + 17}, {r.left + 13, r.bottom - 2}};
    Polyline(dc, strip, 3);
    // Puts the foreground pen back for the tick marks and frees the blue one from the DC, since a
    // pen must not be deleted while selected.
    SelectObject(dc, pen);
    DeleteObject(blue);
    for (int y : {r.top + 14, r.top + 51, r.top + 94}) {
      MoveToEx(dc, r.right - 5, y, nullptr);
      LineTo(dc, r.right, y);
    }
    SetTextColor(dc, RGB(255, 255, 0));
    int n = snprintf(text, sizeof(text), "%d", (int)set.fov);
    // The number slides down as the angle grows: at 90 the offset is 75 * 85 / 180 + 9 = 44 pixels
    // below the top, at 180 it is 86.
    TextOutA(dc, r.left + 2, r.top + ((int)set.fov - 15) * 85 / 180 + 9, text, n);
  } else {
    int c = cameraIndex();
    // The numbers cross over: control 2 shows pitch, kept in camera angle 1, and control 1 shows
    // yaw, kept in camera angle 2.
    float angle = set.angle_control == 2 ? camera_angles[c][1] : camera_angles[c][2];
    // Centred on (W - 25, 25), the same centre that OrientationHit and the dial's angle
    // calculation use; move them together.
    Ellipse(dc, W - 45, 5, W - 5, 45);
    POINT arrow[6];
    ArrowPoints(angle, W - 25, 25, true, arrow);
    Polyline(dc, arrow, 6);
    // The opaque background keeps the number readable where it covers the arrow.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, set.color_background);
    SetTextColor(dc, set.angle_control == 2 ? RGB(0, 255, 0) : RGB(255, 0, 0));
    int n = snprintf(text, sizeof(text), "%d", OrientationShownDegrees(angle));
    TextOutA(dc, W - 30, 20, text, n);
  }
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBk);
  if (oldFont) SelectObject(dc, oldFont);
  // The old brush and pen go back before the new ones are deleted, as GDI objects must not be
  // deleted while selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteObject(brush);
}

// Window coordinates with y upwards, over everything: projection and modelview pushed.
static void BeginWindowSpace(int W, int H) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // The orthographic matrix goes onto the modelview stack while the projection stays identity; the
  // product is the same for plain drawing. EndWindowSpace must follow to pop both stacks.
  glOrtho(0, W, 0, H, -8000, 8000);
}

static void EndWindowSpace() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

static void glText(int x, int y, const char* text) {
  if (!editWindow || !editWindow->fontBase) return;
  // The raster position takes the current colour, so set the colour before calling. A position
  // outside the view volume drops the whole text.
  glRasterPos2i(x, y);
  // glCallLists adds the current list base to each byte, so that base must already point at the
  // font's lists.
  glCallLists((GLsizei)strlen(text), GL_UNSIGNED_BYTE, text);
}

void map::glDrawOrientation() {
  if (set.angle_control == 0) return;
  int W = EditSize.cx, H = EditSize.cy;
  BeginWindowSpace(W, H);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  char text[16];
  if (set.angle_control == 3) {
    glColor3ub(99, 91, 83);
    glText(W - 29, H - 10, "FOV");
    glColor3ub(0, 0, 175);
    glBegin(GL_TRIANGLES);
    glVertex2i(W - 27, H - 102), glVertex2i(W - 17, H - 17), glVertex2i(W - 17, H - 102);
    glEnd();
    glColor3ub(255, 255, 0);
    snprintf(text, sizeof(text), "%d", (int)set.fov);
    // The OpenGL scale ends at 120: a field of view of 90 gives 86 * 75 / 105 = 61, so the text
    // sits at H - 80.
    glText(W - 28, (H - 19) - 86 * ((int)set.fov - 15) / 105, text);
    glColor3ub(0, 0, 175);
    glBegin(GL_LINES);
    for (int y : {H - 19, H - 75, H - 100}) glVertex2i(W - 11, y), glVertex2i(W - 5, y);
    glEnd();
  } else {
    int c = cameraIndex();
    float angle = set.angle_control == 2 ? camera_angles[c][1] : camera_angles[c][2];
    glColorRef(set.color_foreground);
    glBegin(GL_LINE_LOOP);
    for (int d = 0; d < 360; d += 10)
      glVertex2f(W - 25 + 20 * (float)std::cos(d * PI / 180), H - 25 + 20 * (float)std::sin(d * PI / 180));
    glEnd();
    POINT arrow[6];
    // Window space has y upwards here, so the arrow's y offsets are not negated as they are for
    // GDI.
    ArrowPoints(angle, W - 25, H - 25, false, arrow);
    glBegin(GL_LINE_STRIP);
    for (const POINT& p : arrow) glVertex2i(p.x, p.y);
    glEnd();
    glColorRef(set.angle_control == 2 ? RGB(0, 255, 0) : RGB(255, 0, 0));
    snprintf(text, sizeof(text), "%d", OrientationShownDegrees(angle));
    glText(W - 35, H - 28, text);
  }
  EndWindowSpace();
  glShadingOn();
}

void map::glBrightness() {
  if (set.gl_brightness == 0) return;
  int W = EditSize.cx, H = EditSize.cy;
  BeginWindowSpace(W, H);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  // Adds white scaled by alpha to the picture: a brightness of 51 raises every channel by 51, up
  // to 255.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDepthMask(GL_FALSE);
  // The cast does not clamp, so the setting has to lie in 0..255.
  glColor4ub(255, 255, 255, (GLubyte)set.gl_brightness);
  glBegin(GL_QUADS);
  glVertex2i(0, 0), glVertex2i(W, 0), glVertex2i(W, H), glVertex2i(0, H);
  glEnd();
  glDepthMask(GL_TRUE);
  // State returns to fixed values and not to saved ones: blending off, culling and depth test on.
  // The blend function stays additive, so a later blended draw has to set its own.
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glShadingOn();
  EndWindowSpace();
}

// ---------------------------------------------------------------- its mouse handling

// The current camera's angle `which` (1 pitch, 2 yaw) from degrees, announced by `label`.
static void SetCameraAngle(int which, double degrees, const char* label) {
  map* m = CurrentMap();
  if (!m) return;
  // Camera angles are kept in radians: 90 degrees is stored as about 1.571.
  m->camera_angles[m->cameraIndex()][which] = (float)(degrees * PI / 180);
  set.redraw_xy = set.redraw_3d = 1;
  char text[64];
  // The message drops the fraction, so a snapped 22.5 reads as 22 while the camera keeps the exact
  // angle.
  snprintf(text, sizeof(text), "%s set to [%i]...", label, (int)degrees);
  SysUI_ShowFrame(text, true);
}

void TEditWindow::SetYaw(POINT* p) {
  SetCameraAngle(2, OrientationYaw(p->x, p->y, EditSize.cx, set.steps_per_turn), "Yaw");
}

void TEditWindow::SetPitch(POINT* p) {
  SetCameraAngle(1, OrientationPitch(p->x, p->y, EditSize.cx, set.steps_per_turn), "Pitch");
}

void TEditWindow::SetFov(POINT* p) {
  set.fov = (float)OrientationFov(p->y, set.gl_mode != 0);
  // resize runs only once this window's context is current, as OpenGL calls act on whichever
  // context is current.
  if (set.gl_mode && MakeCurrent()) resize();
  set.redraw_3d = 1;
  char text[64];
  snprintf(text, sizeof(text), "FOV set to [%i]...", (int)set.fov);
  SysUI_ShowFrame(text, true);
}

// Starts the drag of one control and applies the press point at once.
static void StartControlDrag(TEditWindow* w, int control, POINT* p) {
  w->currentAction = EW_ORIENTATION_DRAG;
  w->orientationDrag = control;
  // Capture keeps the mouse moves coming when the pointer leaves the window during the drag.
  SetCapture(w->hwnd);
  // Must come after orientationDrag is set, because OrientationMove picks the control from it.
  w->OrientationMove(p->x, p->y);
}

static void ShowControl(int control, const char* message) {
  set.angle_control = control;
  set.redraw_3d = 1;
  SysUI_ShowFrame(message, true);
}

// True means that the press is used up here; false leaves it to the caller, for instance for the
// mouse bindings.
bool TEditWindow::OrientationPress(int x, int y, int button) {
  if (set.angle_control == 0) return false;
  POINT p = {x, y};
  int W = EditSize.cx;
  bool fovShown = set.angle_control == 3;
  int hit = OrientationHit(x, y, W);
  // The dial's centre belongs to the bindings; with the strip shown the whole square is the
  // strip's where the two overlap.
  if (hit == ORIENT_CENTRE && !fovShown) return false;
  if (hit == ORIENT_DIAL) {
    if (button == 2) {
      static const struct {
        int next;
        const char* message;
      } cycle[] = {{0, ""}, {2, "Pitch control"}, {3, "Fov Control"}, {1, "Yaw control"}};
      // Indexed by the control now shown, so the dial steps 1, 2, 3 and back to 1. Row 0 only
      // fills the index, as control 0 has already returned.
      ShowControl(cycle[set.angle_control].next, cycle[set.angle_control].message);
      return true;
    }
    // Other buttons on the dial do nothing but still count as used.
    if (button != 0) return true;
    if (!fovShown) {
      StartControlDrag(this, set.angle_control, &p);
      return true;
    }
  }
  // With the strip shown, a left press in the square but beside the strip ends here: for W = 400,
  // (350, 30) is left of 371 and returns false.
  if (!OrientationInStrip(x, y, W)) return false;
  if (button == 0)
    StartControlDrag(this, 3, &p);
  else if (button == 2)
    ShowControl(1, "Yaw Control");
  return true;
}

void TEditWindow::OrientationMove(int x, int y) {
  POINT p = {x, y};
  // The codes are those of set.angle_control: 1 yaw, 2 pitch, 3 field of view. Other values do
  // nothing.
  switch (orientationDrag) {
  case 1: SetYaw(&p); break;
  case 2: SetPitch(&p); break;
  case 3: SetFov(&p); break;
  }
}
