// test_xymouse.cpp -- the plan views' mouse under Wine: set-up commands, the hover read-out in the
// status bar, and mouse messages posted to a view dispatched through the set-ups.
#include "app/frame.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "planviewtest.h"
#include "testsupport.h"
#include "toolkit/wstatus.h"
#include "toolkit_fixture.h"
#include "views/xymouse.h"
#include "views/xymousecfg.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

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
    view = std::make_unique<TXYViewWindow>(tframe->clientHwnd(), "Top", 0);
    view->x = 10, view->y = 10, view->width = 420, view->height = 340;
    ASSERT_TRUE(view->Create(true));
    PumpMessages();
    slots[0] = view.get();
    xyWindow = slots;
    set.xy_count = 1;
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
  std::string Text(int part) const { return status->parts[part].text; }
  int Picture() const { return status->parts[STATUS_PICTURE].image; }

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
    status->SetText(STATUS_MESSAGE, "", false);
    status->SetText(STATUS_SIZE, "", false);
    status->SetPartBmp(STATUS_PICTURE, -1);
    mouseobject_t hit = c.hit;
    view->TranslateFlyOver(hit, c.keyFlags);
    EXPECT_EQ(Picture(), c.picture);
    EXPECT_EQ(Text(STATUS_MESSAGE), c.message);
    EXPECT_EQ(Text(STATUS_SIZE), c.size);
  }

  set.vertex_select_mode = 1;
  mouseobject_t vertex = {worldBrush, pm->m.world, 0, 1, 0, 0, 0, 0};
  view->TranslateFlyOver(vertex, MK_SHIFT);
  EXPECT_EQ(Picture(), 0) << "rotate about the vertex";

  // Without a left binding for the modifiers the status bar keeps what it shows.
  status->SetText(STATUS_MESSAGE, "kept", false);
  status->SetPartBmp(STATUS_PICTURE, 5);
  mouseobject_t nothing = {nullptr, nullptr, 0, 0, 0, 1, 0, 0};
  SendMessageA(view->hwnd, WM_COMMAND, XY_CMD_MOUSESETUP1 + 1, 0);
  view->TranslateFlyOver(nothing, 0);
  EXPECT_EQ(Text(STATUS_MESSAGE), "kept");
  EXPECT_EQ(Picture(), 5);
}
