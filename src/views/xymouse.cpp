// xymouse.cpp -- the plan views' mouse: button presses dispatched through the current set-up,
// the bookkeeping every drag shares, the view's timers, the status-bar read-out of what lies
// under the pointer, and the help text of the set-up.
#include "views/xymouse.h"
#include "model/hits.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "toolkit/wstatus.h"
#include "core/sysui.h"
#include "views/dragundo.h"
#include "views/editwin.h"
#include "views/xydrag.h"
#include "views/xydragops.h"
#include "views/xymousecfg.h"
#include "views/xyview.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

mouseobject_t flyover;
bool alreadySelecting = false;
// lifetime: per press: cleared when a drag starts.
// threads: main thread only.
struct xymouse_press_t {
  // Set when holding still on a stack of brushes changed the selection during the press.
  bool selectionCycled = false;
};
static xymouse_press_t mousePress;
float oldrelative[2] = {0, 0};

unsigned Mouse_Modifiers(unsigned keyFlags) {
  unsigned bits = 0;
  if (keyFlags & MK_SHIFT) bits |= MOUSE_SHIFT;
  if (keyFlags & MK_CONTROL) bits |= MOUSE_CTRL;
  if (GetKeyState(VK_MENU) < 0) bits |= MOUSE_ALT;
  return bits;
}

// The view's timers.
enum { TIMER_SELECT = 1, TIMER_CLIPBLINK = 2, TIMER_HOVER = 3, TIMER_CLIPHOLD = 4 };

// The picking ray through a world point of the view: along the depth axis through the whole
// world, starting on the viewer's side.
static void PickingRay(const TXYViewWindow* v, const float world[2], float p[3], float q[3]) {
  XYDrag_ViewPoint(v, world, -32765 * v->eyeDir[v->axisDepth], p);
  XYDrag_ViewPoint(v, world, 32765 * v->eyeDir[v->axisDepth], q);
}

static void CopyLayer(HDC to, HDC from, int w, int h) { BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY); }

// Status part 4: the pointer's world point, on the grid while the grid is shown.
static void CursorReadout(const float world[2], bool redraw) {
  if (!status) return;
  int u = set.show_grid ? snapToGrid(world[0]) : (int)world[0];
  int v = set.show_grid ? snapToGrid(world[1]) : (int)world[1];
  char text[32];
  snprintf(text, sizeof text, "@%5i,%5i", u, v);
  status->SetText(STATUS_CURSOR, text, redraw);
}

static bool IsSelectAction(int code) { return code == XYA_SELECT || code == XYA_SELECTTOTAL; }

// ==========================================================================
// Dispatch
// ==========================================================================

// Back to the start of a drag at a world point.
static void ResetDrag(TXYViewWindow* v, const float world[2]) {
  v->dragSnap = 0;
  v->rotateStart = 0;
  alreadySelecting = false;
  mousePress.selectionCycled = false;
  for (int i = 0; i < 2; i++) {
    v->dragStart[i] = v->dragCurrent[i] = world[i];
    v->dragStep[i] = v->dragTotal[i] = oldrelative[i] = 0;
  }
}

// The first binding that matches the button and the modifiers exactly tries its actions in
// order: the first that acts ends the press, the first that starts a drag captures the mouse.
void TXYViewWindow::StartMouse(unsigned keyFlags, POINT pt, int button) {
  if (!set.map_open || dragAction) return;
  float world[3];
  ConvertPoint(pt, world);
  ResetDrag(this, world);
  float p[3], q[3];
  PickingRay(this, world, p, q);
  const mouseEventType* b = Mouse_FindBinding(button, Mouse_Modifiers(keyFlags));
  if (!b) return;
  bool doubleClick = (button & MOUSE_DOUBLECLICK) != 0;
  for (int i = 0; i < b->numActions; i++) {
    int code = TranslateCommand(b->actions[i]);
    if (code == XYA_NONE || code == XYA_KNOB || code == XYA_OBJECTTOOL) continue;
    float work[2] = {dragStart[0], dragStart[1]};
    xystart_t answer = XYActionStart(this, code, work, p, q, doubleClick);
    if (answer == XYS_DECLINE) continue;
    if (answer == XYS_DRAG) {
      if (dragSnap) snapPoint(dragStart);
      dragAction = code;
      // A double click is the left button's: its release ends the drag.
      dragButton = doubleClick ? MOUSE_LEFT : button;
      SetCapture(hwnd);
    }
    return;
  }
}

// The hover probe at a world point: what lies under the pointer, read out in the status bar.
static void Probe(TXYViewWindow* v, const float world[2], unsigned keyFlags) {
  map* m = CurrentMap();
  if (!m) return;
  float p[3], q[3], plan[2] = {world[0], world[1]};
  PickingRay(v, world, p, q);
  m->getMouseObject(&flyover, p, q, plan, v->viewType, v->axisU, v->axisV);
  v->TranslateFlyOver(flyover, keyFlags);
}

// Status part 5 while dragging: the rotation in degrees (also beside the pointer), else the
// movement since the start.
static void DragReadout(TXYViewWindow* v, POINT pt) {
  char text[STATUS_TEXT_SIZE];
  if (v->dragAction == XYA_ROTATE) {
    char degrees[32];
    int n = snprintf(degrees, sizeof degrees, "%i deg.", XYRotateDegrees(v));
    TextOutA(v->workDC, pt.x - 50, pt.y, degrees, n);
    snprintf(text, sizeof text, "D(%s)", degrees);
  } else {
    snprintf(text, sizeof text, "D(%i,%i)", (int)v->dragTotal[0], (int)v->dragTotal[1]);
  }
  if (!status) return;
  status->SetText(STATUS_DRAG, text, false);
  status->Redraw();
}

// The overlays over a drag's work layer, the cameras also in the other views, then the window.
static void FinishMove(TXYViewWindow* v) {
  if (set.show_eye) v->DrawEye(v->workDC, v->winWidth, v->winHeight);
  if (set.zero_crosshair == 1) v->DrawZeroCrosshair(v->workDC);
  if (set.show_cameras) {
    v->DrawCameras(v->workDC);
    if (xyWindow)
      for (int i = 0; i < set.xy_count; i++)
        if (xyWindow[i] && xyWindow[i] != v) xyWindow[i]->RedrawFromBase();
  }
  HDC dc = GetDC(v->hwnd);
  CopyLayer(dc, v->workDC, v->winWidth, v->winHeight);
  ReleaseDC(v->hwnd, dc);
}

static bool ReadsSize(int code) {
  return code == XYA_FACEDRAG || code == XYA_CURFACEDRAG || code == XYA_SHEAR || code == XYA_VERTEXDRAG;
}

void TXYViewWindow::EvMouseMove(unsigned keyFlags, POINT pt) {
  if (!set.map_open || dragAction == XYA_ADDCLIPPOINT) return;
  float world[3];
  ConvertPoint(pt, world);
  GdiFlush();
  if (!dragAction) Probe(this, world, keyFlags);
  CursorReadout(world, !dragAction);
  map* m = CurrentMap();
  if (!dragAction || !baseDC || !m) return;

  // A pan moves the eye with the hand, so the cursor's world point barely changes: the hand's
  // movement is measured with the eye the pan started from.
  float hand[3] = {world[0], world[1], world[2]};
  if (dragAction == XYA_MOVECAMERA) XY_WindowToWorld(Mapping(xydrag_eye), pt.x, pt.y, hand);
  float current[2] = {hand[0], hand[1]};
  if (dragSnap) snapPoint(current);
  for (int i = 0; i < 2; i++) {
    dragCurrent[i] = current[i];
    dragTotal[i] = dragCurrent[i] - dragStart[i];
  }
  // Nothing moved on the grid: no work at all.
  if (dragTotal[0] == oldrelative[0] && dragTotal[1] == oldrelative[1]) return;
  if (IsSelectAction(dragAction) && !alreadySelecting) {
    // A click that wanders a little stays a click.
    if (abs((int)dragTotal[0]) <= 3 && abs((int)dragTotal[1]) <= 3) return;
    alreadySelecting = true;
    KillTimer(hwnd, TIMER_SELECT);
    // The box decides the selection now, not the click's toggle.
    HitRestore();
  }
  Entity* remembered = m->current_entity;
  for (int i = 0; i < 2; i++) {
    dragStep[i] = dragTotal[i] - oldrelative[i];
    oldrelative[i] = dragTotal[i];
  }
  CopyLayer(workDC, baseDC, winWidth, winHeight);
  CursorReadout(world, false);
  DragReadout(this, pt);
  bool ended = XYActionMove(this, dragAction);
  SetBrush* selected = m->selectedBrush();
  if (ReadsSize(dragAction) && selected && status) {
    char size[STATUS_TEXT_SIZE];
    XYDrag_SizeText(size, sizeof size, selected);
    status->SetText(STATUS_SIZE, size, false);
    status->Redraw();
  }
  if (!ended) FinishMove(this);
  m->current_entity = remembered;
}

// Another button pressed and let go during a drag leaves it running: the drag ends where the
// pointer is when its own button is released.
void TXYViewWindow::StopMouse(POINT, int button) {
  if (button == dragButton) EndDrag();
}

// The action is cleared before the capture goes, as releasing it sends WM_CAPTURECHANGED back
// here. Without an open map there is nothing left to release.
// The current camera's direction, to tell whether a release turned it.
static void CameraAngles(map* m, float* angles) {
  for (int i = 0; i < 3; i++) angles[i] = m ? m->camera_angles[m->cameraIndex()][i] : 0;
}

// A select click that never became a box drag (its box has no area to select with) changed the
// selection at the press, where every view was redrawn: its release leaves the brushes as they
// were drawn. The plan views show their finished layer again with the cameras, which the release
// may have turned, or draw their selection again when holding still cycled it meanwhile; the 3D
// view redraws only when the release turned the camera to the selection.
void TXYViewWindow::EndDrag() {
  int code = dragAction;
  if (!code) return;
  dragAction = 0;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!set.map_open) return;
  bool click = IsSelectAction(code) && !alreadySelecting && (!selBrush || selBrush->IsInvalid());
  float before[3], after[3];
  map* pressed = CurrentMap();
  int brushes = pressed ? pressed->numBrushes() : 0;
  CameraAngles(pressed, before);
  DragUndo_End();
  XYActionRelease(this, code);
  if (map* m = CurrentMap()) m->cleanUpInvalidObjects();
  CameraAngles(CurrentMap(), after);
  bool asDrawn = !mousePress.selectionCycled && CurrentMap() == pressed && pressed && pressed->numBrushes() == brushes;
  if (status) {
    status->SetText(STATUS_DRAG, "", false);
    status->Redraw();
  }
  if (!click) {
    UpdateWindows();
    return;
  }
  XYSelectionScope oneWalk;
  for (int i = 0; xyWindow && i < set.xy_count; i++) {
    if (!xyWindow[i]) continue;
    if (asDrawn)
      xyWindow[i]->RedrawFromBase();
    else
      xyWindow[i]->RedrawSelection();
  }
  if (editWindow && memcmp(before, after, sizeof before)) editWindow->RedrawContents();
}

void XY_EndDrags() {
  for (int i = 0; xyWindow && i < set.xy_count; i++)
    if (xyWindow[i]) xyWindow[i]->EndDrag();
}

bool TXYViewWindow::CancelDrag() {
  if (!dragAction) return false;
  if (set.map_open) XYActionCancel(this, dragAction);
  EndDrag();
  return true;
}

bool XY_CancelDrags() {
  bool cancelled = false;
  for (int i = 0; xyWindow && i < set.xy_count; i++)
    if (xyWindow[i]) cancelled = xyWindow[i]->CancelDrag() || cancelled;
  return cancelled;
}

// ==========================================================================
// Timers
// ==========================================================================

// The cursor in this view's client coordinates; false when another window lies under it.
static bool CursorOver(TXYViewWindow* v, POINT* client) {
  POINT screen;
  if (!GetCursorPos(&screen) || WindowFromPoint(screen) != v->hwnd) return false;
  *client = screen;
  ScreenToClient(v->hwnd, client);
  return true;
}

// Holding the button after a clip click: a second point where the cursor rests, then the
// points follow the mouse as a clip point drag.
static void ClipHold(TXYViewWindow* v, map* m) {
  POINT pt;
  // Only the press that placed the point: a later drag of another kind stays what it is.
  if (v->dragAction != XYA_ADDCLIPPOINT || !CursorOver(v, &pt)) return;
  if (m->clipper.num_points > 2) {
    v->snapPoint(v->dragStart);
  } else {
    float world[3];
    v->ConvertPoint(pt, world);
    v->snapPoint(world);
    ResetDrag(v, world);
    m->clipper.XYClick(world, v->axisU, v->axisV, v->axisDepth);
    if (m->clipper.num_points == 0) return;
  }
  v->dragSnap = 1;
  v->dragAction = XYA_CLIPPOINTDRAG;
}

void TXYViewWindow::EvTimer(unsigned id) {
  map* m = CurrentMap();
  if (!set.map_open || !m) return;
  switch (id) {
  case TIMER_SELECT:
    // Holding still on a stack of brushes cycles the selection through it; a tick that comes
    // after the selecting press ended must not cycle under a later drag.
    if (!IsSelectAction(dragAction) || alreadySelecting) {
      KillTimer(hwnd, TIMER_SELECT);
      return;
    }
    NextHitBrush();
    mousePress.selectionCycled = true;
    RedrawContents();
    return;
  case TIMER_CLIPBLINK: {
    if (!set.animate_clip_points || m->clipper.num_points < 1) {
      KillTimer(hwnd, TIMER_CLIPBLINK);
      return;
    }
    HDC dc = GetDC(hwnd);
    m->clipper.XYDrawSelf(this, dc, GetFocus() == hwnd);
    ReleaseDC(hwnd, dc);
    m->clipper.blink = !m->clipper.blink;
    return;
  }
  case TIMER_HOVER: {
    POINT pt;
    if (dragAction || !CursorOver(this, &pt)) return;
    float world[3];
    ConvertPoint(pt, world);
    unsigned keys = (GetAsyncKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetAsyncKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    Probe(this, world, keys);
    return;
  }
  case TIMER_CLIPHOLD:
    KillTimer(hwnd, TIMER_CLIPHOLD);
    ClipHold(this, m);
    return;
  }
}

// ==========================================================================
// Hover read-out
// ==========================================================================

// The pictures of the status bar's strip that tell what a left click would grab.
enum { PIC_ROTATE = 0, PIC_VERTEX = 1, PIC_CENTRE = 2, PIC_NOTHING = 3, PIC_CLIPPOINT = 4,
       PIC_WORLDBRUSH = 5, PIC_ENTITYBRUSH = 6, PIC_CAMERA = 7 };

// An action of the left-click binding and the hover flag under which it would take hold.
static const struct {
  int code;
  unsigned char mouseobject_t::*flag;
  bool needsVertexMode;  // only with `vertex_select_mode` on
  int image;
} hoverPictures[] = {
    {XYA_ROTATE, &mouseobject_t::vertex, true, PIC_ROTATE},
    {XYA_SELECT, &mouseobject_t::near_centre, false, PIC_CENTRE},
    {XYA_SELECTTOTAL, &mouseobject_t::near_centre, false, PIC_CENTRE},
    {XYA_CAMERADRAG, &mouseobject_t::camera, false, PIC_CAMERA},
    {XYA_VERTEXDRAG, &mouseobject_t::vertex, false, PIC_VERTEX},
    {XYA_EDGEDRAG, &mouseobject_t::vertex, true, PIC_VERTEX},
    {XYA_CLIPPOINTDRAG, &mouseobject_t::clip_point, false, PIC_CLIPPOINT},
};

// The picture of the first action of the binding that would act on the hit; -1 for none. An
// unknown action name ends the walk.
static int HoverPicture(const mouseEventType* b, const mouseobject_t& hit) {
  for (int i = 0; i < b->numActions; i++) {
    int code = TranslateCommand(b->actions[i]);
    if (code == XYA_NONE) return -1;
    for (const auto& h : hoverPictures)
      if (h.code == code && hit.*h.flag && (!h.needsVertexMode || set.vertex_select_mode)) return h.image;
  }
  return -1;
}

void TXYViewWindow::TranslateFlyOver(mouseobject_t& hit, unsigned keyFlags) {
  if (!status) return;
  const mouseEventType* b = Mouse_FindBinding(MOUSE_LEFT, Mouse_Modifiers(keyFlags));
  if (!b) return;
  int image = HoverPicture(b, hit);
  if (image >= 0) {
    status->SetPartBmp(STATUS_PICTURE, image);
    status->Redraw();
    return;
  }
  if (hit.nothing) {
    status->SetText(STATUS_POINTER, "", false);
    status->SetText(STATUS_SIZE, "", false);
    status->SetPartBmp(STATUS_PICTURE, PIC_NOTHING);
  } else {
    map* m = CurrentMap();
    if (hit.brush && hit.entity && m && hit.entity == m->world) {
      status->SetText(STATUS_POINTER, "World Brush", false);
      status->SetPartBmp(STATUS_PICTURE, hit.near_centre ? PIC_CENTRE : PIC_WORLDBRUSH);
    } else if (hit.brush && hit.entity) {
      const char* name = hit.entity->classname && hit.entity->classname[0] ? hit.entity->classname : "?";
      char text[STATUS_TEXT_SIZE];
      snprintf(text, sizeof text, "Ent.:  %s", name);
      status->SetText(STATUS_POINTER, text, false);
      status->SetPartBmp(STATUS_PICTURE, hit.near_centre ? PIC_CENTRE : PIC_ENTITYBRUSH);
    }
    char size[STATUS_TEXT_SIZE] = "";
    if (hit.brush) XYDrag_SizeText(size, sizeof size, hit.brush);
    status->SetText(STATUS_SIZE, size, false);
  }
  status->Redraw();
}

// ==========================================================================
// Set-ups and help
// ==========================================================================

void TXYViewWindow::MouseHelp() {
  SysUI_Help("XY Mouse Settings...", "Current XY Window Mouse Settings");
  SysUI_HelpAdd(Mouse_HelpText().c_str());
}
