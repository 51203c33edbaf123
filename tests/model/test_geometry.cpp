// test_geometry.cpp -- vectors, windings, base squares, face checks and texture axes.
#include "core/settings.h"
#include "model/face.h"
#include "model/texaxis.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <cmath>

// Checks the geometry beneath the brushes, from plain vector arithmetic up to the texture
// coordinates of a face. A winding point is five floats, x, y, z, s and t, and the clipping, base
// square and projection tests all rely on that layout. Outlines run clockwise when seen from the
// side the normal points to. ClipWinding takes over the winding it is given, so the tests go on
// with its result alone. The texture tests share the global set.texture_alignment and put it back
// to 0 before they depend on the default.
static const double kPi = 3.14159265358979323846;
#include <cstring>

TEST(Vectors, HelpersAndAxes) {
  float a[3] = {3, 4, 0}, b[3] = {0, 0, 2}, out[3];
  EXPECT_EQ(VectorLength(a), 5.0f);
  // (4*2 - 0*0, 0*0 - 3*2, 3*0 - 4*0) gives (8, -6, 0).
  CrossProduct(a, b, out);
  EXPECT_EQ(out[0], 8);
  EXPECT_EQ(out[1], -6);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(DotProduct(a, b), 0);
  float c[3] = {3, 4, 0};
  EXPECT_TRUE(VectorCompare(a, c));
  // NaN differs from itself, so a vector holding one is unequal even to itself.
  c[2] = NAN;
  EXPECT_FALSE(VectorCompare(c, c));
  // Scales the vector in place and returns the length it had before.
  EXPECT_EQ(VectorNormalize(a), 5.0f);
  EXPECT_FLOAT_EQ(a[0], 0.6f);
  EXPECT_FLOAT_EQ(a[1], 0.8f);
  float p0[3] = {64, 0, 64}, p1[3] = {0, 0, 64}, p2[3] = {0, 64, 64}, n[3];
  // The points turn clockwise seen from above, which gives a normal pointing up. The return value
  // is the length before scaling: edges of 64 and 64 at a right angle give 4096.
  EXPECT_EQ(VectorCalcNormal(p0, p1, p2, n), 4096.0f);
  EXPECT_EQ(n[2], 1.0f);
  float zero[3] = {0, 0, 0};
  VectorNormalize(zero);
  // A zero length is not caught: 0 / 0 leaves NaN in the vector, so callers have to rule out zero
  // vectors themselves.
  EXPECT_TRUE(std::isnan(zero[0]));

  struct Case {
    // h and v are the axes across and up the view and d is the one looked along. Types other than
    // 1 and 2 are treated as 0.
    int type, h, v, d;
  } cases[] = {{0, 0, 1, 2}, {1, 1, 2, 0}, {2, 0, 2, 1}, {7, 0, 1, 2}, {-1, 0, 1, 2}};
  for (const Case& k : cases) {
    int h, v, d;
    GetAxes(k.type, &h, &v, &d);
    EXPECT_EQ(h, k.h) << k.type;
    EXPECT_EQ(v, k.v) << k.type;
    EXPECT_EQ(d, k.d) << k.type;
  }
}

TEST(Winding, NewWindingLimit) {
  ModelLog log;
  winding_s* w = NewWinding(64);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->numpoints, 64);
  EXPECT_EQ(w->points[63][4], 0.0f);
  winding_s* copy = CopyWinding(w);
  // The block is a four-byte count and then 64 points of five floats, 20 bytes each.
  EXPECT_EQ(memcmp(copy, w, 4 + 20 * 64), 0);
  FreeWinding(copy);
  FreeWinding(w);
  // Checked before the refusal below, which writes to the log on purpose.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(NewWinding(65), nullptr);
  EXPECT_TRUE(log.has("NewWinding: MAX_POINTS_ON_WINDING 65 (max:64)"));
}

// A square of side 64 in the plane z = 0, with s = x and t = y at its corners.
static winding_s* Square() {
  // The corners run clockwise seen from above, so the square faces +z.
  return MakeWinding({{0, 0, 0, 0, 0}, {0, 64, 0, 0, 64}, {64, 64, 0, 64, 64}, {64, 0, 0, 64, 0}});
}

TEST(Winding, ClipSquareTable) {
  // The front is the side where the dot product with the normal exceeds dist, and that side is
  // kept. The diagonal plane x + y = 22.6 cuts one corner off: keeping the large part leaves 3
  // corners and 2 new points, keeping the corner leaves 1 and 2. A square 0.05 behind the plane
  // still counts as on it.
  struct Case {
    const char* what;
    plane_s plane;
    int points;  // -1: null; 0: the same block unchanged
  } cases[] = {
      {"through two opposite edges", MakePlane(1, 0, 0, 16), 4},
      {"through a corner region", MakePlane(0.70710677f, 0.70710677f, 0, 16), 5},
      {"everything in front", MakePlane(0, 0, 1, -10), 0},
      {"everything on the plane", MakePlane(0, 0, 1, 0.05f), 0},
      {"everything behind", MakePlane(0, 0, 1, 10), -1},
      {"corner cut off from the front", MakePlane(-0.70710677f, -0.70710677f, 0, -16), 3},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since the call may give back another block and w must not be used
    // afterwards.
    winding_s* w = Square();
    winding_s* r = ClipWinding(w, &c.plane);
    if (c.points == -1) {
      EXPECT_EQ(r, nullptr) << c.what;
      continue;
    }
    if (c.points == 0) {
      // With nothing to cut, the very same block comes back and no copy is made.
      EXPECT_EQ(r, w) << c.what;
      EXPECT_EQ(r->numpoints, 4) << c.what;
      FreeWinding(r);
      continue;
    }
    ASSERT_NE(r, nullptr) << c.what;
    EXPECT_EQ(r->numpoints, c.points) << c.what;
    for (int i = 0; i < r->numpoints; i++) {
      const float* p = r->points[i];
      // Every point is in front of or on the plane, and s, t follow the position as at the corners.
      EXPECT_GE(DotProduct(p, c.plane.normal) - c.plane.dist, -0.1f) << c.what;
      EXPECT_NEAR(p[3], p[0], 1e-3) << c.what;
      EXPECT_NEAR(p[4], p[1], 1e-3) << c.what;
    }
    FreeWinding(r);
  }
}

TEST(Winding, ClipKeepsOrderAndInterpolatesTextureCoordinates) {
  // s and t that are not the position: the new points lie on the edges' straight lines.
  winding_s* w = MakeWinding({{0, 0, 0, 10, 100}, {0, 64, 0, 10, 228}, {64, 64, 0, 138, 228},
                              {64, 0, 0, 138, 100}});
  plane_s plane = MakePlane(1, 0, 0, 16);
  w = ClipWinding(w, &plane);
  ASSERT_EQ(w->numpoints, 4);
  // Along the edges s = 2x + 10 and t = 2y + 100, so the cut at x = 16 has s = 42. The corner (0,
  // 0) is dropped, and the list starts with the new point on the edge from (0, 64).
  const float expected[4][5] = {
      {16, 64, 0, 42, 228}, {64, 64, 0, 138, 228}, {64, 0, 0, 138, 100}, {16, 0, 0, 42, 100}};
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 5; j++) EXPECT_FLOAT_EQ(w->points[i][j], expected[i][j]) << i << "," << j;
  FreeWinding(w);
}

// A regular polygon of n points around the origin in the plane z = 0, clockwise seen from above.
static winding_s* Polygon(int n, float radius) {
  winding_s* w = NewWinding(n);
  for (int i = 0; i < n; i++) {
    // The negative angle makes the points run clockwise. s and t keep the zeros from NewWinding.
    double a = -2 * kPi * i / n;
    w->points[i][0] = (float)(radius * std::cos(a));
    w->points[i][1] = (float)(radius * std::sin(a));
  }
  return w;
}

TEST(Winding, ManyPointFacesSurviveClipping) {
  ModelLog log;
  // Faces of 61 to 63 points cut by a plane keep every point in front and the two new ones.
  for (int n : {61, 62, 63}) {
    winding_s* w = Polygon(n, 1000);
    // Keeps x above -999. With 62 points one corner lies at -1000, so one goes and two come,
    // making 63. With 61 or 63 the leftmost corners are near -998.7, and the polygon stays whole.
    plane_s plane = MakePlane(1, 0, 0, -999);
    w = ClipWinding(w, &plane);
    ASSERT_NE(w, nullptr) << n;
    EXPECT_LE(w->numpoints, 64) << n;
    EXPECT_GE(w->numpoints, n - 1) << n;
    FreeWinding(w);
  }
  // A 64-point face whose cut adds a point more than it removes cannot be held: refused, reported.
  winding_s* w = Polygon(64, 1000);
  float corner = w->points[0][0];
  // Keeps x below 999.5. Corner 0 at 1000 falls behind, while its neighbours near 995.2 stay: 64 -
  // 1 + 2 = 65, one over the limit.
  plane_s plane = MakePlane(-1, 0, 0, -(corner - 0.5f));
  EXPECT_EQ(ClipWinding(w, &plane), nullptr);
  EXPECT_TRUE(log.has("NewWinding: MAX_POINTS_ON_WINDING 65 (max:64)"));
}

static face_s Face(float nx, float ny, float nz, float dist) {
  face_s f;
  // Zeroing also leaves w null, which the test for a face without a winding depends on.
  memset(&f, 0, sizeof(f));
  f.plane = MakePlane(nx, ny, nz, dist);
  f.texdef.scale[0] = f.texdef.scale[1] = 1;
  return f;
}

TEST(Winding, BasePolyForPlane) {
  face_s floor = Face(0, 0, 1, 64);
  // Set to 0 to see that building the square writes 1 back into the face.
  floor.texdef.scale[0] = 0;
  winding_s* w = BasePolyForPlane(&floor);
  ASSERT_EQ(w->numpoints, 4);
  const float corners[4][2] = {{32765, 32765}, {32765, -32765}, {-32765, -32765}, {-32765, 32765}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(w->points[i][0], corners[i][0]);
    EXPECT_EQ(w->points[i][1], corners[i][1]);
    EXPECT_EQ(w->points[i][2], 64);
    EXPECT_EQ(w->points[i][3], corners[i][0]);   // floor: s = x
    EXPECT_EQ(w->points[i][4], -corners[i][1]);  // t = -y
  }
  EXPECT_EQ(floor.texdef.scale[0], 1.0f);
  EXPECT_EQ(floor.axis_shade, 1.0f);
  floor.w = w;
  // CheckFace reads the outline through the face, so w is attached first. Corners at 32765 are
  // still inside the world, whereas the table below has 32766 refused.
  EXPECT_EQ(CheckFace(&floor), FACE_BOUNDS);
  FreeWinding(w);

  // Dominant y: up is z; dominant z (downwards): up is x. The square lies on the plane.
  face_s wall = Face(0.6f, 0.8f, 0, 10);
  w = BasePolyForPlane(&wall);
  // Points 0 and 3 lie at opposite ends of the up direction, so they differ by the full side of
  // 65530.
  EXPECT_NEAR(w->points[0][2] - w->points[3][2], 2 * 32765, 0.5);
  EXPECT_EQ(wall.axis_shade, 0.75f);
  for (int i = 0; i < 4; i++) EXPECT_NEAR(DotProduct(w->points[i], wall.plane.normal), 10, 0.01);
  FreeWinding(w);
  face_s ceiling = Face(0, 0, -1, 0);
  w = BasePolyForPlane(&ceiling);
  EXPECT_NEAR(w->points[0][0] - w->points[3][0], 2 * 32765, 0.5);
  FreeWinding(w);

  ModelLog log;
  // No comparison with NaN holds, so no largest component is found; null and a message come back
  // instead of a square.
  face_s bad = Face(NAN, NAN, NAN, 0);
  EXPECT_EQ(BasePolyForPlane(&bad), nullptr);
  EXPECT_TRUE(log.has("BasePolyForPlane: no axis found"));
}

TEST(Winding, CheckFaceTable) {
  ModelLog log;
  // The faces lie in z = 0 with the normal up. Fewer than three points, or points that enclose no
  // area, make a face empty. A point outside the world, a point 0.2 off the plane or a dent in the
  // outline makes it broken.
  struct Case {
    const char* what;
    std::initializer_list<Point5> points;
    face_check_t result;
    const char* message;  // null: no report
  } cases[] = {
      {"square", {{0, 0, 0}, {0, 64, 0}, {64, 64, 0}, {64, 0, 0}}, FACE_BOUNDS, nullptr},
      {"two points", {{0, 0, 0}, {0, 64, 0}}, FACE_EMPTY, nullptr},
      {"points on one line", {{0, 0, 0}, {0, 32, 0}, {0, 64, 0}}, FACE_EMPTY, nullptr},
      {"beyond the world", {{0, 0, 0}, {0, 32766, 0}, {64, 64, 0}, {64, 0, 0}}, FACE_BROKEN, nullptr},
      {"off the plane", {{0, 0, 0}, {0, 64, 0.2f}, {64, 64, 0}, {64, 0, 0}}, FACE_BROKEN, nullptr},
      // A short edge is still an edge: the side of a plate a tenth of a unit thick.
      {"points 0.05 apart", {{0, 0, 0}, {0, 64, 0}, {0, 64.05f, 0}, {64, 0, 0}}, FACE_BOUNDS, nullptr},
      {"a strip 0.095 wide", {{0, 0, 0}, {0, 0.095f, 0}, {224, 0.095f, 0}, {224, 0, 0}}, FACE_BOUNDS, nullptr},
      {"non-convex", {{0, 0, 0}, {0, 64, 0}, {32, 32.2f, 0}, {64, 64, 0}, {64, 0, 0}}, FACE_BROKEN,
       "CheckFace: non-convex"},
  };
  for (const Case& c : cases) {
    face_s f = Face(0, 0, 1, 0);
    f.w = MakeWinding(c.points);
    EXPECT_EQ(CheckFace(&f), c.result) << c.what;
    if (c.message) {
      EXPECT_TRUE(log.has(c.message)) << c.what;
    }
    FreeWinding(f.w);
  }
  // The first convexity report is also the last CheckFace report, so there is exactly one. This
  // must come before the check without a winding, which logs another.
  EXPECT_EQ(log.text().find("*** CheckFace: non-convex"), log.text().rfind("*** CheckFace"))
      << "only the non-convex case reports convexity";
  face_s none = Face(0, 0, 1, 0);
  EXPECT_EQ(CheckFace(&none), FACE_BROKEN);
  EXPECT_TRUE(log.has("CheckFace: no winding"));
}

TEST(TextureAxes, RowChoiceAndAlignment) {
  struct Case {
    // Rows 0 to 5 stand for +z, -z, +x, -x, +y and -y. The setting matters when two components
    // tie: 0 gives the floor or ceiling row, 1 gives the wall row. NaN ends up in row 0.
    float n[3];
    int row_default, row_aligned;
  } cases[] = {
      {{0, 0, 1}, 0, 0},   {{0, 0, -1}, 1, 1},  {{1, 0, 0}, 2, 2},
      {{-1, 0, 0}, 3, 3},  {{0, 1, 0}, 4, 4},   {{0, -1, 0}, 5, 5},
      {{0.70710677f, 0, 0.70710677f}, 0, 2},     {{0, -0.70710677f, -0.70710677f}, 1, 5},
      {{NAN, NAN, NAN}, 0, 0},
  };
  for (const Case& c : cases) {
    set.texture_alignment = 0;
    EXPECT_EQ(TextureAxisRow(c.n), c.row_default) << c.n[0] << " " << c.n[1] << " " << c.n[2];
    set.texture_alignment = 1;
    EXPECT_EQ(TextureAxisRow(c.n), c.row_aligned) << c.n[0] << " " << c.n[1] << " " << c.n[2];
  }
  set.texture_alignment = 0;
  plane_s wall = MakePlane(-1, 0, 0, 0);
  float s[3], t[3], whole[3][3];
  // Returns the shade of the wall's direction and fills the two axes: s runs along +y and t down
  // along z.
  EXPECT_EQ(TextureAxisFromPlane(&wall, s, t), 0.6f);
  EXPECT_EQ(s[1], 1.0f);
  EXPECT_EQ(t[2], -1.0f);
  // Row 0 holds the direction of the wall, rows 1 and 2 the same s and t axes as above.
  TextureAxisFromPlaneEx(&wall, whole);
  EXPECT_EQ(whole[0][0], -1.0f);
  EXPECT_EQ(whole[1][1], 1.0f);
  EXPECT_EQ(whole[2][2], -1.0f);
}

TEST(TextureAxes, CoordinatesTable) {
  // The projection along an axis is divided by the scale, then the shift is added. Scaled: 16 / 2
  // = 8 and -32 / 0.5 = -64. Shifted: 16 + 3 = 19 and -32 - 5 = -37. A turn of 90 degrees moves
  // the 16 from s to t.
  struct Case {
    const char* what;
    float normal[3];
    float point[3];
    float shift[2], rotate, scale[2];
    float s, t;
  } cases[] = {
      {"floor", {0, 0, 1}, {16, 32, 64}, {0, 0}, 0, {1, 1}, 16, -32},
      {"west wall", {1, 0, 0}, {0, 8, 24}, {0, 0}, 0, {1, 1}, 8, -24},
      {"scaled", {0, 0, 1}, {16, 32, 64}, {0, 0}, 0, {2, 0.5f}, 8, -64},
      {"shifted", {0, 0, 1}, {16, 32, 64}, {3, -5}, 0, {1, 1}, 19, -37},
      {"rotated 90", {0, 0, 1}, {16, 0, 0}, {0, 0}, 90, {1, 1}, 0, 16},
  };
  for (const Case& c : cases) {
    face_s f = Face(c.normal[0], c.normal[1], c.normal[2], 0);
    f.texdef.shift[0] = c.shift[0], f.texdef.shift[1] = c.shift[1];
    f.texdef.rotate = c.rotate;
    f.texdef.scale[0] = c.scale[0], f.texdef.scale[1] = c.scale[1];
    // The last two floats are where the projection writes s and t.
    float p[5] = {c.point[0], c.point[1], c.point[2], 0, 0};
    float s_axis[3], t_axis[3];
    TextureAxisFromPlane(&f.plane, s_axis, t_axis);
    TextureProjectPoint(p, s_axis, t_axis, &f.texdef);
    EXPECT_NEAR(p[3], c.s, 1e-5) << c.what;
    EXPECT_NEAR(p[4], c.t, 1e-5) << c.what;
  }
  // A stored scale of 0 reads as 1 and is written back as 1.
  face_s f = Face(0, 0, 1, 0);
  f.texdef.scale[0] = 0;
  f.texdef.scale[1] = 0;
  float p[5] = {16, 32, 0, 0, 0};
  float s_axis[3], t_axis[3];
  TextureAxisFromPlane(&f.plane, s_axis, t_axis);
  TextureProjectPoint(p, s_axis, t_axis, &f.texdef);
  EXPECT_EQ(p[3], 16);
  EXPECT_EQ(f.texdef.scale[0], 1.0f);
  EXPECT_EQ(f.texdef.scale[1], 1.0f);
}
