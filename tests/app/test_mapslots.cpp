// test_mapslots.cpp -- the map slots and the save commands: packing, switching, the ten-map limit, close and save
// questions, the forced extension, and the recent-files list per game.
#include "app/mapslots.h"
#include "app/recent.h"
#include "app/client.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "app/handlers_compile.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/leakfile.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "statusbartest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <dlgs.h>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class MapSlots : public testing::Test {
protected:
  void SetUp() override { strcpy(set.default_mapfile, "unnamed.map"); }
  void TearDown() override {
    ScriptedPrompts no({PROMPT_IDNO});
    while (set.map_count) CmClose();
    set.default_mapfile[0] = 0;
  }
  // Open maps named by the letters through the new-map command.
  void NewMaps(const char* names) {
    for (const char* c = names; *c; c++) {
      CmNew();
      snprintf(CurrentMap()->name, sizeof CurrentMap()->name, "%c", *c);
    }
  }
  std::string Slots() {
    std::string s;
    for (int i = 0; i < MAX_MAPS; i++) s += map_i[i] ? map_i[i]->name : ".";
    return s.substr(0, set.map_count) + "|" + std::to_string(set.map_current);
  }
  TempProgramDir home;
};

}  // namespace

TEST_F(MapSlots, SequenceOfOpenCloseAndSwitch) {
  struct Step {
    void (*command)();
    const char* slots;
  } steps[] = {
      {[] { SelectMap(2); }, "ABC|1"},  {CmClose, "AC|0"},       {CmNextMap, "AC|1"}, {CmNextMap, "AC|0"},
      {CmPreviousMap, "AC|1"}, {[] { SelectMap(3); }, "AC|1"},   {[] { SelectMap(1); }, "AC|0"}, {CmClose, "C|0"},
      {CmNextMap, "C|0"},
  };
  NewMaps("ABC");
  EXPECT_EQ(Slots(), "ABC|2");
  EXPECT_EQ(set.map_open, 1);
  for (const Step& s : steps) {
    s.command();
    EXPECT_EQ(Slots(), s.slots);
  }
  CmClose();
  EXPECT_EQ(set.map_count, 0);
  EXPECT_EQ(set.map_open, 0);
}

TEST_F(MapSlots, TheEleventhMapIsRefused) {
  NewMaps("0123456789");
  ScriptedPrompts prompts;
  CmNew();
  EXPECT_EQ(set.map_count, 10);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "No more maps available...");
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Cannot Open New Map");
  EXPECT_FALSE(OpenMapFile("x.map"));
  EXPECT_EQ(prompts.boxes.back().caption, "ZEK - Cannot Open");
}

// A new map is untitled, whatever file the open dialog offers first; its first save proposes a
// plain file name in the maps folder.
TEST_F(MapSlots, NewMapIsUntitledAndIsNotRecent) {
  StatusBar bar;
  strcpy(set.default_mapfile, "sample/maps/hall.map");
  set.num_recent = 4;
  memset(recent_files, 0, sizeof recent_files);
  CmNew();
  EXPECT_STREQ(CurrentMap()->name, "untitled");
  EXPECT_EQ(StatusBar::Message(), "Map [untitled] created...");
  EXPECT_EQ(recent_files[0][0], 0);
  snprintf(set.map_directory, sizeof set.map_directory, "%s", home.dir().c_str());
  std::string proposed, folder;
  Prompt_SetFileResponder([&](prompt_file_t& request, char* file, int) {
    proposed = file;
    folder = request.initialdir ? request.initialdir : "";
    return false;
  });
  CmSave();
  Prompt_SetFileResponder(nullptr);
  EXPECT_EQ(proposed, "untitled.map");
  EXPECT_EQ(folder, home.dir());
}

TEST_F(MapSlots, CloseAsksAndAFailedSaveKeepsTheMap) {
  NewMaps("A");
  strcpy(CurrentMap()->name, "untitled");
  CurrentMap()->modified = 1;
  {
    // Yes, then the file chooser is cancelled: the map stays open.
    ScriptedPrompts yes({PROMPT_IDYES});
    ScriptedFiles cancel({""});
    CmClose();
    EXPECT_EQ(set.map_count, 1);
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(yes.boxes[0].text, "Save changes to map untitled?");
    EXPECT_EQ(yes.boxes[0].caption, "ZEK - Save Changes?");
    EXPECT_EQ(cancel.titles, std::vector<std::string>{"Output MAP File"});
  }
  {
    ScriptedPrompts cancel({PROMPT_IDCANCEL});
    CmClose();
    EXPECT_EQ(set.map_count, 1);
  }
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
  EXPECT_EQ(set.map_count, 0);
}

TEST_F(MapSlots, FailedSaveKeepsNameAndModifiedFlag) {
  NewMaps("A");
  std::string name = home.file("level.map");
  strcpy(CurrentMap()->name, name.c_str());
  CurrentMap()->modified = 1;
  memset(recent_files, 0, sizeof recent_files);
  set.num_recent = 4;
  ScriptedPrompts prompts;  // a new map has no world brush: nothing to save
  CmSave();
  EXPECT_STREQ(CurrentMap()->name, name.c_str());
  EXPECT_EQ(CurrentMap()->modified, 1);
  EXPECT_EQ(recent_files[0][0], 0);
}

// A save as in another game's format that is declined or fails leaves the map's type as it was.
TEST_F(MapSlots, SaveThatDoesNotHappenKeepsTheMapType) {
  WriteFileBytes(home.file("taken.map"), "keep");
  struct Case {
    const char* what;
    std::string chosen;
    std::vector<int> answers;  // the type warning, then the question before replacing
  } cases[] = {
      {"declined", home.file("taken.bak"), {PROMPT_IDOK, PROMPT_IDNO}},
      {"failed", home.file("no/such/level.map"), {PROMPT_IDOK}},
  };
  for (const Case& c : cases) {
    {
      ScriptedPrompts answers;
      ASSERT_TRUE(OpenMapFile(RealDataPath("maps/alignment.map").c_str()));
    }
    ASSERT_EQ(CurrentMap()->map_type, GAME_QUAKE);
    {
      ScriptedPrompts answers(c.answers, PROMPT_IDOK);
      ScriptedFiles hexen({c.chosen, ""}, {2});
      CmSaveAs();
      EXPECT_EQ(answers.boxes.front().text.rfind("WARNING:  Exporting to a different map type", 0), 0u) << c.what;
    }
    EXPECT_EQ(CurrentMap()->map_type, GAME_QUAKE) << c.what;
    EXPECT_EQ(ReadFileBytes(home.file("taken.map")), "keep");
    ScriptedPrompts no({PROMPT_IDNO});
    CmClose();
  }
}

TEST_F(MapSlots, ForcedExtensionAsksBeforeReplacingAnotherFile) {
  NewMaps("A");
  WriteFileBytes(home.file("test.map"), "keep");
  char path[256];
  snprintf(path, sizeof path, "%s", home.file("test.bak").c_str());
  ScriptedPrompts no({PROMPT_IDNO});
  EXPECT_FALSE(SaveMapFile(path, MAP_WITH_HEADER, GAME_QUAKE));
  ASSERT_EQ(no.boxes.size(), 1u);
  EXPECT_EQ(no.boxes[0].caption, "ZEK - Save");
  EXPECT_EQ(ReadFileBytes(home.file("test.map")), "keep");
}

// The real save chooser given a full name longer than the program keeps ends without a name and
// without a cancel: a box says so with the limit, and the map keeps its name.
TEST_F(MapSlots, SaveAsWithANameTooLongSaysWhy) {
  NewMaps("A");
  // Longer than the program keeps, within what the system's paths hold.
  std::string name = home.dir() + "\\";
  name += std::string(258 - name.size() - 4, 'x') + ".map";
  WhenDialogShows([&](HWND d) {
    // The name box: the combo of the explorer-style chooser, or the plain edit.
    HWND box = GetDlgItem(d, cmb13) ? GetDlgItem(d, cmb13) : GetDlgItem(d, edt1);
    SetWindowTextA(box, name.c_str());
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  ScriptedPrompts ok;
  CmSaveAs();
  ASSERT_EQ(ok.boxes.size(), 1u);
  EXPECT_NE(ok.boxes[0].text.find("too long"), std::string::npos) << ok.boxes[0].text;
  EXPECT_NE(ok.boxes[0].text.find("255 characters"), std::string::npos) << ok.boxes[0].text;
  EXPECT_STREQ(CurrentMap()->name, "A");
  EXPECT_FALSE(FileExists(name));
}

TEST(RecentFiles, OrderCaseCapacityAndGame) {
  TempProgramDir home;
  WriteFileBytes(home.file("settings/x"), "");
  memset(recent_files, 0, sizeof recent_files);
  set.num_recent = 4;
  GameScope quake(GAME_QUAKE);
  auto list = [] {
    std::string s;
    for (int i = 0; i < 4; i++) s += recent_files[i][0] ? recent_files[i] : ".";
    return s;
  };
  for (const char* p : {"D", "C", "B", "A"}) AddRecent(p);
  EXPECT_EQ(list(), "ABCD");
  AddRecent("C");
  EXPECT_EQ(list(), "CABD");
  AddRecent("E");
  EXPECT_EQ(list(), "ECAB");
  AddRecent("e");
  EXPECT_EQ(list(), "ECAB");
  std::string ini = ReadFileBytes(home.file("settings/zek.ini"));
  EXPECT_NE(ini.find("r_0_0=E"), std::string::npos) << ini;

  // Another game keeps its own list; reading back gives this game's.
  {
    GameScope quake2(GAME_QUAKE2);
    InitRecent();
    EXPECT_EQ(list(), "....");
    AddRecent("Q2");
  }
  InitRecent();
  EXPECT_EQ(list(), "ECAB");

  HMENU menu = CreatePopupMenu();
  EXPECT_EQ(BuildRecentMenu(menu), 4);
  char text[300];
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&1 E");
  DestroyMenu(menu);
  memset(recent_files, 0, sizeof recent_files);
  menu = CreatePopupMenu();
  EXPECT_EQ(BuildRecentMenu(menu), 1);
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Recent list empty");
  EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);
  DestroyMenu(menu);

  WriteFileBytes(home.file("settings/zek.ini"), "[ZEK]\r\nnum_recent=20\r\n");
  InitRecent();
  EXPECT_EQ(set.num_recent, 16);
  set.num_recent = 4;
}

// Counts of a document: entities, brushes and faces.
static std::string Counts(map* m) {
  int brushes = 0, faces = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      brushes++;
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) faces++;
    }
  return std::to_string(m->numentities) + " " + std::to_string(brushes) + " " + std::to_string(faces);
}

TEST_F(MapSlots, RealMapOpensSavesUnderANewNameAndReopensTheSame) {
  SKIP_WITHOUT_REALDATA();
  ScriptedPrompts answers({}, PROMPT_IDYES);  // "Open another copy?" of the saved file: Yes
  ScriptedFiles files({home.file("copy.map")});
  memset(recent_files, 0, sizeof recent_files);
  set.num_recent = 4;
  std::string source = RealDataPath("maps/alignment.map");
  ASSERT_TRUE(OpenMapFile(source.c_str()));
  std::string opened = Counts(CurrentMap());
  EXPECT_STREQ(recent_files[0], source.c_str());
  CmSaveAs();
  EXPECT_STREQ(CurrentMap()->name, home.file("copy.map").c_str());
  EXPECT_EQ(CurrentMap()->modified, 0);
  EXPECT_STREQ(recent_files[0], home.file("copy.map").c_str());
  ASSERT_TRUE(OpenMapFile(home.file("copy.map").c_str()));
  EXPECT_EQ(set.map_count, 2);
  EXPECT_EQ(Counts(CurrentMap()), opened);
}

// A leak trail and a portal file belong to the map they were loaded for: opening, creating,
// closing or switching maps turns both off. Loading them says what was read and found.
TEST_F(MapSlots, LeakAndPortalFilesEndWithTheirMap) {
  StatusBar bar;
  WriteFileBytes(home.file("leak.pts"), "0 0 0\n64 0 0\n64 64 0\n");
  WriteFileBytes(home.file("leak.por"), "1\n0 0 0\n1\n0\n32 32 32 4 0 0 0 64 0 0 64 0 64 0 0 64\n");
  WriteFileBytes(home.file("room.map"), "{\n\"classname\" \"worldspawn\"\n}\n");
  const std::string room = home.file("room.map");
  const struct {
    const char* what;
    std::function<void()> command;
  } steps[] = {
      {"new", CmNew},
      {"open", [&] { ASSERT_TRUE(OpenMapFile(room.c_str())); }},
      {"switch", CmNextMap},
      {"close one of three", CmClose},
      {"close one of two", CmClose},
      {"close the last", CmClose},
  };
  NewMaps("A");
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    {
      ScriptedFiles files({home.file("leak.pts"), home.file("leak.por")});
      CmShowLeaks();
      CmShowPortals();
    }
    ASSERT_EQ(set.leaks_shown, 1);
    ASSERT_EQ(set.portals_shown, 1);
    EXPECT_EQ(StatusBar::Message().rfind("[1] portals, none plugged: portal file [", 0), 0u) << StatusBar::Message();
    ScriptedPrompts no({PROMPT_IDNO});
    step.command();
    EXPECT_EQ(set.leaks_shown, 0);
    EXPECT_EQ(set.portals_shown, 0);
    EXPECT_EQ(numLeakPoints, 0);
    EXPECT_EQ(numLeakPortals, 0);
  }
}

// The leak trail chooser shows both kinds of trail file at once, in every game, and each alone.
TEST_F(MapSlots, LeakTrailChooserShowsBothKindsFirst) {
  NewMaps("A");
  for (game_id_t game : {GAME_QUAKE, GAME_QUAKE2}) {
    SCOPED_TRACE(game);
    GameScope type(game);
    std::vector<std::string> patterns;
    int shown = -1;
    Prompt_SetFileResponder([&](prompt_file_t& request, char*, int) {
      for (const char* f = request.filter; *f; f += strlen(f) + 1) patterns.push_back(f);
      shown = request.filter_index;
      return false;
    });
    CmShowLeaks();
    Prompt_SetFileResponder(nullptr);
    EXPECT_LE(shown, 1);
    EXPECT_EQ(patterns, (std::vector<std::string>{"Leak Files (*.lin;*.pts)", "*.lin;*.pts", "Leak Line Files (*.lin)",
                                                  "*.lin", "Leak Point Files (*.pts)", "*.pts"}));
  }
}

// A file that is no leak portal file loads nothing and says so, naming the files the command reads.
TEST_F(MapSlots, PortalChooserRefusesOtherFilesWithAReason) {
  NewMaps("A");
  WriteFileBytes(home.file("leak.prt"), "PRT1\n12\n20\n4 0 1 (0 0 0 ) (0 64 0 ) (0 64 64 ) (0 0 64 )\n");
  ScriptedPrompts prompts;
  ScriptedFiles files({home.file("leak.prt")});
  CmShowPortals();
  EXPECT_EQ(set.portals_shown, 0);
  EXPECT_EQ(numLeakPortals, 0);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  const std::string& text = prompts.boxes[0].text;
  EXPECT_NE(text.find(home.file("leak.prt") + " is not a leak portal file"), std::string::npos) << text;
  EXPECT_NE(text.find(".por"), std::string::npos) << text;
}

TEST_F(MapSlots, AFileThatFailsToReadLeavesNoMapOpen) {
  ScriptedPrompts answers;
  EXPECT_FALSE(OpenMapFile(home.file("missing.map").c_str()));
  EXPECT_EQ(set.map_count, 0);
  EXPECT_EQ(set.map_open, 0);
}

// A read that stops early and one that fails: neither ever writes over its file unasked, and the
// close and exit questions go by the modified flag, the partial map's save asking first.
TEST_F(MapSlots, PartialAndFailedReadsLeaveTheirFilesUntouched) {
  const std::string cube =
      "{\n\"classname\" \"worldspawn\"\n{\n( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) b 0 0 0 1 1\n"
      "( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b 0 0 0 1 1\n( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b 0 0 0 1 1\n"
      "( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b 0 0 0 1 1\n( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b 0 0 0 1 1\n"
      "( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b 0 0 0 1 1\n}\n}\n";
  const std::string partial = cube + "{\n\"classname\" \"func_wall\n}\n", failed = cube + "}\n";
  std::string partialFile = home.file("partial.map"), failedFile = home.file("failed.map");
  WriteFileBytes(partialFile, partial);
  WriteFileBytes(failedFile, failed);
  {
    // A failed open: one message, and its slot closes without a question.
    ScriptedPrompts prompts({}, PROMPT_IDYES);
    EXPECT_FALSE(OpenMapFile(failedFile.c_str()));
    EXPECT_EQ(set.map_count, 0);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text.rfind("Failed to open map file!", 0), 0u) << prompts.boxes[0].text;
  }
  {
    // A partial open: one message, the map unmodified, closed without a question.
    ScriptedPrompts prompts({}, PROMPT_IDYES);
    ASSERT_TRUE(OpenMapFile(partialFile.c_str()));
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_NE(prompts.boxes[0].text.find("was read only in part"), std::string::npos);
    EXPECT_EQ(CurrentMap()->modified, 0);
    CmClose();
    EXPECT_EQ(set.map_count, 0);
    EXPECT_EQ(prompts.boxes.size(), 1u);
  }
  ASSERT_TRUE([&] {
    ScriptedPrompts prompts;
    return OpenMapFile(partialFile.c_str());
  }());
  CurrentMap()->modified = 1;
  {
    // The question over the partial file offers No, the answer that keeps the file, first.
    ScriptedPrompts prompts({PROMPT_IDNO});
    CmSave();
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].style & 0xF00, (unsigned)PROMPT_DEFBUTTON2);
  }
  {
    // Save, and close's Yes: the save over the file asks first; No keeps file and map.
    ScriptedPrompts prompts({PROMPT_IDNO, PROMPT_IDYES, PROMPT_IDNO});
    CmSave();
    CmClose();
    EXPECT_EQ(set.map_count, 1);
    ASSERT_EQ(prompts.boxes.size(), 3u);
    EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Save");
    EXPECT_NE(prompts.boxes[0].text.find("Map " + partialFile + " was read only in part (line 13: "), std::string::npos)
        << prompts.boxes[0].text;
    EXPECT_EQ(prompts.boxes[1].caption, "ZEK - Save Changes?");
    EXPECT_EQ(prompts.boxes[2].caption, "ZEK - Save");
    EXPECT_EQ(CurrentMap()->modified, 1);
  }
  {
    // Exit: Yes, then No to the save over the file: the program keeps running.
    ScriptedPrompts prompts({PROMPT_IDYES, PROMPT_IDNO});
    CmExitFinal();
    EXPECT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(KillAllWindows, 0);
  }
  EXPECT_EQ(ReadFileBytes(partialFile), partial);
  EXPECT_EQ(ReadFileBytes(failedFile), failed);
  {
    // Save as another file asks nothing more; that file is then the map's own and whole.
    ScriptedPrompts prompts;
    ScriptedFiles files({home.file("rescued.map")});
    CmSaveAs();
    for (const auto& box : prompts.boxes) EXPECT_NE(box.caption, "ZEK - Save") << box.text;
    EXPECT_FALSE(CurrentMap()->partial);
    EXPECT_EQ(CurrentMap()->modified, 0);
  }
  EXPECT_EQ(ReadFileBytes(partialFile), partial);
  EXPECT_NE(ReadFileBytes(home.file("rescued.map")).find("( 16 16 0 )"), std::string::npos);
}
