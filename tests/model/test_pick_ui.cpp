// test_pick_ui.cpp -- picking with the texture window and the map slots: the texture handed over by the first
// selected brush, painting the current texture, and linking entities by "target".
#include "core/settings.h"
#include "model/face.h"
#include "picktest.h"
#include "textures/texwindow.h"
#include <gtest/gtest.h>
#include <cstring>

// A level in map slot 0, current and open, with a texture window, while the scope lives.
struct SlotLevel : SlotPickMap {
  SlotLevel() { texWindow = &textures; }
  ~SlotLevel() { texWindow = nullptr; }
  // Each face named by its normal: TOP, BOTTOM or SIDE.
  static void NameFaces(SetBrush* b, const char* prefix) {
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      const char* which = f->plane.normal[2] > 0.5f ? "TOP" : f->plane.normal[2] < -0.5f ? "BOTTOM" : "SIDE";
      snprintf(f->texdef.name, sizeof(f->texdef.name), "%s%s", prefix, which);
    }
  }
  const char* windowTexture() { return textures.texdef->name; }
  TTextureWindow textures;
};

TEST(SelectRayTexture, OnlyTheFirstSelectedBrushHandsItsFaceToTheTextureWindow) {
  SlotLevel level;
  SetBrush* a = level.Box(level.m.world, 0, 0, 0, 64, 64, 64);
  SetBrush* b = level.Box(level.m.world, 100, 0, 0, 164, 64, 64);
  SlotLevel::NameFaces(a, "A_");
  SlotLevel::NameFaces(b, "B_");
  TopRay overA(32, 32), overB(132, 32);
  level.m.selectRay(overA.p, overA.q, false);
  EXPECT_STREQ(level.windowTexture(), "A_TOP");
  level.m.selectRay(overB.p, overB.q, false);
  EXPECT_TRUE(b->IsSelected());
  EXPECT_STREQ(level.windowTexture(), "A_TOP") << "the entity already had a selection";
  level.m.selectRay(overA.p, overA.q, false);
  level.m.selectRay(overB.p, overB.q, false);
  EXPECT_STREQ(level.windowTexture(), "A_TOP") << "deselecting hands nothing over";
  level.m.selectRay(overB.p, overB.q, false);
  EXPECT_STREQ(level.windowTexture(), "B_TOP");
  // From inside a brush the ray enters no face: the brush's first face stands for it.
  float inside[3] = {132, 32, 32}, below[3] = {132, 32, -32765};
  level.m.selectRay(inside, below, false);
  EXPECT_FALSE(b->IsSelected());
  level.m.selectRay(inside, below, false);
  EXPECT_TRUE(b->IsSelected());
  EXPECT_EQ(b->current_face, nullptr);
  EXPECT_EQ(level.m.modified, 0);
}

TEST(SetTextureRay, PaintsTheFaceHitOrTheWholeBrushOfABrushEntity) {
  struct Case {
    bool whole;
    bool pointEntity;
    bool regioned;
    float x;  // where the ray passes
    int painted;  // faces named BRICK afterwards
  } cases[] = {
      {false, false, false, 32, 1}, {true, false, false, 32, 6}, {true, true, false, 32, 0},
      {true, false, true, 32, 0},   {true, false, false, 500, 0},
  };
  for (const Case& c : cases) {
    SlotLevel level;
    Entity* owner = c.pointEntity ? level.Add("light", false) : level.m.world;
    SetBrush* b = level.Box(owner, 0, 0, 0, 64, 64, 64);
    SlotLevel::NameFaces(b, "OLD_");
    if (c.regioned) b->setRegioned(true);
    snprintf(level.textures.texdef->name, sizeof(level.textures.texdef->name), "BRICK");
    TopRay r(c.x, 32);
    level.m.setTextureRay(r.p, r.q, c.whole);
    int painted = 0;
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      bool brick = !strcmp(f->texdef.name, "BRICK");
      painted += brick;
      if (brick && !c.whole) {
        EXPECT_GT(f->plane.normal[2], 0.5f) << "the face entered is the top";
      }
    }
    SCOPED_TRACE(testing::Message() << c.whole << c.pointEntity << c.regioned << " " << c.x);
    EXPECT_EQ(painted, c.painted);
    EXPECT_EQ(level.m.modified, painted ? 1 : 0);
  }
}

TEST(EntityConnect, LinksTheCurrentEntityToTheOneUnderTheRay) {
  SlotLevel level;
  Entity* trigger = level.Add("trigger_once", true);
  Entity* door = level.Add("func_door", true);
  Entity* gate = level.Add("func_door", true);
  level.Add("info_null", true)->setKey("targetname", "t10x");  // atoi reads 10
  level.Add("info_null", true)->setKey("targetname", "t3");
  level.m.world->setKey("targetname", "t99");  // the world's names do not count
  level.Box(level.m.world, 0, 0, -64, 600, 64, -32);
  level.Box(trigger, 0, 0, 0, 64, 64, 64);
  level.Box(door, 100, 0, 0, 164, 64, 64);
  level.Box(gate, 200, 0, 0, 264, 64, 64);
  gate->setKey("targetname", "gate");
  TopRay overTrigger(32, 32), overDoor(132, 32), overGate(232, 32), overWorld(400, 32);

  level.m.current_entity = level.m.world;
  EXPECT_FALSE(level.m.entityConnect(overDoor.p, overDoor.q)) << "the world links nothing";
  EXPECT_STREQ(door->targetname, "");

  struct Case {
    TopRay* ray;
    bool linked;
    const char* target;
  } cases[] = {
      {&overWorld, false, ""},      // only world brushes under the ray
      {&overTrigger, false, ""},    // its own brush
      {&overDoor, true, "t11"},     // a fresh name above every other
      {&overGate, true, "gate"},    // the name it has
  };
  for (const Case& c : cases) {
    trigger->removeKeyPair("target");
    level.m.current_entity = trigger;
    level.m.modified = 0;
    EXPECT_EQ(level.m.entityConnect(c.ray->p, c.ray->q), c.linked) << c.target;
    EXPECT_STREQ(trigger->target, c.target);
    EXPECT_EQ(level.m.modified, c.linked ? 1 : 0) << c.target;
  }
  EXPECT_STREQ(door->targetname, "t11");
}
