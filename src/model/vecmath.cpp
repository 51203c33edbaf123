// vecmath.cpp -- vectors of three floats and plan-view axes.
#include "model/vecmath.h"
#include <cmath>

// Holds the vector helpers that are not inline: exact float comparison, copying, double-precision
// cross product and length, a unit normal from three points, and the axis table of the plan views.
float vec3_origin[3] = {0, 0, 0};

bool VectorCompare(const float* a, const float* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

void CrossProduct(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

double VectorLength(const double* v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

void VectorCopy(const float* src, float* dst) {
  dst[0] = src[0];
  dst[1] = src[1];
  dst[2] = src[2];
}

// Both edges start at b. If their cross product is zero, out ends up NaN and 0 is returned.
float VectorCalcNormal(const float* a, const float* b, const float* c, float* out) {
  float ab[3], cb[3];
  VectorSubtract(a, b, ab);
  VectorSubtract(c, b, cb);
  CrossProduct(ab, cb, out);
  return VectorNormalize(out);
}

void GetAxes(int type, int* h, int* v, int* d) {
  static const int axes[3][3] = {{0, 1, 2}, {1, 2, 0}, {0, 2, 1}};
  // A type other than 1 or 2 uses row 0, so the index stays inside the table.
  const int* a = axes[(type == 1 || type == 2) ? type : 0];
  *h = a[0];
  *v = a[1];
  *d = a[2];
}
