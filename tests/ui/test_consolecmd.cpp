// test_consolecmd.cpp -- the console command language: what each kind of line does and prints, the precedence of the
// console's own words, settings and commands, the listings in columns, and Tab completion.
#include "app/zekresp_catalogue.h"
#include "ui/console.h"
#include "app/frame.h"
#include "core/cset.h"
#include "core/setinfo.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>

namespace {

int ran, enablersRun, debugRan;
void TestCommand() { ran++; }
void TestEnabler(int) { enablersRun++; }
void DebugCommand() { debugRan++; }
void HelpCommand() { ran += 100; }

class ConsoleLanguage : public ToolWindows {
protected:
  void SetUp() override {
    ToolWindows::SetUp();
    Cset_Initialize();
    Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
    Ccmd_SetCurrentGroup("Texture");
    Ccmd_Register("TEST_CONSOLE_RUN", TestCommand, TestEnabler);
    // Named like a setting, a console word, and the debugging word.
    Ccmd_Register("group_font_size", TestCommand, nullptr);
    Ccmd_Register("help", HelpCommand, nullptr);
    Ccmd_Register("debug", DebugCommand, nullptr);
    ran = enablersRun = debugRan = 0;
    console = std::make_unique<ZEKConsole>(frame->clientHwnd(), "Console");
    ASSERT_TRUE(console->Create(true));
    wconsole = console.get();
  }
  void TearDown() override {
    wconsole = nullptr;
    KillAllWindows = 1;
    console.reset();
    KillAllWindows = 0;
    Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
    ToolWindows::TearDown();
  }
  // The pane's text after the line is entered, from an empty pane.
  std::string Run(const char* line) {
    SetWindowTextA(console->display->hwnd, "");
    SetWindowTextA(console->input->hwnd, line);
    SendMessageA(console->input->hwnd, WM_KEYDOWN, VK_RETURN, 0);
    return Text(console->display->hwnd);
  }
  static std::string Text(HWND h) {
    int n = GetWindowTextLengthA(h);
    std::string s(n + 1, '\0');
    GetWindowTextA(h, &s[0], n + 1);
    s.resize(n);
    return s;
  }
  std::unique_ptr<ZEKConsole> console;
};

TEST_F(ConsoleLanguage, LinesAndWhatTheyPrint) {
  set.group_font_size = 10;
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"group_font_size", ">> group_font_size (setting)\r\n   \"group_font_size\" = \"10\"\r\n"},
      {"  GROUP_FONT_SIZE   12  ", ">> GROUP_FONT_SIZE   12 (setting)\r\n"},
      {"group_font_size \"\"", ">> group_font_size \"\" (setting)\r\n   \"group_font_size\" = \"12\"\r\n"},
      {"group_font_size \"14\"", ">> group_font_size \"14\" (setting)\r\n"},
      {"", ">> \r\n"},
      {"   ", ">> \r\n"},
      {"no_such_word 3", ">> no_such_word 3\r\n"},
      {"# only a comment", ">> # only a comment\r\nError: Unexpected end of line on line 1\r\n\r\n"},
      {"help nothing", ">> help nothing\r\n   invalid command or setting\r\n\r\n"},
      {"debug", ">> debug (command)\r\n"},  // the command of that name beats the debugging word
      {"g nothing", ">> g nothing\r\nNo group found matching: nothing\r\n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), c.shown) << c.line;
    EXPECT_EQ(Text(console->input->hwnd), "") << c.line;
  }
  EXPECT_EQ(set.group_font_size, 14);
  EXPECT_EQ(debugRan, 1);
  EXPECT_EQ(ran, 0);  // the setting beat the command of its name
}

TEST_F(ConsoleLanguage, CommandsRunWithoutTheEnablersWhileSettingsRunThem) {
  EXPECT_EQ(Run("test_console_run"), ">> test_console_run (command)\r\n");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(enablersRun, 0);
  Run("group_font_size 9");
  EXPECT_EQ(enablersRun, 1);
  EXPECT_EQ(console->history->count, 2);
  EXPECT_STREQ(console->history->newest->text, "group_font_size 9");
}

// A value typed for a setting is checked against the same range table as the settings dialog:
// not a number of the setting's kind is refused with its name and range and changes nothing; a
// number outside the range is taken as the bound, and the line says so. An empty value only shows.
TEST_F(ConsoleLanguage, SettingValuesAreCheckedAgainstTheRangeTable) {
  TempProgramDir home;
  WriteFileBytes(home.file("setinfo.cfg"), "int gl_fog_far { range 0 32768 }\n"
                                            "int gridsize { range 1 256 }\n"
                                            "float face_drag { range 0.0 1.0 }\n");
  SetInfo_Parse("setinfo.cfg");
  set.palette[3] = 0x44, set.palette[4] = 0x55, set.palette[5] = 0x66;
  static const struct {
    const char* line;
    const char* said;    // in the console's answer
    const char* name;
    const char* stored;  // the setting afterwards
  } cases[] = {
      {"gridsize banana", "Setting gridsize refused: \"banana\" is not a whole number (range 1 - 256)\r\n   \"gridsize\" = \"8\"",
       "gridsize", "8"},
      {"gridsize 100000", "Setting gridsize: 100000 is above the largest value 256: 256 is used", "gridsize", "256"},
      {"gridsize 0", "Setting gridsize: 0 is below the least value 1: 1 is used", "gridsize", "1"},
      {"gridsize 1e9", "Setting gridsize refused: \"1e9\" is not a whole number (range 1 - 256)", "gridsize", "8"},
      {"gridsize \"\"", "\"gridsize\" = \"8\"", "gridsize", "8"},
      {"gl_fog_far abc", "Setting gl_fog_far refused: \"abc\" is not a whole number (range 0 - 32768)", "gl_fog_far",
       "1024"},
      {"face_drag abc", "Setting face_drag refused: \"abc\" is not a number (range 0 - 1)", "face_drag", "0.5"},
      {"face_drag 1e9", "Setting face_drag: 1e9 is above the largest value 1: 1 is used", "face_drag", "1.0"},
      {"face_drag 0.25", ">> face_drag 0.25 (setting)\r\n", "face_drag", "0.25"},
      {"color_background abc", "Setting color_background refused: \"abc\" names no colour", "color_background",
       "#010203"},
      {"color_background 1e9", "Setting color_background: \"1e9\" is read as palette colour 1: #445566 is used",
       "color_background", "#445566"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    set.gl_fog_near = 300, set.gl_fog_far = 1024, set.gridsize = 8, set.face_drag = 0.5f;
    set.color_background = RGB(1, 2, 3);
    std::string shown = Run(c.line);
    EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
    char value[64];
    Cset_GetValueString(Cset_FindSet(c.name), value, sizeof value);
    EXPECT_STREQ(value, c.stored);
    EXPECT_EQ(set.gl_fog_near, 300);
  }
}

TEST_F(ConsoleLanguage, HelpClearAndDebugListings) {
  std::string help = Run("help");
  EXPECT_EQ(ran, 0);  // "help" beats the command of that name
  EXPECT_EQ(help, ">> help\r\nConsole commands:\r\n"
                  "   (command)          execute command\r\n"
                  "   (setting) [value]  view or change setting\r\n"
                  "   clear, cls         clear console window\r\n"
                  "   debug              debug menu\r\n"
                  "   group, g [item]    display groups, or items in specified group\r\n"
                  "   help, ? [item]     show this screen, or show help for [item]\r\n\r\n");
  EXPECT_EQ(Run("?"), help.substr(0, 3) + "?" + help.substr(7));
  std::string item = Run("? group_font_size");
  EXPECT_EQ(item, ">> ? group_font_size\r\n\r\n   Group: Group Window\r\n   Value: \"group_font_size\" = \"" +
                      std::to_string(set.group_font_size) + "\"\r\n\r\n");
  std::string command = Run("help TEST_CONSOLE_RUN");
  EXPECT_EQ(command, ">> help TEST_CONSOLE_RUN\r\n\r\n   Group: Texture\r\n   Info: \r\n\r\n");
  SetWindowTextA(console->display->hwnd, "old text");
  SetWindowTextA(console->input->hwnd, "CLS");
  SendMessageA(console->input->hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Text(console->display->hwnd), "\r\n");
  // "debug" with an argument lists; with an unknown one it shows its menu. The command named
  // "debug" is gone again for this.
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  std::string missing = Run("debug setinfo");
  EXPECT_NE(missing.find("Missing setinfo for \"group_font_size\"\r\n"), std::string::npos);
  std::string menu = Run("debug what");
  EXPECT_NE(menu.find("Debug commands:\r\n  cmdimg     list all commands missing toolbar images\r\n"), std::string::npos);
  std::string commands = Run("debug commands");
  EXPECT_NE(commands.find("\r\nTexture\r\n"), std::string::npos);
  EXPECT_NE(commands.find("*** MISSING INFO TEXT ***\r\n"), std::string::npos);
  std::string settings = Run("debug settings");
  EXPECT_NE(settings.find("group_font_size - *** MISSING SETINFO DATA ***\r\n"), std::string::npos);
}

TEST_F(ConsoleLanguage, ColumnsFollowTheConsoleWidth) {
  list<const char*> names;
  for (const char* n : {"alpha", "a_name_of_twenty_one", "beta", "gamma"}) names.append(n);
  struct Case {
    int columns;
    const char* shown;
  } cases[] = {
      // limit 60: cells at 4, 24, 64 ...
      {80, "    alpha               a_name_of_twenty_one\r\n    beta                gamma               \r\n"},
      // fewer than 40 columns: a limit of 20, one name a line
      {30, "    alpha\r\n    a_name_of_twenty_one\r\n    beta\r\n    gamma\r\n"},
  };
  for (const Case& c : cases) {
    SetWindowTextA(console->display->hwnd, "");
    console->columns = c.columns;
    console->display_columns(names);
    EXPECT_EQ(Text(console->display->hwnd), c.shown) << c.columns;
  }
  // Wider than the line buffer: as if it were 210 wide, and a line never outgrows it.
  list<const char*> many;
  for (int i = 0; i < 40; i++) many.append("a_long_setting_name_of_forty_characters_");
  console->columns = 5000;
  SetWindowTextA(console->display->hwnd, "");
  console->display_columns(many);
  std::string shown = Text(console->display->hwnd);
  size_t at = 0, longest = 0;
  for (size_t end; (end = shown.find("\r\n", at)) != std::string::npos; at = end + 2) longest = std::max(longest, end - at);
  EXPECT_LE(longest, 207u);
  EXPECT_GT(longest, 150u);
  names.reset();
  many.reset();
}

TEST_F(ConsoleLanguage, GroupsListSettingsAndCommandsTogether) {
  console->columns = 80;
  std::string groups = Run("group");
  EXPECT_EQ(groups.rfind(">> group\r\nGroups:\r\n    ", 0), 0u) << groups;
  EXPECT_NE(groups.find("Application"), std::string::npos);
  EXPECT_NE(groups.find("Navigation"), std::string::npos);        // commands only
  EXPECT_EQ(groups.find("Texture"), groups.rfind("Texture"));     // both kinds: listed once
  std::string items = Run("g  texture");
  EXPECT_EQ(items.rfind(">> g  texture\r\nGroup Items:\r\n", 0), 0u) << items;
  size_t setting = items.find("stretch_textures"), command = items.find("TEST_CONSOLE_RUN");
  EXPECT_NE(setting, std::string::npos) << items;
  EXPECT_LT(setting, command);  // one list in name order, letter case aside
}

TEST_F(ConsoleLanguage, TabCompletesTheWordAroundTheCaret) {
  console->columns = 80;
  auto tab = [&](const char* line, int caret, int selEnd = -1) {
    SetWindowTextA(console->input->hwnd, line);
    SendMessageA(console->input->hwnd, EM_SETSEL, caret, selEnd < 0 ? caret : selEnd);
    SetWindowTextA(console->display->hwnd, "");
    SendMessageA(console->input->hwnd, WM_KEYDOWN, VK_TAB, 0);
    return Text(console->input->hwnd);
  };
  EXPECT_EQ(tab("group_font_s", 12), "group_font_size");
  EXPECT_EQ(tab("x group_fontXYZ y", 12), "x group_font_size y");  // the prefix left of the caret, the whole word replaced
  EXPECT_EQ(tab("group_font_s", 0, 5), "group_font_s");            // a selection: nothing
  EXPECT_EQ(tab("  ", 2), "  ");                                    // no word left of the caret
  EXPECT_EQ(tab("test_console", 12), "TEST_CONSOLE_RUN");
  // Several settings: the common beginning and the list of them.
  std::string completed = tab("group_", 6);
  EXPECT_EQ(completed.rfind("group_", 0), 0u);
  std::string listing = Text(console->display->hwnd);
  EXPECT_EQ(listing.rfind("Settings:\r\n    ", 0), 0u) << listing;
  EXPECT_NE(listing.find("group_toolbar"), std::string::npos);
  EXPECT_EQ(listing.find("Commands:"), std::string::npos);  // one command matches: not listed
  // Undoable.
  SendMessageA(console->input->hwnd, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(console->input->hwnd), "group_");
}

}  // namespace
