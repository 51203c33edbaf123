// toolkit_fixture.h -- what the toolkit tests share: a frame with an MDI client on the test
// display, message pumping, pixel reads and answering modal dialogs.
#pragma once
#include "toolkit/tcwindow.h"
#include "toolkit/window.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A plain top-level window that records the WM_COMMAND ids it gets.
class TestWindow : public Window {
public:
  TestWindow(const char* caption = "test", int w = 640, int h = 480);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  std::vector<unsigned> commands;
};

// A frame window with an MDI client filling it, as the editor's frame has.
class TestFrame : public Window {
public:
  TestFrame();
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  std::unique_ptr<MDIClient> client;
  HWND clientHwnd() const { return client->hwnd; }
};

// Dispatches what is waiting in this thread's queue.
void PumpMessages();
// The colour of one pixel of a window as drawn, read back through a memory DC (window
// coordinates, non-client area included).
COLORREF WindowPixel(HWND hwnd, int x, int y);
// Runs `answer` on the first dialog box of this thread to appear (other than `shown`, one
// already up), from a timer that fires inside the dialog's modal loop.
void WhenDialogShows(std::function<void(HWND)> answer, HWND shown = nullptr);
// While it lives, counts the menu loops this thread enters (a menu bar or a popup tracked) and
// closes each from a timer inside its loop, so a menu never waits for a user.
class MenuWatch {
public:
  MenuWatch();
  ~MenuWatch();
  MenuWatch(const MenuWatch&) = delete;
  MenuWatch& operator=(const MenuWatch&) = delete;
  int loops() const;
};
// What a question asked by a modal dialog left: the box's owner and, once it was answered, the
// active window, the window with the focus, whether that is the dialog or one of its controls,
// and whether the dialog's own owner was enabled.
struct QuestionSeen {
  HWND owner = nullptr, active = nullptr, focus = nullptr;
  bool focusInDialog = false, ownerEnabled = true;
};
// From inside the dialog's modal loop: `ask` makes the dialog ask, the box is answered with the
// button `answer`, and what it left is read.
QuestionSeen AnswerQuestion(HWND dialog, int answer, const std::function<void()>& ask);
// What every question of a modal dialog must leave: the box owned by the dialog, the dialog
// active again, and the dialog's own owner still disabled.
void ExpectOwnedByDialog(const QuestionSeen& seen, HWND dialog);
// The text of a dialog's control.
std::string ItemText(HWND dialog, int id);
// What an input dialog showed when it was answered; `shown` stays false when none appeared.
struct InputAnswer {
  bool shown = false;
  std::string caption, prompt, proposal;
};
// Answers the next input dialog: `typed` into its edit, then OK, or Cancel when `ok` is false.
// What it showed lands in `answer`, which must outlive the dialog.
void AnswerInputDialog(const char* typed, bool ok, InputAnswer* answer);
// The caption height and font the MDI client makes for the tool windows.
void UseCaptionMetrics();

// Tool windows in a frame's MDI client, with the caption metrics of the editor.
class ToolWindows : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override { frame.reset(); }

  // A visible tool window at (x, y) of the MDI client.
  std::unique_ptr<TCWindow> Tool(const char* caption, int x = 20, int y = 20, int w = 240, int h = 160) {
    auto t = std::make_unique<TCWindow>(frame->clientHwnd(), caption);
    t->x = x, t->y = y, t->width = w, t->height = h;
    EXPECT_TRUE(t->Create(true));
    return t;
  }

  static POINT ScreenCentre(HWND hwnd, const RECT& r) {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    return POINT{wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2};
  }
  static int HitAt(HWND hwnd, POINT p) { return (int)SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)); }

  std::unique_ptr<TestFrame> frame;
};

bool SameRect(const RECT& a, const RECT& b);
#define EXPECT_RECT(l, t, r, b, actual) EXPECT_TRUE(SameRect(RECT{l, t, r, b}, actual)) << #actual
