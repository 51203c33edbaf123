// xydragface.cpp -- the plan views' reshaping drags: faces, the current face, shear, vertices,
// parallel faces over several brushes and edges, moving the plane points the brushes hand out.
#include "core/parse.h"
#include "core/settings.h"
#include "model/brushdrag.h"
#include "model/ent.h"
#include "model/map.h"
#include "views/dragundo.h"
#include "views/xydrag.h"
#include "views/xydragops.h"
#include "views/xyview.h"
#include <vector>

// ==========================================================================
// The last valid shape
// ==========================================================================

// lifetime: per drag: kept from the first step to the release.
// threads: main thread only.
struct facedrag_t {
  // The plane points of the brushes a drag reshapes, as they stood after the last step that left
  // them closed solids. A step that would leave one invalid puts it back, so a drag never makes a
  // brush vanish at its release.
  std::vector<planepoints_t> kept;
};
static facedrag_t faceDrag;

// A closed solid has at least four faces with a winding.
static bool ClosedSolid(SetBrush* b) {
  if (b->IsInvalid()) return false;
  int sides = 0;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) sides += f->w != nullptr;
  return sides >= 4;
}

static void KeepShapes(const std::vector<SetBrush*>& brushes) {
  faceDrag.kept.clear();
  for (SetBrush* b : brushes) {
    faceDrag.kept.push_back({b, {}});
    BrushDrag_KeepPoints(faceDrag.kept.back());
  }
}

// Each brush's windings from its plane points; one that is no closed solid gets its kept shape
// back. False when a brush had to be put back.
static bool CheckShapes() {
  bool all = true;
  for (planepoints_t& k : faceDrag.kept) {
    k.brush->calcWindings();
    if (ClosedSolid(k.brush)) {
      BrushDrag_KeepPoints(k);
      continue;
    }
    all = false;
    BrushDrag_PutBackPoints(k);
  }
  return all;
}

// The one selected brush of the current entity, or null.
static SetBrush* OnlySelected(map* m) {
  if (!m || m->numSelected() != 1) return nullptr;
  return m->selectedBrush();
}


static std::vector<SetBrush*> MultiBrushes(map* m) {
  std::vector<SetBrush*> list;
  BrushDrag_EachSelected(m, [&](SetBrush* b) { list.push_back(b); });
  return list;
}

// ==========================================================================
// Single-brush drags (9, 11, 12, 13)
// ==========================================================================

// The handles rewrote the brush's plane points through its corners: a rewrite that leaves no
// closed solid is put back and the drag declines, its press undone. The undo record waits for
// the first step.
static bool StartSingle(TXYViewWindow* v, const char* text, bool snap) {
  if (numcontrolpoints <= 0 || !CheckShapes()) {
    numcontrolpoints = 0;
    DragUndo_End();
    return false;
  }
  XYDrag_Status(0, text);
  v->dragSnap = snap;
  return true;
}

bool planeDragFrom(TXYViewWindow* v, const float work[2]) {
  map* m = CurrentMap();
  SetBrush* b = OnlySelected(m);
  if (!b) return false;
  KeepShapes({b});
  float pos[3];
  XYDrag_ViewPoint(v, work, b->center[v->axisDepth], pos);
  numcontrolpoints = 0;
  DragUndo_Begin(m, "Drag XY Face", UNDO_MODE_SELECTION);
  b->getXYdragface(pos, v->viewType);
  return StartSingle(v, "Drag Face", true);
}

bool currentFaceDragFrom(TXYViewWindow* v) {
  map* m = CurrentMap();
  SetBrush* b = OnlySelected(m);
  if (!b || !b->current_face) return false;
  KeepShapes({b});
  for (int i = 0; i < 3; i++) controlpoints[i] = b->current_face->planepts[i];
  numcontrolpoints = 3;
  DragUndo_Begin(m, "Drag Current Face", UNDO_MODE_SELECTION);
  return StartSingle(v, "Drag Current Face", true);
}

bool shearDragFrom(TXYViewWindow* v, const float work[2]) {
  map* m = CurrentMap();
  SetBrush* b = OnlySelected(m);
  if (!b) return false;
  KeepShapes({b});
  int d = v->axisDepth;
  float dir = v->eyeDir[d];
  float p1[3], p2[3];
  XYDrag_ViewPoint(v, work, -2048 * dir, p1);
  XYDrag_ViewPoint(v, work, 2048 * dir, p2);
  float dist = -1;
  face_s* face = nullptr;
  b->hitByRay(p1, p2, &dist, &face);
  float pos[3];
  // Just in front of the face hit, so that face counts as facing the cursor.
  float depth = dist > 0 ? p1[d] + (dist - 0.01f) * dir : (b->mins[d] + b->maxs[d]) / 2;
  XYDrag_ViewPoint(v, work, depth, pos);
  numcontrolpoints = 0;
  DragUndo_Begin(m, "Shear Face", UNDO_MODE_SELECTION);
  b->getXYShearPoints(pos, v->viewType);
  return StartSingle(v, "Shear Brush", true);
}

bool vertexDragFrom(TXYViewWindow* v, const float work[2]) {
  if (!set.vertex_select_mode) return false;
  map* m = CurrentMap();
  SetBrush* b = OnlySelected(m);
  if (!b || b->IsInvalid()) return false;
  KeepShapes({b});
  float pos[3];
  XYDrag_ViewPoint(v, work, 0, pos);
  numcontrolpoints = 0;
  DragUndo_Begin(m, "Manipulate Vertex", UNDO_MODE_SELECTION);
  b->getXYdragvertex(pos, v->viewType);
  return StartSingle(v, "Drag Vertex", !set.snap_back && set.vertex_use_grid);
}

static bool SnapsBack() { return set.edge_use_grid && set.snap_back; }

// A plane point moved by the step on the view's axes, then onto the grid when the drags snap
// back, else rounded to whole units when `rounded`.
static void MovePlanePoint(const TXYViewWindow* v, double* p, const float step[2], bool rounded) {
  p[v->axisU] += step[0];
  p[v->axisV] += step[1];
  for (int axis : {v->axisU, v->axisV})
    if (SnapsBack())
      p[axis] = (float)snapToGrid(p[axis]);
    else if (rounded)
      p[axis] = (float)Q_rint(p[axis]);
}

bool ControlCallback(TXYViewWindow* v, const float step[2]) {
  map* m = CurrentMap();
  if (!m) return false;
  SetBrush* b = m->selectedBrush();
  if (b && (faceDrag.kept.size() != 1 || faceDrag.kept[0].brush != b)) KeepShapes({b});
  DragUndo_Change();
  for (int i = 0; i < numcontrolpoints && i < MAX_CONTROL_POINTS; i++)
    if (controlpoints[i]) MovePlanePoint(v, controlpoints[i], step, true);
  CheckShapes();
  // The brush's planes moved: the level differs from its file.
  m->modified = 1;
  return XYDrag_TurnCamera(m);
}

bool XYFace_Redraw(TXYViewWindow* v, bool turned) {
  map* m = CurrentMap();
  SetBrush* b = m ? m->selectedBrush() : nullptr;
  if (b && v->workDC) b->XYDrawSelfCur(v->workDC, xy_eye, v->viewIndex);
  XYDrag_Refresh3D(turned);
  return false;
}

void XYFace_Release(TXYViewWindow*) {
  faceDrag.kept.clear();
  map* m = CurrentMap();
  if (SetBrush* b = m ? m->selectedBrush() : nullptr) b->removeUnusedFaces();
}

// ==========================================================================
// Several brushes (19, 20, 21)
// ==========================================================================

static bool HasSelection(map* m) { return m && m->numSelected() > 0; }

bool planeDragFromMulti(TXYViewWindow* v, const float work[2], int code) {
  map* m = CurrentMap();
  if (!HasSelection(m)) return false;
  float pos[3];
  XYDrag_ViewPoint(v, work, 2048, pos);
  float best = 99999;
  face_s* winner = nullptr;
  int brushes = 0;
  BrushDrag_EachSelected(m, [&](SetBrush* b) {
    brushes++;
    face_s* f = nullptr;
    float d = b->checkXYmultidragfaces(pos, v->viewType, &f);
    if (f && d < best) best = d, winner = f;
  });
  if (!winner) return false;
  BrushDrag_MakeRoom(6 * brushes);
  KeepShapes(MultiBrushes(m));
  DragUndo_Begin(m, "Multi Drag XY Faces", UNDO_MODE_SELECTION);
  BrushDrag_EachSelected(m, [&](SetBrush* b) { b->getXYmultidragfaces(winner, code == XYA_MULTIFACEDRAGSTRICT); });
  if (multicontrolpoints <= 0) {
    DragUndo_End();
    BrushDrag_FreeRoom();
    return false;
  }
  XYDrag_Status(0, "Drag Multiple Face");
  v->dragSnap = 1;
  return true;
}

bool edgeDragFrom(TXYViewWindow* v, const float work[2]) {
  map* m = CurrentMap();
  if (!HasSelection(m)) return false;
  float pos[3];
  XYDrag_ViewPoint(v, work, 0, pos);
  std::vector<SetBrush*> edged;
  BrushDrag_EachSelected(m, [&](SetBrush* b) {
    if (b->checkXYEdgeDragFaces(pos, v->viewType)) edged.push_back(b);
  });
  if (edged.empty()) return false;
  BrushDrag_MakeRoom(5 * (int)edged.size());
  KeepShapes(edged);
  DragUndo_Begin(m, "Manipulate Edge", UNDO_MODE_SELECTION);
  for (SetBrush* b : edged) b->getXYEdgeDragFaces(pos, v->viewType);
  // The edges' faces were rewritten through their corners: a rewrite that breaks a brush declines.
  if (multicontrolpoints <= 0 || !CheckShapes()) {
    DragUndo_End();
    BrushDrag_FreeRoom();
    return false;
  }
  XYDrag_Status(0, "Drag Edge");
  v->dragSnap = set.edge_use_grid != 0;
  return true;
}

bool MultiControlCallback(TXYViewWindow* v, const float step[2]) {
  map* m = CurrentMap();
  if (!m) return false;
  if (faceDrag.kept.empty()) KeepShapes(MultiBrushes(m));
  DragUndo_Change();
  for (int i = 0; i < multicontrolpoints && i < maxmulticontrolpoints; i++)
    if (mcontrolpoints[i]) MovePlanePoint(v, mcontrolpoints[i], step, false);
  CheckShapes();
  return XYDrag_TurnCamera(m);
}

bool XYMulti_Redraw(TXYViewWindow* v, bool turned) {
  v->UpdateSelected(true);
  XYDrag_Refresh3D(turned);
  return true;
}

void XYMulti_Release() {
  faceDrag.kept.clear();
  map* m = CurrentMap();
  if (m) BrushDrag_EachSelected(m, [](SetBrush* b) { b->removeUnusedFaces(); });
  BrushDrag_FreeRoom();
}
