// test_export_commands.cpp -- the selection and region export commands: their preconditions, the choices offered (textures,
// sky preselected, the .bat exporters and "none"), the options dialog's choices used, the file
// written, and the exporter run on it.
#include "app/client.h"
#include "app/compile.h"
#include "app/exportmap.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "displaytest.h"
#include "docfixture.h"
#include "model/map.h"
#include "testsupport.h"
#include "textures/texture.h"
#include "toolkit_fixture.h"
#include "ui/configdlg_res.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(const ListData& list, std::vector<bool>* flags = nullptr) {
  std::vector<std::string> out;
  for (const ListData::node_t* n = list.first; n; n = n->next) {
    out.push_back(n->text);
    if (flags) flags->push_back(n->selected);
  }
  return out;
}

// A map of the slots with a selected cube in the world, the exports' folders in a program
// directory of the test's own.
class ExportCommands : public ::testing::Test {
protected:
  void SetUp() override {
    zek = std::make_unique<TZEKWindow>(nullptr);
    client = zek.get();
    strcpy(set.default_mapfile, "unnamed.map");
    snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
    snprintf(set.map_directory, sizeof set.map_directory, "%s", home.file("maps").c_str());
    WriteFileBytes(home.file("maps/x"), "");
    m = scope.Open();
    SetBrush* b = new SetBrush;
    const float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
    b->setMins(lo, hi);
    b->setParent(m->world);
    m->world->addObject(b);
    b->setDrawable();
    b->setSelected(true);
  }
  void TearDown() override {
    set.default_mapfile[0] = 0;
    client = nullptr;
    zek.reset();
  }
  std::unique_ptr<TZEKWindow> zek;
  TempProgramDir home;
  DisplayScope scope;
  map* m = nullptr;
};

TEST_F(ExportCommands, ChoicesOfferTheMapsTexturesAndTheBatchFilesThenNone) {
  TExportTransferBuffer c;
  FillExportChoices(m, &c);
  EXPECT_EQ(Entries(c.exportTypes), std::vector<std::string>{"none"});

  WriteFileBytes(home.file("bat/Fast.BAT"), "@echo off\r\n");
  WriteFileBytes(home.file("bat/old.bat/x"), "");
  texInfo_t brick, sky;
  strcpy(brick.name, "BRICK");
  strcpy(sky.name, "SKY4");
  texInfo_t* list[2] = {&brick, &sky};
  m->texture_list = list;
  m->texture_count = 2;
  FillExportChoices(m, &c);
  m->texture_list = nullptr;
  m->texture_count = 0;
  std::vector<bool> flags;
  EXPECT_EQ(Entries(c.skyTextures, &flags), (std::vector<std::string>{"BRICK", "SKY4"}));
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
  EXPECT_EQ(Entries(c.exportTypes), (std::vector<std::string>{"fast.bat", "none"}));
  EXPECT_EQ(c.withWalls, 1);
  // The dialog opens on the sky texture and, elsewhere, on the first entry.
  bool ticked = false;
  WhenDialogShows([&](HWND d) {
    ticked = IsDlgButtonChecked(d, IDC_EXPORT_WALLS) == BST_CHECKED;
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(TExportDlg(nullptr, &c).Execute(), IDOK);
  EXPECT_TRUE(ticked);
  EXPECT_STREQ(c.skyTexture, "SKY4");
  EXPECT_STREQ(c.wallTexture, "BRICK");
  EXPECT_STREQ(c.floorTexture, "BRICK");
  EXPECT_STREQ(c.exportType, "fast.bat");
}

TEST_F(ExportCommands, EachExportNeedsItsSelectionOrItsRegion) {
  ScriptedPrompts boxes;
  ScriptedFiles none({});
  m->world->objects.next->setSelected(false);
  CmExportSelected();
  set.region_mode = 0;
  CmRegionExport();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Must have at least one brush selected...");
  EXPECT_EQ(boxes.boxes[0].caption, "ZEK Export Selected");
  EXPECT_EQ(boxes.boxes[1].text, "Must be in region mode...");
  EXPECT_EQ(boxes.boxes[1].caption, "ZEK Export Region");
  EXPECT_TRUE(none.titles.empty());
}

// Region Inside on the one selected brush says that brush became the region and what it hides;
// an export of a region that holds no brush is refused before any dialog.
TEST_F(ExportCommands, RegionInsideSaysWhatItDidAndAnEmptyRegionIsNotExported) {
  SettingScope<int> ignore(set.region_ignore, 2);
  auto box = [&](float x0, float x1, float pad = 0) {
    SetBrush* b = new SetBrush;
    const float lo[3] = {x0, -pad, -pad}, hi[3] = {x1, 64 + pad, 64 + pad};
    b->setMins(lo, hi);
    b->setParent(m->world);
    m->world->addObject(b);
    b->setDrawable();
    return b;
  };
  box(200, 264);
  box(400, 464);
  CmRegion();
  EXPECT_EQ(DisplayScope::Message(), "Region Set: no brush is in the region, 2 hidden (Clear Region shows them)...");
  {
    ScriptedPrompts boxes;
    ScriptedFiles none({});
    CmRegionExport();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "No brush is inside the region: there is nothing to export...");
    EXPECT_EQ(boxes.boxes[0].caption, "ZEK Export Region");
    EXPECT_TRUE(none.titles.empty());
  }
  CmNoRegion();
  box(192, 272, 8)->setSelected(true);
  CmRegion();
  EXPECT_EQ(DisplayScope::Message(), "Region Set: the selected brush is the region; brushes in it: 1, hidden: 1...");
  ScriptedPrompts boxes;
  ScriptedFiles cancel({""});
  WhenDialogShows([](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); });
  CmRegionExport();
  WhenDialogShows(nullptr);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(cancel.titles, std::vector<std::string>{"Export Region to Map File"});
}

TEST_F(ExportCommands, WithNoBatchFileTheExportIsSavedAndReported) {
  std::string out = home.file("maps/test1.map");
  ScriptedFiles choose({out});
  WhenDialogShows([](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); });
  CmExportSelected();
  ASSERT_EQ(choose.titles.size(), 1u);
  EXPECT_EQ(choose.titles[0], "Export Selected to Map File");
  EXPECT_EQ(DisplayScope::Message(), "Exported information saved to [test1]...");
  std::string text = ReadFileBytes(out);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  // Six walls and the cube, the empty texture choices written as "?".
  size_t brushes = 0;
  for (size_t at = text.find("\n{\n( "); at != std::string::npos; at = text.find("\n{\n( ", at + 1)) brushes++;
  EXPECT_EQ(brushes, 7u) << text;
  EXPECT_NE(text.find(" ? 0 0 0 1.0 1.0\n"), std::string::npos) << text;
  EXPECT_FALSE(FileExists(out + ".zektmp"));
}

// What the options dialog chose is what the export writes; its Cancel writes nothing.
TEST_F(ExportCommands, TheOptionsDialogDecidesTheWallsAndTheirTextures) {
  std::string out = home.file("maps/opts.map");
  {
    ScriptedFiles choose({out});
    WhenDialogShows([](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); });
    CmExportSelected();
    EXPECT_TRUE(choose.titles.empty());
    EXPECT_FALSE(FileExists(out));
  }
  struct Case {
    bool walls;
    size_t brushes;
  } cases[] = {{true, 7}, {false, 1}};
  for (const Case& c : cases) {
    ScriptedFiles choose({out});
    WhenDialogShows([&](HWND d) {
      CheckDlgButton(d, IDC_EXPORT_WALLS, c.walls ? BST_CHECKED : BST_UNCHECKED);
      SetDlgItemTextA(d, IDC_EXPORT_WALL, "brick");
      SetDlgItemTextA(d, IDC_EXPORT_FLOOR, "floor");
      SetDlgItemTextA(d, IDC_EXPORT_SKY, "sky1");
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    CmExportSelected();
    std::string text = ReadFileBytes(out);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    size_t brushes = 0;
    for (size_t at = text.find("\n{\n( "); at != std::string::npos; at = text.find("\n{\n( ", at + 1)) brushes++;
    EXPECT_EQ(brushes, c.brushes) << text;
    EXPECT_EQ(text.find(" brick ") != std::string::npos, c.walls) << text;
    EXPECT_EQ(text.find(" sky1 ") != std::string::npos, c.walls) << text;
    EXPECT_STREQ(client->exportxfer.wallTexture, "brick");
    EXPECT_EQ(client->exportxfer.withWalls, c.walls ? 1 : 0);
  }
}

// The program's own folder, where the sample level and its wad are installed.
std::string ProgramDir() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string dir(self);
  return dir.substr(0, dir.find_last_of("\\/")) + "\\..\\bin\\";
}

// Whether a point is in a box brush or on its faces.
bool BoxContains(SetBrush* b, const float* p) {
  for (int k = 0; k < 3; k++)
    if (p[k] < b->mins[k] || p[k] > b->maxs[k]) return false;
  return true;
}

// A test level of one selected solid, exported with the dialog's first choices: the start stands
// in empty space (inside no exported brush: the crate and the plate fill the middle of the box),
// and the six walls are of a texture that seals: not the liquid, the animation or the sky that
// the texture lists start with. The walls close the box round what was selected.
TEST_F(ExportCommands, TheTestLevelStartsInEmptySpaceAndIsSealedBySolidWalls) {
  SettingScope<int> grid(set.gridsize, 8);
  texInfo_t q2[6];
  static const struct {
    const char* name;
    int anim, contents, flags;
  } q2textures[] = {
      {"btactmach", TEX_ANIM_CHAIN, 1, 0}, {"clip", 0, 0x10000 | 0x20000, 0x80}, {"floor1_1", 0, 1, 0},
      {"sky1", 0, 0, 0x4},                 {"water1", 0, 0x20, 0x8},            {"window1", 0, 0x2, 0x10},
  };
  texInfo_t* q2list[6];
  for (int i = 0; i < 6; i++) {
    strcpy(q2[i].name, q2textures[i].name);
    strcpy(q2[i].source_name, "e1u1/");
    q2[i].kind = TEX_KIND_WAL;
    q2[i].anim_kind = q2textures[i].anim, q2[i].q2_contents = q2textures[i].contents;
    q2[i].q2_flags = q2textures[i].flags;
    q2list[i] = &q2[i];
  }
  // The sample wad's textures in name order, as the texture list holds them.
  std::string wad = ReadFileBytes(ProgramDir() + "sample\\textures\\sample.wad");
  ASSERT_GT(wad.size(), 12u);
  int32_t lumps, directory;
  memcpy(&lumps, &wad[4], 4);
  memcpy(&directory, &wad[8], 4);
  std::vector<std::string> names;
  for (int i = 0; i < lumps; i++) names.push_back(std::string(&wad[directory + 32 * i + 16], 0, 15).c_str());
  std::sort(names.begin(), names.end());
  std::unique_ptr<texInfo_t[]> sample(new texInfo_t[names.size()]);
  std::vector<texInfo_t*> wadlist;
  for (size_t i = 0; i < names.size(); i++) {
    snprintf(sample[i].name, sizeof sample[i].name, "%s", names[i].c_str());
    sample[i].kind = TEX_KIND_WAD;
    wadlist.push_back(&sample[i]);
  }
  const char* const PLATE = R"({
"classname" "worldspawn"
{
( 0 0 8 ) ( 0 1 8 ) ( 1 0 8 ) e1u1/floor1_1 0 0 0 1 1 0 0 0
( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) e1u1/floor1_1 0 0 0 1 1 0 0 0
( 0 0 0 ) ( 0 0 1 ) ( 1 0 0 ) e1u1/floor1_1 0 0 0 1 1 0 0 0
( 0 128 0 ) ( 1 128 0 ) ( 0 128 1 ) e1u1/floor1_1 0 0 0 1 1 0 0 0
( 0 0 0 ) ( 0 1 0 ) ( 0 0 1 ) e1u1/floor1_1 0 0 0 1 1 0 0 0
( 128 0 0 ) ( 128 0 1 ) ( 128 1 0 ) e1u1/floor1_1 0 0 0 1 1 0 0 0
}
}
)";
  static const struct {
    game_id_t game;
    const char* text;  // null: the installed sample hall
    float lo[3];       // the corner of the solid selected
    const char* wall;  // the sides' and the floor's texture as read back
    const char* sky;   // the top's
  } cases[] = {
      {GAME_QUAKE, nullptr, {-64, -64, 0}, "BRICK1", "SKY1"},
      {GAME_QUAKE2, PLATE, {0, 0, 0}, "E1U1/FLOOR1_1", "E1U1/SKY1"},
  };
  std::string out = home.file("maps/test.map");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    TestDocument doc(c.game);
    if (c.text)
      ASSERT_TRUE(doc.Read(c.text, home.file("maps/plate.map")));
    else
      ASSERT_TRUE(doc.ReadFile(ProgramDir() + "sample\\maps\\hall.map"));
    map* level = doc.doc();
    level->texture_list = c.game == GAME_QUAKE2 ? q2list : wadlist.data();
    level->texture_count = c.game == GAME_QUAKE2 ? 6 : (int)wadlist.size();
    EXPECT_EQ(level->texture_list[0]->name[0], c.game == GAME_QUAKE ? '*' : 'b');
    SetBrush* solid = nullptr;
    for (SetBrush* b = level->world->objects.next; b != &level->world->objects; b = b->next)
      if (b->mins[0] == c.lo[0] && b->mins[1] == c.lo[1] && b->mins[2] == c.lo[2]) solid = b;
    ASSERT_NE(solid, nullptr);
    solid->setSelected(true);
    const float inner[2][3] = {{solid->mins[0] - 8, solid->mins[1] - 8, solid->mins[2] - 8},
                               {solid->maxs[0] + 8, solid->maxs[1] + 8, solid->maxs[2] + 8}};
    {
      ScriptedFiles choose({out});
      WhenDialogShows([](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); });
      CmExportSelected();
    }
    level->texture_list = nullptr, level->texture_count = 0;

    map back;
    ASSERT_TRUE(back.readMapFile(out.c_str(), c.game));
    Entity* start = back.findPlayerStart();
    ASSERT_NE(start, nullptr);
    float at[3];
    ASSERT_EQ(sscanf(start->valueForQKey("origin"), "%f %f %f", &at[0], &at[1], &at[2]), 3);
    // The texture of the wall that closes each side of the box (-x, +x, -y, +y, bottom, top): a
    // wall meets the box's face there and spans it on the other two axes.
    std::string sides[6];
    for (SetBrush* b = back.world->objects.next; b != &back.world->objects; b = b->next) {
      EXPECT_FALSE(BoxContains(b, at)) << at[0] << " " << at[1] << " " << at[2];
      std::string name = std::string(b->faces.next->texdef.dir) + b->faces.next->texdef.name;
      for (int k = 0; k < 3; k++) {
        bool spans = true;
        for (int j = 0; j < 3; j++)
          if (j != k) spans = spans && b->mins[j] <= inner[0][j] && b->maxs[j] >= inner[1][j];
        if (spans && b->maxs[k] == inner[0][k]) sides[2 * k] = name;
        if (spans && b->mins[k] == inner[1][k]) sides[2 * k + 1] = name;
      }
    }
    for (int k = 0; k < 3; k++) EXPECT_TRUE(at[k] > inner[0][k] && at[k] < inner[1][k]) << k;
    EXPECT_EQ(std::vector<std::string>(sides, sides + 6),
              (std::vector<std::string>{c.wall, c.wall, c.wall, c.wall, c.wall, c.sky}));
  }
}

TEST_F(ExportCommands, TheExporterRunsOnTheQuotedBaseNameOrIsRefused) {
  struct Case {
    const char* exporter;
    const char* base;
    const char* box;      // the box shown, or null
    const char* message;  // the status message after it, or null
  } cases[] = {
      {"NONE", "e1m1", nullptr, "Exported information saved to [e1m1]..."},
      {"missing.bat", "e1m1", "Could not find exporter [", nullptr},
      {"run.bat", "a&b", "The map name [a&b] holds characters", nullptr},
      {"run.bat", "my map", nullptr, "Spawning [run.bat] on export file [my map]..."},
  };
  WriteFileBytes(home.file("bat/run.bat"), "@echo %~1> \"%~dp0arg.txt\"\r\n@cd> \"%~dp0dir.txt\"\r\n");
  for (const Case& c : cases) {
    DisplayScope::SetMessage("before");
    ScriptedPrompts boxes;
    DoExport(c.base, c.exporter, "ZEK - Export Selected");
    if (c.box) {
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.exporter;
      EXPECT_EQ(boxes.boxes[0].text.rfind(c.box, 0), 0u) << boxes.boxes[0].text;
      EXPECT_EQ(DisplayScope::Message(), "before") << c.exporter;
    } else {
      EXPECT_TRUE(boxes.boxes.empty()) << c.exporter;
      EXPECT_EQ(DisplayScope::Message(), c.message) << c.exporter;
    }
  }
  for (int i = 0; i < 100 && !FileExists(home.file("bat/dir.txt")); i++) Sleep(100);
  Sleep(200);
  std::string arg = ReadFileBytes(home.file("bat/arg.txt"));
  EXPECT_EQ(arg.substr(0, arg.find_first_of("\r\n")), "my map");
  EXPECT_NE(ReadFileBytes(home.file("bat/dir.txt")).find("maps"), std::string::npos);
}

}  // namespace
