// test_mapsearch.cpp -- the view filters' brush test, the searches by texture, by mixed surface
// kinds and by number, the detail bit and the Map Info counts.
#include "model/face.h"
#include "model/map.h"
#include "model/mapinfo.h"
#include "model/setbrush.h"
#include "core/settings.h"
#include "picktest.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One look stamped on a face: texture name, contents and flags. The filter and search tests vary
// these three to steer a brush into or out of a category.
struct FaceLook {
  const char* name;
  int contents, flags;
};

// A level of boxes in the world and in entities; every face of a box looks alike unless set.
struct SearchMap : PickMap {
  // Boxes line up along x, 64 apart and 32 wide, so none touch: the third spans 128 to 160. The
  // counter belongs to the map, not the entity, which keeps boxes of different entities apart as
  // well. k becomes the brush number and matters only to the search by number.
  SetBrush* Brush(Entity* e, FaceLook look, int k = 0) {
    float x = 64.0f * (float)(count++);
    SetBrush* b = Box(e, x, 0, 0, x + 32, 32, 32);
    // The faces form a ring whose head is a member of the brush and not a real face, so the walk
    // starts after the head and stops on coming back to it.
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) Look(f, look);
    b->brush_number = k;
    return b;
  }
  // Leaves texdef.dir alone; a test that needs a Quake 2 directory writes it separately
  // afterwards.
  static void Look(face_s* f, FaceLook look) {
    snprintf(f->texdef.name, sizeof f->texdef.name, "%s", look.name);
    f->texdef.contents = look.contents;
    f->texdef.flags = look.flags;
  }
  // The brush hidden by a filter, its selection kept.
  static void Hide(SetBrush* b) {
    // omit_unselected hides only unselected brushes, so the brush must be deselected while
    // setFiltered runs. The selection is put back last, with no second setFiltered, which gives a
    // brush both hidden and selected.
    SettingScope<int> unselected(set.omit_unselected, 1);
    bool selected = b->IsSelected();
    b->setSelected(false);
    b->setFiltered();
    b->setSelected(selected);
  }
  // The second face of a brush looks otherwise.
  static void SecondFace(SetBrush* b, FaceLook look) { Look(b->faces.next->next, look); }
  int count = 0;
};

}  // namespace

// Each row turns on one flag and asks CalcFiltered about one brush. Most flags get a
// counterexample: LIGHT_torch is hidden by omit_lights but func_light is not, as the class name
// has to begin with light, in any letter case. Clip goes by the start of the texture name in
// Quake, so CLIPWALL is hidden and *clip is not, and by a contents bit in Quake 2.
TEST(Filters, WhichBrushesEachFlagHides) {
  struct Case {
    // A pointer to member lets the one loop below switch whichever setting the row names.
    int ZEKSettings::*flag;
    game_id_t game;
    const char* classname;  // null: the world
    FaceLook look;
    const char* target;
    bool selected;
    bool hidden;
  } cases[] = {
    {&ZEKSettings::omit_entities, GAME_QUAKE, "func_door", {"WALL", 0, 0}, nullptr, false, true},
    {&ZEKSettings::omit_entities, GAME_QUAKE, nullptr, {"WALL", 0, 0}, nullptr, false, false},
    {&ZEKSettings::omit_lights, GAME_QUAKE, "LIGHT_torch", {"WALL", 0, 0}, nullptr, false, true},
    {&ZEKSettings::omit_lights, GAME_QUAKE, "func_light", {"WALL", 0, 0}, nullptr, false, false},
    {&ZEKSettings::omit_target, GAME_QUAKE, "func_door", {"WALL", 0, 0}, "t1", false, true},
    {&ZEKSettings::omit_target, GAME_QUAKE, "func_door", {"WALL", 0, 0}, nullptr, false, false},
    {&ZEKSettings::omit_world, GAME_QUAKE, nullptr, {"WALL", 0, 0}, nullptr, false, true},
    {&ZEKSettings::omit_world, GAME_QUAKE, "func_wall", {"WALL", 0, 0}, nullptr, false, false},
    {&ZEKSettings::omit_clip, GAME_QUAKE, nullptr, {"CLIPWALL", 0, 0}, nullptr, false, true},
    {&ZEKSettings::omit_clip, GAME_QUAKE2, nullptr, {"e1/wall", 0x10000, 0}, nullptr, false, true},
    {&ZEKSettings::omit_clip, GAME_QUAKE, nullptr, {"*clip", 0, 0}, nullptr, false, false},
    {&ZEKSettings::omit_water, GAME_QUAKE, nullptr, {"*water1", 0, 0}, nullptr, false, true},
    {&ZEKSettings::omit_water, GAME_QUAKE2, nullptr, {"e1/wall", 0x20, 0}, nullptr, false, true},
    {&ZEKSettings::omit_sky, GAME_QUAKE, nullptr, {"Sky4", 0, 0}, nullptr, false, true},
    {&ZEKSettings::omit_sky, GAME_QUAKE2, nullptr, {"e1/wall", 0, 4}, nullptr, false, true},
    {&ZEKSettings::omit_detail, GAME_QUAKE2, nullptr, {"e1/wall", 0x8000000, 0}, nullptr, false, true},
    {&ZEKSettings::omit_detail, GAME_QUAKE, nullptr, {"wall", 0x8000000, 0}, nullptr, false, false},  // Quake 2 only
    {&ZEKSettings::omit_hint, GAME_QUAKE2, nullptr, {"e1/hint", 0, 0x100}, nullptr, false, true},
    {&ZEKSettings::omit_hint, GAME_HEXEN2, nullptr, {"hint", 0, 0x100}, nullptr, false, false},        // Quake 2 only
    {&ZEKSettings::omit_unselected, GAME_QUAKE, nullptr, {"WALL", 0, 0}, nullptr, false, true},
    {&ZEKSettings::omit_unselected, GAME_QUAKE, nullptr, {"WALL", 0, 0}, nullptr, true, false},
  };
  for (const auto& c : cases) {
    SearchMap s;
    GameScope game(c.game);
    SettingScope<int> flag(set.*c.flag, 1);
    // An entity added with true holds brushes of its own, while one added with false is a point
    // entity.
    Entity* e = c.classname ? s.Add(c.classname, true) : s.m.world;
    if (c.target) e->setKey("target", c.target);
    SetBrush* b = s.Brush(e, c.look);
    b->setSelected(c.selected);
    EXPECT_EQ(b->CalcFiltered() != 0, c.hidden) << c.look.name << " in " << (c.classname ? c.classname : "world");
  }
}

// With two maps, each brush asks its own map which entity is the world.
TEST(Filters, HideTheWorldOfEveryMap) {
  // Both maps are alive together and share the one global setting. A filter that compared with a
  // single map's world would miss inA or inB; the door shows that the flag does not simply hide
  // everything.
  SearchMap a, b;
  SetBrush* inA = a.Brush(a.m.world, {"WALL", 0, 0});
  SetBrush* inB = b.Brush(b.m.world, {"WALL", 0, 0});
  SetBrush* door = b.Brush(b.Add("func_door", true), {"WALL", 0, 0});
  SettingScope<int> world(set.omit_world, 1);
  EXPECT_TRUE(inA->CalcFiltered());
  EXPECT_TRUE(inB->CalcFiltered());
  EXPECT_FALSE(door->CalcFiltered());
}

// In Quake the name decides the kind: 1 clip, 2 lava, 3 slime, 4 any other name with a star, 5
// sky, 0 the rest. The star comes first, so *clip and *sky are 4. In Quake 2 the contents value
// itself is the kind and the name is ignored, hence 9 for e1/lava with contents 9.
TEST(MapSearch, SurfaceKinds) {
  SearchMap s;
  struct Case {
    game_id_t game;
    FaceLook look;
    int kind;
  } cases[] = {
    {GAME_QUAKE, {"CLIP", 0, 0}, 1},    {GAME_QUAKE, {"*lava1", 0, 0}, 2},  {GAME_QUAKE, {"*SLIME0", 0, 0}, 3},
    {GAME_QUAKE, {"*water", 0, 0}, 4},  {GAME_QUAKE, {"*clip", 0, 0}, 4},   {GAME_QUAKE, {"sky1", 0, 0}, 5},
    {GAME_QUAKE, {"*sky", 0, 0}, 4},    {GAME_QUAKE, {"wall", 0, 0}, 0},    {GAME_QUAKE2, {"e1/lava", 9, 0}, 9},
    {GAME_QUAKE2, {"clip", 0, 0}, 0},
  };
  for (const auto& c : cases) {
    GameScope game(c.game);
    texturedef_s td = {};
    snprintf(td.name, sizeof td.name, "%s", c.look.name);
    td.contents = c.look.contents;
    EXPECT_EQ(s.m.MixFilter(&td), c.kind) << c.look.name;
  }
}

TEST(MapSearch, MixedBrushesReplaceTheSelection) {
  SearchMap s;
  GameScope quake(GAME_QUAKE);
  SetBrush* waters = s.Brush(s.m.world, {"*water1", 0, 0});
  SearchMap::SecondFace(waters, {"*04water", 0, 0});  // both kind 4: not mixed
  SetBrush* lavaSlime = s.Brush(s.m.world, {"*lava1", 0, 0});
  // Lava is kind 2 and slime kind 3, so this is the one mixed brush in Quake.
  SearchMap::SecondFace(lavaSlime, {"*slime", 0, 0});
  SetBrush* plain = s.Brush(s.m.world, {"WALL", 0, 0}), *earlier = s.Brush(s.m.world, {"WALL", 0, 0});
  earlier->setSelected(true);
  EXPECT_EQ(s.m.MixedFaceSearch(), 1);
  EXPECT_TRUE(lavaSlime->IsSelected());
  EXPECT_FALSE(waters->IsSelected() || plain->IsSelected() || earlier->IsSelected());

  // From here contents alone count. lavaSlime has contents 0 on every face and is no longer mixed,
  // despite its two names, so the second search also finds exactly one brush.
  GameScope quake2(GAME_QUAKE2);
  SetBrush* contents = s.Brush(s.m.world, {"e1/a", 1, 0});
  // The second face has contents 0 against 1 on the other five; one differing face is enough.
  SearchMap::SecondFace(contents, {"e1/a", 0, 0});
  SearchMap::SecondFace(waters, {"*water1", 0, 0});
  EXPECT_EQ(s.m.MixedFaceSearch(), 1);
  EXPECT_TRUE(contents->IsSelected());
}

TEST(MapSearch, TextureSearchKeepsSelectedHiddenBrushes) {
  SearchMap s;
  GameScope quake(GAME_QUAKE);
  SetBrush* hidden = s.Brush(s.m.world, {"WALL", 0, 0});
  // Selected before Hide, which restores whatever selection it finds.
  hidden->setSelected(true);
  SearchMap::Hide(hidden);
  SetBrush* other = s.Brush(s.m.world, {"FLOOR", 0, 0});
  other->setSelected(true);
  SetBrush* match = s.Brush(s.Add("func_door", true), {"wall", 0, 0});
  SetBrush* point = s.Brush(s.Add("info_null", false), {"WALL", 0, 0});
  // Three brushes carry this name in some letter case, but one is hidden and one belongs to a
  // point entity, which leaves a count of 1.
  EXPECT_EQ(s.m.TextureSearch("Wall"), 1);
  EXPECT_TRUE(match->IsSelected());
  EXPECT_TRUE(hidden->IsSelected());  // not drawable: neither deselected nor searched
  EXPECT_FALSE(other->IsSelected());
  EXPECT_FALSE(point->IsSelected());  // point entities are not searched
  EXPECT_EQ(s.m.TextureSearch("NONE"), 0);
}

TEST(MapSearch, SelectByTextureAddsAndNeedsAQuake2Directory) {
  SearchMap s;
  SetBrush* kept = s.Brush(s.m.world, {"FLOOR", 0, 0});
  kept->setSelected(true);
  SetBrush* wall = s.Brush(s.m.world, {"WALL5", 0, 0});
  {
    GameScope quake(GAME_QUAKE);
    s.m.selectByTexture("WALL5");
    EXPECT_TRUE(wall->IsSelected());
    EXPECT_TRUE(kept->IsSelected());
  }
  GameScope quake2(GAME_QUAKE2);
  SetBrush* inBase = s.Brush(s.m.world, {"wall", 0, 0});
  // Only the first face gets the directory, so a single matching face selects the brush. The
  // stored form ends in a slash; the search below matches it although typed in capitals with a
  // backslash.
  snprintf(inBase->faces.next->texdef.dir, 32, "%s", "base1/");
  SetBrush* inOther = s.Brush(s.m.world, {"wall", 0, 0});
  snprintf(inOther->faces.next->texdef.dir, 32, "%s", "e1u1/");
  s.m.selectByTexture("BASE1\\WALL");
  EXPECT_TRUE(inBase->IsSelected());
  EXPECT_FALSE(inOther->IsSelected());
  // Has to exist before the next call, whose name without a directory brings up a message box
  // instead of a selection.
  ScriptedPrompts prompts;
  s.m.selectByTexture("wall");
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Empty Texture Name or Path?");
  EXPECT_EQ(prompts.boxes[0].caption, "Select by Texture");
  EXPECT_FALSE(inOther->IsSelected());
}

TEST(MapSearch, BrushNumberFindsHiddenBrushesToo) {
  SearchMap s;
  SetBrush* hidden = s.Brush(s.m.world, {"WALL", 0, 0}, 7);
  SearchMap::Hide(hidden);
  SetBrush* other = s.Brush(s.m.world, {"WALL", 0, 0}, 8);
  // Unlike the texture search, this one reaches a brush that a filter has hidden.
  EXPECT_EQ(s.m.selectBrushNumber(7), 1);
  EXPECT_TRUE(hidden->IsSelected());
  EXPECT_FALSE(other->IsSelected());
  EXPECT_EQ(s.m.selectBrushNumber(99), 0);
}

TEST(MapSearch, DetailBitOnlyInQuake2AndUndoable) {
  SearchMap s;
  SettingScope<int> open(set.map_open, 1);
  SetBrush* b = s.Brush(s.m.world, {"e1/wall", 1, 0});
  SetBrush* unselected = s.Brush(s.m.world, {"e1/wall", 1, 0});
  b->setSelected(true);
  {
    GameScope quake(GAME_QUAKE);
    s.m.AddDetail();
    // Outside Quake 2 the call must not even mark the map as changed.
    EXPECT_EQ(s.m.modified, 0);
    EXPECT_EQ(b->faces.next->texdef.contents, 1);
  }
  GameScope quake2(GAME_QUAKE2);
  s.m.AddDetail();
  EXPECT_EQ(s.m.modified, 1);
  ASSERT_TRUE(s.m.undo);
  // The bit is added to the contents already there: 1 becomes 0x8000001 on all six faces.
  // RemoveDetail later clears that bit alone and gives 1 again.
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) EXPECT_EQ(f->texdef.contents, 0x8000001);
  EXPECT_EQ(unselected->faces.next->texdef.contents, 1);
  s.m.RemoveDetail();
  EXPECT_EQ(b->faces.next->texdef.contents, 1);
}

// The level holds two world brushes, three door brushes and two point entities, and each expected
// number below can be traced to these.
TEST(MapInfo, CountsAndReport) {
  SearchMap s;
  SetBrush* world = s.Brush(s.m.world, {"WALL", 0, 0});
  world->setSelected(true);
  s.Add("light", false);
  s.Add("LIGHT", false);
  s.Brush(s.m.world, {"clip", 0, 0});
  Entity* door = s.Add("func_door", true);
  door->setKey("target", "t1");
  door->setKey("targetname", "t2");
  s.Brush(door, {"*lava", 0, 0});
  s.Brush(door, {"SKY1", 0, 0});
  s.Brush(door, {"e1/x", 0x8000000, 0x100});
  mapinfo_t n = MapInfo_Count(&s.m);
  EXPECT_EQ(n.total_brushes, 2 + 2 + 3);  // one per point entity
  EXPECT_EQ(n.modifiable, 5);
  EXPECT_EQ(n.world_brushes, 2);
  // Six for each of the two world brushes; the door's eighteen faces are left out.
  EXPECT_EQ(n.brush_faces, 12);
  EXPECT_EQ(n.modifiable_entities, 1);
  EXPECT_EQ(n.fixed_entities, 2);
  EXPECT_EQ(n.lights, 1);  // "LIGHT" is not "light"
  EXPECT_EQ(n.targets, 1);
  EXPECT_EQ(n.targetnames, 1);
  EXPECT_EQ(n.clip, 1);
  // The lava brush counts as water.
  EXPECT_EQ(n.water, 1);
  EXPECT_EQ(n.sky, 1);
  // The WALL and e1/x brushes. Clip, water, sky and other add up to the 5 modifiable brushes;
  // detail and hint are counted on top, so e1/x appears in three counts.
  EXPECT_EQ(n.other, 2);
  EXPECT_EQ(n.detail, 1);
  EXPECT_EQ(n.hint, 1);
  EXPECT_EQ(n.selected, 1);
  // Selected and unselected together also make 5, so the point entities' brushes are in neither.
  EXPECT_EQ(n.unselected, 4);
  std::string text = MapInfo_Text("c:\\maps\\a.map", n);
  // The prefix of 14 characters, the path of 13 and the closing bracket make 28.
  EXPECT_EQ(text.substr(0, 28), "Map Info for [c:\\maps\\a.map]");
  // Labels are padded to 20 characters and followed by a tab, and lines end in a carriage return
  // and line feed, the last one included.
  EXPECT_NE(text.find("\r\nTotal Brushes       \t7\r\nModifiable          \t5\r\n"), std::string::npos);
  EXPECT_NE(text.find("Other Brushes       \t2\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(MapInfo, OneWorldBrushAndOneLight) {
  SearchMap s;
  s.Brush(s.m.world, {"WALL", 0, 0});
  s.Add("light", false);
  mapinfo_t n = MapInfo_Count(&s.m);
  // The light adds one to the total but nothing to the modifiable brushes or the faces.
  EXPECT_EQ(n.total_brushes, 2);
  EXPECT_EQ(n.modifiable, 1);
  EXPECT_EQ(n.world_brushes, 1);
  EXPECT_EQ(n.brush_faces, 6);
  EXPECT_EQ(n.fixed_entities, 1);
  EXPECT_EQ(n.lights, 1);
}
