// winding.cpp -- making, copying, clipping and checking face windings.
#include "model/winding.h"
#include "core/report.h"
#include "model/face.h"
#include "model/texaxis.h"
#include <cmath>
#include <cstring>

static size_t WindingBytes(int n) {
  return sizeof(int) + sizeof(float[5]) * (size_t)n;
}

winding_s* NewWinding(int n) {
  if (n > MAX_POINTS_ON_WINDING) {
    syserror("NewWinding: MAX_POINTS_ON_WINDING %i (max:%d)", n, MAX_POINTS_ON_WINDING);
    return nullptr;
  }
  if (n < 0) n = 0;
  size_t bytes = WindingBytes(n);
  unsigned char* block = new unsigned char[bytes];
  memset(block, 0, bytes);
  winding_s* w = reinterpret_cast<winding_s*>(block);
  w->numpoints = n;
  return w;
}

void FreeWinding(winding_s* w) {
  delete[] reinterpret_cast<unsigned char*>(w);
}

winding_s* CopyWinding(const winding_s* w) {
  size_t bytes = WindingBytes(w->numpoints);
  unsigned char* block = new unsigned char[bytes];
  memcpy(block, w, bytes);
  return reinterpret_cast<winding_s*>(block);
}

enum { SIDE_FRONT, SIDE_BACK, SIDE_ON };

// The split points are counted before the result is made, so the new winding is exactly as large
// as it needs to be and nothing is ever written past it.
winding_s* ClipWinding(winding_s* w, const plane_s* plane) {
  int n = w->numpoints;
  if (n == 0) return w;
  if (n > MAX_POINTS_ON_WINDING) n = MAX_POINTS_ON_WINDING;
  float dists[MAX_POINTS_ON_WINDING + 1];
  int sides[MAX_POINTS_ON_WINDING + 1];
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < n; i++) {
    float d = DotProduct(w->points[i], plane->normal) - plane->dist;
    dists[i] = d;
    sides[i] = d > ON_EPSILON ? SIDE_FRONT : d < -ON_EPSILON ? SIDE_BACK : SIDE_ON;
    counts[sides[i]]++;
  }
  dists[n] = dists[0];
  sides[n] = sides[0];
  if (!counts[SIDE_BACK]) return w;
  if (!counts[SIDE_FRONT]) {
    FreeWinding(w);
    return nullptr;
  }
  int needed = 0;
  for (int i = 0; i < n; i++) {
    if (sides[i] == SIDE_ON) {
      needed++;
      continue;
    }
    if (sides[i] == SIDE_FRONT) needed++;
    if (sides[i + 1] != SIDE_ON && sides[i + 1] != sides[i]) needed++;
  }
  winding_s* neww = NewWinding(needed);
  if (!neww) {
    FreeWinding(w);
    return nullptr;
  }
  int out = 0;
  for (int i = 0; i < n; i++) {
    const float* p1 = w->points[i];
    if (sides[i] == SIDE_ON) {
      memcpy(neww->points[out++], p1, sizeof(float[5]));
      continue;
    }
    if (sides[i] == SIDE_FRONT) memcpy(neww->points[out++], p1, sizeof(float[5]));
    if (sides[i + 1] == SIDE_ON || sides[i + 1] == sides[i]) continue;
    const float* p2 = w->points[(i + 1) % n];
    float f = dists[i] / (dists[i] - dists[i + 1]);
    float* mid = neww->points[out++];
    for (int j = 0; j < 5; j++) mid[j] = p1[j] + f * (p2[j] - p1[j]);
  }
  FreeWinding(w);
  return neww;
}

winding_s* BasePolyForPlane(face_s* face) {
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
    syserror("BasePolyForPlane: no axis found");
    return nullptr;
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

  winding_s* w = NewWinding(4);
  VectorSubtract(org, right, w->points[0]);
  VectorAdd(w->points[0], up, w->points[0]);
  VectorAdd(org, right, w->points[1]);
  VectorAdd(w->points[1], up, w->points[1]);
  VectorAdd(org, right, w->points[2]);
  VectorSubtract(w->points[2], up, w->points[2]);
  VectorSubtract(org, right, w->points[3]);
  VectorSubtract(w->points[3], up, w->points[3]);

  float s_axis[3], t_axis[3];
  face->axis_shade = TextureAxisFromPlane(&face->plane, s_axis, t_axis);
  for (int i = 0; i < 4; i++) TextureProjectPoint(w->points[i], s_axis, t_axis, &face->texdef);
  return w;
}

int CheckFace(face_s* face) {
  winding_s* w = face->w;
  if (!w) {
    syserror("CheckFace: no winding");
    return 0;
  }
  if (w->numpoints < 3) {
    syserror("CheckFace: %i points", w->numpoints);
    return 0;
  }
  const float* normal = face->plane.normal;
  int n = w->numpoints;
  for (int i = 0; i < n; i++) {
    const float* p = w->points[i];
    for (int j = 0; j < 3; j++)
      if (p[j] > WORLD_LIMIT || p[j] < -WORLD_LIMIT) return 0;
    float d = DotProduct(p, normal) - face->plane.dist;
    if (d < -ON_EPSILON || d > ON_EPSILON) return 0;
    const float* q = w->points[(i + 1) % n];
    float dir[3], edge[3];
    VectorSubtract(q, p, dir);
    if (VectorLength(dir) < ON_EPSILON) return 0;
    CrossProduct(normal, dir, edge);
    VectorNormalize(edge);
    float limit = DotProduct(p, edge);
    limit += ON_EPSILON;
    for (int k = 0; k < n; k++) {
      if (k == i) continue;
      if (DotProduct(w->points[k], edge) > limit) {
        syserror("CheckFace: non-convex");
        return 0;
      }
    }
  }
  return 1;
}
