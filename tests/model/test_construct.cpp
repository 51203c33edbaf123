// test_construct.cpp -- the constructions from a seed brush: stairs, wedges, arches, spheres, tubes, prisms, pyramids and
// light arrays; the typed rotation and scaling of the selection.
#include "core/settings.h"
#include "docfixture.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/winding.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::array<float, 9> Points;  // a face's three plane points

SetBrush* AddBox(Entity* e, float x0, float y0, float z0, float x1, float y1, float z1, bool selected = true) {
  return AddWallBox(e, x0, y0, z0, x1, y1, z1, selected);
}

// An empty document with a world entity that is current and one selected seed box in it.
struct Level {
  Level(float x0, float y0, float z0, float x1, float y1, float z1) {
    seed = AddBox(m.world, x0, y0, z0, x1, y1, z1);
    seed->group = 2;
    m.modified = 0;
  }
  // The brushes of the world other than the seed, in building order.
  std::vector<SetBrush*> made() const {
    std::vector<SetBrush*> list;
    for (SetBrush* b = m.world->objects.prev; b != &m.world->objects; b = b->prev)
      if (b != seed || !seedKept()) list.push_back(b);
    return list;
  }
  bool seedKept() const {
    for (SetBrush* b = m.world->objects.next; b != &m.world->objects; b = b->next)
      if (b == seed) return true;
    return false;
  }
  ModelLog log;
  TestDocument doc;
  map& m = *doc.New();
  SetBrush* seed;
};

// Every brush closes a solid: its windings build and none is flagged invalid; each carries the
// seed's group and texture and is selected.
void ExpectSound(const std::vector<SetBrush*>& brushes, const std::string& what) {
  for (SetBrush* b : brushes) {
    EXPECT_FALSE(b->IsInvalid()) << what;
    EXPECT_TRUE(b->IsSelected()) << what;
    EXPECT_EQ(b->group, 2) << what;
    EXPECT_STREQ(b->texturedef()->name, "WALL") << what;
    int closed = 0;
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) closed += f->w && f->w->numpoints >= 3;
    EXPECT_GE(closed, 4) << what;
  }
}

// The plane points of a brush's faces in the order they were added.
std::vector<Points> FacePoints(SetBrush* b) {
  std::vector<Points> list;
  for (face_s* f = b->faces.prev; f != &b->faces; f = f->prev) {
    Points p;
    for (int k = 0; k < 9; k++) p[k] = f->planepts[k / 3][k % 3];
    list.push_back(p);
  }
  return list;
}

std::array<float, 6> Bounds(SetBrush* b) {
  return {b->mins[0], b->mins[1], b->mins[2], b->maxs[0], b->maxs[1], b->maxs[2]};
}

// ==========================================================================
// Stairs, wedge, arch
// ==========================================================================

TEST(Construct, StairsOverTheirParameters) {
  struct Case {
    const char* name;
    int type, steps, width, gap, down, onX;
    float turns;
    int dist, apply;
    size_t brushes;
    int height;
    float firstTop, lastWidth;  // top of the first step; run length of the last (0: not checked)
  } cases[] = {
      {"regular", 0, 4, 64, 0, 0, 0, 2, 20, 1, 4, 32, 32, 64},
      {"one step builds two", 0, 1, 64, 0, 0, 0, 2, 20, 1, 2, 64, 64, 64},
      {"gap cut to h - 1", 0, 4, 64, 100, 0, 0, 2, 20, 1, 4, 32, 1, 64},
      {"negative gap", 0, 4, 64, -5, 0, 0, 2, 20, 1, 4, 32, 32, 64},
      {"too wide a step", 0, 4, 1000, 0, 0, 0, 2, 20, 1, 4, 32, 32, 253},
      {"width below 1", 0, 4, -3, 0, 0, 0, 2, 20, 1, 4, 32, 32, 1},
      {"going down", 0, 4, 64, 0, 1, 0, 2, 20, 1, 4, 32, 128, 64},
      {"block", 2, 4, 64, 0, 0, 0, 2, 20, 1, 4, 32, 32, 64},
      {"block going down", 2, 4, 64, 0, 1, 0, 2, 20, 1, 4, 32, 128, 256},
      {"spiral", 1, 8, 32, 0, 0, 0, 1, 16, 1, 8, 16, 16, 0},
      {"spiral, centre beyond the sides: one unit deep", 1, 8, 32, 0, 0, 0, 4, 40, 1, 8, 16, 16, 1},
      {"preview", 0, 4, 64, 0, 0, 0, 2, 20, 0, 4, 32, 32, 64},
      {"unknown type", 7, 4, 64, 0, 0, 0, 2, 20, 1, 0, 32, 0, 0},
  };
  for (const Case& c : cases) {
    Level level(0, 0, 0, 64, 256, 128);
    int height = level.m.makeStairs(level.m.world, level.seed, c.apply, c.type, c.steps, c.width, c.gap, c.down,
                                    c.onX, c.turns, c.dist);
    EXPECT_EQ(height, c.height) << c.name;
    std::vector<SetBrush*> made = level.made();
    ASSERT_EQ(made.size(), c.brushes) << c.name;
    ExpectSound(made, c.name);
    bool built = c.apply && c.brushes;
    EXPECT_EQ(level.seedKept(), !built) << c.name;
    EXPECT_EQ(level.m.modified, built ? 1 : 0) << c.name;
    if (!c.brushes) continue;
    EXPECT_EQ(made.front()->maxs[2], c.firstTop) << c.name;
    if (c.lastWidth) {
      EXPECT_EQ(made.back()->maxs[1] - made.back()->mins[1], c.lastWidth) << c.name;
    }
  }
}

TEST(Construct, StairsGoldenSteps) {
  typedef std::array<float, 6> Box;
  // Regular and block stairs climb along +Y on a 64 x 256 x 128 seed, four steps 64 wide.
  const std::vector<Box> regular = {
      {0, 0, 0, 64, 64, 32}, {0, 64, 32, 64, 128, 64}, {0, 128, 64, 64, 192, 96}, {0, 192, 96, 64, 256, 128}};
  const std::vector<Box> block = {
      {0, 0, 0, 64, 256, 32}, {0, 64, 32, 64, 256, 64}, {0, 128, 64, 64, 256, 96}, {0, 192, 96, 64, 256, 128}};
  for (int type : {0, 2}) {
    Level level(0, 0, 0, 64, 256, 128);
    level.m.makeStairs(level.m.world, level.seed, 1, type, 4, 64, 0, 0, 0, 2, 20);
    std::vector<SetBrush*> made = level.made();
    ASSERT_EQ(made.size(), 4u);
    for (size_t i = 0; i < made.size(); i++) EXPECT_EQ(Bounds(made[i]), (type ? block : regular)[i]) << type << i;
  }

  // A spiral of four steps, one turn, 16 from the centre of a 128 x 128 x 64 seed: outer radius
  // 64, half width 16; the first step points along +Y, the second along +X.
  Level level(0, 0, 0, 128, 128, 64);
  level.m.makeStairs(level.m.world, level.seed, 1, 1, 4, 32, 0, 0, 0, 1, 16);
  std::vector<SetBrush*> made = level.made();
  ASSERT_EQ(made.size(), 4u);
  const std::vector<Points> first = {
      {48, 80, 16, 80, 80, 16, 48, 80, 0},    {80, 128, 16, 48, 128, 16, 80, 128, 0},
      {48, 128, 16, 48, 80, 16, 48, 128, 0},  {80, 80, 16, 80, 128, 16, 80, 80, 0},
      {48, 80, 16, 48, 128, 16, 80, 80, 16},  {80, 80, 0, 80, 128, 0, 48, 80, 0}};
  EXPECT_EQ(FacePoints(made[0]), first);
  const std::vector<Points> second = {
      {80, 80, 32, 80, 48, 32, 80, 80, 16},     {128, 48, 32, 128, 80, 32, 128, 48, 16},
      {128, 80, 32, 80, 80, 32, 128, 80, 16},   {80, 48, 32, 128, 48, 32, 80, 48, 16},
      {80, 80, 32, 128, 80, 32, 80, 48, 32},    {80, 48, 16, 128, 48, 16, 80, 80, 16}};
  EXPECT_EQ(FacePoints(made[1]), second);
}

TEST(Construct, WedgeOverItsAxes) {
  struct Case {
    int axis;
    bool flip;
    Points cut;
  } cases[] = {
      {0, false, {0, 0, 0, 64, 0, 64, 64, 64, 64}},
      {1, false, {0, 0, 0, 0, 64, 64, 64, 64, 64}},
      {2, false, {0, 0, 0, 64, 64, 0, 64, 64, 64}},
      {2, true, {64, 64, 0, 0, 0, 0, 64, 64, 64}},
  };
  float centreX[2] = {0, 0};
  for (const Case& c : cases) {
    Level level(0, 0, 0, 64, 64, 64);
    EXPECT_EQ(level.m.makeWedge(level.m.world, level.seed, 1, c.axis, c.flip), 0) << c.axis;
    std::vector<SetBrush*> made = level.made();
    ASSERT_EQ(made.size(), 1u) << c.axis;
    ExpectSound(made, "wedge");
    EXPECT_FALSE(level.seedKept());
    ASSERT_EQ(made[0]->num_faces, 7);
    EXPECT_EQ(FacePoints(made[0]).back(), c.cut) << c.axis;
    if (c.axis == 2) centreX[c.flip] = made[0]->center[0] - made[0]->center[1];
  }
  // The vertical diagonal keeps one half; flipped, the other.
  EXPECT_LT(centreX[0] * centreX[1], 0);

  // Two selected brushes, or none: refused, nothing changes.
  Level two(0, 0, 0, 64, 64, 64);
  AddBox(two.m.world, 100, 0, 0, 164, 64, 64);
  EXPECT_EQ(two.m.makeWedge(two.m.world, two.seed, 1, 0, false), 2);
  EXPECT_EQ(two.m.world->numobjects, 2);
  EXPECT_EQ(two.m.modified, 0);
  Level none(0, 0, 0, 64, 64, 64);
  EXPECT_EQ(none.m.makeWedge(none.m.world, nullptr, 1, 0, false), 2);
}

TEST(Construct, ArchOverItsParameters) {
  struct Case {
    const char* name;
    int stones, onX, percent, rect;
    float zTop;  // seed height
    int result;
    size_t brushes;
    float postWidth;
  } cases[] = {
      {"four stones", 4, 0, 25, 0, 128, 0, 6, 32},
      {"two stones build three", 2, 0, 25, 0, 128, 0, 5, 32},
      {"percent 50 uses 45", 4, 0, 50, 0, 128, 0, 6, 58},
      {"percent 1 uses 5", 4, 0, 1, 0, 128, 0, 6, 6},
      {"on the X axis", 4, 1, 25, 0, 128, 0, 6, 0},
      {"rectangular top", 4, 0, 25, 1, 128, 0, 6, 32},
      {"seed too low", 4, 0, 25, 0, 64, 1, 0, 0},
  };
  for (const Case& c : cases) {
    Level level(0, 0, 0, c.onX ? 32 : 128, c.onX ? 128 : 32, c.zTop);
    EXPECT_EQ(level.m.makeArch(level.m.world, level.seed, 1, c.stones, c.onX, c.percent, c.rect), c.result) << c.name;
    std::vector<SetBrush*> made = level.made();
    ASSERT_EQ(made.size(), c.brushes) << c.name;
    ExpectSound(made, c.name);
    EXPECT_EQ(level.seedKept(), c.brushes == 0) << c.name;
    if (c.postWidth) {
      EXPECT_EQ(made.back()->maxs[0] - made.back()->mins[0], c.postWidth) << c.name;
    }
    if (c.rect)
      for (size_t i = 0; i + 2 < made.size(); i++) {
        EXPECT_EQ(made[i]->num_faces, 9) << c.name;
        EXPECT_LE(made[i]->maxs[2], 128) << c.name;  // clipped to the seed's top
      }
  }
}

// Four stones of a 128-wide, 128-high arch with posts a quarter wide: inner radius 32, outer 64,
// springing at height 64.
TEST(Construct, ArchGoldenStone) {
  Level level(0, 0, 0, 128, 32, 128);
  ASSERT_EQ(level.m.makeArch(level.m.world, level.seed, 1, 4, 0, 25, 0), 0);
  std::vector<SetBrush*> made = level.made();
  ASSERT_EQ(made.size(), 6u);
  const std::vector<Points> first = {
      {41, 32, 87, 32, 32, 64, 32, 0, 64},  {19, 0, 109, 0, 0, 64, 0, 32, 64},  {19, 32, 109, 0, 32, 64, 32, 32, 64},
      {41, 0, 87, 32, 0, 64, 0, 0, 64},     {19, 32, 109, 41, 32, 87, 41, 0, 87}, {0, 0, 64, 32, 0, 64, 32, 32, 64}};
  EXPECT_EQ(FacePoints(made[0]), first);
  EXPECT_EQ(Bounds(made[4]), (std::array<float, 6>{0, 0, 0, 32, 32, 64}));
  EXPECT_EQ(Bounds(made[5]), (std::array<float, 6>{96, 0, 0, 128, 32, 64}));
}

// A preview into a scratch entity leaves the seed, the real map and its modified flag alone.
TEST(Construct, PreviewIntoAScratchEntity) {
  Level level(0, 0, 0, 128, 32, 128);
  Entity scratch;
  SetBrush* copy = level.seed->copy();
  copy->setParent(&scratch);
  scratch.addObject(copy);
  copy->calcWindings();
  EXPECT_EQ(level.m.makeArch(&scratch, copy, 0, 4, 0, 25, 0), 0);
  EXPECT_EQ(level.m.makeWedge(&scratch, copy, 0, 1, false), 0);
  EXPECT_EQ(level.m.makeStairs(&scratch, copy, 0, 0, 4, 64, 0, 0, 0, 2, 20), 32);
  EXPECT_EQ(scratch.numobjects, 1 + 6 + 1 + 4);
  EXPECT_TRUE(scratch.lookForBrush(copy));
  EXPECT_EQ(level.m.world->numobjects, 1);
  EXPECT_EQ(level.m.modified, 0);
  scratch.freeObjects(1);
}

// ==========================================================================
// Solids
// ==========================================================================

TEST(Construct, SolidsOverTheirParameters) {
  struct Case {
    const char* name;
    int (*build)(map&);
    size_t brushes;
    int faces;  // faces of the first brush (0: not checked)
  } cases[] = {
      {"sphere 5 x 5", [](map& m) { return m.makeSphere(5, 5, 100, 200, 0, 50); }, 25, 5},
      {"sphere, one vertical strip: two poles", [](map& m) { return m.makeSphere(5, 1, 100, 200, 0, 50); }, 0, 0},
      {"sphere 8 x 40: rings near the poles become poles", [](map& m) { return m.makeSphere(8, 40, 100, 200, 0, 50); },
       8 * 38, 5},
      {"sphere 99 x 99: a point table of thousands", [](map& m) { return m.makeSphere(99, 99, 1000, 1100, 0, 50); },
       93 * 99, 5},
      {"sphere from the seed", [](map& m) { return m.makeSphere(6, 4, 0, 0, 1, 50); }, 24, 5},
      {"cylinder 6 x 5", [](map& m) { return m.makeCylinder(6, 5, 64, 128, 0, 50, 0); }, 30, 6},
      {"cylinder, 2 sides make 3", [](map& m) { return m.makeCylinder(2, 1, 64, 128, 0, 50, 0); }, 3, 6},
      {"cylinder, 40 sides make 32", [](map& m) { return m.makeCylinder(40, 1, 64, 128, 1, 50, 1); }, 32, 6},
      {"cylinder from the seed, inner 0", [](map& m) { return m.makeCylinder(8, 1, 0, 0, 1, 1, 0); }, 8, 6},
      {"prism", [](map& m) { return m.makeNSided(5, 64, 0, 0); }, 1, 7},
      {"prism, 1 side makes 3", [](map& m) { return m.makeNSided(1, 64, 1, 0); }, 1, 5},
      {"prism from the seed", [](map& m) { return m.makeNSided(33, 0, 0, 1); }, 1, 34},
      {"pyramid", [](map& m) { return m.makePyramid(4, 64, 64, 0, 0); }, 1, 5},
      {"pyramid from the seed", [](map& m) { return m.makePyramid(6, 1, 1, 1, 1); }, 1, 7},
  };
  for (const Case& c : cases) {
    Level level(0, 0, 0, 256, 256, 256);
    EXPECT_EQ(c.build(level.m), (int)c.brushes) << c.name;
    std::vector<SetBrush*> made = level.made();
    ASSERT_EQ(made.size(), c.brushes) << c.name;
    ExpectSound(made, c.name);
    EXPECT_EQ(level.seedKept(), c.brushes == 0) << c.name;
    EXPECT_EQ(level.m.modified, c.brushes ? 1 : 0) << c.name;
    if (c.faces) {
      EXPECT_EQ(made[0]->num_faces, c.faces) << c.name;
    }
  }
}

// Small radii: the prism and the pyramid keep at least 4; a pyramid 1 high stands 4 high.
TEST(Construct, SolidsSmallestSizes) {
  Level prism(0, 0, 0, 64, 64, 64);
  prism.m.makeNSided(4, 1, 1, 0);
  SetBrush* b = prism.made().at(0);
  EXPECT_EQ(b->maxs[0] - b->mins[0], 8);  // corners on the axes at radius 4
  Level pyramid(0, 0, 0, 64, 64, 64);
  pyramid.m.makePyramid(4, 64, 1, 1, 0);
  EXPECT_EQ(pyramid.made().at(0)->maxs[2], 4);
}

// Built in the world from a seed of a brush entity: the emptied entity goes, the world becomes
// current; a second selected brush refuses.
TEST(Construct, SolidsLeaveTheSeedEntity) {
  Level level(0, 0, 0, 256, 256, 256);
  level.seed->setSelected(false);
  Entity* door = new Entity;
  door->setKey("classname", "func_door");
  door->setModifiable(true);
  level.m.addObject(door);
  AddBox(door, 0, 0, 0, 128, 128, 128)->group = 2;
  level.m.current_entity = door;
  EXPECT_EQ(level.m.makeNSided(6, 32, 0, 0), 1);
  EXPECT_FALSE(level.m.lookForEntity(door));
  EXPECT_EQ(level.m.current_entity, level.m.world);

  Level two(0, 0, 0, 64, 64, 64);
  AddBox(two.m.world, 100, 0, 0, 164, 64, 64);
  EXPECT_EQ(two.m.makePyramid(4, 64, 64, 0, 0), 0);
  EXPECT_EQ(two.m.world->numobjects, 2);
  EXPECT_EQ(two.m.modified, 0);
}

// ==========================================================================
// Rotation, scaling, lights
// ==========================================================================

TEST(Construct, RotateRoundsAndTurnsAboutTheSnappedCentre) {
  SettingScope<int> grid(set.gridsize, 16);
  struct Case {
    const char* name;
    int roll, pitch, yaw;
    std::array<float, 6> bounds;
  } cases[] = {
      {"nothing still rounds", 0, 0, 0, {0, 0, 0, 64, 32, 32}},
      {"a whole turn stays", 360, 360, 360, {0, 0, 0, 64, 32, 32}},
      {"yaw 90", 0, 0, 90, {16, -16, 0, 48, 48, 32}},
  };
  for (const Case& c : cases) {
    Level level(0, 0, 0, 64, 32, 32);
    level.seed->faces.next->planepts[0][0] += 0.4f;  // a plane point off the grid
    level.m.rotateBrush(c.roll, c.pitch, c.yaw);
    ASSERT_TRUE(level.seedKept()) << c.name;
    EXPECT_EQ(Bounds(level.seed), c.bounds) << c.name;
    for (face_s* f = level.seed->faces.next; f != &level.seed->faces; f = f->next)
      for (double* p : f->planepts)
        for (int k = 0; k < 3; k++) EXPECT_EQ(p[k], (double)(int)p[k]) << c.name;
    EXPECT_EQ(level.m.modified, 1) << c.name;
  }

  // A point entity's box goes round the centre and keeps its size.
  Level level(0, 0, 0, 64, 32, 32);
  Entity* light = new Entity;
  light->setKey("classname", "light");
  level.m.addObject(light);
  float at[3] = {96, 16, 16};
  light->createFixedBrush(at)->setDrawable();
  light->objects.next->setSelected(true);
  light->objects.next->calcWindings();
  level.m.rotateBrush(0, 0, 180);
  // The pivot is the mean of the two centres, (64, 16, 16): the light's centre goes from 96 to 32.
  SetBrush* box = light->objects.next;
  EXPECT_EQ(Bounds(box), (std::array<float, 6>{24, 8, 8, 40, 24, 24}));
}

TEST(Construct, ScaleOverItsFactors) {
  SettingScope<int> grid(set.gridsize, 16);
  struct Case {
    const char* name;
    float sx, sy, sz;
    int removed;
    std::array<float, 6> bounds;  // of the brush, when it stays
  } cases[] = {
      {"double X", 2, 1, 1, 0, {-32, 0, 0, 96, 32, 32}},
      {"mirror X", -1, 1, 1, 0, {0, 0, 0, 64, 32, 32}},
      {"mirror X and Y", -1, -1, 1, 0, {0, 0, 0, 64, 32, 32}},
      {"mirror all three", -1, -1, -1, 0, {0, 0, 0, 64, 32, 32}},
      {"shrunk to a point", 0.01f, 0.01f, 0.01f, 1, {}},
  };
  for (const Case& c : cases) {
    Level level(0, 0, 0, 64, 32, 32);  // centre (32, 16, 16) snaps to (32, 16, 16)
    EXPECT_EQ(level.m.scaleBrush(c.sx, c.sy, c.sz), c.removed) << c.name;
    EXPECT_EQ(level.seedKept(), c.removed == 0) << c.name;
    if (c.removed) continue;
    EXPECT_FALSE(level.seed->IsInvalid()) << c.name;
    EXPECT_EQ(Bounds(level.seed), c.bounds) << c.name;
  }
  Level none(0, 0, 0, 64, 32, 32);
  none.seed->setSelected(false);
  none.m.scaleBrush(2, 2, 2);
  EXPECT_EQ(none.m.modified, 0);
}

TEST(Construct, LightsFillTheSeedBox) {
  struct Case {
    const char* name;
    int nx, ny, nz;
    float x1;
    std::vector<std::string> origins;
  } cases[] = {
      {"two along X", 2, 1, 1, 100, {"0 32 32", "100 32 32"}},
      {"three along X, step cut", 3, 1, 1, 101, {"0 32 32", "50 32 32", "100 32 32"}},
      {"counts below 2 sit in the middle", 0, -4, 1, 100, {"50 32 32"}},
  };
  for (const Case& c : cases) {
    Level level(0, 0, 0, c.x1, 64, 64);
    level.m.makeLights(c.nx, c.ny, c.nz, 300, "light");
    EXPECT_FALSE(level.seedKept()) << c.name;
    std::vector<std::string> origins;
    for (Entity* e = level.m.entities.prev; e != &level.m.entities; e = e->prev) {
      if (e == level.m.world) continue;
      EXPECT_STREQ(e->valueForQKey("light"), "300") << c.name;
      EXPECT_STREQ(e->valueForQKey("classname"), "light") << c.name;
      ASSERT_EQ(e->numobjects, 1) << c.name;
      EXPECT_EQ(e->objects.next->group, 2) << c.name;
      origins.push_back(e->valueForQKey("origin"));
    }
    EXPECT_EQ(origins, c.origins) << c.name;
    EXPECT_EQ(sb_newowner, level.m.entities.next) << c.name;
  }

  // A typed count of thousands is held to the limit per axis.
  Level many(0, 0, 0, 1000, 1000, 64);
  many.m.makeLights(5000, 20, 1, 300, "light");
  EXPECT_EQ(many.m.numentities, 1 + MAX_LIGHTS_PER_AXIS * MAX_LIGHTS_PER_AXIS);

  // No class, or no single selected brush: nothing changes.
  Level unnamed(0, 0, 0, 64, 64, 64);
  unnamed.m.makeLights(2, 2, 2, 300, "");
  EXPECT_TRUE(unnamed.seedKept());
  EXPECT_EQ(unnamed.m.modified, 0);
}

}  // namespace
