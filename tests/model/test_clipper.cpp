// test_clipper.cpp -- the clipper without a current map: forgetting and flipping the points, picking one within five
// pixels at the view's scale, moving one or all slots, and the cutting face the points define.
#include "core/settings.h"
#include "model/clipper.h"
#include "model/face.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

Clipper Placed(int count, std::initializer_list<std::initializer_list<float>> pts) {
  Clipper c;
  int i = 0;
  for (auto& p : pts) {
    int k = 0;
    for (float x : p) c.points[i][k++] = x;
    i++;
  }
  c.num_points = count;
  return c;
}

}  // namespace

TEST(Clipper, HideAndFlip) {
  Clipper none;
  EXPECT_FALSE(none.hide());
  none.flipNormal();
  EXPECT_EQ(none.points[0][0], 0);

  Clipper two = Placed(2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  two.flipNormal();
  EXPECT_EQ(two.points[0][0], 4);
  EXPECT_EQ(two.points[1][0], 1);
  EXPECT_EQ(two.points[2][0], 7) << "the unplaced slot stays";

  Clipper three = Placed(3, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  three.flipNormal();
  EXPECT_EQ(three.points[0][2], 9);
  EXPECT_EQ(three.points[1][2], 6);
  EXPECT_EQ(three.points[2][2], 3);
  EXPECT_TRUE(three.hide());
  EXPECT_EQ(three.num_points, 0);
  EXPECT_FALSE(three.hide());
}

// Five pixels at scale 1 are five units, at scale 2 two and a half; only placed points count.
TEST(Clipper, PickingWithinFivePixels) {
  SettingScope<float> scale(set.scale, 1.0f);
  struct Case {
    float scale, u, v;
    int expected;  // the picked point, -1 none
  } cases[] = {
      {1, 16, 8, 0}, {1, 19, 12, 0}, {1, 20, 12, -1}, {1, 64, 3, 1},
      {2, 18, 9, 0}, {2, 19, 10, -1}, {1, 32, 32, -1},
  };
  for (const Case& k : cases) {
    // Top view: u on x, v on y. The third slot holds a point that is not placed.
    Clipper c = Placed(2, {{16, 8, 0}, {64, 0, 0}, {32, 32, 0}});
    c.current_point = 2;
    set.scale = k.scale;
    float plan[2] = {k.u, k.v};
    bool found = c.XYDrag(plan, 0, 1, 0);
    EXPECT_EQ(found, k.expected >= 0) << k.scale << " " << k.u << " " << k.v;
    EXPECT_EQ(c.current_point, k.expected >= 0 ? k.expected : 2);
    Clipper w = Placed(2, {{16, 8, 0}, {64, 0, 0}, {32, 32, 0}});
    EXPECT_EQ(w.XYDragWhole(plan, 0, 1, 0), found);
  }
  // A front view picks on x and z.
  Clipper c = Placed(1, {{16, 500, 40}});
  float plan[2] = {17, 41};
  EXPECT_TRUE(c.XYDrag(plan, 0, 2, 2));
}

TEST(Clipper, DragMovesOnePointOrEverySlot) {
  Clipper c = Placed(1, {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}});
  c.DragCallBack(8, -16, 1, 0, 2);
  EXPECT_EQ(c.points[1][0], 18);
  EXPECT_EQ(c.points[1][1], 10);
  EXPECT_EQ(c.points[1][2], -6);
  EXPECT_EQ(c.points[0][0], 0);
  c.DragCallBack(1, 2, -1, 1, 2);
  for (int i = 0; i < 3; i++) EXPECT_EQ(c.points[i][0], i == 1 ? 18 : 10 * i) << i;
  EXPECT_EQ(c.points[0][1], 1);
  EXPECT_EQ(c.points[2][1], 21) << "unplaced slots move too";
  EXPECT_EQ(c.points[2][2], 22);
}

TEST(Clipper, FaceThroughThePoints) {
  ModelLog log;
  face_s f;
  memset(&f, 0, sizeof(f));
  EXPECT_FALSE(Placed(0, {}).getFace(&f));
  EXPECT_FALSE(Placed(1, {{1, 2, 3}}).getFace(&f));
  EXPECT_FALSE(Placed(3, {{0, 0, 0}, {8, 8, 8}, {16, 16, 16}}).getFace(&f)) << "on one line";
  EXPECT_FALSE(Placed(3, {{4, 4, 4}, {4, 4, 4}, {0, 8, 0}}).getFace(&f));

  Clipper three = Placed(3, {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(three.getFace(&f));
  for (int i = 0; i < 9; i++) EXPECT_EQ(f.planepts[i / 3][i % 3], three.points[i / 3][i % 3]);
  EXPECT_TRUE(log.empty());

  // Two points without a plan view: the third stands 16 above the first in z, and stays.
  Clipper two = Placed(2, {{0, 0, 8}, {64, 0, 8}, {99, 99, 99}});
  ASSERT_TRUE(two.getFace(&f));
  EXPECT_EQ(two.num_points, 2);
  EXPECT_EQ(two.points[2][0], 0);
  EXPECT_EQ(two.points[2][1], 0);
  EXPECT_EQ(two.points[2][2], 24);
  EXPECT_EQ(f.planepts[2][2], 24);
  EXPECT_TRUE(log.has("Clipper::getFace: xy is null"));
}

TEST(Clipper, SetFromAFaceTakesItsThreePoints) {
  Clipper c = Placed(1, {{5, 5, 5}});
  c.current_point = 2;
  face_s f = {};
  const float pts[3][3] = {{0, 0, 64}, {0, 64, 64}, {64, 64, 64}};
  for (int i = 0; i < 3; i++) VectorCopy(pts[i], f.planepts[i]);
  c.setFromFace(&f);
  EXPECT_EQ(c.num_points, 3);
  EXPECT_EQ(c.current_point, 0);
  EXPECT_EQ(memcmp(c.points, pts, sizeof(pts)), 0);
  face_s back = {};
  EXPECT_TRUE(c.getFace(&back));
  for (int i = 0; i < 9; i++) EXPECT_EQ(back.planepts[i / 3][i % 3], pts[i / 3][i % 3]);
}
