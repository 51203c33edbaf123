// test_mapclipboard.cpp -- the selection as a whole: copy in one map and paste into another with the link names renumbered,
// clone, the fixed quarter turns and mirrors, the selection box and region brush, and one key set
// on every selected entity.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The clipboard map for one test.
struct Clipboard {
  ~Clipboard() {
    delete copymap;
    copymap = nullptr;
  }
};

Entity* WithKey(map& m, const char* key, const char* value) {
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    if (!strcmp(e->valueForQKey(key), value)) return e;
  return nullptr;
}

// The face planes and bounds of a brush, in an order that does not depend on the face list.
std::vector<std::vector<float>> Shape(SetBrush* b) {
  std::vector<std::vector<float>> shape;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    shape.push_back({f->plane.normal[0], f->plane.normal[1], f->plane.normal[2], f->plane.dist});
  std::sort(shape.begin(), shape.end());
  shape.push_back({b->mins[0], b->mins[1], b->mins[2], b->maxs[0], b->maxs[1], b->maxs[2]});
  return shape;
}

// Brush blocks of a saved map: an opening brace inside an entity block.
int BrushesInFile(const std::string& text) {
  int depth = 0, brushes = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line == "{") brushes += depth++ == 1;
    else if (line == "}") depth--;
    at = end + 1;
  }
  return brushes;
}

// ==========================================================================
// Copy and paste
// ==========================================================================

// A world brush and a linked door and trigger copied from one map land unmoved in another whose
// highest numbered link is t7; the document copied from stays as it was.
TEST(Paste, CopiedInOneMapPastedIntoAnother) {
  Clipboard clip;
  SettingScope<int> dx(set.clone_delta_x, 0), dy(set.clone_delta_y, 0), grid(set.gridsize, 16);
  PickMap from;
  from.Box(from.m.world, 0, 0, 0, 64, 64, 64)->setSelected(true);
  from.Box(from.m.world, 512, 0, 0, 576, 64, 64);
  Entity* door = from.Add("func_door", true);
  door->setKey("targetname", "gate");
  from.Box(door, 100, 0, 0, 116, 64, 64)->setSelected(true);
  Entity* trigger = from.Add("trigger_once", true);
  trigger->setKey("target", "gate");
  from.Box(trigger, 200, 0, 0, 232, 32, 32)->setSelected(true);
  from.m.copySelection(&copymap, false);

  PickMap to;
  Entity* old = to.Add("func_button", true);
  old->setKey("targetname", "t7");
  to.Box(old, -64, 0, 0, -32, 16, 16)->setSelected(true);
  to.Add("info_notnull", false)->setKey("targetname", "tower9");
  to.m.pasteSelection();

  EXPECT_EQ(to.m.modified, 1);
  EXPECT_EQ(to.m.numBrushes(), 1 + 3);
  EXPECT_EQ(to.m.numSelectedTotal(), 3) << "only the pasted brushes are selected";
  EXPECT_FALSE(old->objects.next->IsSelected());
  ASSERT_EQ(to.m.world->numobjects, 1);
  EXPECT_EQ(to.m.world->objects.next->mins[0], 0) << "paste ignores the grid";
  Entity* pastedDoor = WithKey(to.m, "classname", "func_door");
  Entity* pastedTrigger = WithKey(to.m, "classname", "trigger_once");
  ASSERT_TRUE(pastedDoor && pastedTrigger);
  EXPECT_STREQ(pastedDoor->targetname, "t8");
  EXPECT_STREQ(pastedTrigger->target, "t8");
  EXPECT_EQ(pastedDoor->objects.next->mins[0], 100);
  EXPECT_EQ(from.m.numBrushes(), 4);
  EXPECT_STREQ(door->targetname, "gate");

  // With deltas the paste moves, on the plan only.
  SettingScope<int> dx2(set.clone_delta_x, 32), dy2(set.clone_delta_y, -8);
  to.m.pasteSelection();
  EXPECT_EQ(to.m.world->objects.next->mins[0], 32);
  EXPECT_EQ(to.m.world->objects.next->mins[1], -8);
  EXPECT_EQ(to.m.world->objects.next->mins[2], 0);
  EXPECT_NE(WithKey(to.m, "targetname", "t9"), nullptr) << "the second paste numbers above the first";
}

// Only names of the form t and digits are renumbered: a name such as tower keeps its name, and
// only such names count for the offset.
TEST(Paste, OnlyNumberedLinksAreRenumbered) {
  struct Case {
    const char* existing;  // a targetname already in the document
    const char* pasted;
    const char* expected;
  } cases[] = {
      {"", "t0", "t1"},           {"t7", "t0", "t8"},        {"t7", "t2", "t10"},   {"tower", "t0", "t1"},
      {"t7", "tower", "tower"},   {"t12x", "t0", "t1"},      {"t3", "T5", "T5"},    {"t7", "t", "t"},
      {"t999999999", "t0", "t1000000000"}, {"t7", "t12345678901", "t12345678901"},
  };
  for (const Case& c : cases) {
    Clipboard clip;
    copymap = new map;
    Entity* w = new Entity;
    copymap->addObject(w);
    copymap->world = w;
    Entity* e = new Entity;
    e->setModifiable(false);
    e->setKey("targetname", c.pasted);
    e->setKey("target", c.pasted);
    copymap->addObject(e);
    PickMap to;
    if (*c.existing) to.Add("info_null", false)->setKey("targetname", c.existing);
    to.m.pasteSelection();
    Entity* pasted = WithKey(to.m, "target", c.expected);
    ASSERT_NE(pasted, nullptr) << c.existing << " " << c.pasted;
    EXPECT_STREQ(pasted->targetname, c.expected) << c.existing << " " << c.pasted;
  }
}

TEST(Paste, NothingWithoutAClipboard) {
  PickMap to;
  to.Box(to.m.world, 0, 0, 0, 8, 8, 8)->setSelected(true);
  to.m.modified = 0;
  to.m.pasteSelection();
  EXPECT_EQ(to.m.modified, 0);
  EXPECT_EQ(to.m.numSelectedTotal(), 1);
}

// The saved file holds the original brushes and the pasted ones.
TEST(Paste, SavedMapHoldsTheOriginalsAndThePasted) {
  Clipboard clip;
  TempProgramDir home;
  SettingScope<int> dx(set.clone_delta_x, 128), dy(set.clone_delta_y, 0);
  PickMap pm;
  pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64)->setSelected(true);
  pm.Box(pm.m.world, 0, 128, 0, 64, 192, 64)->setSelected(true);
  pm.Box(pm.m.world, 0, 256, 0, 64, 320, 64);
  Entity* door = pm.Add("func_door", true);
  pm.Box(door, 300, 0, 0, 316, 64, 64)->setSelected(true);
  pm.Box(door, 400, 0, 0, 416, 64, 64);
  std::string path = home.file("pasted.map");
  ASSERT_TRUE(pm.m.writeMapFile(path.c_str(), MAP_NO_HEADER, MAP_EVERY_BRUSH));
  int before = BrushesInFile(ReadFileBytes(path));
  EXPECT_EQ(before, 5);
  pm.m.copySelection(&copymap, false);
  pm.m.pasteSelection();
  ASSERT_TRUE(pm.m.writeMapFile(path.c_str(), MAP_NO_HEADER, MAP_EVERY_BRUSH));
  EXPECT_EQ(BrushesInFile(ReadFileBytes(path)), before + 3);
}

// ==========================================================================
// Clone
// ==========================================================================

TEST(Clone, ByTheDeltasOrTheGrid) {
  struct Case {
    int dx, dy, disable;
    float moved[2];
  } cases[] = {{0, 0, 0, {16, 16}}, {0, 0, 1, {0, 0}}, {24, 0, 0, {24, 16}}, {-8, 40, 0, {-8, 40}}};
  for (const Case& c : cases) {
    SettingScope<int> dx(set.clone_delta_x, c.dx), dy(set.clone_delta_y, c.dy),
        off(set.clone_delta_disable, c.disable), grid(set.gridsize, 16);
    PickMap pm;
    SetBrush* source = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
    source->setSelected(true);
    pm.m.cloneSelection();
    ASSERT_EQ(pm.m.world->numobjects, 2);
    SetBrush* copy = pm.m.world->objects.next;
    EXPECT_EQ(copy->mins[0], c.moved[0]);
    EXPECT_EQ(copy->mins[1], c.moved[1]);
    EXPECT_EQ(copy->mins[2], 0);
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_FALSE(source->IsSelected());
    EXPECT_EQ(pm.m.current_entity, pm.m.world);
  }
}

// An entity with a selected brush is copied whole and becomes current; its source is deselected.
TEST(Clone, WholeEntitiesAndTheCurrentEntity) {
  SettingScope<int> off(set.clone_delta_disable, 0), dx(set.clone_delta_x, 32), dy(set.clone_delta_y, 0);
  PickMap pm;
  Entity* door = pm.Add("func_door", true);
  door->setKey("speed", "100");
  pm.Box(door, 0, 0, 0, 16, 64, 64)->setSelected(true);
  pm.Box(door, 100, 0, 0, 116, 64, 64);
  pm.m.cloneSelection();
  EXPECT_EQ(pm.m.numentities, 3);
  Entity* copy = pm.m.entities.next;
  ASSERT_NE(copy, door);
  EXPECT_EQ(pm.m.current_entity, copy);
  EXPECT_EQ(copy->numobjects, 2);
  EXPECT_STREQ(copy->valueForQKey("speed"), "100");
  for (SetBrush* b = copy->objects.next; b != &copy->objects; b = b->next) EXPECT_TRUE(b->IsSelected());
  for (SetBrush* b = door->objects.next; b != &door->objects; b = b->next) EXPECT_FALSE(b->IsSelected());

  // A world brush cloned with it leaves the world current.
  pm.Box(pm.m.world, 0, 0, 0, 8, 8, 8)->setSelected(true);
  pm.m.cloneSelection();
  EXPECT_EQ(pm.m.current_entity, pm.m.world);
}

// ==========================================================================
// Quarter turns and mirrors
// ==========================================================================

struct Turn {
  const char* name;
  void (map::*op)();
  int repeat;  // how many make the round trip
} const turns[] = {
    {"rotate_x", &map::rotate_x, 4}, {"rotate_y", &map::rotate_y, 4}, {"rotate_z", &map::rotate_z, 4},
    {"flip_x", &map::flip_x, 2},     {"flip_y", &map::flip_y, 2},     {"flip_z", &map::flip_z, 2},
};

// Two boxes of three different sides off the origin, their mean centre on the grid: each turn changes it,
// the round trip gives it back exactly, and every step leaves a valid brush.
TEST(FixedTurns, RoundTripsGiveTheOriginalBrushes) {
  SettingScope<int> grid(set.gridsize, 8);
  for (const Turn& t : turns) {
    PickMap pm;
    SetBrush* a = pm.Box(pm.m.world, 16, 32, 8, 80, 64, 24);
    SetBrush* b = pm.Box(pm.m.world, 96, 16, 8, 128, 48, 88);
    a->setSelected(true);
    b->setSelected(true);
    auto shapeA = Shape(a), shapeB = Shape(b);
    for (int i = 1; i <= t.repeat; i++) {
      (pm.m.*t.op)();
      EXPECT_FALSE(a->IsInvalid() || b->IsInvalid()) << t.name << " step " << i;
      if (i == 1) {
        EXPECT_TRUE(Shape(a) != shapeA || Shape(b) != shapeB) << t.name;
      }
    }
    EXPECT_EQ(Shape(a), shapeA) << t.name;
    EXPECT_EQ(Shape(b), shapeB) << t.name;
    EXPECT_EQ(pm.m.modified, 1) << t.name;
  }
}

// The turns move a brush entity's brushes only; with a point entity current nothing moves, but
// the document still counts as changed.
TEST(FixedTurns, PointEntityCurrentMovesNothing) {
  for (const Turn& t : turns) {
    PickMap pm;
    Entity* light = pm.Add("light", false);
    SetBrush* box = pm.Box(light, 0, 0, 0, 16, 32, 48);
    box->setSelected(true);
    pm.m.current_entity = light;
    auto shape = Shape(box);
    (pm.m.*t.op)();
    EXPECT_EQ(Shape(box), shape) << t.name;
    EXPECT_EQ(pm.m.modified, 1) << t.name;
  }
}

TEST(FixedTurns, QuarterTurnsAboutTheSnappedCentre) {
  SettingScope<int> grid(set.gridsize, 8);
  PickMap pm;
  SetBrush* b = pm.Box(pm.m.world, 0, 0, 0, 64, 32, 16);
  b->setSelected(true);
  pm.m.rotate_z();  // (x, y) -> (y, -x) about (32, 16)
  EXPECT_EQ(b->mins[0], 16);
  EXPECT_EQ(b->maxs[0], 48);
  EXPECT_EQ(b->mins[1], -16);
  EXPECT_EQ(b->maxs[1], 48);
  float a[3] = {1, 2, 3}, c[3] = {4, 5, 6};
  map::swapvectors(a, c);
  EXPECT_EQ(a[0], 4);
  EXPECT_EQ(c[0], -1);
  EXPECT_EQ(c[2], -3);
}

// ==========================================================================
// Selection box, region and keys of many entities
// ==========================================================================

// The one selected brush is the box: it goes, and the unselected brushes inside it (or touching
// it) are selected.
TEST(SelectionBox, InsideOrTouching) {
  struct Case {
    bool partial;
    bool inside, touching, outside;
  } cases[] = {{false, true, false, false}, {true, true, true, false}};
  for (const Case& c : cases) {
    PickMap pm;
    SetBrush* box = pm.Box(pm.m.world, 0, 0, 0, 100, 100, 100);
    box->setSelected(true);
    SetBrush* inside = pm.Box(pm.m.world, 10, 10, 10, 20, 20, 20);
    SetBrush* touching = pm.Box(pm.m.world, 90, 10, 10, 120, 20, 20);
    SetBrush* outside = pm.Box(pm.m.world, 200, 10, 10, 220, 20, 20);
    if (c.partial) pm.m.selectPartiallyInside();
    else pm.m.selectCompletelyInside();
    EXPECT_EQ(pm.m.world->numobjects, 3);
    EXPECT_EQ(inside->IsSelected(), c.inside);
    EXPECT_EQ(touching->IsSelected(), c.touching);
    EXPECT_EQ(outside->IsSelected(), c.outside);
    EXPECT_EQ(pm.m.modified, 1);
  }
  // Two selected brushes: nothing is deleted.
  PickMap two;
  two.Box(two.m.world, 0, 0, 0, 8, 8, 8)->setSelected(true);
  two.Box(two.m.world, 16, 0, 0, 24, 8, 8)->setSelected(true);
  two.m.selectCompletelyInside();
  EXPECT_EQ(two.m.world->numobjects, 2);
}

TEST(RegionBrush, TheSelectedBrushBecomesTheRegion) {
  SettingScope<int> ignore(set.region_ignore, 2);
  PickMap pm;
  SetBrush* box = pm.Box(pm.m.world, 0, 0, 0, 100, 100, 100);
  box->setSelected(true);
  SetBrush* outside = pm.Box(pm.m.world, 200, 10, 10, 220, 20, 20);
  SetBrush* inside = pm.Box(pm.m.world, 10, 10, 10, 20, 20, 20);
  pm.m.makeRegionBrush();
  EXPECT_EQ(pm.m.region_brush, box);
  EXPECT_EQ(pm.m.world->numobjects, 2);
  EXPECT_EQ(pm.m.region, 1);
  ASSERT_NE(pm.m.undo, nullptr);
  EXPECT_STREQ(pm.m.undo->label, "Make Region");
  EXPECT_TRUE(outside->IsRegioned());
  EXPECT_FALSE(inside->IsRegioned());
}

// Only entities with a selected brush get the pair, never the world; the class and link keys are
// asked about, and No changes nothing.
TEST(GlobalSetKey, TheSelectedEntitiesGetThePair) {
  struct Case {
    const char* key;
    int answer;
    bool asked, set;
  } cases[] = {
      {"speed", PROMPT_IDNO, false, true},       {"classname", PROMPT_IDNO, true, false},
      {"classname", PROMPT_IDYES, true, true},   {"TargetName", PROMPT_IDNO, true, false},
      {"target", PROMPT_IDYES, true, true},      {"", PROMPT_IDYES, false, false},
  };
  for (const Case& c : cases) {
    ScriptedPrompts prompts({c.answer});
    PickMap pm;
    Entity* a = pm.Add("func_door", true);
    pm.Box(a, 0, 0, 0, 8, 8, 8)->setSelected(true);
    Entity* b = pm.Add("func_wall", true);
    pm.Box(b, 0, 0, 0, 8, 8, 8);
    pm.Box(pm.m.world, 0, 0, 0, 8, 8, 8)->setSelected(true);
    pm.m.GlobalSetKey(c.key, "x1");
    EXPECT_EQ(prompts.boxes.size(), c.asked ? 1u : 0u) << c.key;
    EXPECT_EQ(std::string(a->valueForQKey(c.key)) == "x1", c.set) << c.key;
    EXPECT_STREQ(b->valueForQKey(c.key), *c.key && !strcmp(c.key, "classname") ? "func_wall" : "") << c.key;
    EXPECT_STREQ(pm.m.world->valueForQKey(c.key), *c.key && !strcmp(c.key, "classname") ? "worldspawn" : "") << c.key;
  }
}

}  // namespace
