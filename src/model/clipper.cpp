// clipper.cpp -- the clip points of a map: placing, picking and moving them, and the cutting face
// they define.
#include "clipper.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/face.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/vecmath.h"
#include <cmath>
#include <cstring>

Clipper::Clipper() : num_points(0), current_point(0) { memset(points, 0, sizeof(points)); }

bool Clipper::hide() {
  bool had = num_points > 0;
  num_points = 0;
  return had;
}

static void SwapPoints(float* a, float* b) {
  for (int i = 0; i < 3; i++) {
    float t = a[i];
    a[i] = b[i];
    b[i] = t;
  }
}

void Clipper::flipNormal() {
  if (num_points == 2) SwapPoints(points[0], points[1]);
  else if (num_points == 3) SwapPoints(points[0], points[2]);
}

// Orients the plane so that its normal points away from the selection's centre; two points get
// a stand-by third one above the second.
static void AutoFlip(Clipper* c, map* m, int d) {
  float (*p)[3] = c->points;
  if (c->num_points == 2) {
    memcpy(p[2], p[1], sizeof(p[2]));
    p[2][d] += 32;
  }
  float normal[3], centre[3];
  VectorCalcNormal(p[0], p[1], p[2], normal);
  for (int i = 0; i < 3; i++) centre[i] = (p[0][i] + p[1][i] + p[2][i]) / 3;
  m->getSelectedCenter();
  float side = 0;
  for (int i = 0; i < 3; i++) side += (centre[i] - sb_ctr[i]) * normal[i];
  if (side < 0) {
    c->flipNormal();
    c->current_point = 0;
  }
}

void Clipper::XYClick(float* plan, int h, int v, int d) {
  map* m = CurrentMap();
  if (!m) return;
  float eye[3];
  ModelUI_Eye(eye);
  float q[3];
  q[h] = (float)snapToGrid(plan[0]);
  q[v] = (float)snapToGrid(plan[1]);
  q[d] = (float)snapToGrid(eye[d]);

  // A click on a placed point toggles its depth between the eye and the new-brush height above it.
  for (int i = 0; i < num_points; i++) {
    float* pt = points[i];
    if (pt[h] != q[h] || pt[v] != q[v]) continue;
    if (pt[d] == eye[d])
      pt[d] = (float)snapToGrid(eye[d] + m->currentMaxZ(d) - m->currentMinZ(d));
    else
      pt[d] = q[d];
    return;
  }

  // A mode changed with three points placed must still start over in two-point mode.
  if (num_points >= (set.clipper_mode == 1 ? 2 : 3)) num_points = 0;
  memcpy(points[num_points], q, sizeof(q));
  current_point = num_points++;

  if (set.clipper_autoflip) {
    if (num_points >= 2) AutoFlip(this, m, d);
  } else if (num_points == 2 && d == 1) {
    flipNormal();
    current_point = 0;
  }
}

bool Clipper::XYDrag(float* plan, int h, int v, int) {
  float radius = 5 / set.scale;
  for (int i = 0; i < num_points; i++) {
    float du = plan[0] - points[i][h], dv = plan[1] - points[i][v];
    if (std::sqrt(du * du + dv * dv) <= radius) {
      current_point = i;
      return true;
    }
  }
  return false;
}

// The whole plane is picked by any of its points.
bool Clipper::XYDragWhole(float* plan, int h, int v, int view) { return XYDrag(plan, h, v, view); }

void Clipper::DragCallBack(float dx, float dy, int index, int h, int v) {
  for (int i = 0; i < 3; i++) {
    if (index != -1 && index != i) continue;
    points[i][h] += dx;
    points[i][v] += dy;
  }
}

bool Clipper::getFace(face_s* out) {
  if (num_points < 2) return false;
  if (num_points == 2) {
    int d = ModelUI_PlanDepthAxis();
    if (d < 0) {
      syserror("Clipper::getFace: xy is null");
      d = 2;
    }
    memcpy(points[2], points[0], sizeof(points[2]));
    points[2][d] += 16;
  }
  for (int i = 0; i < 3; i++) VectorCopy(points[i], out->planepts[i]);
  float a[3], b[3], n[3];
  VectorSubtract(points[2], points[0], a);
  VectorSubtract(points[1], points[0], b);
  CrossProduct(a, b, n);
  if (n[0] == 0 && n[1] == 0 && n[2] == 0) return false;
  if (VectorNormalize(n) == 0) return false;
  if (!ModelUI_CurrentTextureDef(&out->texdef)) memset(&out->texdef, 0, sizeof(out->texdef));
  return true;
}

void Clipper::setFromFace(const face_s* face) {
  for (int i = 0; i < 3; i++) VectorCopy(face->planepts[i], points[i]);
  num_points = 3;
  current_point = 0;
}

// ==========================================================================
// Cutting the selection
// ==========================================================================

// The walk over the selection cuts by the current map's clipper, which is this one.
static void CutSelection(Clipper* c, int code) {
  map* m = CurrentMap();
  if (!m) return;
  m->makeSelectedPerform(code);
  if (!set.clippers_stay) c->hide();
}

void Clipper::carve() { CutSelection(this, PM_CARVE); }

void Clipper::split(bool keepBoth) {
  splitSelect = keepBoth;
  CutSelection(this, PM_SPLIT);
}
