// test_clipper_cut.cpp -- the clipper cutting the current map's selection: carve keeps the part behind the plane, split
// makes a second brush of the part in front; the points go unless they are to stay.
#include "core/settings.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// The picking level in map slot 0, current and open, with a clip plane z = 32 facing up.
struct CutLevel : SlotPickMap {
  CutLevel() : stay(set.clippers_stay, 0) { plane(32, true); }
  ~CutLevel() { splitSelect = true; }
  void plane(float z, bool up) {
    const float pts[3][3] = {{0, 0, z}, {0, 64, z}, {64, 64, z}};
    memcpy(m.clipper.points, pts, sizeof(pts));
    if (!up) {
      memcpy(m.clipper.points[0], pts[2], sizeof(pts[2]));
      memcpy(m.clipper.points[2], pts[0], sizeof(pts[0]));
    }
    m.clipper.num_points = 3;
  }
  SetBrush* cube(Entity* e) {
    SetBrush* b = Box(e, 0, 0, 0, 64, 64, 64);
    b->setSelected(true);
    return b;
  }
  SettingScope<int> stay;
};

}  // namespace

TEST(ClipperCut, CarveKeepsThePartBehindThePlane) {
  CutLevel level;
  SetBrush* b = level.cube(level.m.world);
  SetBrush* other = level.Box(level.m.world, 100, 0, 0, 164, 64, 64);
  level.m.clipper.carve();
  EXPECT_EQ(b->maxs[2], 32);
  EXPECT_EQ(b->CountFaces(), 6);
  EXPECT_EQ(other->maxs[2], 64) << "an unselected brush is not cut";
  EXPECT_EQ(level.m.world->numobjects, 2);
  EXPECT_EQ(level.m.clipper.num_points, 0) << "the points are forgotten";

  // With clippers_stay on the points outlive the cut.
  set.clippers_stay = 1;
  level.plane(16, true);
  level.m.clipper.carve();
  EXPECT_EQ(b->maxs[2], 16);
  EXPECT_EQ(level.m.clipper.num_points, 3);
}

TEST(ClipperCut, NothingWithoutAPlaneOrOutsideABrushEntity) {
  CutLevel level;
  Entity* light = level.Add("light", false);
  SetBrush* box = level.cube(light);
  SetBrush* b = level.cube(level.m.world);
  level.m.clipper.num_points = 1;
  level.m.clipper.carve();
  EXPECT_EQ(b->maxs[2], 64) << "one point is no plane";

  level.plane(32, true);
  level.m.clipper.split(true);
  EXPECT_EQ(b->maxs[2], 32);
  EXPECT_EQ(box->maxs[2], 64) << "a point entity's box is not cut";
  EXPECT_EQ(light->numobjects, 1);
}

TEST(ClipperCut, SplitMakesTwoBrushes) {
  for (bool keepBoth : {true, false}) {
    CutLevel level;
    Entity* door = level.Add("func_door", true);
    SetBrush* b = level.cube(door);
    level.m.clipper.split(keepBoth);
    ASSERT_EQ(door->numobjects, 2) << keepBoth;
    SetBrush* piece = door->objects.next;
    ASSERT_NE(piece, b);
    EXPECT_EQ(piece->parent, door);
    EXPECT_EQ(b->mins[2], 0);
    EXPECT_EQ(b->maxs[2], 32);
    EXPECT_EQ(piece->mins[2], 32);
    EXPECT_EQ(piece->maxs[2], 64);
    EXPECT_EQ(b->CountFaces(), 6);
    EXPECT_EQ(piece->CountFaces(), 6);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(piece->IsSelected(), keepBoth);
    EXPECT_EQ(level.m.clipper.num_points, 0);
  }
}

// A plane that misses the brush leaves its solid whole, in one brush, whichever way it faces.
TEST(ClipperCut, SplitByAPlaneThatMisses) {
  for (bool up : {true, false}) {
    CutLevel level;
    level.cube(level.m.world);
    level.plane(100, up);
    level.m.clipper.split(true);
    ASSERT_EQ(level.m.world->numobjects, 1) << up;
    SetBrush* left = level.m.world->objects.next;
    EXPECT_FALSE(left->IsInvalid());
    EXPECT_EQ(left->mins[2], 0);
    EXPECT_EQ(left->maxs[2], 64);
    EXPECT_EQ(left->CountFaces(), 6);
  }
}

// A brush at the face limit is not split into two copies of itself.
TEST(ClipperCut, SplitRefusedAtTheFaceLimit) {
  ModelLog log;
  CutLevel level;
  SetBrush* b = level.cube(level.m.world);
  face_s* top = b->faces.next;
  while (b->num_faces < MAX_FACES_ON_BRUSH) {
    face_s* f = NewFace();
    memcpy(f->planepts, top->planepts, sizeof(f->planepts));
    b->addObject(f);
  }
  b->calcWindings();
  level.m.clipper.split(true);
  EXPECT_TRUE(log.has("Brush with too many faces..."));
  EXPECT_EQ(level.m.world->numobjects, 1);
  EXPECT_EQ(b->maxs[2], 64);
}
