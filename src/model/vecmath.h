// vecmath.h -- vectors of three floats, plan-view axes and the plane record.
#pragma once
#include <cmath>

extern float vec3_origin[3];

// Pi for the angle conversions: in double, and in float for the arithmetic done in float.
const double PI = 3.14159265358979323846;
const float PI_FLOAT = (float)PI;

// World limit of every coordinate; also the half-size of the square a face is cut from.
const float WORLD_LIMIT = 32765;

struct plane_s {
  float normal[3];  // unit length when valid; points out of the brush
  float dist;       // signed distance of p: normal . p - dist, positive in front
};

// A face's plane in full precision, as its plane points give it.
struct dplane_s {
  double normal[3];
  double dist;
};

inline float VectorLength(const float* v) {
  float sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  return (float)std::sqrt((double)sum);
}
bool VectorCompare(const float* a, const float* b);
// out must be neither a nor b.
inline void CrossProduct(const float* a, const float* b, float* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
inline float DotProduct(const float* a, const float* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline void VectorSubtract(const float* a, const float* b, float* out) {
  out[0] = a[0] - b[0];
  out[1] = a[1] - b[1];
  out[2] = a[2] - b[2];
}
inline void VectorAdd(const float* a, const float* b, float* out) {
  out[0] = a[0] + b[0];
  out[1] = a[1] + b[1];
  out[2] = a[2] + b[2];
}
void VectorCopy(const float* src, float* dst);
// Divides by the length and returns it. A zero vector gives NaN: callers test first.
inline float VectorNormalize(float* v) {
  float length = VectorLength(v);
  v[0] /= length;
  v[1] /= length;
  v[2] /= length;
  return length;
}
// out = (a - b) x (c - b), normalised; the length before normalising.
float VectorCalcNormal(const float* a, const float* b, const float* c, float* out);
inline void VectorScale(const float* v, float s, float* out) {
  out[0] = v[0] * s;
  out[1] = v[1] * s;
  out[2] = v[2] * s;
}
// Axis indices of a plan view (0 top, 1 side, 2 front): across, up and depth.
void GetAxes(int type, int* h, int* v, int* d);

// Plane points are held in double precision and meet float vectors: these take any mix of the
// two and compute in double. The float forms above are chosen whenever all are float.
template <class A, class B> void VectorCopy(const A* src, B* dst) {
  for (int i = 0; i < 3; i++) dst[i] = (B)src[i];
}
template <class A, class B, class C> void VectorAdd(const A* a, const B* b, C* out) {
  for (int i = 0; i < 3; i++) out[i] = (C)((double)a[i] + (double)b[i]);
}
template <class A, class B, class C> void VectorSubtract(const A* a, const B* b, C* out) {
  for (int i = 0; i < 3; i++) out[i] = (C)((double)a[i] - (double)b[i]);
}
template <class A, class B> double DotProduct(const A* a, const B* b) {
  return (double)a[0] * b[0] + (double)a[1] * b[1] + (double)a[2] * b[2];
}
void CrossProduct(const double* a, const double* b, double* out);
double VectorLength(const double* v);
