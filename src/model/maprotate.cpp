// maprotate.cpp -- turning the selection about a point, with texture lock for locked brushes.
#include "core/parse.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/matrix3.h"
#include "model/texaxis.h"
#include "model/turnlock.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include <cmath>
#include <vector>

static float Radians(int degrees) {
  return degrees / 180.0f * PI_FLOAT;
}

using lockface_t = TurnLock::face_t;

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

// The corner of the winding farthest from the line through corners i and j.
static int FarthestFromLine(const winding_s* w, int i, int j) {
  float along[3];
  VectorSubtract(w->points[j], w->points[i], along);
  int best = i;
  float most = -1;
  for (int k = 0; k < w->numpoints; k++) {
    float d[3], c[3];
    VectorSubtract(w->points[k], w->points[i], d);
    CrossProduct(along, d, c);
    if (VectorLength(c) > most) most = VectorLength(c), best = k;
  }
  return best;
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

// Twice the signed area of the three corners in texture space: its sign tells which way round
// the texture runs over the face.
static float TextureWinding(const float st[3][2]) {
  return (st[1][0] - st[0][0]) * (st[2][1] - st[0][1]) - (st[1][1] - st[0][1]) * (st[2][0] - st[0][0]);
}

// A turn can bring a face onto another base axis whose texture runs the other way round: the
// texture would come out mirrored, which no rotation undoes. The s scale turns sign instead.
static void KeepHandedness(face_s* f, const lockface_t& lock) {
  float s_axis[3], t_axis[3], before[3][2], after[3][2];
  TextureAxisFromPlane(&f->plane, s_axis, t_axis);
  for (int k = 0; k < 3; k++) {
    float p[5];
    VectorCopy(lock.turned[k], p);
    TextureProjectPoint(p, s_axis, t_axis, &f->texdef);
    after[k][0] = p[3], after[k][1] = p[4];
    before[k][0] = lock.before[k][3], before[k][1] = lock.before[k][4];
  }
  if (TextureWinding(before) * TextureWinding(after) < 0) f->texdef.scale[0] = -f->texdef.scale[0];
}

// Handedness, rotation, then scale, then shift of the face's definition, each worked out from the
// corners' coordinates under the corrections made before it. The corners are followed through the
// turn itself: the new winding's points need not come in the old order.
static void LockFace(face_s* f, const lockface_t& lock) {
  const float* a0 = lock.before[0];
  const float* a1 = lock.before[1];
  float ds = a1[3] - a0[3], dt = a1[4] - a0[4];
  texturedef_s* td = &f->texdef;
  float ds2, dt2, mean[2];

  KeepHandedness(f, lock);
  TurnedSpan(f, lock, &ds2, &dt2, mean);
  // Texels times the scales are the face's own units, where the definition's rotation turns the
  // texture rigidly: the spans' angles are compared there, so unequal scales stay apart. The turn
  // in whole degrees to the nearest: cut down, a quarter turn that measures 89.9999 would leave
  // the texture a degree off.
  float sx = td->scale[0], sy = td->scale[1];
  td->rotate = WrapDegrees(td->rotate - (float)Q_rint((angle(ds2 * sx, dt2 * sy) - angle(ds * sx, dt * sy)) * 180 / PI_FLOAT));

  // Coordinates count texels, world units divided by the scale: a span that came out r times
  // longer needs an r times larger scale.
  TurnedSpan(f, lock, &ds2, &dt2, mean);
  float length = std::sqrt(ds * sx * ds * sx + dt * sy * dt * sy);
  float length2 = std::sqrt(ds2 * sx * ds2 * sx + dt2 * sy * dt2 * sy);
  if (length == 0) length = 1;
  float r = length2 / length;
  if (r == 0) r = 1;
  td->scale[0] *= r;
  td->scale[1] *= r;

  TurnedSpan(f, lock, &ds2, &dt2, mean);
  td->shift[0] -= mean[0] - (a0[3] + a1[3]) * 0.5f;
  td->shift[1] -= mean[1] - (a0[4] + a1[4]) * 0.5f;
}

TurnLock::TurnLock(SetBrush* b, float m[4][4], const float* o) : brush(b) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    lockface_t lock = {};
    if (f->w) {
      lock.usable = f->w->numpoints > 2;
      if (lock.usable) {
        int pair[3];
        FarthestPair(f->w, &pair[0], &pair[1]);
        pair[2] = FarthestFromLine(f->w, pair[0], pair[1]);
        for (int k = 0; k < 3; k++) {
          for (int c = 0; c < 5; c++) lock.before[k][c] = f->w->points[pair[k]][c];
          Turn(lock.before[k], m, o, lock.turned[k]);
        }
      }
    } else {
      everyWinding = false;
    }
    faces.push_back(lock);
  }
}

void TurnLock::apply() {
  if (!everyWinding || brush->IsInvalid()) return;
  size_t n = 0;
  for (face_s* f = brush->faces.next; f != &brush->faces && n < faces.size(); f = f->next, n++)
    if (faces[n].usable && f->w && f->w->numpoints > 2) LockFace(f, faces[n]);
  brush->calcWindings();
}

static void TurnBrush(SetBrush* b, float m[4][4], const float* o, bool texLock) {
  std::vector<TurnLock> lock;
  if (texLock) lock.emplace_back(b, m, o);

  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    for (double* p : f->planepts) {
      // The turned points are rounded to whole units, so float carries them far enough.
      float q[3], turned[3];
      VectorCopy(p, q);
      Turn(q, m, o, turned);
      for (int k = 0; k < 3; k++) p[k] = (float)Q_rint(turned[k]);
    }
  b->calcWindings();
  for (TurnLock& l : lock) l.apply();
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
