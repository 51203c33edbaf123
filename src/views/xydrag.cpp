// xydrag.cpp -- the plan views' mouse actions: the action table, box selection, new brushes,
// rotation, brush moves, cameras, panning, clip points, texture painting and entity connection.
#include "views/xydrag.h"
#include "core/sysui.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/group.h"
#include "model/map.h"
#include "model/matrix3.h"
#include "model/pickindex.h"
#include "textures/texture.h"
#include "textures/texwindow.h"
#include "toolkit/wstatus.h"
#include "model/modelui.h"
#include "views/dragundo.h"
#include "views/editwin.h"
#include "views/glutil.h"
#include "views/render.h"
#include "views/xybrush.h"
#include "views/xydragops.h"
#include "views/xyview.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

SetBrush* selBrush = nullptr;
SetBrush* newbrush = nullptr;
float neworg[3] = {0, 0, 0};
float newdrag[3] = {0, 0, 0};
map* rotateMap = nullptr;
float rpy[3] = {0, 0, 0};
int eyetomove = 0;
float xydrag_eye[3] = {0, 0, 0};
float xydrag_offset_U = 0, xydrag_offset_V = 0;

// What a drag kept of the document at its press, to record for undo or to put back on Escape.
// lifetime: per drag: each press sets what its action needs; XYDrag_ResetPress clears it.
// threads: main thread only.
struct xydrag_press_t {
  // The map as it was before the press of a new-brush drag: its undo record once the brush stays;
  // and its modified flag then, for Escape.
  map* newBrushBefore = nullptr;
  int newBrushModified = 0;
  // The brushes selected and the current entity at the press of a select drag, for Escape.
  std::vector<pickcandidate_t> selectedAtPress;
  Entity* currentAtPress = nullptr;
  // The dragged camera's place and the current camera at the press, for Escape.
  float cameraAtPress[3] = {0, 0, 0};
  int currentCameraAtPress = 0;
  // The clipper at the press of a clip drag, for Escape; set when Escape put it back, so the
  // release leaves the points where they were.
  Clipper clipperAtPress;
  bool clipperPutBack = false;
};
static xydrag_press_t press;

void XYDrag_ResetPress() { press = xydrag_press_t{}; }

// The box selection's depth reaches through the whole world.
static const float SELECT_DEPTH = 32765;

// ==========================================================================
// Shared steps
// ==========================================================================

void XYDrag_Refresh3D(bool turned) {
  if (!editWindow) return;
  if (set.trackxyin3d) {
    if (turned)
      editWindow->RedrawContents();
    else
      editWindow->UpdateSelected();
  } else if (turned && !set.gl_mode) {
    editWindow->RedrawContents();
  }
}

void XYDrag_Status(int part, const char* text) {
  if (status) status->SetText(part, text, false);
}

bool XYDrag_TurnCamera(map* m) { return m && m->lookAtSelection(false); }

// The texture window's definition, or none without the window.
static texturedef_s* CurrentTexture(texturedef_s* td) {
  if (!texWindow) return nullptr;
  texWindow->getTextureDef(td);
  return td;
}

// The per-axis minimum and maximum of the two corners.
static void CornerBox(const float* a, const float* b, float* mins, float* maxs) {
  for (int i = 0; i < 3; i++) {
    mins[i] = a[i] < b[i] ? a[i] : b[i];
    maxs[i] = a[i] < b[i] ? b[i] : a[i];
  }
}

void XYDrag_ViewPoint(const TXYViewWindow* v, const float uv[2], float depth, float* out) {
  out[v->axisU] = uv[0];
  out[v->axisV] = uv[1];
  out[v->axisDepth] = depth;
}

void XYDrag_SizeText(char* out, int size, const SetBrush* b) {
  snprintf(out, size, "Size (%i %i %i)", (int)(b->maxs[0] - b->mins[0]), (int)(b->maxs[1] - b->mins[1]),
           (int)(b->maxs[2] - b->mins[2]));
}

// The moving corner of a box follows the step; the brush spans the two corners.
static void DragCorner(TXYViewWindow* v, SetBrush* b, const float step[2]) {
  newdrag[v->axisU] += step[0];
  newdrag[v->axisV] += step[1];
  float mins[3], maxs[3];
  CornerBox(neworg, newdrag, mins, maxs);
  b->setMins(mins, maxs);
}

static void StartTimer(TXYViewWindow* v, unsigned id, int ms) {
  if (v->hwnd) SetTimer(v->hwnd, id, ms > 0 ? (UINT)ms : 1, nullptr);
}

static void StopTimer(TXYViewWindow* v, unsigned id) {
  if (v->hwnd) KillTimer(v->hwnd, id);
}

// Draws into the 3D view as a dotted ghost with the software renderer in wire mode.
template <typename F> static void AsWireGhost(F draw) {
  unsigned char wire = r_drawwire, flat = r_drawflat;
  r_drawwire = 1, r_drawflat = 0;
  clipDraw = true;
  draw();
  clipDraw = false;
  r_drawwire = wire, r_drawflat = flat;
}

// ==========================================================================
// Selection by click and box (4, 18)
// ==========================================================================

// Selecting changes what the user works on, not the level: the walks' modified flag is undone.
static void SelectByBox(map* m, int code) {
  VectorCopy(selBrush->mins, select_min);
  VectorCopy(selBrush->maxs, select_max);
  int deselect = select_deselect, modified = m->modified;
  select_deselect = 1;
  m->makeAllPerform(code == XYA_SELECTTOTAL ? PM_SELECTCOMPLETE : PM_SELECTPARTIAL);
  select_deselect = deselect;
  m->modified = modified;
}

// A click turns the selection of the one brush it picks, so the views draw again only about it,
// unless a double click deselected everything first or the pick made another entity current,
// which may deselect every other brush.
static void KeepSelection(map* m) {
  m->pickIndex()->held(SelectedBrushes(), press.selectedAtPress);
  press.currentAtPress = m->current_entity;
}

bool selBrushDragFrom(TXYViewWindow* v, const float work[2], float* p, float* q, bool doubleClick) {
  map* m = CurrentMap();
  if (!m) return false;
  KeepSelection(m);
  if (doubleClick) {
    int modified = m->modified;
    m->makeGlobalPerform(PM_DESELECT);
    m->setCurrentEntity(m->world);
    m->modified = modified;
  }
  StartTimer(v, 1, set.select_delay);
  Entity* current = m->current_entity;
  SetBrush* picked = set.center_knobs_xy ? m->selectKnob(p, q, v->axisU, v->axisV, true) : m->selectRay(p, q, true);

  float uv[2] = {(float)(int)work[0], (float)(int)work[1]};
  XYDrag_ViewPoint(v, uv, -SELECT_DEPTH, neworg);
  XYDrag_ViewPoint(v, uv, SELECT_DEPTH, newdrag);
  delete selBrush;
  selBrush = new SetBrush;
  texturedef_s td;
  selBrush->initOwner(m->world, neworg, newdrag, CurrentTexture(&td));
  selBrush->setSelected(true);
  selBrush->group = -1;
  selBrush->setDrawable();
  v->dragSnap = 0;
  if (set.map_open && !doubleClick && m->current_entity == current) {
    std::vector<SetBrush*> changed;
    if (picked) changed.push_back(picked);
    UpdateWindowsForSelectionOf(changed);
  } else {
    v->UpdateWindows();
  }
  return true;
}

bool SelCallback(TXYViewWindow* v, int code, const float step[2]) {
  map* m = CurrentMap();
  if (!m || !selBrush) return false;
  DragCorner(v, selBrush, step);
  if (!selBrush->IsInvalid()) SelectByBox(m, code);
  return XYDrag_TurnCamera(m);
}

static bool SelectMove(TXYViewWindow* v, int code) {
  bool turned = SelCallback(v, code, v->dragStep);
  StopTimer(v, 1);
  v->UpdateSelected(false);
  if (selBrush && selBrush->IsDrawable() && v->workDC) selBrush->XYDrawSelfCur(v->workDC, xy_eye, v->viewIndex);
  XYDrag_Refresh3D(turned);
  if (selBrush && editWindow && !set.gl_mode) AsWireGhost([] { editWindow->RedrawBrush(selBrush); });
  return false;
}

static void SelectRelease(TXYViewWindow* v, int code) {
  StopTimer(v, 1);
  map* m = CurrentMap();
  if (m && selBrush && !selBrush->IsInvalid()) {
    SelectByBox(m, code);
    m->UpdateCurrent();
  }
  delete selBrush;
  selBrush = nullptr;
  XYDrag_TurnCamera(m);
}

// Escape: the selection and the current entity as at the press, and no box to select with. A
// select drag deletes no brush, so every one kept is still there.
static void SelectCancel(TXYViewWindow* v) {
  StopTimer(v, 1);
  delete selBrush;
  selBrush = nullptr;
  map* m = CurrentMap();
  if (!m) return;
  int modified = m->modified;
  std::vector<pickcandidate_t> selectedNow;
  m->pickIndex()->held(SelectedBrushes(), selectedNow);
  for (const pickcandidate_t& c : selectedNow) c.brush->setSelected(false);
  for (const pickcandidate_t& c : press.selectedAtPress) c.brush->setSelected(true);
  if (press.currentAtPress && m->lookForEntity(press.currentAtPress)) m->current_entity = press.currentAtPress;
  m->modified = modified;
  press.selectedAtPress.clear();
}

// ==========================================================================
// New brush (2)
// ==========================================================================

// The group row chosen in the group window, 0 when none is or it lies outside the table.
static int ChosenGroup(map* m) {
  int g = ModelUI_CurrentGroup();
  return m->groups && g >= 0 && g < m->groups->NumGroups() ? g : 0;
}

bool newBrushDragFrom(TXYViewWindow* v, const float work[2]) {
  map* m = CurrentMap();
  if (!m) return false;
  Entity* e = m->currentEntity() ? m->currentEntity() : m->world;
  if (!e || m->numSelected() > 0) return false;
  // A point entity holds no brushes: the drag draws nothing, and the status line says why.
  if (!e->isModifiable()) {
    char text[200];
    snprintf(text, sizeof text, "No brush drawn: [%s] is current and holds no brushes; make the world current first",
             e->classname);
    XYDrag_Status(STATUS_MESSAGE, text);
    return false;
  }

  int d = v->axisDepth;
  neworg[v->axisU] = (float)snapToGrid(work[0]);
  neworg[v->axisV] = (float)snapToGrid(work[1]);
  neworg[d] = (float)snapToGrid(xy_eye[d]);
  float height = set.new_brush_depth > 0 ? (float)set.new_brush_depth : m->currentMaxZ(d) - m->currentMinZ(d);
  VectorCopy(neworg, newdrag);
  newdrag[d] = neworg[d] + height;
  // The brush is drawn from the eye's depth, not from the map's base: the read-out says so.
  XY_ShowBaseHeight((int)neworg[d], (int)height, false);

  // The level before the brush joins it (a selection record could not take the brush out again),
  // made the map's record only when the brush stays.
  delete press.newBrushBefore;
  press.newBrushBefore = m->undoCopy();
  press.newBrushModified = m->modified;
  float mins[3], maxs[3];
  CornerBox(neworg, newdrag, mins, maxs);
  newbrush = new SetBrush;
  texturedef_s td;
  newbrush->initOwner(e, mins, maxs, CurrentTexture(&td));
  e->addObject(newbrush);
  newbrush->setSelected(true);
  newbrush->group = ChosenGroup(m);
  newbrush->setDrawable();
  m->modified = 1;
  v->dragSnap = 1;
  return true;
}

bool NewCallback(TXYViewWindow* v, const float step[2]) {
  map* m = CurrentMap();
  if (!m || !newbrush) return false;
  DragCorner(v, newbrush, step);
  return XYDrag_TurnCamera(m);
}

static bool NewMove(TXYViewWindow* v, int) {
  bool turned = NewCallback(v, v->dragStep);
  if (!newbrush) return false;
  if (v->workDC) {
    clipDraw = true;
    newbrush->XYDrawSelfCur(v->workDC, xy_eye, v->viewIndex);
    clipDraw = false;
  }
  if (set.trackxyin3d && editWindow) {
    if (set.gl_mode) {
      editWindow->UpdateSelected();
    } else if (turned) {
      editWindow->RedrawContents();
    } else {
      AsWireGhost([] { editWindow->UpdateSelected(); });
    }
  }
  char text[64];
  XYDrag_SizeText(text, sizeof text, newbrush);
  XYDrag_Status(STATUS_SIZE, text);
  return false;
}

static void NewRelease(TXYViewWindow*, int) {
  map* m = CurrentMap();
  SetBrush* b = newbrush;
  newbrush = nullptr;
  map* before = press.newBrushBefore;
  press.newBrushBefore = nullptr;
  if (!m || !b) {
    delete before;
    return;
  }
  b->removeUnusedFaces();
  if (b->IsInvalid()) {
    if (b->parent) b->parent->removeObject(b);
    delete b;
    delete before;
    return;
  }
  if (before) m->keepUndoCopy(before, "New Brush");
  // The group chosen in the group window takes the brush: the status line says which.
  if (m->groups && b->group > 0 && b->group < m->groups->count) {
    char text[120];
    snprintf(text, sizeof text, "New brush joined group [%s]", m->groups->GetName(b->group));
    XYDrag_Status(STATUS_MESSAGE, text);
  }
  if (!set.group_mode || !m->groups || m->groups->GetVisible(b->group)) return;
  if (Prompt_MessageBox(SysUI_BoxOwner(), "New Brush added to invisible group, make invisible group visible?",
                        "ZEK - New Brush", PROMPT_YESNO | PROMPT_ICONQUESTION) != PROMPT_IDYES)
    return;
  m->groups->SetVisible(b->group, 1);
  m->UpdateMapVisibility();
  ModelUI_GroupsChanged();
}

// Escape: the brush goes, the record from before the press stays.
static void NewCancel(TXYViewWindow*) {
  SetBrush* b = newbrush;
  newbrush = nullptr;
  delete press.newBrushBefore;
  press.newBrushBefore = nullptr;
  if (!b) return;
  if (b->parent) b->parent->removeObject(b);
  delete b;
  if (map* m = CurrentMap()) m->modified = press.newBrushModified;
}

// ==========================================================================
// Rotation (3)
// ==========================================================================

// The angle of the cursor about the selection centre, as the rotation measures it.
static float CursorAngle(const TXYViewWindow* v, const float uv[2]) {
  return angle(uv[0] - sb_ctr[v->axisU], uv[1] - sb_ctr[v->axisV]);
}

int XY_RotateStep(float radians) {
  int d = (int)(radians * 180 / (float)XY_PI);
  if (set.rotate_step >= 2 && set.rotate_step <= 359) d -= d % set.rotate_step;
  return d;
}

int XYRotateDegrees(TXYViewWindow* v) { return XY_RotateStep(v->rotateStart - CursorAngle(v, v->dragCurrent)); }

bool vertexRotate(TXYViewWindow* v, const float work[2]) {
  map* m = CurrentMap();
  if (!m || m->numSelected() == 0) return false;
  float pos[3];
  XYDrag_ViewPoint(v, work, 0, pos);
  bool onVertex = false;
  for (Entity* e = m->entities.next; e != &m->entities && !onVertex; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects && !onVertex; b = b->next)
      onVertex = b->IsDrawable() && b->vertexClicked(pos, v->viewType);
  if (!onVertex) return false;

  m->getSelectedCenter();
  for (float& c : sb_ctr) c = (float)snapToGrid(c);
  rpy[0] = rpy[1] = rpy[2] = 0;
  v->rotateStart = CursorAngle(v, work);
  XYDrag_Status(STATUS_MESSAGE, "Rotate Brush");
  v->dragSnap = 0;
  return true;
}

bool RotateCallback(TXYViewWindow* v, float radians) {
  map* m = CurrentMap();
  if (!m) return false;
  int d = XY_RotateStep(radians);
  rpy[0] = rpy[1] = rpy[2] = 0;
  rpy[v->axisDepth] = (float)(v->viewType == 2 ? -d : d);
  delete rotateMap;
  rotateMap = nullptr;
  m->copySelection(&rotateMap, true);
  if (!rotateMap) return false;
  memcpy(rotateMap->cameras, m->cameras, sizeof(m->cameras));
  rotateMap->current_camera = m->current_camera;
  rotateMap->rotateBrushOrg((int)rpy[1], (int)rpy[0], (int)rpy[2], sb_ctr);
  return false;
}

static bool RotateMove(TXYViewWindow* v, int) {
  RotateCallback(v, v->rotateStart - CursorAngle(v, v->dragCurrent));
  map* m = CurrentMap();
  if (!m || !rotateMap) return false;
  // The copy's entity stands in for the map's current one while the copy draws its pens.
  Entity* current = m->current_entity;
  m->current_entity = rotateMap->currentEntity();
  if (v->workDC) rotateMap->makeSelectedXYDraw(v->workDC, v->viewIndex, set.drag_brushes > 0 ? set.drag_brushes : 0, m->groups);
  m->current_entity = current;
  if (set.trackxyin3d && editWindow) {
    Group* own = rotateMap->groups;
    rotateMap->groups = m->groups;
    snprintf(rotateMap->name, sizeof(rotateMap->name), "%s", m->name);
    if (set.gl_mode) {
      glZekRotate = 1;
      glMap = rotateMap;
    }
    editWindow->UpdateSelectedMap(rotateMap);
    rotateMap->groups = own;
    glZekRotate = 0;
    glMap = nullptr;
  }
  return false;
}

// The map changes only here, and only by a turn of at least a step: only then is the record taken.
static void RotateRelease(TXYViewWindow*, int) {
  map* m = CurrentMap();
  if (!rotateMap) return;
  if (m && (rpy[0] || rpy[1] || rpy[2])) {
    m->saveForUndo("Rotate Brushes", UNDO_MODE_SELECTION);
    m->rotateBrushOrg((int)rpy[1], (int)rpy[0], (int)rpy[2], sb_ctr);
  }
  delete rotateMap;
  rotateMap = nullptr;
}

static void RotateCancel(TXYViewWindow*) {
  delete rotateMap;
  rotateMap = nullptr;
}

// ==========================================================================
// Brush move (10)
// ==========================================================================

static xystart_t BrushDragStart(TXYViewWindow* v, float* p, float* q) {
  map* m = CurrentMap();
  if (!m || !m->grabRay(p, q)) return XYS_DECLINE;
  DragUndo_Begin(m, "Drag Selection", UNDO_MODE_SELECTION);
  XYDrag_Status(STATUS_MESSAGE, "Drag Brush");
  v->dragSnap = 1;
  return XYS_DRAG;
}

bool DragCallback(TXYViewWindow* v, const float step[2]) {
  map* m = CurrentMap();
  if (!m) return false;
  sb_translate[v->axisU] = step[0];
  sb_translate[v->axisV] = step[1];
  sb_translate[v->axisDepth] = 0;
  if (step[0] || step[1]) DragUndo_Change();
  m->makeSelectedPerform(PM_TRANSLATE);
  return XYDrag_TurnCamera(m);
}

static bool BrushMove(TXYViewWindow* v, int) {
  bool turned = DragCallback(v, v->dragStep);
  v->UpdateSelected(false);
  map* m = CurrentMap();
  SetBrush* b = m ? m->selectedBrush() : nullptr;
  if (b && v->workDC) b->XYDrawSelfCur(v->workDC, xy_eye, v->viewIndex);
  XYDrag_Refresh3D(turned);
  return false;
}

// ==========================================================================
// Cameras (5) and the view's eye (17)
// ==========================================================================

bool cameraDragFrom(TXYViewWindow* v, const float work[2]) {
  map* m = CurrentMap();
  if (!m || !set.show_cameras) return false;
  float reach = set.camera_size * 0.5f / XY_Scale();
  for (int i = 0; i < MAP_CAMERAS; i++) {
    if (std::fabs(m->cameras[i][v->axisU] - work[0]) > reach || std::fabs(m->cameras[i][v->axisV] - work[1]) > reach) continue;
    eyetomove = i;
    VectorCopy(m->cameras[i], press.cameraAtPress);
    press.currentCameraAtPress = m->current_camera;
    v->dragSnap = 0;
    return true;
  }
  return false;
}

// The dragged camera at the cursor, current, with its view matrix.
static void PlaceCamera(TXYViewWindow* v, map* m) {
  if (eyetomove < 0 || eyetomove >= MAP_CAMERAS) return;
  float* c = m->cameras[eyetomove];
  c[v->axisU] = v->dragCurrent[0];
  c[v->axisV] = v->dragCurrent[1];
  m->current_camera = eyetomove;
  const float* a = m->camera_angles[eyetomove];
  findQ(set.cam_q, set.cam_qr, c, a[0], a[1], a[2]);
}

static void DrawDraggedCamera(TXYViewWindow* v) {
  if (!v->workDC) return;
  POINT at;
  v->ConvertPoint(v->dragCurrent, &at);
  float s = XY_Scale();
  int half = (int)(set.camera_size * (s < 1 ? s : 1)) / 2;
  HPEN pen = CreatePen(PS_SOLID, 1, set.color_activecamera);
  HBRUSH fill = CreateSolidBrush(set.color_background);
  HGDIOBJ oldPen = SelectObject(v->workDC, pen), oldBrush = SelectObject(v->workDC, fill);
  Rectangle(v->workDC, at.x - half, at.y - half, at.x + half, at.y + half);
  SelectObject(v->workDC, oldBrush);
  SelectObject(v->workDC, oldPen);
  DeleteObject(fill);
  DeleteObject(pen);
  if (s <= 0.49f) return;
  char number[8];
  snprintf(number, sizeof number, "%i", eyetomove + 1);
  HGDIOBJ oldFont = set.hFont ? SelectObject(v->workDC, set.hFont) : nullptr;
  int oldMode = SetBkMode(v->workDC, TRANSPARENT);
  UINT oldAlign = SetTextAlign(v->workDC, TA_LEFT | TA_TOP);
  TextOutA(v->workDC, at.x - 3, at.y - set.camera_font_size, number, (int)strlen(number));
  SetTextAlign(v->workDC, oldAlign);
  SetBkMode(v->workDC, oldMode);
  if (oldFont) SelectObject(v->workDC, oldFont);
}

static bool CameraMove(TXYViewWindow* v, int) {
  map* m = CurrentMap();
  if (!m) return false;
  PlaceCamera(v, m);
  XYDrag_TurnCamera(m);
  if (editWindow) editWindow->RedrawContents();
  DrawDraggedCamera(v);
  return false;
}

// With the cameras locked the eye keeps its offset from the camera, as choosing a camera does.
static void CameraRelease(TXYViewWindow* v, int) {
  map* m = CurrentMap();
  if (!m) return;
  PlaceCamera(v, m);
  if (!set.lock_cameras) return;
  for (int i = 0; i < 3; i++) xy_eye[i] = m->cameras[m->current_camera][i] - set.lock_camera_offset[i];
}

// Escape: the camera back where it stood, and none for the release to place.
static void CameraCancel(TXYViewWindow*) {
  map* m = CurrentMap();
  if (m && eyetomove >= 0 && eyetomove < MAP_CAMERAS) {
    VectorCopy(press.cameraAtPress, m->cameras[eyetomove]);
    m->current_camera = press.currentCameraAtPress;
    const float* a = m->camera_angles[m->current_camera];
    findQ(set.cam_q, set.cam_qr, m->cameras[m->current_camera], a[0], a[1], a[2]);
  }
  eyetomove = -1;
}

static xystart_t MoveCameraStart(TXYViewWindow* v, const float work[2]) {
  if (set.xy_drag_move) {
    VectorCopy(xy_eye, xydrag_eye);
    xydrag_offset_U = xy_eye[v->axisU] + work[0];
    xydrag_offset_V = xy_eye[v->axisV] + work[1];
    v->dragSnap = 0;
    return XYS_DRAG;
  }
  xy_eye[v->axisU] = work[0];
  xy_eye[v->axisV] = work[1];
  if (set.lock_cameras) MoveEyePosition(xy_eye);
  v->UpdateWindows();
  return XYS_DONE;
}

// The cursor's world point arrives taken with the eye of the pan's start (the dispatch measures
// the hand with it), so the picture follows the hand instead of running away from it.
static bool PanMove(TXYViewWindow* v, int) {
  xy_eye[v->axisU] = xydrag_offset_U - v->dragCurrent[0];
  xy_eye[v->axisV] = xydrag_offset_V - v->dragCurrent[1];
  if (set.lock_cameras) MoveEyePosition(xy_eye);
  UpdateWindows();
  return true;
}

// Escape: the eye where the pan started.
static void PanCancel(TXYViewWindow*) {
  VectorCopy(xydrag_eye, xy_eye);
  if (set.lock_cameras) MoveEyePosition(xy_eye);
}

// ==========================================================================
// Clip points (6, 15, 16)
// ==========================================================================

static void ClipDragCancel(TXYViewWindow*) {
  map* m = CurrentMap();
  if (!m) return;
  m->clipper = press.clipperAtPress;
  press.clipperPutBack = true;
}

static xystart_t ClipClickStart(TXYViewWindow* v, const float work[2]) {
  map* m = CurrentMap();
  if (!m) return XYS_DECLINE;
  if (set.animate_clip_points && xyWindow)
    for (int i = 0; i < set.xy_count; i++)
      if (xyWindow[i]) {
        StopTimer(xyWindow[i], 2);
        StartTimer(xyWindow[i], 2, 50);
      }
  float plan[2] = {work[0], work[1]};
  // Holding the button turns the click into a point drag: Escape then goes back to before it.
  press.clipperAtPress = m->clipper;
  press.clipperPutBack = false;
  m->clipper.XYClick(plan, v->axisU, v->axisV, v->axisDepth);
  v->UpdateWindows();
  StartTimer(v, 4, 300);
  v->dragSnap = 0;
  return XYS_DRAG;
}

// Picking a clip point changes no brush: the undo record stays.
static xystart_t ClipDragStart(TXYViewWindow* v, int code, const float work[2]) {
  map* m = CurrentMap();
  if (!m) return XYS_DECLINE;
  float plan[2] = {work[0], work[1]};
  press.clipperAtPress = m->clipper;
  press.clipperPutBack = false;
  bool found = code == XYA_CLIPPOINTDRAG ? m->clipper.XYDrag(plan, v->axisU, v->axisV, v->viewIndex)
                                         : m->clipper.XYDragWhole(plan, v->axisU, v->axisV, v->viewIndex);
  if (!found) return XYS_DECLINE;
  v->dragSnap = 1;
  return XYS_DRAG;
}

static bool ClipDragMove(TXYViewWindow* v, int code) {
  map* m = CurrentMap();
  if (!m) return false;
  int index = code == XYA_CLIPPOINTDRAG ? m->clipper.current_point : -1;
  m->clipper.DragCallBack(v->dragStep[0], v->dragStep[1], index, v->axisU, v->axisV);
  if (!set.animate_clip_points) return XYMulti_Redraw(v, false);
  if (set.trackxyin3d && editWindow) editWindow->UpdateSelected();
  bool others = set.track_clippers == 1;
  if (xyWindow)
    for (int i = 0; i < set.xy_count; i++) {
      TXYViewWindow* w = xyWindow[i];
      if (!w) continue;
      if (set.track_clippers == 2)
        w->RedrawContents();
      else if (w == v && others)
        w->UpdateSelected(false);
      else
        w->RedrawFromBase();
    }
  return !others;
}

static void ClipDragRelease(TXYViewWindow* v, int code) {
  map* m = CurrentMap();
  if (!m || press.clipperPutBack) return;
  Clipper& c = m->clipper;
  for (int i = 0; i < 3; i++) {
    if (code == XYA_CLIPPOINTDRAG && i != c.current_point) continue;
    c.points[i][v->axisU] = (float)snapToGrid(c.points[i][v->axisU]);
    c.points[i][v->axisV] = (float)snapToGrid(c.points[i][v->axisV]);
  }
}

// ==========================================================================
// Clicks that change the map at once (7, 8, 14)
// ==========================================================================

// A paint or a connection that does not happen (nothing hit, a point entity, the world) leaves
// the earlier undo record in place; painting is known by the map's modified flag it raises.
static xystart_t TextureStart(TXYViewWindow* v, int code, float* p, float* q) {
  map* m = CurrentMap();
  if (!m) return XYS_DECLINE;
  bool whole = code == XYA_TEXTUREBRUSH;
  map* before = m->undoCopy();
  int modified = m->modified;
  m->modified = 0;
  m->setTextureRay(p, q, whole);
  if (m->modified)
    m->keepUndoCopy(before, whole ? "Texture Brush" : "Texture Face");
  else
    delete before;
  m->modified |= modified;
  v->UpdateWindows();
  return XYS_DONE;
}

static xystart_t ConnectStart(TXYViewWindow* v, float* p, float* q) {
  map* m = CurrentMap();
  // The world links to nothing: the common refusal costs no copy of the map.
  if (!m || !m->currentEntity() || m->currentEntity() == m->world) return XYS_DECLINE;
  map* before = m->undoCopy();
  if (!m->entityConnect(p, q)) {
    delete before;
    return XYS_DECLINE;
  }
  m->keepUndoCopy(before, "Entity Connect");
  v->UpdateWindows();
  return XYS_DONE;
}

// ==========================================================================
// The action table
// ==========================================================================

struct xyaction_t {
  int code;
  xystart_t (*start)(TXYViewWindow* v, int code, float* work, float* p, float* q, bool doubleClick);
  // Move step and redraw; true when the move ends here.
  bool (*move)(TXYViewWindow* v, int code);
  void (*release)(TXYViewWindow* v, int code);
  // Escape, before the release: what the drag holds outside the map's brushes goes (null: the
  // kept brushes put back are all there is to it).
  void (*cancel)(TXYViewWindow* v) = nullptr;
};

static xystart_t Accept(bool accepted) { return accepted ? XYS_DRAG : XYS_DECLINE; }

static xystart_t SelectStart(TXYViewWindow* v, int, float* w, float* p, float* q, bool dbl) {
  return Accept(selBrushDragFrom(v, w, p, q, dbl));
}
static xystart_t TextureClick(TXYViewWindow* v, int c, float*, float* p, float* q, bool) { return TextureStart(v, c, p, q); }
static xystart_t ClipDrag(TXYViewWindow* v, int c, float* w, float*, float*, bool) { return ClipDragStart(v, c, w); }
static xystart_t MultiStart(TXYViewWindow* v, int c, float* w, float*, float*, bool) {
  return Accept(planeDragFromMulti(v, w, c));
}

static bool NoMove(TXYViewWindow*, int) { return true; }
static void NoRelease(TXYViewWindow*, int) {}
static bool FaceMove(TXYViewWindow* v, int) { return XYFace_Redraw(v, ControlCallback(v, v->dragStep)); }
static void FaceRelease(TXYViewWindow* v, int) { XYFace_Release(v); }
static bool MultiMove(TXYViewWindow* v, int) { return XYMulti_Redraw(v, MultiControlCallback(v, v->dragStep)); }
static void MultiRelease(TXYViewWindow*, int) { XYMulti_Release(); }

static const xyaction_t actions[] = {
    {XYA_CAMERADIRECTION,
     [](TXYViewWindow* v, int, float*, float*, float*, bool) {
       v->dragSnap = 0;
       return XYS_DRAG;
     },
     NoMove, [](TXYViewWindow*, int) { UpdateWindows(); }},
    {XYA_NEWBRUSH, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return Accept(newBrushDragFrom(v, w)); },
     NewMove, NewRelease, NewCancel},
    {XYA_ROTATE, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return Accept(vertexRotate(v, w)); },
     RotateMove, RotateRelease, RotateCancel},
    {XYA_SELECT, SelectStart, SelectMove, SelectRelease, SelectCancel},
    {XYA_SELECTTOTAL, SelectStart, SelectMove, SelectRelease, SelectCancel},
    {XYA_CAMERADRAG, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return Accept(cameraDragFrom(v, w)); },
     CameraMove, CameraRelease, CameraCancel},
    {XYA_ADDCLIPPOINT, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return ClipClickStart(v, w); },
     NoMove, NoRelease},
    {XYA_TEXTUREBRUSH, TextureClick, NoMove, NoRelease},
    {XYA_TEXTUREFACE, TextureClick, NoMove, NoRelease},
    {XYA_FACEDRAG, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return Accept(planeDragFrom(v, w)); },
     FaceMove, FaceRelease},
    {XYA_BRUSHDRAG, [](TXYViewWindow* v, int, float*, float* p, float* q, bool) { return BrushDragStart(v, p, q); },
     BrushMove, NoRelease},
    {XYA_CURFACEDRAG, [](TXYViewWindow* v, int, float*, float*, float*, bool) { return Accept(currentFaceDragFrom(v)); },
     FaceMove, FaceRelease},
    {XYA_SHEAR, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return Accept(shearDragFrom(v, w)); },
     FaceMove, FaceRelease},
    {XYA_VERTEXDRAG, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return Accept(vertexDragFrom(v, w)); },
     FaceMove, FaceRelease},
    {XYA_ENTITYCONNECT, [](TXYViewWindow* v, int, float*, float* p, float* q, bool) { return ConnectStart(v, p, q); },
     NoMove, NoRelease},
    {XYA_CLIPPOINTDRAG, ClipDrag, ClipDragMove, ClipDragRelease, ClipDragCancel},
    {XYA_CLIPPLANEDRAG, ClipDrag, ClipDragMove, ClipDragRelease, ClipDragCancel},
    {XYA_MOVECAMERA, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return MoveCameraStart(v, w); },
     PanMove, NoRelease, PanCancel},
    {XYA_MULTIFACEDRAG, MultiStart, MultiMove, MultiRelease},
    {XYA_MULTIFACEDRAGSTRICT, MultiStart, MultiMove, MultiRelease},
    {XYA_EDGEDRAG, [](TXYViewWindow* v, int, float* w, float*, float*, bool) { return Accept(edgeDragFrom(v, w)); },
     MultiMove, MultiRelease},
};

static const xyaction_t* Action(int code) {
  for (const xyaction_t& a : actions)
    if (a.code == code) return &a;
  return nullptr;
}

xystart_t XYActionStart(TXYViewWindow* v, int code, float work[2], float* p, float* q, bool doubleClick) {
  const xyaction_t* a = Action(code);
  if (!v || !a || !CurrentMap()) return XYS_DECLINE;
  return a->start(v, code, work, p, q, doubleClick);
}

bool XYActionMove(TXYViewWindow* v, int code) {
  const xyaction_t* a = Action(code);
  if (!v || !a || !CurrentMap()) return true;
  return a->move(v, code);
}

void XYActionRelease(TXYViewWindow* v, int code) {
  const xyaction_t* a = Action(code);
  if (v && a) a->release(v, code);
}

void XYActionCancel(TXYViewWindow* v, int code) {
  DragUndo_Cancel();
  const xyaction_t* a = Action(code);
  if (v && a && a->cancel) a->cancel(v);
}
