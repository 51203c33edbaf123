// maprotate.cpp -- turning the selection about a point, with texture lock for locked brushes.
#include "core/parse.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/matrix3.h"
#include "model/texaxis.h"
#include "model/winding.h"
#include <cmath>
#include <vector>

static const float PI = 3.1415927f;

static float Radians(int degrees) {
  return degrees / 180.0f * PI;
}

// The two corners of a face's winding farthest apart before the turn, with their texture
// coordinates then: texture lock brings them back to those coordinates.
struct lockface_t {
  bool usable;
  float before[2][5];  // x, y, z, s, t
  float turned[2][3];  // where the turn takes the two corners
};

static void FarthestPair(const winding_s* w, int* bi, int* bj) {
  *bi = 0, *bj = 1;
  float best = -1;
  for (int i = 0; i < w->numpoints; i++)
    for (int j = i + 1; j < w->numpoints; j++) {
      float d[3];
      VectorSubtract(w->points[j], w->points[i], d);
      float length = VectorLength(d);
      if (length > best) {
        best = length;
        *bi = i, *bj = j;
      }
    }
}

static void Turn(const float* p, float m[4][4], const float* o, float* out) {
  float d[3];
  VectorSubtract(p, o, d);
  transform(d, m, out);
  VectorAdd(out, o, out);
}

// A texture rotation brought into 0 .. 360, where 360 itself stays. A rotation typed as 1e20
// would never come down by steps of 360, and an infinite one not at all: it becomes 0.
static float WrapDegrees(float r) {
  if (!std::isfinite(r)) return 0;
  if (r > 360) {
    r = std::fmod(r, 360.0f);
    if (r == 0) r = 360;
  } else if (r < 0) {
    r = std::fmod(r, 360.0f);
    if (r < 0) r += 360;
  }
  return r + 0.0f;  // -360 comes out of fmod as -0
}

// The texture coordinates the face now gives the two turned corners: ds, dt from the first to
// the second, and their mean.
static void TurnedSpan(face_s* f, const lockface_t& lock, float* ds, float* dt, float* mean) {
  float s_axis[3], t_axis[3], p[2][5];
  TextureAxisFromPlane(&f->plane, s_axis, t_axis);
  for (int k = 0; k < 2; k++) {
    VectorCopy(lock.turned[k], p[k]);
    TextureProjectPoint(p[k], s_axis, t_axis, &f->texdef);
  }
  *ds = p[1][3] - p[0][3], *dt = p[1][4] - p[0][4];
  mean[0] = (p[0][3] + p[1][3]) * 0.5f, mean[1] = (p[0][4] + p[1][4]) * 0.5f;
}

// Rotation, then scale, then shift of the face's definition, each worked out from the corners'
// coordinates under the corrections made before it. The corners are followed through the turn
// itself: the new winding's points need not come in the old order.
static void LockFace(face_s* f, const lockface_t& lock) {
  const float* a0 = lock.before[0];
  const float* a1 = lock.before[1];
  float ds = a1[3] - a0[3], dt = a1[4] - a0[4];
  texturedef_s* td = &f->texdef;
  float ds2, dt2, mean[2];

  TurnedSpan(f, lock, &ds2, &dt2, mean);
  // The turn in whole degrees to the nearest: cut down, a quarter turn that measures 89.9999
  // would leave the texture a degree off.
  td->rotate = WrapDegrees(td->rotate - (float)Q_rint((angle(ds2, dt2) - angle(ds, dt)) * 180 / PI));

  // Coordinates count texels, world units divided by the scale: a span that came out r times
  // longer needs an r times larger scale.
  TurnedSpan(f, lock, &ds2, &dt2, mean);
  float length = std::sqrt(ds * ds + dt * dt);
  float length2 = std::sqrt(ds2 * ds2 + dt2 * dt2);
  if (length == 0) length = 1;
  float r = length2 / length;
  if (r == 0) r = 1;
  td->scale[0] *= r;
  td->scale[1] *= r;

  TurnedSpan(f, lock, &ds2, &dt2, mean);
  td->shift[0] -= mean[0] - (a0[3] + a1[3]) * 0.5f;
  td->shift[1] -= mean[1] - (a0[4] + a1[4]) * 0.5f;
}

static void TurnBrush(SetBrush* b, float m[4][4], const float* o, bool texLock) {
  std::vector<lockface_t> locks;
  bool everyWinding = true;
  if (texLock)
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      lockface_t lock = {};
      if (f->w) {
        lock.usable = f->w->numpoints > 1;
        if (lock.usable) {
          int pair[2];
          FarthestPair(f->w, &pair[0], &pair[1]);
          for (int k = 0; k < 2; k++) {
            for (int c = 0; c < 5; c++) lock.before[k][c] = f->w->points[pair[k]][c];
            Turn(lock.before[k], m, o, lock.turned[k]);
          }
        }
      } else {
        everyWinding = false;
      }
      locks.push_back(lock);
    }

  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    for (double* p : f->planepts) {
      // The turned points are rounded to whole units, so float carries them far enough.
      float q[3], turned[3];
      VectorCopy(p, q);
      Turn(q, m, o, turned);
      for (int k = 0; k < 3; k++) p[k] = (float)Q_rint(turned[k]);
    }
  b->calcWindings();

  if (!texLock || !everyWinding || b->IsInvalid()) return;
  size_t n = 0;
  for (face_s* f = b->faces.next; f != &b->faces && n < locks.size(); f = f->next, n++)
    if (locks[n].usable && f->w && f->w->numpoints > 1) LockFace(f, locks[n]);
  b->calcWindings();
}

void map::rotateBrushOrg(int roll, int pitch, int yaw, float* origin) {
  Entity* remembered = current_entity;
  modified = 1;
  float m[4][4], scratch[4][4];
  findQRotate(m, scratch, vec3_origin, Radians(yaw), Radians(pitch), Radians(roll));
  bool texLockAllowed = !set.disable_rotation_texlock;

  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsDrawable() || !b->IsSelected()) continue;
      if (!e->isModifiable()) {
        // A point entity's box only moves: its size and orientation are the class's.
        float lo[3], hi[3], c[3], d[3], turned[3];
        b->getMins(lo, hi);
        for (int k = 0; k < 3; k++) c[k] = (lo[k] + hi[k]) * 0.5f;
        VectorSubtract(c, origin, d);
        transform(d, m, turned);
        for (int k = 0; k < 3; k++) sb_translate[k] = std::nearbyint(turned[k] + origin[k] - c[k]);
        b->translate();
      } else if (!b->IsInvalid()) {
        TurnBrush(b, m, origin, texLockAllowed && b->IsLocked());
      }
    }
  cleanUpInvalidObjects();
  if (remembered && lookForEntity(remembered)) setCurrentEntity(remembered);
}
