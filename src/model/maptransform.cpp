// maptransform.cpp -- the selection turned by typed angles or scaled by typed factors about its
// grid-snapped centre.
#include "core/settings.h"
#include "model/construct.h"
#include "model/matrix3.h"
#include "model/turnlock.h"
#include <utility>
#include <vector>

// Every drawable, selected brush through m about the snapped selection centre: a brush entity's
// plane points (rounded per component, each face turned round when `mirror`), a point entity's
// box only moved, by its centre; `rounding` rounds that move. A turn (`turn`) keeps the textures
// of locked brushes in place, as the plan views' turn does. The number of brushes that came out
// invalid.
static int TransformSelection(map* mp, float m[4][4], bool mirror, bool boxCentre, float (*rounding)(double),
                              bool turn) {
  mp->modified = 1;
  mp->getSelectedCenter();
  for (float& v : sb_ctr) v = (float)snapToGrid(v);
  int invalid = 0;
  for (Entity* e = mp->entities.next; e != &mp->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsDrawable() || !b->IsSelected()) continue;
      if (!e->isModifiable()) {
        float c[3], lo[3], hi[3], d[3], moved[3];
        b->getMins(lo, hi);
        for (int k = 0; k < 3; k++) c[k] = boxCentre ? (lo[k] + hi[k]) * 0.5f : b->center[k];
        VectorSubtract(c, sb_ctr, d);
        transform(d, m, moved);
        for (int k = 0; k < 3; k++) sb_translate[k] = rounding((double)moved[k] + sb_ctr[k] - c[k]);
        b->translate();
        continue;
      }
      std::vector<TurnLock> lock;
      if (turn && b->IsLocked() && !set.disable_rotation_texlock) lock.emplace_back(b, m, sb_ctr);
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        for (double* p : f->planepts) {
          float d[3], moved[3];
          VectorSubtract(p, sb_ctr, d);
          transform(d, m, moved);
          for (int k = 0; k < 3; k++) p[k] = RintF(moved[k] + sb_ctr[k]);
        }
        // A mirror turns the faces inside out; swapping two points turns each back.
        if (mirror) std::swap(f->planepts[0], f->planepts[1]);
      }
      b->calcWindings();
      for (TurnLock& l : lock) l.apply();
      invalid += b->IsInvalid();
    }
  mp->cleanUpInvalidObjects();
  return invalid;
}

static float RoundAway(double v) { return RintF((float)v); }

void map::rotateBrush(int roll, int pitch, int yaw) {
  float m[4][4], scratch[4][4];
  auto radians = [](int degrees) { return degrees / 180.0f * CONSTRUCT_PI; };
  findQRotate(m, scratch, vec3_origin, radians(yaw), radians(pitch), radians(roll));
  TransformSelection(this, m, false, false, RoundAway, true);
}

int map::scaleBrush(float sx, float sy, float sz) {
  if (numSelected() == 0) return 0;
  float m[4][4];
  scale3(sx, sy, sz, m);
  return TransformSelection(this, m, sx * sy * sz < 0, true, RoundEven, false);
}
