// test_tcwindow.cpp -- tool windows with their own caption: geometry, hit tests, the boxes pressed and released,
// always-on-top, the dock window, and the caption as drawn on the screen.
#include "toolkit/tcwindow.h"
#include "app/frame.h"
#include "core/settings.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- plain geometry

TEST(CaptionGeometry, BoxesOfAFreeAndADockedWindow) {
  // The caption height is passed in, so the geometry functions need no window. Here a free caption
  // sits 4 pixels inside the window edge and is 10 high.
  const int ch = 10;
  RECT cap = TCW_CaptionRect(200, false, ch);
  EXPECT_RECT(4, 4, 196, 14, cap);
  // A box is a square of caption height + 1 and starts one pixel above the caption. The system box
  // also starts one pixel to its left, while the maximise box ends flush with its right edge: 196
  // - 11 = 185.
  EXPECT_RECT(3, 3, 14, 14, TCW_SysBoxRect(cap, ch));
  RECT max = TCW_MaxBoxRect(cap, ch);
  EXPECT_RECT(185, 3, 196, 14, max);
  // The minimise box starts 9 pixels left of the maximise box, so the two overlap by 2. When there
  // is no maximise box it takes that place itself.
  EXPECT_RECT(176, 3, 187, 14, TCW_MinBoxRect(max, ch, true));
  EXPECT_RECT(185, 3, 196, 14, TCW_MinBoxRect(max, ch, false));

  RECT docked = TCW_CaptionRect(200, true, ch);
  EXPECT_RECT(0, 0, 200, 10, docked);
  // A docked caption has no margin and starts at 0, so the box reaches y = -1.
  EXPECT_RECT(189, -1, 200, 10, TCW_MaxBoxRect(docked, ch));
}

TEST(CaptionGeometry, ClientRectangle) {
  // A free window loses 4 pixels on each side plus the caption at the top: 150 high leaves 14 to
  // 146. A horizontal scroll bar takes its height from the bottom and a vertical one its width
  // from the right. A docked window loses only the caption and the scroll bars.
  struct {
    bool docked;
    int hscroll, vscroll;
    RECT expected;
  } const cases[] = {
      {false, 0, 0, {4, 14, 196, 146}},
      {false, 16, 0, {4, 14, 196, 130}},
      {false, 0, 16, {4, 14, 180, 146}},
      {true, 0, 0, {0, 10, 200, 150}},
      {true, 16, 16, {0, 10, 184, 134}},
  };
  for (const auto& c : cases) {
    RECT r = {0, 0, 200, 150};
    TCW_ClientRect(&r, c.docked, 10, c.hscroll, c.vscroll);
    EXPECT_TRUE(SameRect(c.expected, r)) << c.docked << " " << c.hscroll << " " << c.vscroll;
  }
  RECT tiny = {0, 0, 12, 12};
  // Scroll bars of 16 in a window of 12 would push right and bottom to -4. Both stop at 5 instead.
  TCW_ClientRect(&tiny, true, 2, 16, 16);
  EXPECT_EQ(5, tiny.bottom);
  EXPECT_EQ(5, tiny.right);
}

TEST(CaptionGeometry, GlyphLines) {
  // Each line is a horizontal span from x0 to x1 at height y. Minimise has spans of 5, 3 and 1
  // going down, a triangle pointing down. Maximise is its mirror image. Restore is both, base to
  // base, with the lower one first. A pressed box shifts its glyph one pixel right and down.
  struct {
    int glyph;
    bool pressed;
    std::vector<glyph_line_t> lines;
  } const cases[] = {
      {GLYPH_MINIMIZE, false, {{3, 8, 4}, {4, 7, 5}, {5, 6, 6}}},
      {GLYPH_MINIMIZE, true, {{4, 9, 5}, {5, 8, 6}, {6, 7, 7}}},
      {GLYPH_MAXIMIZE, false, {{3, 8, 7}, {4, 7, 6}, {5, 6, 5}}},
      {GLYPH_RESTORE, false, {{3, 8, 7}, {4, 7, 8}, {5, 6, 9}, {3, 8, 4}, {4, 7, 3}, {5, 6, 2}}},
  };
  for (const auto& c : cases) {
    glyph_line_t got[16];
    int n = TCW_GlyphLines(RECT{0, 0, 11, 11}, c.pressed, c.glyph, got, 16);
    // The count has to match before the loop, which indexes both arrays by it.
    ASSERT_EQ((int)c.lines.size(), n) << c.glyph;
    for (int i = 0; i < n; i++) {
      EXPECT_EQ(c.lines[i].x0, got[i].x0) << c.glyph << " line " << i;
      EXPECT_EQ(c.lines[i].x1, got[i].x1) << c.glyph << " line " << i;
      EXPECT_EQ(c.lines[i].y, got[i].y) << c.glyph << " line " << i;
    }
  }
}

TEST(DockGeometry, Quadrants) {
  // Quadrants are numbered from the top left down, then right, then up. The halves meet at 200 and
  // 150, and each stays one pixel off that line. Odd sizes round down: 101 / 2 is 50, which gives
  // an edge of 49.
  EXPECT_RECT(0, 0, 199, 149, Dock_PlaceRect(0, 400, 300));
  EXPECT_RECT(0, 151, 199, 300, Dock_PlaceRect(1, 400, 300));
  EXPECT_RECT(201, 151, 400, 300, Dock_PlaceRect(2, 400, 300));
  EXPECT_RECT(201, 0, 400, 149, Dock_PlaceRect(3, 400, 300));
  EXPECT_RECT(0, 0, 49, 49, Dock_PlaceRect(0, 101, 101));
}

// ---------------------------------------------------------------- live tool windows

TEST_F(ToolWindows, OwnCaptionReplacesTheSystemOne) {
  auto t = Tool("tool");
  DWORD st = (DWORD)GetWindowLongPtrA(t->hwnd, GWL_STYLE);
  // WS_CAPTION is two bits, one of them WS_BORDER, which this window does have. Testing for a
  // non-zero result would therefore be wrong; the whole mask must be compared.
  EXPECT_FALSE((st & WS_CAPTION) == WS_CAPTION);
  EXPECT_TRUE(st & WS_BORDER);
  EXPECT_EQ((ULONG_PTR)CS_DBLCLKS, GetClassLongPtrA(t->hwnd, GCL_STYLE) & CS_DBLCLKS);
  RECT wr, cr;
  GetWindowRect(t->hwnd, &wr);
  GetClientRect(t->hwnd, &cr);
  // The 8 is the margin of 4 on both sides, the same as in the free case of TCW_ClientRect. The
  // height also loses the caption.
  EXPECT_EQ(wr.right - wr.left - 8, cr.right);
  EXPECT_EQ(wr.bottom - wr.top - 8 - CaptionHeight, cr.bottom);
}

TEST_F(ToolWindows, HitTestOfCaptionAndBoxes) {
  auto t = Tool("tool");
  RECT sys, min, max, cap;
  t->GetSysBoxRect(&sys);
  t->GetMinBoxRect(&min);
  t->GetMaxBoxRect(&max);
  t->GetCaptionRect(&cap);
  // The boxes lie over the caption band, so the hit test has to prefer a box to the caption. The
  // centre of the caption is clear of all three.
  EXPECT_EQ(TCW_HIT_SYSBOX, HitAt(t->hwnd, ScreenCentre(t->hwnd, sys)));
  EXPECT_EQ(TCW_HIT_MINBOX, HitAt(t->hwnd, ScreenCentre(t->hwnd, min)));
  EXPECT_EQ(TCW_HIT_MAXBOX, HitAt(t->hwnd, ScreenCentre(t->hwnd, max)));
  EXPECT_EQ(TCW_HIT_CAPTION, HitAt(t->hwnd, ScreenCentre(t->hwnd, cap)));
  RECT wr;
  GetWindowRect(t->hwnd, &wr);
  EXPECT_EQ(HTCLIENT, HitAt(t->hwnd, POINT{(wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2}));
  t->ShowWindow(SW_MINIMIZE);
  POINT p = {wr.left + 5, wr.top + 5};
  // For a minimised window the function returns 0 and claims no hit code of its own.
  EXPECT_EQ(0, t->DoNCHitTest(&p));
}

TEST_F(ToolWindows, SystemCommandsFromTheOwnMenuArriveAsUnsignedIds) {
  auto t = Tool("tool");
  t->menuPending = true;
  // SC_MINIMIZE is 0xF020, above 0x7FFF, so a handler that read the id as a signed 16-bit number
  // would get a negative value and miss it. With menuPending set, the WM_COMMAND is taken as a
  // system command, and the flag is cleared again.
  SendMessageA(t->hwnd, WM_COMMAND, MAKEWPARAM(SC_MINIMIZE, 0), 0);
  EXPECT_FALSE(t->menuPending);
  EXPECT_TRUE(t->IsIconic());
  // A minimised window leaves its system menu to the system.
  EXPECT_FALSE(t->DoSysCommand(SC_KEYMENU));
  // Windows uses the low four bits of a system command for itself, so the id must be compared with
  // them masked off.
  EXPECT_FALSE(t->DoSysCommand(SC_MOUSEMENU + 3));
}

TEST_F(ToolWindows, OwnSystemMenuItemsFollowTheWindowState) {
  auto t = Tool("tool");
  // Maximising first gives the menu a state to reflect: afterwards Restore and Minimize are
  // enabled and Maximize is grey.
  SendMessageA(t->hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ASSERT_TRUE(IsZoomed(t->hwnd));
  // The menu is modal: close it from a timer that fires inside its loop.
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    // The timer repeats until it is killed. It has no window, so the id passed to the callback is
    // the only way to name it.
    KillTimer(nullptr, id);
    EndMenu();
  });
  // The call returns only once the timer has closed the menu. The item states set for that menu
  // are then still there to read.
  EXPECT_TRUE(t->DoSysCommand(SC_KEYMENU));
  HMENU sys = GetSystemMenu(t->hwnd, FALSE);
  EXPECT_FALSE(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(sys, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(ToolWindows, AlwaysOnTopStaysAboveTheOthers) {
  auto a = Tool("a", 20, 20);
  auto b = Tool("b", 60, 60);
  // The toggle returns the new state, 1 for on and 0 for off. The static topmost holds the handle
  // of one window at a time.
  EXPECT_EQ(1, a->ToggleAlwaysOnTop());
  EXPECT_EQ(a->hwnd, TCWindow::topmost);
  // b, the newest, is on top; moving it lifts a above it.
  ASSERT_EQ(b->hwnd, GetWindow(frame->clientHwnd(), GW_CHILD));
  SetWindowPos(b->hwnd, HWND_TOP, 70, 70, 0, 0, SWP_NOSIZE);
  EXPECT_EQ(a->hwnd, GetWindow(frame->clientHwnd(), GW_CHILD));
  EXPECT_EQ(0, a->ToggleAlwaysOnTop());
  EXPECT_EQ(nullptr, TCWindow::topmost);
  // With the setting off, raising b must leave it on top, which shows that a is no longer lifted.
  SetWindowPos(b->hwnd, HWND_TOP, 80, 80, 0, 0, SWP_NOSIZE);
  EXPECT_EQ(b->hwnd, GetWindow(frame->clientHwnd(), GW_CHILD));
  // A destroyed window is no longer kept on top.
  b->ToggleAlwaysOnTop();
  // The handle is destroyed directly, without a close request. topmost must still be cleared, or
  // it would keep a handle that no longer names a window.
  DestroyWindow(b->hwnd);
  EXPECT_EQ(nullptr, TCWindow::topmost);
}

// Refuses to close until allowed is set, so one window can go through both a refused and a granted
// request.
class Stubborn : public TCWindow {
public:
  using TCWindow::TCWindow;
  bool CanClose() override { return allowed; }
  bool allowed = false;
};

TEST_F(ToolWindows, CloseRequestAsksCanCloseInBothStyles) {
  for (int oldStyle : {1, 0}) {
    // The setting is global and has to be in place before Create, where it decides between the own
    // caption and the system one.
    set.draw_old_style = oldStyle;
    Stubborn s(frame->clientHwnd(), "stubborn");
    ASSERT_TRUE(s.Create(true));
    EXPECT_EQ(oldStyle == 0, (GetWindowLongPtrA(s.hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION);
    SendMessageA(s.hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(s.IsValid()) << oldStyle;
    s.allowed = true;
    SendMessageA(s.hwnd, WM_CLOSE, 0, 0);
    // After a granted close the object outlives its window, and its handle is reset to null.
    EXPECT_EQ(nullptr, s.hwnd) << oldStyle;
  }
  // Puts the global setting back to 1, so the tests that follow get the own caption again.
  set.draw_old_style = 1;
}

// The caption band as the screen shows it: the active caption colour while the window is
// active, the inactive one after another window took over, button faces in the boxes.
TEST_F(ToolWindows, CaptionPixelsOnTheScreen) {
  COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
  // If both system colours were the same, the pixel checks below couldn't tell active from
  // inactive.
  ASSERT_NE(active, inactive);
  auto t = Tool("T", 20, 20, 300, 200);
  SendMessageA(frame->clientHwnd(), WM_MDIACTIVATE, (WPARAM)t->hwnd, 0);
  PumpMessages();
  // A loaded machine may not have painted the frame yet: paint it before reading it back.
  RedrawWindow(t->hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  RECT cap, min;
  t->GetCaptionRect(&cap);
  t->GetMinBoxRect(&min);
  int midY = (cap.top + cap.bottom) / 2;
  int band = min.left - 10;   // right of the short caption text, left of the boxes
  EXPECT_EQ(active, WindowPixel(t->hwnd, band, midY));
  EXPECT_EQ(active, WindowPixel(t->hwnd, (cap.left + cap.right) / 2, cap.top));
  // The last row of the caption is a separating line in the window frame colour, not part of the
  // coloured band.
  EXPECT_EQ(GetSysColor(COLOR_WINDOWFRAME), WindowPixel(t->hwnd, band, cap.bottom - 1));
  // Two pixels in from the corner is past the edge of the box and short of its glyph.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), WindowPixel(t->hwnd, min.left + 2, min.top + 2));
  EXPECT_NE(active, WindowPixel(t->hwnd, band, cap.bottom + 2));

  auto other = Tool("other", 400, 300, 200, 150);
  SendMessageA(frame->clientHwnd(), WM_MDIACTIVATE, (WPARAM)other->hwnd, 0);
  PumpMessages();
  RedrawWindow(t->hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  // The same pixel is read again after the other window took over, so only the activation can have
  // changed its colour.
  EXPECT_EQ(inactive, WindowPixel(t->hwnd, band, midY));
}

// A minimised tool window, which has no system caption, still shows its caption text in its icon.
TEST_F(ToolWindows, MinimisedWindowShowsItsTitle) {
  auto t = Tool("Map View", 20, 20, 300, 200);
  auto other = Tool("other", 400, 300, 200, 150);
  t->ShowWindow(SW_MINIMIZE);
  PumpMessages();
  ASSERT_TRUE(t->IsIconic());
  RedrawWindow(t->hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RECT wr;
  GetWindowRect(t->hwnd, &wr);
  // Taken 3 pixels from the right edge at mid-height, this sample serves as the background colour
  // the text is counted against.
  COLORREF band = WindowPixel(t->hwnd, wr.right - wr.left - 3, (wr.bottom - wr.top) / 2);
  // Either caption colour is accepted, so the check doesn't depend on which window is active after
  // the minimise.
  EXPECT_TRUE(band == GetSysColor(COLOR_INACTIVECAPTION) || band == GetSysColor(COLOR_ACTIVECAPTION));
  // Right of the icon's square, the text marks the strip.
  int h = wr.bottom - wr.top, text = 0;
  // The icon takes a square as wide as the strip is high, so counting starts 2 pixels past it and
  // stops where the background was sampled.
  for (int y = 0; y < h; y++)
    for (int x = h + 2; x < wr.right - wr.left - 3; x++) text += WindowPixel(t->hwnd, x, y) != band;
  EXPECT_GT(text, 20);
}

}  // namespace
