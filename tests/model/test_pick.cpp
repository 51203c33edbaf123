// test_pick.cpp -- picking in the plan views: the brush a ray chooses, selection by ray and by centre, the grab,
// the hover probe; the selection copied into a map of its own, the camera turned towards it, the
// current entity from it; turning the selection about a point with texture lock.
#include "core/settings.h"
#include "model/hits.h"
#include "model/pick.h"
#include "docfixture.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// ==========================================================================
// Selection by ray and centre
// ==========================================================================

TEST(SelectRay, EqualDistancesGoToTheBrushVisitedLast) {
  PickMap pm;
  pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  std::vector<SetBrush*> order = PickMap::Order(pm.m.world);
  TopRay r(32, 32);
  pm.m.selectRay(r.p, r.q, false);
  EXPECT_FALSE(order[0]->IsSelected());
  EXPECT_TRUE(order[1]->IsSelected());
  EXPECT_EQ(pm.m.grabRay(r.p, r.q), order[1]);
}

// The world is tested after the entities, so it wins a tie unless entities come first.
TEST(SelectRay, WorldBeatsEntityBrushUnlessEntitiesFirst) {
  struct Case {
    bool entitiesFirst;
    float entityTop;
    bool worldChosen;
  } cases[] = {
      {false, 64, true},   // tie: the world, visited last
      {true, 64, false},   // tie: entities first keeps the world out
      {false, 80, false},  // the entity brush is nearer
      {true, 32, false},   // entities first: an entity brush hit at all is enough
  };
  for (const Case& c : cases) {
    PickMap pm;
    Entity* door = pm.Add("func_door", true);
    SetBrush* world = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
    SetBrush* entity = pm.Box(door, 0, 0, 0, 64, 64, c.entityTop);
    TopRay r(32, 32);
    pm.m.selectRay(r.p, r.q, c.entitiesFirst);
    SCOPED_TRACE(testing::Message() << c.entitiesFirst << " " << c.entityTop);
    EXPECT_EQ(world->IsSelected(), c.worldChosen);
    EXPECT_EQ(entity->IsSelected(), !c.worldChosen);
    EXPECT_EQ(pm.m.current_entity, c.worldChosen ? pm.m.world : door);
    EXPECT_EQ(pm.m.modified, 0) << "selecting is not a change";
  }
}

// A ray from z = 32767 to z = -32767 enters a box whose top is at z = top after 32767 - top units.
// By centre the depth plays no part: the plan distance to the centre is 0.
TEST(SelectRay, NothingEnteredFromTheLimitOnIsChosen) {
  struct Case {
    float top;
    bool selected;
  } cases[] = {{1, true}, {0, false}, {-100, false}};
  for (const Case& c : cases) {
    PickMap pm;
    SetBrush* b = pm.Box(pm.m.world, 0, 0, -200, 64, 64, c.top);
    TopRay r(32, 32, 32767, -32767);
    pm.m.selectRay(r.p, r.q, false);
    EXPECT_EQ(b->IsSelected(), c.selected) << c.top;
    b->setSelected(false);
    pm.m.selectKnob(r.p, r.q, 0, 1, false);
    EXPECT_TRUE(b->IsSelected()) << "by centre the plan distance decides, " << c.top;
    // The grab reaches along the whole ray.
    b->setSelected(true);
    EXPECT_EQ(pm.m.grabRay(r.p, r.q), b) << c.top;
    EXPECT_EQ(pm.m.modified, 0);
  }
}

TEST(SelectRay, ClickTogglesAndMakesTheEntityCurrentAndTheFaceHitCurrent) {
  PickMap pm;
  SetBrush* b = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  TopRay r(32, 32);
  EXPECT_EQ(pm.m.selectRay(r.p, r.q, false), b);
  ASSERT_TRUE(b->IsSelected());
  ASSERT_NE(b->current_face, nullptr);
  EXPECT_EQ(b->current_face->plane.normal[2], 1) << "the top face is entered first";
  EXPECT_EQ(pm.m.selectRay(r.p, r.q, false), b);
  EXPECT_FALSE(b->IsSelected());
  TopRay miss(100, 100);
  b->setSelected(true);
  EXPECT_EQ(pm.m.selectRay(miss.p, miss.q, false), nullptr);
  EXPECT_TRUE(b->IsSelected()) << "a click on nothing changes nothing";
  EXPECT_EQ(pm.m.modified, 0);
}

// The brush whose selection a pick turns is told also when more brushes lie under the click
// than the hit list holds, and the nearest of them is not among those listed.
TEST(SelectRay, TheBrushTurnedIsToldBeyondAFullHitList) {
  PickMap pm;
  std::vector<SetBrush*> stack;
  // The top brush, made first, is visited last.
  for (int i = MAX_HITS + 2; i >= 0; i--) stack.push_back(pm.Box(pm.m.world, 0, 0, i * 32.0f, 64, 64, i * 32.0f + 16));
  SetBrush* top = stack.front();
  TopRay r(32, 32);
  EXPECT_EQ(pm.m.selectRay(r.p, r.q, false), top);
  EXPECT_EQ(numhits, MAX_HITS);
  EXPECT_EQ(std::count(besthits, besthits + MAX_HITS, top), 0) << "the stack overflows the list";
  EXPECT_TRUE(top->IsSelected());
  EXPECT_EQ(pm.m.selectKnob(r.p, r.q, 0, 1, false), top) << "by centre every distance ties: the last visited";
  EXPECT_FALSE(top->IsSelected());
}

TEST(SelectRay, AnotherEntityClearsEverySelectionOnlyWithoutMultiSelect) {
  for (int multi : {0, 1}) {
    SettingScope<int> setting(set.multi_select, multi);
    PickMap pm;
    Entity* door = pm.Add("func_door", true);
    SetBrush* wall = pm.Box(pm.m.world, 200, 0, 0, 264, 64, 64);
    SetBrush* other = pm.Box(door, 400, 0, 0, 464, 64, 64);
    SetBrush* clicked = pm.Box(door, 0, 0, 0, 64, 64, 64);
    wall->setSelected(true);
    other->setSelected(true);
    TopRay r(32, 32);
    pm.m.selectRay(r.p, r.q, false);
    EXPECT_TRUE(clicked->IsSelected());
    EXPECT_EQ(wall->IsSelected(), multi == 1);
    EXPECT_EQ(other->IsSelected(), multi == 1);
    EXPECT_EQ(pm.m.current_entity, door);
    EXPECT_EQ(pm.m.modified, 0);
  }
}

// Hit brushes keep their selection state of the click in their saved-selection flag.
TEST(SelectRay, HitBrushesSaveTheirSelectionStates) {
  PickMap pm;
  SetBrush* low = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 32);
  SetBrush* high = pm.Box(pm.m.world, 0, 0, 64, 64, 64, 96);
  SetBrush* aside = pm.Box(pm.m.world, 200, 0, 0, 264, 64, 64);
  low->setSelected(true);
  aside->setSelected(true);
  TopRay r(32, 32);
  pm.m.selectRay(r.p, r.q, false);
  EXPECT_TRUE(low->getSaveSelected());
  EXPECT_FALSE(high->getSaveSelected());
  EXPECT_FALSE(aside->getSaveSelected()) << "not under the pointer";
  EXPECT_TRUE(high->IsSelected());
}

// The hit list is the model's own: a click fills it in visiting order with the states of the
// click, and a freed brush leaves it, in every build.
TEST(SelectRay, TheClickFillsTheHitListAndAFreedBrushLeavesIt) {
  PickMap pm;
  SetBrush* low = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 32);
  SetBrush* high = pm.Box(pm.m.world, 0, 0, 64, 64, 64, 96);
  pm.Box(pm.m.world, 200, 0, 0, 264, 64, 64);
  low->setSelected(true);
  TopRay r(32, 32);
  pm.m.selectRay(r.p, r.q, false);
  ASSERT_EQ(numhits, 2) << "the brush aside is not under the pointer";
  EXPECT_EQ(besthits[0], high);
  EXPECT_EQ(besthits[1], low);
  EXPECT_EQ(hitSelected[0], 0);
  EXPECT_EQ(hitSelected[1], 1);
  pm.m.world->removeObject(low);
  delete low;
  ASSERT_EQ(numhits, 1);
  EXPECT_EQ(besthits[0], high);
}

// The current map is the open slot's; the region test of a brush outside any entity reads it.
TEST(CurrentMap, TheCurrentSlotsMapWhileOneIsOpen) {
  EXPECT_EQ(CurrentMap(), nullptr);
  TestDocument doc(GAME_QUAKE);
  map* m = doc.New();
  EXPECT_EQ(CurrentMap(), m);
  SetBrush* loose = BoxBrush(0, 0, 0, 64, 64, 64);
  m->region_brush = BoxBrush(-32, -32, -32, 32, 32, 32);
  loose->setRegioned();
  EXPECT_TRUE(loose->IsRegioned()) << "not wholly inside the current map's region";
  delete m->region_brush;
  m->region_brush = nullptr;
  delete loose;
  set.map_open = 0;
  EXPECT_EQ(CurrentMap(), nullptr);
}

// By centre the brush whose centre is nearest the pointer in the plan wins, whatever its depth.
TEST(SelectKnob, PlanDistanceToTheCentreDecides) {
  PickMap pm;
  SetBrush* top = pm.Box(pm.m.world, 0, 0, 64, 128, 128, 96);   // centre (64, 64)
  SetBrush* deep = pm.Box(pm.m.world, 16, 16, 0, 48, 48, 32);   // centre (32, 32)
  TopRay r(30, 30);
  pm.m.selectKnob(r.p, r.q, 0, 1, false);
  EXPECT_TRUE(deep->IsSelected());
  EXPECT_FALSE(top->IsSelected());
  pm.m.selectRay(r.p, r.q, false);
  EXPECT_TRUE(top->IsSelected()) << "by ray the nearer top is chosen";
  EXPECT_EQ(pm.m.modified, 0);
}

TEST(GrabRay, OnlySelectedDrawableBrushesAndTheMapStaysUnmarked) {
  PickMap pm;
  SetBrush* near = pm.Box(pm.m.world, 0, 0, 64, 64, 64, 96);
  SetBrush* far = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 32);
  TopRay r(32, 32);
  EXPECT_EQ(pm.m.grabRay(r.p, r.q), nullptr);
  far->setSelected(true);
  EXPECT_EQ(pm.m.grabRay(r.p, r.q), far);
  near->setSelected(true);
  EXPECT_EQ(pm.m.grabRay(r.p, r.q), near);
  near->setRegioned(true);
  SettingScope<int> region(set.region_mode, 1);
  near->setDrawable();
  EXPECT_EQ(pm.m.grabRay(r.p, r.q), far) << "a hidden brush is not grabbed";
  EXPECT_EQ(pm.m.modified, 0);
}

// ==========================================================================
// Hover probe
// ==========================================================================

TEST(MouseObject, AnswersWhatLiesUnderThePointer) {
  SettingScope<int> cameras(set.show_cameras, 1);
  SettingScope<float> scale(set.scale, 1.0f);
  SettingScope<int> knobs(set.center_knobs_xy, 0);
  PickMap pm;
  SetBrush* b = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  for (float* c : pm.m.cameras) c[0] = c[1] = -1000, c[2] = 0;
  mouseobject_t mo;

  TopRay middle(32, 32);
  pm.m.getMouseObject(&mo, middle.p, middle.q, middle.plan, 0, 0, 1);
  EXPECT_TRUE(mo.nothing) << "no vertex, camera or clip point near";
  EXPECT_EQ(mo.brush, nullptr);
  EXPECT_EQ(mo.entity, nullptr);

  TopRay corner(1, 1);
  pm.m.getMouseObject(&mo, corner.p, corner.q, corner.plan, 0, 0, 1);
  EXPECT_TRUE(mo.vertex);
  EXPECT_FALSE(mo.nothing);
  EXPECT_EQ(mo.brush, b);
  EXPECT_EQ(mo.entity, pm.m.world);
  EXPECT_FALSE(mo.selected);

  pm.m.clipper.num_points = 1;
  pm.m.clipper.points[0][0] = 30, pm.m.clipper.points[0][1] = 34, pm.m.clipper.points[0][2] = 0;
  b->setSelected(true);
  pm.m.getMouseObject(&mo, middle.p, middle.q, middle.plan, 0, 0, 1);
  EXPECT_TRUE(mo.clip_point);
  EXPECT_EQ(mo.brush, b) << "the brush under the pointer is reported with the clip point";
  EXPECT_TRUE(mo.selected);
  pm.m.clipper.num_points = 0;

  pm.m.cameras[3][0] = 36, pm.m.cameras[3][1] = 32;  // within 12 * 0.5
  pm.m.getMouseObject(&mo, middle.p, middle.q, middle.plan, 0, 0, 1);
  EXPECT_TRUE(mo.camera);
  {
    SettingScope<int> hidden(set.show_cameras, 0);
    pm.m.getMouseObject(&mo, middle.p, middle.q, middle.plan, 0, 0, 1);
    EXPECT_TRUE(mo.nothing) << "hidden cameras are not under the pointer";
  }

  TopRay outside(500, 500);
  pm.m.getMouseObject(&mo, outside.p, outside.q, outside.plan, 0, 0, 1);
  EXPECT_TRUE(mo.nothing) << "no brush under the pointer";
  EXPECT_FALSE(mo.camera);

  map empty;
  pm.m.getMouseObject(&mo, middle.p, middle.q, middle.plan, 0, 0, 1);
  empty.getMouseObject(&mo, middle.p, middle.q, middle.plan, 0, 0, 1);
  EXPECT_TRUE(mo.nothing);
  EXPECT_EQ(pm.m.modified, 0);
}

// The side and front views read the pointer on other axes than the top view: a corner lies under
// the pointer by its own coordinates on those axes.
TEST(MouseObject, VertexUnderThePointerInTheSideAndFrontViews) {
  SettingScope<float> scale(set.scale, 1.0f);
  SettingScope<int> knobs(set.center_knobs_xy, 0);
  PickMap pm;
  SetBrush* b = pm.Box(pm.m.world, 0, 0, 1000, 64, 64, 1064);
  struct Case {
    int viewType, h, v, depth;
    float plan[2];
    bool vertex;
  } cases[] = {
      {1, 1, 2, 0, {1, 1001}, true},  {1, 1, 2, 0, {63, 1063}, true},  {1, 1, 2, 0, {32, 1032}, false},
      {2, 0, 2, 1, {1, 1001}, true},  {2, 0, 2, 1, {63, 1063}, true},  {2, 0, 2, 1, {32, 1032}, false},
  };
  for (const Case& c : cases) {
    float p[3], q[3];
    p[c.h] = q[c.h] = c.plan[0];
    p[c.v] = q[c.v] = c.plan[1];
    p[c.depth] = 32765, q[c.depth] = -32765;
    mouseobject_t mo;
    pm.m.getMouseObject(&mo, p, q, (float*)c.plan, c.viewType, c.h, c.v);
    EXPECT_EQ((bool)mo.vertex, c.vertex) << "view " << c.viewType << " at " << c.plan[0] << "," << c.plan[1];
    EXPECT_EQ(mo.brush, c.vertex ? b : nullptr);
  }
}

TEST(MouseObject, NearCentreFlagWithCentreKnobs) {
  SettingScope<int> knobs(set.center_knobs_xy, 1);
  PickMap pm;
  pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  mouseobject_t mo;
  TopRay centre(33, 31);
  pm.m.getMouseObject(&mo, centre.p, centre.q, centre.plan, 0, 0, 1);
  EXPECT_TRUE(mo.near_centre);
  EXPECT_TRUE(mo.nothing) << "still nothing to drag by point";
  TopRay off(40, 32);
  pm.m.getMouseObject(&mo, off.p, off.q, off.plan, 0, 0, 1);
  EXPECT_FALSE(mo.near_centre);
}

// ==========================================================================
// Edges
// ==========================================================================

TEST(EdgeCount, SelectedBrushEntityBrushesOwningTheEdge) {
  PickMap pm;
  Entity* light = pm.Add("light", false);
  SetBrush* a = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  SetBrush* b = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  SetBrush* box = pm.Box(light, 0, 0, 0, 64, 64, 64);
  pm.Box(pm.m.world, 100, 0, 0, 164, 64, 64)->setSelected(true);
  float from[3] = {0, 0, 64}, to[3] = {64, 0, 64};
  EXPECT_EQ(pm.m.countSelectedBrushesWithEdge(from, to), 0);
  a->setSelected(true);
  box->setSelected(true);
  EXPECT_EQ(pm.m.countSelectedBrushesWithEdge(from, to), 1) << "point entity boxes do not count";
  b->setSelected(true);
  EXPECT_EQ(pm.m.countSelectedBrushesWithEdge(from, to), 2);
}

// ==========================================================================
// Copy of the selection
// ==========================================================================

static Entity* FindClass(map* m, const char* classname) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    if (!strcmp(e->classname, classname)) return e;
  return nullptr;
}

TEST(CopySelection, OnlyTheSelectionIntoANewMap) {
  PickMap pm;
  Entity* door = pm.Add("func_door", true);
  Entity* plain = pm.Add("func_wall", true);
  Entity* light = pm.Add("light", false);
  pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64)->setSelected(true);
  pm.Box(pm.m.world, 100, 0, 0, 164, 64, 64);
  pm.Box(door, 200, 0, 0, 264, 64, 64)->setSelected(true);
  pm.Box(door, 300, 0, 0, 364, 64, 64);
  pm.Box(plain, 400, 0, 0, 464, 64, 64);
  pm.Box(light, 500, 0, 0, 516, 16, 16)->setSelected(true);
  door->setKey("speed", "200");
  map* old = new map;
  map* copy = old;
  pm.m.copySelection(&copy, true);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, &pm.m);
  EXPECT_EQ(copy->numentities, 3) << "world, the door and the light";
  EXPECT_EQ(copy->world->numobjects, 1);
  EXPECT_STREQ(copy->world->classname, "");
  Entity* doorCopy = FindClass(copy, "func_door");
  ASSERT_NE(doorCopy, nullptr);
  EXPECT_EQ(doorCopy->numobjects, 1);
  EXPECT_EQ(doorCopy->objects.next->mins[0], 200);
  EXPECT_STREQ(doorCopy->valueForQKey("speed"), "200");
  EXPECT_EQ(doorCopy->source, nullptr);
  EXPECT_EQ(FindClass(copy, "func_wall"), nullptr);
  ASSERT_NE(FindClass(copy, "light"), nullptr);
  EXPECT_EQ(copy->numSelectedTotal(), 3);
  EXPECT_EQ(copy->current_entity, copy->world);
  EXPECT_EQ(pm.m.numSelectedTotal(), 3) << "the document keeps its selection";
  EXPECT_EQ(pm.m.numBrushes(), 6);
  EXPECT_EQ(pm.m.modified, 0) << "copying changes nothing of the document";
  delete copy;
}

// Targets among the copies become t0, t1, ... in descending order of their old names.
TEST(CopySelection, LinksRenumberedAndDanglingTargetsDropped) {
  struct Pair {
    const char* target;
    const char* targetname;
  };
  struct Case {
    std::vector<Pair> entities;
    std::vector<Pair> expected;
  } cases[] = {
      // A trigger whose target is not copied loses it.
      {{{"door1", ""}}, {{"", ""}}},
      {{{"b", ""}, {"A", ""}, {"c", ""}, {"", "B"}, {"", "a"}, {"", "C"}, {"", "lonely"}},
       {{"t1", ""}, {"t2", ""}, {"t0", ""}, {"", "t1"}, {"", "t2"}, {"", "t0"}, {"", "lonely"}}},
      // A link already called t0 does not merge with the one renamed t0.
      {{{"z", ""}, {"t0", ""}, {"", "z"}, {"", "t0"}}, {{"t0", ""}, {"t1", ""}, {"", "t0"}, {"", "t1"}}},
  };
  for (const Case& c : cases) {
    PickMap pm;
    std::vector<Entity*> made;
    for (const Pair& p : c.entities) {
      Entity* e = pm.Add("func_button", true);
      if (*p.target) e->setKey("target", p.target);
      if (*p.targetname) e->setKey("targetname", p.targetname);
      e->setKey("order", std::to_string(made.size()).c_str());
      pm.Box(e, 0, 0, 0, 16, 16, 16)->setSelected(true);
      made.push_back(e);
    }
    map* copy = nullptr;
    pm.m.copySelection(&copy, false);
    for (size_t k = 0; k < c.expected.size(); k++) {
      Entity* found = nullptr;
      for (Entity* e = copy->entities.next; e != &copy->entities; e = e->next)
        if (e != copy->world && std::string(e->valueForQKey("order")) == std::to_string(k)) found = e;
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found->target, c.expected[k].target) << k;
      EXPECT_STREQ(found->targetname, c.expected[k].targetname) << k;
    }
    EXPECT_STREQ(made[0]->target, c.entities[0].target) << "the document keeps its names";
    delete copy;
  }
}

// ==========================================================================
// Camera and current entity
// ==========================================================================

TEST(LookAtSelection, TurnsTheCurrentCameraOnlyWhenAskedOrForced) {
  PickMap pm;
  pm.Box(pm.m.world, -32, -32, -32, 32, 32, 32)->setSelected(true);
  pm.m.current_camera = 2;
  float* c = pm.m.cameras[2];
  c[0] = 128, c[1] = 0, c[2] = 128;
  float* a = pm.m.camera_angles[2];
  a[1] = a[2] = 5;
  {
    SettingScope<int> off(set.look_at_sel, 0);
    EXPECT_FALSE(pm.m.lookAtSelection(false));
    EXPECT_EQ(a[2], 5);
  }
  SettingScope<int> on(set.look_at_sel, 1);
  EXPECT_TRUE(pm.m.lookAtSelection(false));
  EXPECT_FLOAT_EQ(a[2], -(float)std::atan2(128.0, 0.0));
  EXPECT_FLOAT_EQ(a[1], -(float)std::atan2(128.0, 128.0));
  pm.m.world->objects.next->setSelected(false);
  a[2] = 5;
  EXPECT_FALSE(pm.m.lookAtSelection(false)) << "nothing selected";
  EXPECT_TRUE(pm.m.lookAtSelection(true));
}

TEST(UpdateCurrent, FirstEntityWithASelectedBrushElseTheWorld) {
  SettingScope<int> open(set.map_open, 1);
  PickMap pm;
  Entity* a = pm.Add("func_door", true);
  Entity* b = pm.Add("func_wall", true);
  SetBrush* inA = pm.Box(a, 0, 0, 0, 16, 16, 16);
  SetBrush* inB = pm.Box(b, 0, 0, 0, 16, 16, 16);
  pm.m.current_entity = a;
  pm.m.UpdateCurrent();
  EXPECT_EQ(pm.m.current_entity, pm.m.world);
  inA->setSelected(true);
  inB->setSelected(true);
  pm.m.UpdateCurrent();
  EXPECT_EQ(pm.m.current_entity, b) << "b comes first in the list";
  EXPECT_EQ(pm.m.modified, 0);
}

// ==========================================================================
// Rotation about a point
// ==========================================================================

static face_s* FaceFacing(SetBrush* b, float nx, float ny, float nz) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    if (f->plane.normal[0] == nx && f->plane.normal[1] == ny && f->plane.normal[2] == nz) return f;
  return nullptr;
}

// The texture coordinates a face gives a point.
static void TexCoords(face_s* f, float x, float y, float z, float* st) {
  float p[5] = {x, y, z, 0, 0};
  SetBrush::EmitTextureCoordinates(p, f);
  st[0] = p[3], st[1] = p[4];
}

TEST(RotateBrushOrg, QuarterTurnOfACubeAndAPointEntityAboutAPoint) {
  PickMap pm;
  Entity* light = pm.Add("light", false);
  SetBrush* cube = pm.Box(pm.m.world, 0, 0, 0, 64, 32, 16);
  SetBrush* box = pm.Box(light, 100, -8, -8, 116, 8, 8);
  cube->setSelected(true);
  box->setSelected(true);
  pm.m.current_entity = light;
  float origin[3] = {0, 0, 0};
  pm.m.rotateBrushOrg(0, 0, 90, origin);
  EXPECT_EQ(pm.m.modified, 1);
  float expectMins[3] = {0, -64, 0}, expectMaxs[3] = {32, 0, 16};
  for (int i = 0; i < 3; i++) {
    EXPECT_FLOAT_EQ(cube->mins[i], expectMins[i]) << i;
    EXPECT_FLOAT_EQ(cube->maxs[i], expectMaxs[i]) << i;
  }
  // The box's centre (108, 0, 0) goes to (0, -108, 0); its size and orientation stay.
  EXPECT_FLOAT_EQ(box->mins[0], -8);
  EXPECT_FLOAT_EQ(box->maxs[0], 8);
  EXPECT_FLOAT_EQ(box->mins[1], -116);
  EXPECT_FLOAT_EQ(box->maxs[1], -100);
  EXPECT_EQ(pm.m.current_entity, light);
  for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next)
    for (double* p : f->planepts)
      for (int k = 0; k < 3; k++) EXPECT_EQ(p[k], std::round(p[k]));
}

// The two corners of a face farthest apart, with their texture coordinates.
struct Span {
  float p[2][5];
};
static Span FarthestCorners(face_s* f) {
  Span span = {};
  float best = -1;
  winding_s* w = f->w;
  for (int i = 0; i < w->numpoints; i++)
    for (int j = i + 1; j < w->numpoints; j++) {
      float d[3];
      VectorSubtract(w->points[j], w->points[i], d);
      if (VectorLength(d) <= best) continue;
      best = VectorLength(d);
      for (int c = 0; c < 5; c++) span.p[0][c] = w->points[i][c], span.p[1][c] = w->points[j][c];
    }
  return span;
}

// A locked brush turned about its centre keeps the texture coordinates of each face's two
// farthest corners wherever the turn takes them (within the whole-degree steps of the texture
// rotation); the floor turns its texture exactly, at every corner.
TEST(RotateBrushOrg, TextureLockKeepsTexturesOnTheTurnedFaces) {
  const float pi = 3.1415927f;
  for (int yaw : {90, 30, 45, -60}) {
    PickMap pm;
    SetBrush* cube = pm.Box(pm.m.world, 0, 0, 0, 64, 32, 16);
    for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) {
      f->texdef.scale[0] = f->texdef.scale[1] = 1;
      f->texdef.shift[0] = 3, f->texdef.shift[1] = 5;
    }
    cube->calcWindings();
    cube->setLocked(true);
    cube->setSelected(true);
    struct Before {
      float normal[3];
      Span span;
      bool floor;
    };
    std::vector<Before> faces;
    for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next)
      faces.push_back({{f->plane.normal[0], f->plane.normal[1], f->plane.normal[2]}, FarthestCorners(f),
                       f->plane.normal[2] == 1});
    float origin[3] = {32, 16, 8};
    pm.m.rotateBrushOrg(0, 0, yaw, origin);
    // A positive yaw turns clockwise seen from above.
    float a = -yaw * pi / 180, cs = std::cos(a), sn = std::sin(a);
    auto turn = [&](const float* p, const float* about, float* out) {
      float x = p[0] - about[0], y = p[1] - about[1];
      out[0] = cs * x - sn * y + about[0], out[1] = sn * x + cs * y + about[1], out[2] = p[2];
    };
    for (const Before& b : faces) {
      float tn[3];
      turn(b.normal, vec3_origin, tn);
      face_s* now = nullptr;
      for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next)
        if (DotProduct(f->plane.normal, tn) > 0.99f) now = f;
      ASSERT_NE(now, nullptr);
      for (int k = 0; k < 2; k++) {
        float q[3], st[2];
        turn(b.span.p[k], origin, q);
        TexCoords(now, q[0], q[1], q[2], st);
        float tolerance = b.floor && yaw % 30 == 0 ? 0.05f : 1.0f;
        EXPECT_NEAR(st[0], b.span.p[k][3], tolerance) << yaw << " face " << b.normal[0] << b.normal[1] << b.normal[2];
        EXPECT_NEAR(st[1], b.span.p[k][4], tolerance) << yaw << " face " << b.normal[0] << b.normal[1] << b.normal[2];
      }
    }
    face_s* top = FaceFacing(cube, 0, 0, 1);
    ASSERT_NE(top, nullptr);
    if (yaw == 90) {
      EXPECT_EQ(top->texdef.rotate, 270);
    }
  }
}

// Without texture lock, or with it disabled, the definitions stay as they were.
TEST(RotateBrushOrg, UnlockedOrDisabledLeavesTheDefinitions) {
  struct Case {
    bool locked;
    int disabled;
  } cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    SettingScope<int> disabled(set.disable_rotation_texlock, c.disabled);
    PickMap pm;
    SetBrush* cube = pm.Box(pm.m.world, 0, 0, 0, 64, 32, 16);
    for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) f->texdef.shift[0] = 3;
    cube->setLocked(c.locked);
    cube->setSelected(true);
    float origin[3] = {32, 16, 8};
    pm.m.rotateBrushOrg(0, 0, 90, origin);
    for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) {
      EXPECT_EQ(f->texdef.rotate, 0);
      EXPECT_EQ(f->texdef.shift[0], 3);
      EXPECT_EQ(f->texdef.shift[1], 0);
      EXPECT_EQ(f->texdef.scale[0], 1);
    }
  }
}

// Turned about z, the top face's texture rotation turns by the whole degrees of the turn and comes
// into 0 .. 360, where 360 stays; a rotation too large to count down by steps of 360, or an
// infinite one, still lets the turn end within that range.
TEST(RotateBrushOrg, TextureRotationWrapsIntoAFullTurn) {
  struct Case {
    float before;
    int yaw;
    float after;
  } cases[] = {{0, 30, 330},  {0, 90, 270},   {0, -90, 90},    {90, 90, 0},  {60, 90, 330},
               {450, 90, 360}, {-300, 90, 330}, {10, -45, 55}, {1e20f, 90, -1}, {INFINITY, 90, -1}};
  for (const Case& c : cases) {
    PickMap pm;
    SetBrush* cube = pm.Box(pm.m.world, 0, 0, 0, 64, 32, 16);
    for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) f->texdef.rotate = c.before;
    cube->calcWindings();
    cube->setLocked(true);
    cube->setSelected(true);
    float origin[3] = {32, 16, 8};
    pm.m.rotateBrushOrg(0, 0, c.yaw, origin);
    for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) {
      EXPECT_GE(f->texdef.rotate, 0) << c.before << " turned " << c.yaw;
      EXPECT_LE(f->texdef.rotate, 360) << c.before << " turned " << c.yaw;
    }
    if (c.after >= 0) {
      EXPECT_EQ(FaceFacing(cube, 0, 0, 1)->texdef.rotate, c.after) << c.yaw;
    }
  }
}

// The menu's fixed turns, the typed turn and the plan views' turn move a locked brush's textures
// with it, unequal scales too: every corner of every face keeps its texture coordinates where the
// turn takes it; unlocked, the definitions stay.
TEST(MenuTurns, LockedBrushKeepsEveryCornersTextureCoordinates) {
  struct Case {
    const char* name;
    void (*turn)(map& m);
    void (*where)(const float* d, float* out);  // a point's offset from the centre, turned
  } cases[] = {
      {"rotate x", [](map& m) { m.rotate_x(); }, [](const float* d, float* o) { o[0] = d[0], o[1] = d[2], o[2] = -d[1]; }},
      {"rotate y", [](map& m) { m.rotate_y(); }, [](const float* d, float* o) { o[0] = d[2], o[1] = d[1], o[2] = -d[0]; }},
      {"rotate z", [](map& m) { m.rotate_z(); }, [](const float* d, float* o) { o[0] = d[1], o[1] = -d[0], o[2] = d[2]; }},
      {"typed yaw 90", [](map& m) { m.rotateBrush(0, 0, 90); },
       [](const float* d, float* o) { o[0] = d[1], o[1] = -d[0], o[2] = d[2]; }},
      {"typed yaw -90", [](map& m) { m.rotateBrush(0, 0, -90); },
       [](const float* d, float* o) { o[0] = -d[1], o[1] = d[0], o[2] = d[2]; }},
      {"plan-view turn",
       [](map& m) {
         float origin[3] = {32, 16, 8};
         m.rotateBrushOrg(0, 0, 90, origin);
       },
       [](const float* d, float* o) { o[0] = d[1], o[1] = -d[0], o[2] = d[2]; }},
  };
  SettingScope<int> grid(set.gridsize, 8);
  const float centre[3] = {32, 16, 8};
  for (bool locked : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (locked ? ", locked" : ", unlocked"));
      PickMap pm;
      SetBrush* cube = pm.Box(pm.m.world, 0, 0, 0, 64, 32, 16);
      for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) {
        f->texdef.scale[0] = 0.5f, f->texdef.scale[1] = 2;
        f->texdef.shift[0] = 3, f->texdef.shift[1] = 5;
      }
      cube->calcWindings();
      cube->setLocked(locked);
      cube->setSelected(true);
      struct Corner {
        float p[5];
      };
      struct Before {
        float normal[3];
        std::vector<Corner> corners;
      };
      std::vector<Before> faces;
      for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) {
        Before b{{f->plane.normal[0], f->plane.normal[1], f->plane.normal[2]}, {}};
        for (int i = 0; i < f->w->numpoints; i++) {
          Corner k;
          for (int j = 0; j < 5; j++) k.p[j] = f->w->points[i][j];
          b.corners.push_back(k);
        }
        faces.push_back(b);
      }
      c.turn(pm.m);
      if (!locked) {
        for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) {
          EXPECT_EQ(f->texdef.rotate, 0);
          EXPECT_EQ(f->texdef.scale[0], 0.5f);
          EXPECT_EQ(f->texdef.scale[1], 2);
          EXPECT_EQ(f->texdef.shift[0], 3);
          EXPECT_EQ(f->texdef.shift[1], 5);
        }
        continue;
      }
      for (const Before& b : faces) {
        float tn[3];
        c.where(b.normal, tn);
        face_s* now = nullptr;
        for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next)
          if (DotProduct(f->plane.normal, tn) > 0.99f) now = f;
        ASSERT_NE(now, nullptr);
        for (const Corner& k : b.corners) {
          float d[3], q[3], st[2];
          VectorSubtract(k.p, centre, d);
          c.where(d, q);
          VectorAdd(q, centre, q);
          TexCoords(now, q[0], q[1], q[2], st);
          EXPECT_NEAR(st[0], k.p[3], 1e-3) << "face " << tn[0] << " " << tn[1] << " " << tn[2];
          EXPECT_NEAR(st[1], k.p[4], 1e-3) << "face " << tn[0] << " " << tn[1] << " " << tn[2];
        }
      }
    }
}
