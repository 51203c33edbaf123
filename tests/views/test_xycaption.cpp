// test_xycaption.cpp -- the plan view's caption boxes and menus: the grid box's popup as it
// opens on the screen, the hit codes of both boxes, the context menu's entries, and the align
// and top/bottom face commands behind it along each view's axes.
#include "app/zekresp_catalogue.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/setbrush.h"
#include "planviewtest.h"
#include "toolkit/wutil.h"
#include "toolkit_fixture.h"
#include "views/xymousecfg.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A copy of one menu entry, taken so that a test can look at it after the menu has closed. The
// text is owned by the entry, but `sub` is a bare handle and can be read only while that submenu
// still exists.
struct MenuItem {
  std::string text;
  unsigned id;
  bool checked;
  HMENU sub;
};

// Reads the entries by position, not by id. GetMenuItemCount gives -1 for an invalid handle, so
// the loop does not run and the list comes back empty.
std::vector<MenuItem> Items(HMENU menu) {
  std::vector<MenuItem> out;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; i++) {
    char text[128] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    // A separator has no text of its own, so it is reported as "-", which lets the tests check its
    // place like that of any other entry.
    out.push_back({(info.fType & MFT_SEPARATOR) ? "-" : text, info.wID, (info.fState & MFS_CHECKED) != 0, info.hSubMenu});
  }
  return out;
}

// The items of the popup menu that opens during `open`, read from inside its modal loop.
std::vector<MenuItem> ItemsOfPopupDuring(void (*open)(void*), void* arg) {
  // The timer callback is a plain function pointer and can't capture, so it reaches the local list
  // through this static. The pointer is good only until this function returns.
  static std::vector<MenuItem>* seen;
  std::vector<MenuItem> items;
  seen = &items;
  // While the menu is open its own modal loop dispatches messages, so the timer fires inside
  // `open`. With no window the system picks the timer id, and the callback kills it first so that
  // it runs once.
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // "#32768" is the system's window class for popup menus; MN_GETHMENU asks such a window for
    // the menu it shows.
    HWND popup = FindWindowA("#32768", nullptr);
    if (popup) *seen = Items((HMENU)SendMessageA(popup, MN_GETHMENU, 0, 0));
    // Ends the modal loop even when no popup was found; a menu left open would keep `open` from
    // returning.
    EndMenu();
  });
  open(arg);
  return items;
}

class PlanCaptionMenus : public ::testing::Test {
protected:
  void SetUp() override {
    UseCaptionMetrics();
    // The command table outlives a single test, so it is filled only when a known command can't be
    // found yet.
    if (!Ccmd_FindCmd("CM_GRID1")) Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
    tframe = std::make_unique<TestFrame>();
    pm = std::make_unique<PlanMap>();
    set.draw_old_style = 1;
    ASSERT_TRUE(MakeTopView(view, tframe->clientHwnd(), slots));
  }
  void TearDown() override {
    // The view goes before the map and before the frame in whose client window it was made. The
    // globals are cleared as well, so that no later test finds a view that is gone.
    xyWindow = nullptr;
    set.xy_count = 0;
    view.reset();
    pm.reset();
    tframe.reset();
  }
  // The caption boxes are measured from the window's corner, not the client area's, so the
  // window's origin is enough to turn them into the screen coordinates that non-client messages
  // carry.
  POINT ScreenCentre(const RECT& r) {
    RECT wr;
    GetWindowRect(view->hwnd, &wr);
    return POINT{wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2};
  }
  std::unique_ptr<TestFrame> tframe;
  std::unique_ptr<PlanMap> pm;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[1] = {nullptr};
};

}  // namespace

TEST(PlanCaptionBoxes, GridAndScaleBoxesFollowTheSystemBox) {
  RECT grid, scale;
  // The grid box starts one system box in, at 4 + 16 = 20, and is 48 wide; the scale box follows
  // without a gap and is 64 wide. Both sit one pixel above the caption rectangle, at 3..19.
  XY_CaptionBoxes(RECT{4, 4, 400, 20}, 16, &grid, &scale);
  EXPECT_RECT(20, 3, 68, 19, grid);
  EXPECT_RECT(68, 3, 132, 19, scale);
}

TEST_F(PlanCaptionMenus, BoxesHitTestAndTheGridBoxOpensTheGridCommands) {
  RECT grid, scale;
  view->GetGridBoxRect(&grid);
  view->GetScaleBoxRect(&scale);
  POINT g = ScreenCentre(grid), s = ScreenCentre(scale);
  EXPECT_EQ(SendMessageA(view->hwnd, WM_NCHITTEST, 0, MAKELPARAM(g.x, g.y)), XY_HIT_GRIDBOX);
  EXPECT_EQ(SendMessageA(view->hwnd, WM_NCHITTEST, 0, MAKELPARAM(s.x, s.y)), XY_HIT_SCALEBOX);
  // Both boxes are drawn in the button face over the caption colour.
  view->PaintCaption(true);
  EXPECT_EQ(WindowPixel(view->hwnd, grid.left + 2, grid.top + 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(WindowPixel(view->hwnd, scale.right - 3, scale.top + 2), GetSysColor(COLOR_BTNFACE));

  set.grid_style = 0;
  std::vector<MenuItem> items = ItemsOfPopupDuring(
      [](void* v) {
        TXYViewWindow* w = (TXYViewWindow*)v;
        RECT box;
        w->GetGridBoxRect(&box);
        RECT wr;
        GetWindowRect(w->hwnd, &wr);
        // This call returns only after the menu has been dismissed, so the timer must already be
        // running when it is made.
        SendMessageA(w->hwnd, WM_NCLBUTTONDOWN, XY_HIT_GRIDBOX, MAKELPARAM(wr.left + box.left + 2, wr.top + box.top + 2));
      },
      view.get());
  const char* sizes[] = {"1", "2", "4", "8", "16", "32", "64", "128", "256"};
  // Nine grid sizes, a separator and the style switch.
  ASSERT_EQ(items.size(), 11u);
  for (int i = 0; i < 9; i++) {
    EXPECT_EQ(items[i].text, sizes[i]);
    // Ids are compared in their low 16 bits, the part that a WM_COMMAND carries for a menu choice.
    EXPECT_EQ(items[i].id, (unsigned)(unsigned short)Ccmd_GetId(("CM_GRID" + std::string(sizes[i])).c_str()));
  }
  EXPECT_EQ(items[9].text, "-");
  // The style not in use is offered.
  EXPECT_EQ(items[10].text, "Use Grid Dots...");
  EXPECT_EQ(items[10].id, (unsigned)(unsigned short)Ccmd_GetId("CM_SET_GRID"));

  set.grid_style = 1;
  Popup lines;
  view->FillGridMenu(lines);
  EXPECT_EQ(Items(lines.menu).back().text, "Use Grid Lines...");
  Popup scales;
  view->FillScaleMenu(scales);
  std::vector<MenuItem> s_items = Items(scales.menu);
  ASSERT_EQ(s_items.size(), 14u);
  EXPECT_EQ(s_items[6].text, "75%");
  EXPECT_EQ(s_items[6].id, (unsigned)(unsigned short)Ccmd_GetId("CM_SCALE3_4"));
  // The scale a new installation starts with is the one marked.
  EXPECT_EQ(s_items[7].text, "100% (default)");
  EXPECT_EQ(s_items[7].id, (unsigned)(unsigned short)Ccmd_GetId("CM_SCALE1"));
  EXPECT_EQ(s_items[13].text, "Other Scale...");
}

TEST_F(PlanCaptionMenus, ContextMenuListsCamerasAlignFacesAndTheMouseSetUps) {
  Mouse_ReadSetups("2\n1\n{ \"Editing\"\n { SELECT LEFT }\n}\n{ \"Clipping\"\n { ADDCLIPPOINT LEFT }\n}\n");
  ASSERT_GE(numEventTypes, 2);
  // Setups count from 0, so this picks "Clipping", and the second entry of the mouse menu is the
  // one expected to be checked.
  Mouse_SetCurrent(1);
  pm->m.current_camera = 2;
  set.lock_cameras = 1;
  Popup menu;
  view->FillCaptionMenu(menu);
  std::vector<MenuItem> top = Items(menu.menu);
  std::vector<std::string> texts;
  for (const MenuItem& i : top) texts.push_back(i.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Camera", "-", "Align", "Top/Bottom", "-", "Display Settings", "Mouse"}));
  std::vector<MenuItem> cameras = Items(top[0].sub);
  ASSERT_EQ(cameras.size(), 9u);
  EXPECT_TRUE(cameras[2].checked);
  EXPECT_FALSE(cameras[0].checked);
  EXPECT_EQ(cameras[2].id, 307u);
  EXPECT_EQ(cameras[8].text, "Unlock Cameras...");
  std::vector<MenuItem> align = Items(top[2].sub);
  ASSERT_EQ(align.size(), 6u);
  EXPECT_EQ(align[0].text, "Tops");
  EXPECT_EQ(align[5].id, 987u);
  std::vector<MenuItem> faces = Items(top[3].sub);
  ASSERT_EQ(faces.size(), 4u);
  EXPECT_EQ(faces[1].text, "Raise Bottom(s)");
  EXPECT_EQ(faces[1].id, 522u);
  std::vector<MenuItem> mouse = Items(top[6].sub);
  ASSERT_EQ(mouse.size(), (size_t)numEventTypes);
  EXPECT_EQ(mouse[0].text, "Editing");
  EXPECT_EQ(mouse[1].id, 951u);
  EXPECT_TRUE(mouse[1].checked);
  EXPECT_FALSE(mouse[0].checked);
  Mouse_FreeSetups();
}

// Alignment works on the bounds of the whole selection. Tops in the top view go to y = 82, so a
// starts at 82 - 64 = 18 and b stays at 50. Centres along x go to the middle of 0..132, which is
// 66, so a starts at 66 - 32 = 34 and b at 66 - 16 = 50.
TEST(PlanAlign, EachCommandMovesAlongItsViewsAxis) {
  // Brushes a (0..64 on every axis) and b (100..132 x, 50..82 y, 16..32 z), both selected; the
  // new minimum of each on the axis the command works along.
  struct Case {
    int viewType, command, axis;
    float a0, b0;
  } cases[] = {
      {0, XY_CMD_ALIGN_TOP, 1, 18, 50},      // top view: vertical is y
      {2, XY_CMD_ALIGN_TOP, 2, 0, 48},       // front view: vertical is z
      {1, XY_CMD_ALIGN_TOP + 2, 2, 0, 0},    // side view, bottoms
      {0, XY_CMD_ALIGN_TOP + 3, 0, 0, 0},    // top view, left sides along x
      {1, XY_CMD_ALIGN_TOP + 5, 1, 18, 50},  // side view: horizontal is y
      {2, XY_CMD_ALIGN_TOP + 4, 0, 34, 50},  // front view, horizontal centres along x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.viewType << " command " << c.command);
    PlanMap pm;
    SetBrush* a = pm.Box(0, 0, 0, 64, 64, 64);
    SetBrush* b = pm.Box(100, 50, 16, 132, 82, 32);
    a->setSelected(true);
    b->setSelected(true);
    TXYViewWindow v(nullptr, "view", c.viewType);
    // The command goes straight to the window procedure, as a menu choice would arrive, with no
    // message loop needed.
    v.WndProc(WM_COMMAND, c.command, 0);
    EXPECT_FLOAT_EQ(a->mins[c.axis], c.a0);
    EXPECT_FLOAT_EQ(b->mins[c.axis], c.b0);
    const float before[3] = {100, 50, 16};
    // The brushes may move along the command's axis alone; on the other two they keep the minimums
    // they were made with.
    for (int i = 0; i < 3; i++)
      if (i != c.axis) {
        EXPECT_FLOAT_EQ(a->mins[i], 0);
        EXPECT_FLOAT_EQ(b->mins[i], before[i]);
      }
    EXPECT_EQ(set.redraw_xy, 1);
  }
}

TEST(PlanFaces, RaiseBottomsMakesTheBoxOneStepLowerAndAnEmptySelectionKeepsTheUndo) {
  PlanMap pm;
  set.gridsize = 16;
  SetBrush* box = pm.Box(0, 0, 0, 64, 64, 64);
  TXYViewWindow v(nullptr, "view", 2);
  // Nothing selected: no change and no undo record taken.
  pm.m.saveForUndo("before", UNDO_MODE_SELECTION);
  v.WndProc(WM_COMMAND, XY_CMD_RAISE_BOTTOM, 0);
  EXPECT_FLOAT_EQ(box->mins[2], 0);
  ASSERT_NE(pm.m.undo, nullptr);
  // The label tells whether a record was taken: a command that saved its own undo would have
  // replaced "before".
  EXPECT_STREQ(pm.m.undo->label, "before");
  box->setSelected(true);
  v.WndProc(WM_COMMAND, XY_CMD_RAISE_BOTTOM, 0);
  // The bottom rises by one grid step, 0 + 16, while the top stays at 64. Lowering the top
  // afterwards gives 64 - 16 = 48 and leaves a box 32 high.
  EXPECT_FLOAT_EQ(box->mins[2], 16);
  EXPECT_FLOAT_EQ(box->maxs[2], 64);
  EXPECT_STREQ(pm.m.undo->label, "Bottom face(s) raised...");
  v.WndProc(WM_COMMAND, XY_CMD_LOWER_TOP, 0);
  EXPECT_FLOAT_EQ(box->maxs[2], 48);
  EXPECT_STREQ(pm.m.undo->label, "Top face(s) lowered...");
}
