// test_console.cpp -- the console: its history walk and limit, the output pane's trimming and line ends, the keys of
// the input line, the reports that reach it, and its show-focus-hide command.
#include "ui/console.h"
#include "core/keys.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "app/zekresp_catalogue.h"
#include "core/report.h"
#include "core/settings.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {


std::string Shown(const char* text) { return text ? text : "(none)"; }

// ---------------------------------------------------------------- history

TEST(ConsoleHistory, WalkBackAndForth) {
  ConsoleHistory h(100);
  for (const char* line : {"first", "second", "third"}) h.add(line);
  struct Step {
    char key;             // 'U' up, 'D' down
    const char* typed;    // the line as it stands when the key comes
    const char* shown;    // what the walk puts into the line; null leaves it
  } steps[] = {
      {'D', "typed", nullptr},     // no walk: nothing
      {'U', "typed", "third"},     // the typed line is saved
      {'U', "third", "second"},
      {'U', "second", "first"},
      {'U', "first", "first"},     // the oldest stays
      {'D', "first", "second"},
      {'D', "second", "third"},
      {'D', "third", "typed"},     // past the newest: the saved line
      {'D', "typed", nullptr},
      {'U', "", "third"},          // an empty line saves nothing ...
      {'D', "third", "typed"},     // ... so the earlier saved line comes back
  };
  for (const Step& s : steps) {
    const char* shown = s.key == 'U' ? h.prev(s.typed) : h.next();
    EXPECT_EQ(Shown(shown), Shown(s.shown)) << s.key << " on " << s.typed;
  }
}

TEST(ConsoleHistory, WalkWithoutASavedLineKeepsTheLine) {
  ConsoleHistory h(100);
  EXPECT_EQ(h.prev("x"), nullptr);  // an empty history has nothing to show
  EXPECT_EQ(h.saved, nullptr);
  h.add("only");
  EXPECT_STREQ(h.prev(""), "only");
  EXPECT_EQ(h.next(), nullptr);
  EXPECT_EQ(h.cursor, nullptr);
}

TEST(ConsoleHistory, LimitBlanksAndEmptyLines) {
  ConsoleHistory h(100);
  for (int i = 1; i <= 101; i++) h.add(("line " + std::to_string(i)).c_str());
  EXPECT_EQ(h.count, 100);
  EXPECT_STREQ(h.oldest->text, "line 2");
  EXPECT_STREQ(h.newest->text, "line 101");
  h.add("");
  h.add("   ");
  EXPECT_EQ(h.count, 100);
  EXPECT_STREQ(h.newest->text, "   ");
  EXPECT_EQ(h.oldest->older, nullptr);

  // A walk on an item that is trimmed away moves to the next newer one.
  ConsoleHistory small(3);
  for (const char* line : {"a", "b", "c"}) small.add(line);
  small.prev("");
  small.prev("");
  small.prev("");
  ASSERT_STREQ(small.cursor->text, "a");
  small.limit = 2;
  small.trim();
  EXPECT_STREQ(small.cursor->text, "b");
  small.limit = 0;
  small.trim();
  EXPECT_EQ(small.count, 0);
  EXPECT_EQ(small.newest, nullptr);
  EXPECT_EQ(small.cursor, nullptr);
  small.add("ignored");
  EXPECT_EQ(small.count, 0);
}

// ---------------------------------------------------------------- the window

class Console : public ToolWindows {
protected:
  void SetUp() override {
    ToolWindows::SetUp();
    // The console's keys run their commands by name, through the registry.
    Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
    console = std::make_unique<ZEKConsole>(frame->clientHwnd(), "Console");
    ASSERT_TRUE(console->Create(true));
    wconsole = console.get();
  }
  void TearDown() override {
    wconsole = nullptr;
    KillAccels = false;
    KillAllWindows = 1;
    console.reset();
    KillAllWindows = 0;
    ToolWindows::TearDown();
  }
  static std::string TextOf(HWND h) {
    int n = GetWindowTextLengthA(h);
    std::string s(n + 1, '\0');
    GetWindowTextA(h, &s[0], n + 1);
    s.resize(n);
    return s;
  }
  std::string Pane() { return TextOf(console->display->hwnd); }
  std::string Line() { return TextOf(console->input->hwnd); }
  void Key(int vk) { SendMessageA(console->input->hwnd, WM_KEYDOWN, vk, 0); }
  void Type(const char* text) {
    SetWindowTextA(console->input->hwnd, text);
    SendMessageA(console->input->hwnd, EM_SETSEL, 0, 0);
  }
  int Caret() {
    DWORD start = 0, end = 0;
    SendMessageA(console->input->hwnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    return (int)end;
  }
  std::unique_ptr<ZEKConsole> console;
};

TEST_F(Console, WriteMakesLineEndsAndKeepsTheNewestText) {
  console->Write("one\ntwo\r\nthree\rfour");
  EXPECT_EQ(Pane(), "one\r\ntwo\r\nthree\r\nfour");
  console->Writef("%s", "");
  console->Writef(" and %d\n", 5);
  EXPECT_EQ(Pane(), "one\r\ntwo\r\nthree\r\nfour and 5\r\n");

  // One character more than 25000: the newest 24000 stay before the next text comes.
  std::string big;
  for (int i = 0; big.size() < 25001; i++) big += "line " + std::to_string(i) + "\r\n";
  big.resize(25001);
  SetWindowTextA(console->display->hwnd, big.c_str());
  console->Write("next");
  EXPECT_EQ(Pane(), big.substr(big.size() - 24000) + "next");
  // Exactly 25000 is kept whole.
  big.resize(25000);
  SetWindowTextA(console->display->hwnd, big.c_str());
  console->Write("x");
  EXPECT_EQ(Pane(), big + "x");
  // The pane ends scrolled to its last line.
  int lines = (int)SendMessageA(console->display->hwnd, EM_GETLINECOUNT, 0, 0);
  int first = (int)SendMessageA(console->display->hwnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_GT(first, lines - 20);
}

TEST_F(Console, ReportsGoIntoThePaneOnceItExists) {
  TempProgramDir home;
  LogFileReset(Path("zek.log"));
  wconsole = nullptr;
  sysprintf("before %d\r\n", 1);
  wconsole = console.get();
  sysprintf("after %d\r\n", 2);
  syserror("broken %s", "thing");
  EXPECT_EQ(Pane(), "after 2\r\n*** broken thing\r\n");
  EXPECT_EQ(ReadFileBytes(home.file("zek.log")), "before 1\r\n*** broken thing\r\n");
}

TEST_F(Console, HistoryWalkOnTheInputLine) {
  for (const char* line : {"gridsize", "gridsize 16"}) {
    Type(line);
    Key(VK_RETURN);
  }
  EXPECT_EQ(Line(), "");
  EXPECT_EQ(console->history->count, 2);
  Type("half typed");
  Key(VK_UP);
  EXPECT_EQ(Line(), "gridsize 16");
  EXPECT_EQ(Caret(), 11);
  Key(VK_UP);
  EXPECT_EQ(Line(), "gridsize");
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Line(), "half typed");
  EXPECT_EQ(Caret(), 10);
  // An empty line is not kept; a blank one is, as typed.
  Type("");
  Key(VK_RETURN);
  Type("  ");
  Key(VK_RETURN);
  EXPECT_EQ(console->history->count, 3);
  EXPECT_STREQ(console->history->newest->text, "  ");
}

TEST_F(Console, EnterEchoesTheLine) {
  Type("gridsize 16");
  Key(VK_RETURN);
  EXPECT_NE(Pane().find(">> gridsize 16"), std::string::npos) << Pane();
  EXPECT_EQ(Line(), "");
}

TEST_F(Console, EscapeEmptiesThenHides) {
  SetFocus(console->input->hwnd);
  EXPECT_TRUE(KillAccels);  // no accelerator while the line is typed into
  Type("some text");
  Key(VK_ESCAPE);
  EXPECT_EQ(Line(), "");
  EXPECT_TRUE(IsWindowVisible(console->hwnd));
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(console->hwnd));
  EXPECT_FALSE(KillAccels);
  // Hidden by its close box while typed into, it gives the accelerators back as well.
  CmToggleConsole();
  EXPECT_TRUE(KillAccels);
  SendMessageA(console->hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(console->hwnd));
  EXPECT_FALSE(KillAccels);
  EXPECT_NE(GetFocus(), console->input->hwnd);
}

TEST_F(Console, ToggleShowsFocusesRaisesAndHides) {
  console->ShowWindow(SW_HIDE);
  CmToggleConsole();
  EXPECT_TRUE(console->IsVisible());
  EXPECT_EQ(GetFocus(), console->input->hwnd);
  CmToggleConsole();  // the focus is on it: hidden
  EXPECT_FALSE(IsWindowVisible(console->hwnd));
  console->ShowWindow(SW_MINIMIZE);
  CmToggleConsole();
  EXPECT_TRUE(console->IsVisible());
  EXPECT_EQ(GetFocus(), console->input->hwnd);
  // Visible without the focus: brought to the top and focused, not hidden.
  std::unique_ptr<TCWindow> other = Tool("other");
  SetFocus(other->hwnd);
  CmToggleConsole();
  EXPECT_TRUE(console->IsVisible());
  EXPECT_EQ(GetFocus(), console->input->hwnd);
  EXPECT_EQ(GetTopWindow(frame->clientHwnd()), console->hwnd);
  // F8 on the line toggles as well.
  Key(VK_F8);
  EXPECT_FALSE(IsWindowVisible(console->hwnd));
  KillAllWindows = 1;
  other.reset();
  KillAllWindows = 0;
}

TEST_F(Console, CloseHidesAndSizeLaysOutThePanes) {
  SendMessageA(console->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(IsWindow(console->hwnd));
  EXPECT_FALSE(IsWindowVisible(console->hwnd));
  console->ShowWindow(SW_SHOWNORMAL);
  SendMessageA(console->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(406, 200));
  RECT pane, line;
  GetWindowRect(console->display->hwnd, &pane);
  GetWindowRect(console->input->hwnd, &line);
  MapWindowPoints(nullptr, console->hwnd, (POINT*)&pane, 2);
  MapWindowPoints(nullptr, console->hwnd, (POINT*)&line, 2);
  EXPECT_EQ(pane.left, 3);
  EXPECT_EQ(pane.top, 3);
  EXPECT_EQ(pane.right - pane.left, 400);
  EXPECT_EQ(line.top, pane.bottom);
  EXPECT_EQ(line.bottom - line.top, 20);
  EXPECT_EQ(line.bottom, 197);
  HDC dc = GetDC(console->hwnd);
  HGDIOBJ old = SelectObject(dc, console->font);
  SIZE w;
  GetTextExtentPoint32A(dc, "W", 1, &w);
  SelectObject(dc, old);
  ReleaseDC(console->hwnd, dc);
  ASSERT_GT(w.cx, 0);
  EXPECT_EQ(console->columns, 400 / w.cx);
}

TEST_F(Console, ReleasedSelectionIsCopiedAndTheLineGetsTheFocus) {
  console->Write("Loading zek.cfg\r\nRegistering commands\r\n");
  SendMessageA(console->display->hwnd, EM_SETSEL, 8, 15);
  SendMessageA(console->display->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  std::string copied = data ? (const char*)GlobalLock(data) : "";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, "zek.cfg");
  DWORD start = 0, end = 0;
  SendMessageA(console->display->hwnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, end);
  EXPECT_EQ((int)end, GetWindowTextLengthA(console->display->hwnd));
  EXPECT_EQ(GetFocus(), console->input->hwnd);
  // Page Up on the line scrolls the pane back.
  for (int i = 0; i < 60; i++) console->Writef("line %d\n", i);
  int bottom = (int)SendMessageA(console->display->hwnd, EM_GETFIRSTVISIBLELINE, 0, 0);
  Key(VK_PRIOR);
  EXPECT_LT((int)SendMessageA(console->display->hwnd, EM_GETFIRSTVISIBLELINE, 0, 0), bottom);
}

TEST_F(Console, PanesInTheConsoleColours) {
  set.color_consolebg = RGB(34, 34, 34);
  console->ShowWindow(SW_SHOWNORMAL);
  console->Write("text");
  RedrawWindow(console->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessages();
  RECT r;
  GetClientRect(console->display->hwnd, &r);
  EXPECT_EQ(WindowPixel(console->display->hwnd, r.right - 30, r.bottom - 5), RGB(34, 34, 34));
}

}  // namespace
