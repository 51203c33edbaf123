// texaxis.cpp -- texture axis table, row choice and texture coordinates of points.
#include "model/texaxis.h"
#include "core/settings.h"
#include "model/face.h"
#include <cmath>

// Picks the axis-aligned direction that best faces a plane normal and turns a point into texture
// coordinates on that direction's s and t axes. Row r fills entries r * 3 to r * 3 + 2, so
// reordering the rows also changes ties and light factors.
float baxis[18][3] = {
    {0, 0, 1},  {1, 0, 0}, {0, -1, 0},  // floor
    {0, 0, -1}, {1, 0, 0}, {0, -1, 0},  // ceiling
    {1, 0, 0},  {0, 1, 0}, {0, 0, -1},  // west wall
    {-1, 0, 0}, {0, 1, 0}, {0, 0, -1},  // east wall
    {0, 1, 0},  {1, 0, 0}, {0, 0, -1},  // south wall
    {0, -1, 0}, {1, 0, 0}, {0, 0, -1},  // north wall
};

float lightaxis[3] = {1.0f, 0.6f, 0.75f};

// The strict comparison keeps the first of equal rows: (0.7, 0, 0.7) gives row 0, or row 2 with
// texture_alignment on.
int TextureAxisRow(const float* normal) {
  float best = 0;
  int row = 0;
  for (int k = 0; k < 6; k++) {
    int r = set.texture_alignment ? 5 - k : k;
    float d = DotProduct(normal, baxis[r * 3]);
    if (d > best) {
      best = d;
      row = r;
    }
  }
  return row;
}

float TextureAxisFromPlane(const plane_s* plane, float* s_axis, float* t_axis) {
  int row = TextureAxisRow(plane->normal);
  VectorCopy(baxis[row * 3 + 1], s_axis);
  VectorCopy(baxis[row * 3 + 2], t_axis);
  // Integer division pairs opposite directions: rows 2 and 3 both give 0.6.
  return lightaxis[row / 2];
}

void TextureAxisFromPlaneEx(const plane_s* plane, float out[3][3]) {
  int row = TextureAxisRow(plane->normal);
  for (int i = 0; i < 3; i++) VectorCopy(baxis[row * 3 + i], out[i]);
}

void TextureProjectPoint(float* point, const float* s_axis, const float* t_axis, texturedef_s* td) {
  const float pi = 3.1415927f;
  float a = td->rotate / 180 * pi;
  // Most faces are not rotated: sin 0 and cos 0 are exactly 0 and 1.
  float sinv = a == 0 ? 0.0f : (float)std::sin((double)a);
  float cosv = a == 0 ? 1.0f : (float)std::cos((double)a);
  if (td->scale[0] == 0) td->scale[0] = 1;
  if (td->scale[1] == 0) td->scale[1] = 1;
  float s0 = DotProduct(point, s_axis);
  float t0 = DotProduct(point, t_axis);
  // Rotation comes before scale and shift: unrotated, s0 = 64 with scale 0.5 and shift 16 gives
  // 144.
  point[3] = (cosv * s0 - sinv * t0) / td->scale[0] + td->shift[0];
  point[4] = (sinv * s0 + cosv * t0) / td->scale[1] + td->shift[1];
}
