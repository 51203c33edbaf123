// test_help.cpp -- the help window and its text channel: shown restored, scrolled to the top and focused; appends
// in call order; the edit kept at small sizes; a close only hides it; the key list read out.
#include "app/zekresp_catalogue.h"
#include "ui/help.h"
#include "ui/helpwindow.h"
#include "app/frame.h"
#include "core/keys.h"
#include "core/zekresp.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Runs a real help window under the fixture's frame and checks it through Win32: caption, edit
// text, scroll position, visibility and focus. Text reaches the window by way of the global
// helpWindow, which SetUp sets once creation has succeeded and TearDown clears before the object
// goes. KillAllWindows is the other shared state: at 0 a close hides the window, at 1 it destroys
// it.
class HelpWindow : public ToolWindows {
protected:
  void SetUp() override {
    ToolWindows::SetUp();
    help = std::make_unique<THelpWindow>(frame->clientHwnd(), "ZEK Help...");
    ASSERT_TRUE(help->Create(false));
    helpWindow = help.get();
  }
  // Order matters: the channel's pointer is cleared before its window dies, and KillAllWindows
  // goes back to 0 so that a close in the next test hides again.
  void TearDown() override {
    helpWindow = nullptr;
    KillAllWindows = 1;
    help.reset();
    KillAllWindows = 0;
    ToolWindows::TearDown();
  }
  std::string Text() {
    int n = GetWindowTextLengthA(help->edit->hwnd);
    // The length leaves out the terminator that GetWindowTextA writes, so the buffer has one extra
    // byte, which the resize drops again; an empty edit gives an empty string.
    std::string s(n + 1, '\0');
    GetWindowTextA(help->edit->hwnd, &s[0], n + 1);
    s.resize(n);
    return s;
  }
  std::string Caption() {
    char text[256] = "";
    GetWindowTextA(help->hwnd, text, sizeof text);
    return text;
  }
  int FirstVisibleLine() { return (int)help->edit->SendMessageA(EM_GETFIRSTVISIBLELINE, 0, 0); }
  static std::string Lines(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "line " + std::to_string(i) + " of a read-out long enough to scroll sideways too\r\n";
    return s;
  }
  std::unique_ptr<THelpWindow> help;
};

TEST_F(HelpWindow, NewTextShowsTheWindowRestoredAtTheTopWithTheFocus) {
  struct Case {
    const char* how;
    int show;  // how the window stands before the text comes
  } cases[] = {{"hidden", SW_HIDE}, {"minimised", SW_MINIMIZE}, {"shown", SW_SHOWNORMAL}};
  for (const Case& c : cases) {
    help->ShowWindow(c.show);
    // Focus starts elsewhere, so the last check shows that the new text brought it to the help
    // window, not that it was there already.
    SetFocus(frame->hwnd);
    std::string text = Lines(200);
    ZEKHelp(c.how, text.c_str());
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(help->hwnd)) << c.how;
    EXPECT_FALSE(IsIconic(help->hwnd)) << c.how;
    EXPECT_EQ(Caption(), c.how);
    EXPECT_EQ(Text(), text) << c.how;
    EXPECT_EQ(FirstVisibleLine(), 0) << c.how;
    EXPECT_EQ(GetScrollPos(help->edit->hwnd, SB_HORZ), 0) << c.how;
    EXPECT_EQ(GetFocus(), help->hwnd) << c.how;
  }
}

TEST_F(HelpWindow, AppendsFollowInCallOrderAndKeepTheCaption) {
  ZEKHelp("Texture List", "Count\tTexture\r\n");
  std::string more = Lines(100);
  // A hundred lines give the edit room to scroll, so the check below would catch an append that
  // followed the text down.
  ZEKHelpAdd(more.c_str());
  ZEKHelpAddV("%i\t%s\r\n", 7, "BRICK1");
  ZEKHelpAddV("%s", "");  // an empty text is dropped
  PumpMessages();
  EXPECT_EQ(Text(), "Count\tTexture\r\n" + more + "7\tBRICK1\r\n");
  EXPECT_EQ(Caption(), "Texture List");
  EXPECT_EQ(FirstVisibleLine(), 0);
  // A new read-out replaces the old one.
  ZEKHelp("Map Info", "Brushes: 3\r\n");
  EXPECT_EQ(Text(), "Brushes: 3\r\n");
  // Before the window exists the channel writes nowhere.
  helpWindow = nullptr;
  ZEKHelp("Gone", "x");
  ZEKHelpAdd("y");
  EXPECT_EQ(Text(), "Brushes: 3\r\n");
}

TEST_F(HelpWindow, EditFillsTheClientAreaButNotBelowElevenPixels) {
  auto editRect = [&] {
    RECT r;
    GetWindowRect(help->edit->hwnd, &r);
    MapWindowPoints(nullptr, help->hwnd, (POINT*)&r, 2);
    return r;
  };
  help->ShowWindow(SW_SHOWNORMAL);
  // Sent without resizing the window, so the layout is judged on the size in the message: 200 x
  // 150 less 10 each way is 190 x 140.
  SendMessageA(help->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150));
  RECT big = editRect();
  EXPECT_EQ(big.right - big.left, 190);
  EXPECT_EQ(big.bottom - big.top, 140);
  struct {
    // One side of 10 or less is enough to leave the edit as it was: 10 x 300 would give it a width
    // of 0.
    int w, h;
  } small[] = {{10, 300}, {300, 10}, {4, 4}};
  for (auto s : small) {
    SendMessageA(help->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(s.w, s.h));
    EXPECT_TRUE(SameRect(editRect(), big)) << s.w << " x " << s.h;
  }
  SendMessageA(help->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(11, 11));
  RECT tiny = editRect();
  EXPECT_EQ(tiny.right - tiny.left, 1);
  EXPECT_EQ(tiny.bottom - tiny.top, 1);
}

TEST_F(HelpWindow, CloseHidesUntilTheProgramExits) {
  ZEKHelp("Help", "text");
  SendMessageA(help->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(IsWindow(help->hwnd));
  EXPECT_FALSE(IsWindowVisible(help->hwnd));
  ZEKHelpAdd(" again");
  EXPECT_TRUE(IsWindowVisible(help->hwnd));
  KillAllWindows = 1;
  // The handle is copied because it is checked after the window is gone.
  HWND h = help->hwnd;
  SendMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(HelpWindow, KeyMappingsListEveryBindingWithItsCommand) {
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  // Ids can be looked up only once the registry is filled, so this follows Ccmd_Initialize. The
  // last entry's 1 stands for no command and must be listed as unknown.
  ACCEL keys[] = {{FVIRTKEY | FNOINVERT, VK_F8, (WORD)Ccmd_GetId("CM_TOGGLE_CONSOLE")},
                  {FVIRTKEY | FNOINVERT | FCONTROL, 'Z', (WORD)Ccmd_GetId("CM_UNDO")},
                  {FVIRTKEY | FNOINVERT, VK_F11, 1}};
  HACCEL table = CreateAcceleratorTableA(keys, 3);
  ASSERT_NE(table, nullptr);
  KBSettings::ShowKeys(table);
  DestroyAcceleratorTable(table);
  EXPECT_EQ(Caption(), "Key Mappings");
  EXPECT_TRUE(IsWindowVisible(help->hwnd));
  std::string text = Text();
  size_t f8 = text.find("F8\r\n\tCM_TOGGLE_CONSOLE");
  size_t undo = text.find("Ctrl+Z\r\n\tCM_UNDO");
  size_t unknown = text.find("F11\r\n\tUnknown Command\r\n\r\n");
  EXPECT_NE(f8, std::string::npos) << text;
  EXPECT_NE(undo, std::string::npos) << text;
  EXPECT_NE(unknown, std::string::npos) << text;
  EXPECT_LT(f8, undo);
  EXPECT_LT(undo, unknown);
  EXPECT_EQ(FirstVisibleLine(), 0);
}

// A command with a menu text is listed by it, as the menu shows it; the list is drawn at once.
TEST_F(HelpWindow, KeyMappingsShowTheMenuTextAndAreDrawnAtOnce) {
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  ccmd_s* undo = Ccmd_FindCmd("CM_UNDO");
  ASSERT_NE(undo, nullptr);
  char label[] = "&Undo...";
  // label lives on this test's stack, so the command's old pointer is put back before the function
  // can return and leave it dangling.
  char* kept = undo->menu_text;
  undo->menu_text = label;
  ACCEL keys[] = {{FVIRTKEY | FNOINVERT | FCONTROL, 'Z', (WORD)undo->id}};
  HACCEL table = CreateAcceleratorTableA(keys, 1);
  help->ShowWindow(SW_HIDE);
  KBSettings::ShowKeys(table);
  DestroyAcceleratorTable(table);
  undo->menu_text = kept;
  EXPECT_EQ(Text().rfind("Ctrl+Z\r\n\tUndo...", 0), 0u) << Text();
  PumpMessages();
  RECT r;
  GetClientRect(help->edit->hwnd, &r);
  HDC dc = GetDC(help->edit->hwnd);
  // The list has one short entry, so the bottom right corner is bare background; glyphs are then
  // the pixels near the top left that differ from it.
  COLORREF background = GetPixel(dc, r.right - 2, r.bottom - 2);
  int inked = 0;
  for (int y = 0; y < 40 && y < r.bottom; y++)
    for (int x = 0; x < 80 && x < r.right; x++) inked += GetPixel(dc, x, y) != background;
  ReleaseDC(help->edit->hwnd, dc);
  EXPECT_GT(inked, 20);
}

}  // namespace
