// brushops.cpp -- the per-brush steps that the map's brush operations run.
#include "model/map.h"
#include "model/setbrush.h"
#include "model/texaxis.h"
#include <cmath>

// Texture lock: the shift takes back what the move does to s and t, kept within one period of 512.
static void LockTexture(face_s* f) {
  float s_axis[3], t_axis[3];
  TextureAxisFromPlane(&f->plane, s_axis, t_axis);
  texturedef_s* td = &f->texdef;
  const float pi = 3.1415927f;
  float a = pi * td->rotate / 180;
  float sinv = (float)std::sin((double)a);
  float cosv = (float)std::cos((double)a);
  if (td->scale[0] == 0) td->scale[0] = 1;
  if (td->scale[1] == 0) td->scale[1] = 1;
  for (int i = 0; i < 3; i++) {
    float m = sb_translate[i];
    float u = s_axis[i] * m, v = t_axis[i] * m;
    td->shift[0] -= (cosv * u - sinv * v) / td->scale[0];
    td->shift[1] -= (sinv * u + cosv * v) / td->scale[1];
  }
  for (float& shift : td->shift) {
    while (shift < -512) shift += 512;
    while (shift > 512) shift -= 512;
  }
}

void SetBrush::translate() {
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (IsLocked()) LockTexture(f);
    for (int k = 0; k < 3; k++) VectorAdd(f->planepts[k], sb_translate, f->planepts[k]);
  }
  calcWindings();
}

void SetBrush::addToBBoxCtr() {
  if (num_faces < 4) return;
  VectorAdd(sb_ctr, center, sb_ctr);
  BBoxCount++;
}
