// test_construct_commands.cpp -- the construction and typed-transform commands: each dialog opened by its command and driven,
// the result in the saved map, Undo giving the saved file back, Cancel leaving the map alone,
// the clamps, and the make button's table.
#include "app/zekresp_catalogue.h"
#include "app/client.h"
#include "app/handlers.h"
#include "app/handlers_construct.h"
#include "core/prompt.h"
#include "core/zekresp.h"
#include "model/eclass.h"
#include "ui/construct_res.h"
#include "displaytest.h"
#include "picktest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <strings.h>

namespace {

typedef std::vector<std::pair<int, const char*>> Typed;  // control id and text; "1"/"0" for a check box

// A new map with one selected box (0 0 0)-(128 128 128) in the world, and the MDI client with its
// dialog buffers; closed without saving at the end.
class ConstructCommands : public ::testing::Test {
protected:
  void SetUp() override {
    zek = std::make_unique<TZEKWindow>(nullptr);
    client = zek.get();
    Fresh();
  }
  // A new map in place of the open one.
  void Fresh() {
    if (set.map_open) {
      ScriptedPrompts no({PROMPT_IDNO});
      CmClose();
    }
    CmNew();
    float lo[3] = {0, 0, 0}, hi[3] = {128, 128, 128};
    SetBrush* seed = AddBox(map_()->world, lo, hi);
    snprintf(seed->faces.next->texdef.name, sizeof(seed->faces.next->texdef.name), "WALL");
    seed->setSelected(true);
    map_()->setCurrentEntity(map_()->world);
    map_()->modified = 0;
  }
  void TearDown() override {
    {
      ScriptedPrompts no({PROMPT_IDNO});
      CmClose();
    }
    client = nullptr;
    zek.reset();
  }
  static map* map_() { return CurrentMap(); }

  // The command run with its dialog given the texts and closed with OK or Cancel.
  static void Run(void (*command)(), const Typed& typed, bool ok = true) {
    WhenDialogShows([typed, ok](HWND d) {
      for (const auto& t : typed) {
        char cls[16] = "";
        GetClassNameA(GetDlgItem(d, t.first), cls, sizeof cls);
        if (!strcasecmp(cls, "Button"))
          CheckDlgButton(d, t.first, t.second[0] == '1' ? BST_CHECKED : BST_UNCHECKED);
        else
          SetDlgItemTextA(d, t.first, t.second);
      }
      PostMessageA(d, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    });
    command();
  }
  std::string Saved(map_header_t header = MAP_WITH_HEADER) {
    std::string path = home.file("saved.map");
    EXPECT_TRUE(map_()->writeMapFile(path.c_str(), header, MAP_EVERY_BRUSH));
    return ReadFileBytes(path);
  }
  // Brushes in the saved file.
  int SavedBrushes() {
    std::string text = Saved(MAP_NO_HEADER);
    int n = 0;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
      size_t next = text.find_first_not_of("\r\n", at + 1);
      n += next != std::string::npos && text[next] == '(';
    }
    return n;
  }

  TempProgramDir home;
  DisplayScope scope;
  SettingScope<int> grid{set.gridsize, 16};
  std::unique_ptr<TZEKWindow> zek;
};

// Each command with scripted values: what the saved map holds, the status text, and one Undo
// giving back the file saved before, byte for byte.
TEST_F(ConstructCommands, EachCommandBuildsAndUndoes) {
  struct Case {
    const char* name;
    void (*command)();
    Typed typed;
    int brushes;
    const char* message;
  } cases[] = {
      {"stairs", CmEditMakeStairs, {{IDC_STAIRS_STEPS, "4"}}, 4, "Made selected brush into stairs, step height 32..."},
      {"arch", CmMakeArch, {{IDC_ARCH_STONES, "2"}}, 5, "Made selected brush into arch..."},
      {"wedge", CmMakeWedge, {{IDC_WEDGE_AXIS, "7"}}, 1, "Made selected brush into wedge..."},
      {"sphere, 150 strips make 99",
       CmMakeSphere,
       {{IDC_SPHERE_HSTRIPS, "150"}, {IDC_SPHERE_VSTRIPS, "4"}},
       4 * 99,
       "Made selected brush into a sphere..."},
      {"cylinder",
       CmMakeCylinder,
       {{IDC_CYL_SIDES, "4"}, {IDC_CYL_STRIPS, "2"}},
       8,
       "Made selected brush into cylinder..."},
      {"n-sided", CmMakeNSided, {{IDC_NSIDED_SIDES, "6"}}, 1, "Made selected brush into N-sided brush..."},
      {"pyramid", CmMakePyramid, {{IDC_PYRAMID_SIDES, "4"}}, 1, "Made selected brush into pyramid..."},
      {"create", CmMakeBrush, {{IDC_CREATE_X, "256"}}, 2, "Brush added..."},
      {"scale", CmEditScale, {{IDC_SCALE_X, "2"}, {IDC_SCALE_Y, "0.005"}}, 1, "Scaled selected brush..."},
      {"rotate", CmRotateBrush, {{IDC_ROTATE_YAW, "45"}}, 1, "Rotated Brush(es)..."},
      {"copy",
       CmCopyMove,
       {{IDC_COPY_X, "256"}, {IDC_COPY_Y, "0"}, {IDC_COPY_COUNT, "3"}},
       4,
       "Copied and moved selected brushes..."},
      {"move", CmCopyMove, {{IDC_COPY_X, "256"}, {IDC_COPY_MOVE_ONLY, "1"}}, 1, "Moved selected brushes..."},
  };
  for (const Case& c : cases) {
    Fresh();
    std::string before = Saved();
    ScriptedPrompts yes({}, PROMPT_IDYES);
    Run(c.command, c.typed);
    EXPECT_EQ(DisplayScope::Message(), c.message) << c.name;
    EXPECT_EQ(SavedBrushes(), c.brushes) << c.name;
    CmUndo();
    EXPECT_EQ(Saved(), before) << c.name;
  }
}

// Brush from Values says whether the brush was added: one without volume is not, and the map
// keeps only its seed.
TEST_F(ConstructCommands, BrushFromValuesSaysWhetherItWasAdded) {
  static const struct {
    const char* widthX;
    const char* widthZ;
    const char* message;
    int brushes;
  } cases[] = {
      {"64", "64", "Brush added...", 2},
      {"0", "64", "Brush not added: a width of zero or less gives it no volume...", 1},
      {"64", "-32", "Brush not added: a width of zero or less gives it no volume...", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.widthX) + " " + c.widthZ);
    Fresh();
    Run(CmMakeBrush, {{IDC_CREATE_X, "256"}, {IDC_CREATE_WIDTH_X, c.widthX}, {IDC_CREATE_WIDTH_Z, c.widthZ}});
    EXPECT_EQ(DisplayScope::Message(), c.message);
    EXPECT_EQ(SavedBrushes(), c.brushes);
  }
}

// The results in detail: the clamps the commands apply.
TEST_F(ConstructCommands, ClampsOfTheCommands) {
  // A scale below 0.01 in magnitude acts as 1.
  Run(CmEditScale, {{IDC_SCALE_X, "2"}, {IDC_SCALE_Y, "0.005"}, {IDC_SCALE_Z, "-0.001"}});
  SetBrush* b = map_()->world->objects.next;
  EXPECT_EQ(b->maxs[0] - b->mins[0], 256);
  EXPECT_EQ(b->maxs[1] - b->mins[1], 128);
  EXPECT_EQ(b->maxs[2] - b->mins[2], 128);

  // Three copies, each the clone offset of a grid step and then 64 further along X, the last
  // selected.
  Run(CmCopyMove, {{IDC_COPY_X, "64"}, {IDC_COPY_Y, "0"}, {IDC_COPY_Z, "0"}, {IDC_COPY_COUNT, "3"}, {IDC_COPY_MOVE_ONLY, "0"}});
  ASSERT_EQ(map_()->world->numobjects, 4);
  SetBrush* last = map_()->world->objects.next;
  EXPECT_EQ(last->mins[0], -64 + 3 * (16 + 64));
  EXPECT_EQ(map_()->numSelected(), 1);
  EXPECT_TRUE(last->IsSelected());

  // A copy count of millions is held to the limit, with a message.
  map_()->world->freeObjects(1);
  float lo[3] = {0, 0, 0}, hi[3] = {16, 16, 16};
  AddBox(map_()->world, lo, hi)->setSelected(true);
  Run(CmCopyMove, {{IDC_COPY_X, "0"}, {IDC_COPY_Y, "0"}, {IDC_COPY_Z, "0"}, {IDC_COPY_COUNT, "9999999"}, {IDC_COPY_MOVE_ONLY, "0"}});
  EXPECT_EQ(map_()->world->numobjects, 1 + MAX_COPIES);
  EXPECT_EQ(DisplayScope::Message(), "Copied and moved selected brushes, 256 copies at most...");
}

TEST_F(ConstructCommands, SphereOuterRadiusAndSetHeights) {
  // Inner 300 and outer 200: the outer becomes 301.
  Run(CmMakeSphere, {{IDC_SPHERE_HSTRIPS, "4"}, {IDC_SPHERE_VSTRIPS, "4"}, {IDC_SPHERE_INNER, "300"}, {IDC_SPHERE_OUTER, "200"}});
  float extent = 0;
  for (SetBrush* b = map_()->world->objects.next; b != &map_()->world->objects; b = b->next)
    extent = std::max(extent, b->maxs[0] - 64);
  EXPECT_NEAR(extent, 301 / std::cos(3.1415927f / 4), 2);  // widened by the strips' half angle

  // A height of 0 becomes 1 above the base on every axis.
  SettingScope<int> depth(set.new_brush_depth, 0);
  Run(CmSetHeights, {{IDC_HEIGHTS_BASE, "32"}, {IDC_HEIGHTS_HEIGHT, "0"}});
  for (int axis = 0; axis < 3; axis++) {
    EXPECT_EQ(map_()->currentMinZ(axis), 32) << axis;
    EXPECT_EQ(map_()->currentMaxZ(axis), 32) << axis;  // 33 snaps to the grid of 16
  }
  EXPECT_EQ(DisplayScope::Message(), "New height [1.000000], new base [32.000000]");

  // While new_brush_depth is set, the message says that it, not this height, rules drawn brushes.
  set.new_brush_depth = 48;
  Run(CmSetHeights, {{IDC_HEIGHTS_BASE, "0"}, {IDC_HEIGHTS_HEIGHT, "128"}});
  EXPECT_EQ(DisplayScope::Message(), "New height [128.000000], new base [0.000000]; drawn brushes keep "
                                     "new_brush_depth [48] as their height while it is not 0");
}

// The light command lists the classes beginning with "light" and builds the grid; counts of
// thousands are held, with a message.
TEST_F(ConstructCommands, LightsFromTheClassList) {
  EntityClassList classes;
  for (const char* name : {"light", "light_torch", "monster_army", "LIGHT_flame"}) {
    EntityClass* ec = new EntityClass();
    std::string text = std::string("/*QUAKED ") + name + " (1 0 0) (-8 -8 -8) (8 8 8)\n*/\n";
    ec->initFromText(text.c_str(), "test.qc", 1);
    classes.insertEC(ec);
  }
  entity_classes_i = &classes;
  int listed = 0;
  std::string chosen;
  WhenDialogShows([&](HWND d) {
    listed = (int)SendDlgItemMessageA(d, IDC_LIGHTS_TYPE, CB_GETCOUNT, 0, 0);
    chosen = ItemText(d, IDC_LIGHTS_TYPE);
    SetDlgItemTextA(d, IDC_LIGHTS_X, "100");
    SetDlgItemTextA(d, IDC_LIGHTS_Y, "1");
    SetDlgItemTextA(d, IDC_LIGHTS_Z, "1");
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  CmMakeLights();
  entity_classes_i = nullptr;
  EXPECT_EQ(listed, 3);
  EXPECT_EQ(chosen, "light");
  EXPECT_EQ(map_()->numentities, 1 + MAX_LIGHTS_PER_AXIS);
  EXPECT_EQ(DisplayScope::Message(), "Made selected brush into lights, at most 16 along an axis...");
}

// Select by value lists every class with info_player_start chosen, and reports on Cancel too.
TEST_F(ConstructCommands, SelectByValue) {
  EntityClassList classes;
  for (const char* name : {"worldspawn", "INFO_PLAYER_START", "light"}) {
    EntityClass* ec = new EntityClass();
    std::string text = std::string("/*QUAKED ") + name + " (1 0 0) (-8 -8 -8) (8 8 8)\n*/\n";
    ec->initFromText(text.c_str(), "test.qc", 1);
    classes.insertEC(ec);
  }
  entity_classes_i = &classes;
  map_()->makeSelectedPerform(PM_DESELECT);
  std::string chosen;
  WhenDialogShows([&](HWND d) {
    chosen = ItemText(d, IDC_SELECT_CLASS);
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  DisplayScope::SetMessage("");
  CmSelectValue();
  EXPECT_EQ(chosen, "INFO_PLAYER_START");
  EXPECT_EQ(DisplayScope::Message(), "Brushes selected by value...");
  EXPECT_EQ(map_()->numSelected(), 0);

  Run(CmSelectValue, {{IDC_SELECT_KEY, "classname"}, {IDC_SELECT_VALUE, "worldspawn"}, {IDC_SELECT_BY_ENTITY, "0"}, {IDC_SELECT_BY_KEY, "1"}, {IDC_SELECT_BY_VALUE, "1"}});
  entity_classes_i = nullptr;
  EXPECT_EQ(map_()->numSelected(), 1);
}

// Cancel in every dialog leaves the saved map and the modified flag as they were, with the
// command's failure text.
TEST_F(ConstructCommands, CancelLeavesTheMap) {
  struct Case {
    void (*command)();
    Typed typed;
    const char* message;
  } cases[] = {
      {CmEditMakeStairs, {{IDC_STAIRS_STEPS, "3"}}, "before"},
      {CmMakeArch, {{IDC_ARCH_STONES, "5"}}, "Couldn't create arch"},
      {CmMakeWedge, {{IDC_WEDGE_AXIS, "1"}}, "Couldn't create wedge"},
      {CmMakeSphere, {}, "Couldn't create sphere..."},
      {CmMakeCylinder, {}, "Couldn't create cylinder"},
      {CmMakeNSided, {}, "Couldn't create N-sided brush..."},
      {CmMakePyramid, {}, "Couldn't create pyramid..."},
      {CmMakeBrush, {}, "Couldn't create brush..."},
      {CmEditScale, {}, "Couldn't scale brush..."},
      {CmRotateBrush, {}, "Couldn't rotate brush..."},
      {CmCopyMove, {}, "Couldn't create dialog!"},
      {CmSetHeights, {}, "Couldn't set height/base..."},
  };
  std::string before = Saved();
  for (const Case& c : cases) {
    DisplayScope::SetMessage("before");
    Run(c.command, c.typed, false);
    EXPECT_EQ(DisplayScope::Message(), c.message);
    EXPECT_EQ(Saved(), before) << c.message;
    EXPECT_EQ(map_()->modified, 0) << c.message;
  }
  // The preview dialogs kept what was typed only for this opening.
  EXPECT_STREQ(client->archxfer.stones, "8");
  EXPECT_STREQ(client->wedgexfer.axis, "0");
  EXPECT_EQ(client->stairxfer.steps, 12);
}

// Without exactly one selected brush the seed commands say so and open nothing; a point entity's
// box is refused silently by the reshaping ones.
TEST_F(ConstructCommands, RefusedWithoutOneSeed) {
  float lo[3] = {200, 0, 0}, hi[3] = {264, 64, 64};
  AddBox(map_()->world, lo, hi)->setSelected(true);
  for (void (*command)() : {CmEditMakeStairs, CmMakeArch, CmMakeWedge, CmMakeSphere, CmMakeCylinder, CmMakeNSided,
                            CmMakePyramid}) {
    DisplayScope::SetMessage("");
    command();
    EXPECT_EQ(DisplayScope::Message(), "Must only have one selected brush...");
  }
  CmMakeLights();
  EXPECT_EQ(DisplayScope::Message(), "Must have only one brush selected...");

  map_()->makeSelectedPerform(PM_DESELECT);
  CmEditScale();
  EXPECT_EQ(DisplayScope::Message(), "Must have at least one selected brush...");
  CmCopyMove();
  EXPECT_EQ(DisplayScope::Message(), "At least one brush must be selected to copy from...");

  Entity* light = new Entity;
  light->setKey("classname", "light");
  map_()->addObject(light);
  float at[3] = {0, 0, 300};
  SetBrush* box = light->createFixedBrush(at);
  box->setDrawable();
  box->setSelected(true);
  map_()->setCurrentEntity(light);
  DisplayScope::SetMessage("quiet");
  CmMakeArch();
  EXPECT_EQ(DisplayScope::Message(), "quiet");
}

TEST(MakeButton, TextToCommand) {
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  struct Case {
    const char* text;
    const char* command;
  } cases[] = {
      {"Stairs", "CM_EDITMAKE_STAIRS"},   {"tall brush", "CM_TALL_BRUSH"},
      {"Short Brush", "CM_SHORT_BRUSH"},  {"Brush of Specified Height", "CM_HEIGHT_BRUSH"},
      {"Brush from Values", "CM_MAKE_BRUSH"}, {"LIGHTS", "CM_MAKE_LIGHTS"},
      {"Room", "CM_MAKE_ROOM"},           {"Extruded Room", "CM_EXTRUDE"},
      {"Arch", "CM_MAKE_ARCH"},           {"Cylinder (Solid)", "CM_MAKE_N_SIDED"},
      {"Tube (Hollow)", "CM_MAKE_CYLINDER"}, {"Pyramid", "CM_MAKE_PYRAMID"},
      {"Wedge", "CM_MAKE_WEDGE"},         {"Sphere", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const char* name = MakeCommandName(c.text);
    EXPECT_STREQ(name, c.command) << c.text;
    if (name) {
      EXPECT_NE(Ccmd_FindCmd(name), nullptr) << name;
    }
  }
  ScriptedPrompts box;
  RunMakeCommand("Sphere");
  ASSERT_EQ(box.boxes.size(), 1u);
  EXPECT_EQ(box.boxes[0].text, "Unknown Make Command!");
  EXPECT_EQ(box.boxes[0].caption, "ZEK Make");
  EXPECT_EQ(box.boxes[0].style, (unsigned)(PROMPT_OK | PROMPT_ICONWARNING));
}

}  // namespace
