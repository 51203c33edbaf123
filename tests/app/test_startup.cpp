// test_startup.cpp -- start-up: the command line and the texture-mode widths.
#include "app/frame.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The fields are all of type int, so there is no padding and memcmp compares just their values.
// Their order must match the initialisers in Current() and in the rows of the options table.
struct Flags {
  int texalpha, single, sin, hl, gl, time, nosplash, colorbits, depthbits;
  bool operator==(const Flags& o) const { return memcmp(this, &o, sizeof o) == 0; }
};

Flags Current() {
  return {cTextureAlpha, singleBuffer, set.sin_mode, set.hl_mode, set.gl_mode,
          timeRender,    nosplash,     cColorBits,   cDepthBits};
}

// The parser's results live in globals, so without this an option of one row would still be set in
// the next. The values 24 and 32 are those the rows expect when no depth option is given, and
// gamedir starts equal to homedir because the rows name only what is appended to it.
void ResetCommandLine() {
  cTextureAlpha = singleBuffer = timeRender = nosplash = 0;
  set.sin_mode = set.hl_mode = set.gl_mode = 0;
  cColorBits = 24, cDepthBits = 32;
  strcpy(set.gamedir, set.homedir);
}

void Parse(std::vector<std::string> args) {
  // The program name takes index 0, as in a real argv. It is inserted before the pointers are
  // collected, since an insertion can move the strings; args then outlives the call that uses the
  // pointers.
  args.insert(args.begin(), "zekedit.exe");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  ParseCommandLine((int)argv.size(), argv.data());
}

}  // namespace

TEST(CommandLine, OptionsTable) {
  TempProgramDir home;
  struct Case {
    std::vector<std::string> args;
    Flags flags;
    std::string gamedir;  // relative to the program directory; empty: unchanged
    int palstep, lump;
  } cases[] = {
      {{}, {0, 0, 0, 0, 0, 0, 0, 24, 32}, "", 3, 16},
      {{"-GL", "-TexAlpha", "-SINGLE"}, {1, 1, 0, 0, 1, 0, 0, 24, 32}, "", 3, 16},
      {{"-s_1"}, {0, 0, 1, 0, 0, 0, 0, 24, 32}, "", 4, 32},
      {{"-v_1"}, {0, 0, 1, 1, 0, 0, 0, 24, 32}, "", 3, 16},
      {{"-time", "-nosplash"}, {0, 0, 0, 0, 0, 1, 1, 24, 32}, "", 3, 16},
      {{"-colorbits", "16", "-depthbits", "24"}, {0, 0, 0, 0, 0, 0, 0, 16, 24}, "", 3, 16},
      {{"-game", "q2"}, {0, 0, 0, 0, 0, 0, 0, 24, 32}, "/q2", 3, 16},
      // The first argument that is not an option ends the scan.
      {{"e1m1.map", "-gl", "-bogus"}, {0, 0, 0, 0, 0, 0, 0, 24, 32}, "", 3, 16},
      {{"-gl", "maps/x.map", "-s_1"}, {0, 0, 0, 0, 1, 0, 0, 24, 32}, "", 3, 16},
  };
  for (const Case& c : cases) {
    ResetCommandLine();
    Parse(c.args);
    // The widths follow from the mode flags, so this must come after Parse. "-s_1" sets sin_mode
    // alone and gives 4 and 32, while "-v_1" sets hl_mode as well and stays at 3 and 16.
    SetTextureModeWidths();
    std::string args;
    for (const std::string& a : c.args) args += a + " ";
    EXPECT_TRUE(Current() == c.flags) << args;
    EXPECT_EQ(std::string(set.gamedir), std::string(set.homedir) + c.gamedir) << args;
    EXPECT_EQ(PALSTEP, c.palstep) << args;
    EXPECT_EQ(LUMP_NAME_LENGTH, c.lump) << args;
  }
  ResetCommandLine();
  // Clearing the flags does not change the widths by itself; they are computed again so that later
  // tests do not inherit those of the last row.
  SetTextureModeWidths();
}

TEST(CommandLineDeathTest, UnknownOrIncompleteOptionIsFatalWithUsage) {
  TempProgramDir home;
  // Letter case matters for some options: "-GAME" is unknown here, while the options table accepts
  // "-GL" and "-SINGLE".
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  } cases[] = {
      {{"-GAME", "q2"}, "ZEK: Unknown option '-GAME'"},
      {{"-gl", "-bogus"}, "ZEK: Unknown option '-bogus'"},
      {{"-game"}, "ZEK: Missing value for option '-game'"},
      {{"-colorbits"}, "ZEK: Missing value for option '-colorbits'"},
  };
  for (const Case& c : cases) {
    // The statement runs in a child process that has to end with FATAL_EXIT_CODE. Nothing it
    // stores in memory reaches this process, so the responder writes the box's text to a file,
    // which is read back below.
    EXPECT_EXIT(
        {
          Prompt_SetResponder([](const char* text, const char*, unsigned) {
            LogFileWrite(Path("box.txt"), text);
            return PROMPT_IDOK;
          });
          Parse(c.args);
        },
        testing::ExitedWithCode(FATAL_EXIT_CODE), "");
    std::string box = ReadFileBytes(home.file("box.txt"));
    EXPECT_EQ(box.substr(0, box.find('\n')), c.first_line);
    EXPECT_NE(box.find("Usage:  zekedit.exe [options] \n\t options are \n-game dirname"), std::string::npos);
    EXPECT_NE(box.find("-nosplash\tHide the splash screen at startup..."), std::string::npos);
    // The file is removed so that a case whose box never appears cannot pass on the text of the
    // case before it.
    std::remove(home.file("box.txt").c_str());
  }
}

TEST(FrameTitle, PiecesByModeAndName) {
  struct Case {
    game_id_t game;
    int sin, hl, gl;
    const char *apptitle, *name, *title;
  } cases[] = {
      {GAME_QUAKE, 0, 0, 0, "", "", "cZEK "},
      {GAME_QUAKE, 0, 0, 0, "", nullptr, "cZEK "},
      {GAME_HEXEN2, 0, 0, 0, "", "", "cZEK Hexen"},
      {GAME_QUAKE2, 0, 0, 1, "", "c:\\maps\\base1.map", "cZEK/II - [c:\\maps\\base1.map]- OpenGL"},
      {GAME_QUAKE2, 1, 0, 0, "", "", "cZEK SiN"},
      {GAME_QUAKE, 1, 1, 0, "Mine ", "x.map", "cZEK HL Mine - [x.map]"},
  };
  // An empty name and a null one both leave out the brackets. When sin and hl are both set the
  // title shows HL alone, as in the last row, and the OpenGL suffix comes after the name.
  for (const Case& c : cases) {
    GameScope game(c.game);
    set.sin_mode = c.sin, set.hl_mode = c.hl, set.gl_mode = c.gl;
    strcpy(set.apptitle, c.apptitle);
    char title[300];
    FormatFrameTitle(title, sizeof title, c.name);
    EXPECT_STREQ(title, c.title);
  }
  // The title stops at 255 characters although the buffer has room for 299 and a terminator, so
  // the limit does not come from the size passed in.
  std::string long_name(400, 'n');
  char title[300];
  FormatFrameTitle(title, sizeof title, long_name.c_str());
  EXPECT_EQ(strlen(title), 255u);
  set.sin_mode = set.hl_mode = set.gl_mode = 0;
  set.apptitle[0] = 0;
}
