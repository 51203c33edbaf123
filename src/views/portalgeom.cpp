// portalgeom.cpp -- winding geometry that the leak-portal overlay judges portals by.
#include "views/portalgeom.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include <cmath>

float CalcWindingArea(const winding_s* w) {
  if (!w || w->numpoints < 3) return 0;
  float total = 0;
  // Sums a fan of triangles from point 0, each half the length of its cross product: a 16 by 8
  // rectangle gives 64 + 64 = 128.
  for (int i = 1; i < w->numpoints - 1; i++) {
    float a[3], b[3], c[3];
    VectorSubtract(w->points[i], w->points[0], a);
    VectorSubtract(w->points[i + 1], w->points[0], b);
    CrossProduct(a, b, c);
    total += 0.5f * std::sqrt(DotProduct(c, c));
  }
  return total;
}

bool CheckPortalSize(const winding_s* w) {
  if (!w || w->numpoints <= 2) return false;
  float lo[3], hi[3];
  for (int k = 0; k < 3; k++) lo[k] = hi[k] = w->points[0][k];
  for (int i = 1; i < w->numpoints; i++)
    for (int k = 0; k < 3; k++) {
      lo[k] = std::fmin(lo[k], w->points[i][k]);
      hi[k] = std::fmax(hi[k], w->points[i][k]);
    }
  return hi[0] - lo[0] >= 32 && hi[1] - lo[1] >= 32 && hi[2] - lo[2] >= 48;
}

// Needs three points that are not in line, and does not check. For (0, 0, 5), (0, 8, 5), (8, 8, 5)
// the cross product is (0, 0, 64), so the normal is (0, 0, 1) and the distance 5.
void PlaneFromWinding(const winding_s* w, plane_s* plane) {
  float a[3], b[3];
  VectorSubtract(w->points[0], w->points[1], a);
  VectorSubtract(w->points[2], w->points[1], b);
  CrossProduct(a, b, plane->normal);
  VectorNormalize(plane->normal);
  plane->dist = DotProduct(w->points[0], plane->normal);
}
