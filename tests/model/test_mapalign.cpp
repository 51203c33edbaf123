// test_mapalign.cpp -- the selection aligned along one axis by its tops, centres or bottoms, and
// the top and bottom faces of selected brushes moved by a grid step.
#include "core/settings.h"
#include "docfixture.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/mapalign.h"
#include "modeltest.h"
#include <gtest/gtest.h>

namespace {

// An empty document with a world entity that is current.
struct Level {
  ModelLog log;
  TestDocument doc;
  map& m = *doc.New();
};

TEST(MapAlign, EachBoundAlongEachAxis) {
  // a and b are selected, c is not: c never moves, and the axes not named stay as they were.
  struct Case {
    int axis, bound;
    float a0, a1, b0, b1;
  } cases[] = {
      {0, ALIGN_MAX, 68, 132, 100, 132},  {0, ALIGN_MIN, 0, 64, 0, 32},     {0, ALIGN_CENTER, 34, 98, 50, 82},
      {1, ALIGN_MAX, 50, 82, 50, 82},     {1, ALIGN_MIN, 0, 32, 0, 32},     {1, ALIGN_CENTER, 25, 57, 25, 57},
      {2, ALIGN_MAX, 0, 64, 48, 64},      {2, ALIGN_MIN, 0, 64, 0, 16},     {2, ALIGN_CENTER, 0, 64, 24, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << k.axis << " bound " << k.bound);
    Level level;
    SetBrush* a = AddWallBox(level.m.world, 0, 0, 0, 64, 32, 64, true);
    SetBrush* b = AddWallBox(level.m.world, 100, 50, 16, 132, 82, 32, true);
    SetBrush* c = AddWallBox(level.m.world, -300, -300, -300, -200, -200, -200, false);
    float aMins[3] = {a->mins[0], a->mins[1], a->mins[2]}, bMins[3] = {b->mins[0], b->mins[1], b->mins[2]};
    Map_AlignSelection(&level.m, k.axis, k.bound);
    EXPECT_FLOAT_EQ(a->mins[k.axis], k.a0);
    EXPECT_FLOAT_EQ(a->maxs[k.axis], k.a1);
    EXPECT_FLOAT_EQ(b->mins[k.axis], k.b0);
    EXPECT_FLOAT_EQ(b->maxs[k.axis], k.b1);
    for (int i = 0; i < 3; i++) {
      if (i == k.axis) continue;
      EXPECT_FLOAT_EQ(a->mins[i], aMins[i]);
      EXPECT_FLOAT_EQ(b->mins[i], bMins[i]);
    }
    EXPECT_FLOAT_EQ(c->mins[0], -300);
    EXPECT_FLOAT_EQ(c->maxs[2], -200);
    EXPECT_EQ(level.m.modified, 1);
  }
}

TEST(MapAlign, NoSelectionChangesNothing) {
  Level level;
  SetBrush* a = AddWallBox(level.m.world, 0, 0, 0, 64, 32, 64, false);
  level.m.modified = 0;
  Map_AlignSelection(&level.m, 2, ALIGN_MAX);
  EXPECT_FLOAT_EQ(a->maxs[2], 64);
  EXPECT_EQ(level.m.modified, 0);
}

TEST(MapAlign, TopAndBottomFacesMoveByOneGridStep) {
  struct Case {
    int direction;
    bool top;
    float z0, z1;
  } cases[] = {
      {+1, true, 0, 72},
      {-1, true, 0, 56},
      {+1, false, 8, 64},
      {-1, false, -8, 64},
  };
  SettingScope<int> grid(set.gridsize, 8);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.direction << (k.top ? " top" : " bottom"));
    Level level;
    SetBrush* box = AddWallBox(level.m.world, 0, 0, 0, 64, 64, 64, true);
    SetBrush* other = AddWallBox(level.m.world, 100, 0, 0, 164, 64, 64, false);
    Map_MoveZFaces(&level.m, k.direction, k.top);
    EXPECT_FLOAT_EQ(box->mins[2], k.z0);
    EXPECT_FLOAT_EQ(box->maxs[2], k.z1);
    // The sides keep their place; the unselected brush does not move.
    EXPECT_FLOAT_EQ(box->mins[0], 0);
    EXPECT_FLOAT_EQ(box->maxs[1], 64);
    EXPECT_FLOAT_EQ(other->mins[2], 0);
    EXPECT_FLOAT_EQ(other->maxs[2], 64);
  }
}

TEST(MapAlign, ABrushLoweredOntoItsBottomIsDeleted) {
  SettingScope<int> grid(set.gridsize, 8);
  Level level;
  AddWallBox(level.m.world, 0, 0, 0, 64, 64, 8, true);
  AddWallBox(level.m.world, 100, 0, 0, 164, 64, 64, false);
  Map_MoveZFaces(&level.m, -1, true);
  EXPECT_EQ(level.m.world->numobjects, 1);
}

}  // namespace
