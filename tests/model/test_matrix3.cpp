// test_matrix3.cpp -- rotation, scale and viewing matrices.
#include "model/matrix3.h"
#include <gtest/gtest.h>
#include <cmath>

// Known points are pushed through the matrix functions and the results compared with images worked
// out by hand, so axis order, turn direction and multiplication order are pinned by numbers. Each
// test builds its own matrices on the stack and shares only this constant and the tolerant point
// comparison.
static const double kPi = 3.14159265358979323846;

// The tolerance is needed because half pi rounded to float has a cosine near -4e-8, not 0.
static void ExpectPoint(const float* p, float x, float y, float z, const char* what) {
  EXPECT_NEAR(p[0], x, 1e-6) << what;
  EXPECT_NEAR(p[1], y, 1e-6) << what;
  EXPECT_NEAR(p[2], z, 1e-6) << what;
}

// A positive turn is clockwise seen from the positive end of its axis: about axis 3, x goes to -y.
TEST(Matrix, AxisImagesOfRotationAndScale) {
  const float half_pi = (float)(kPi / 2);
  struct Case {
    int axis;
    float in[3], out[3];
  } cases[] = {
      {3, {1, 0, 0}, {0, -1, 0}}, {3, {0, 1, 0}, {1, 0, 0}},  {1, {0, 1, 0}, {0, 0, -1}},
      {1, {1, 0, 0}, {1, 0, 0}},  {2, {0, 0, 1}, {-1, 0, 0}}, {2, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    float m[4][4], out[3];
    rot3(c.axis, half_pi, m);
    transform(c.in, m, out);
    ExpectPoint(out, c.out[0], c.out[1], c.out[2], "rot3");
    EXPECT_EQ(m[3][3], 1.0f);
  }
  float s[4][4], p[3] = {1, 1, 1}, out[3];
  scale3(2, 3, 4, s);
  transform(p, s, out);
  ExpectPoint(out, 2, 3, 4, "scale3");
  // In place: out may be the point itself.
  transform(p, s, p);
  ExpectPoint(p, 2, 3, 4, "scale3 in place");
}

TEST(Matrix, ProductsActRightToLeft) {
  float z[4][4], s[4][4], zs[4][4], out[3];
  rot3(3, (float)(kPi / 2), z);
  scale3(2, 1, 1, s);
  mult3(z, s, zs);  // scale first, then rotate
  float p[3] = {1, 0, 0};
  transform(p, zs, out);
  // Scaling gives (2, 0, 0), then the turn gives (0, -2, 0); the other order would end at (0, -1,
  // 0).
  ExpectPoint(out, 0, -2, 0, "mult3");
  float a[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 1}}, b[3][3] = {{1, 0, 0}, {3, 1, 0}, {0, 0, 2}}, ab[3][3];
  MConcat(a, b, ab);
  // 1*1 + 2*3 = 7, while b times a would give 1 here.
  EXPECT_EQ(ab[0][0], 7.0f);
  EXPECT_EQ(ab[0][1], 2.0f);
  EXPECT_EQ(ab[1][0], 3.0f);
  EXPECT_EQ(ab[2][2], 2.0f);
}

TEST(Matrix, RotationAboutAPoint) {
  float out[4][4], r[4][4];
  float origin[3] = {0, 0, 0};
  findQRotate(out, r, origin, 0.3f, 0.5f, 0.7f);
  // A zero origin adds no translation, so both matrices must match exactly.
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) EXPECT_EQ(out[i][j], r[i][j]);
  float p[3] = {8, 0, 0}, moved[3];
  findQRotate(out, r, p, 0, 0, 0);
  transform(p, out, moved);
  ExpectPoint(moved, 0, 0, 0, "findQRotate moves p to the origin");
  // The x rotation acts first, then z, then y: (0, 1, 0) by x 90 is (0, 0, -1), unchanged by z,
  // and y 90 takes it to (1, 0, 0).
  float half_pi = (float)(kPi / 2), y[3] = {0, 1, 0};
  findQRotate(out, r, origin, 0, half_pi, half_pi);
  transform(y, r, moved);
  // Turning about y before x would end at (0, 0, -1) instead.
  ExpectPoint(moved, 1, 0, 0, "findQRotate order");
}

TEST(Matrix, AngleAndViewing) {
  // The angle is measured from the second argument's axis, negative towards the first.
  EXPECT_FLOAT_EQ(angle(1, 0), -(float)(kPi / 2));
  EXPECT_FLOAT_EQ(angle(0, 1), 0.0f);
  // The eye goes to the origin and the target onto one axis at its distance.
  float eye[3] = {10, 20, 30}, target[3] = {10, 120, 30}, m[4][4], out[3];
  findQ2(m, eye, target);
  transform(eye, m, out);
  ExpectPoint(out, 0, 0, 0, "eye");
  transform(target, m, out);
  float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  EXPECT_NEAR(length, 100, 1e-4);
  int on_axis = 0;
  // At length 100, one component above 99.99 leaves the others below about 1.5; sign and choice of
  // axis stay open.
  for (int i = 0; i < 3; i++) on_axis += std::fabs(out[i]) > 99.99f;
  EXPECT_EQ(on_axis, 1);
}
