// test_editing_commands.cpp -- the frame's editing and view commands on a new map with one selected cube: each command's
// effect, its status message, its undo record, the floor walk, and nothing without a map.
#include "app/frame.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include "views/xyview.h"
#include "testsupport.h"
#include "picktest.h"
#include "statusbartest.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

// A new map in a slot of its own with one selected cube (0 0 0)-(64 64 64) in the world on the
// grid of 8; closed without saving at the end.
class EditMap {
public:
  EditMap() : grid(set.gridsize, 8), lockCameras(set.lock_cameras, 0) {
    CmNew();
    m = CurrentMap();
    float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
    AddBox(m->world, lo, hi)->setSelected(true);
    m->setCurrentEntity(m->world);
  }
  ~EditMap() {
    ScriptedPrompts no({PROMPT_IDNO});
    CmClose();
  }
  Entity* world() { return CurrentMap()->world; }
  SetBrush* cube() { return world()->objects.prev; }

  TempProgramDir home;
  StatusBar bar;
  map* m;
  SettingScope<int> grid, lockCameras;
};

// Every row's message and what it leaves of the undo record: "kept" an earlier record, or the
// label of its own record and whether that is a whole map.
TEST(EditingCommands, MessagesAndUndoRecords) {
  struct Case {
    const char* name;
    void (*command)();
    const char* message;
    const char* label;  // null: the earlier record is kept
    bool wholeMap;
  } cases[] = {
      {"delete", CmDelete, "Deleting...", "Delete", false},
      {"snap planes", CmSnapPlanes, "Made selected snap to grid...", "Snap", false},
      {"snap", CmSnap, "Made selected snap to grid...", "Snap", false},
      {"subtract", CmSubtract, "Subtracting selection...", "Subtract", true},
      {"short", CmShortBrush, "Made selected brush short...", "Short Brush", true},
      {"jump", CmJumpSelXY, "Moved selected brushes...", "Move", false},
      {"undo save", CmUndoSave, "Saved for undo...", "Saving for undo...", true},
      {"center", CmCenter, "Centering view...", nullptr, false},
      {"select all", CmSelectAll, "Selected all brushes/entities", nullptr, false},
      {"deselect all", CmDeselectAll, "Deselected all brushes/entities", nullptr, false},
      {"lock", CmLock, "Brush textures locked...", nullptr, false},
      {"unlock", CmUnLock, "Brush textures unlocked...", nullptr, false},
      {"wire", CmModeWire, "Mode set to wire...", nullptr, false},
      {"flat", CmModeFlat, "Mode set to flat...", nullptr, false},
      {"texture", CmModeTexture, "Mode set to texture...", nullptr, false},
      {"names", CmToggleNames, "Names toggled...", nullptr, false},
      {"hits", CmToggleHits, "Show all hit brushes...", nullptr, false},
      {"coordinates", CmToggleCoordinates, "Coordinates toggled...", nullptr, false},
      {"outline", CmToggleOutline, "Outline toggled...", nullptr, false},
      {"grid", CmGridMode, "Grid toggled...", nullptr, false},
      {"grid style", CmToggleGridStyle, "Grid style toggled", nullptr, false},
      {"knobs", CmToggleKnobs, "Knobs toggled on/off...", nullptr, false},
      {"reset", CmReset, "Reset", nullptr, false},
      {"snap back", CmSnapBack, "Snap Back toggled...", nullptr, false},
  };
  SettingScope<int> drawmode(set.drawmode, 0), names(set.show_names, 0), hits(set.show_hits, 0),
      coords(set.show_coordinates, 0), outline(set.outline, 0), grid(set.show_grid, 0),
      style(set.grid_style, 0), knobs(set.center_knobs_xy, 0), back(set.snap_back, 0);
  for (const Case& k : cases) {
    EditMap level;
    level.m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
    undoinfo_s* earlier = level.m->undo;
    xy_eye[0] = 32;
    xy_eye[1] = xy_eye[2] = 48;
    k.command();
    EXPECT_EQ(StatusBar::Message(), k.message) << k.name;
    ASSERT_NE(level.m->undo, nullptr) << k.name;
    if (!k.label) {
      EXPECT_EQ(level.m->undo, earlier) << k.name;
      continue;
    }
    EXPECT_STREQ(level.m->undo->label, k.label) << k.name;
    EXPECT_EQ(level.m->undo->kind == UNDO_MAP, k.wholeMap) << k.name;
  }
}

// The changes to the brushes are undone; the camera and selection commands do what they say.
TEST(EditingCommands, EffectsAndTheirUndo) {
  {
    EditMap level;
    CmDelete();
    EXPECT_EQ(level.world()->numobjects, 0);
    CmUndo();
    ASSERT_EQ(level.world()->numobjects, 1);
    EXPECT_EQ(level.cube()->maxs[2], 64);
  }
  {
    EditMap level;
    level.cube()->group = 2;
    CmShortBrush();
    ASSERT_EQ(level.world()->numobjects, 1);
    SetBrush* b = level.cube();
    EXPECT_EQ(b->mins[2], 0);
    EXPECT_EQ(b->maxs[2], 16);
    EXPECT_EQ(b->maxs[0], 64);
    EXPECT_EQ(b->group, 2);
    EXPECT_TRUE(b->IsSelected());
    CmUndo();
    ASSERT_EQ(level.world()->numobjects, 1);
    EXPECT_EQ(level.cube()->maxs[2], 64);
  }
  {
    // A slab through the cube loses its middle; the undo gives it back whole.
    EditMap level;
    SetBrush* slab = new SetBrush;
    float lo[3] = {-64, 16, 16}, hi[3] = {128, 48, 48};
    slab->setMins(lo, hi);
    slab->setParent(level.m->world);
    level.m->world->addObject(slab);
    slab->setDrawable();
    CmSubtract();
    EXPECT_EQ(level.world()->numobjects, 3);
    CmUndo();
    ASSERT_EQ(level.world()->numobjects, 2);
    EXPECT_EQ(level.world()->objects.next->maxs[0], 128);
  }
  {
    // The centre (32 32 32) is 10 left of the eye on x: the move snaps to 8.
    EditMap level;
    xy_eye[0] = 42;
    xy_eye[1] = xy_eye[2] = 32;
    CmJumpSelXY();
    EXPECT_EQ(level.cube()->mins[0], 8);
    EXPECT_EQ(level.cube()->mins[1], 0);
    EXPECT_EQ(level.cube()->mins[2], 0);
    CmUndo();
    EXPECT_EQ(level.cube()->mins[0], 0);
  }
  {
    EditMap level;
    XYZMove(2, 16);
    EXPECT_EQ(level.cube()->mins[2], 16);
    EXPECT_EQ(level.cube()->mins[0], 0);
    CmUndo();
    EXPECT_EQ(level.cube()->mins[2], 0);
  }
  {
    EditMap level;
    level.cube()->setSelected(false);
    CmJumpSelXY();
    EXPECT_EQ(StatusBar::Message(), "At least one brush must be selected...");
    EXPECT_EQ(level.cube()->mins[0], 0);
    CmSelectAll();
    EXPECT_TRUE(level.cube()->IsSelected());
    CmLock();
    EXPECT_TRUE(level.cube()->IsLocked());
    CmUnLock();
    EXPECT_FALSE(level.cube()->IsLocked());
    CmCenter();
    EXPECT_EQ(xy_eye[2], 32);
    EXPECT_EQ(level.m->cameras[level.m->current_camera][0], 32);
  }
}

// Placed clip points are hidden first, the selection goes with the next call.
TEST(EditingCommands, DeselectAllHidesClipPointsFirst) {
  EditMap level;
  level.m->clipper.num_points = 2;
  CmDeselectAll();
  EXPECT_EQ(StatusBar::Message(), "Hiding clip points");
  EXPECT_EQ(level.m->clipper.num_points, 0);
  EXPECT_TRUE(level.cube()->IsSelected());
  CmDeselectAll();
  EXPECT_EQ(StatusBar::Message(), "Deselected all brushes/entities");
  EXPECT_FALSE(level.cube()->IsSelected());
  EXPECT_EQ(level.m->currentEntity(), level.m->world);
}

// The camera stands 48 above its feet: from the cube's foot it climbs onto its top, no further.
TEST(EditingCommands, FloorUpAndDown) {
  EditMap level;
  float* camera = level.m->cameras[level.m->current_camera];
  camera[0] = camera[1] = 32;
  camera[2] = 0;
  CmFloorUp();
  EXPECT_EQ(StatusBar::Message(), "Moved up a floor");
  EXPECT_EQ(camera[2], 112);
  CmFloorUp();
  EXPECT_EQ(StatusBar::Message(), "Already at top level");
  EXPECT_EQ(camera[2], 112);
  CmFloorDown();
  EXPECT_EQ(StatusBar::Message(), "Already at bottom level");
  camera[2] = 200;
  CmFloorDown();
  EXPECT_EQ(StatusBar::Message(), "Moved down a floor");
  EXPECT_EQ(camera[2], 112);
}

TEST(EditingCommands, UndoSaveClearsTheFlagsWithoutRedrawing) {
  EditMap level;
  set.redraw_xy = set.redraw_3d = 1;
  CmUndoSave();
  EXPECT_EQ(set.redraw_xy, 0);
  EXPECT_EQ(set.redraw_3d, 0);
  level.m->makeSelectedPerform(PM_DELETE);
  EXPECT_EQ(level.world()->numobjects, 0);
  CmUndo();
  EXPECT_EQ(level.world()->numobjects, 1) << "the whole map was kept";
}

// A nudge and the undo of an edit that touched only selected brushes ask the views for the
// selection alone; an undo that gives back brushes no longer selected, or a whole map, asks for
// everything. The flags are read while a hold keeps them.
TEST(EditingCommands, NudgeAndUndoAskForTheRedrawTheirChangeNeeds) {
  struct Case {
    const char* name;
    void (*edit)(EditMap& level);
    int xy, in3d;  // the redraw kinds asked for by the undo
  } cases[] = {
      {"nudge", [](EditMap&) { XYZMove(0, 8); }, REDRAW_SELECTION, REDRAW_SELECTION},
      {"delete", [](EditMap&) { CmDelete(); }, REDRAW_SELECTION, REDRAW_SELECTION},
      {"nudge, then deselect",
       [](EditMap& level) {
         XYZMove(0, 8);
         level.cube()->setSelected(false);
       },
       REDRAW_CONTENTS, REDRAW_CONTENTS},
      {"whole map", [](EditMap&) { CmShortBrush(); }, REDRAW_CONTENTS, REDRAW_CONTENTS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditMap level;
    ViewRedrawHold hold;
    set.redraw_xy = set.redraw_3d = REDRAW_NONE;
    c.edit(level);
    set.redraw_xy = set.redraw_3d = REDRAW_NONE;
    CmUndo();
    EXPECT_EQ(set.redraw_xy, c.xy);
    EXPECT_EQ(set.redraw_3d, c.in3d);
  }
  EditMap level;
  ViewRedrawHold hold;
  set.redraw_xy = set.redraw_3d = REDRAW_NONE;
  XYZMove(1, 8);
  EXPECT_EQ(set.redraw_xy, REDRAW_SELECTION);
  EXPECT_EQ(set.redraw_3d, REDRAW_SELECTION);
  // A larger request already raised stays.
  set.redraw_xy = set.redraw_3d = REDRAW_CONTENTS;
  XYZMove(1, 8);
  EXPECT_EQ(set.redraw_xy, REDRAW_CONTENTS);
  EXPECT_EQ(set.redraw_3d, REDRAW_CONTENTS);
}

// Without a map the map commands change nothing and say nothing; the display toggles flip
// silently, the grid style, the knobs and the snap back also speak.
TEST(EditingCommands, NoMapOpen) {
  ASSERT_EQ(CurrentMap(), nullptr);
  StatusBar bar;
  SettingScope<int> drawmode(set.drawmode, 1), names(set.show_names, 0), knobs(set.center_knobs_xy, 0);
  for (void (*command)() : {CmUndo, CmUndoSave, CmDelete, CmSnap, CmSnapPlanes, CmShortBrush, CmJumpSelXY,
                            CmSelectAll, CmDeselectAll, CmLock, CmUnLock, CmCenter, CmFloorUp, CmFloorDown,
                            CmModeWire, CmModeTexture, CmSubtract}) {
    StatusBar::Show("kept");
    command();
    EXPECT_EQ(StatusBar::Message(), "kept");
  }
  XYZMove(0, 8);
  EXPECT_EQ(set.drawmode, 1);
  StatusBar::Show("kept");
  CmToggleNames();
  EXPECT_EQ(set.show_names, 1);
  EXPECT_EQ(StatusBar::Message(), "kept");
  CmToggleKnobs();
  EXPECT_EQ(set.center_knobs_xy, 1);
  EXPECT_EQ(StatusBar::Message(), "Knobs toggled on/off...");
}

}  // namespace
