// test_entitywindow.cpp -- the entity window on real maps: the current entity's class, pairs and spawnflags shown; the
// spawnflag boxes, angle buttons, colour button and Make Entity changing the saved file exactly
// there, with an undo record and the modified flag; the Hexen II grid; the key/value list's pair
// dialog, "-" and one-pair clipboard; and the classes looked up again after a reload.
#include "ui/keypair.h"
#include "ui/kpdlg.h"
#include "app/frame.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include "docfixture.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// info_player_start as the game's player code defines it, with two named flags.
const char* const player_defs = R"(/*QUAKED info_player_start (1 0 0) (-16 -16 -24) (16 16 32) SUSPENDED LOCKED
The single player coop spawn point.
*/
/*QUAKED func_wall (0 .5 .8) ?
A moving wall.
*/
)";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The lines the second text has that the first lacks, with the first's lines all kept in order.
std::vector<std::string> Added(const std::string& before, const std::string& after) {
  std::vector<std::string> a = Lines(before), b = Lines(after), added;
  size_t i = 0;
  for (const std::string& line : b) {
    if (i < a.size() && line == a[i]) i++;
    else added.push_back(line);
  }
  if (i != a.size()) added.push_back("<lost: " + a[i] + ">");
  return added;
}

// The entity window in a frame's MDI client over a map read into slot 0, with a status bar.
class EntityWindow : public ::testing::Test {
protected:
  void Open(const std::string& mapFile, const char* defsDir, const char* defsFile, game_id_t game = GAME_QUAKE) {
    document.reset();
    document = std::make_unique<TestDocument>(game);
    set.map_count = 1;
    snprintf(set.entity_directory, sizeof(set.entity_directory), "%s", defsDir);
    snprintf(set.entity_file, sizeof(set.entity_file), "%s", defsFile);
    entity_classes_i = new EntityClassList();
    entity_classes_i->game = Game_FromNumber(game);
    entity_classes_i->initForSourceDirectory(set.entity_directory);
    UseCaptionMetrics();
    tframe = std::make_unique<TestFrame>();
    statusOwner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 40, nullptr, nullptr, nullptr, nullptr);
    status = new WStatus(statusOwner, STATUS_PARTS);
    kpWindow = new EntityView(tframe->clientHwnd(), "Entities");
    kpWindow->width = 260, kpWindow->height = 420;
    ASSERT_TRUE(kpWindow->Create(true));
    if (!mapFile.empty()) {
      ASSERT_TRUE(document->ReadFile(mapFile));
    } else {
      document->New();
    }
    doc = document->doc();
    MapChanged();
    doc->modified = 0;
  }
  void TearDown() override {
    set.map_open = 0;
    delete kpWindow;  // the class list goes with it
    kpWindow = nullptr;
    document.reset();
    doc = nullptr;
    delete copymap;
    copymap = nullptr;
    delete status;
    status = nullptr;
    if (statusOwner) DestroyWindow(statusOwner);
    statusOwner = nullptr;
    tframe.reset();
  }
  Entity* Find(const char* classname) {
    for (Entity* e = doc->entities.next; e != &doc->entities; e = e->next)
      if (!strcmp(e->classname, classname)) return e;
    return nullptr;
  }
  void MakeCurrent(Entity* e) { doc->setCurrentEntity(e); }
  HWND Item(int id) { return GetDlgItem(kpWindow->hwnd, id); }
  std::string Text(int id) {
    char text[256] = "";
    GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }
  void Click(int id) {
    SendMessageA(Item(id), BM_CLICK, 0, 0);
    PumpMessages();
  }
  // A spawnflag box clicked: it turns itself over and tells the window, as a click does.
  void Toggle(int id) {
    HWND box = Item(id);
    bool on = SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SendMessageA(box, BM_SETCHECK, on ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageA(kpWindow->hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)box);
  }
  std::vector<std::string> Pairs() {
    std::vector<std::string> lines;
    HWND list = Item(KP_ID_PAIRS);
    int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      char line[1200] = "";
      SendMessageA(list, LB_GETTEXT, i, (LPARAM)line);
      lines.push_back(line);
    }
    return lines;
  }
  std::string Save() {
    std::string path = home.file("saved.map");
    EXPECT_TRUE(doc->writeMapFile(path.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
    return ReadFileBytes(path);
  }
  static std::string Message() { return status->parts[STATUS_MESSAGE].text; }

  TempProgramDir home;
  std::unique_ptr<TestFrame> tframe;
  HWND statusOwner = nullptr;
  std::unique_ptr<TestDocument> document;
  map* doc = nullptr;
};

std::string WriteDefs(TempProgramDir& home) {
  WriteFileBytes(home.file("player.qc"), player_defs);
  return home.dir();
}

TEST_F(EntityWindow, ShowsThePlayerStartOfARealMap) {
  Open(RealDataPath("maps/q1_sealing.map"), WriteDefs(home).c_str(), "player.qc");
  Entity* start = Find("info_player_start");
  ASSERT_NE(start, nullptr);
  MakeCurrent(start);
  EXPECT_EQ(Text(KP_ID_CLASSES), "info_player_start");
  EXPECT_EQ(Text(KP_ID_CURRENT), "Current:  info_player_start");
  std::vector<std::string> pairs = Pairs();
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), "\"classname\" - \"info_player_start\""), pairs.end());
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), "\"origin\" - \"-240 80 56\""), pairs.end());
  EXPECT_EQ(pairs.size(), 2u);
  EXPECT_EQ(Text(KP_ID_FLAG_1), "suspended") << "the class's flag names, lower case";
  EXPECT_EQ(Text(KP_ID_FLAG_1 + 1), "locked");
  EXPECT_EQ(Text(KP_ID_FLAG_1 + 2), "");
  EXPECT_EQ(Text(KP_ID_FLAG_1 + 8), "!easy");
  EXPECT_EQ(Text(KP_ID_FLAG_1 + 11), "!dm");
  EXPECT_EQ(Item(KP_ID_FLAG_1 + 12), nullptr);
  EXPECT_EQ(Text(KP_ID_MAKE), "Make Entity");
  char caption[64];
  GetWindowTextA(kpWindow->hwnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Entities - Quake");

  // The world becoming current leaves the class to make as it was.
  MakeCurrent(doc->world);
  EXPECT_EQ(Text(KP_ID_CLASSES), "info_player_start");
  EXPECT_STREQ(kpWindow->spawnName(), "info_player_start");
}

// A spawnflag box and an angle button change the saved file by exactly their pair, each with an
// undo record and the modified flag.
TEST_F(EntityWindow, FlagsAndAngleChangeTheSavedFileExactlyThere) {
  Open(RealDataPath("maps/q1_sealing.map"), WriteDefs(home).c_str(), "player.qc");
  MakeCurrent(Find("info_player_start"));
  doc->modified = 0;
  std::string before = Save();
  Toggle(KP_ID_FLAG_1 + 1);
  EXPECT_EQ(Message(), "Entity flags updated...");
  EXPECT_EQ(doc->modified, 1);
  ASSERT_NE(doc->undo, nullptr);
  std::string flagged = Save();
  EXPECT_EQ(Added(before, flagged), std::vector<std::string>{"\"spawnflags\"\t\"2\""});
  Click(KP_ID_ANGLE_0 + 2);  // "90"
  EXPECT_EQ(Message(), "Angle set...");
  EXPECT_EQ(Added(flagged, Save()), std::vector<std::string>{"\"angle\"\t\"90\""});
  Click(KP_ID_ANGLE_0 + 9);  // "Dn"
  EXPECT_STREQ(Find("info_player_start")->angle, "-2");
  Click(KP_ID_ANGLE_0 + 8);  // "Up"
  EXPECT_STREQ(Find("info_player_start")->angle, "-1");

  // Clearing the last ticked box removes the key; the undo gives it back.
  Toggle(KP_ID_FLAG_1 + 1);
  EXPECT_STREQ(Find("info_player_start")->valueForQKey("spawnflags"), "");
  map* replacement = nullptr;
  doc->Undo(doc, &replacement);
  ASSERT_NE(replacement, nullptr);
  for (Entity* e = replacement->entities.next; e != &replacement->entities; e = e->next)
    if (!strcmp(e->classname, "info_player_start")) {
      EXPECT_STREQ(e->valueForQKey("spawnflags"), "2");
    }
  delete replacement;
}

// Bits the grid does not show survive a click: 4097 is bit 0 and bit 12.
TEST_F(EntityWindow, SpawnflagBitsOutsideTheGridSurvive) {
  struct Case {
    game_id_t game;
    const char* start;
    int box;  // from 0
    const char* after;
  } const cases[] = {
      {GAME_QUAKE, "4097", 1, "4099"},   {GAME_QUAKE, "4097", 0, "4096"},     {GAME_QUAKE, "513", 9, "1"},
      {GAME_HEXEN2, "4097", 1, "4099"}, {GAME_HEXEN2, "262145", 0, "262144"}, {GAME_QUAKE, "-1", 0, "-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Open("", WriteDefs(home).c_str(), "player.qc", c.game);
    Entity* e = new Entity;
    e->setKey("classname", "info_player_start");
    e->setKey("spawnflags", c.start);
    doc->addObject(e);
    MakeCurrent(e);
    int ticked = atoi(c.start);
    for (int bit = 0; bit < (c.game == GAME_HEXEN2 ? 18 : 12); bit++)
      EXPECT_EQ(SendMessageA(Item(KP_ID_FLAG_1 + bit), BM_GETCHECK, 0, 0), (ticked >> bit) & 1) << bit;
    Toggle(KP_ID_FLAG_1 + c.box);
    EXPECT_STREQ(e->valueForQKey("spawnflags"), c.after);
    TearDown();
  }
}

// Clicks through the boxes, with key edits and angle clicks between them, on a real map's entity:
// each click turns over exactly its bit of the value the entity holds then, and the boxes show it.
TEST_F(EntityWindow, EachBoxClickChangesTheValueTheEntityHoldsThen) {
  enum Kind { KEY, BOX, ANGLE };
  struct Step {
    Kind kind;
    int box;              // the box (from 0) or angle button clicked
    const char* value;    // the spawnflags value typed into the pair dialog
    const char* saved;    // the spawnflags value in the saved map, "" for none
  };
  struct Case {
    const char *map, *classname;
    game_id_t game;
    std::vector<Step> steps;
  } const cases[] = {
      {"maps/q1_sealing.map", "info_player_start", GAME_QUAKE,
       {{KEY, 0, "768", "768"}, {BOX, 8, nullptr, "512"}, {BOX, 10, nullptr, "1536"},
        {ANGLE, 2, nullptr, "1536"}, {BOX, 9, nullptr, "1024"}, {KEY, 0, "1024", "1024"},
        {BOX, 10, nullptr, ""}, {KEY, 0, "2049", "2049"}, {ANGLE, 4, nullptr, "2049"},
        {BOX, 0, nullptr, "2048"}, {BOX, 11, nullptr, ""}, {BOX, 1, nullptr, "2"}}},
      {"maps/h2rotate.map", "func_door_rotating", GAME_HEXEN2,
       {{KEY, 0, "12288", "12288"}, {BOX, 12, nullptr, "8192"}, {BOX, 17, nullptr, "139264"},
        {ANGLE, 1, nullptr, "139264"}, {KEY, 0, "4096", "4096"}, {BOX, 12, nullptr, ""},
        {BOX, 14, nullptr, "16384"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classname);
    Open(RealDataPath(c.map), WriteDefs(home).c_str(), "player.qc", c.game);
    MakeCurrent(Find(c.classname));
    for (size_t i = 0; i < c.steps.size(); i++) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      if (step.kind == KEY) {
        WhenDialogShows([&](HWND d) {
          SetDlgItemTextA(d, IDC_KP_KEY, "spawnflags");
          SetDlgItemTextA(d, IDC_KP_VALUE, step.value);
          PostMessageA(d, WM_COMMAND, IDOK, 0);
        });
        Click(KP_ID_ADD);
        WhenDialogShows(nullptr);
      } else {
        Click((step.kind == BOX ? KP_ID_FLAG_1 : KP_ID_ANGLE_0) + step.box);
      }
      Save();
      map reread;
      ASSERT_TRUE(reread.readMapFile(home.file("saved.map").c_str()));
      Entity* e = reread.entities.next;
      while (e != &reread.entities && strcmp(e->classname, c.classname)) e = e->next;
      ASSERT_NE(e, &reread.entities);
      EXPECT_STREQ(e->valueForQKey("spawnflags"), step.saved);
      unsigned held = (unsigned)atoi(step.saved);
      for (int bit = 0; bit < kpWindow->flagCount; bit++)
        EXPECT_EQ(SendMessageA(Item(KP_ID_FLAG_1 + bit), BM_GETCHECK, 0, 0), (LRESULT)((held >> bit) & 1)) << bit;
    }
    TearDown();
  }
}

TEST_F(EntityWindow, HexenIIShowsEighteenBoxesDownTheColumns) {
  Open(RealDataPath("maps/h2rotate.map"), WriteDefs(home).c_str(), "player.qc", GAME_HEXEN2);
  char caption[64];
  GetWindowTextA(kpWindow->hwnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Entities - Hexen II");
  for (int n = 0; n < 18; n++) EXPECT_NE(Item(KP_ID_FLAG_1 + n), nullptr) << n;
  EXPECT_EQ(Item(KP_ID_FLAG_1 + 18), nullptr);
  EXPECT_EQ(Text(KP_ID_FLAG_1 + 8), "!paladin");
  EXPECT_EQ(Text(KP_ID_FLAG_1 + 17), "!single");
  auto place = [&](int n) {
    RECT r;
    GetWindowRect(Item(KP_ID_FLAG_1 + n), &r);
    MapWindowPoints(nullptr, kpWindow->hwnd, (POINT*)&r, 2);
    return r;
  };
  EXPECT_EQ(place(5).left, place(0).left) << "bits 0 to 5 in the first column";
  EXPECT_GT(place(5).top, place(0).top);
  EXPECT_EQ(place(6).top, place(0).top) << "bit 6 heads the second column";
  EXPECT_GT(place(6).left, place(0).left);
  EXPECT_EQ(place(12).top, place(0).top);
  // Back to a Quake map: twelve boxes again.
  kpWindow->SwitchMode(GAME_QUAKE);
  EXPECT_EQ(Item(KP_ID_FLAG_1 + 12), nullptr);
  EXPECT_EQ(Text(KP_ID_FLAG_1 + 8), "!easy");
}

// Make Entity turns a selected world brush into a func_door of the real definitions.
TEST_F(EntityWindow, MakeEntityTurnsABrushIntoADoor) {
  Open(RealDataPath("maps/q1_sealing.map"), RealDataPath("defs").c_str(), "doors.qc");
  int brushes = doc->world->numobjects;
  SetBrush* chosen = doc->world->objects.next;
  float mins[3] = {chosen->mins[0], chosen->mins[1], chosen->mins[2]};
  chosen->setSelected(true);
  int index = (int)SendMessageA(Item(KP_ID_CLASSES), CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "func_door");
  ASSERT_GE(index, 0);
  SendMessageA(Item(KP_ID_CLASSES), CB_SETCURSEL, index, 0);
  SendMessageA(kpWindow->hwnd, WM_COMMAND, MAKEWPARAM(KP_ID_CLASSES, CBN_SELCHANGE), (LPARAM)Item(KP_ID_CLASSES));
  EXPECT_STREQ(kpWindow->spawnName(), "func_door");
  Click(KP_ID_MAKE);
  EXPECT_EQ(Message(), "Entity made from brush");
  Entity* door = Find("func_door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->numobjects, 1);
  EXPECT_EQ(doc->current_entity, door);
  EXPECT_EQ(Text(KP_ID_CURRENT), "Current:  func_door");

  std::vector<std::string> lines = Lines(Save());
  auto at = std::find(lines.begin(), lines.end(), "\"classname\"\t\"func_door\"");
  ASSERT_NE(at, lines.end());
  int blocks = 0;
  for (auto l = at + 1; l != lines.end() && *l != "}"; ++l)
    if (*l == "{") blocks++;
  EXPECT_EQ(blocks, 1) << "the door holds the brush";
  map reread;
  ASSERT_TRUE(reread.readMapFile(home.file("saved.map").c_str()));
  EXPECT_EQ(reread.world->numobjects, brushes - 1);
  bool found = false;
  for (Entity* e = reread.entities.next; e != &reread.entities; e = e->next)
    if (!strcmp(e->classname, "func_door") && e->numobjects == 1)
      found = e->objects.next->mins[0] == mins[0] && e->objects.next->mins[2] == mins[2];
  EXPECT_TRUE(found);

  // Not inside another entity.
  Click(KP_ID_MAKE);
  EXPECT_EQ(door->numobjects, 1);
}

// Undo after Make Entity gives back the brush the entity was made from, as it was before, not the
// map before an earlier edit: a point class deletes its seed, a brush class takes it over.
TEST_F(EntityWindow, UndoAfterMakeEntityGivesBackTheBrush) {
  for (const char* classname : {"info_player_start", "func_wall"}) {
    SCOPED_TRACE(classname);
    Open(RealDataPath("maps/q1_sealing.map"), WriteDefs(home).c_str(), "player.qc");
    doc->makeGlobalPerform(PM_DESELECT);
    doc->saveForUndo("New Brush", UNDO_MODE_WHOLE_MAP);
    float lo[3] = {-256, -256, 64}, hi[3] = {-224, -224, 96};
    SetBrush* drawn = new SetBrush;
    drawn->setMins(lo, hi);
    drawn->setParent(doc->world);
    doc->world->addObject(drawn);
    drawn->setDrawable();
    drawn->setSelected(true);
    std::string before = Save();
    kpWindow->selectClass(classname);
    Click(KP_ID_MAKE);
    ASSERT_EQ(Message(), "Entity made from brush");
    ASSERT_NE(doc->undo, nullptr);
    EXPECT_STREQ(doc->undo->label, "Make Entity");
    map* replacement = nullptr;
    doc->Undo(doc, &replacement);
    ASSERT_NE(replacement, nullptr);
    document->Adopt(replacement);
    doc = replacement;
    EXPECT_EQ(Save(), before);
    TearDown();
  }
}

// Without a selection a fixed-size class gets an 8-unit seed at the camera, which gives way to the
// class's box; a class of variable size is refused.
TEST_F(EntityWindow, MakeEntityWithoutASelection) {
  Open(RealDataPath("maps/q1_sealing.map"), WriteDefs(home).c_str(), "player.qc");
  doc->makeGlobalPerform(PM_DESELECT);
  int brushes = doc->numBrushes(), entities = doc->numentities;
  float* camera = doc->cameras[doc->current_camera];
  camera[0] = 64, camera[1] = -128, camera[2] = 128;
  kpWindow->selectClass("func_wall");
  {
    ScriptedPrompts ok;
    Click(KP_ID_MAKE);
    ASSERT_EQ(ok.boxes.size(), 1u);
    EXPECT_EQ(ok.boxes[0].text, "Cannot create variable sized entities without seed brush(es)...");
    EXPECT_EQ(ok.boxes[0].caption, "ZEK - Make Entity");
    EXPECT_EQ(doc->numentities, entities);
  }
  kpWindow->selectClass("info_player_start");
  Click(KP_ID_MAKE);
  EXPECT_EQ(doc->numentities, entities + 1);
  EXPECT_EQ(doc->numBrushes(), brushes + 1) << "the seed went, the entity's box came";
  Entity* made = doc->current_entity;
  ASSERT_STREQ(made->classname, "info_player_start");
  EXPECT_STREQ(made->valueForQKey("origin"), "80 -112 152");
  ASSERT_EQ(made->numobjects, 1);
  EXPECT_EQ(made->objects.next->mins[0], 64);
  EXPECT_EQ(made->objects.next->maxs[2], 184);
}

// The colour chooser starts from _color held within 0 .. 255 and writes three decimals.
TEST_F(EntityWindow, ColourStartsFromTheHeldValueAndWritesThreeDecimals) {
  struct Case {
    const char* value;
    COLORREF start;
  } const cases[] = {{"1 0.5 0", RGB(255, 128, 0)}, {"2 -1 1.002", RGB(255, 0, 255)}, {"", RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Open("", WriteDefs(home).c_str(), "player.qc");
    Entity* light = new Entity;
    light->setKey("classname", "light");
    if (*c.value) light->setKey("_color", c.value);
    doc->addObject(light);
    MakeCurrent(light);
    doc->modified = 0;
    unsigned long started = 0;
    Prompt_SetColorResponder([&](const char*, unsigned long initial, unsigned long*, unsigned long* chosen) {
      started = initial;
      *chosen = RGB(0, 255, 0);
      return true;
    });
    Click(KP_ID_COLOR);
    Prompt_SetColorResponder(nullptr);
    EXPECT_EQ(started, c.start);
    EXPECT_STREQ(light->valueForQKey("_color"), "0.000 1.000 0.000");
    EXPECT_EQ(Message(), "Color set...");
    EXPECT_EQ(doc->modified, 1);
    TearDown();
  }
}

// The pair dialog from a double click edits the value; quotes become apostrophes; a changed key
// adds a pair; apply-to-all gives the pair to the selected entities too.
TEST_F(EntityWindow, PairDialogEditsAndAddsPairs) {
  Open("", WriteDefs(home).c_str(), "player.qc");
  Entity* start = new Entity;
  start->setKey("classname", "info_player_start");
  start->setKey("speed", "100");
  doc->addObject(start);
  Entity* other = new Entity;
  other->setKey("classname", "func_wall");
  other->setModifiable(true);
  doc->addObject(other);
  float lo[3] = {0, 0, 0}, hi[3] = {8, 8, 8};
  SetBrush* b = new SetBrush;
  b->setMins(lo, hi);
  b->setParent(other);
  other->addObject(b);
  b->setDrawable();
  b->setSelected(true);
  MakeCurrent(start);
  doc->modified = 0;

  auto answer = [&](const char* key, const char* value, bool all, bool ok, std::string* shownKey,
                    std::string* shownValue, HWND* focus) {
    WhenDialogShows([=](HWND d) {
      char title[64];
      GetWindowTextA(d, title, sizeof title);
      EXPECT_STREQ(title, "Key Pair Entry");
      if (shownKey) *shownKey = ItemText(d, IDC_KP_KEY);
      if (shownValue) *shownValue = ItemText(d, IDC_KP_VALUE);
      if (focus) *focus = GetFocus();
      if (key) SetDlgItemTextA(d, IDC_KP_KEY, key);
      if (value) SetDlgItemTextA(d, IDC_KP_VALUE, value);
      if (all) CheckDlgButton(d, IDC_KP_APPLYALL, BST_CHECKED);
      PostMessageA(d, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    });
  };
  // Line 0 is the newest pair: speed.
  SendMessageA(Item(KP_ID_PAIRS), LB_SETCURSEL, 0, 0);
  std::string shownKey, shownValue;
  HWND focus = nullptr;
  answer(nullptr, "say \"hi\"", false, true, &shownKey, &shownValue, &focus);
  SendMessageA(kpWindow->hwnd, WM_COMMAND, MAKEWPARAM(KP_ID_PAIRS, LBN_DBLCLK), (LPARAM)Item(KP_ID_PAIRS));
  EXPECT_EQ(shownKey, "speed");
  EXPECT_EQ(shownValue, "100");
  EXPECT_STREQ(start->valueForQKey("speed"), "say 'hi'");
  EXPECT_EQ(doc->modified, 1);
  ASSERT_NE(doc->undo, nullptr);
  EXPECT_STREQ(lastKey, "speed");

  // A changed key leaves the old pair.
  SendMessageA(Item(KP_ID_PAIRS), LB_SETCURSEL, 0, 0);
  answer("wait", nullptr, false, true, nullptr, nullptr, nullptr);
  SendMessageA(kpWindow->hwnd, WM_COMMAND, MAKEWPARAM(KP_ID_PAIRS, LBN_DBLCLK), (LPARAM)Item(KP_ID_PAIRS));
  EXPECT_STREQ(start->valueForQKey("wait"), "say 'hi'");
  EXPECT_STREQ(start->valueForQKey("speed"), "say 'hi'");

  // "+" with apply to all.
  answer("sounds", "2", true, true, &shownKey, &shownValue, nullptr);
  Click(KP_ID_ADD);
  EXPECT_EQ(shownKey, "");
  EXPECT_STREQ(start->valueForQKey("sounds"), "2");
  EXPECT_STREQ(other->valueForQKey("sounds"), "2");
  EXPECT_STREQ(doc->world->valueForQKey("sounds"), "");
  EXPECT_EQ(Message(), "Add key...");

  // Cancelled "+" still says so; nothing changes.
  doc->modified = 0;
  status->SetText(STATUS_MESSAGE, "before", false);
  answer("x", "y", false, false, nullptr, nullptr, nullptr);
  Click(KP_ID_ADD);
  EXPECT_EQ(Message(), "Add key...");
  EXPECT_STREQ(start->valueForQKey("x"), "");
  EXPECT_EQ(doc->modified, 0);
  WhenDialogShows(nullptr);
}

// The pair dialog opens with the old value selected, so typing replaces it, and Ctrl+A selects the
// whole text of either box again.
TEST_F(EntityWindow, PairDialogSelectsTheValueAndCtrlASelectsAll) {
  Open("", WriteDefs(home).c_str(), "player.qc");
  Entity* start = new Entity;
  start->setKey("classname", "info_player_start");
  start->setKey("speed", "100");
  doc->addObject(start);
  MakeCurrent(start);
  struct Selection {
    DWORD from = 99, to = 99;
  };
  auto selection = [](HWND edit) {
    Selection s;
    SendMessageA(edit, EM_GETSEL, (WPARAM)&s.from, (LPARAM)&s.to);
    return s;
  };
  Selection opened, afterCtrlA;
  HWND focus = nullptr, value = nullptr;
  WhenDialogShows([&](HWND d) {
    focus = GetFocus();
    value = GetDlgItem(d, IDC_KP_VALUE);
    opened = selection(focus);
    SendMessageA(focus, EM_SETSEL, 1, 1);
    BYTE keys[256], held[256];
    GetKeyboardState(keys);
    memcpy(held, keys, sizeof held);
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
    PostMessageA(focus, WM_KEYDOWN, 'A', 1);
    PostMessageA(focus, WM_KEYUP, 'A', 1 | (3u << 30));
    PumpMessages();
    SetKeyboardState(keys);
    afterCtrlA = selection(focus);
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  SendMessageA(Item(KP_ID_PAIRS), LB_SETCURSEL, 0, 0);
  SendMessageA(kpWindow->hwnd, WM_COMMAND, MAKEWPARAM(KP_ID_PAIRS, LBN_DBLCLK), (LPARAM)Item(KP_ID_PAIRS));
  WhenDialogShows(nullptr);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus, value);
  EXPECT_EQ(opened.from, 0u);
  EXPECT_EQ(opened.to, 3u);
  EXPECT_EQ(afterCtrlA.from, 0u);
  EXPECT_EQ(afterCtrlA.to, 3u);
  EXPECT_STREQ(start->valueForQKey("speed"), "100");
}

// "-" deletes the selected line's pair by its key, an empty value too, and says when there was none.
TEST_F(EntityWindow, MinusDeletesByKey) {
  Open("", WriteDefs(home).c_str(), "player.qc");
  Entity* start = new Entity;
  start->setKey("classname", "info_player_start");
  start->setKey("message", "");
  doc->addObject(start);
  MakeCurrent(start);
  doc->modified = 0;
  ASSERT_EQ(Pairs().front(), "\"message\" - \"\"");
  SendMessageA(Item(KP_ID_PAIRS), LB_SETCURSEL, 0, 0);
  Click(KP_ID_DELETE);
  EXPECT_EQ(Message(), "Delete key...");
  EXPECT_EQ(Pairs(), std::vector<std::string>{"\"classname\" - \"info_player_start\""});
  EXPECT_EQ(doc->modified, 1);
  SendMessageA(Item(KP_ID_PAIRS), LB_SETCURSEL, (WPARAM)-1, 0);
  Click(KP_ID_DELETE);
  EXPECT_EQ(Message(), "No key deleted...");
  EXPECT_EQ(Pairs().size(), 1u);
}

// The context menu's lines, and cut on one entity pasted on another.
TEST_F(EntityWindow, ContextMenuAndOnePairClipboard) {
  struct Case {
    const char *hitKey, *clipKey, *last;
    std::vector<std::string> texts;
    std::vector<int> grey;  // the commands shown grey
  } const cases[] = {
      {nullptr, "", "", {"Add Keypair...", "Cut", "Copy", "Paste", "Clear", "", "Last"},
       {KPL_CUT, KPL_COPY, KPL_PASTE, KPL_CLEAR, KPL_LAST}},
      {"speed", "wait", "angle",
       {"Add Keypair...", "Edit\t\"speed\" - \"v\"", "", "Cut\t\"speed\" - \"v\"", "Copy\t\"speed\" - \"v\"",
        "Paste\t\"wait\" - \"c\"", "Clear\t\"wait\" - \"c\"", "", "Paste\t\"angle\" - \"l\""},
       {}},
  };
  for (const Case& c : cases) {
    kpmenu_item_t items[12];
    int n = KPList_MenuItems(c.hitKey, "v", c.clipKey, "c", c.last, "l", items, 12);
    std::vector<std::string> texts;
    std::vector<int> grey;
    for (int i = 0; i < n; i++) {
      texts.push_back(items[i].text);
      if (items[i].grey) grey.push_back(items[i].id);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(grey, c.grey);
  }

  Open("", WriteDefs(home).c_str(), "player.qc");
  Entity* a = new Entity;
  a->setKey("classname", "info_player_start");
  a->setKey("target", "t1");
  doc->addObject(a);
  Entity* b = new Entity;
  b->setKey("classname", "func_wall");
  doc->addObject(b);
  MakeCurrent(a);
  HWND list = Item(KP_ID_PAIRS);
  int height = (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  TZEKListBox* box = kpWindow->pairList;
  ASSERT_TRUE(box->SetTempValues(height / 2));
  EXPECT_STREQ(tempKey, "target");
  EXPECT_FALSE(box->SetTempValues(height * 5)) << "below the last line";
  EXPECT_STREQ(tempKey, "target") << "a miss keeps the last pair";
  SendMessageA(list, WM_COMMAND, KPL_CUT, 0);
  EXPECT_STREQ(a->target, "");
  EXPECT_STREQ(box->clipKey, "target");
  MakeCurrent(b);
  SendMessageA(list, WM_COMMAND, KPL_PASTE, 0);
  EXPECT_STREQ(b->target, "t1");
  SendMessageA(list, WM_COMMAND, KPL_CLEAR, 0);
  EXPECT_STREQ(box->clipKey, "");
}

// A paste makes the pasted entity current, and the window shows it rather than the one before.
TEST_F(EntityWindow, PasteShowsThePastedEntity) {
  const std::string cube =
      "{\n( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) b 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b 0 0 0 1 1\n"
      "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b 0 0 0 1 1\n"
      "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b 0 0 0 1 1\n}\n";
  WriteFileBytes(home.file("wall.map"), "{\n\"classname\" \"worldspawn\"\n" + cube + "}\n{\n\"classname\" "
                                        "\"func_wall\"\n\"targetname\" \"t1\"\n" + cube + "}\n");
  Open(home.file("wall.map"), WriteDefs(home).c_str(), "player.qc");
  Entity* wall = Find("func_wall");
  ASSERT_NE(wall, nullptr);
  wall->objects.next->setSelected(true);
  doc->copySelection(&copymap, false);
  MakeCurrent(doc->world);
  EXPECT_EQ(Text(KP_ID_CURRENT), "Current:  worldspawn");
  doc->pasteSelection();
  ASSERT_NE(doc->current_entity, wall);
  EXPECT_STREQ(doc->current_entity->classname, "func_wall");
  EXPECT_EQ(Text(KP_ID_CURRENT), "Current:  func_wall");
  std::vector<std::string> pairs = Pairs();
  EXPECT_NE(std::find(pairs.begin(), pairs.end(), "\"targetname\" - \"t3\""), pairs.end());
}

// An origin typed in the pair dialog moves the point entity's box there, with an undo record, and
// the save holds it; one that is not three numbers is refused with a word. After a move the list
// shows the origin the file will get.
TEST_F(EntityWindow, TypedOriginMovesTheBoxAndAMoveShowsTheNewOrigin) {
  Open(RealDataPath("maps/q1_sealing.map"), WriteDefs(home).c_str(), "player.qc");
  Entity* start = Find("info_player_start");
  ASSERT_NE(start, nullptr);
  MakeCurrent(start);
  SetBrush* box = start->objects.next;
  auto origin = [&] {
    for (const std::string& line : Pairs())
      if (line.rfind("\"origin\"", 0) == 0) return line;
    return std::string("<none>");
  };
  auto type = [&](const char* value) {
    WhenDialogShows([=](HWND d) {
      SetDlgItemTextA(d, IDC_KP_KEY, "origin");
      SetDlgItemTextA(d, IDC_KP_VALUE, value);
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    Click(KP_ID_ADD);
    WhenDialogShows(nullptr);
  };
  for (const char* refused : {"64 32", "64 32 z"}) {
    SCOPED_TRACE(refused);
    doc->modified = 0;
    ScriptedPrompts prompts;
    type(refused);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "An origin is three numbers: x y z");
    EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Entity Key");
    EXPECT_EQ(doc->modified, 0);
    EXPECT_EQ(origin(), "\"origin\" - \"-240 80 56\"");
  }
  type("64 32 -8");
  EXPECT_EQ(origin(), "\"origin\" - \"64 32 -8\"");
  EXPECT_EQ(box->mins[0], 48);
  EXPECT_EQ(box->mins[2], -32);
  ASSERT_NE(doc->undo, nullptr);
  EXPECT_STREQ(doc->undo->label, "Entity Key");
  EXPECT_NE(Save().find("\"origin\"\t\"64 32 -8\""), std::string::npos);

  // A move of the selection, as a drag or the arrow keys make it.
  doc->makeGlobalPerform(PM_DESELECT);
  box->setSelected(true);
  sb_translate[0] = 16, sb_translate[1] = -64, sb_translate[2] = 8;
  doc->makeSelectedPerform(PM_TRANSLATE);
  EXPECT_STREQ(start->valueForQKey("origin"), "80 -32 0");
  EXPECT_EQ(origin(), "\"origin\" - \"80 -32 0\"");
  EXPECT_NE(Save().find("\"origin\"\t\"80 -32 0\""), std::string::npos);

  // The undo of the typed origin gives back the box where it stood.
  map* replacement = nullptr;
  doc->Undo(doc, &replacement);
  ASSERT_NE(replacement, nullptr);
  for (Entity* e = replacement->entities.next; e != &replacement->entities; e = e->next)
    if (!strcmp(e->classname, "info_player_start")) {
      EXPECT_STREQ(e->valueForQKey("origin"), "-240 80 56");
      EXPECT_EQ(e->objects.next->mins[0], -256);
    }
  delete replacement;
}

// A world of 2000 pairs opens with every pair in the list, in the file's order, and the list
// scrolls to its last line.
TEST_F(EntityWindow, AWorldOfManyPairsIsShownWhole) {
  const int count = 2000;
  std::string text = "{\n\"classname\" \"worldspawn\"\n";
  for (int i = 0; i < count; i++) text += "\"key" + std::to_string(i) + "\" \"value " + std::to_string(i) + "\"\n";
  text += "}\n";
  WriteFileBytes(home.file("pairs.map"), text);
  Open(home.file("pairs.map"), WriteDefs(home).c_str(), "player.qc");
  MakeCurrent(doc->world);
  std::vector<std::string> pairs = Pairs();
  ASSERT_EQ(pairs.size(), (size_t)count + 1);
  EXPECT_EQ(pairs.front(), "\"classname\" - \"worldspawn\"");
  EXPECT_EQ(pairs[1000], "\"key999\" - \"value 999\"");
  EXPECT_EQ(pairs.back(), "\"key1999\" - \"value 1999\"");
  // The list held its redraw while it filled and paints its lines once it is done.
  HWND list = Item(KP_ID_PAIRS);
  EXPECT_TRUE(IsWindowVisible(list));
  PumpMessages();
  auto inked = [&] {
    RECT window, client;
    GetWindowRect(list, &window);
    GetClientRect(list, &client);
    POINT origin = {0, 0};
    ClientToScreen(list, &origin);
    int dark = 0, y = origin.y - window.top + (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0) / 2;
    for (int x = 0; x < client.right; x++)
      dark += GetRValue(WindowPixel(list, origin.x - window.left + x, y)) < 128;
    return dark;
  };
  EXPECT_GT(inked(), 0) << "the first line drawn";
  SendMessageA(list, LB_SETTOPINDEX, count, 0);
  EXPECT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), count - 50);
  int height = (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_TRUE(kpWindow->pairList->SetTempValues(height / 2));
  EXPECT_STRNE(tempKey, "classname") << "the line under the cursor is one of the last";
}

// After a reload every entity of the open maps and of the clipboard points at a class of the new
// list.
TEST_F(EntityWindow, ReloadLooksTheClassesUpAgain) {
  Open(RealDataPath("maps/q1_sealing.map"), WriteDefs(home).c_str(), "player.qc");
  Entity* start = Find("info_player_start");
  MakeCurrent(start);
  doc->makeGlobalPerform(PM_SELECT);
  doc->copySelection(&copymap, false);
  EntityClass* old = start->eclass;
  ASSERT_NE(old, nullptr);
  kpWindow->reloadEntityClasses();
  EXPECT_EQ(start->eclass, entity_classes_i->classForName("info_player_start"));
  for (Entity* e = doc->entities.next; e != &doc->entities; e = e->next)
    EXPECT_EQ(e->eclass, entity_classes_i->classForName(e->classname)) << e->classname;
  for (Entity* e = copymap->entities.next; e != &copymap->entities; e = e->next)
    EXPECT_EQ(e->eclass, entity_classes_i->classForName(e->classname)) << e->classname;
  EXPECT_EQ(Text(KP_ID_CURRENT), "Current:  info_player_start");
}

}  // namespace
