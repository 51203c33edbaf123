// matrix3.cpp -- 4 x 4 rotation, scale and viewing matrices.
#include "model/matrix3.h"
#include <cmath>
#include <cstring>

// Builds matrices from elementary steps and chains them. The rotation, scale and translation
// builders each fill a whole matrix, mult3 combines two so that the right one reaches a point
// first, and transform applies the result to a point. The two larger builders compose their steps
// in local arrays, and no state is kept between calls.
float angle(float y, float x) {
  return -(float)std::atan2((double)y, (double)x);
}

void scale3(float sx, float sy, float sz, float m[4][4]) {
  memset(m, 0, sizeof(float[4][4]));
  m[0][0] = sx;
  m[1][1] = sy;
  m[2][2] = sz;
  m[3][3] = 1;
}

void rot3(int axis, float a, float m[4][4]) {
  memset(m, 0, sizeof(float[4][4]));
  m[axis - 1][axis - 1] = 1;
  m[3][3] = 1;
  // The other two axes in cyclic order: axis 1 gives rows 1 and 2, axis 2 gives 2 and 0, axis 3
  // gives 0 and 1. The axis must be 1 to 3.
  int i = axis % 3, j = (axis + 1) % 3;
  float s = (float)std::sin((long double)a);
  float c = (float)std::cos((long double)a);
  m[i][i] = c;
  m[j][j] = c;
  m[i][j] = s;
  m[j][i] = -s;
}

void mult3(float a[4][4], float b[4][4], float out[4][4]) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      float sum = 0;
      for (int k = 0; k < 4; k++) sum += a[i][k] * b[k][j];
      out[i][j] = sum;
    }
}

void MConcat(float a[3][3], float b[3][3], float out[3][3]) {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      float sum = 0;
      for (int k = 0; k < 3; k++) sum += a[i][k] * b[k][j];
      out[i][j] = sum;
    }
}

void transform(const float* p, float m[4][4], float* out) {
  float x = p[0], y = p[1], z = p[2];  // out may be p
  // The bottom row is not read, so there is no perspective divide.
  for (int i = 0; i < 3; i++) out[i] = m[i][0] * x + m[i][1] * y + m[i][2] * z + m[i][3];
}

// The identity moved by -p.
static void Translation(const float* p, float m[4][4]) {
  scale3(1, 1, 1, m);
  m[0][3] = -p[0];
  m[1][3] = -p[1];
  m[2][3] = -p[2];
}

void findQRotate(float out[4][4], float r[4][4], const float* p, float a, float b, float c) {
  float rx[4][4], ry[4][4], rz[4][4], zx[4][4], t[4][4];
  rot3(1, b, rx);
  rot3(3, a, rz);
  rot3(2, c, ry);
  mult3(rz, rx, zx);
  mult3(ry, zx, r);
  Translation(p, t);
  // The move by -p acts first, so p itself lands on the origin and is not moved back. r and out
  // must be separate arrays.
  mult3(r, t, out);
}

void findQ2(float out[4][4], const float* eye, const float* target) {
  float d[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  float t[4][4], r[4][4], step1[4][4], step2[4][4];
  Translation(eye, t);
  // Turns the target into the plane x = 0, on the negative y side: an offset of (3, 4, 0) becomes
  // (0, -5, 0).
  rot3(3, -(float)std::atan2((double)-d[0], (double)-d[1]), r);
  mult3(r, t, step1);
  float h = (float)std::sqrt((double)(d[0] * d[0] + d[1] * d[1]));
  rot3(2, -(float)std::atan2((double)-d[2], (double)h), r);
  mult3(r, step1, step2);
  float l = (float)std::sqrt((double)(h * h + d[2] * d[2]));
  rot3(3, (float)std::atan2((double)(-d[0] * l), (double)(d[1] * d[2])), r);
  mult3(r, step2, out);
}
