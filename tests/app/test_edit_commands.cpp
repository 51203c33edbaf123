// test_edit_commands.cpp -- the editing commands on a small map: each command's precondition, its effect on the document,
// the undo record it leaves, the modified flag and the status text; the typed heights and depths;
// and nothing without a map.
#include "app/client.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "picktest.h"
#include "statusbartest.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>

namespace {

// A new map with, in the world on the grid of 8, the selected brushes A (0 0 0)-(64 32 16) and
// B (64 0 16)-(80 16 32), whose mean centre snaps to (56 16 16); and a func_door with one brush.
// The undo record is an earlier one and the map is unmodified when a row starts.
struct Fixture {
  // Fixes the settings the rows depend on, among them a grid of 8, no question about wall
  // thickness and clone offsets of 0. The temporary directory and the status bar are declared
  // before them and so already exist when CmNew runs in the body.
  Fixture()
      : grid(set.gridsize, 8), lockCameras(set.lock_cameras, 0), ask(set.query_wall_width, 0),
        ignore(set.region_ignore, 2), dx(set.clone_delta_x, 0), dy(set.clone_delta_y, 0),
        disable(set.clone_delta_disable, 0), group(set.group_mode, 0), region(set.region_mode, 1),
        step(set.stepsize, 2.5f), rot(set.rotate_step, 1), depth(set.new_brush_depth, 32) {
    CmNew();
    m = CurrentMap();
    float lo[3] = {0, 0, 0}, hi[3] = {64, 32, 16}, blo[3] = {64, 0, 16}, bhi[3] = {80, 16, 32};
    a = AddBox(m->world, lo, hi);
    // A's centre is (32 16 8) and B's (72 8 24), so their mean is (52 12 16). On the grid of 8
    // that snaps to (56 16 16), the point about which the flips and turns are expected to work.
    b = AddBox(m->world, blo, bhi);
    a->setSelected(true);
    b->setSelected(true);
    door = new Entity;
    door->setKey("classname", "func_door");
    door->setModifiable(true);
    m->addObject(door);
    float dlo[3] = {200, 0, 0}, dhi[3] = {216, 64, 64};
    AddBox(door, dlo, dhi);
    // The world is made current again after the door has been added, so that pasted and cloned
    // brushes go into the world, where the rows count them.
    m->setCurrentEntity(m->world);
    // Saved once the map is complete, so a row can tell whether its command left a record of its
    // own or kept this one. The modified flag is cleared afterwards for the same reason.
    m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
    m->modified = 0;
    StatusBar::Show("before");
  }
  // The map may be modified, so the question on closing is answered No. copymap is global and
  // outlives the map; it is deleted here so that the next row, and the test that expects it to be
  // null, start with no copied brushes.
  ~Fixture() {
    ScriptedPrompts no({PROMPT_IDNO});
    CmClose();
    delete copymap;
    copymap = nullptr;
  }
  void OnlyA() { b->setSelected(false); }
  // With no current face the face commands have a known start: next ends on the second face of the
  // ring and previous on the last but one.
  void NoCurrentFace() {
    OnlyA();
    a->current_face = nullptr;
  }
  // Asks for the current map each time instead of using m, so it stays right if a command has put
  // another map in its place.
  Entity* world() { return CurrentMap()->world; }

  TempProgramDir home;
  StatusBar bar;
  SettingScope<int> grid, lockCameras, ask, ignore, dx, dy, disable, group, region;
  // Moves use whole units: with a step of 2.5 the rows for XUp, YDown and ZUp expect a shift of 2,
  // the fraction being dropped.
  SettingScope<float> step;
  SettingScope<int> rot, depth;
  map* m;
  SetBrush *a, *b;
  Entity* door;
};

struct Row {
  const char* name;
  void (*command)();
  std::function<void(Fixture&)> before;       // the precondition; null for the fixture as it is
  std::function<bool(Fixture&)> effect;       // what the document holds afterwards
  const char* undo;                           // the record's label; null: the earlier one is kept
  // The exact value of the flag after the command. Some rows expect 1 with no undo record of their
  // own, such as the region and group modes, so the two are checked separately.
  int modified;
  const char* message;
};

TEST(EditCommands, TableOfCommandsOnASmallMap) {
  // Flips mirror about the snapped centre (56 16 16): on X, B's 64 to 80 becomes 32 to 48, and on
  // Z its 16 to 32 becomes 0 to 16. A room counts 7 world brushes, which is B plus six walls in
  // place of A. Rows with no effect function are checked only for message, record and flag.
  const Row rows[] = {
      {"CM_EDITCOPY", CmEditCopy, nullptr,
       [](Fixture& f) { return copymap && copymap->numBrushes() == 2 && f.m->numBrushes() == 3; }, nullptr, 0,
       "Selection copied..."},
      {"CM_EDITPASTE", CmEditPaste, [](Fixture&) { CmEditCopy(); },
       [](Fixture& f) { return f.world()->numobjects == 4 && f.m->numSelectedTotal() == 2 && !f.a->IsSelected(); },
       "Paste", 1, "Selection pasted..."},
      {"CM_EDITCLONE", CmEditClone, nullptr,
       [](Fixture& f) {
         // New brushes go to the head of the list, so the first object is a clone. Although both
         // clone offsets are 0 it lies 8 units off in x and y, one grid step, and so does not
         // cover the original.
         SetBrush* c = f.world()->objects.next;
         return f.world()->numobjects == 4 && c->mins[0] == 8 && c->mins[1] == 8 && !f.a->IsSelected();
       },
       "Clone", 1, "Selection cloned..."},
      {"CM_SELECT_TOTAL", CmSelectTotal,
       [](Fixture& f) {
         // Only the new box may be selected, as it does the selecting. It holds A entirely, but B
         // reaches x = 80 and z = 32, beyond its 72 and 24. The box itself is used up, which
         // leaves two brushes.
         f.a->setSelected(false);
         f.b->setSelected(false);
         float lo[3] = {-8, -8, -8}, hi[3] = {72, 40, 24};
         AddBox(f.m->world, lo, hi)->setSelected(true);
       },
       [](Fixture& f) { return f.world()->numobjects == 2 && f.a->IsSelected() && !f.b->IsSelected(); }, nullptr, 1,
       "Selected brushes totally inside..."},
      {"CM_SELECT_PARTIAL", CmSelectPartial,
       [](Fixture& f) {
         // The same box as in the row before. B begins at x = 64 and z = 16, inside the box's 72
         // and 24, so the partial test takes it along with A.
         f.a->setSelected(false);
         f.b->setSelected(false);
         float lo[3] = {-8, -8, -8}, hi[3] = {72, 40, 24};
         AddBox(f.m->world, lo, hi)->setSelected(true);
       },
       [](Fixture& f) { return f.world()->numobjects == 2 && f.a->IsSelected() && f.b->IsSelected(); }, nullptr, 1,
       "Selected brushes partially inside..."},
      {"CM_FLIP_X", CmFlipX, nullptr, [](Fixture& f) { return f.b->mins[0] == 32 && f.b->maxs[0] == 48; }, "Mirror X", 1,
       "Selection flipped on X axis..."},
      {"CM_FLIP_Y", CmFlipY, nullptr, [](Fixture& f) { return f.b->mins[1] == 16 && f.b->maxs[1] == 32; }, "Mirror Y", 1,
       "Selection flipped on Y axis..."},
      {"CM_FLIP_Z", CmFlipZ, nullptr, [](Fixture& f) { return f.b->mins[2] == 0 && f.a->mins[2] == 16; }, "Mirror Z", 1,
       "Selection flipped on Z axis..."},
      {"CM_ROTATE_X", CmRotateX, nullptr, [](Fixture& f) { return f.b->mins[1] == 16 && f.b->mins[2] == 16; },
       "Rotate X", 1, "Selection rotated 90 degrees on X axis..."},
      {"CM_ROTATE_Y", CmRotateY, nullptr, [](Fixture& f) { return f.b->mins[0] == 56 && f.b->maxs[0] == 72; },
       "Rotate Y", 1, "Selection rotated 90 degrees on Y axis..."},
      {"CM_ROTATE_Z", CmRotateZ, nullptr, [](Fixture& f) { return f.b->mins[0] == 40 && f.b->maxs[0] == 56; },
       "Rotate Z", 1, "Selection rotated 90 degrees on Z axis..."},
      {"CM_TALL_BRUSH", CmTallBrush, [](Fixture& f) { f.OnlyA(); },
       [](Fixture& f) {
         // The tall brush stands at the head of the list and replaces A, as the count stays at 2.
         // It keeps A's width of 64 and runs from -4032 to 4032, a height of 8064.
         SetBrush* t = f.world()->objects.next;
         return f.world()->numobjects == 2 && t->mins[2] == -4032 && t->maxs[2] == 4032 && t->maxs[0] == 64;
       },
       "Tall Brush", 1, "Made selected brush tall..."},
      // The walls come out deselected, so the next Subtract does not cut with them.
      {"CM_MAKE_ROOM", CmMakeRoom, [](Fixture& f) { f.OnlyA(); },
       [](Fixture& f) { return f.world()->numobjects == 7 && f.m->numSelected() == 0; }, "Make Room", 1,
       "Made selected brush into a room..."},
      {"CM_EXTRUDE", CmExtrude, [](Fixture& f) { f.OnlyA(); },
       [](Fixture& f) { return f.world()->numobjects == 7 && f.m->numSelected() == 6; }, "Extrude Room", 1,
       "Extruding selected brush..."},
      {"CM_EXTRUDE_FACE", CmExtrudeFace,
       [](Fixture& f) {
         // Extruding a face needs one brush selected and one of its faces current. A stays in the
         // world but is deselected, and the new brush is selected in its place, which makes three.
         f.OnlyA();
         f.a->current_face = f.a->faces.next;
       },
       [](Fixture& f) { return f.world()->numobjects == 3 && f.m->numSelected() == 1 && !f.a->IsSelected(); },
       "Extrude Face", 1, "Extruding selected face..."},
      {"CM_REGION", CmRegion, [](Fixture& f) { f.OnlyA(); },
       [](Fixture& f) { return f.m->region_brush == f.a && f.world()->numobjects == 1 && set.region_mode == 1; },
       "Make Region", 1, "Region Set: no brush is in the region, 2 hidden (Clear Region shows them)..."},
      {"CM_REGIONPARTIAL", CmRegionPartial, [](Fixture& f) { f.OnlyA(); },
       [](Fixture& f) { return f.m->region_brush == f.a && f.b->IsRegioned(); }, "Make Region Partial", 1,
       "Region Set: no brush is in the region, 2 hidden (Clear Region shows them)..."},
      {"CM_NOREGION", CmNoRegion,
       [](Fixture& f) {
         // There must be a region to clear. Making it changes the flag and the undo record, which
         // is why the loop below reads both only after this step.
         f.OnlyA();
         CmRegion();
       },
       [](Fixture& f) { return !f.m->region_brush && set.region_mode == 0 && !f.b->IsRegioned(); }, nullptr, 1,
       "Region cleared..."},
      {"CM_GROUP_MODE", CmGroupMode, nullptr, [](Fixture&) { return set.group_mode == 1; }, nullptr, 1,
       "Group mode on..."},
      {"CM_REGIONMODE", CmRegionMode, nullptr, [](Fixture&) { return set.region_mode == 0; }, nullptr, 1,
       "Region mode off..."},
      {"CM_REVERT", CmRevert, [](Fixture& f) { f.m->setCurrentEntity(f.door); },
       [](Fixture& f) {
         // The reverted door no longer belongs to the map, so its pointer is only looked up, not
         // followed. Its brush joins A and B in the world, at the head of the list and selected.
         return !f.m->lookForEntity(f.door) && f.world()->numobjects == 3 && f.m->current_entity == f.world() &&
                f.world()->objects.next->IsSelected();
       },
       nullptr, 1, "Entity reverted..."},
      {"CM_LIFTHEIGHTS", CmLiftHeights, [](Fixture& f) { f.OnlyA(); },
       [](Fixture& f) { return f.m->new_maxs[0] == 64 && f.m->new_maxs[2] == 16 && f.m->new_mins[2] == 0; },
       nullptr, 1, "Height and base lifted"},
      {"CM_LIFTHEIGHTS two", CmLiftHeights, nullptr, [](Fixture& f) { return f.m->new_maxs[0] == 80; }, nullptr, 0,
       "Must only have one selected brush..."},
      {"CM_NEXT_FACE", CmNextFace, [](Fixture& f) { f.NoCurrentFace(); },
       [](Fixture& f) { return f.a->current_face == f.a->faces.next->next; }, nullptr, 0, "Next face..."},
      {"CM_PREVIOUS_FACE", CmPrevFace, [](Fixture& f) { f.NoCurrentFace(); },
       [](Fixture& f) { return f.a->current_face == f.a->faces.prev->prev; }, nullptr, 0, "Previous face..."},
      {"CM_XUP", CmXUp, nullptr, [](Fixture& f) { return f.a->mins[0] == 2 && f.b->mins[0] == 66; }, "Move", 1, "XUp"},
      {"CM_YDOWN", CmYDown, nullptr, [](Fixture& f) { return f.a->mins[1] == -2; }, "Move", 1, "YDown"},
      {"CM_ZUP", CmZUp, nullptr, [](Fixture& f) { return f.a->mins[2] == 2; }, "Move", 1, "ZUp"},
      {"CM_ROT15", [] { CmRotStep(15); }, nullptr, [](Fixture&) { return set.rotate_step == 15; }, nullptr, 0, "before"},
      {"CM_ROT45", [] { CmRotStep(45); }, nullptr, [](Fixture&) { return set.rotate_step == 45; }, nullptr, 0, "before"},
      {"CM_RELOAD", CmReload, nullptr, [](Fixture& f) { return f.m->numBrushes() == 3; }, nullptr, 0,
       "Entity list reloaded..."},
      {"CM_MODE_POLYGON", CmModePolygon, nullptr, nullptr, nullptr, 0, "Polygon Mode"},
      {"CM_MODE_POINT", CmModePoint, nullptr, nullptr, nullptr, 0, "Point Mode"},
      {"CM_MODE_EDGE", CmModeEdge, nullptr, nullptr, nullptr, 0, "Edge Mode"},
      {"CM_MODE_GROUP", CmModeGroup, nullptr, nullptr, nullptr, 0, "Group Mode"},
      {"CM_NOOP", CmNoop, nullptr, nullptr, nullptr, 0, "before"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets a new map, so the rows do not depend on each other's order.
    Fixture f;
    // Stands ready with a Yes for a command that asks a question, so that no real box stops the
    // run.
    ScriptedPrompts yes({PROMPT_IDYES});
    if (r.before) r.before(f);
    // Cleared after the preparation, which may itself modify the map or save an undo step. For the
    // same reason the earlier record is noted only on the next line.
    f.m->modified = 0;
    undoinfo_s* earlier = f.m->undo;
    r.command();
    map* m = CurrentMap();
    EXPECT_EQ(StatusBar::Message(), r.message);
    if (r.effect) {
      EXPECT_TRUE(r.effect(f));
    }
    ASSERT_NE(m->undo, nullptr);
    if (r.undo) {
      EXPECT_STREQ(m->undo->label, r.undo);
    } else {
      // Compares the record itself, not its label: a command that saved a step under any name
      // would fail here.
      EXPECT_EQ(m->undo, earlier);
    }
    EXPECT_EQ(m->modified, r.modified);
  }
}

// One Ctrl+Z takes back a turn, a mirror, a paste or a clone: the saved map is the one before.
TEST(EditCommands, UndoTakesBackTurnsMirrorsPasteAndClone) {
  void (*const commands[])() = {CmFlipX, CmFlipY, CmFlipZ, CmRotateX, CmRotateY, CmRotateZ, CmEditPaste, CmEditClone};
  for (auto command : commands) {
    Fixture f;
    // Gives CmEditPaste something to paste. It is done for the other commands as well, before the
    // first file is written, so it does not affect the comparison.
    CmEditCopy();
    std::string path = f.home.file("saved.map");
    ASSERT_TRUE(f.m->writeMapFile(path.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
    // The saved file stands for the whole map: the bytes before the command are compared with
    // those after the undo, which covers brushes, order and keys in one check.
    std::string before = ReadFileBytes(path);
    command();
    ASSERT_TRUE(CurrentMap()->writeMapFile(path.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
    // Makes sure the command changed the map. Without this, one that did nothing would pass as
    // perfectly undone.
    ASSERT_NE(ReadFileBytes(path), before);
    CmUndo();
    ASSERT_TRUE(CurrentMap()->writeMapFile(path.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
    EXPECT_EQ(ReadFileBytes(path), before) << CurrentMap()->numBrushes();
  }
}

// Find Brush goes by the numbers of the file read, also for the brushes an undo gave back: a
// whole-map record (Keep for Undo) and a record of the selection (Delete).
TEST(EditCommands, FindBrushFindsTheBrushesAnUndoGaveBack) {
  TempProgramDir home;
  StatusBar bar;
  {
    ScriptedPrompts answers;
    ASSERT_TRUE(OpenMapFile(RealDataPath("maps/light_general.map").c_str()));
  }
  // The second command works on the map the first undo gave back, so numbers have to survive two
  // undos in a row.
  for (void (*command)() : {CmUndoSave, CmDelete}) {
    map* m = CurrentMap();
    // Leaves brush 7 as the only selected one, so that Delete removes just that brush.
    m->makeGlobalPerform(PM_DESELECT);
    ASSERT_EQ(m->selectBrushNumber(7), 1);
    command();
    CmUndo();
    // Fetched again after the undo, which may have put another map in place of the old one.
    m = CurrentMap();
    // The undo can bring the brush back selected. Deselecting first ensures that the single
    // selected brush counted below was found by CmFindBrush.
    m->makeGlobalPerform(PM_DESELECT);
    InputAnswer answer;
    AnswerInputDialog("7", true, &answer);
    CmFindBrush();
    WhenDialogShows(nullptr);
    EXPECT_EQ(StatusBar::Message(), "Found brush 7...");
    EXPECT_EQ(m->numSelectedTotal(), 1);
  }
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
}

// The typed brush height and new-brush depth: refused below 1 (or 0), held at the world's height.
TEST(EditCommands, TypedHeightsAndDepths) {
  // A height of 0 is refused with a message, whereas a depth of 0 is accepted and one of -5
  // ignored. Values too large end at 8064, even a number beyond the int range. The depth is read
  // as a whole number up to the first other character, so "1e12" gives 1.
  struct Case {
    void (*command)();
    const char* typed;
    bool ok;
    bool twoSelected;
    const char* message;
    const char* undo;  // null: the earlier record is kept
    float top;         // A's top afterwards
    int depth;         // new_brush_depth afterwards
  } const cases[] = {
      {CmHeightBrush, "40", true, false, "Resized height of selected brush...", "Set Brush Height", 40, 32},
      {CmHeightBrush, "0", true, false, "Bad height...", nullptr, 16, 32},
      {CmHeightBrush, "40", false, false, "before", nullptr, 16, 32},
      {CmHeightBrush, "99999999999", true, false, "Resized height of selected brush...", "Set Brush Height", 8064, 32},
      {CmHeightBrush, "40", true, true, "Must only have one selected brush...", nullptr, 16, 32},
      {CmSetBrushDepth, "48", true, false, "before", nullptr, 16, 48},
      {CmSetBrushDepth, "-5", true, false, "before", nullptr, 16, 32},
      {CmSetBrushDepth, "0", true, false, "before", nullptr, 16, 0},
      {CmSetBrushDepth, "1e12", true, false, "before", nullptr, 16, 1},
      {CmSetBrushDepth, "70000", true, false, "before", nullptr, 16, 8064},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Fixture f;
    if (!c.twoSelected) f.OnlyA();
    // Taken before the command, so that the refused and cancelled rows can show that no new undo
    // step was saved.
    undoinfo_s* earlier = f.m->undo;
    InputAnswer answer;
    AnswerInputDialog(c.typed, c.ok, &answer);
    c.command();
    WhenDialogShows(nullptr);
    // With two brushes selected the height command refuses before asking, so no dialog may have
    // appeared.
    EXPECT_EQ(answer.shown, !c.twoSelected);
    if (answer.shown) {
      EXPECT_EQ(answer.proposal, c.command == CmHeightBrush ? "80" : "32");
    }
    EXPECT_EQ(StatusBar::Message(), c.message);
    // After a successful resize the result is read from the head of the world's list, not through
    // f.a. In the rows that change nothing, A is still the brush to look at.
    SetBrush* top = CurrentMap()->world->objects.next;
    if (c.command == CmHeightBrush && c.undo) {
      EXPECT_EQ(top->maxs[2], c.top);
    } else {
      EXPECT_EQ(f.a->maxs[2], c.top);
    }
    EXPECT_EQ(set.new_brush_depth, c.depth);
    if (c.undo) {
      EXPECT_STREQ(CurrentMap()->undo->label, c.undo);
    } else {
      EXPECT_EQ(CurrentMap()->undo, earlier);
    }
  }
}

// The typed wall thickness of the rooms: 1 .. 1024, else nothing changes; Cancel changes nothing.
TEST(EditCommands, TypedWallThickness) {
  // The counts tell the outcomes apart: 7 is B plus six walls in place of A, and 2 means that A
  // and B were left as they were. 1 to 1024 is the accepted range, so 0 and 1025 fall just outside
  // it.
  struct Case {
    const char* typed;
    bool ok;
    int brushes;  // in the world afterwards
  } const cases[] = {{"8", true, 7}, {"1024", true, 7}, {"0", true, 2}, {"1025", true, 2}, {"8", false, 2}};
  for (void (*command)() : {CmMakeRoom, CmExtrude})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      Fixture f;
      // Overrides the fixture's 0, which keeps the rooms from asking. It is declared after f and
      // so ends before the fixture does.
      SettingScope<int> ask(set.query_wall_width, 1);
      f.OnlyA();
      InputAnswer answer;
      AnswerInputDialog(c.typed, c.ok, &answer);
      command();
      WhenDialogShows(nullptr);
      EXPECT_EQ(answer.caption, "Set Wall Thickness");
      EXPECT_EQ(answer.prompt, "Enter wall thickness (1-1024)...");
      EXPECT_EQ(answer.proposal, "8");
      EXPECT_EQ(CurrentMap()->world->numobjects, c.brushes);
      // A is looked at only where nothing was built; in the other rows the walls have taken its
      // place and the pointer must not be used.
      if (c.brushes == 2) {
        EXPECT_EQ(f.a->maxs[2], 16);
      }
    }
}

// Without a map the map commands change nothing and say nothing.
TEST(EditCommands, NothingWithoutAMap) {
  TempProgramDir home;
  StatusBar bar;
  StatusBar::Show("before");
  // The commands go by this flag. No Fixture is made here, as its constructor would open a map.
  set.map_open = 0;
  void (*const commands[])() = {CmEditCopy, CmEditPaste, CmEditClone, CmSelectTotal, CmSelectPartial, CmFlipX,
                                CmRotateZ, CmTallBrush, CmMakeRoom, CmExtrude, CmExtrudeFace, CmMakeEntity,
                                CmRegion, CmNoRegion, CmGroupMode, CmRegionMode, CmRevert, CmLiftHeights,
                                CmNextFace, CmPrevFace, CmHeightBrush, CmReload};
  for (auto command : commands) command();
  EXPECT_EQ(StatusBar::Message(), "before");
  // Null shows that CmEditCopy copied nothing. This relies on the earlier tests having deleted
  // their copies, which the Fixture destructor does.
  EXPECT_EQ(copymap, nullptr);
}

}  // namespace
