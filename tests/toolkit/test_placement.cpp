// test_placement.cpp -- window placement saved to and restored from zek.ini, profile sections,
// the colour chooser and its shared custom colours, and the editor's fonts.
#include "core/prompt.h"
#include "testsupport.h"
#include "toolkit/placement.h"
#include "toolkit/wprofile.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A standing window as the placement code sees it: a child window with a name.
class Standing : public WindowPlacement {
public:
  // The size grows with the position, so no two windows of an Arrangement match: window i is 101 +
  // 6i wide and 80 + 4i high. Only the name pointer is kept, so the string must outlive the
  // object, as the literals in names do.
  Standing(HWND parent, const char* name, int x, int y) : name_(name) {
    hwnd_ = CreateWindowExA(0, "STATIC", name, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, x, y,
                            100 + x / 10, 80 + y / 10, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~Standing() { DestroyWindow(hwnd_); }
  const char* WP_WindowName() override { return name_; }
  HWND WP_GetHwnd() override { return hwnd_; }

private:
  const char* name_;
  HWND hwnd_;
};

// The position in this array is the window index used throughout the tests: 1 is Group, 4 is 3D, 5
// is Console and 8 is XY_Right.
const char* const names[] = {"Surface", "Group", "Entity", "Texture", "3D",
                             "Console", "XY_Top", "XY_Front", "XY_Right"};

// Holds a parent with nine named children. Member order matters: windows is destroyed before
// parent, so each Standing destroys its own handle while the parent still exists. The pointers in
// list are borrowed from windows and are what the placement calls take.
struct Arrangement {
  TestWindow parent{"placement", 1000, 800};
  std::vector<std::unique_ptr<Standing>> windows;
  std::vector<WindowPlacement*> list;
  Arrangement() {
    parent.Create(true);
    for (int i = 0; i < 9; i++) {
      windows.push_back(std::make_unique<Standing>(parent.hwnd, names[i], 10 + 60 * i, 5 + 40 * i));
      list.push_back(windows.back().get());
    }
  }
  // Names from the top of the sibling order down.
  std::vector<std::string> Stacking() {
    std::vector<std::string> order;
    // The walk covers hidden siblings too, so a window keeps its rank in the result after it has
    // been hidden.
    for (HWND w = GetTopWindow(parent.hwnd); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char text[32];
      GetWindowTextA(w, text, sizeof text);
      order.push_back(text);
    }
    return order;
  }
  // Returns the rectangle the window has when neither minimised nor maximised, so it can be
  // compared while the window is an icon. The length field has to be set before the call.
  RECT Normal(int i) {
    WINDOWPLACEMENT p = {};
    p.length = sizeof p;
    GetWindowPlacement(windows[i]->WP_GetHwnd(), &p);
    return p.rcNormalPosition;
  }
};

// The default -12345 marks a key that is missing from the file.
int Ini(const TempProgramDir& home, const std::string& key) {
  return GetPrivateProfileIntA("Window Placement", key.c_str(), -12345, home.file("settings/zek.ini").c_str());
}

TEST(WindowPlacement, SavedAndRestoredWithShowStateAndStackingOrder) {
  TempProgramDir home;
  // The Windows profile functions create a missing ini file but not its folder.
  CreateDirectoryA(home.file("settings").c_str(), nullptr);
  Arrangement a;
  // The stacking order to keep: the last window made on top, then the rest in their order.
  for (int i = 8; i >= 0; i--)
    SetWindowPos(a.windows[i]->WP_GetHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The loop leaves Surface on top and XY_Right at the bottom. Raising 3D over them makes the
  // stacking order differ from the list order, so a save that just numbered the list would fail.
  SetWindowPos(a.windows[4]->WP_GetHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // One hidden window checks that the show state is stored. Hiding it doesn't change its place
  // among its siblings.
  ShowWindow(a.windows[5]->WP_GetHwnd(), SW_HIDE);
  std::vector<std::string> saved = a.Stacking();
  ASSERT_EQ(saved.front(), "3D");
  ASSERT_EQ(saved.back(), "XY_Right");
  RECT before[9];
  for (int i = 0; i < 9; i++) before[i] = a.Normal(i);

  // Keys are the slot number, the window name and a field name. For Group, created at x 70 and y
  // 45, the height saved as cy is 84.
  WindowPlacement::SaveWindows(3, a.list.data(), 9);
  EXPECT_EQ(Ini(home, "slot3_Console"), 1);
  EXPECT_EQ(Ini(home, "slot3_Console_showCmd"), SW_HIDE);
  EXPECT_EQ(Ini(home, "slot3_Console_cx"), before[5].right - before[5].left);
  EXPECT_EQ(Ini(home, "slot3_XY_Right_zorder"), 8);
  EXPECT_EQ(Ini(home, "slot3_3D_zorder"), 0);
  EXPECT_EQ(Ini(home, "slot3_3D_showCmd"), SW_SHOWNORMAL);
  EXPECT_EQ(Ini(home, "slot3_Group_x"), before[1].left);
  EXPECT_EQ(Ini(home, "slot3_Group_y"), before[1].top);
  EXPECT_EQ(Ini(home, "slot3_Group_cy"), before[1].bottom - before[1].top);
  // Saving slot 3 must leave the other slots without keys.
  EXPECT_EQ(Ini(home, "slot2_Group"), -12345);

  // Scramble everything, then restore.
  for (int i = 0; i < 9; i++) {
    HWND w = a.windows[i]->WP_GetHwnd();
    // Every window gets a new place and size, Console is shown again, and raising them in list
    // order leaves XY_Right on top. Position, visibility and stacking must therefore all come back
    // from the file.
    MoveWindow(w, 300 - 20 * i, 200 + 10 * i, 50, 50, TRUE);
    ShowWindow(w, SW_SHOW);
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  WindowPlacement::LoadWindows(3, a.list.data(), 9);
  for (int i = 0; i < 9; i++) {
    RECT r = a.Normal(i);
    EXPECT_EQ(r.left, before[i].left) << names[i];
    EXPECT_EQ(r.top, before[i].top) << names[i];
    EXPECT_EQ(r.right, before[i].right) << names[i];
    EXPECT_EQ(r.bottom, before[i].bottom) << names[i];
    // IsWindowVisible also looks at the parents, so this check needs the parent window to be
    // shown. Console, index 5, is the only one expected hidden.
    EXPECT_EQ(IsWindowVisible(a.windows[i]->WP_GetHwnd()) != 0, i != 5) << names[i];
  }
  EXPECT_EQ(a.Stacking(), saved);  // all nine ranks, the deepest included
}

TEST(WindowPlacement, UnsavedSlotRestoresWhereTheWindowsAre) {
  TempProgramDir home;
  Arrangement a;
  // Minimising makes the result visible: with nothing saved, loading still brings the window back
  // to its normal state, at the rectangle it had before.
  ShowWindow(a.windows[2]->WP_GetHwnd(), SW_MINIMIZE);
  RECT before = a.Normal(2);
  a.windows[2]->zorder = 4;
  WindowPlacement::LoadWindows(1, a.list.data(), 9);
  EXPECT_FALSE(a.windows[2]->valid);
  EXPECT_EQ(a.windows[2]->zorder, 4);  // the rank held before stays
  EXPECT_FALSE(IsIconic(a.windows[2]->WP_GetHwnd()));
  RECT r = a.Normal(2);
  EXPECT_EQ(r.left, before.left);
  EXPECT_EQ(r.top, before.top);
}

TEST(WindowPlacement, RestoredWindowsStayReachable) {
  TempProgramDir home;
  // Surface lies far off to the upper left with a usable size. Group lies far off to the lower
  // right with a negative width and a height no screen has.
  WriteFileBytes(home.file("settings/zek.ini"),
                 "[Window Placement]\r\n"
                 "slot0_Surface=1\r\nslot0_Surface_showCmd=1\r\nslot0_Surface_x=-60000\r\n"
                 "slot0_Surface_y=-90000\r\nslot0_Surface_cx=200\r\nslot0_Surface_cy=150\r\n"
                 "slot0_Group=1\r\nslot0_Group_showCmd=1\r\nslot0_Group_x=70000\r\n"
                 "slot0_Group_y=80000\r\nslot0_Group_cx=-5\r\nslot0_Group_cy=900000\r\n");
  Arrangement a;
  // A count of 2 restores only Surface and Group, the windows this file has entries for.
  WindowPlacement::LoadWindows(0, a.list.data(), 2);
  // The virtual screen spans all monitors, and its left or top can be negative, so right and
  // bottom are worked out from the origin.
  RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  for (int i = 0; i < 2; i++) {
    RECT r, on;
    GetWindowRect(a.windows[i]->WP_GetHwnd(), &r);
    EXPECT_TRUE(IntersectRect(&on, &r, &screen)) << names[i];
    // The top edge may not lie above the screen, which is stricter than the overlap asked for just
    // before.
    EXPECT_GE(r.top, screen.top) << names[i];
    EXPECT_LE(r.bottom - r.top, screen.bottom - screen.top) << names[i];
    EXPECT_GT(r.right - r.left, 0) << names[i];
  }
  RECT r = a.Normal(0);
  EXPECT_EQ(r.right - r.left, 200);  // a size that fits is kept
}

TEST(WindowPlacement, KeepReachableCases) {
  // At least 32 pixels must stay on screen sideways: the window 100 wide and far to the left ends
  // at -1280 + 32 = -1248, so it starts at -1348. Far right and below it starts at 1280 - 32 and
  // 1024 - 32. Above the screen it moves down to the very top. A width below 16 becomes 16, and a
  // height over the screen's 1024 is cut to it.
  const RECT screen = {-1280, 0, 1280, 1024};
  struct {
    RECT in, out;
  } const cases[] = {
      {{10, 20, 110, 100}, {10, 20, 110, 100}},                 // on screen: unchanged
      {{-1300, 500, -1200, 600}, {-1300, 500, -1200, 600}},     // partly off, still reachable
      {{-5000, -300, -4900, -200}, {-1348, 0, -1248, 100}},     // far left and above
      {{5000, 2000, 5100, 2100}, {1248, 992, 1348, 1092}},      // far right and below
      {{0, 0, -50, 5000}, {0, 0, 16, 1024}},                    // bad sizes
  };
  for (const auto& c : cases) {
    // The function changes the rectangle in place, so it works on a copy of the constant case.
    RECT r = c.in;
    WindowPlacement_KeepReachable(&r, screen);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
}

// ---------------------------------------------------------------- profile, colours, fonts

TEST(Profile, KeysOfOneSection) {
  TempProgramDir home;
  // The relative name is resolved inside the program folder, with its slash turned into a
  // backslash. This works before the settings folder exists; only the writes below need it.
  WProfile p("Recent", "settings/zek.ini");
  EXPECT_EQ(std::string(p.file), home.file("settings") + "\\zek.ini");
  CreateDirectoryA(home.file("settings").c_str(), nullptr);
  EXPECT_TRUE(p.WriteString("file0", "c:\\maps\\a.map"));
  EXPECT_TRUE(p.WriteInt("count", -7));
  char text[64];
  EXPECT_TRUE(p.GetString("file0", text, sizeof text, ""));
  EXPECT_STREQ(text, "c:\\maps\\a.map");
  // The result tells whether any text was obtained: a missing key with an empty default gives
  // false, while a non-empty default counts as text.
  EXPECT_FALSE(p.GetString("missing", text, sizeof text, ""));
  EXPECT_TRUE(p.GetString("missing", text, sizeof text, "fallback"));
  EXPECT_EQ(p.GetInt("count", 3), -7);
  EXPECT_EQ(p.GetInt("missing", 3), 3);
  // Six bytes hold five characters and the closing zero. A cut value still counts as found.
  EXPECT_TRUE(p.GetString("file0", text, 6, ""));  // cut to the buffer
  EXPECT_STREQ(text, "c:\\ma");
  WProfile percent("Odd", "settings/%s%d.ini");  // the name is a name, never a format
  EXPECT_EQ(std::string(percent.file), home.file("settings") + "\\%s%d.ini");
}

TEST(Colors, CustomColoursAreSharedBetweenDialogs) {
  std::vector<std::string> titles;
  // The responder stands in for the system colour chooser, so no dialog opens. A null title is
  // recorded as (system), since a std::string can't be built from null.
  Prompt_SetColorResponder([&](const char* title, unsigned long initial, unsigned long* custom,
                               unsigned long* chosen) {
    titles.push_back(title ? title : "(system)");
    // The title was just added, so a size of 1 means the first dialog. The second one falls
    // through to the checks below.
    if (titles.size() == 1) {
      EXPECT_EQ(initial, RGB(1, 2, 3));
      // The custom colours are static and live as long as the process, so this check has to run
      // before anything else changes slot 3.
      EXPECT_EQ(custom[3], RGB(255, 0, 0));
      custom[3] = RGB(9, 8, 7);  // the user defines a custom colour
      *chosen = RGB(9, 8, 7);
      return true;
    }
    EXPECT_EQ(custom[3], RGB(9, 8, 7));
    *chosen = RGB(0, 0, 0);
    // Returning false acts as Cancel. The black written to chosen must then be ignored, and the
    // second dialog keeps RGB(4, 5, 6).
    return false;
  });
  ColorDialog first(nullptr, RGB(1, 2, 3), "Group Color");
  EXPECT_TRUE(first.Show());
  EXPECT_EQ(first.color, RGB(9, 8, 7));
  ColorDialog second(nullptr, RGB(4, 5, 6), nullptr);
  EXPECT_FALSE(second.Show());
  EXPECT_EQ(second.color, RGB(4, 5, 6));  // Cancel keeps the initial colour
  // The lambda holds a reference to the local titles, so it must be taken out before this test
  // ends. The next test also needs the real chooser.
  Prompt_SetColorResponder(nullptr);
  EXPECT_EQ(titles, (std::vector<std::string>{"Group Color", "(system)"}));
  EXPECT_EQ(ColorDialog::custColors[3], RGB(9, 8, 7));
}

TEST(Colors, TheRealChooserShowsTheTitle) {
  std::string shown;
  // The callback is set up first because Show doesn't return until the dialog closes.
  WhenDialogShows([&](HWND dialog) {
    char text[128];
    GetWindowTextA(dialog, text, sizeof text);
    shown = text;
    // Posting instead of sending lets the callback finish before the dialog handles OK and closes.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  ColorDialog dlg(nullptr, RGB(10, 20, 30), "Entity Color");
  EXPECT_TRUE(dlg.Show());
  EXPECT_EQ(shown, "Entity Color");
  // OK without touching anything returns the colour the dialog was opened with.
  EXPECT_EQ(dlg.color, RGB(10, 20, 30));
}

TEST(Fonts, FixedPitchFacesBecomeOemFonts) {
  // The first three faces are recognised whatever their case. They get the OEM character set and
  // lose the requested width and weight: Courier New asked for 8 and 700 and gets 0 and
  // FW_DONTCARE. Other faces, a null one included, keep what was asked.
  struct {
    const char* face;
    int height, width, weight;
    BYTE charset;
    LONG want_weight, want_width;
  } const cases[] = {
      {"Courier New", -12, 8, 700, OEM_CHARSET, FW_DONTCARE, 0},
      {"FIXEDSYS", -10, 5, 400, OEM_CHARSET, FW_DONTCARE, 0},
      {"terminal", -9, 0, 0, OEM_CHARSET, FW_DONTCARE, 0},
      {"Arial", -12, 8, 700, ANSI_CHARSET, 700, 8},
      {nullptr, 9, 5, 0, ANSI_CHARSET, 0, 5},
  };
  for (const auto& c : cases) {
    HFONT font = GetFont(c.face, c.height, c.width, c.weight);
    ASSERT_NE(font, nullptr);
    LOGFONTA lf;
    // GetObjectA returns the number of bytes it stored, so a full LOGFONTA proves the fields below
    // were filled in.
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), (int)sizeof lf);
    EXPECT_EQ(lf.lfHeight, c.height) << (c.face ? c.face : "null");
    EXPECT_EQ(lf.lfWidth, c.want_width);
    EXPECT_EQ(lf.lfWeight, c.want_weight);
    EXPECT_EQ(lf.lfCharSet, c.charset);
    // The two low bits hold the pitch; the bits above them are the font family and are masked
    // away.
    EXPECT_EQ(lf.lfPitchAndFamily & 3, c.charset == OEM_CHARSET ? FIXED_PITCH : DEFAULT_PITCH);
    EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
    // GetFont hands over a GDI object, and the caller must delete it.
    DeleteObject(font);
  }
}

}  // namespace
