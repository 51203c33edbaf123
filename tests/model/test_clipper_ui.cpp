// test_clipper_ui.cpp -- clip clicks on the current map: points on the grid at the eye's depth, a click on a placed
// point standing it up by the new-brush height and back, the full set starting over in both
// modes, and the plane's orientation with and without automatic flipping.
#include "core/settings.h"
#include "model/vecmath.h"
#include "picktest.h"
#include "views/xyview.h"
#include <gtest/gtest.h>

namespace {

// The picking level in map slot 0, current and open, with the plan views' eye at the origin.
struct ClipLevel : SlotPickMap {
  ClipLevel() : grid(set.gridsize, 8), mode(set.clipper_mode, 0), flip(set.clipper_autoflip, 0) {
    xy_eye[0] = xy_eye[1] = xy_eye[2] = 0;
    float base[3] = {0, 0, 0}, top[3] = {64, 64, 48};
    m.setCurrentMinZ(base);
    m.setCurrentMaxZ(top);
  }
  // A click in a view of type 0 top, 1 side, 2 front.
  void click(int viewType, float u, float v) {
    int h, vv, d;
    GetAxes(viewType, &h, &vv, &d);
    float plan[2] = {u, v};
    m.clipper.XYClick(plan, h, vv, d);
  }
  void expectPoint(int i, float x, float y, float z) {
    EXPECT_EQ(m.clipper.points[i][0], x) << "point " << i;
    EXPECT_EQ(m.clipper.points[i][1], y) << "point " << i;
    EXPECT_EQ(m.clipper.points[i][2], z) << "point " << i;
  }
  SettingScope<int> grid, mode, flip;
};

}  // namespace

TEST(ClipClick, ADepthToggleOnAPlacedPoint) {
  ClipLevel level;
  Clipper& c = level.m.clipper;
  level.click(0, 10, -3);
  ASSERT_EQ(c.num_points, 1);
  EXPECT_EQ(c.current_point, 0);
  level.expectPoint(0, 8, 0, 0);
  // The eye depth is on the grid: up by top - base, then back to the eye.
  level.click(0, 11, 2);
  EXPECT_EQ(c.num_points, 1);
  level.expectPoint(0, 8, 0, 48);
  level.click(0, 6, -1);
  level.expectPoint(0, 8, 0, 0);

  // Off the grid the point sits at the snapped eye depth, and a second click leaves it there.
  c.hide();
  xy_eye[2] = 3;
  level.click(0, 40, 40);
  level.expectPoint(0, 40, 40, 0);
  level.click(0, 40, 40);
  EXPECT_EQ(c.num_points, 1);
  level.expectPoint(0, 40, 40, 0);

  // The front view takes its depth from the eye's y.
  c.hide();
  xy_eye[1] = -21;
  level.click(2, 17, 30);
  level.expectPoint(0, 16, -24, 32);

  // Without a map a click places nothing.
  set.map_open = 0;
  level.click(0, 100, 100);
  EXPECT_EQ(c.num_points, 1);
}

TEST(ClipClick, AFullSetStartsOver) {
  ClipLevel level;
  Clipper& c = level.m.clipper;
  struct Case {
    int mode, clicks, count, first;  // the count after the clicks and where p0 then stands on x
  } cases[] = {{0, 3, 3, 0}, {0, 4, 1, 96}, {1, 2, 2, 0}, {1, 3, 1, 64}, {2, 3, 3, 0}};
  for (const Case& k : cases) {
    c.hide();
    set.clipper_mode = k.mode;
    for (int i = 0; i < k.clicks; i++) level.click(0, 32.0f * i, i == 1 ? 32.0f : 0.0f);
    EXPECT_EQ(c.num_points, k.count) << k.mode << " " << k.clicks;
    EXPECT_EQ(c.points[0][0], k.first) << k.mode << " " << k.clicks;
    EXPECT_EQ(c.current_point, k.count - 1);
  }
  // Two-point mode chosen while three points stand: the next click starts over.
  c.hide();
  set.clipper_mode = 0;
  for (int i = 0; i < 3; i++) level.click(0, 32.0f * i, i == 1 ? 32.0f : 0.0f);
  set.clipper_mode = 1;
  level.click(0, -64, -64);
  EXPECT_EQ(c.num_points, 1);
  level.expectPoint(0, -64, -64, 0);
}

TEST(ClipClick, ThePlaneIsOriented) {
  ClipLevel level;
  Clipper& c = level.m.clipper;
  // Without automatic flipping only the view along y swaps its first two points.
  for (int type : {0, 1, 2}) {
    c.hide();
    level.click(type, 0, 0);
    level.click(type, 64, 0);
    bool swapped = type == 2;
    EXPECT_EQ(c.points[0][type == 1 ? 1 : 0], swapped ? 64 : 0) << type;
    EXPECT_EQ(c.current_point, swapped ? 0 : 1) << type;
  }

  // With it, the normal of p0, p1 and the stand-by point 32 above p1 is +y here: a selection on
  // the +y side swaps the points so that it points away.
  set.clipper_autoflip = 1;
  SetBrush* b = level.Box(level.m.world, -16, 84, -16, 16, 116, 16);
  b->setSelected(true);
  for (float side : {100.0f, -100.0f}) {
    float lo[3] = {-16, side - 16, -16}, hi[3] = {16, side + 16, 16};
    b->setMins(lo, hi);
    c.hide();
    level.click(0, 0, 0);
    level.click(0, 64, 0);
    EXPECT_EQ(c.num_points, 2);
    level.expectPoint(2, 64, 0, 32);
    bool swapped = side > 0;
    EXPECT_EQ(c.points[0][0], swapped ? 64 : 0) << side;
    EXPECT_EQ(c.current_point, swapped ? 0 : 1) << side;
  }
  // A third point in the front view: the plane faces away from the selection at +y.
  float lo[3] = {-16, 84, -16}, hi[3] = {16, 116, 16};
  b->setMins(lo, hi);
  c.hide();
  level.click(2, 0, 0);
  level.click(2, 64, 0);
  level.click(2, 0, 64);
  ASSERT_EQ(c.num_points, 3);
  EXPECT_EQ(c.current_point, 0) << "flipped";
  float a[3], e[3], n[3];
  VectorSubtract(c.points[0], c.points[1], a);
  VectorSubtract(c.points[2], c.points[1], e);
  CrossProduct(a, e, n);
  EXPECT_LT(n[1], 0) << "the normal points to -y, away from the brush";
}
