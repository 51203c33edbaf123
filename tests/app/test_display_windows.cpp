// test_display_windows.cpp -- the display commands that show windows: the set-scale prompt answered on screen, and the
// plan view's mouse wheel stepping the scale about the cursor and, with Ctrl, the grid.
#include "app/handlers.h"
#include "app/zekresp_catalogue.h"
#include "core/prompt.h"
#include "core/zekresp.h"
#include "model/brushfile.h"
#include "displaytest.h"
#include "planviewtest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "views/xyview.h"
#include <gtest/gtest.h>

namespace {

TEST(SetScale, ThePercentageIsReadAndKeptWithinItsLimits) {
  // The typed percentage is divided by 100 and held between 0.01 and 16: 200 gives 2, 0.5 is
  // raised to 1 percent and 5000 lowered to 1600. The message shows one decimal, so 0.01 reads as
  // 0.0. An empty text or Cancel leaves both scale and message alone.
  struct {
    const char* typed;
    bool ok;
    float scale;
    const char* message;
  } const cases[] = {
      {"200", true, 2, "Scale set to   2.0..."},
      {"0.5", true, 0.01f, "Scale set to   0.0..."},
      {"1", true, 0.01f, "Scale set to   0.0..."},
      {"5000", true, 16, "Scale set to  16.0..."},
      {"1600", true, 16, "Scale set to  16.0..."},
      {"", true, 0.5f, "before"},
      {"300", false, 0.5f, "before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DisplayScope scope;
    scope.Open();
    set.scale = 0.5f;
    DisplayScope::SetMessage("before");
    InputAnswer answer;
    // The answer has to be ready before the command runs, because CmSetScale returns only when its
    // dialog has been closed.
    AnswerInputDialog(c.typed, c.ok, &answer);
    CmSetScale();
    EXPECT_EQ(answer.caption, "Set scale...");
    EXPECT_EQ(answer.prompt, "Enter new scale %%...(1 to 1600)");
    // The present scale of 0.5 as a percentage, padded to five characters.
    EXPECT_EQ(answer.proposal, " 50.0");
    EXPECT_FLOAT_EQ(set.scale, c.scale);
    EXPECT_EQ(DisplayScope::Message(), c.message);
  }
}

TEST(SetScale, NoPromptWithoutAMap) {
  DisplayScope scope;
  set.scale = 0.5f;
  bool shown = false;
  // Should a dialog appear after all, it is cancelled at once, so the test fails on the flag
  // instead of waiting for a user.
  WhenDialogShows([&](HWND d) {
    shown = true;
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  CmSetScale();
  PumpMessages();
  EXPECT_FALSE(shown);
  EXPECT_FLOAT_EQ(set.scale, 0.5f);
  // The callback refers to the local variable shown, so it must be removed before this function
  // returns.
  WhenDialogShows(nullptr);
}

// A top view over a map in code, with the status bar to read.
class PlanWheel : public ::testing::Test {
protected:
  // The frame comes first, since the view is created as a child of its client window, and the
  // settings are written after the display scope has been made. The view is built last, on top of
  // all of these.
  void SetUp() override {
    UseCaptionMetrics();
    tframe = std::make_unique<TestFrame>();
    pm = std::make_unique<PlanMap>();
    scope = std::make_unique<DisplayScope>();
    set.map_open = 1;
    set.scale = 1;
    set.gridsize = 8;
    set.lock_cameras = 0;
    // Ctrl+wheel runs the grid commands by name.
    if (!Ccmd_FindCmd("CM_GRID_UP")) Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
    ASSERT_TRUE(MakeTopView(view, tframe->clientHwnd(), slots));
  }
  // Takes things down in the reverse of SetUp. The global xyWindow is cleared first so that it
  // does not point to the deleted view, and the view goes before the frame that holds its window.
  void TearDown() override {
    xyWindow = nullptr;
    view.reset();
    scope.reset();
    pm.reset();
    tframe.reset();
  }
  // WM_MOUSEWHEEL carries screen coordinates, unlike most mouse messages, so the client point is
  // converted first. The signed wheel distance goes in the high word and the key state in the low
  // word; Ctrl is read from the message, so no real key needs to be down.
  void Wheel(POINT at, bool forward, bool ctrl) {
    POINT screen = at;
    ClientToScreen(view->hwnd, &screen);
    WPARAM w = MAKEWPARAM(ctrl ? MK_CONTROL : 0, (WORD)(short)(forward ? WHEEL_DELTA : -WHEEL_DELTA));
    PostMessageA(view->hwnd, WM_MOUSEWHEEL, w, MAKELPARAM(screen.x, screen.y));
    PumpMessages();
  }

  std::unique_ptr<TestFrame> tframe;
  std::unique_ptr<PlanMap> pm;
  std::unique_ptr<DisplayScope> scope;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
};

TEST_F(PlanWheel, TheWheelScalesAboutTheCursorWithinTheLimits) {
  const POINT at = {300, 90};
  struct {
    float start;
    bool forward;
    float result;
  } const cases[] = {{1, true, 2}, {12, true, 16}, {16, true, 16}, {1, false, 0.5f}, {0.02f, false, 1.0f / 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.forward ? " forward" : " backward"));
    set.scale = c.start;
    float before[3], after[3];
    view->ConvertPoint(at, before);
    Wheel(at, c.forward, false);
    EXPECT_FLOAT_EQ(set.scale, c.result);
    view->ConvertPoint(at, after);
    // The tolerance is in map units and grows as the view zooms out: 0.005 at scale 2, but 0.64 at
    // 1/64, where one unit covers far less of the screen.
    EXPECT_NEAR(after[0], before[0], 0.01f / c.result) << "the point under the cursor stays there";
    EXPECT_NEAR(after[1], before[1], 0.01f / c.result);
    EXPECT_EQ(DisplayScope::Message(), "Scale changed...");
    EXPECT_EQ(set.redraw_xy, 0) << "the plan views were redrawn";
  }
}

TEST_F(PlanWheel, CtrlWheelStepsTheGrid) {
  const POINT at = {200, 150};
  // Same steps as the menu commands: 8 doubles to 16 or halves to 4, while 256 and 1 stay. The
  // message appears at the limits too.
  struct {
    int start;
    bool forward;
    int result;
    const char* message;
  } const cases[] = {
      {8, true, 16, "Grid increased..."}, {256, true, 256, "Grid increased..."},
      {8, false, 4, "Grid decreased..."}, {1, false, 1, "Grid decreased..."},
  };
  for (const auto& c : cases) {
    set.gridsize = c.start;
    set.scale = 1;
    Wheel(at, c.forward, true);
    EXPECT_EQ(set.gridsize, c.result) << c.start << (c.forward ? " forward" : " backward");
    EXPECT_FLOAT_EQ(set.scale, 1) << "Ctrl leaves the scale";
    EXPECT_EQ(DisplayScope::Message(), c.message);
  }
}

}  // namespace

namespace {

// The brushes of a .bru file appear in the plan view as soon as they are loaded; a file stopped
// by a bad line shows the brushes before it and says so.
TEST_F(PlanWheel, LoadedBrushFilesAreDrawnAtOnce) {
  TempProgramDir home;
  // Six face lines, each with three points of its plane, make a cube with sides of 64.
  const char* cube = "( 64 64 0 ) ( 0 64 0 ) ( 0 0 0 ) X 0 0 0 1 1\n( 0 0 64 ) ( 0 64 64 ) ( 64 64 64 ) X 0 0 0 1 1\n"
                     "( 0 0 64 ) ( 64 0 64 ) ( 64 0 0 ) X 0 0 0 1 1\n( 64 0 64 ) ( 64 64 64 ) ( 64 64 0 ) X 0 0 0 1 1\n"
                     "( 64 64 64 ) ( 0 64 64 ) ( 0 64 0 ) X 0 0 0 1 1\n( 0 64 64 ) ( 0 0 64 ) ( 0 0 0 ) X 0 0 0 1 1\n";
  WriteFileBytes(home.file("one.bru"), std::string("{\n") + cube + "}\n");
  // The first brush is whole; the second lacks the closing bracket after its first point, so
  // reading stops there with one brush loaded.
  WriteFileBytes(home.file("bad.bru"), std::string("{\n") + cube + "}\n{\n( 0 0 0 ( 64 0 0 ) ( 0 64 0 ) X 0 0 0 1 1\n}\n");
  struct Case {
    const char* file;
    const char* message;
  } const cases[] = {{"one.bru", "Read brushes from file %s..."},
                     {"bad.bru", "Read 1 brushes from file %s, up to a bad line..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Takes the first object afresh each time until the ring is empty. The brush has to be
    // unlinked before it is deleted, or the list would still lead to freed memory.
    for (SetBrush* b; (b = pm->m.world->objects.next) != &pm->m.world->objects;) {
      pm->m.world->removeObject(b);
      delete b;
    }
    view->RedrawContents();
    // With the world empty no pixel may have the selection colour. This makes the count after
    // loading meaningful, as there the test itself asks for no redraw and the loaded brush must
    // have been drawn by the command.
    ASSERT_EQ(Layer(view->workDC, view->winWidth, view->winHeight).count(set.color_selection), 0);
    std::string file = home.file(c.file);
    {
      ScriptedFiles choose({file});
      ScriptedPrompts boxes;
      CmLoadBrushes();
    }
    ASSERT_EQ(pm->m.world->numobjects, 1) << DisplayScope::Message();
    ASSERT_NE(pm->m.undo, nullptr) << "the load is a step of its own";
    EXPECT_STREQ(pm->m.undo->label, "Load Brushes");
    EXPECT_EQ(pm->m.undo->kind, UNDO_MAP);
    EXPECT_GT(Layer(view->workDC, view->winWidth, view->winHeight).count(set.color_selection), 0);
    char message[400];
    snprintf(message, sizeof message, c.message, file.c_str());
    // The status bar keeps the head of a text as long as a temporary folder's path.
    std::string shown = DisplayScope::Message();
    // Guards the comparison below, which checks only as much text as the bar kept: an empty
    // message would match any beginning.
    EXPECT_GT(shown.size(), 40u);
    EXPECT_EQ(std::string(message).substr(0, shown.size()), shown);
  }
}

}  // namespace
