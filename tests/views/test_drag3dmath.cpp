// test_drag3dmath.cpp -- the arithmetic of the 3D view's drags: stretch limits, shifts with their
// scales on walls, floors and ceilings, rotation about the brush centre, walks and mouse look.
#include "views/drag3dmath.h"
#include "model/face.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

const float TWO_PI = 6.28318530717958647692f;

texturedef_s Def(float rotate, float scaleX, float scaleY) {
  texturedef_s td = {};
  td.rotate = rotate;
  td.scale[0] = scaleX;
  td.scale[1] = scaleY;
  return td;
}

plane_s Plane(float x, float y, float z) {
  plane_s p = {};
  p.normal[0] = x, p.normal[1] = y, p.normal[2] = z;
  return p;
}

}  // namespace

TEST(Drag3dTexture, StretchNeverReachesOrCrossesZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float scale, delta, expected;
  } cases[] = {
      {1, 0.1f, 1.1f},
      {-1, 0.5f, -0.5f},
      {1, -1, DRAG3D_MIN_SCALE},         // would be 0
      {0.1f, -0.1f, DRAG3D_MIN_SCALE},   // the default step down to 0
      {0.05f, -0.2f, DRAG3D_MIN_SCALE},  // would cross to the other side
      {-0.1f, 0.3f, -DRAG3D_MIN_SCALE},
      {0.005f, -0.1f, 0.005f},           // already nearer than the limit: stays
      {0.5f, 0.005f - 0.5f, DRAG3D_MIN_SCALE},
      {0, 0.5f, 1.5f},                   // 0 reads as 1
      {nan, 0.1f, 1.1f},
      {2, inf, 2},
      {2, nan, 2},
  };
  for (const auto& c : cases) {
    float got = Drag3d_StretchScale(c.scale, c.delta);
    EXPECT_NEAR(got, c.expected, 1e-6f) << c.scale << " + " << c.delta;
    EXPECT_TRUE(std::isfinite(got));
  }
  // A stretch drag of 20 steps down from 1 by 0.1 stops short of 0 and the shift after it stays finite.
  texturedef_s td = Def(0, 1, 1);
  for (int i = 0; i < 20; i++) Drag3d_Stretch(&td, -0.1f, 0.1f);
  EXPECT_FLOAT_EQ(td.scale[0], DRAG3D_MIN_SCALE);
  EXPECT_FLOAT_EQ(td.scale[1], DRAG3D_MIN_SCALE);
  plane_s wall = Plane(0, 1, 0);
  Drag3d_ShiftStep(&td, &wall, 0, 3, 1, 1);
  EXPECT_TRUE(std::isfinite(td.shift[0]) && std::isfinite(td.shift[1]));
  EXPECT_FLOAT_EQ(td.shift[0], 300);
  EXPECT_FLOAT_EQ(td.shift[1], -100);
}

// A step of 3 right and 2 up, step 1, scale (2, 0.5), no rotation, camera yaw 0.
TEST(Drag3dTexture, ShiftStepDividesByTheScaleOnEachKindOfFace) {
  const struct {
    const char* face;
    plane_s plane;
    float ds, dt;
  } cases[] = {
      {"north wall", Plane(0, 1, 0), 3 / 2.0f, 2 / 0.5f},
      {"south wall", Plane(0, -1, 0), -3 / 2.0f, 2 / 0.5f},  // y does not exceed x: s runs back
      {"east wall", Plane(1, 0, 0), -3 / 2.0f, 2 / 0.5f},
      {"floor", Plane(0, 0, 1), 3 / 2.0f, -2 / 0.5f},         // turned by the camera's yaw and pi
      {"ceiling", Plane(0, 0, -1), 3 / 2.0f, 2 / 0.5f},       // t negated below a downward axis
  };
  for (const auto& c : cases) {
    texturedef_s td = Def(0, 2, 0.5f);
    td.shift[0] = 10, td.shift[1] = 20;
    Drag3d_ShiftStep(&td, &c.plane, 0, 3, -2, 1);
    EXPECT_NEAR(td.shift[0], 10 + c.ds, 1e-4f) << c.face;
    EXPECT_NEAR(td.shift[1], 20 + c.dt, 1e-4f) << c.face;
  }
  // A scale so small that the shift would overflow leaves the shift as it was.
  texturedef_s tiny = Def(0, 1e-39f, 1);
  plane_s wall = Plane(0, 1, 0);
  Drag3d_ShiftStep(&tiny, &wall, 0, 3, 0, 1);
  EXPECT_EQ(tiny.shift[0], 0);
  EXPECT_EQ(tiny.shift[1], 0);
}

TEST(Drag3dTexture, ShiftReleaseAddsTheWholeOffset) {
  texturedef_s td = Def(0, 1, 1);
  td.shift[0] = 5, td.shift[1] = 5;
  Drag3d_ShiftRelease(&td, 10, 4, 2);
  EXPECT_FLOAT_EQ(td.shift[0], 25);
  EXPECT_FLOAT_EQ(td.shift[1], -3);
}

TEST(Drag3dTexture, RotationAtTheReleaseAddsTheStepsAndWraps) {
  const struct {
    float start;
    int offsetY;
    float step, expected;
  } cases[] = {
      {30, 10, 1, 40},     // a face rotated 30 degrees, ten steps
      {350, 20, 1, 10},
      {0, -5, 1, 355},
      {30, 10, 0.5f, 35},
      {30, 0, 1, 30},
      {-90, 0, 1, 270},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Drag3d_RotateRelease(c.start, c.offsetY, c.step), c.expected) << c.start << " " << c.offsetY;
}

// A floor face of a brush centred at (70, 130, 0) with a 64 x 64 texture.
TEST(Drag3dTexture, RotationKeepsTheGridOnTheCentreAndWraps) {
  const float centre[3] = {70, 130, 0};
  const struct {
    float degrees, scale, rotate, s, t;
  } cases[] = {
      {30, 1, 30, 8.5744f, 14.8512f},
      {390, 1, 30, 8.5744f, 14.8512f},
      {-330, 1, 30, 8.5744f, 14.8512f},
      {30, 2, 30, 4.2872f, 39.4256f},
      {0, 1, 0, 0, 0},
  };
  plane_s floor = Plane(0, 0, 1);
  for (const auto& c : cases) {
    texturedef_s td = Def(0, c.scale, c.scale);
    Drag3d_RotateTo(&td, &floor, centre, 64, 64, c.degrees);
    EXPECT_NEAR(td.rotate, c.rotate, 1e-3f) << c.degrees;
    EXPECT_NEAR(td.shift[0], c.s, 1e-3f) << c.degrees << " scale " << c.scale;
    EXPECT_NEAR(td.shift[1], c.t, 1e-3f) << c.degrees << " scale " << c.scale;
    EXPECT_GE(td.shift[0], 0);
    EXPECT_LT(td.shift[0], 64);
  }
  // A texture without a size has no grid to keep: nothing changes.
  texturedef_s td = Def(12, 1, 1);
  Drag3d_RotateTo(&td, &floor, centre, 0, 64, 30);
  EXPECT_EQ(td.rotate, 12);
}

TEST(Drag3dCamera, WalkForwardOnADragUpAndStrafeAfterThePointer) {
  float eye[3] = {0, 0, 0};
  Drag3d_Walk(eye, 0, 0, -2, 16, false);  // yaw 0 looks along -y
  EXPECT_NEAR(eye[0], 0, 1e-4f);
  EXPECT_NEAR(eye[1], -32, 1e-4f);
  Drag3d_Walk(eye, 0, 1, 0, 16, true);    // right of the view is -x
  EXPECT_NEAR(eye[0], -16, 1e-4f);
  EXPECT_NEAR(eye[1], -32, 1e-4f);
  Drag3d_Walk(eye, 0, 1, 0, 16, false);   // without strafe a sideways drag only turns
  EXPECT_NEAR(eye[0], -16, 1e-4f);

  float yaw = 0.1f;
  Drag3d_Turn(&yaw, 3, 0.5f);
  EXPECT_NEAR(yaw, 0.1f - 0.5f + TWO_PI, 1e-5f);
  Drag3d_Turn(&yaw, -1, 0.5f);
  EXPECT_NEAR(yaw, 0.1f, 1e-5f);
  Drag3d_Turn(&yaw, 0, 0.5f);
  EXPECT_NEAR(yaw, 0.1f, 1e-5f);
}

TEST(Drag3dCamera, MouseLookStaysWithinAFullTurnWhateverTheSteps) {
  const struct {
    int dx, dy, vert, horiz;
    float pitch, yaw;  // after starting from 0.1, 0.1
  } cases[] = {
      {0, 10, 120, 150, 0.1f - TWO_PI / 12 + TWO_PI, 0.1f},
      {-15, 0, 120, 150, 0.1f, 0.1f + TWO_PI / 10},
      {0, -1000, 1, 1, 0.1f, 0.1f},       // many whole turns
      {7, 7, 0, -5, 0.1f, 0.1f},          // a divisor below 1 counts as 1
  };
  for (const auto& c : cases) {
    float pitch = 0.1f, yaw = 0.1f;
    Drag3d_Look(&pitch, &yaw, c.dx, c.dy, c.vert, c.horiz);
    EXPECT_NEAR(pitch, c.pitch, 2e-4f) << c.dx << " " << c.dy;
    EXPECT_NEAR(yaw, c.yaw, 2e-4f) << c.dx << " " << c.dy;
    EXPECT_GE(pitch, 0);
    EXPECT_LT(pitch, TWO_PI);
    EXPECT_GE(yaw, 0);
    EXPECT_LT(yaw, TWO_PI);
  }
}
