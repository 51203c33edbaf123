// test_xymouse.cpp -- the plan views' mouse under Wine: set-up commands, the hover read-out in the
// status bar, and mouse messages posted to a view dispatched through the set-ups.
#include "app/client.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/hits.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "planviewtest.h"
#include "testsupport.h"
#include "toolkit/wstatus.h"
#include "toolkit_fixture.h"
#include "ui/helpwindow.h"
#include "views/xydrag.h"
#include "views/xymouse.h"
#include "views/xymousecfg.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The client point of a world point (u, v) of the view, as a mouse message carries it.
LPARAM ViewPoint(TXYViewWindow* view, float u, float v) {
  float uv[2] = {u, v};
  POINT p;
  view->ConvertPoint(uv, &p);
  return MAKELPARAM(p.x, p.y);
}

// A mouse message posted to the view and handled.
void PostToView(TXYViewWindow* view, unsigned message, WPARAM keys, LPARAM at) {
  PostMessageA(view->hwnd, message, keys, at);
  PumpMessages();
}

const char* const kSetups = R"(3
1
{ "Standard"
  { SELECT;VERTEXDRAG;CLIPPOINTDRAG LEFT }
  { ROTATE;EDGEDRAG LEFT SHIFT }
  { CAMERADRAG LEFT CTRL }
  { NONSENSE;VERTEXDRAG LEFT SHIFT CTRL }
}
{ "Second" { ROTATE RIGHT } }
{ "Third" { SHEAR MIDDLE } }
)";

std::string Text(int part) { return status->parts[part].text; }
int Picture() { return status->parts[STATUS_PICTURE].image; }

// A plan view in an MDI client over a map built in code, its set-ups read from a file of the
// test's own program directory, and a status bar on the frame.
class XYMouse : public ::testing::Test {
protected:
  void SetUp() override {
    WriteFileBytes(home.file("settings/zekmouse.cfg"), kSetups);
    Mouse_FreeSetups();
    UseCaptionMetrics();
    tframe = std::make_unique<TestFrame>();
    pm = std::make_unique<PlanMap>();
    set.scale = 1;
    set.gridsize = 8;
    ASSERT_TRUE(MakeTopView(view, tframe->clientHwnd(), slots));
    status = new WStatus(tframe->hwnd, STATUS_PARTS);
  }
  void TearDown() override {
    delete status;
    status = nullptr;
    xyWindow = nullptr;
    view.reset();
    pm.reset();
    tframe.reset();
  }

  TempProgramDir home;
  std::unique_ptr<TestFrame> tframe;
  std::unique_ptr<PlanMap> pm;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
};

}  // namespace

TEST_F(XYMouse, SetupCommandsSwitchOnlyToExistingSetups) {
  ASSERT_EQ(numEventTypes, 3);
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSESETUP1 + 2, 0);
  EXPECT_EQ(curEventType, 2);
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSESETUP1 + 3, 0);
  EXPECT_EQ(curEventType, 2) << "only three set-ups";
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSESETUP10, 0);
  EXPECT_EQ(curEventType, 2);
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSESETUP1, 0);
  EXPECT_EQ(curEventType, 0);
}

TEST_F(XYMouse, HelpCommandWritesTheCurrentSetupIntoTheHelpWindow) {
  THelpWindow help(tframe->clientHwnd(), "ZEK Help...");
  ASSERT_TRUE(help.Create(false));
  helpWindow = &help;
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSESETUP1 + 2, 0);
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSEHELP, 0);
  char caption[64] = "";
  GetWindowTextA(help.hwnd, caption, sizeof caption);
  std::string text(GetWindowTextLengthA(help.edit->hwnd) + 1, '\0');
  text.resize(GetWindowTextA(help.edit->hwnd, &text[0], (int)text.size()));
  helpWindow = nullptr;
  KillAllWindows = 1;
  DestroyWindow(help.hwnd);
  KillAllWindows = 0;
  EXPECT_STREQ(caption, "XY Mouse Settings...");
  EXPECT_EQ(text, "Current XY Window Mouse Settings\r\nThird\r\n" + std::string(62, '-') +
                      "\r\n1\tMiddle Click:\r\n\tSHEAR\r\n\r\n");
}

TEST_F(XYMouse, HoverReadOutFollowsTheLeftBindingOfTheModifiers) {
  SetBrush* worldBrush = pm->Box(0, 0, 0, 64, 32, 16);
  Entity* door = pm->AddEntity("func_door", true, 0, 0, 10, 20);
  Entity* unnamed = pm->AddEntity("", true, 0, 0, 10, 20);
  set.vertex_select_mode = 0;
  struct Case {
    const char* name;
    unsigned keyFlags;
    mouseobject_t hit;
    int picture;
    const char* message;
    const char* size;
  } cases[] = {
      {"vertex, vertex drag", 0, {nullptr, nullptr, 0, 1, 0, 0, 0, 0}, 1, "", ""},
      {"centre, select first", 0, {worldBrush, pm->m.world, 1, 1, 0, 0, 0, 0}, 2, "", ""},
      {"clip point", 0, {nullptr, nullptr, 0, 0, 0, 0, 0, 1}, 4, "", ""},
      {"nothing", 0, {nullptr, nullptr, 0, 0, 0, 1, 0, 0}, 3, "", ""},
      {"world brush", 0, {worldBrush, pm->m.world, 0, 0, 0, 0, 0, 0}, 5, "World Brush", "Size (64 32 16)"},
      {"entity brush", 0, {door->objects.next, door, 0, 0, 0, 0, 0, 0}, 6, "Ent.:  func_door", "Size (10 20 32)"},
      // Shift has no select action: a centre hit reads out as the brush it belongs to.
      {"entity without class near its centre", MK_SHIFT, {unnamed->objects.next, unnamed, 1, 0, 0, 0, 0, 0}, 2,
       "Ent.:  ?", "Size (10 20 32)"},
      // Rotate and edge drag read a vertex only in vertex select mode.
      {"shift vertex without the mode", MK_SHIFT, {worldBrush, pm->m.world, 0, 1, 0, 0, 0, 0}, 5, "World Brush",
       "Size (64 32 16)"},
      {"ctrl camera", MK_CONTROL, {nullptr, nullptr, 0, 0, 0, 0, 1, 0}, 7, "", ""},
      // An unknown action ends the walk before the vertex drag.
      {"unknown action first", MK_SHIFT | MK_CONTROL, {nullptr, nullptr, 0, 1, 0, 1, 0, 0}, 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status->SetText(STATUS_POINTER, "", false);
    status->SetText(STATUS_SIZE, "", false);
    status->SetPartBmp(STATUS_PICTURE, -1);
    mouseobject_t hit = c.hit;
    view->TranslateFlyOver(hit, c.keyFlags);
    EXPECT_EQ(Picture(), c.picture);
    EXPECT_EQ(Text(STATUS_POINTER), c.message);
    EXPECT_EQ(Text(STATUS_SIZE), c.size);
  }

  set.vertex_select_mode = 1;
  mouseobject_t vertex = {worldBrush, pm->m.world, 0, 1, 0, 0, 0, 0};
  view->TranslateFlyOver(vertex, MK_SHIFT);
  EXPECT_EQ(Picture(), 0) << "rotate about the vertex";

  // Without a left binding for the modifiers the status bar keeps what it shows.
  status->SetText(STATUS_POINTER, "kept", false);
  status->SetPartBmp(STATUS_PICTURE, 5);
  mouseobject_t nothing = {nullptr, nullptr, 0, 0, 0, 1, 0, 0};
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSESETUP1 + 1, 0);
  view->TranslateFlyOver(nothing, 0);
  EXPECT_EQ(Text(STATUS_POINTER), "kept");
  EXPECT_EQ(Picture(), 5);
}

// ---------------------------------------------------------------- dispatch

namespace {

const char* const kDispatch = R"(1
1
{ "Dispatch"
  { KNOB;OBJECTTOOL;NONSENSE;SELECT LEFT }
  { FACEDRAG;SELECT LEFT CTRL }
  { ROTATE RIGHT }
  { ADDCLIPPOINT MIDDLE }
}
)";

// The view over a map built in code with the set-ups above, driven by posted messages.
class XYDispatch : public XYMouse {
protected:
  void SetUp() override {
    XYMouse::SetUp();
    WriteFileBytes(home.file("settings/zekmouse.cfg"), kDispatch);
    Mouse_FreeSetups();
    ParseMouse();
    set.select_delay = 100000;  // the test cycles the stack itself
    set.multi_select = 1;
    for (auto& camera : pm->m.cameras) camera[0] = camera[1] = 4000;
  }
  LPARAM At(float u, float v) { return ViewPoint(view.get(), u, v); }
  void Post(unsigned message, WPARAM keys, LPARAM at) { PostToView(view.get(), message, keys, at); }
};

}  // namespace

TEST_F(XYDispatch, FirstExactBindingTriesItsActionsInOrder) {
  SetBrush* b = pm->Box(0, 0, 0, 64, 64, 64);
  // Shift has no binding: nothing happens.
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(32, 32));
  EXPECT_EQ(view->dragAction, 0);
  EXPECT_NE(GetCapture(), view->hwnd);
  Post(WM_LBUTTONUP, MK_SHIFT, At(32, 32));
  EXPECT_FALSE(b->IsSelected());

  // The knob, object tool and unknown names decline; the selection takes the press.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(32, 32));
  EXPECT_EQ(view->dragAction, 4);
  EXPECT_EQ(GetCapture(), view->hwnd);
  EXPECT_TRUE(b->IsSelected());
  Post(WM_LBUTTONUP, 0, At(32, 32));
  EXPECT_EQ(view->dragAction, 0);
  EXPECT_TRUE(b->IsSelected()) << "the release keeps the click's selection";
  EXPECT_EQ(pm->m.modified, 0);

  // Ctrl: with nothing selected there is no face to drag, so the press falls through to selection.
  b->setSelected(false);
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, At(32, 32));
  EXPECT_EQ(view->dragAction, 4);
  Post(WM_LBUTTONUP, 0, At(32, 32));
  EXPECT_TRUE(b->IsSelected());
}

TEST_F(XYDispatch, HoldingASelectionClickCyclesTheStackUntilTheMouseMoves) {
  SetBrush* low = pm->Box(0, 0, 0, 64, 64, 16);
  SetBrush* high = pm->Box(0, 0, 32, 64, 64, 48);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(32, 32));
  ASSERT_EQ(view->dragAction, 4);
  // One brush of the stack at a time, each in turn.
  auto state = [&] { return std::string(low->IsSelected() ? "low" : "") + (high->IsSelected() ? "high" : ""); };
  std::set<std::string> seen = {state()};
  for (int tick = 0; tick < 2; tick++) {
    view->EvTimer(1);
    seen.insert(state());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"low", "high"}));
  // A wander of three units keeps the click; beyond it the box takes over.
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(35, 29));
  EXPECT_FALSE(alreadySelecting);
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(300, 300));
  EXPECT_TRUE(alreadySelecting);
  Post(WM_LBUTTONUP, 0, At(300, 300));
  EXPECT_EQ(view->dragAction, 0);
  bool lowAfter = low->IsSelected(), highAfter = high->IsSelected();
  view->EvTimer(1);
  EXPECT_EQ(low->IsSelected(), lowAfter) << "no cycling once the press ended";
  EXPECT_EQ(high->IsSelected(), highAfter);
}

// The press of a select click redraws every view with the new selection; its release changes no
// unselected brush, so the view draws only the selection again: an unselected brush moved behind
// its back stays where the press drew it. A box drag's release redraws whole.
TEST_F(XYDispatch, AClickReleaseDrawsOnlyTheSelection) {
  SetBrush* clicked = pm->Box(0, 0, 0, 64, 64, 64);
  SetBrush* rest = pm->Box(-200, 0, 0, -136, 64, 64);
  auto moveRestBehindTheViewsBack = [&](float d) {
    sb_translate[0] = d, sb_translate[1] = sb_translate[2] = 0;
    rest->translate();
  };
  auto work = [&] { return Layer(view->workDC, view->winWidth, view->winHeight); };
  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(32, 32));
  ASSERT_TRUE(clicked->IsSelected());
  moveRestBehindTheViewsBack(-40);
  Post(WM_LBUTTONUP, 0, At(32, 32));
  Layer released = work();
  view->RedrawContents();
  EXPECT_FALSE(work() == released) << "the release did not draw the rest again";
  moveRestBehindTheViewsBack(40);
  view->RedrawContents();
  EXPECT_TRUE(work() == released);

  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100));
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(300, 300));
  ASSERT_TRUE(alreadySelecting);
  moveRestBehindTheViewsBack(-40);
  Post(WM_LBUTTONUP, 0, At(300, 300));
  released = work();
  view->RedrawContents();
  EXPECT_TRUE(work() == released);
}

// A click over a stack deeper than the hit list draws the views again only about the brush it
// picked, as over any other: an unselected brush moved behind the view's back stays where it was
// drawn, and once it is back the picture is the whole redraw's.
TEST_F(XYDispatch, AClickOverADeepStackDrawsOnlyAboutThePickedBrush) {
  std::vector<SetBrush*> stack;
  for (int i = MAX_HITS + 2; i >= 0; i--) stack.push_back(pm->Box(0, 0, i * 32.0f, 64, 64, i * 32.0f + 16));
  SetBrush* rest = pm->Box(-200, 0, 0, -136, 64, 64);
  auto moveRest = [&](float d) {
    sb_translate[0] = d, sb_translate[1] = sb_translate[2] = 0;
    rest->translate();
  };
  auto work = [&] { return Layer(view->workDC, view->winWidth, view->winHeight); };
  view->RedrawContents();
  moveRest(-40);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(32, 32));
  ASSERT_EQ(numhits, MAX_HITS);
  ASSERT_TRUE(stack.front()->IsSelected());
  Layer pressed = work();
  moveRest(40);
  view->RedrawContents();
  EXPECT_TRUE(work() == pressed);
  Post(WM_LBUTTONUP, 0, At(32, 32));
}

// The release of a click that turned the camera to the selection shows the camera where it now
// looks, over the layers the press drew, as a full redraw would; holding still meanwhile cycled
// the selection, and the release draws that too.
TEST_F(XYDispatch, AClickReleaseShowsTheTurnedCameraAndACycledSelection) {
  set.show_cameras = 1;
  set.look_at_sel = 1;
  SetBrush* low = pm->Box(0, 0, 0, 64, 64, 16);
  SetBrush* high = pm->Box(0, 0, 32, 64, 64, 48);
  pm->m.current_camera = 0;
  pm->m.cameras[0][0] = -120, pm->m.cameras[0][1] = -80, pm->m.cameras[0][2] = 0;
  pm->m.camera_angles[0][2] = 0;
  auto work = [&] { return Layer(view->workDC, view->winWidth, view->winHeight); };
  for (bool cycle : {false, true}) {
    SCOPED_TRACE(cycle ? "cycled" : "clicked");
    low->setSelected(false), high->setSelected(false);
    float angle = pm->m.camera_angles[0][2] = cycle ? 1.0f : 0.0f;
    Post(WM_LBUTTONDOWN, MK_LBUTTON, At(32, 32));
    ASSERT_EQ(view->dragAction, 4);
    if (cycle) view->EvTimer(1);
    Post(WM_LBUTTONUP, 0, At(32, 32));
    EXPECT_NE(pm->m.camera_angles[0][2], angle) << "the release turned the camera";
    Layer released = work();
    view->RedrawContents();
    EXPECT_TRUE(work() == released);
  }
}

TEST_F(XYDispatch, StatusReadOutsOfPointerAndDrag) {
  SetBrush* b = pm->Box(0, 0, 0, 64, 64, 64);
  set.show_grid = 1;
  Post(WM_MOUSEMOVE, 0, At(13, -27));
  EXPECT_EQ(Text(STATUS_CURSOR), "@   16,  -24");
  EXPECT_EQ(Picture(), 3) << "nothing under the pointer";

  b->setSelected(true);
  // Rotation takes hold at a corner.
  Post(WM_RBUTTONDOWN, MK_RBUTTON, At(64, 64));
  ASSERT_EQ(view->dragAction, 3) << "rotate";
  Post(WM_MOUSEMOVE, MK_RBUTTON, At(0, 100));
  EXPECT_EQ(Text(STATUS_DRAG), "D(" + std::to_string(XYRotateDegrees(view.get())) + " deg.)");
  Post(WM_RBUTTONUP, 0, At(0, 100));
  EXPECT_EQ(view->dragAction, 0);
  EXPECT_EQ(Text(STATUS_DRAG), "");
}

TEST_F(XYDispatch, DoubleClickSelectsAfreshWhereAClickAdds) {
  SetBrush* a = pm->Box(0, 0, 0, 64, 64, 64);
  SetBrush* b = pm->Box(128, 0, 0, 192, 64, 64);
  a->setSelected(true);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(160, 32));
  Post(WM_LBUTTONUP, 0, At(160, 32));
  EXPECT_TRUE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  Post(WM_LBUTTONDBLCLK, MK_LBUTTON, At(160, 32));
  EXPECT_EQ(view->dragAction, 4);
  Post(WM_LBUTTONUP, 0, At(160, 32));
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
}

// A pan moves the eye with the hand: steady one-pixel steps, each as long as the one before,
// keep the grabbed point under the pointer all the way.
TEST_F(XYDispatch, PanFollowsSteadyStepsOfTheHand) {
  WriteFileBytes(home.file("settings/zekmouse.cfg"), "1\n1\n{ \"Pan\" { MOVECAMERA LEFT } }\n");
  Mouse_FreeSetups();
  ParseMouse();
  set.xy_drag_move = 1;
  LPARAM start = At(0, 0);
  POINT p = {(short)LOWORD(start), (short)HIWORD(start)};
  float grabbed[3];
  view->ConvertPoint(p, grabbed);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, start);
  ASSERT_EQ(view->dragAction, XYA_MOVECAMERA);
  for (int step = 1; step <= 4; step++) {
    POINT c = {p.x + step, p.y};
    Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    float under[3];
    view->ConvertPoint(c, under);
    EXPECT_NEAR(under[0], grabbed[0], 1e-3) << "step " << step;
    EXPECT_NEAR(under[1], grabbed[1], 1e-3) << "step " << step;
  }
  EXPECT_NEAR(std::fabs(xy_eye[view->axisU]), 4, 1e-3);
  Post(WM_LBUTTONUP, 0, MAKELPARAM(p.x + 4, p.y));
  EXPECT_EQ(view->dragAction, 0);
}

// The hover and clip-hold timers look at the real pointer: it is put over the view.
TEST_F(XYDispatch, TimersFollowThePointerAndTheHeldButton) {
  pm->Box(0, 0, 0, 64, 64, 64);
  auto pointAt = [&](float u, float v) {
    LPARAM at = At(u, v);
    POINT p = {(short)LOWORD(at), (short)HIWORD(at)};
    ClientToScreen(view->hwnd, &p);
    SetCursorPos(p.x, p.y);
  };
  SetForegroundWindow(tframe->hwnd);
  PumpMessages();

  // The hover probe while the mouse rests: just inside a corner, the brush is named.
  pointAt(63, 63);
  status->SetText(STATUS_POINTER, "", false);
  view->EvTimer(3);
  EXPECT_EQ(Text(STATUS_POINTER), "World Brush");
  EXPECT_EQ(Text(STATUS_SIZE), "Size (64 64 64)");

  // Holding a clip click with three points placed turns it into a snapped clip point drag.
  Clipper& clipper = pm->m.clipper;
  clipper.num_points = 3;
  pointAt(29, 35);
  Post(WM_MBUTTONDOWN, MK_MBUTTON, At(29, 35));
  ASSERT_EQ(view->dragAction, 6);
  Post(WM_MOUSEMOVE, MK_MBUTTON, At(50, 50));
  EXPECT_EQ(Text(STATUS_DRAG), "") << "a held clip click does not drag";
  view->EvTimer(4);
  EXPECT_EQ(view->dragAction, 15);
  EXPECT_EQ(view->dragSnap, 1);
  EXPECT_EQ(view->dragStart[0], 32);
  EXPECT_EQ(view->dragStart[1], 32);
  Post(WM_MBUTTONUP, 0, At(29, 35));
  EXPECT_EQ(view->dragAction, 0);

  // Fewer points: a second click where the pointer rests, here on the point the press placed,
  // which it stands up by the new-brush height; then the held button drags that point.
  clipper.num_points = 0;
  Post(WM_MBUTTONDOWN, MK_MBUTTON, At(29, 35));
  ASSERT_EQ(clipper.num_points, 1);
  float depth = clipper.points[0][view->axisDepth];
  view->EvTimer(4);
  EXPECT_EQ(clipper.num_points, 1);
  EXPECT_NE(clipper.points[0][view->axisDepth], depth);
  EXPECT_EQ(view->dragAction, 15);
  Post(WM_MBUTTONUP, 0, At(29, 35));
  // A late tick after the press ended leaves a new drag alone.
  view->EvTimer(4);
  EXPECT_EQ(view->dragAction, 0);

  // The clip points blink while animated and placed.
  clipper.num_points = 1;
  set.animate_clip_points = 1;
  unsigned char before = clipper.blink;
  view->EvTimer(2);
  EXPECT_NE(clipper.blink, before);
  set.animate_clip_points = 0;
  view->EvTimer(2);
  EXPECT_NE(clipper.blink, before) << "stopped";
  clipper.num_points = 0;
}

// ---------------------------------------------------------------- a real map driven by the mouse

namespace {

// The installation the build put next to zekedit.exe, found from this test program's folder.
std::filesystem::path InstallDir() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  return std::filesystem::path(self).parent_path() / ZEK_INSTALL_FROM_TESTS;
}

// A cube from (16, 16, 0) to (80, 80, 64).
const char kCube[] = R"({
"classname" "worldspawn"
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) base_floor 0 0 0 1 1
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) base_floor 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 0 0 0 1 1
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) base_floor 0 0 0 1 1
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) base_floor 0 0 0 1 1
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) base_floor 0 0 0 1 1
}
}
)";

// The top view over a map file opened through the map slots, with the shipped mouse set-ups.
class XYMouseRealMap : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(home.file("settings"));
    std::filesystem::copy_file(InstallDir() / "settings" / "zekmouse.cfg", home.file("settings/zekmouse.cfg"));
    Mouse_FreeSetups();
    UseCaptionMetrics();
    tframe = std::make_unique<TestFrame>();
    set.scale = 1;
    set.gridsize = 8;
    set.show_grid = 1;
    set.select_delay = 100000;  // no cycling while the test holds the button
    ASSERT_TRUE(MakeTopView(view, tframe->clientHwnd(), slots));
    status = new WStatus(tframe->hwnd, STATUS_PARTS);
  }
  void TearDown() override {
    {
      ScriptedPrompts no({}, PROMPT_IDNO);
      while (set.map_count) CmClose();
    }
    delete status;
    status = nullptr;
    xyWindow = nullptr;
    view.reset();
    tframe.reset();
  }
  LPARAM At(float u, float v) { return ViewPoint(view.get(), u, v); }
  void Post(unsigned message, WPARAM keys, LPARAM at) { PostToView(view.get(), message, keys, at); }
  SetBrush* Brush() { return CurrentMap()->world->objects.next; }

  TempProgramDir home;
  std::unique_ptr<TestFrame> tframe;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
};

// The bounds of the one brush of a saved map file.
std::string SavedBounds(const std::string& file) {
  map m;
  if (!m.readMapFile(file.c_str())) return "unreadable";
  SetBrush* b = m.world->objects.next;
  char text[96];
  snprintf(text, sizeof text, "%g %g %g - %g %g %g", b->mins[0], b->mins[1], b->mins[2], b->maxs[0], b->maxs[1],
           b->maxs[2]);
  return text;
}

}  // namespace

TEST_F(XYMouseRealMap, ClickSelectsDragMovesOneGridStepAndUndoRestoresTheFile) {
  ScriptedPrompts answers({}, PROMPT_IDNO);
  std::string file = home.file("cube.map");
  WriteFileBytes(file, kCube);
  ASSERT_TRUE(OpenMapFile(file.c_str()));
  ASSERT_EQ(set.map_open, 1);
  map* m = CurrentMap();
  for (auto& camera : m->cameras) camera[0] = camera[1] = 4000;  // no camera under the pointer
  CmSave();
  std::string saved = ReadFileBytes(file);
  ASSERT_EQ(SavedBounds(file), "16 16 0 - 80 80 64");

  // Shift and left: select. A click without moving selects the brush under it and nothing changes.
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(48, 48));
  Post(WM_LBUTTONUP, MK_SHIFT, At(48, 48));
  EXPECT_EQ(view->dragAction, 0);
  ASSERT_TRUE(Brush()->IsSelected());
  EXPECT_EQ(CurrentMap()->modified, 0) << "selecting is no change";

  // Left alone: the selected brush follows the pointer in whole grid steps.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(48, 48));
  EXPECT_EQ(view->dragAction, 10) << "brush drag";
  EXPECT_EQ(GetCapture(), view->hwnd);
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(51, 48));
  EXPECT_EQ(Brush()->mins[0], 16) << "less than half a grid step";
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(56, 48));
  EXPECT_EQ(Text(STATUS_DRAG), "D(8,0)");
  Post(WM_LBUTTONUP, 0, At(56, 48));
  EXPECT_EQ(view->dragAction, 0);
  EXPECT_NE(GetCapture(), view->hwnd);
  EXPECT_EQ(Text(STATUS_DRAG), "");
  EXPECT_EQ(Brush()->mins[0], 24);
  CmSave();
  EXPECT_EQ(SavedBounds(file), "24 16 0 - 88 80 64");

  CmUndo();
  CmSave();
  EXPECT_EQ(ReadFileBytes(file), saved);
}

namespace {

// Alt held in this thread's key state, which the dispatch reads beside the message's keys.
class AltHeld {
public:
  AltHeld() {
    GetKeyboardState(saved_);
    BYTE keys[256];
    memcpy(keys, saved_, sizeof keys);
    keys[VK_MENU] = keys[VK_LMENU] = 0x80;
    SetKeyboardState(keys);
  }
  ~AltHeld() { SetKeyboardState(saved_); }

private:
  BYTE saved_[256];
};

}  // namespace

// Shift, Alt and left: a click where no point lies places one on the grid; a press on it drags
// it by whole grid steps; Ctrl, Alt and left drags the whole plane. No brush changes.
TEST_F(XYMouseRealMap, ShiftAltClickPlacesAClipPointThatADragMoves) {
  ScriptedPrompts answers({}, PROMPT_IDNO);
  std::string file = home.file("cube.map");
  WriteFileBytes(file, kCube);
  ASSERT_TRUE(OpenMapFile(file.c_str()));
  map* m = CurrentMap();
  for (auto& camera : m->cameras) camera[0] = camera[1] = 4000;
  Clipper& c = m->clipper;
  float depth = (float)snapToGrid(xy_eye[2]);
  AltHeld alt;
  ASSERT_LT(GetKeyState(VK_MENU), 0);

  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(-93, 21));
  EXPECT_EQ(view->dragAction, 6) << "add clip point";
  Post(WM_LBUTTONUP, MK_SHIFT, At(-93, 21));
  ASSERT_EQ(c.num_points, 1);
  EXPECT_EQ(c.points[0][0], -96);
  EXPECT_EQ(c.points[0][1], 24);
  EXPECT_EQ(c.points[0][2], depth);
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(120, 21));
  Post(WM_LBUTTONUP, MK_SHIFT, At(120, 21));
  ASSERT_EQ(c.num_points, 2);
  EXPECT_EQ(c.current_point, 1);

  // A press on the first point picks it and the held button carries it.
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(-95, 23));
  EXPECT_EQ(view->dragAction, 15) << "clip point drag";
  EXPECT_EQ(c.current_point, 0);
  Post(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, At(-79, 15));
  Post(WM_LBUTTONUP, MK_SHIFT, At(-79, 15));
  EXPECT_EQ(view->dragAction, 0);
  EXPECT_EQ(c.num_points, 2);
  EXPECT_EQ(c.points[0][0], -80);
  EXPECT_EQ(c.points[0][1], 16);
  EXPECT_EQ(c.points[0][2], depth) << "the depth stays";
  EXPECT_EQ(c.points[1][0], 120);

  // Ctrl and Alt: the plane moves as a whole.
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, At(121, 24));
  EXPECT_EQ(view->dragAction, 16) << "clip plane drag";
  Post(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, At(121, 56));
  Post(WM_LBUTTONUP, MK_CONTROL, At(121, 56));
  EXPECT_EQ(c.points[0][1], 48);
  EXPECT_EQ(c.points[1][1], 56);
  EXPECT_EQ(c.points[1][0], 120);
  EXPECT_EQ(m->modified, 0) << "clip points are no change to the map";
}

namespace {

// The bounds of every world brush, sorted.
std::string WorldBounds() {
  std::vector<std::string> spans;
  Entity* world = CurrentMap()->world;
  for (SetBrush* b = world->objects.next; b != &world->objects; b = b->next) {
    char text[96];
    snprintf(text, sizeof text, "%g %g %g - %g %g %g", b->mins[0], b->mins[1], b->mins[2], b->maxs[0], b->maxs[1],
             b->maxs[2]);
    spans.push_back(text);
  }
  std::sort(spans.begin(), spans.end());
  std::string all;
  for (const std::string& s : spans) all += s + "; ";
  return all;
}

// The Escape key as the program's message loop hands it on.
void PressEscape(HWND to) {
  MSG msg = {};
  msg.hwnd = to;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ESCAPE;
  ZEK_HandleMessage(&msg);
  PumpMessages();
}

}  // namespace

// Escape during a drag takes it back: the brushes as before the press, the map unmodified, the
// earlier undo record in place, the drag ended and the mouse let go; what the mouse does next until
// its release changes nothing.
TEST_F(XYMouseRealMap, EscapeTakesTheDragBack) {
  struct Case {
    const char* what;
    float u, v;
    bool selected;
    int action;
  } cases[] = {
      {"brush drag", 48, 48, true, 10},
      {"face drag beside the selection", 96, 48, true, 19},
      {"new brush", -120, -40, false, 2},
  };
  std::string file = home.file("cube.map");
  WriteFileBytes(file, kCube);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPrompts answers({}, PROMPT_IDNO);
    ASSERT_TRUE(OpenMapFile(file.c_str()));
    map* m = CurrentMap();
    for (auto& camera : m->cameras) camera[0] = camera[1] = 4000;
    Brush()->setSelected(c.selected);
    m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
    m->modified = 0;
    std::string before = WorldBounds();
    Post(WM_LBUTTONDOWN, MK_LBUTTON, At(c.u, c.v));
    ASSERT_EQ(view->dragAction, c.action);
    Post(WM_MOUSEMOVE, MK_LBUTTON, At(c.u + 24, c.v + 16));
    ASSERT_NE(WorldBounds(), before) << "the drag changed the map";
    PressEscape(view->hwnd);
    EXPECT_EQ(view->dragAction, 0);
    EXPECT_NE(GetCapture(), view->hwnd);
    EXPECT_EQ(WorldBounds(), before);
    EXPECT_EQ(CurrentMap()->modified, 0);
    ASSERT_NE(CurrentMap()->undo, nullptr);
    EXPECT_STREQ(CurrentMap()->undo->label, "Earlier");
    Post(WM_MOUSEMOVE, MK_LBUTTON, At(c.u + 40, c.v + 40));
    Post(WM_LBUTTONUP, 0, At(c.u + 40, c.v + 40));
    EXPECT_EQ(WorldBounds(), before);
    CmClose();
  }
}

// Escape also takes back what a drag changes beside the brushes: a box's selection, a dragged
// camera, a pan of the eye and dragged clip points, each as it was before the press.
TEST_F(XYMouseRealMap, EscapeTakesBackTheSelectionCameraEyeAndClipPoints) {
  struct Case {
    const char* what;
    unsigned down, up;
    WPARAM keys;
    float u, v;
    int action;
  } cases[] = {
      {"select box", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT, -150, -150, 4},
      {"camera", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, -100, 100, 5},
      {"pan", WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 0, 0, 17},
      {"clip point", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, -96, 24, 15},
  };
  std::string file = home.file("cube.map");
  WriteFileBytes(file, kCube);
  set.show_cameras = 1;
  set.xy_drag_move = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPrompts answers({}, PROMPT_IDNO);
    ASSERT_TRUE(OpenMapFile(file.c_str()));
    map* m = CurrentMap();
    for (auto& camera : m->cameras) camera[0] = camera[1] = 4000;
    m->cameras[1][0] = -100, m->cameras[1][1] = 100;
    m->current_camera = 0;
    if (!strcmp(c.what, "clip point")) {
      float plan[2] = {-96, 24};
      m->clipper.XYClick(plan, view->axisU, view->axisV, view->axisDepth);
    }
    auto state = [&] {
      const Clipper& k = CurrentMap()->clipper;
      char text[256];
      snprintf(text, sizeof text, "sel %d camera %d at %g %g eye %g %g clip %d: %g %g", Brush()->IsSelected() ? 1 : 0,
               m->current_camera, m->cameras[1][0], m->cameras[1][1], xy_eye[0], xy_eye[1], k.num_points, k.points[0][0],
               k.points[0][1]);
      return std::string(text);
    };
    std::string before = state();
    Post(c.down, c.keys, At(c.u, c.v));
    ASSERT_EQ(view->dragAction, c.action);
    Post(WM_MOUSEMOVE, c.keys, At(c.u + 240, c.v + 232));
    ASSERT_NE(state(), before) << "the drag changed something";
    PressEscape(view->hwnd);
    EXPECT_EQ(view->dragAction, 0);
    EXPECT_EQ(state(), before);
    Post(c.up, c.keys & ~(MK_LBUTTON | MK_MBUTTON), At(c.u + 240, c.v + 232));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(CurrentMap()->modified, 0);
    CmClose();
  }
}

// The right button pressed and let go during a left drag leaves the drag running: the brush
// follows the pointer to the left button's release.
TEST_F(XYMouseRealMap, AnotherButtonLeavesTheDragRunning) {
  ScriptedPrompts answers({}, PROMPT_IDNO);
  std::string file = home.file("cube.map");
  WriteFileBytes(file, kCube);
  ASSERT_TRUE(OpenMapFile(file.c_str()));
  for (auto& camera : CurrentMap()->cameras) camera[0] = camera[1] = 4000;
  Brush()->setSelected(true);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, At(48, 48));
  ASSERT_EQ(view->dragAction, 10);
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(56, 48));
  EXPECT_EQ(Brush()->mins[0], 24);
  Post(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, At(56, 48));
  Post(WM_RBUTTONUP, MK_LBUTTON, At(56, 48));
  EXPECT_EQ(view->dragAction, 10) << "the left drag goes on";
  Post(WM_MOUSEMOVE, MK_LBUTTON, At(88, 56));
  Post(WM_LBUTTONUP, 0, At(88, 56));
  EXPECT_EQ(view->dragAction, 0);
  EXPECT_EQ(Brush()->mins[0], 56) << "the drag ends where the pointer is";
  EXPECT_EQ(Brush()->mins[1], 24);
}

// A drag ends with its release step when its map closes, when the view loses the mouse and on
// cancel mode, so no drag is left holding a brush of the map; the mouse after it changes nothing.
TEST_F(XYMouseRealMap, DragsEndWithTheirMapTheCaptureAndCancelMode) {
  WriteFileBytes(home.file("settings/zekmouse.cfg"), "1\n1\n{ \"New\" { NEWBRUSH LEFT } }\n");
  Mouse_FreeSetups();
  ParseMouse();
  std::string file = home.file("cube.map");
  WriteFileBytes(file, kCube);
  struct Case {
    const char* what;
    void (*end)(TXYViewWindow* view, HWND other);
    bool closes;
  } cases[] = {
      {"map closed", [](TXYViewWindow*, HWND) { CmClose(); }, true},
      {"capture taken", [](TXYViewWindow*, HWND other) { SetCapture(other); ReleaseCapture(); }, false},
      {"cancel mode", [](TXYViewWindow* view, HWND) { SendMessageA(view->hwnd, WM_CANCELMODE, 0, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPrompts answers({}, PROMPT_IDNO);
    ASSERT_TRUE(OpenMapFile(file.c_str()));
    for (auto& camera : CurrentMap()->cameras) camera[0] = camera[1] = 4000;
    Post(WM_LBUTTONDOWN, MK_LBUTTON, At(-120, -40));
    ASSERT_EQ(view->dragAction, 2) << "new brush";
    ASSERT_EQ(GetCapture(), view->hwnd);
    Post(WM_MOUSEMOVE, MK_LBUTTON, At(-88, -8));
    ASSERT_NE(newbrush, nullptr);
    c.end(view.get(), tframe->hwnd);
    EXPECT_EQ(view->dragAction, 0);
    EXPECT_EQ(newbrush, nullptr);
    EXPECT_NE(GetCapture(), view->hwnd);
    Post(WM_MOUSEMOVE, MK_LBUTTON, At(-56, 24));
    Post(WM_LBUTTONUP, 0, At(-56, 24));
    if (c.closes) {
      EXPECT_EQ(set.map_count, 0);
      continue;
    }
    // The brush was released where the drag stood.
    Entity* world = CurrentMap()->world;
    std::vector<std::string> spans;
    for (SetBrush* b = world->objects.next; b != &world->objects; b = b->next)
      spans.push_back(std::to_string((int)b->mins[0]) + ".." + std::to_string((int)b->maxs[0]));
    std::sort(spans.begin(), spans.end());
    EXPECT_EQ(spans, (std::vector<std::string>{"-120..-88", "16..80"}));
    CmClose();
  }
}

// A command's message keeps part 0 while the pointer rests over a brush or over nothing: what
// lies under the pointer has a part of its own.
TEST_F(XYDispatch, PointerReadOutLeavesTheCommandMessage) {
  pm->Box(0, 0, 0, 64, 64, 64);
  SetForegroundWindow(tframe->hwnd);
  PumpMessages();
  status->SetText(STATUS_MESSAGE, "Snapped to grid...", false);
  static const struct {
    float u, v;
    const char* pointer;
  } spots[] = {{63, 63, "World Brush"}, {96, 30, ""}};
  for (const auto& s : spots) {
    SCOPED_TRACE(s.pointer);
    LPARAM at = At(s.u, s.v);
    POINT p = {(short)LOWORD(at), (short)HIWORD(at)};
    ClientToScreen(view->hwnd, &p);
    SetCursorPos(p.x, p.y);
    Sleep(50);
    PumpMessages();
    view->EvTimer(3);
    EXPECT_EQ(Text(STATUS_POINTER), s.pointer);
    EXPECT_EQ(Text(STATUS_MESSAGE), "Snapped to grid...");
  }
}

namespace {

// The view with one set-up that draws new brushes with the left button.
class XYNewBrush : public XYMouse {
protected:
  void SetUp() override {
    XYMouse::SetUp();
    WriteFileBytes(home.file("settings/zekmouse.cfg"), "1\n1\n{ \"New\" { NEWBRUSH LEFT } }\n");
    Mouse_FreeSetups();
    ParseMouse();
  }
  void Post(unsigned message, WPARAM keys, float u, float v) {
    PostToView(view.get(), message, keys, ViewPoint(view.get(), u, v));
  }
};

}  // namespace

// While a new brush is drawn, the base and height part shows the depth the brush gets: from the
// eye's depth, `new_brush_depth` deep, or the map's new-brush height when that is 0.
TEST_F(XYNewBrush, BaseAndHeightShowTheDepthTheBrushIsDrawnWith) {
  static const struct {
    int depth;
    float eye;
  } cases[] = {{32, 48}, {0, 48}, {16, -40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    set.new_brush_depth = c.depth;
    xy_eye[view->axisDepth] = c.eye;
    status->SetText(STATUS_BASE, "Base: 0 Ht. 80", false);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, 8, 8);
    std::string during = Text(STATUS_BASE);
    Post(WM_MOUSEMOVE, MK_LBUTTON, 40, 40);
    Post(WM_LBUTTONUP, 0, 40, 40);
    SetBrush* b = nullptr;
    for (SetBrush* o = pm->m.world->objects.next; o != &pm->m.world->objects; o = o->next)
      if (o->IsSelected()) b = o;
    ASSERT_NE(b, nullptr) << "the new brush is selected";
    int d = view->axisDepth;
    char expected[64];
    snprintf(expected, sizeof expected, "Base: %i Ht. %i", (int)b->mins[d], (int)(b->maxs[d] - b->mins[d]));
    EXPECT_EQ(during, expected);
    EXPECT_EQ(Text(STATUS_BASE), expected);
    EXPECT_EQ((int)b->mins[d], (int)c.eye);
    b->setSelected(false);
  }
}
