// matrix3.h -- 4 x 4 rotation, scale and viewing matrices (row-major, points as column vectors).
#pragma once

// -atan2(y, x).
float angle(float y, float x);
// The diagonal (sx, sy, sz, 1).
void scale3(float sx, float sy, float sz, float m[4][4]);
// Rotation by a radians about axis 1 (x), 2 (y) or 3 (z); a positive angle turns clockwise seen
// from the positive axis.
void rot3(int axis, float a, float m[4][4]);
// out = a . b (b acts first on a point); out must be neither a nor b.
void mult3(float a[4][4], float b[4][4], float out[4][4]);
// out = a . b for 3 x 3 matrices; out must be neither a nor b.
void MConcat(float a[3][3], float b[3][3], float out[3][3]);
// out = m . p, the translation column included.
void transform(const float* p, float m[4][4], float* out);
// r = rot3(2, c) . rot3(3, a) . rot3(1, b); out = r moved so that it turns about p.
void findQRotate(float out[4][4], float r[4][4], const float* p, float a, float b, float c);
// The viewing matrix from eye towards target.
void findQ2(float out[4][4], const float* eye, const float* target);
