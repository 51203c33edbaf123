// test_mapexport.cpp -- export maps for the compile tools: the selection or region sealed by six walls one grid step
// out, the player start added when the part has none, the group export, and the written file
// read back as a map.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/group.h"
#include "model/map.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A world with a selected 0..64 cube of BRICK and an unselected box elsewhere, a func_door holding
// one unselected box, and an unselected player start.
struct ExportLevel : PickMap {
  ExportLevel() {
    m.world->setKey("wad", "gfx/base.wad");
    cube = Box(m.world, 0, 0, 0, 64, 64, 64);
    texturedef_s td = {};
    strcpy(td.name, "BRICK");
    td.scale[0] = td.scale[1] = 1;
    cube->setTexturedef(&td);
    cube->setSelected(true);
    other = Box(m.world, 200, 0, 0, 232, 32, 32);
    door = Add("func_door", true);
    doorBox = Box(door, 300, 0, 0, 316, 16, 16);
    start = Add("info_player_start", false);
    const float at[3] = {32, 32, 24};
    start->createFixedBrush(at)->setDrawable();
  }
  // The export as text, through a temporary file.
  std::string Export(int mode, int walls) {
    exportopts_s o = {mode, walls, "SKY1", "WALL", "FLOOR"};
    std::string name = home.file("export.map");
    FILE* f = fopen(name.c_str(), "w");
    m.exportWrite(f, o);
    fclose(f);
    std::string text = ReadFileBytes(name);
    // Written in text mode: the line ends are the system's.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
  TempProgramDir home;
  SetBrush *cube, *other, *doorBox;
  Entity *door, *start;
};

// Walls at -16..-8 and 72..80 round the cube on every axis (grid 8): sky on top, floor below,
// the world's cube after them, and the player start that was not selected added at the end, in
// the empty space nearest the centre of the box: above the cube, not inside it.
const char* const SELECTION_WITH_WALLS = R"({
"wad"	"gfx/base.wad"
"classname"	"worldspawn"
{
( -8 72 -8 ) ( -16 72 -8 ) ( -16 -8 -8 ) WALL 0 0 0 1.0 1.0
( -16 -8 72 ) ( -16 72 72 ) ( -8 72 72 ) WALL 0 0 0 1.0 1.0
( -16 -8 72 ) ( -8 -8 72 ) ( -8 -8 -8 ) WALL 0 0 0 1.0 1.0
( -8 -8 72 ) ( -8 72 72 ) ( -8 72 -8 ) WALL 0 0 0 1.0 1.0
( -8 72 72 ) ( -16 72 72 ) ( -16 72 -8 ) WALL 0 0 0 1.0 1.0
( -16 72 72 ) ( -16 -8 72 ) ( -16 -8 -8 ) WALL 0 0 0 1.0 1.0
}
{
( 80 72 -8 ) ( 72 72 -8 ) ( 72 -8 -8 ) WALL 0 0 0 1.0 1.0
( 72 -8 72 ) ( 72 72 72 ) ( 80 72 72 ) WALL 0 0 0 1.0 1.0
( 72 -8 72 ) ( 80 -8 72 ) ( 80 -8 -8 ) WALL 0 0 0 1.0 1.0
( 80 -8 72 ) ( 80 72 72 ) ( 80 72 -8 ) WALL 0 0 0 1.0 1.0
( 80 72 72 ) ( 72 72 72 ) ( 72 72 -8 ) WALL 0 0 0 1.0 1.0
( 72 72 72 ) ( 72 -8 72 ) ( 72 -8 -8 ) WALL 0 0 0 1.0 1.0
}
{
( 72 -8 -8 ) ( -8 -8 -8 ) ( -8 -16 -8 ) WALL 0 0 0 1.0 1.0
( -8 -16 72 ) ( -8 -8 72 ) ( 72 -8 72 ) WALL 0 0 0 1.0 1.0
( -8 -16 72 ) ( 72 -16 72 ) ( 72 -16 -8 ) WALL 0 0 0 1.0 1.0
( 72 -16 72 ) ( 72 -8 72 ) ( 72 -8 -8 ) WALL 0 0 0 1.0 1.0
( 72 -8 72 ) ( -8 -8 72 ) ( -8 -8 -8 ) WALL 0 0 0 1.0 1.0
( -8 -8 72 ) ( -8 -16 72 ) ( -8 -16 -8 ) WALL 0 0 0 1.0 1.0
}
{
( 72 80 -8 ) ( -8 80 -8 ) ( -8 72 -8 ) WALL 0 0 0 1.0 1.0
( -8 72 72 ) ( -8 80 72 ) ( 72 80 72 ) WALL 0 0 0 1.0 1.0
( -8 72 72 ) ( 72 72 72 ) ( 72 72 -8 ) WALL 0 0 0 1.0 1.0
( 72 72 72 ) ( 72 80 72 ) ( 72 80 -8 ) WALL 0 0 0 1.0 1.0
( 72 80 72 ) ( -8 80 72 ) ( -8 80 -8 ) WALL 0 0 0 1.0 1.0
( -8 80 72 ) ( -8 72 72 ) ( -8 72 -8 ) WALL 0 0 0 1.0 1.0
}
{
( 72 72 72 ) ( -8 72 72 ) ( -8 -8 72 ) SKY1 0 0 0 1.0 1.0
( -8 -8 80 ) ( -8 72 80 ) ( 72 72 80 ) SKY1 0 0 0 1.0 1.0
( -8 -8 80 ) ( 72 -8 80 ) ( 72 -8 72 ) SKY1 0 0 0 1.0 1.0
( 72 -8 80 ) ( 72 72 80 ) ( 72 72 72 ) SKY1 0 0 0 1.0 1.0
( 72 72 80 ) ( -8 72 80 ) ( -8 72 72 ) SKY1 0 0 0 1.0 1.0
( -8 72 80 ) ( -8 -8 80 ) ( -8 -8 72 ) SKY1 0 0 0 1.0 1.0
}
{
( 72 72 -16 ) ( -8 72 -16 ) ( -8 -8 -16 ) FLOOR 0 0 0 1.0 1.0
( -8 -8 -8 ) ( -8 72 -8 ) ( 72 72 -8 ) FLOOR 0 0 0 1.0 1.0
( -8 -8 -8 ) ( 72 -8 -8 ) ( 72 -8 -16 ) FLOOR 0 0 0 1.0 1.0
( 72 -8 -8 ) ( 72 72 -8 ) ( 72 72 -16 ) FLOOR 0 0 0 1.0 1.0
( 72 72 -8 ) ( -8 72 -8 ) ( -8 72 -16 ) FLOOR 0 0 0 1.0 1.0
( -8 72 -8 ) ( -8 -8 -8 ) ( -8 -8 -16 ) FLOOR 0 0 0 1.0 1.0
}
{
( 64 64 0 ) ( 0 64 0 ) ( 0 0 0 ) BRICK 0 0 0 1.0 1.0
( 0 0 64 ) ( 0 64 64 ) ( 64 64 64 ) BRICK 0 0 0 1.0 1.0
( 0 0 64 ) ( 64 0 64 ) ( 64 0 0 ) BRICK 0 0 0 1.0 1.0
( 64 0 64 ) ( 64 64 64 ) ( 64 64 0 ) BRICK 0 0 0 1.0 1.0
( 64 64 64 ) ( 0 64 64 ) ( 0 64 0 ) BRICK 0 0 0 1.0 1.0
( 0 64 64 ) ( 0 0 64 ) ( 0 0 0 ) BRICK 0 0 0 1.0 1.0
}
}
{
"origin"	"32 32 68"
"classname"	"info_player_start"
}
)";

TEST(SelectionExport, WallsOneGridStepOutAndThePlayerStartAppended) {
  SettingScope<int> grid(set.gridsize, 8);
  ExportLevel level;
  std::string text = level.Export(EXPORT_SELECTION, 1);
  EXPECT_EQ(text, SELECTION_WITH_WALLS);
  EXPECT_FLOAT_EQ(sb_mins[0], -8);
  EXPECT_FLOAT_EQ(sb_maxs[2], 72);

  // The file is a map: the six walls and the cube in the world, and the player start.
  map back;
  ASSERT_TRUE(back.readMapFile(level.home.file("export.map").c_str()));
  EXPECT_EQ(back.world->numobjects, 7);
  EXPECT_EQ(back.numentities, 2);
}

TEST(SelectionExport, WithoutWallsAndWithoutASelectedWorldBrushThereIsNoWorldBlock) {
  ExportLevel level;
  level.cube->setSelected(false);
  level.doorBox->setSelected(true);
  std::string text = level.Export(EXPORT_SELECTION, 0);
  EXPECT_EQ(text.find("worldspawn"), std::string::npos);
  EXPECT_EQ(text.rfind("{\n\"classname\"\t\"func_door\"\n{\n", 0), 0u) << text;
  EXPECT_NE(text.find("\"classname\"\t\"info_player_start\""), std::string::npos);
  // A selected player start is not added a second time.
  level.start->objects.next->setSelected(true);
  text = level.Export(EXPORT_SELECTION, 0);
  size_t first = text.find("info_player_start");
  EXPECT_EQ(text.find("info_player_start", first + 1), std::string::npos);
}

// A start that was not selected goes inside the walls, out of the selected solid (the centre of
// the box is inside it: above it is the nearest empty point), with its other keys; the map's own
// start stays where it is. A map without one gets one.
TEST(SelectionExport, ThePlayerStartStandsInsideTheWalls) {
  SettingScope<int> grid(set.gridsize, 8);
  ExportLevel level;
  level.start->setKey("angle", "90");
  level.cube->setSelected(false);
  level.other->setSelected(true);  // 200..232 x 0..32 x 0..32, far from the start at (32 32 24)
  float kept = level.start->objects.next->mins[0];
  std::string text = level.Export(EXPORT_SELECTION, 1);
  EXPECT_NE(text.find("{\n\"origin\"\t\"216 16 36\"\n\"angle\"\t\"90\"\n\"classname\"\t\"info_player_start\"\n}\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(level.start->objects.next->mins[0], kept);
  // Inside the walls, which stand one grid step round 200..232 x 0..32 x 0..32.
  EXPECT_FLOAT_EQ(sb_mins[0], 192);
  EXPECT_FLOAT_EQ(sb_maxs[2], 40);
}

TEST(SelectionExport, AMapWithoutAPlayerStartGetsOneInsideTheWalls) {
  SettingScope<int> grid(set.gridsize, 8);
  ExportLevel level;
  level.start->setKey("classname", "info_null");
  level.cube->setSelected(false);
  level.other->setSelected(true);
  std::string text = level.Export(EXPORT_SELECTION, 0);
  EXPECT_NE(text.find("{\n\"origin\"\t\"216 16 36\"\n\"classname\"\t\"info_player_start\"\n}\n"), std::string::npos)
      << text;
}

// The start is tried at candidate points nearest the box's centre and put at the first in no
// selected brush: the middle of a hollow room; beside a solid block that fills the box but for
// the grid step round it; between two crates.
TEST(SelectionExport, ThePlayerStartIsInNoSelectedBrush) {
  SettingScope<int> grid(set.gridsize, 8);
  struct Box6 {
    float lo[3], hi[3];
  };
  static const struct {
    const char* what;
    std::vector<Box6> boxes;
    const char* origin;
  } cases[] = {
      {"room",
       {{{0, 0, 0}, {256, 256, 16}}, {{0, 0, 240}, {256, 256, 256}}, {{0, 0, 16}, {16, 256, 240}},
        {{240, 0, 16}, {256, 256, 240}}, {{16, 0, 16}, {240, 16, 240}}, {{16, 240, 16}, {240, 256, 240}}},
       "128 128 128"},
      {"block", {{{0, 0, 0}, {64, 64, 64}}, {{64, 0, 0}, {128, 64, 64}}, {{0, 0, 64}, {128, 64, 128}}}, "64 68 64"},
      {"crates", {{{0, 0, 0}, {32, 32, 32}}, {{96, 0, 0}, {128, 32, 32}}}, "64 16 16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExportLevel level;
    level.cube->setSelected(false);
    std::vector<SetBrush*> chosen;
    for (const Box6& b : c.boxes) {
      chosen.push_back(level.Box(level.m.world, b.lo[0], b.lo[1], b.lo[2], b.hi[0], b.hi[1], b.hi[2]));
      chosen.back()->setSelected(true);
    }
    std::string text = level.Export(EXPORT_SELECTION, 1);
    size_t at = text.find("\"origin\"\t\"");
    ASSERT_NE(at, std::string::npos) << text;
    std::string origin = text.substr(at + 10, text.find('"', at + 10) - at - 10);
    EXPECT_EQ(origin, c.origin);
    float p[3];
    ASSERT_EQ(sscanf(origin.c_str(), "%f %f %f", &p[0], &p[1], &p[2]), 3);
    for (SetBrush* b : chosen) {
      bool inside = true;
      for (int k = 0; k < 3; k++) inside = inside && p[k] >= b->mins[k] && p[k] <= b->maxs[k];
      EXPECT_FALSE(inside);
    }
  }
}

TEST(RegionExport, TakesWhatTheRegionDoesNotHideAndSealsNothingAsNoWall) {
  SettingScope<int> region(set.region_mode, 1);
  ExportLevel level;
  level.other->setRegioned(true);
  std::string text = level.Export(EXPORT_REGION, 1);
  // Every brush the region leaves is written, selected or not; the hidden one is not.
  EXPECT_NE(text.find("( 316 "), std::string::npos);
  EXPECT_EQ(text.find("( 232 "), std::string::npos);
  // The walls enclose the unhidden brushes one grid step out.
  EXPECT_FLOAT_EQ(sb_mins[0], -8 - 0.0f);

  // A region that hides everything leaves the box inside out: no wall is written.
  for (Entity* e = level.m.entities.next; e != &level.m.entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setRegioned(true);
  text = level.Export(EXPORT_REGION, 1);
  EXPECT_EQ(text, "{\n\"wad\"\t\"gfx/base.wad\"\n\"classname\"\t\"worldspawn\"\n}\n" +
                      std::string("{\n\"origin\"\t\"32 32 24\"\n\"classname\"\t\"info_player_start\"\n}\n"));
}

TEST(GroupExport, WritesTheGroupsBrushesAndNoWorldWithoutOne) {
  ModelLog log;
  ExportLevel level;
  level.m.groups->count = 3;
  level.cube->group = 1;
  level.other->group = 1;
  level.doorBox->group = 2;
  level.start->objects.next->group = 0;
  struct Case {
    int group;
    bool world, door, start;
  } cases[] = {{1, true, false, true}, {2, false, true, true}, {0, false, false, true}};
  for (const Case& c : cases) {
    std::string name = level.home.file("group.map");
    ScriptedFiles choose({name});
    level.m.groupExport(c.group);
    ASSERT_EQ(choose.titles.size(), 1u);
    EXPECT_EQ(choose.titles[0], "Export to Map File");
    std::string text = ReadFileBytes(name);
    EXPECT_EQ(text.find("worldspawn") != std::string::npos, c.world) << c.group;
    EXPECT_EQ(text.find("func_door") != std::string::npos, c.door) << c.group;
    EXPECT_EQ(text.find("info_player_start") != std::string::npos, c.start) << c.group;
    EXPECT_EQ(text.find("//"), std::string::npos) << c.group;
  }
  ScriptedFiles cancel({""});
  remove(level.home.file("group.map").c_str());
  level.m.groupExport(1);
  EXPECT_FALSE(FileExists(level.home.file("group.map")));
}

}  // namespace
