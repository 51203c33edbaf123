// test_merge_commands.cpp -- the merge and leak search commands on a map of the slots: the merge dialog's entries clamped into
// the settings, the result box, the undo step and the modified flag; the leak search's questions.
#include "app/client.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "app/handlers_merge.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "ui/construct_res.h"
#include "brushfixtures.h"
#include "windowtext.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

SetBrush* Box(map* m, float x0, float x1) {
  SetBrush* b = BoxBrush(x0, 0, 0, x1, 64, 64);
  b->setParent(m->world);
  m->world->addObject(b);
  b->setDrawable();
  return b;
}

// A new map of the slots holding two cubes that share a face, unmodified, with the MDI client
// object the merge dialog keeps its entries in.
class MergeCommands : public ::testing::Test {
protected:
  void SetUp() override {
    strcpy(set.default_mapfile, "unnamed.map");
    zek = std::make_unique<TZEKWindow>(nullptr);
    CmNew();
    m = CurrentMap();
    ASSERT_NE(m, nullptr);
    Box(m, 0, 64);
    Box(m, 64, 128);
    m->modified = 0;
  }
  void TearDown() override {
    client = nullptr;
    ScriptedPrompts no({PROMPT_IDNO});
    CmClose();
    zek.reset();
    set.default_mapfile[0] = 0;
  }
  // Runs the merge with the dialog answered by `answer`; the boxes shown on the way.
  std::vector<ScriptedPrompts::Box> Merge(std::function<void(HWND)> answer) {
    ScriptedPrompts ok;
    WhenDialogShows(answer);
    client = zek.get();
    CmMergeBrushes();
    client = nullptr;
    return ok.boxes;
  }
  TempProgramDir home;
  std::unique_ptr<TZEKWindow> zek;
  map* m = nullptr;
};

TEST_F(MergeCommands, DialogOpensWithTheSettingsAndAllBoxesChecked) {
  std::string texts[4];
  bool checked = true;
  LRESULT limit = 0;
  const int edits[4] = {IDC_MERGE_FACE_GAP, IDC_MERGE_NORMAL_DELTA, IDC_MERGE_POINT_DISTANCE, IDC_MERGE_WALL_THICKNESS};
  std::string caption;
  auto boxes = Merge([&](HWND d) {
    caption = WindowText(d);
    for (int i = 0; i < 4; i++) texts[i] = ItemText(d, edits[i]);
    for (int id : {IDC_MERGE_SAVE_FIRST, IDC_MERGE_SELECTED_ONLY, IDC_MERGE_SAME_TEXTURE, IDC_MERGE_SAME_FLAGS})
      checked = checked && IsDlgButtonChecked(d, id) == BST_CHECKED;
    limit = SendDlgItemMessageA(d, IDC_MERGE_FACE_GAP, EM_GETLIMITTEXT, 0, 0);
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(caption, "Merge Brushes...");
  EXPECT_EQ(texts[0], "0.500000");
  EXPECT_EQ(texts[1], "0.010000");
  EXPECT_EQ(texts[2], "0.050000");
  EXPECT_EQ(texts[3], "0.100000");
  EXPECT_TRUE(checked);
  EXPECT_EQ(limit, 19);
  // Cancel: nothing happens.
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(m->numBrushes(), 2);
  EXPECT_EQ(m->undo, nullptr);
  EXPECT_EQ(m->modified, 0);
}

TEST_F(MergeCommands, EntriesAreClampedIntoTheSettingsAndTheMergeCanBeUndone) {
  auto boxes = Merge([](HWND d) {
    CheckDlgButton(d, IDC_MERGE_SAVE_FIRST, BST_UNCHECKED);
    CheckDlgButton(d, IDC_MERGE_SELECTED_ONLY, BST_UNCHECKED);
    SetDlgItemTextA(d, IDC_MERGE_FACE_GAP, "wide");
    SetDlgItemTextA(d, IDC_MERGE_NORMAL_DELTA, "0.9");
    SetDlgItemTextA(d, IDC_MERGE_POINT_DISTANCE, "25");
    SetDlgItemTextA(d, IDC_MERGE_WALL_THICKNESS, "0.25");
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_FLOAT_EQ(set.max_face_gap, 0.0001f);
  EXPECT_FLOAT_EQ(set.max_normal_delta, 0.5f);
  EXPECT_FLOAT_EQ(set.max_point_distance, 10);
  EXPECT_FLOAT_EQ(set.on_plane_epsilon, 0.25f);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ZEK Merge Results");
  EXPECT_EQ(boxes[0].text, "Merge Results:  Pre-Merge [2] - Post-Merge[1] = [1] Brushes Eliminated");
  EXPECT_EQ(m->numBrushes(), 1);
  EXPECT_EQ(m->modified, 1);
  // The dialog keeps the entries for the next merge.
  EXPECT_STREQ(zek->mergexfer.faceGap, "wide");
  ASSERT_NE(m->undo, nullptr);
  EXPECT_STREQ(m->undo->label, "Merge Brushes");
  CmUndo();
  EXPECT_EQ(CurrentMap()->numBrushes(), 2);
  m = CurrentMap();
}

TEST_F(MergeCommands, SelectedOnlyLeavesUnselectedBrushesAlone) {
  auto boxes = Merge([](HWND d) {
    CheckDlgButton(d, IDC_MERGE_SAVE_FIRST, BST_UNCHECKED);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Merge Results:  Pre-Merge [2] - Post-Merge[2] = [0] Brushes Eliminated");
  EXPECT_EQ(m->modified, 0);
}

TEST_F(MergeCommands, LeakSearchAsksThenSealsWithAnUndoStep) {
  // The second cube's -x face turned a little about the line x = 64.4, y = 0.
  SetBrush* second = m->world->objects.next;
  for (face_s* f = second->faces.next; f != &second->faces; f = f->next)
    if (f->plane.normal[0] < -0.5f) {
      float s = 0.03f, c = std::sqrt(1 - s * s);
      const double plane[3][3] = {{64.4f, 0, 0}, {64.4f - 64 * s, 64 * c, 0}, {64.4f, 0, 64}};
      memcpy(f->planepts, plane, sizeof plane);
    }
  second->calcWindings();
  {
    // Cancel at the second question: nothing happens.
    ScriptedPrompts cancel({PROMPT_IDNO, PROMPT_IDCANCEL});
    m->modified = 1;
    CmLeakTest();
    ASSERT_EQ(cancel.boxes.size(), 2u);
    EXPECT_EQ(cancel.boxes[0].text, "Save first? (RECOMMENDED)");
    EXPECT_EQ(cancel.boxes[1].text, "Automatically fix brushes, without prompting?");
    EXPECT_EQ(cancel.boxes[1].caption, "ZEK - Leak Search");
    EXPECT_EQ(m->undo, nullptr);
  }
  m->modified = 0;
  ScriptedPrompts automatic({PROMPT_IDYES});
  CmLeakTest();
  ASSERT_EQ(automatic.boxes.size(), 1u);
  EXPECT_EQ(m->modified, 1);
  ASSERT_NE(m->undo, nullptr);
  EXPECT_STREQ(m->undo->label, "Leak Search");
  // The walk meets the turned cube first, so the other cube's face is made exactly opposite it.
  SetBrush* first = second->next;
  face_s *turned = nullptr, *facing = nullptr;
  for (face_s* f = second->faces.next; f != &second->faces; f = f->next)
    if (f->plane.normal[0] < -0.5f) turned = f;
  for (face_s* f = first->faces.next; f != &first->faces; f = f->next)
    if (f->plane.normal[0] > 0.5f) facing = f;
  ASSERT_TRUE(turned && facing);
  for (int k = 0; k < 3; k++) EXPECT_EQ(facing->plane.normal[k], -turned->plane.normal[k]);
  EXPECT_EQ(facing->plane.dist, -turned->plane.dist);
}

}  // namespace
