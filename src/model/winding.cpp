// winding.cpp -- making, copying, clipping and checking face windings.
#include "model/winding.h"
#include "core/report.h"
#include "model/brushpool.h"
#include "model/face.h"
#include "model/texaxis.h"
#include <cmath>
#include <cstring>

// The count of the messages held on a thread.
// lifetime: one WindingLogHold, from its start to its end.
// threads: each thread its own.
struct winding_log_s {
  int* held = nullptr;
};
static thread_local winding_log_s winding_log;

WindingLogHold::WindingLogHold(int* held) { winding_log.held = held; }
WindingLogHold::~WindingLogHold() { winding_log.held = nullptr; }

// Whether a message is to be logged here: false, counting it, while one is held.
static bool Logged() {
  if (!winding_log.held) return true;
  ++*winding_log.held;
  return false;
}

winding_s* NewWinding(int n) {
  if (n > MAX_POINTS_ON_WINDING) {
    if (Logged()) syserror("NewWinding: MAX_POINTS_ON_WINDING %i (max:%d)", n, MAX_POINTS_ON_WINDING);
    return nullptr;
  }
  if (n < 0) n = 0;
  size_t bytes = WindingBytes(n);
  winding_s* w = static_cast<winding_s*>(BrushPool_Alloc(bytes));
  memset(w, 0, bytes);
  w->numpoints = n;
  return w;
}

void FreeWinding(winding_s* w) {
  if (w) BrushPool_Free(w, WindingBytes(w->numpoints));
}

winding_s* CopyWinding(const winding_s* w) {
  size_t bytes = WindingBytes(w->numpoints);
  winding_s* copy = static_cast<winding_s*>(BrushPool_Alloc(bytes));
  memcpy(copy, w, bytes);
  return copy;
}

enum { SIDE_FRONT, SIDE_BACK, SIDE_ON };

namespace {
// Where each point of a polygon lies against a plane.
struct Sides {
  int n;
  float dists[MAX_POINTS_ON_WINDING + 1];
  int sides[MAX_POINTS_ON_WINDING + 1];
  int counts[3];
};
}  // namespace

// The distances in the plane's own precision: float for a float plane, double for a face's
// full-precision plane.
template <class Plane>
static void Classify(const float (*points)[5], int n, const Plane* plane, Sides& s, double epsilon = ON_EPSILON) {
  if (n > MAX_POINTS_ON_WINDING) n = MAX_POINTS_ON_WINDING;
  s.n = n;
  s.counts[0] = s.counts[1] = s.counts[2] = 0;
  for (int i = 0; i < n; i++) {
    float d = (float)(DotProduct(points[i], plane->normal) - plane->dist);
    s.dists[i] = d;
    s.sides[i] = d > epsilon ? SIDE_FRONT : d < -epsilon ? SIDE_BACK : SIDE_ON;
    s.counts[s.sides[i]]++;
  }
  s.dists[n] = s.dists[0];
  s.sides[n] = s.sides[0];
}

// How many points the part in front of the plane takes: at most two for each point.
static int Needed(const Sides& s) {
  int needed = 0;
  for (int i = 0; i < s.n; i++) {
    if (s.sides[i] == SIDE_ON) {
      needed++;
      continue;
    }
    if (s.sides[i] == SIDE_FRONT) needed++;
    if (s.sides[i + 1] != SIDE_ON && s.sides[i + 1] != s.sides[i]) needed++;
  }
  return needed;
}

// The part in front of the plane into out, which has room for Needed(s) points; their count.
static int Split(const float (*points)[5], const Sides& s, float (*out)[5]) {
  int n = s.n, at = 0;
  for (int i = 0; i < n; i++) {
    const float* p1 = points[i];
    if (s.sides[i] == SIDE_ON) {
      memcpy(out[at++], p1, sizeof(float[5]));
      continue;
    }
    if (s.sides[i] == SIDE_FRONT) memcpy(out[at++], p1, sizeof(float[5]));
    if (s.sides[i + 1] == SIDE_ON || s.sides[i + 1] == s.sides[i]) continue;
    const float* p2 = points[i + 1 < n ? i + 1 : 0];
    float f = s.dists[i] / (s.dists[i] - s.dists[i + 1]);
    // Written out: the compiler keeps a loop of five, which costs as much again as its sums.
    float* mid = out[at++];
    mid[0] = p1[0] + f * (p2[0] - p1[0]);
    mid[1] = p1[1] + f * (p2[1] - p1[1]);
    mid[2] = p1[2] + f * (p2[2] - p1[2]);
    mid[3] = p1[3] + f * (p2[3] - p1[3]);
    mid[4] = p1[4] + f * (p2[4] - p1[4]);
  }
  return at;
}

// The split points are counted before the result is made, so the new winding is exactly as large
// as it needs to be and nothing is ever written past it.
winding_s* ClipWinding(winding_s* w, const plane_s* plane) {
  if (w->numpoints == 0) return w;
  Sides s;
  Classify(w->points, w->numpoints, plane, s);
  if (!s.counts[SIDE_BACK]) return w;
  winding_s* neww = s.counts[SIDE_FRONT] ? NewWinding(Needed(s)) : nullptr;
  if (neww) Split(w->points, s, neww->points);
  FreeWinding(w);
  return neww;
}

template <class Plane> static bool ClipWork(work_winding_s* w, const Plane* plane, double epsilon) {
  if (w->numpoints == 0) return true;
  Sides s;
  Classify(w->points, w->numpoints, plane, s, epsilon);
  if (!s.counts[SIDE_BACK]) return true;
  if (!s.counts[SIDE_FRONT]) return false;
  // Counted as they are made, into room for the most a split can make.
  float out[2 * MAX_POINTS_ON_WINDING][5];
  int n = Split(w->points, s, out);
  if (n > MAX_POINTS_ON_WINDING) {
    if (Logged()) syserror("NewWinding: MAX_POINTS_ON_WINDING %i (max:%d)", n, MAX_POINTS_ON_WINDING);
    return false;
  }
  memcpy(w->points, out, sizeof(float[5]) * n);
  w->numpoints = n;
  return true;
}

bool ClipWorkWinding(work_winding_s* w, const plane_s* plane, double epsilon) { return ClipWork(w, plane, epsilon); }
bool ClipWorkWinding(work_winding_s* w, const dplane_s* plane, double epsilon) { return ClipWork(w, plane, epsilon); }

winding_s* KeepWorkWinding(const work_winding_s* w) {
  winding_s* kept = NewWinding(w->numpoints);
  memcpy(kept->points, w->points, sizeof(float[5]) * w->numpoints);
  return kept;
}

bool BasePolyForPlane(face_s* face, work_winding_s* out) {
  const float* normal = face->plane.normal;
  float max = -WORLD_LIMIT;
  int x = -1;
  for (int i = 0; i < 3; i++) {
    float v = std::fabs(normal[i]);
    if (v > max) {
      x = i;
      max = v;
    }
  }
  if (x == -1) {
    if (Logged()) syserror("BasePolyForPlane: no axis found");
    return false;
  }
  float up[3] = {0, 0, 0};
  if (x == 2) up[0] = 1;
  else up[2] = 1;
  float v = DotProduct(up, normal);
  for (int i = 0; i < 3; i++) up[i] = up[i] - v * normal[i];
  VectorNormalize(up);

  float org[3], right[3];
  VectorScale(normal, face->plane.dist, org);
  CrossProduct(up, normal, right);
  VectorScale(up, WORLD_LIMIT, up);
  VectorScale(right, WORLD_LIMIT, right);

  float(*p)[5] = out->points;
  memset(p, 0, sizeof(float[5]) * 4);
  out->numpoints = 4;
  VectorSubtract(org, right, p[0]);
  VectorAdd(p[0], up, p[0]);
  VectorAdd(org, right, p[1]);
  VectorAdd(p[1], up, p[1]);
  VectorAdd(org, right, p[2]);
  VectorSubtract(p[2], up, p[2]);
  VectorSubtract(org, right, p[3]);
  VectorSubtract(p[3], up, p[3]);

  float s_axis[3], t_axis[3];
  face->axis_shade = TextureAxisFromPlane(&face->plane, s_axis, t_axis);
  for (int i = 0; i < 4; i++) TextureProjectPoint(p[i], s_axis, t_axis, &face->texdef);
  return true;
}

winding_s* BasePolyForPlane(face_s* face) {
  work_winding_s w;
  return BasePolyForPlane(face, &w) ? KeepWorkWinding(&w) : nullptr;
}

// Below this width (twice the area over the longest edge) a winding is a line: it bounds nothing.
static const double EMPTY_WIDTH = BRUSH_EPSILON;

// The convexity test walks the edges long enough to have a direction: the direction of a
// vanishing edge is rounding noise, and the long edges around it still bound the polygon.
face_check_t CheckFace(face_s* face) {
  winding_s* w = face->w;
  if (!w) {
    if (Logged()) syserror("CheckFace: no winding");
    return FACE_BROKEN;
  }
  int n = w->numpoints;
  if (n < 3) return FACE_EMPTY;
  const float* normal = face->plane.normal;
  double area[3] = {0, 0, 0}, longest = 0;
  for (int i = 0; i < n; i++) {
    const float* p = w->points[i];
    for (int j = 0; j < 3; j++)
      if (p[j] > WORLD_LIMIT || p[j] < -WORLD_LIMIT) return FACE_BROKEN;
    float d = DotProduct(p, normal) - face->plane.dist;
    if (d < -ON_EPSILON || d > ON_EPSILON) return FACE_BROKEN;
    const float* q = w->points[i + 1 < n ? i + 1 : 0];
    double a[3], b[3], c[3];
    for (int j = 0; j < 3; j++) a[j] = (double)p[j] - w->points[0][j], b[j] = (double)q[j] - w->points[0][j];
    CrossProduct(a, b, c);
    VectorAdd(area, c, area);
    for (int j = 0; j < 3; j++) a[j] = (double)q[j] - p[j];
    double length = VectorLength(a);
    if (length > longest) longest = length;
  }
  if (longest < EMPTY_WIDTH || VectorLength(area) / longest < EMPTY_WIDTH) return FACE_EMPTY;
  for (int i = 0; i < n; i++) {
    const float* p = w->points[i];
    const float* q = w->points[i + 1 < n ? i + 1 : 0];
    float dir[3], edge[3];
    VectorSubtract(q, p, dir);
    if (VectorLength(dir) < ON_EPSILON) continue;
    CrossProduct(normal, dir, edge);
    VectorNormalize(edge);
    float limit = DotProduct(p, edge);
    limit += ON_EPSILON;
    for (int k = 0; k < n; k++) {
      if (k == i) continue;
      if (DotProduct(w->points[k], edge) > limit) {
        if (Logged()) syserror("CheckFace: non-convex");
        return FACE_BROKEN;
      }
    }
  }
  return FACE_BOUNDS;
}
