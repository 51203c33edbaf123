// test_clipper_commands.cpp -- the clipper commands on a new map with clip points placed: carve and split cut the selection
// and are undone as a whole map, flipping and moving points keep the earlier undo step, split asks
// by querysplits, the plane from the current face, and the four settings.
#include "app/handlers.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "testsupport.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// A new map in a slot of its own with one selected cube (0 0 0)-(64 64 64) in the world and the
// clip plane z = 32 facing up; closed without saving at the end.
class ClipperMap {
public:
  ClipperMap() : undo(set.undo_clipper, 1), stay(set.clippers_stay, 0), grid(set.gridsize, 8) {
    CmNew();
    m = CurrentMap();
    float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
    AddBox(m->world, lo, hi)->setSelected(true);
    m->setCurrentEntity(m->world);
    const float pts[3][3] = {{0, 0, 32}, {0, 64, 32}, {64, 64, 32}};
    memcpy(m->clipper.points, pts, sizeof(pts));
    m->clipper.num_points = 3;
  }
  ~ClipperMap() {
    ScriptedPrompts no({PROMPT_IDNO});
    CmClose();
  }
  // The world's brushes of the current map (undo replaces the document).
  Entity* world() { return CurrentMap()->world; }
  SetBrush* cube() { return world()->objects.prev; }

  TempProgramDir home;
  map* m;
  SettingScope<int> undo, stay, grid;
};

}  // namespace

TEST(ClipperCommands, CarveIsUndoneAsAWholeMap) {
  ClipperMap level;
  CmCarve();
  EXPECT_EQ(level.cube()->maxs[2], 32);
  EXPECT_EQ(level.m->clipper.num_points, 0);
  ASSERT_NE(level.m->undo, nullptr);
  EXPECT_EQ(level.m->undo->kind, UNDO_MAP);
  EXPECT_STREQ(level.m->undo->label, "Carve");
  CmUndo();
  ASSERT_EQ(level.world()->numobjects, 1);
  EXPECT_EQ(level.cube()->maxs[2], 64);
  EXPECT_EQ(CurrentMap()->clipper.num_points, 3) << "the record holds the points before the cut";
}

// Without undo_clipper the cut drops the record, as the setting asks.
TEST(ClipperCommands, CarveWithoutUndoClipperDropsTheRecord) {
  ClipperMap level;
  set.undo_clipper = 0;
  level.m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
  CmCarve();
  EXPECT_EQ(level.m->undo, nullptr);
  CmUndo();
  EXPECT_EQ(CurrentMap(), level.m);
  EXPECT_EQ(level.cube()->maxs[2], 32);
}

TEST(ClipperCommands, SplitAsksByQuerysplits) {
  struct Case {
    int querysplits;
    int answer;
    size_t asked;
    bool bothSelected;
  } cases[] = {{0, PROMPT_IDYES, 1, true}, {0, PROMPT_IDNO, 1, false}, {1, PROMPT_IDNO, 0, true},
               {2, PROMPT_IDYES, 0, false}};
  for (const Case& k : cases) {
    ClipperMap level;
    SettingScope<int> query(set.querysplits, k.querysplits);
    ScriptedPrompts prompts({k.answer});
    CmSplit();
    ASSERT_EQ(prompts.boxes.size(), k.asked) << k.querysplits;
    if (k.asked) {
      EXPECT_EQ(prompts.boxes[0].text, "Leave both brushes selected?");
      EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Split");
      EXPECT_EQ(prompts.boxes[0].style, (unsigned)(PROMPT_YESNO | PROMPT_ICONQUESTION));
    }
    ASSERT_EQ(level.world()->numobjects, 2);
    SetBrush* piece = level.world()->objects.next;
    EXPECT_EQ(piece->mins[2], 32);
    EXPECT_EQ(level.cube()->maxs[2], 32);
    EXPECT_TRUE(level.cube()->IsSelected());
    EXPECT_EQ(piece->IsSelected(), k.bothSelected) << k.querysplits << " " << k.answer;
    EXPECT_STREQ(level.m->undo->label, "Split");

    CmUndo();
    EXPECT_EQ(level.world()->numobjects, 1);
    EXPECT_EQ(level.cube()->maxs[2], 64);
  }
}

// Flipping the plane and moving its points leave the brushes alone, and so the earlier undo step.
TEST(ClipperCommands, FlipAndPointMovesKeepTheEarlierUndo) {
  ClipperMap level;
  Clipper& c = level.m->clipper;
  level.m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
  undoinfo_s* earlier = level.m->undo;

  CmFlipClipper();
  EXPECT_EQ(c.points[0][0], 64);
  EXPECT_EQ(c.points[2][0], 0);
  EXPECT_EQ(level.m->undo, earlier);
  CmCarve();
  EXPECT_EQ(level.cube()->mins[2], 32) << "the flipped plane keeps the upper half";
  EXPECT_EQ(level.cube()->maxs[2], 64);
  CmUndo();
  level.m = CurrentMap();

  Clipper& d = level.m->clipper;
  level.m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
  earlier = level.m->undo;
  SelectClipPointFunc(2);
  EXPECT_EQ(d.current_point, 1);
  CmClipMoveUp();
  EXPECT_EQ(d.points[1][2], 40);
  SelectClipPointFunc(3);
  CmClipMoveDown();
  CmClipMoveDown();
  EXPECT_EQ(d.points[2][2], 16);
  EXPECT_EQ(d.points[0][2], 32);
  EXPECT_EQ(level.m->undo, earlier);
  SelectClipPointFunc(1);
  EXPECT_EQ(d.current_point, 0);
}

TEST(ClipperCommands, PlaneFromTheCurrentFace) {
  ClipperMap level;
  Clipper& c = level.m->clipper;
  c.num_points = 1;
  level.m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
  undoinfo_s* earlier = level.m->undo;
  SetBrush* b = level.cube();

  // No selected brush: nothing changes, not the undo record either.
  b->setSelected(false);
  CmClipCurFace();
  EXPECT_EQ(c.num_points, 1);
  EXPECT_EQ(level.m->undo, earlier);

  b->setSelected(true);
  face_s* top = b->faces.next;
  while (top->plane.normal[2] != 1) top = top->next;
  b->current_face = top;
  c.current_point = 2;
  CmClipCurFace();
  EXPECT_EQ(c.num_points, 3);
  EXPECT_EQ(c.current_point, 0);
  for (int i = 0; i < 9; i++) EXPECT_EQ(c.points[i / 3][i % 3], top->planepts[i / 3][i % 3]);
  EXPECT_STREQ(level.m->undo->label, "Clip Current Face");

  // Split by the top face's own plane leaves the cube whole in one brush.
  CmSplit();
  ASSERT_EQ(level.world()->numobjects, 1);
  EXPECT_EQ(level.cube()->maxs[2], 64);
  EXPECT_EQ(level.cube()->CountFaces(), 6);
}

TEST(ClipperCommands, SettingsAndNoMap) {
  SettingScope<int> flip(set.clipper_autoflip, 0), stay(set.clippers_stay, 0), mode(set.clipper_mode, 0);
  CmClipAutoFlip();
  CmClippersStay();
  CmClipMode1();
  EXPECT_EQ(set.clipper_autoflip, 1);
  EXPECT_EQ(set.clippers_stay, 1);
  EXPECT_EQ(set.clipper_mode, 1);
  CmClipAutoFlip();
  CmClipMode0();
  EXPECT_EQ(set.clipper_autoflip, 0);
  EXPECT_EQ(set.clipper_mode, 0);

  ASSERT_EQ(CurrentMap(), nullptr);
  for (void (*command)() : {CmCarve, CmSplit, CmFlipClipper, CmClipCurFace, CmClipMoveUp, CmClipMoveDown,
                             +[] { SelectClipPointFunc(1); }})
    command();
}
