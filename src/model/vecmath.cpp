// vecmath.cpp -- vectors of three floats and plan-view axes.
#include "model/vecmath.h"
#include <cmath>

float vec3_origin[3] = {0, 0, 0};

float VectorLength(const float* v) {
  float sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  return (float)std::sqrt((double)sum);
}

bool VectorCompare(const float* a, const float* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

void CrossProduct(const float* a, const float* b, float* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

void CrossProduct(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

double VectorLength(const double* v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

float DotProduct(const float* a, const float* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void VectorSubtract(const float* a, const float* b, float* out) {
  out[0] = a[0] - b[0];
  out[1] = a[1] - b[1];
  out[2] = a[2] - b[2];
}

void VectorAdd(const float* a, const float* b, float* out) {
  out[0] = a[0] + b[0];
  out[1] = a[1] + b[1];
  out[2] = a[2] + b[2];
}

void VectorCopy(const float* src, float* dst) {
  dst[0] = src[0];
  dst[1] = src[1];
  dst[2] = src[2];
}

float VectorNormalize(float* v) {
  float length = VectorLength(v);
  v[0] /= length;
  v[1] /= length;
  v[2] /= length;
  return length;
}

float VectorCalcNormal(const float* a, const float* b, const float* c, float* out) {
  float ab[3], cb[3];
  VectorSubtract(a, b, ab);
  VectorSubtract(c, b, cb);
  CrossProduct(ab, cb, out);
  return VectorNormalize(out);
}

void VectorScale(const float* v, float s, float* out) {
  out[0] = v[0] * s;
  out[1] = v[1] * s;
  out[2] = v[2] * s;
}

void GetAxes(int type, int* h, int* v, int* d) {
  static const int axes[3][3] = {{0, 1, 2}, {1, 2, 0}, {0, 2, 1}};
  const int* a = axes[(type == 1 || type == 2) ? type : 0];
  *h = a[0];
  *v = a[1];
  *d = a[2];
}
