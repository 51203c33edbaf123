// test_menu.cpp -- the Win32 menus built from the records of menu.cfg: items, submenus and
// separators, what the game and renderer flags show, menu texts, and what a faulty file left.
#include "app/menu.h"
#include "app/zekresp_catalogue.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes small menu.cfg texts into a temporary program directory, loads them with Menu_LoadConfig
// and checks the Win32 menus that come out. Load replaces the file and parses it, Menu_Find picks
// a record by name, Menu_Create builds its handle, and Describe flattens that handle into one
// string to compare. The command catalogue, the menu list and the game and renderer settings are
// global, so SetUp and TearDown bring them to a known state around each test.
class MenuTest : public testing::Test {
protected:
  void SetUp() override {
    Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
    Menu_Initialize();
  }
  void TearDown() override {
    Menu_DestroyMenus();
    // The renderer test ends with gl_mode at 1, which would hide SOFT items from a test run after
    // it.
    set.gl_mode = 0;
  }
  menu_s* Load(const std::string& text) {
    WriteFileBytes(home.file("menu.cfg"), text);
    Menu_LoadConfig("menu.cfg");
    return menus;
  }
  TempProgramDir home;
};

// A built menu as text: items joined by "|", submenus in brackets, separators as "-".
std::string Describe(HMENU menu) {
  std::string out;
  int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; i++) {
    if (i) out += "|";
    char text[128] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    // GetMenuItemInfoA overwrites cch with the text length, so the struct is filled afresh for
    // each item.
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR)
      out += "-";
    else
      out += text;
    // An empty submenu still has a handle and shows as "[]".
    if (info.hSubMenu) out += "[" + Describe(info.hSubMenu) + "]";
  }
  return out;
}

}  // namespace

TEST_F(MenuTest, BuildsItemsSubmenusAndSeparators) {
  Load(R"(// the editor's menu
MENU zekmenu {
  SUBMENU "&File" {
    CM_FILENEW
    -
    SUBMENU Recent { recent_files }
    CM_EXIT
  }
  SUBMENU "&Edit" BMP { CM_UNDO }
})");
  menu_s* m = Menu_Find("ZEKMENU");
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(Menu_Create(m));
  EXPECT_EQ(Describe(m->handle), "&File[CM_FILENEW|-|Recent[Recent list empty]|CM_EXIT]|&Edit[CM_UNDO]");
  EXPECT_EQ(GetMenuItemID(GetSubMenu(m->handle, 0), 0), (UINT)Ccmd_GetId("CM_FILENEW"));
}

TEST_F(MenuTest, FlagsChooseGameAndRenderer) {
  Load(R"(MENU zekmenu { SUBMENU Tools {
    CM_FILENEW GAME 2
    CM_FILEOPEN SOFT
    CM_FILESAVE GL
    CM_FILECLOSE SOFT GL
    CM_EXIT
  } })");
  menu_s* m = Menu_Find("zekmenu");
  // For example, Quake with gl_mode 0 drops CM_FILENEW (GAME 2) and CM_FILESAVE (GL alone); SOFT
  // GL together shows under both renderers.
  struct Case {
    game_id_t game;
    int gl;
    const char* items;
  } cases[] = {
      {GAME_QUAKE, 0, "Tools[CM_FILEOPEN|CM_FILECLOSE|CM_EXIT]"},
      {GAME_QUAKE2, 0, "Tools[CM_FILENEW|CM_FILEOPEN|CM_FILECLOSE|CM_EXIT]"},
      {GAME_QUAKE, 1, "Tools[CM_FILESAVE|CM_FILECLOSE|CM_EXIT]"},
  };
  for (const Case& c : cases) {
    GameScope game(c.game);
    set.gl_mode = c.gl;
    // The same record is built again in each pass, so the flags have to be judged at build time,
    // not at load.
    ASSERT_TRUE(Menu_Create(m));
    EXPECT_EQ(Describe(m->handle), c.items) << c.game << " " << c.gl;
  }
}

TEST_F(MenuTest, MenuTextsAndLaterMenusWin) {
  Load(R"(POPUP other { CM_FILENEW }
MENU zekmenu { SUBMENU A { CM_FILENEW } }
MENU zekmenu { SUBMENU B { CM_FILEOPEN } })");
  ccmd_s* open = Ccmd_FindCmd("CM_FILEOPEN");
  // Set after loading and before building: the item takes its text from the command when the menu
  // is created.
  open->menu_text = new char[16];
  strcpy(open->menu_text, "&Open...");
  menu_s* m = Menu_Find("zekmenu");
  ASSERT_TRUE(Menu_Create(m));
  EXPECT_EQ(Describe(m->handle), "B[&Open...]");
  menu_s* popup = Menu_Find("other");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Menu_Create(popup));
  EXPECT_EQ(Describe(popup->handle), "CM_FILENEW");
}

TEST_F(MenuTest, WhatAFaultyFileLeftIsBuilt) {
  struct Case {
    const char* text;
    const char* built;  // "zekmenu" afterwards; null when it has no items
  } cases[] = {
      {"MENU zekmenu { SUBMENU A { CM_FILENEW CM_BOGUS } }", "A[CM_FILENEW|(Invalid menu item)]"},
      {"MENU zekmenu { CM_FILENEW }", nullptr},
      {"MENU zekmenu { SUBMENU A { CM_FILENEW", "A[CM_FILENEW]"},
      {"MENU zekmenu { SUBMENU A { CM_FILENEW GAME", "A[CM_FILENEW]"},
      {"MENU zekmenu { SUBMENU A { CM_FILENEW } } junk", "A[CM_FILENEW]"},
  };
  for (const Case& c : cases) {
    // One fixture serves all cases, so the menus of the previous text must go before the next is
    // loaded.
    Menu_DestroyMenus();
    Menu_Initialize();
    Load(c.text);
    menu_s* m = Menu_Find("zekmenu");
    ASSERT_NE(m, nullptr) << c.text;
    EXPECT_EQ(Menu_Create(m), c.built != nullptr) << c.text;
    if (c.built) {
      EXPECT_EQ(Describe(m->handle), c.built) << c.text;
    }
  }
}

TEST_F(MenuTest, MenusNestedPastTheBoundAreBuiltAsRead) {
  std::string text = "MENU zekmenu ";
  // Ten submenus plus the menu's own brace make the eleven closing braces below.
  for (int i = 0; i < 10; i++) text += "{ SUBMENU L" + std::to_string(i) + " ";
  text += "{ CM_FILENEW ";
  for (int i = 0; i < 11; i++) text += "} ";
  Load(text);
  menu_s* m = Menu_Find("zekmenu");
  ASSERT_TRUE(Menu_Create(m));
  // L7 to L9 stay empty and, like the command, land side by side in L6.
  EXPECT_EQ(Describe(m->handle), "L0[L1[L2[L3[L4[L5[L6[L7[]|L8[]|L9[]|CM_FILENEW]]]]]]]");
}
