// test_tcwindow_mouse.cpp -- tool windows driven by the mouse: the own boxes pressed, moved off and on, and released,
// which read the cursor position like the system does; and docked windows undocked by their box.
#include "toolkit/tcwindow.h"
#include "app/frame.h"
#include "core/settings.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>

namespace {

TEST_F(ToolWindows, MinimiseByPressMoveRelease) {
  auto t = Tool("tool");
  RECT min;
  t->GetMinBoxRect(&min);
  POINT on = ScreenCentre(t->hwnd, min);
  POINT off = {on.x - 120, on.y + 80};

  // Pressed, moved off and released: nothing happens.
  SetCursorPos(on.x, on.y);
  SendMessageA(t->hwnd, WM_NCLBUTTONDOWN, TCW_HIT_MINBOX, MAKELPARAM(on.x, on.y));
  EXPECT_EQ(TCW_HIT_MINBOX, t->pressedBox);
  EXPECT_EQ(t->hwnd, GetCapture());
  SetCursorPos(off.x, off.y);
  SendMessageA(t->hwnd, WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(t->pressedLook);
  SendMessageA(t->hwnd, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(0, t->pressedBox);
  EXPECT_NE(t->hwnd, GetCapture());
  EXPECT_FALSE(t->IsIconic());

  // Moved back onto the box before the release: minimised.
  SetCursorPos(on.x, on.y);
  SendMessageA(t->hwnd, WM_NCLBUTTONDOWN, TCW_HIT_MINBOX, MAKELPARAM(on.x, on.y));
  SetCursorPos(off.x, off.y);
  SendMessageA(t->hwnd, WM_MOUSEMOVE, 0, 0);
  SetCursorPos(on.x, on.y);
  SendMessageA(t->hwnd, WM_MOUSEMOVE, 0, 0);
  EXPECT_TRUE(t->pressedLook);
  SendMessageA(t->hwnd, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(t->IsIconic());
}

// A view minimised by its box while another tool window covers the bottom of the MDI client,
// where the icons go: once the minimise is done the icon lies above that window.
TEST_F(ToolWindows, AMinimisedWindowsIconIsNotHiddenUnderTheOthers) {
  auto view = Tool("Top - XY View", 20, 20, 240, 160);
  RECT client;
  GetClientRect(frame->clientHwnd(), &client);
  auto cover = Tool("Textures", 0, client.bottom / 2, client.right, client.bottom / 2);
  auto above = [&](HWND a, HWND b) {
    for (HWND h = GetWindow(frame->clientHwnd(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
      if (h == a) return true;
      if (h == b) return false;
    }
    return false;
  };
  ASSERT_TRUE(above(cover->hwnd, view->hwnd));
  SendMessageA(view->hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PumpMessages();
  ASSERT_TRUE(view->IsIconic());
  EXPECT_TRUE(above(view->hwnd, cover->hwnd));
}

TEST_F(ToolWindows, MaximiseBoxZoomsAndRestores) {
  auto t = Tool("tool");
  for (bool zoomedAfter : {true, false}) {
    RECT max;
    t->GetMaxBoxRect(&max);
    POINT on = ScreenCentre(t->hwnd, max);
    SetCursorPos(on.x, on.y);
    SendMessageA(t->hwnd, WM_NCLBUTTONDOWN, TCW_HIT_MAXBOX, MAKELPARAM(on.x, on.y));
    SendMessageA(t->hwnd, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(zoomedAfter, IsZoomed(t->hwnd) != 0);
  }
}

TEST_F(ToolWindows, DockHoldsFourAndRefusesTheFifth) {
  DockWindow dock(frame->clientHwnd(), "HACKING TEST");
  dock.x = dock.y = 0, dock.width = 600, dock.height = 500;
  ASSERT_TRUE(dock.Create(true));
  std::unique_ptr<TCWindow> t[5];
  for (int i = 0; i < 5; i++) t[i] = Tool("view", 10 * i, 10 * i);
  DWORD freeStyle = (DWORD)GetWindowLongPtrA(t[0]->hwnd, GWL_STYLE);

  EXPECT_TRUE(dock.Dock(t[0].get()));
  EXPECT_FALSE(dock.Dock(t[0].get()));
  for (int i = 1; i < 4; i++) EXPECT_TRUE(dock.Dock(t[i].get()));
  EXPECT_FALSE(dock.Dock(t[4].get()));
  EXPECT_EQ(nullptr, t[4]->dock);

  dock.PositionWindows();
  RECT c;
  GetClientRect(dock.hwnd, &c);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(dock.hwnd, GetParent(t[i]->hwnd));
    EXPECT_EQ(&dock, t[i]->dock);
    RECT r;
    GetWindowRect(t[i]->hwnd, &r);
    MapWindowPoints(nullptr, dock.hwnd, (POINT*)&r, 2);
    EXPECT_TRUE(SameRect(Dock_PlaceRect(i, c.right, c.bottom), r)) << "place " << i;
    EXPECT_EQ(0u, GetWindowLongPtrA(t[i]->hwnd, GWL_STYLE) & (WS_BORDER | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX));
  }

  // A docked window has only its maximise box; a click on its caption gives it the focus.
  RECT cap, max;
  t[1]->GetCaptionRect(&cap);
  t[1]->GetMaxBoxRect(&max);
  EXPECT_EQ(0, cap.left);
  POINT onCaption = ScreenCentre(t[1]->hwnd, RECT{cap.left, cap.top, cap.left + 4, cap.bottom});
  EXPECT_EQ(0, t[1]->DoNCHitTest(&onCaption));
  EXPECT_EQ(t[1]->hwnd, GetFocus());
  EXPECT_EQ(TCW_HIT_MAXBOX, HitAt(t[1]->hwnd, ScreenCentre(t[1]->hwnd, max)));

  // The maximise box undocks it.
  POINT on = ScreenCentre(t[1]->hwnd, max);
  SetCursorPos(on.x, on.y);
  SendMessageA(t[1]->hwnd, WM_NCLBUTTONDOWN, TCW_HIT_MAXBOX, MAKELPARAM(on.x, on.y));
  SendMessageA(t[1]->hwnd, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(nullptr, t[1]->dock);
  EXPECT_NE(dock.hwnd, GetParent(t[1]->hwnd));
  EXPECT_EQ(freeStyle & ~WS_VISIBLE, (DWORD)GetWindowLongPtrA(t[1]->hwnd, GWL_STYLE) & ~WS_VISIBLE);
  EXPECT_FALSE(dock.UnDock(t[1].get()));
  EXPECT_TRUE(dock.Dock(t[4].get()));

  // The dock window closes only while the program exits.
  SendMessageA(dock.hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(dock.IsValid());
  KillAllWindows = 1;
  SendMessageA(dock.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(nullptr, dock.hwnd);
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(nullptr, t[i]->hwnd) << "docked windows go with their container";
  KillAllWindows = 0;
}

}  // namespace
