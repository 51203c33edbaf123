// drag3d.cpp -- the 3D view's mouse: the pick under the pointer, starting the actions of a binding,
// each action's drag step and its finishing at the release, the edge knobs and the set-up commands.
#include "views/editwin.h"
#include "views/drag3dmath.h"
#include "views/dragundo.h"
#include "views/mouse3d.h"
#include "views/render.h"
#include "views/xymouse.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/brushdrag.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/setbrush.h"
#include "model/texaxis.h"
#include "model/winding.h"
#include "toolkit/wstatus.h"
#include "toolkit/wutil.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

float edgeNormal[3] = {0, 0, 0};

namespace {

// The pictures of the status bar's strip: what a press over the pointer would grab.
enum { PIC_FACE = 8, PIC_EDGE_KNOB = 9 };
// Pixel tolerance of a software edge knob.
const int knob_eps = 3;

// The rotation of the face texture when a rotate drag started, and the texture's size then, since
// every step drops the face's cached record.
float startA = 0;
// lifetime: per drag: every press starts the face travel at 0, a texture rotation's press sets
// the size.
// threads: main thread only.
struct drag3d_press_t {
  int rotateSize[2] = {0, 0};
  // A face drag moves in whole grid steps: the travel along the normal since the press, and the
  // part of it the face has moved.
  int faceTravel = 0, faceMoved = 0;
};
static drag3d_press_t press3d;

// The dragged edge lies along an axis.
bool EdgeAxial() {
  bool axial = false;
  for (float c : edgeNormal) axial |= std::fabs(std::fabs(c) - 1) <= 0.0001f;
  return axial;
}

bool InBrushEntity(SetBrush* b) { return b && b->parent && b->parent->isModifiable(); }

// ==========================================================================
// The forced mode of the caption menu
// ==========================================================================

const struct {
  int id, code;
} forcedActions[] = {
    {2427, EA_SELECT}, {2444, EA_SELECTONE}, {2428, EA_SHIFT_TEXTURE}, {2429, EA_STRETCH_TEXTURE},
    {2430, EA_ROTATE_TEXTURE}, {2431, EA_APPLYCURTEXTOBRUSH}, {2432, EA_APPLYCURTEXTOFACE},
    {2433, EA_LIFTTEX}, {2434, EA_LIFTANDAPPLY}, {2435, EA_CLICKFACEDRAG}, {2436, EA_CLICKFACESHEAR},
    {2437, EA_DRAGBRUSHES}, {2438, EA_DRAGBRUSHESSIDE}, {2439, EA_SETCLIPPER}, {2440, EA_SETCLIPPERINV},
    {2441, EA_NAVIGATE}, {2445, EA_NAVIGATE_STRAFE}, {2442, EA_EDGEDRAG}, {2443, EA_MLOOK},
};

int ForcedAction(int id) {
  for (const auto& f : forcedActions)
    if (f.id == id) return f.code;
  return EA_NONE;
}

bool CameraAction(int code) { return code == EA_NAVIGATE || code == EA_NAVIGATE_STRAFE || code == EA_MLOOK; }

// ==========================================================================
// Starting an action
// ==========================================================================

enum start_t { START_FAILS, START_RUNS, START_STOPS };

// Selection by a click: the picked brush toggles; SELECTONE first clears every other selection.
start_t SelectPicked(map* m, SetBrush* b, face_s* f, bool only) {
  if (!b) return START_FAILS;
  if (b->parent != m->current_entity) {
    if (!set.multi_select) m->makeSelectedPerform(PM_DESELECT);
    m->setCurrentEntity(b->parent);
  }
  if (only && m->numSelectedTotal() > 0) {
    bool was = b->IsSelected();
    m->makeGlobalPerform(PM_DESELECT);
    m->setCurrentEntity(m->world);
    b->setSelected(was);
  }
  if (!b->IsSelected()) {
    bool first = m->numSelectedTotal() == 0;
    b->setSelected(true);
    if (first && f) ModelUI_SetTextureDef(&f->texdef);
  } else {
    b->setSelected(false);
  }
  b->current_face = f;
  return START_RUNS;
}

start_t TextureDragStart(map* m, SetBrush* b, face_s* f, int code) {
  static const char* const labels[] = {"Shift Texture", "Stretch Texture", "Rotate Texture"};
  if (!b || !b->checkModifiable()) return START_STOPS;
  b->current_face = f;
  if (set.drawmode != 2) {
    // Nothing would show the texture move: say why the drag does nothing.
    if (status) status->SetText(STATUS_MESSAGE, "Texture drags need the Textured draw mode...", true);
    return START_FAILS;
  }
  DragUndo_Begin(m, labels[code - EA_SHIFT_TEXTURE], UNDO_MODE_PICKED, b);
  if (code == EA_ROTATE_TEXTURE && f) {
    startA = f->texdef.rotate;
    press3d.rotateSize[0] = f->qtexture ? f->qtexture->width : 0;
    press3d.rotateSize[1] = f->qtexture ? f->qtexture->height : 0;
  }
  return START_RUNS;
}

// The lifted texture goes to every drawable selected brush of a brush entity, after an undo
// record of them; with nothing selected the map is untouched and the earlier record stays.
void ApplyToSelection(map* m) {
  int n = 0;
  BrushDrag_EachSelected(m, [&](SetBrush*) { n++; });
  if (n == 0) return;
  m->saveForUndo("Lift and Apply (3d)", UNDO_MODE_SELECTION);
  BrushDrag_EachSelected(m, [](SetBrush* b) { b->takeCurrentTexture(); });
  m->modified = 1;
}

}  // namespace

// ==========================================================================
// Pick and edge knobs
// ==========================================================================

void TEditWindow::PickFace(POINT point) {
  if (set.gl_mode) {
    getRenBrush(point.x, point.y);
    return;
  }
  REN_bestDistance = 32765;
  REN_bestBrush = nullptr;
  REN_bestFace = nullptr;
  map* m = OpenMap();
  if (!m || EditSize.cx <= 0 || EditSize.cy <= 0) return;
  if (!SetupCamera(m, m->camera_angles[m->cameraIndex()][2], false, false)) return;
  Render::clickX = (int)((float)point.x / EditSize.cx * r_width);
  Render::clickY = (int)((float)point.y / EditSize.cy * r_height);
  // Looking changes nothing: the walk's mark on the map is taken back.
  int modified = m->modified;
  m->makeAllPerform(PM_CLOSESTRENDER);
  m->modified = modified;
}

bool TEditWindow::EdgeKnobAt(int x, int y, float* a, float* b) {
  map* m = OpenMap();
  if (!m || m->numSelected() <= 0) return false;
  bool found = false;
  BrushDrag_EachSelected(m, [&](SetBrush* s) {
    for (face_s* f = s->faces.next; f != &s->faces && !found; f = f->next) {
      winding_s* w = f->w;
      if (!w) continue;
      for (int i = 0; i < w->numpoints && !found; i++) {
        const float* p = w->points[i == 0 ? w->numpoints - 1 : i - 1];
        const float* q = w->points[i];
        float mid[3] = {(p[0] + q[0]) * 0.5f, (p[1] + q[1]) * 0.5f, (p[2] + q[2]) * 0.5f};
        int kx, ky;
        if (!REN_FindCameraPoint(mid, 0, &kx, &ky) || std::abs(kx - x) > knob_eps || std::abs(ky - y) > knob_eps)
          continue;
        for (int j = 0; j < 3; j++) a[j] = p[j], b[j] = q[j];
        found = true;
      }
    }
  });
  return found;
}

bool TEditWindow::mouseOnEdgeKnob(int x, int y) {
  float a[3], b[3];
  return EdgeKnobAt(x, y, a, b);
}

bool TEditWindow::EdgeDragFrom(float* a, float* b) {
  map* m = OpenMap();
  if (!m) return false;
  int n = m->countSelectedBrushesWithEdge(b, a);
  if (n <= 0) return false;
  float along[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  float length = std::sqrt(along[0] * along[0] + along[1] * along[1] + along[2] * along[2]);
  if (length < 0.0001f) return false;
  BrushDrag_MakeRoom(5 * n);
  DragUndo_Begin(m, "Drag Edge (3d)", UNDO_MODE_SELECTION);
  BrushDrag_EachSelected(m, [&](SetBrush* s) { s->getEdgeDragFaces(b, a); });
  if (multicontrolpoints <= 0) {
    DragUndo_End();
    BrushDrag_FreeRoom();
    return false;
  }
  for (int j = 0; j < 3; j++) edgeNormal[j] = along[j] / length;
  return true;
}

bool TEditWindow::currentEdgeDragFrom() {
  float a[3], b[3];
  return EdgeKnobAt(Render::clickX, Render::clickY, a, b) && EdgeDragFrom(a, b);
}

// ==========================================================================
// Drag starters
// ==========================================================================

bool TEditWindow::currentFaceDragFrom() {
  map* m = OpenMap();
  SetBrush* b = REN_bestBrush;
  if (!m || !b || !b->current_face) return false;
  for (int i = 0; i < 3; i++) controlpoints[i] = b->current_face->planepts[i];
  numcontrolpoints = 3;
  DragUndo_Begin(m, "Drag Current Face (3d)", UNDO_MODE_PICKED, b);
  return true;
}

// The shear edits the picked brush, selected or not: its own record is taken.
bool TEditWindow::shearCurrentFace() {
  map* m = OpenMap();
  SetBrush* b = REN_bestBrush;
  if (!m || !b || !REN_bestFace) return false;
  DragUndo_Begin(m, "Shear Face (3d)", UNDO_MODE_PICKED, b);
  b->getShearPoints(REN_bestFace);
  if (numcontrolpoints <= 0) {
    DragUndo_End();
    return false;
  }
  return true;
}

bool TEditWindow::selectionDragFrom(int code) {
  DragUndo_Begin(OpenMap(), code == EA_DRAGBRUSHES ? "Drag Brushes (3d)" : "Drag Brushes Sideways (3d)",
                 UNDO_MODE_SELECTION);
  return true;
}

// ==========================================================================
// A press
// ==========================================================================

int TEditWindow::StartAction(int code) {
  map* m = OpenMap();
  SetBrush* b = REN_bestBrush;
  face_s* f = REN_bestFace;
  switch (code) {
  case EA_SHIFT_TEXTURE:
  case EA_STRETCH_TEXTURE:
  case EA_ROTATE_TEXTURE:
    return TextureDragStart(m, b, f, code);
  case EA_SELECT:
  case EA_SELECTONE:
    return SelectPicked(m, b, f, code == EA_SELECTONE);
  case EA_APPLYCURTEXTOBRUSH:
    if (!InBrushEntity(b)) return START_FAILS;
    b->current_face = f;
    m->saveForUndo("Texture Brush", UNDO_MODE_PICKED);
    b->takeCurrentTexture();
    m->modified = 1;
    return START_RUNS;
  case EA_APPLYCURTEXTOFACE: {
    texturedef_s td = {};
    if (!InBrushEntity(b) || !f || !ModelUI_CurrentTextureDef(&td)) return START_FAILS;
    m->saveForUndo("Texture Face", UNDO_MODE_PICKED);
    b->current_face = f;
    b->setTexturedef(&td, f);
    m->modified = 1;
    return START_RUNS;
  }
  case EA_LIFTTEX:
  case EA_LIFTANDAPPLY:
    if (!b) return START_FAILS;
    b->current_face = f;
    if (f) ModelUI_SetTextureDef(&f->texdef);
    if (code == EA_LIFTANDAPPLY) ApplyToSelection(m);
    return START_RUNS;
  case EA_CLICKFACEDRAG:
    return b && currentFaceDragFrom() ? START_RUNS : START_FAILS;
  case EA_CLICKFACESHEAR:
    return b && shearCurrentFace() ? START_RUNS : START_FAILS;
  case EA_DRAGBRUSHES:
  case EA_DRAGBRUSHESSIDE:
    if (!b || !b->IsSelected()) return START_FAILS;
    return selectionDragFrom(code) ? START_RUNS : START_FAILS;
  case EA_SETCLIPPER:
  case EA_SETCLIPPERINV:
    if (!b || !f) return START_FAILS;
    m->clipper.setFromFace(f);
    if (code == EA_SETCLIPPERINV)
      for (int j = 0; j < 3; j++) std::swap(m->clipper.points[1][j], m->clipper.points[2][j]);
    return START_RUNS;
  case EA_NAVIGATE:
  case EA_NAVIGATE_STRAFE:
  case EA_MLOOK:
    return START_RUNS;
  case EA_EDGEDRAG:
    return set.center_knobs_3d && currentEdgeDragFrom() ? START_RUNS : START_FAILS;
  }
  return START_FAILS;
}

void TEditWindow::StartMouse(unsigned wParam, POINT* point, int button) {
  map* m = OpenMap();
  if (!m || currentAction || !m->current_entity) return;
  unsigned modifiers = Mouse_Modifiers(wParam);
  const mouseEventType* binding = Mouse3d_FindBinding(button, modifiers);
  if (!binding) return;
  PickFace(*point);
  startA = 0;
  press3d.faceTravel = press3d.faceMoved = 0;
  mouseX = curX = point->x;
  mouseY = curY = point->y;
  offsetX = offsetY = lastOffsetX = lastOffsetY = deltaX = deltaY = 0;
  bool forced = forcedMode && button == MOUSE_LEFT && modifiers == 0;
  for (int i = 0; i < binding->numActions; i++) {
    int code = forced ? ForcedAction(forcedMode) : Mouse3d_TranslateCommand(binding->actions[i]);
    int started = StartAction(code);
    if (started == START_RUNS) {
      currentAction = code;
      actionButton = button;
      SetCapture(hwnd);
      return;
    }
    if (started == START_STOPS) return;
  }
}

// ==========================================================================
// A move
// ==========================================================================

void TEditWindow::HoverKnob(POINT point) {
  if (!status || EditSize.cx <= 0 || EditSize.cy <= 0) return;
  int x = (int)((float)point.x / EditSize.cx * set.render_width);
  int y = (int)((float)point.y / EditSize.cy * set.render_height);
  status->SetPartBmp(STATUS_PICTURE, set.center_knobs_3d && mouseOnEdgeKnob(x, y) ? PIC_EDGE_KNOB : PIC_FACE);
  status->Redraw();
}

// The mouse steps of the running action: the distance from the press in the action's units.
void TEditWindow::DragOffsets() {
  int ux = 4, uy = 4;
  switch (currentAction) {
  case EA_NAVIGATE:
  case EA_NAVIGATE_STRAFE: ux = 16; break;
  case EA_MLOOK: ux = uy = 1; break;
  case EA_ROTATE_TEXTURE:
    if (set.show_texturedrag) ux = uy = 1;
    break;
  case EA_EDGEDRAG:
    ux = uy = set.edge_use_grid && set.gridsize > 0 && EdgeAxial() ? set.gridsize : 1;
    break;
  }
  offsetX = (curX - mouseX) / ux;
  offsetY = (curY - mouseY) / uy;
}

// The step of a texture drag on the picked face; the status text it shows.
void TEditWindow::TextureStep(map* m, SetBrush* b, face_s* f, char* text, size_t size) {
  if (!f) return;
  texturedef_s td = f->texdef;
  bool live = set.show_texturedrag && InBrushEntity(b);
  switch (currentAction) {
  case EA_SHIFT_TEXTURE:
    if (!live) {
      snprintf(text, size, "(S %d, T %d)     ", (int)(offsetX + td.shift[0]), (int)(td.shift[1] - offsetY));
      return;
    }
    Drag3d_ShiftStep(&td, &f->plane, m->camera_angles[m->cameraIndex()][2], deltaX, deltaY, set.tex_shiftstep);
    snprintf(text, size, "(S %d, T %d)     ", (int)td.shift[0], (int)td.shift[1]);
    break;
  case EA_STRETCH_TEXTURE:
    Drag3d_Stretch(&td, (float)(live ? deltaX : offsetX) * set.tex_scalestep,
                   (float)(live ? deltaY : offsetY) * set.tex_scalestep);
    snprintf(text, size, "(SX %3.4f, SY %3.4f)     ", td.scale[0], td.scale[1]);
    if (!live) return;
    break;
  case EA_ROTATE_TEXTURE: {
    if (!live) {
      int turn = (int)(-std::atan2((double)offsetX, (double)-offsetY) * 180 / 3.14159265358979323846);
      snprintf(text, size, "(R %d)     ", (int)td.rotate + turn);
      return;
    }
    int w = f->qtexture ? f->qtexture->width : press3d.rotateSize[0], h = f->qtexture ? f->qtexture->height : press3d.rotateSize[1];
    Drag3d_RotateTo(&td, &f->plane, b->center, w, h, offsetY * set.tex_rotatestep + startA);
    snprintf(text, size, "(R %d)     ", (int)td.rotate);
    break;
  }
  }
  DragUndo_Change();
  b->setTexturedef(&td, f);
  m->modified = 1;
}

// The picked face's texture axes, the directions a side drag moves in.
static void FaceAxes(face_s* f, float* xv, float* yv) { TextureAxisFromPlane(&f->plane, xv, yv); }

// The larger of the two steps, for drags along a normal.
static int Along(int dx, int dy) { return std::abs(dy) < std::abs(dx) ? dx : dy; }

void TEditWindow::GeometryStep(map* m, SetBrush* b, face_s* f, char* text, size_t size) {
  float xv[3], yv[3];
  switch (currentAction) {
  case EA_CLICKFACEDRAG:
  case EA_CLICKFACESHEAR: {
    if (!f) return;
    float move[3];
    FaceAxes(f, xv, yv);
    bool drag = currentAction == EA_CLICKFACEDRAG;
    int o = Along(deltaX, deltaY);
    if (drag) {
      // As in the plan views, the face moves by whole grid steps, its points on whole units.
      press3d.faceTravel += o;
      int g = set.gridsize > 0 ? set.gridsize : 1;
      int snapped = (int)(std::floor((float)press3d.faceTravel / g + 0.5f)) * g;
      o = snapped - press3d.faceMoved;
      press3d.faceMoved = snapped;
      if (o == 0) return;
    }
    for (int j = 0; j < 3; j++) move[j] = drag ? o * f->plane.normal[j] : xv[j] * deltaX + yv[j] * deltaY;
    DragUndo_Change();
    for (int i = 0; i < numcontrolpoints && i < MAX_CONTROL_POINTS; i++)
      if (controlpoints[i])
        for (int j = 0; j < 3; j++)
          controlpoints[i][j] = drag ? std::nearbyint(controlpoints[i][j] + move[j]) : controlpoints[i][j] + move[j];
    b->calcWindings();
    m->modified = 1;
    snprintf(text, size, "%s", currentAction == EA_CLICKFACEDRAG ? "Dragging face" : "Shearing face");
    break;
  }
  case EA_DRAGBRUSHES:
  case EA_DRAGBRUSHESSIDE: {
    if (!f) return;
    DragUndo_Change();
    FaceAxes(f, xv, yv);
    int o = Along(deltaX, deltaY);
    for (int j = 0; j < 3; j++)
      sb_translate[j] = currentAction == EA_DRAGBRUSHES ? o * f->plane.normal[j] : xv[j] * deltaX + yv[j] * deltaY;
    m->makeSelectedPerform(PM_TRANSLATE);
    snprintf(text, size, "Dragging brush(es)");
    break;
  }
  case EA_EDGEDRAG: {
    if (multicontrolpoints <= 0 || !mcontrolpoints) return;
    DragUndo_Change();
    plane_s edgePlane = {};
    for (int j = 0; j < 3; j++) edgePlane.normal[j] = edgeNormal[j];
    TextureAxisFromPlane(&edgePlane, xv, yv);
    bool snap = set.edge_use_grid == 2 || (set.edge_use_grid && EdgeAxial());
    for (int i = 0; i < multicontrolpoints && i < maxmulticontrolpoints; i++) {
      double* p = mcontrolpoints[i];
      if (!p) continue;
      for (int j = 0; j < 3; j++) {
        float u = xv[j] * deltaX + yv[j] * deltaY;
        p[j] = snap ? (float)snapToGrid(set.gridsize * u + p[j]) : p[j] + u;
      }
    }
    m->makeSelectedPerform(PM_CALCWINDINGS);
    snprintf(text, size, "Dragging Edge (3d)");
    break;
  }
  }
}

void TEditWindow::CameraStep(map* m) {
  int c = m->cameraIndex();
  float* eye = m->cameras[c];
  float* angles = m->camera_angles[c];
  switch (currentAction) {
  case EA_NAVIGATE:
  case EA_NAVIGATE_STRAFE:
    Drag3d_Walk(eye, angles[2], deltaX, deltaY, set.stepsize, currentAction == EA_NAVIGATE_STRAFE);
    m->MoveEyePosition(eye, set.lock_cameras);
    if (currentAction == EA_NAVIGATE) Drag3d_Turn(&angles[2], deltaX, set.turn_step);
    break;
  case EA_MLOOK:
    Drag3d_Look(&angles[1], &angles[2], deltaX, deltaY, set.mlook_vert_step, set.mlook_horiz_step);
    break;
  }
}

void TEditWindow::EvMouseMove(unsigned, POINT* point) {
  if (DoMouseMove()) return;
  map* m = OpenMap();
  if (!m) return;
  if (!currentAction) {
    HoverKnob(*point);
    return;
  }
  switch (currentAction) {
  case EA_SELECT: case EA_SELECTONE: case EA_APPLYCURTEXTOBRUSH: case EA_APPLYCURTEXTOFACE:
  case EA_LIFTTEX: case EA_LIFTANDAPPLY: case EA_SETCLIPPER: case EA_SETCLIPPERINV: case EA_CONTROL:
    return;
  }
  SetBrush* b = REN_bestBrush;
  face_s* f = REN_bestFace;
  // The edge drag works on the selection, whose knobs lie on its outline where the pick often
  // finds no face.
  if (!b && !CameraAction(currentAction) && currentAction != EA_EDGEDRAG) {
    // The brush went: the drag ends here, and the mouse is let go with it.
    currentAction = 0;
    DragUndo_End();
    ReleaseCapture();
    return;
  }
  curX = point->x;
  curY = point->y;
  DragOffsets();
  deltaX = offsetX - lastOffsetX;
  deltaY = offsetY - lastOffsetY;
  if (deltaX == 0 && deltaY == 0) return;
  lastOffsetX = offsetX;
  lastOffsetY = offsetY;
  r_picbuffer = picbuffer;
  r_zbuffer = zbuffer;
  char text[128] = "";
  if (CameraAction(currentAction)) {
    CameraStep(m);
    RedrawContents();
  } else if (currentAction <= EA_ROTATE_TEXTURE) {
    TextureStep(m, b, f, text, sizeof text);
    if (set.show_texturedrag) RedrawBrush(b);
  } else {
    GeometryStep(m, b, f, text, sizeof text);
    if (currentAction == EA_EDGEDRAG || set.show_texturedrag) {
      UpdateSelected();
      UpdateOtherViews();
    }
  }
  if (status) status->SetText(STATUS_MESSAGE, text, true);
}

// ==========================================================================
// The release
// ==========================================================================

namespace {

// What the release of each action says and which plan-view redraw it asks for.
const struct {
  int code;
  const char* message;
  int redrawKind;
} finishes[] = {
    {EA_SHIFT_TEXTURE, "", 1},
    {EA_STRETCH_TEXTURE, "", 1},
    {EA_ROTATE_TEXTURE, "", 1},
    {EA_SELECT, "Select / Deselect", 1},
    {EA_SELECTONE, "Select / Deselect", 1},
    {EA_APPLYCURTEXTOBRUSH, "Current texture applied to brush...", 0},
    {EA_APPLYCURTEXTOFACE, "Current texture applied to face...", 0},
    {EA_LIFTTEX, "Texture lifted...", 0},
    {EA_LIFTANDAPPLY, "Texture lifted and applied to selected brushes...", 0},
    {EA_CLICKFACEDRAG, "Face Dragged...", 1},
    {EA_CLICKFACESHEAR, "Face Sheared...", 1},
    {EA_DRAGBRUSHES, "Brushes Dragged...", 1},
    {EA_DRAGBRUSHESSIDE, "Brushes Dragged Sideways...", 1},
    {EA_SETCLIPPER, "Clipper Lifted...", 1},
    {EA_SETCLIPPERINV, "Inverted Clipper Lifted...", 1},
    {EA_NAVIGATE, "Mouse Navigation...", 2},
    {EA_EDGEDRAG, "Edge Dragged...", 1},
    {EA_NAVIGATE_STRAFE, "Mouse Strafe Navigation...", 2},
    {EA_MLOOK, "Mouse Look...", 2},
};

// A texture drag without live feedback applies its whole offset now; false when there is no
// face of a brush entity to write it to.
bool FinishTexture(map* m, int code, int offsetX, int offsetY) {
  SetBrush* b = REN_bestBrush;
  face_s* f = REN_bestFace;
  if (!InBrushEntity(b) || !f) return false;
  texturedef_s td = f->texdef;
  if (!set.show_texturedrag) {
    if (offsetX == 0 && offsetY == 0) return true;
    DragUndo_Change();
    if (code == EA_SHIFT_TEXTURE)
      Drag3d_ShiftRelease(&td, offsetX, offsetY, set.tex_shiftstep);
    else if (code == EA_STRETCH_TEXTURE)
      Drag3d_Stretch(&td, offsetX * set.tex_scalestep, offsetY * set.tex_scalestep);
    else
      td.rotate = Drag3d_RotateRelease(startA, offsetY, set.tex_rotatestep);
    m->modified = 1;
  }
  b->setTexturedef(&td, f);
  return true;
}

// The picked brush drops the faces the drag squeezed out; one left without a solid goes.
void FinishFaceDrag(map* m) {
  numcontrolpoints = 0;
  SetBrush* b = REN_bestBrush;
  if (!b) return;
  b->removeUnusedFaces();
  if (!b->IsInvalid()) return;
  m->cleanUpInvalidObjects();
  REN_bestBrush = nullptr;
  REN_bestFace = nullptr;
}

void FinishEdgeDrag(map* m) {
  BrushDrag_EachSelected(m, [](SetBrush* b) { b->removeUnusedFaces(); });
  m->cleanUpInvalidObjects();
  // The clean-up may have freed the picked brush.
  REN_bestBrush = nullptr;
  REN_bestFace = nullptr;
  BrushDrag_FreeRoom();
}

}  // namespace

// Only the button that started the action ends it: another pressed and let go meanwhile leaves
// the drag running. A texture drag may change the face at its release; the other drags' record
// is settled before their clean-up drops faces.
void TEditWindow::StopMouse(POINT*, int button) {
  map* m = OpenMap();
  if (!m || !currentAction || button != actionButton) return;
  ReleaseCapture();
  r_picbuffer = picbuffer;
  r_zbuffer = zbuffer;
  int code = currentAction;
  currentAction = 0;
  bool texture = code == EA_SHIFT_TEXTURE || code == EA_STRETCH_TEXTURE || code == EA_ROTATE_TEXTURE;
  bool finished = !texture || FinishTexture(m, code, offsetX, offsetY);
  DragUndo_End();
  if (!finished) return;
  switch (code) {
  case EA_CLICKFACEDRAG:
  case EA_CLICKFACESHEAR: FinishFaceDrag(m); break;
  case EA_EDGEDRAG: FinishEdgeDrag(m); break;
  }
  for (const auto& finish : finishes)
    if (finish.code == code) {
      set.redraw_xy = finish.redrawKind;
      set.redraw_3d = 1;
      SysUI_ShowFrame(finish.message, true);
      return;
    }
}

// ==========================================================================
// Set-ups and help
// ==========================================================================

void TEditWindow::MouseHelp() {
  SysUI_Help("3D Mouse Settings...", "");
  SysUI_HelpAdd(Mouse3d_HelpText().c_str());
}

void TEditWindow::AddSetupItems(Popup& menu) {
  for (int i = 0; i < numEventTypes3d && i < MOUSE_MAX_SETUPS; i++)
    menu.Add(EventTypes3d[i], EW_SETUP_FIRST + i, i == curEventType3d);
}

bool TEditWindow::MouseCommand(int id) {
  if (id == EW_MOUSE_HELP) {
    MouseHelp();
    return true;
  }
  if (id < EW_SETUP_FIRST || id > EW_SETUP_LAST) return false;
  Mouse3d_SetCurrent(id - EW_SETUP_FIRST);
  return true;
}
