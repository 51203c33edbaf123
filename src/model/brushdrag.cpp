// brushdrag.cpp -- the drag handles of a brush: which plane points follow the mouse in a face,
// vertex, edge or shear drag, with the plane points rewritten to pass through what is dragged.
#include "model/brushdrag.h"
#include "core/parse.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/setbrush.h"
#include "model/winding.h"
#include <algorithm>
#include <cmath>

double* controlpoints[MAX_CONTROL_POINTS];
int numcontrolpoints;
double** mcontrolpoints;
int multicontrolpoints;
int maxmulticontrolpoints;

// The room of the multi-brush list; the brushes never add past maxmulticontrolpoints.
// lifetime: one drag of several brushes: made by BrushDrag_MakeRoom, emptied by BrushDrag_FreeRoom.
// threads: the main thread.
struct brushdrag_drag_s {
  std::vector<double*> multiroom;
};
static brushdrag_drag_s drag;

void BrushDrag_FreeRoom() {
  drag.multiroom.clear();
  drag.multiroom.shrink_to_fit();
  mcontrolpoints = nullptr;
  multicontrolpoints = 0;
  maxmulticontrolpoints = 0;
}

void BrushDrag_MakeRoom(int room) {
  BrushDrag_FreeRoom();
  drag.multiroom.assign(room > 0 ? (size_t)room : 1, nullptr);
  mcontrolpoints = drag.multiroom.data();
  maxmulticontrolpoints = room;
}

void BrushDrag_KeepPoints(planepoints_t& k) {
  k.points.clear();
  for (face_s* f = k.brush->faces.next; f != &k.brush->faces; f = f->next)
    k.points.insert(k.points.end(), &f->planepts[0][0], &f->planepts[0][0] + 9);
}

void BrushDrag_PutBackPoints(const planepoints_t& k) {
  size_t at = 0;
  for (face_s* f = k.brush->faces.next; f != &k.brush->faces && at + 9 <= k.points.size(); f = f->next, at += 9)
    std::copy(k.points.begin() + (long)at, k.points.begin() + (long)at + 9, &f->planepts[0][0]);
  k.brush->calcWindings();
}
float bestd = 99999;
face_s* bestface;

// The pick radius: select_delta pixels at the view's zoom, in world units.
float PickRadius() { return set.scale > 0 ? set.select_delta / set.scale : (float)set.select_delta; }

namespace {

const float NO_DISTANCE = 99999;
// A winding point this near (3D) to the dragged corner is that corner.
const float SAME_CORNER = 0.1f;
// How far the neighbouring corners of an edge are pushed out with vertex_select_mode 1.
const float EDGE_PUSH = 128;

float Distance2D(const float* a, const float* pos, int h, int v) {
  float du = a[h] - pos[h], dv = a[v] - pos[v];
  return std::sqrt(du * du + dv * dv);
}

float Distance3D(const float* a, const float* b) {
  float d[3];
  VectorSubtract(a, b, d);
  return VectorLength(d);
}

float Distance3D(const double* a, const float* b) {
  float p[3];
  VectorCopy(a, p);
  return Distance3D(p, b);
}

float InFront(const face_s* f, const float* pos) {
  return DotProduct(f->plane.normal, pos) - f->plane.dist;
}

// Two points are the same end of an edge when they differ by less than half a unit on every axis.
bool Match(const float* a, const float* b) {
  for (int i = 0; i < 3; i++)
    if (std::fabs(a[i] - b[i]) >= 0.5f) return false;
  return true;
}

void RoundFace(face_s* f) {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) f->planepts[i][j] = Q_rint(f->planepts[i][j]);
}

void AddControlPoint(double* p) {
  if (numcontrolpoints < MAX_CONTROL_POINTS) controlpoints[numcontrolpoints++] = p;
}

void AddControlFace(face_s* f) {
  for (int i = 0; i < 3; i++) AddControlPoint(f->planepts[i]);
}

void AddMultiPoint(double* p) {
  if (mcontrolpoints && multicontrolpoints < maxmulticontrolpoints)
    mcontrolpoints[multicontrolpoints++] = p;
}

// from := corner + length * unit(from - corner); a point on the corner stays put.
void PushAway(float* from, const float* corner, float length) {
  float dir[3];
  VectorSubtract(from, corner, dir);
  if (VectorLength(dir) == 0) return;
  VectorNormalize(dir);
  for (int i = 0; i < 3; i++) from[i] = corner[i] + length * dir[i];
}

// The vertex search of vertexClicked and getXYdragvertex: the current face's corners first, then
// the other faces' corners, preferring the face turned most towards the viewer. The corner found
// is returned (null for none).
float* FindVertex(SetBrush* b, const float* pos, int type) {
  bestface = nullptr;
  bestd = NO_DISTANCE;
  face_s* cur = b->current_face;
  if (!cur || !b->checkModifiable() || !cur->w) return nullptr;
  int h, v, d;
  GetAxes(type, &h, &v, &d);
  float r = PickRadius();
  float* found = nullptr;
  for (int i = 0; i < cur->w->numpoints; i++) {
    float e = Distance2D(cur->w->points[i], pos, h, v);
    if (e <= r && e < bestd) bestd = e, found = cur->w->points[i];
  }
  if (found) return found;
  float top = -1000;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    if (f == cur || !f->w) continue;
    for (int i = 0; i < f->w->numpoints; i++) {
      float e = Distance2D(f->w->points[i], pos, h, v);
      if (e <= r && e <= bestd && f->plane.normal[d] > top) {
        bestd = e, top = f->plane.normal[d], bestface = f;
        found = f->w->points[i];
      }
    }
  }
  return found;
}

// Rewrites the first face (in list order, until two are changed) that has the edge a-b so its
// plane points run (R, Q, P) along its winding, and appends the pointers of Q and P.
void EdgeDrag(SetBrush* b, const float* a, const float* bb) {
  int changed = 0;
  for (face_s* f = b->faces.next; f != &b->faces && changed < 2; f = f->next) {
    winding_s* w = f->w;
    if (!w || w->numpoints < 3) continue;
    int n = w->numpoints;
    for (int i = 0; i < n; i++) {
      float* p = w->points[i];
      float* q = w->points[(i + n - 1) % n];
      if (!((Match(p, a) && Match(q, bb)) || (Match(q, a) && Match(p, bb)))) continue;
      float* r = w->points[(i + n - 2) % n];
      if (set.vertex_select_mode == 1) PushAway(r, q, EDGE_PUSH);
      VectorCopy(r, f->planepts[0]);
      VectorCopy(q, f->planepts[1]);
      VectorCopy(p, f->planepts[2]);
      AddMultiPoint(f->planepts[1]);
      AddMultiPoint(f->planepts[2]);
      RoundFace(f);
      changed++;
      break;
    }
  }
}

// An edge seen end-on under the cursor: the first face (in list order) with two winding corners
// within the pick radius gives them as its ends. None for a point-entity brush.
bool EndOnEdge(SetBrush* b, const float* pos, int type, float ends[2][3]) {
  if (!b->checkModifiable()) return false;
  int h, v, d;
  GetAxes(type, &h, &v, &d);
  float r = PickRadius();
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    if (!f->w) continue;
    int hits = 0;
    for (int k = 0; k < f->w->numpoints && hits < 2; k++)
      if (Distance2D(f->w->points[k], pos, h, v) <= r) VectorCopy(f->w->points[k], ends[hits++]);
    if (hits == 2) return true;
  }
  return false;
}

// The faces of a shear: those that move, and how many.
struct shearset_s {
  face_s* moving[MAX_FACES_ON_BRUSH];
  int count;
};

bool IsMoving(const shearset_s& s, const face_s* f) {
  for (int i = 0; i < s.count; i++)
    if (s.moving[i] == f) return true;
  return false;
}

// Whether p lies on the plane of a moving face other than f.
bool OnMovingFace(const shearset_s& s, const face_s* f, const float* p) {
  for (int i = 0; i < s.count; i++) {
    const face_s* g = s.moving[i];
    if (g != f && std::fabs(InFront(g, p)) <= ON_EPSILON) return true;
  }
  return false;
}

// Fills the plane-point slots from `slot` on with the winding points that are not on a moving
// face, walking from `start` to the last point and then from point 0. False when too few.
bool FillFreeSlots(face_s* f, const bool* on, int slot, int start) {
  int n = f->w->numpoints;
  for (int step = 0; step < n && slot < 3; step++) {
    int k = start + step < n ? start + step : start + step - n;
    if (!on[k]) VectorCopy(f->w->points[k], f->planepts[slot++]);
  }
  return slot == 3;
}

// One face that is not dragged whole: its points on the moving faces follow them, the others
// hold the plane. False when the face has too few free points, which ends the shear.
bool ShearFace(face_s* f, const shearset_s& s) {
  winding_s* w = f->w;
  int n = w->numpoints;
  bool on[MAX_POINTS_ON_WINDING];
  int m = 0;
  for (int k = 0; k < n; k++) {
    on[k] = OnMovingFace(s, f, w->points[k]);
    if (on[k]) m++;
  }
  if (m == 0) return true;
  int found = -1;
  for (int k = 0; k < n && found < 0; k++) {
    bool run = on[k];
    if (m >= 2) run = run && on[(k + 1) % n];
    if (m == 3) run = run && on[(k + 2) % n];
    if (run) found = k;
  }
  bool filled;
  if (found < 0) {
    filled = FillFreeSlots(f, on, 0, 0);
  } else if (m == 1) {
    VectorCopy(w->points[found], f->planepts[0]);
    AddControlPoint(f->planepts[0]);
    filled = FillFreeSlots(f, on, 1, (found + 1) % n);
  } else {
    int held = m == 3 ? 3 : 2;
    for (int i = 0; i < held; i++) {
      VectorCopy(w->points[(found + i) % n], f->planepts[i]);
      AddControlPoint(f->planepts[i]);
    }
    filled = held == 3 || FillFreeSlots(f, on, 2, (found + 1) % n);
  }
  if (!filled) return false;
  RoundFace(f);
  return true;
}

// The shear over the brush's faces once the moving ones are known: a single moving face moves
// whole; the points of the other faces that lie on a moving face move with it.
void Shear(SetBrush* b, const shearset_s& s) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    if (!f->w) continue;
    bool moving = IsMoving(s, f);
    if (moving && s.count == 1) {
      AddControlFace(f);
    } else if (moving || s.count <= 1) {
      if (!ShearFace(f, s)) {
        numcontrolpoints = 0;
        return;
      }
    }
  }
}

}  // namespace

// ==========================================================================
// Face drags
// ==========================================================================

bool SetBrush::checkModifiable() { return !parent || parent->isModifiable(); }

void SetBrush::getZdragface(float* pos, int type) {
  if (!checkModifiable()) return;
  numcontrolpoints = 0;
  int h, v, d;
  GetAxes(type, &h, &v, &d);
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    float nd = f->plane.normal[d];
    if ((nd == 1 || nd == -1) && InFront(f, pos) > 0) {
      AddControlFace(f);
      current_face = f;
    }
  }
}

float SetBrush::checkXYmultidragfaces(float* pos, int type, face_s** face) {
  *face = nullptr;
  float best = NO_DISTANCE;
  if (!checkModifiable()) return best;
  int h, v, d;
  GetAxes(type, &h, &v, &d);
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (!f->w || std::fabs(f->plane.normal[d]) > set.face_drag) continue;
    float e = InFront(f, pos);
    if (e > 0 && e <= best) best = e, *face = f;
  }
  return best;
}

void SetBrush::getXYmultidragfaces(face_s* ref, int useDist) {
  if (!ref || !checkModifiable()) return;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    float diff[3];
    VectorSubtract(f->plane.normal, ref->plane.normal, diff);
    if (DotProduct(diff, diff) > set.multi_face_normal_eps) continue;
    if (useDist && std::fabs(f->plane.dist - ref->plane.dist) > set.multi_face_distance_eps) continue;
    current_face = f;
    for (int i = 0; i < 3; i++) AddMultiPoint(f->planepts[i]);
    return;
  }
}

void SetBrush::getXYdragface(float* pos, int type) {
  numcontrolpoints = 0;
  if (!checkModifiable()) return;
  int h, v, d;
  GetAxes(type, &h, &v, &d);
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (std::fabs(f->plane.normal[d]) <= set.face_drag && InFront(f, pos) > 0) {
      AddControlFace(f);
      current_face = f;
    }
  }
}

// ==========================================================================
// Vertex drags
// ==========================================================================

bool SetBrush::vertexClicked(float* pos, int type) {
  return FindVertex(this, pos, type) != nullptr;
}

// Every face meeting at the corner gets its plane points on the corner and its two winding
// neighbours, in winding order so the plane keeps facing out; the corner's slot follows the mouse.
void SetBrush::getXYdragvertex(float* pos, int type) {
  numcontrolpoints = 0;
  float* found = FindVertex(this, pos, type);
  if (!found) return;
  float corner[3];
  VectorCopy(found, corner);
  if (bestface) current_face = bestface;

  face_s* sharing[MAX_FACES_ON_BRUSH];
  int index[MAX_FACES_ON_BRUSH];
  int count = 0;
  for (face_s* f = faces.next; f != &faces && count < MAX_FACES_ON_BRUSH; f = f->next) {
    if (!f->w) continue;
    for (int j = 0; j < f->w->numpoints; j++) {
      if (Distance3D(f->w->points[j], corner) <= SAME_CORNER) {
        sharing[count] = f, index[count] = j, count++;
        break;
      }
    }
  }
  if (count < 3) return;

  float push = (float)set.vertex_drag_sensitivity * set.gridsize;
  for (int i = 0; i < count; i++) {
    face_s* f = sharing[i];
    winding_s* w = f->w;
    int n = w->numpoints, j = index[i];
    int prev = j == 0 ? n - 1 : j - 1, next = (j + 1) % n;
    int s = 0;
    for (int k = 1; k < 3; k++)
      if (Distance3D(f->planepts[k], w->points[j]) < Distance3D(f->planepts[s], w->points[j])) s = k;
    if (set.vertex_select_mode == 1) {
      PushAway(w->points[prev], w->points[j], push);
      PushAway(w->points[next], w->points[j], push);
    }
    VectorCopy(w->points[prev], f->planepts[(s + 2) % 3]);
    VectorCopy(w->points[j], f->planepts[s]);
    VectorCopy(w->points[next], f->planepts[(s + 1) % 3]);
    AddControlPoint(f->planepts[s]);
    RoundFace(f);
  }
}

// ==========================================================================
// Edge drags
// ==========================================================================

bool SetBrush::checkEdgeDragFaces(float* a, float* b) {
  if (!checkModifiable()) return false;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    winding_s* w = f->w;
    if (!w) continue;
    int n = w->numpoints;
    for (int k = 0; k < n; k++) {
      if (!Match(w->points[k], a)) continue;
      if (Match(w->points[(k + n - 1) % n], b) || Match(w->points[(k + 1) % n], b)) return true;
    }
  }
  return false;
}

void SetBrush::getEdgeDragFaces(float* a, float* b) {
  if (!checkModifiable()) return;
  EdgeDrag(this, a, b);
}

bool SetBrush::checkXYEdgeDragFaces(float* pos, int type) {
  float ends[2][3];
  return EndOnEdge(this, pos, type, ends);
}

void SetBrush::getXYEdgeDragFaces(float* pos, int type) {
  float ends[2][3];
  if (EndOnEdge(this, pos, type, ends)) EdgeDrag(this, ends[0], ends[1]);
}

// ==========================================================================
// Shear
// ==========================================================================

void SetBrush::getXYShearPoints(float* pos, int type) {
  (void)type;  // the faces in front of the cursor move whatever the view
  if (!checkModifiable()) return;
  numcontrolpoints = 0;
  shearset_s s;
  s.count = 0;
  for (face_s* f = faces.next; f != &faces && s.count < MAX_FACES_ON_BRUSH; f = f->next)
    if (f->w && InFront(f, pos) > -ON_EPSILON) s.moving[s.count++] = f;
  Shear(this, s);
}

void SetBrush::getShearPoints(face_s* face) {
  if (!checkModifiable()) return;
  numcontrolpoints = 0;
  shearset_s s;
  s.moving[0] = face;
  s.count = face ? 1 : 0;
  Shear(this, s);
}
