// test_menucfg.cpp -- the reader of menu.cfg: the records it keeps (menus, items, submenus,
// separators, flags), the errors it logs with file and line, the nesting bound and a missing file.
#include "core/menucfg.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {

// Fills the action slot of the entries below; the tests look commands up but never run one.
void Nothing() {}

// The only names the reader can resolve in these tests. CM_BOGUS is absent on purpose, to give an
// unknown command.
const ccmd_entry_t commands[] = {
    {"File", "CM_FILENEW", Nothing, nullptr},   {"File", "CM_FILEOPEN", Nothing, nullptr},
    {"File", "CM_FILESAVE", Nothing, nullptr},  {"File", "CM_FILECLOSE", Nothing, nullptr},
    {"File", "CM_EXIT", Nothing, nullptr},      {"Edit", "CM_UNDO", Nothing, nullptr},
};

class MenuConfig : public testing::Test {
protected:
  // Commands are registered before any menu is loaded, because items are tied to their commands by
  // name during reading.
  void SetUp() override {
    Ccmd_Initialize(commands, sizeof commands / sizeof commands[0]);
    Menu_Initialize();
  }
  // The menus hang on a global list, so without this they would still be there in the next test.
  void TearDown() override { Menu_FreeMenus(); }
  // Adds to the menus already loaded and doesn't clear them; a test that loads several texts calls
  // Menu_FreeMenus between them.
  void Load(const std::string& text) {
    WriteFileBytes(home.file("menu.cfg"), text);
    Menu_LoadConfig("menu.cfg");
  }
  // The log grows over a test's loads. An empty string means that nothing was reported so far.
  std::string Log() { return ReadFileBytes(home.file("zek.log")); }
  // As a member, the folder is made before SetUp runs and removed after TearDown.
  TempProgramDir home;
};

// Names come out in a fixed order, whatever order the file used, each with a space in front so
// they can be appended directly to an item.
std::string Flags(unsigned flags) {
  static const struct {
    unsigned bit;
    const char* name;
  } names[] = {{MENU_SOFT, " SOFT"}, {MENU_GL, " GL"}, {MENU_BMP, " BMP"}};
  std::string out;
  for (const auto& n : names)
    if (flags & n.bit) out += n.name;
  // GAME has its own bit beside its number, so a number of 0 would still be shown. The shift binds
  // tighter than the mask: the field is moved down first, then cut to four bits, which makes 17
  // (16 + 1) into 1.
  if (flags & MENU_GAME) out += " GAME " + std::to_string(flags >> MENU_GAME_SHIFT & 15);
  return out;
}

// An item list as text: items joined by "|", a submenu's items in brackets after its caption, a
// separator as "-", a keyword as written, an unknown command as "?", each followed by its flags.
// The list must be a ring whose first item knows the last, and only submenus have a caption.
std::string Describe(const menuitem_s* first) {
  std::string out;
  // An empty list is null, not a ring without items. This also ends the recursion for a submenu
  // that holds nothing, which then reads "A[]".
  if (!first) return out;
  const menuitem_s* item = first;
  const menuitem_s* last = nullptr;
  // The first item is also the end mark of the ring, so the body must run once before the two are
  // compared.
  do {
    if (item != first) out += "|";
    unsigned f = item->flags;
    if (f & MENU_SUBMENU) {
      // ASSERT macros need a function returning void, so this one only records the failure and the
      // next line guards against the null caption itself.
      EXPECT_NE(item->caption, nullptr);
      out += std::string(item->caption ? item->caption : "") + Flags(f) + "[" + Describe(item->sub) + "]";
    } else {
      EXPECT_EQ(item->caption, nullptr);
      // The kind bits are tested before the command, so a null command becomes "?" only for an
      // item that is neither a separator nor a keyword.
      out += f & MENU_SEPARATOR    ? "-"
             : f & MENU_RECENT     ? "recent_files"
             : f & MENU_EXPORTERS  ? "exporters"
             : item->command       ? item->command->name
                                   : "?";
      out += Flags(f);
    }
    last = item;
    item = item->next;
  } while (item && item != first);
  // The walk also stops at null, so a broken chain ends here as a failure and not as a crash.
  EXPECT_EQ(item, first) << out;
  EXPECT_EQ(first->last, last) << out;
  return out;
}

}  // namespace

TEST_F(MenuConfig, ItemsSubmenusSeparatorsAndKeywordsAreKept) {
  Load(R"(// the editor's menu
MENU zekmenu {
  SUBMENU "&File" {
    CM_FILENEW
    -
    SUBMENU Recent { recent_files }
    SUBMENU Export { exporters }
    CM_EXIT
  }
  SUBMENU "&Edit" BMP { CM_UNDO }
})");
  // The name is found whatever its letter case: the file has it in lower case.
  menu_s* m = Menu_Find("ZEKMENU");
  ASSERT_NE(m, nullptr);
  // Kind 1 is a MENU and 2 a POPUP.
  EXPECT_EQ(m->kind, 1);
  EXPECT_EQ(Describe(m->items), "&File[CM_FILENEW|-|Recent[recent_files]|Export[exporters]|CM_EXIT]|&Edit BMP[CM_UNDO]");
  // The item points at the registered entry itself, not at a copy of it.
  EXPECT_EQ(m->items->sub->command, Ccmd_FindCmd("CM_FILENEW"));
  EXPECT_EQ(Log(), "");
}

TEST_F(MenuConfig, FlagsAreKeptOnTheirItems) {
  struct Case {
    const char* text;
    const char* items;  // of "zekmenu"
  } const cases[] = {
      {R"(MENU zekmenu { SUBMENU Tools {
    CM_FILENEW GAME 2
    CM_FILEOPEN SOFT
    CM_FILESAVE GL
    CM_FILECLOSE SOFT GL
    CM_EXIT
  } })",
       "Tools[CM_FILENEW GAME 2|CM_FILEOPEN SOFT|CM_FILESAVE GL|CM_FILECLOSE SOFT GL|CM_EXIT]"},
      {"MENU zekmenu { SUBMENU A gl GAME 3 { - SOFT recent_files BMP } }", "A GL GAME 3[- SOFT|recent_files BMP]"},
      // A later GAME replaces the earlier; the number keeps its low four bits.
      {"MENU zekmenu { SUBMENU A { CM_EXIT GAME 2 GAME 3 CM_UNDO GAME 17 } }", "A[CM_EXIT GAME 3|CM_UNDO GAME 1]"},
  };
  for (const Case& c : cases) {
    // Each case starts without menus, so the one found can only come from its own text.
    Menu_FreeMenus();
    Load(c.text);
    menu_s* m = Menu_Find("zekmenu");
    ASSERT_NE(m, nullptr) << c.text;
    EXPECT_EQ(Describe(m->items), c.items) << c.text;
  }
  // The log is never removed between the cases, so one check at the end covers them all.
  EXPECT_EQ(Log(), "");
}

TEST_F(MenuConfig, PopupsTakeEntriesAndTheLaterOfTwoMenusIsFound) {
  Load(R"(POPUP other { CM_FILENEW }
MENU zekmenu { SUBMENU A { CM_FILENEW } }
MENU zekmenu { SUBMENU B { CM_FILEOPEN } })");
  menu_s* m = Menu_Find("zekmenu");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, 1);
  EXPECT_EQ(Describe(m->items), "B[CM_FILEOPEN]");
  menu_s* popup = Menu_Find("other");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->kind, 2);
  EXPECT_EQ(Describe(popup->items), "CM_FILENEW");
  int count = 0;
  for (menu_s* r = menus; r; r = r->next) count++;
  // The earlier zekmenu is hidden by the later one but stays in the list: two menus and one popup
  // make three records.
  EXPECT_EQ(count, 3);
}

TEST_F(MenuConfig, ErrorsAreLoggedAndWhatWasReadStays) {
  struct Case {
    const char* text;
    // An empty string stands for a menu without items, which is still found by name.
    const char* items;  // of "zekmenu" afterwards
    const char* log;
  } const cases[] = {
      {"MENU zekmenu { SUBMENU A { CM_FILENEW CM_BOGUS } }", "A[CM_FILENEW|?]",
       "*** Menu config: unknown command \"CM_BOGUS\" in file menu.cfg (Line: 1)\r\n"},
      {"MENU zekmenu {\n  SUBMENU A {\n    CM_BOGUS GL\n  }\n}", "A[? GL]",
       "*** Menu config: unknown command \"CM_BOGUS\" in file menu.cfg (Line: 3)\r\n"},
      {"MENU zekmenu { CM_FILENEW }", "",
       "*** Menu config: SUBMENU expected, found \"CM_FILENEW\" in file menu.cfg (Line: 1)\r\n"},
      {"MENU zekmenu {\n SUBMENU A { CM_FILENEW", "A[CM_FILENEW]",
       "*** Menu config: \"}\" expected where file menu.cfg ends (Line: 2)\r\n"},
      {"MENU zekmenu { SUBMENU A { CM_FILENEW GAME", "A[CM_FILENEW]",
       "*** Menu config: GAME's number expected where file menu.cfg ends (Line: 1)\r\n"},
      {"MENU zekmenu { SUBMENU A { CM_FILENEW } }\njunk", "A[CM_FILENEW]",
       "*** Menu config: MENU or POPUP expected, found \"junk\" in file menu.cfg (Line: 2)\r\n"},
      {"MENU zekmenu { SUBMENU A GL [ CM_FILENEW } }", "A[]",
       "*** Menu config: \"{\" after the submenu's caption expected, found \"[\" in file menu.cfg (Line: 1)\r\n"},
      {"MENU zekmenu { SUBMENU A { CM_FILENEW } }\nPOPUP ctx CM_FILEOPEN", "A[CM_FILENEW]",
       "*** Menu config: \"{\" after the menu's name expected, found \"CM_FILEOPEN\" in file menu.cfg (Line: 2)\r\n"},
  };
  for (const Case& c : cases) {
    Menu_FreeMenus();
    // The log is compared whole below, so messages from the case before must be gone.
    std::remove(home.file("zek.log").c_str());
    Load(c.text);
    menu_s* m = Menu_Find("zekmenu");
    ASSERT_NE(m, nullptr) << c.text;
    // An unknown command keeps its place and its flags, and reading goes on. A file that ends
    // early keeps the items read up to there; CM_FILENEW stays, without the GAME flag whose number
    // never came.
    EXPECT_EQ(Describe(m->items), c.items) << c.text;
    EXPECT_EQ(Log(), c.log) << c.text;
  }
}

TEST_F(MenuConfig, DeepNestingIsBoundedAndReported) {
  std::string text = "MENU zekmenu ";
  // Ten submenus, each inside the one before, and a last block for the command make 11 opening
  // braces, matched by the 11 closing ones below.
  for (int i = 0; i < 10; i++) text += "{ SUBMENU L" + std::to_string(i) + " ";
  text += "{ CM_FILENEW ";
  for (int i = 0; i < 11; i++) text += "} ";
  text += "\nPOPUP after { CM_FILEOPEN }";
  Load(text);
  // Several blocks lie past the limit, yet the exact comparison allows only one message.
  EXPECT_EQ(Log(), "*** Menu config: menus nested too deep (8 levels max) in file menu.cfg (Line: 1)\r\n");
  // Past the deepest level, entries join the deepest list.
  ASSERT_NE(Menu_Find("zekmenu"), nullptr);
  // The menu's own block is level 1 and L6's is level 8, the deepest. L7, L8, L9 and CM_FILENEW
  // therefore all land side by side in L6's list, and the three submenus stay empty.
  EXPECT_EQ(Describe(Menu_Find("zekmenu")->items), "L0[L1[L2[L3[L4[L5[L6[L7[]|L8[]|L9[]|CM_FILENEW]]]]]]]");
  // The reader stays in step with the braces: the block after it is read.
  ASSERT_NE(Menu_Find("after"), nullptr);
  EXPECT_EQ(Describe(Menu_Find("after")->items), "CM_FILEOPEN");
}

TEST_F(MenuConfig, MissingFileIsReported) {
  Menu_LoadConfig("settings/none.cfg");
  // The path appears as it was passed in, and there is no line number since nothing was read.
  EXPECT_EQ(Log(), "*** Menu config: Couldn't open settings/none.cfg\r\n");
  EXPECT_EQ(menus, nullptr);
}
