// test_mapshape.cpp -- the selection reshaped in the document: the tall, short and sized brush,
// the subtraction of the selected brushes from the other brushes of the current entity, rooms
// and extrusion.
#include "core/settings.h"
#include "docfixture.h"
#include "model/ent.h"
#include "model/map.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

SetBrush* AddBox(Entity* e, float x0, float y0, float z0, float x1, float y1, float z1, bool selected) {
  return AddWallBox(e, x0, y0, z0, x1, y1, z1, selected);
}

Entity* AddEntity(map& m, const char* classname) {
  Entity* e = new Entity;
  e->setKey("classname", classname);
  e->setModifiable(true);
  m.addObject(e);
  return e;
}

// An empty document with a world entity that is current.
struct Level {
  ModelLog log;
  TestDocument doc;
  map& m = *doc.New();
};

float Volume(Entity* e, bool selected) {
  float v = 0;
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
    if (b->IsSelected() == selected)
      v += (b->maxs[0] - b->mins[0]) * (b->maxs[1] - b->mins[1]) * (b->maxs[2] - b->mins[2]);
  return v;
}

TEST(MapShape, HeightOfTheSelectedBrush) {
  struct Case {
    const char* name;
    void (*op)(map&);
    float lo, hi;
  } cases[] = {
      {"tall", [](map& m) { m.tallBrush(); }, -4032, 4032},
      {"short", [](map& m) { m.shortBrush(); }, 0, 16},
      {"sized", [](map& m) { m.sizeBrush(40); }, 8, 48},
  };
  for (const Case& k : cases) {
    Level level;
    Entity* door = AddEntity(level.m, "func_door");
    SetBrush* seed = AddBox(door, 0, 16, 8, 64, 48, 72, true);
    seed->group = 3;
    level.m.current_entity = door;
    k.op(level.m);
    EXPECT_EQ(door->numobjects, 0) << k.name;
    ASSERT_EQ(level.m.world->numobjects, 1) << k.name;
    SetBrush* b = level.m.world->objects.next;
    EXPECT_EQ(b->mins[0], 0) << k.name;
    EXPECT_EQ(b->maxs[1], 48) << k.name;
    EXPECT_EQ(b->mins[2], k.lo) << k.name;
    EXPECT_EQ(b->maxs[2], k.hi) << k.name;
    EXPECT_EQ(b->group, 3) << k.name;
    EXPECT_EQ(b->parent, level.m.world) << k.name;
    EXPECT_STREQ(b->texturedef()->name, "WALL") << k.name;
    EXPECT_TRUE(b->IsSelected()) << k.name;
    EXPECT_EQ(level.m.modified, 1) << k.name;
  }
  // Two selected brushes: nothing changes, the document stays unmodified.
  Level level;
  AddBox(level.m.world, 0, 0, 0, 64, 64, 64, true);
  AddBox(level.m.world, 64, 0, 0, 128, 64, 64, true);
  level.m.modified = 0;
  level.m.shortBrush();
  EXPECT_EQ(level.m.world->numobjects, 2);
  EXPECT_EQ(level.m.world->objects.next->maxs[2], 64);
  EXPECT_EQ(level.m.modified, 0);
}

// A cutter through the middle of a slab leaves its two ends; a brush it misses and the brushes of
// other entities stay as they were; the cutter stays, selected.
TEST(MapShape, SubtractCutsTheSelectionOut) {
  Level level;
  AddBox(level.m.world, 0, 0, 0, 128, 64, 64, false);
  AddBox(level.m.world, 512, 0, 0, 576, 64, 64, false);
  AddBox(level.m.world, 32, -16, -16, 96, 80, 80, true);
  Entity* door = AddEntity(level.m, "func_door");
  AddBox(door, 0, 0, 0, 128, 64, 64, false);

  level.m.subtractSelection();
  Entity* w = level.m.world;
  ASSERT_EQ(w->numobjects, 4);
  EXPECT_EQ(Volume(w, true), 64.0f * 96 * 96);
  EXPECT_EQ(Volume(w, false), 64.0f * 64 * 64 + 64.0f * 64 * 64);
  int ends = 0, missed = 0;
  for (SetBrush* b = w->objects.next; b != &w->objects; b = b->next) {
    if (b->IsSelected()) continue;
    if ((b->mins[0] == 0 && b->maxs[0] == 32) || (b->mins[0] == 96 && b->maxs[0] == 128)) ends++;
    if (b->mins[0] == 512 && b->maxs[0] == 576) missed++;
    EXPECT_EQ(b->parent, w);
  }
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(door->numobjects, 1);
  EXPECT_EQ(Volume(door, false), 128.0f * 64 * 64);
  EXPECT_EQ(level.m.modified, 1);
}

// A brush entity keeps its place while its cutters remain in it, even when nothing else is left.
TEST(MapShape, SubtractKeepsTheEntityOfItsCutters) {
  Level level;
  Entity* door = AddEntity(level.m, "func_door");
  AddBox(door, 16, 16, 16, 48, 48, 48, false);
  AddBox(door, 0, 0, 0, 64, 64, 64, true);
  level.m.current_entity = door;
  int before = level.m.numentities;
  level.m.subtractSelection();
  EXPECT_EQ(level.m.numentities, before);
  ASSERT_EQ(door->numobjects, 1);
  EXPECT_TRUE(door->objects.next->IsSelected());
  EXPECT_EQ(level.m.current_entity, door);
  EXPECT_FALSE(door->empty_flag);
  level.m.cleanUpInvalidObjects();
  EXPECT_TRUE(level.m.lookForEntity(door));

  // Nothing selected: nothing happens.
  Level empty;
  AddBox(empty.m.world, 0, 0, 0, 64, 64, 64, false);
  empty.m.modified = 0;
  empty.m.subtractSelection();
  EXPECT_EQ(empty.m.world->numobjects, 1);
  EXPECT_EQ(empty.m.modified, 0);
}

// ==========================================================================
// Rooms and extrusion
// ==========================================================================

struct Box {
  float lo[3], hi[3];
  bool operator==(const Box& o) const {
    for (int i = 0; i < 3; i++)
      if (lo[i] != o.lo[i] || hi[i] != o.hi[i]) return false;
    return true;
  }
};

std::vector<Box> Boxes(Entity* e) {
  std::vector<Box> boxes;
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
    Box x;
    for (int i = 0; i < 3; i++) x.lo[i] = b->mins[i], x.hi[i] = b->maxs[i];
    boxes.push_back(x);
  }
  return boxes;
}

// Six walls meet at the box's edges: along each axis the room measures 80, the edge blocks stay
// empty, and every wall keeps the seed's texture and group.
TEST(MapShape, RoomWallsAroundTheBox) {
  SettingScope<int> grid(set.gridsize, 8), ask(set.query_wall_width, 0);
  Level level;
  SetBrush* seed = AddBox(level.m.world, 0, 0, 0, 64, 64, 64, true);
  seed->group = 2;
  level.m.makeRoom();
  std::vector<Box> walls = Boxes(level.m.world);
  const Box expected[] = {
      {{-8, 0, 0}, {0, 64, 64}}, {{64, 0, 0}, {72, 64, 64}}, {{0, -8, 0}, {64, 0, 64}},
      {{0, 64, 0}, {64, 72, 64}}, {{0, 0, 64}, {64, 64, 72}}, {{0, 0, -8}, {64, 64, 0}},
  };
  ASSERT_EQ(walls.size(), 6u);
  for (const Box& b : expected) EXPECT_NE(std::find(walls.begin(), walls.end(), b), walls.end());
  for (SetBrush* b = level.m.world->objects.next; b != &level.m.world->objects; b = b->next) {
    EXPECT_EQ(b->group, 2);
    EXPECT_STREQ(b->texturedef()->name, "WALL");
    EXPECT_FALSE(b->IsSelected());  // the next Subtract or added brush must not take them along
  }
  EXPECT_EQ(level.m.modified, 1);
}

// The thickness must lie in 1 .. 1024 (the typed one is tested with the command).
TEST(MapShape, RoomWithoutAThicknessChangesNothing) {
  for (int size : {0, 2048}) {
    SettingScope<int> grid(set.gridsize, size), ask(set.query_wall_width, 0);
    for (void (map::*op)() : {&map::makeRoom, &map::extrudeRoom}) {
      Level level;
      AddBox(level.m.world, 0, 0, 0, 64, 64, 64, true);
      level.m.modified = 0;
      (level.m.*op)();
      EXPECT_EQ(level.m.world->numobjects, 1) << size;
      EXPECT_EQ(level.m.modified, 0) << size;
    }
  }
}

// One valid wall per face, as thick as the grid, outside the seed, which goes.
TEST(MapShape, ExtrudedRoomOneWallPerFace) {
  SettingScope<int> grid(set.gridsize, 16), ask(set.query_wall_width, 0);
  Level level;
  AddBox(level.m.world, 0, 0, 0, 64, 64, 64, true);
  level.m.extrudeRoom();
  std::vector<Box> walls = Boxes(level.m.world);
  ASSERT_EQ(walls.size(), 6u);
  for (SetBrush* b = level.m.world->objects.next; b != &level.m.world->objects; b = b->next) EXPECT_FALSE(b->IsInvalid());
  EXPECT_NE(std::find(walls.begin(), walls.end(), Box{{0, 0, 64}, {64, 64, 80}}), walls.end());
  EXPECT_NE(std::find(walls.begin(), walls.end(), Box{{-16, 0, 0}, {0, 64, 64}}), walls.end());
}

// extrude_depth 0 takes the grid; the seed stays, deselected, and only the new brush is selected
// with its outer face current.
TEST(MapShape, ExtrudedFaceGrowsFromTheCurrentFace) {
  SettingScope<int> grid(set.gridsize, 16), depth(set.extrude_depth, 0);
  Level level;
  SetBrush* seed = AddBox(level.m.world, 0, 0, 0, 64, 64, 64, true);
  for (face_s* f = seed->faces.next; f != &seed->faces; f = f->next)
    if (f->plane.normal[2] > 0.5f) seed->current_face = f;
  level.m.extrudeFace();
  ASSERT_EQ(level.m.world->numobjects, 2);
  SetBrush* grown = level.m.world->objects.next;
  EXPECT_TRUE(Box({{0, 0, 64}, {64, 64, 80}}) == Boxes(level.m.world)[0]);
  EXPECT_TRUE(grown->IsSelected());
  EXPECT_FALSE(seed->IsSelected());
  ASSERT_NE(grown->current_face, nullptr);
  EXPECT_GT(grown->current_face->plane.normal[2], 0.5f);
  EXPECT_EQ(seed->maxs[2], 64);
}

}  // namespace
