// test_groups.cpp -- the group window under Wine: the groupbar.cfg reader, every group operation's effect on the
// table and on the brushes' group numbers, the saved header after edits, undo of a rename, the
// rows and the current-group frame as drawn, and a double click hiding a group in the plan view.
#include "grouptest.h"
#include "app/zekresp_catalogue.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/zekresp.h"
#include "model/group.h"
#include "model/setbrush.h"
#include "planviewtest.h"
#include "toolkit/wdialog_res.h"
#include "toolkit/wstatus.h"
#include "toolkit/wutil.h"
#include "ui/group.h"
#include "ui/groupmenu.h"
#include "views/xymath.h"
#include "views/xymousecfg.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::string Log(const TempProgramDir& home) { return ReadFileBytes(home.file("zek.log")); }

TEST(GroupBar, ReaderTakesBarLinesAndReportsTheOthers) {
  if (!Ccmd_FindCmd("CM_GROUP_UP")) Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  const int up = Ccmd_GetId("CM_GROUP_UP"), down = Ccmd_GetId("CM_GROUP_DOWN"), add = Ccmd_GetId("CM_GROUP_NEW_GROUP");
  struct {
    const char* text;
    std::vector<int> buttons;
    const char* message;  // the one report, or "" for none
  } const cases[] = {
      {"bar CM_GROUP_NEW_GROUP\nbar Separator\nbar CM_GROUP_UP\n", {add, 0, up}, ""},
      {"# comment\n; another\nBAR cm_group_up\nbar SEPARATOR\n", {up, 0}, ""},
      {"bar CM_GROUP_UP\nbar CM_GROUP_DOWN\nbutton CM_GROUP_NEW_GROUP\nbar CM_GROUP_UP\n", {up, down},
       "settings\\groupbar.cfg line 3: [button] is not a bar line; the rest is not read"},
      {"bar CM_NO_SUCH\nbar CM_GROUP_DOWN\n", {down}, "settings\\groupbar.cfg line 1: no command [CM_NO_SUCH]"},
      {"bar CM_GROUP_UP\nbar\nCM_GROUP_DOWN\n", {up}, "settings\\groupbar.cfg line 2: [bar] is not a bar line; the rest is not read"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TempProgramDir home;
    int buttons[8];
    int n = GroupBar_Parse(c.text, buttons, 8);
    EXPECT_EQ(std::vector<int>(buttons, buttons + n), c.buttons);
    std::string log = FileExists(home.file("zek.log")) ? Log(home) : "";
    if (c.message[0]) {
      EXPECT_NE(log.find(std::string("*** ") + c.message + "\r\n"), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("***"), std::string::npos) << log;
    }
  }
}

TEST_F(GroupWindowTest, ToolbarFromGroupbarAndAMissingFile) {
  EXPECT_EQ(SendMessageA(groupWindow->toolBar->hwnd, TB_BUTTONCOUNT, 0, 0), 5);
  RECT list;
  GetWindowRect(groupWindow->listBox->hwnd, &list);
  MapWindowPoints(nullptr, groupWindow->hwnd, (POINT*)&list, 2);
  EXPECT_EQ(list.top, 26) << "below the 21-pixel tool bar";
  set.group_toolbar = 1;
  MenuCommand(GM_TOOLBAR);
  GetWindowRect(groupWindow->listBox->hwnd, &list);
  MapWindowPoints(nullptr, groupWindow->hwnd, (POINT*)&list, 2);
  EXPECT_EQ(set.group_toolbar, 0);
  EXPECT_EQ(list.top, 5);
  EXPECT_FALSE(IsWindowVisible(groupWindow->toolBar->hwnd));

  DeleteFileA(home->file("settings\\groupbar.cfg").c_str());
  TGroupWindow bare(frame->clientHwnd(), "Groups");
  ASSERT_TRUE(bare.Create(true));
  EXPECT_EQ(SendMessageA(bare.toolBar->hwnd, TB_BUTTONCOUNT, 0, 0), 0);
  EXPECT_NE(Log(*home).find("*** Group Window: Error opening settings\\groupbar.cfg\r\n"), std::string::npos);
  groupWindow = groupWindow == &bare ? nullptr : groupWindow;
}

// Answers the next input box with a text (Cancel for null).
void TypeIntoNextBox(const char* text, std::string* prompt = nullptr) {
  WhenDialogShows([=](HWND d) {
    if (prompt) *prompt = ItemText(d, IDC_INPUT_PROMPT);
    if (text) SetDlgItemTextA(d, IDC_INPUT_EDIT, text);
    PostMessageA(d, WM_COMMAND, text ? IDOK : IDCANCEL, 0);
  });
}

struct ColorAnswer {
  explicit ColorAnswer(COLORREF c) {
    Prompt_SetColorResponder([c](const char*, unsigned long, unsigned long*, unsigned long* chosen) {
      *chosen = c;
      return true;
    });
  }
  ~ColorAnswer() { Prompt_SetColorResponder(nullptr); }
};

// The shipped bar has more buttons than the default width holds in one row: they wrap onto a
// second row, every button stays inside the window and the list starts below the last row.
TEST_F(GroupWindowTest, ShippedToolbarKeepsEveryButtonAtTheDefaultWidth) {
  WriteFileBytes(home->file("settings\\groupbar.cfg"),
                 "bar CM_GROUP_NEW_GROUP\nbar CM_GROUP_NEW_SPACER\nbar CM_GROUP_DELETE\nbar Separator\n"
                 "bar CM_GROUP_ADDSEL\nbar CM_GROUP_SELECTALL\nbar CM_GROUP_SINGLE\nbar CM_GROUP_GOTO\nbar Separator\n"
                 "bar CM_GROUP_VISIBLE\nbar CM_GROUP_COLOR\nbar CM_GROUP_RENAME\nbar Separator\n"
                 "bar CM_GROUP_UP\nbar CM_GROUP_DOWN\n");
  TGroupWindow shipped(frame->clientHwnd(), "Groups");
  shipped.x = 10, shipped.y = 10;
  ASSERT_TRUE(shipped.Create(true));
  PumpMessages();
  EXPECT_EQ(shipped.width, 250);
  HWND bar = shipped.toolBar->hwnd;
  ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 15);
  RECT client, barRect, list;
  GetClientRect(shipped.hwnd, &client);
  GetWindowRect(bar, &barRect);
  MapWindowPoints(nullptr, shipped.hwnd, (POINT*)&barRect, 2);
  GetWindowRect(shipped.listBox->hwnd, &list);
  MapWindowPoints(nullptr, shipped.hwnd, (POINT*)&list, 2);
  for (const char* name : {"CM_GROUP_NEW_GROUP", "CM_GROUP_RENAME", "CM_GROUP_UP", "CM_GROUP_DOWN"}) {
    SCOPED_TRACE(name);
    RECT r;
    ASSERT_TRUE(SendMessageA(bar, TB_GETRECT, Ccmd_GetId(name), (LPARAM)&r));
    MapWindowPoints(bar, shipped.hwnd, (POINT*)&r, 2);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, client.right);
    EXPECT_LE(r.bottom, barRect.bottom);
    EXPECT_LE(r.bottom, list.top) << "the list does not cover the button";
  }
}

TEST_F(GroupWindowTest, EachOperationOnTheFixtureMap) {
  const char* const start = "None:v Walls:v ---:s Floor:h";
  struct {
    const char* name;
    int row;
    int selectBrush;   // -1 for none
    int menuId;
    const char* typed;  // the input box's answer, or null
    std::vector<int> answers;  // message boxes
    const char* table;
    const char* brushes;
    bool modified;
  } const cases[] = {
      {"visible", 1, -1, GM_VISIBLE, nullptr, {}, "None:v Walls:h ---:s Floor:h", "1,3,0,1", true},
      {"show all", 0, -1, GM_SHOW_ALL, nullptr, {}, "None:v Walls:v ---:s Floor:v", "1,3,0,1", true},
      {"hide all", 0, -1, GM_HIDE_ALL, nullptr, {}, "None:h Walls:h ---:s Floor:h", "1,3,0,1", true},
      {"show only", 3, -1, GM_SHOW_ONLY, nullptr, {}, "None:h Walls:h ---:s Floor:v", "1,3,0,1", true},
      {"delete", 1, -1, GM_DELETE, nullptr, {PROMPT_IDOK}, "None:v ---:s Floor:h", "0,2,0,0", true},
      {"delete cancelled", 1, -1, GM_DELETE, nullptr, {PROMPT_IDCANCEL}, start, "1,3,0,1", false},
      {"delete None", 0, -1, GM_DELETE, nullptr, {PROMPT_IDOK}, start, "1,3,0,1", false},
      {"up", 3, -1, GM_MOVE_UP, nullptr, {}, "None:v Walls:v Floor:h ---:s", "1,2,0,1", true},
      {"up from row 1", 1, -1, GM_MOVE_UP, nullptr, {}, start, "1,3,0,1", false},
      {"down", 1, -1, GM_MOVE_DOWN, nullptr, {}, "None:v ---:s Walls:v Floor:h", "2,3,0,2", true},
      {"down from the last row", 3, -1, GM_MOVE_DOWN, nullptr, {}, start, "1,3,0,1", false},
      {"move to, made visible", 3, 2, GM_MOVE_TO, nullptr, {PROMPT_IDYES}, "None:v Walls:v ---:s Floor:v", "1,3,3,1", true},
      {"move to, left hidden", 3, 2, GM_MOVE_TO, nullptr, {PROMPT_IDNO}, start, "1,3,3,1", true},
      {"new group", 0, 0, GM_NEW, "Doors", {}, "None:v Walls:v ---:s Floor:h Doors:v", "4,3,0,1", true},
      {"new group of a taken name", 0, 0, GM_NEW, "Walls", {}, start, "1,3,0,1", false},
      {"new group cancelled", 0, 0, GM_NEW, nullptr, {}, start, "1,3,0,1", false},
      {"new spacer", 0, 0, GM_NEW_SPACER, "===", {}, "None:v Walls:v ---:s Floor:h ===:s", "1,3,0,1", true},
      {"rename", 1, -1, GM_RENAME, "Outer walls", {}, "None:v Outer walls:v ---:s Floor:h", "1,3,0,1", true},
      {"rename cancelled", 1, -1, GM_RENAME, nullptr, {}, start, "1,3,0,1", false},
      // The model counts a change of the current entity as a change of the map.
      {"select all", 1, -1, GM_SELECT_ALL, nullptr, {}, start, "1,3,0,1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Read(FixtureMap()));
    ASSERT_EQ(Table(), start);
    if (c.selectBrush >= 0) Brush(c.selectBrush)->setSelected(true);
    POINT p{5, c.row * (set.group_font_size + 3) + 2};
    groupWindow->listBox->SetTempValues(&p);
    ASSERT_EQ(group_sel_index, c.row);
    m()->modified = 0;
    ScriptedPrompts prompts(c.answers);
    ColorAnswer colour(RGB(1, 2, 3));
    if (c.menuId == GM_NEW || c.menuId == GM_NEW_SPACER || c.menuId == GM_RENAME) TypeIntoNextBox(c.typed);
    MenuCommand(c.menuId);
    EXPECT_EQ(Table(), c.table);
    EXPECT_EQ(Brushes(), c.brushes);
    EXPECT_EQ(m()->modified != 0, c.modified);
    EXPECT_EQ(groupWindow->listBox->GetCount(), m()->groups->count) << "a row per entry";
    if (c.menuId == GM_DELETE && c.row == 0) {
      EXPECT_TRUE(prompts.boxes.empty()) << "None is not offered for deletion";
    }
    if (c.menuId == GM_NEW && c.typed && !strcmp(c.typed, "Doors")) {
      EXPECT_EQ(m()->groups->GetGroupColor(4), RGB(1, 2, 3));
      EXPECT_FALSE(Brush(0)->IsSelected()) << "the selection is dropped unless multi_select";
    }
    if (c.menuId == GM_SELECT_ALL) {
      for (int k = 0; k < 4; k++) EXPECT_EQ(Brush(k)->IsSelected(), k == 0 || k == 3) << k;
    }
  }
}

TEST_F(GroupWindowTest, GotoCentresThePlanViewsOnTheGroup) {
  ASSERT_TRUE(Read(FixtureMap()));
  xy_eye[0] = xy_eye[1] = xy_eye[2] = 999;
  SelectRow(1);
  MenuCommand(GM_GOTO);
  EXPECT_FLOAT_EQ(xy_eye[0], (Brush(0)->center[0] + Brush(3)->center[0]) / 2);
  EXPECT_FLOAT_EQ(xy_eye[2], 32);
  // A group without brushes moves nothing.
  Brush(1)->group = 0;
  SelectRow(3);
  MenuCommand(GM_GOTO);
  EXPECT_FLOAT_EQ(xy_eye[2], 32);
}

// The tool-bar buttons of the commands, enabled as the selected row allows; row 0 cannot be deleted.
TEST_F(GroupWindowTest, EnablersFollowTheSelectedRow) {
  ASSERT_TRUE(Read(FixtureMap()));
  HWND bar = groupWindow->toolBar->hwnd;
  auto enabled = [&](const char* name) { return SendMessageA(bar, TB_ISBUTTONENABLED, Ccmd_GetId(name), 0) != 0; };
  struct {
    int row;
    bool del, up, down;
  } const cases[] = {{-1, false, false, false}, {0, false, false, false}, {1, true, false, true},
                     {2, true, true, true},     {3, true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    SelectRow(c.row);
    EXPECT_EQ(enabled("CM_GROUP_DELETE"), c.del);
    EXPECT_EQ(enabled("CM_GROUP_UP"), c.up);
    EXPECT_EQ(enabled("CM_GROUP_DOWN"), c.down);
  }
  group_menu_state_t s;
  s.index = 0, s.count = 4, s.tempValid = true, s.tempName = "None", s.entryName = "None";
  std::vector<group_menu_item_t> items;
  GroupMenu_Build(s, items);
  bool found = false;
  for (const auto& item : items)
    if (item.id == GM_DELETE) {
      found = true;
      EXPECT_TRUE(item.grey) << item.text;
    }
  EXPECT_TRUE(found);
  // The command runs the same operation as the menu.
  SelectRow(3);
  Ccmd_Execute(Ccmd_GetId("CM_GROUP_UP"));
  EXPECT_EQ(Table(), "None:v Walls:v Floor:h ---:s");
}

TEST(GroupMenu, ItemsForTheRowUnderTheClick) {
  auto ids = [](const group_menu_state_t& s) {
    std::vector<group_menu_item_t> items;
    GroupMenu_Build(s, items);
    std::vector<int> out;
    for (const auto& i : items) out.push_back(i.id);
    return out;
  };
  group_menu_state_t below;  // below the last row, row 2 of 4 selected
  below.index = 2, below.count = 4;
  EXPECT_EQ(ids(below), (std::vector<int>{1, 7, 19, 0, 15, 0, 16, 0, 4, 17, 0, 9, 91, 0, 13}));
  group_menu_state_t spacer = below;
  spacer.tempValid = spacer.tempSpacer = true, spacer.tempName = "---";
  EXPECT_EQ(ids(spacer), (std::vector<int>{1, 7, 19, 0, 15, 0, 16, 0, 4, 17, 0, 3, 5, 6, 0, 9, 91, 13}));
  group_menu_state_t group = below;
  group.index = 1, group.tempValid = true, group.tempName = "Walls", group.entryName = "Walls";
  EXPECT_EQ(ids(group), (std::vector<int>{1, 7, 19, 0, 16, 0, 4, 17, 0, 2, 0, 3, 5, 6, 11, 0, 8, 18, 0, 9, 91, 10,
                                          0, 12, 13}));
}

// The header lines of the saved map show the rename, the colour and the hidden group and nothing
// else; undo brings the old name back.
TEST_F(GroupWindowTest, EditedGroupsSavedAndARenameUndone) {
  std::string text = FixtureMap();
  ASSERT_TRUE(Read(text));
  SelectRow(1);
  groupWindow->listBox->tempValid = true;
  snprintf(groupWindow->listBox->tempName, sizeof(groupWindow->listBox->tempName), "Walls");
  TypeIntoNextBox("Outer walls");
  MenuCommand(GM_RENAME);
  {
    ColorAnswer colour(RGB(10, 20, 30));
    MenuCommand(GM_COLOR);
  }
  MenuCommand(GM_VISIBLE);
  std::string path = home->file("saved.map");
  ASSERT_TRUE(m()->writeMapFile(path.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  std::string saved = ReadFileBytes(path), out;
  for (char ch : saved)
    if (ch != '\r') out += ch;
  std::string expected = std::string(GROUP_HEADER);
  const std::string walls = "\"Walls\" \"200 0 0\" \"1\"";
  expected.replace(expected.find(walls), walls.size(), "\"Outer walls\" \"10 20 30\" \"0\"");
  EXPECT_EQ(out.compare(0, expected.size(), expected), 0) << out;

  map* replacement = nullptr;
  m()->Undo(m(), &replacement);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_STREQ(m()->groups->GetName(1), "Walls");
  EXPECT_EQ(groupWindow->listBox->GetCount(), 4);
}

// A group name takes 63 characters and the terminator, however long the typed text.
TEST_F(GroupWindowTest, NamesAreCutTo63Characters) {
  ASSERT_TRUE(Read(FixtureMap()));
  std::string longName(80, 'n');
  TypeIntoNextBox(longName.c_str());
  ColorAnswer colour(RGB(1, 1, 1));
  SelectRow(0);
  MenuCommand(GM_NEW);
  ASSERT_EQ(m()->groups->count, 5);
  EXPECT_EQ(std::string(m()->groups->GetName(4)), longName.substr(0, 63));
}

TEST_F(GroupWindowTest, TooltipShowsTheWholeInfoText) {
  ccmd_s* c = Ccmd_FindCmd("CM_GROUP_UP");
  ASSERT_TRUE(c);
  std::string info(127, 'i');
  char* saved = c->info_text;
  c->info_text = &info[0];
  NMTTDISPINFOA tip = {};
  memset(tip.szText, 'g', sizeof(tip.szText));
  tip.hdr.hwndFrom = groupWindow->toolBar->hwnd;
  tip.hdr.idFrom = (UINT_PTR)c->id;
  tip.hdr.code = TTN_GETDISPINFOA;
  SendMessageA(groupWindow->hwnd, WM_NOTIFY, 0, (LPARAM)&tip);
  c->info_text = saved;
  ASSERT_TRUE(tip.lpszText);
  EXPECT_EQ(std::string(tip.lpszText), info);
  EXPECT_EQ(tip.szText[79], 'g') << "the tip's own buffer is left alone";
}

// Pixel (x, y) of the list's client area.
COLORREF ListPixel(HWND list, int x, int y) {
  POINT p{x, y};
  ClientToScreen(list, &p);
  RECT w;
  GetWindowRect(list, &w);
  return WindowPixel(list, p.x - w.left, p.y - w.top);
}

// A real map with a group header: each row's colour box, cross or hidden mark, and the frame.
TEST_F(GroupWindowTest, RowsDrawnForARealMap) {
  std::string real = ReadFileBytes(RealDataPath("maps/light_general.map"));
  ASSERT_FALSE(real.empty());
  ASSERT_TRUE(Read(GROUP_HEADER + real));
  ASSERT_EQ(Table(), "None:v Walls:v ---:s Floor:h");
  SelectRow(1);
  UpdateWindow(groupWindow->hwnd);
  RedrawWindow(groupWindow->listBox->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HWND list = groupWindow->listBox->hwnd;
  const int rh = set.group_font_size + 3;
  const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200), grey = RGB(128, 128, 128);
  // Row 1, selected: the colour box in red with its grey frame and a white cross (white stands out
  // more from this red than black), on a red background.
  EXPECT_EQ(ListPixel(list, 1, rh + 1), red);
  EXPECT_EQ(ListPixel(list, 2, rh + 2), grey);
  EXPECT_EQ(ListPixel(list, 3, rh + 3), RGB(255, 255, 255)) << "the cross";
  EXPECT_EQ(ListPixel(list, 60, rh + 5), red) << "selected rows take the group colour as background";
  EXPECT_EQ(ListPixel(list, 30, rh + rh - 1), grey) << "the line under each row";
  // Row 3, hidden: the box filled black inside its frame, blue around it; the background stays.
  EXPECT_EQ(ListPixel(list, 1, 3 * rh + 1), blue);
  EXPECT_EQ(ListPixel(list, 4, 3 * rh + 4), RGB(0, 0, 0));
  EXPECT_EQ(ListPixel(list, 90, 3 * rh + 4), set.color_background);
  // Row 2, a spacer: no colour box.
  EXPECT_EQ(ListPixel(list, 1, 2 * rh + 1), set.color_background);
  // The current group's frame, two pixels just outside the list.
  RECT r;
  GetWindowRect(list, &r);
  POINT corner{r.left - 1, r.top + 20};
  ScreenToClient(groupWindow->hwnd, &corner);
  RECT gw;
  GetWindowRect(groupWindow->hwnd, &gw);
  POINT origin{0, 0};
  ClientToScreen(groupWindow->hwnd, &origin);
  EXPECT_EQ(WindowPixel(groupWindow->hwnd, corner.x + origin.x - gw.left, corner.y + origin.y - gw.top), red);
  EXPECT_EQ(WindowPixel(groupWindow->hwnd, corner.x - 1 + origin.x - gw.left, corner.y + origin.y - gw.top), red);
}

// The contrast ratio of two colours by their relative luminances: 1 to 21.
double ContrastRatio(COLORREF a, COLORREF b) {
  auto luminance = [](COLORREF c) {
    auto linear = [](int v) {
      double x = v / 255.0;
      return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
  };
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// White on the dark and the saturated blues and reds, black on the light colours.
TEST(GroupRows, ContrastColour) {
  const COLORREF white = RGB(255, 255, 255);
  struct {
    COLORREF in, out;
  } const cases[] = {{RGB(99, 79, 127), white}, {RGB(100, 0, 0), white}, {RGB(0, 80, 0), white},
                     {RGB(0, 0, 128), white},   {RGB(0, 0, 255), white}, {RGB(200, 0, 0), white},
                     {RGB(255, 255, 0), 0},     {RGB(128, 128, 128), 0}, {RGB(0, 200, 0), 0},
                     {RGB(255, 255, 255), 0},   {RGB(0, 0, 0), white}};
  for (const auto& c : cases) {
    EXPECT_EQ(Group_ContrastColor(c.in), c.out) << std::hex << c.in;
    EXPECT_GE(ContrastRatio(c.in, Group_ContrastColor(c.in)), 4.5) << std::hex << c.in;
  }
}

// The selected row's name stands out from the bar of its group's colour, whatever that colour:
// the strokes of its letters (not their smoothed edges) have a contrast ratio of at least 4.5 to
// the bar.
TEST_F(GroupWindowTest, TheSelectedRowsNameIsReadableOnItsBar) {
  ASSERT_TRUE(Read(FixtureMap()));
  HWND list = groupWindow->listBox->hwnd;
  const int rh = set.group_font_size + 3;
  for (COLORREF bar : {RGB(0, 0, 128), RGB(0, 0, 255), RGB(160, 0, 0), RGB(255, 255, 0), RGB(170, 170, 170)}) {
    SCOPED_TRACE(std::to_string(GetRValue(bar)) + " " + std::to_string(GetGValue(bar)) + " " + std::to_string(GetBValue(bar)));
    CurrentMap()->groups->SetGroupColor(1, bar);
    SelectRow(1);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    int text = 0, readable = 0;
    for (int y = rh + 1; y < 2 * rh - 1; y++)
      for (int x = 12; x < 60; x++) {
        COLORREF p = ListPixel(list, x, y);
        if (p == bar) continue;
        text++;
        readable += ContrastRatio(p, bar) >= 4.5;
      }
    EXPECT_GT(text, 10) << "the name \"Walls\" is drawn";
    EXPECT_GE(readable, 10);
  }
}

// A brush drawn in the plan view joins the group chosen in the group window, and the status line
// names it; with a point entity current nothing is drawn and the status line says why.
TEST_F(GroupWindowTest, ADrawnBrushSaysWhichGroupItJoined) {
  WriteFileBytes(home->file("settings/zekmouse.cfg"), "1\n1\n{ \"Draw\" { NEWBRUSH LEFT } }\n");
  Mouse_FreeSetups();
  ParseMouse();
  status = new WStatus(frame->hwnd, STATUS_PARTS);
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
  ASSERT_TRUE(MakeTopView(view, frame->clientHwnd(), slots));
  static const struct {
    const char* what;
    int row;          // chosen in the group window
    bool pointEntity; // a light current
    const char* said;
    int group;        // of the new brush, -1 for none drawn
  } cases[] = {
      {"Walls chosen", 1, false, "New brush joined group [Walls]", 1},
      {"None chosen", 0, false, "", 0},
      {"a light current", 1, true, "No brush drawn: [light] is current and holds no brushes; make the world current first",
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Read(FixtureMap() + "{\n\"classname\" \"light\"\n\"origin\" \"300 300 0\"\n}\n"));
    map* m = CurrentMap();
    m->makeGlobalPerform(PM_DESELECT);
    Entity* light = m->entities.prev;
    ASSERT_STREQ(light->classname, "light");
    if (c.pointEntity) m->setCurrentEntity(light);
    SelectRow(c.row);
    status->SetText(STATUS_MESSAGE, "", false);
    const int before = m->world->numobjects;
    auto at = [&](float u, float v) {
      float uv[2] = {u, v};
      POINT p;
      view->ConvertPoint(uv, &p);
      return MAKELPARAM(p.x, p.y);
    };
    PostMessageA(view->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(-200, -200));
    PumpMessages();
    PostMessageA(view->hwnd, WM_MOUSEMOVE, MK_LBUTTON, at(-150, -150));
    PumpMessages();
    PostMessageA(view->hwnd, WM_LBUTTONUP, 0, at(-150, -150));
    PumpMessages();
    EXPECT_EQ(std::string(status->parts[STATUS_MESSAGE].text), c.said);
    EXPECT_EQ(m->world->numobjects, before + (c.group >= 0));
    if (c.group >= 0) {
      EXPECT_EQ(m->world->objects.next->group, c.group);
      EXPECT_TRUE(m->world->objects.next->IsSelected());
    }
  }
  xyWindow = nullptr;
  set.xy_count = 0;
  view.reset();
  delete status;
  status = nullptr;
}

// A double click on a group row hides its brushes in the plan view; on a spacer it changes nothing.
TEST_F(GroupWindowTest, DoubleClickHidesAGroupInThePlanView) {
  set.color_background = RGB(0, 0, 0);
  set.color_foreground = RGB(255, 255, 255);
  set.show_grid = 0;
  set.ghosts_xy = 0;
  set.zero_crosshair = 0;
  set.center_knobs_xy = 0;
  set.show_coordinates = 0;
  set.show_eye = 0;
  set.show_cameras = 0;
  set.scale = 1;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
  ASSERT_TRUE(MakeTopView(view, frame->clientHwnd(), slots));
  ASSERT_TRUE(Read(FixtureMap()));
  xy_eye[0] = 48, xy_eye[1] = 0, xy_eye[2] = 0;
  auto lit = [&](float u, float v) {
    view->RedrawContents();
    Layer work(view->workDC, view->winWidth, view->winHeight);
    xymap_t mp = view->Mapping(xy_eye);
    return work.at(XY_ScreenX(mp, u), XY_ScreenY(mp, v)) != set.color_background;
  };
  // The west edge of the first Walls brush, and of the ungrouped brush, off the axes.
  ASSERT_TRUE(lit(-128, 32));
  ASSERT_TRUE(lit(64, 32));
  SelectRow(1);
  SendMessageA(groupWindow->hwnd, WM_COMMAND, MAKEWPARAM(TZEKGroupListBox::ID, LBN_DBLCLK), 0);
  EXPECT_EQ(Table(), "None:v Walls:h ---:s Floor:h");
  EXPECT_FALSE(Brush(0)->IsDrawable());
  EXPECT_FALSE(lit(-128, 32)) << "Walls hidden";
  EXPECT_TRUE(lit(64, 32));
  SelectRow(2);
  SendMessageA(groupWindow->hwnd, WM_COMMAND, MAKEWPARAM(TZEKGroupListBox::ID, LBN_DBLCLK), 0);
  EXPECT_EQ(Table(), "None:v Walls:h ---:s Floor:h");
  xyWindow = nullptr;
  set.xy_count = 0;
}

// Each redraw of the plan view, full or of the selection only, names the group chosen in the group
// window in status part 3.
TEST_F(GroupWindowTest, ThePlanViewNamesTheChosenGroupInTheStatusBar) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 60, nullptr, nullptr, nullptr, nullptr);
  status = new WStatus(owner, STATUS_PARTS);
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
  ASSERT_TRUE(MakeTopView(view, frame->clientHwnd(), slots));
  ASSERT_TRUE(Read(FixtureMap()));
  auto part = [] { return std::string(status->parts[STATUS_GROUP].text); };
  SelectRow(1);
  view->RedrawContents();
  EXPECT_EQ(part(), "Walls");
  SelectRow(3);
  view->UpdateSelected(false);
  EXPECT_EQ(part(), "Floor");
  xyWindow = nullptr;
  set.xy_count = 0;
  view.reset();
  delete status;
  status = nullptr;
  DestroyWindow(owner);
}

}  // namespace
