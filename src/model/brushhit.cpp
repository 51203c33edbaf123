// brushhit.cpp -- where a line segment enters and leaves a brush, and through which faces.
#include "model/setbrush.h"
#include "model/winding.h"

// The segment is shortened by every face it crosses: entering faces move its start, leaving
// faces its end. A face with both ends in front of it means the segment misses the brush.
void SetBrush::clipRay(const float* p1, const float* p2, float* frontpoint, face_s** frontface,
                       float* backpoint, face_s** backface, int* f1, int* f2) {
  *frontface = *backface = nullptr;
  *f1 = *f2 = -2;
  float a[3], b[3];
  VectorCopy(p1, a);
  VectorCopy(p2, b);
  face_s* entry = nullptr;
  face_s* exit = nullptr;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (!f->w) continue;
    float d1 = DotProduct(f->plane.normal, a) - f->plane.dist;
    float d2 = DotProduct(f->plane.normal, b) - f->plane.dist;
    if (d1 >= 0 && d2 >= 0) {
      *f1 = *f2 = -1;
      return;
    }
    float* cut;
    if (d1 > 0 && d2 < 0) {
      cut = frontpoint;
      entry = f;
    } else if (d1 < 0 && d2 > 0) {
      cut = backpoint;
      exit = f;
    } else {
      continue;
    }
    float frac = d1 / (d1 - d2);
    for (int i = 0; i < 3; i++) cut[i] = a[i] + frac * (b[i] - a[i]);
    VectorCopy(cut, cut == frontpoint ? a : b);
  }
  if (entry && exit) {
    *frontface = entry;
    *backface = exit;
    *f1 = *f2 = 0;
  }
}

void SetBrush::hitByRay(const float* p1, const float* p2, float* dist, face_s** face) {
  *face = nullptr;
  if (!IsDrawable()) {
    *dist = -1;
    return;
  }
  float front[3], back[3];
  face_s *frontface, *backface;
  int f1, f2;
  clipRay(p1, p2, front, &frontface, back, &backface, &f1, &f2);
  if (f1 == -2) {
    *dist = 0;
  } else if (f1 == -1) {
    *dist = -1;
  } else {
    float d[3], along[3];
    VectorSubtract(p2, p1, d);
    VectorNormalize(d);
    VectorSubtract(front, p1, along);
    *dist = DotProduct(along, d);
    *face = frontface;
  }
}
