// test_report.cpp -- reporting: exact log bytes, error lines, notices, and how a fatal error ends the program.
#include "core/report.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sys.h"
#include "testsupport.h"
#include <gtest/gtest.h>

// Reads the whole log afresh, so each check compares everything written so far, byte for byte.
// sysprintf and syserror add to zek.log in the program directory, Msgbox goes through the
// responder set with Prompt_SetResponder, and sysfatal uses both before ending the process. The
// fatal tests therefore run in a child process, and the parent judges them by the exit code and
// the files left behind.
static std::string Log(const TempProgramDir& home) { return ReadFileBytes(home.file("zek.log")); }

TEST(Report, LogReceivesExactBytes) {
  TempProgramDir home;
  LogFileReset(Path("zek.log"));
  sysprintf("abc");
  EXPECT_EQ(Log(home), "abc");
  // Unlike sysprintf, this puts "*** " before the text and CR LF after it.
  syserror("Config: couldn't load %s", "x");
  EXPECT_EQ(Log(home), "abc*** Config: couldn't load x\r\n");
  // Binary: a lone LF is not widened and nothing is added.
  sysprintf("%s\n%d", "a", 7);
  EXPECT_EQ(Log(home), "abc*** Config: couldn't load x\r\na\n7");
}

TEST(Report, EmptyTextLeavesLogUntouched) {
  TempProgramDir home;
  sysprintf("%s", "");
  // Empty text doesn't even create the file.
  EXPECT_FALSE(FileExists(home.file("zek.log")));
}

TEST(Report, ResetEmptiesTheLog) {
  TempProgramDir home;
  sysprintf("old");
  LogFileReset(Path("zek.log"));
  EXPECT_EQ(Log(home), "");
}

TEST(Report, LogFollowsTheProgramDirectoryNotTheCurrentOne) {
  TempProgramDir home;
  WriteFileBytes(home.file("sub/x"), "");
  ASSERT_TRUE(Sys_SetCurrentDir(home.file("sub").c_str()));
  sysprintf("here");
  EXPECT_EQ(Log(home), "here");
  EXPECT_FALSE(FileExists(home.file("sub/zek.log")));
}

TEST(Report, MsgboxCutsTextAndHidesOpenMap) {
  TempProgramDir home;
  ScriptedPrompts prompts;
  // Stays -1 if the responder never runs, which the later check for 0 would catch.
  int open_while_up = -1;
  set.map_open = 1;
  Prompt_SetResponder([&](const char* text, const char* caption, unsigned style) {
    prompts.boxes.push_back({text, caption, style});
    // Sampled while the box is up: map_open has to be 0 here and back at 1 once Msgbox returns.
    open_while_up = set.map_open;
    return PROMPT_IDOK;
  });
  std::string long_text(2000, 'm');
  EXPECT_EQ(Msgbox("%s", long_text.c_str()), PROMPT_IDOK);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, std::string(1023, 'm'));
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK");
  EXPECT_EQ(prompts.boxes[0].style, (unsigned)(PROMPT_ICONINFORMATION | PROMPT_OK));
  EXPECT_EQ(open_while_up, 0);
  EXPECT_EQ(set.map_open, 1);
  // The settings are global, so the flag is cleared for the tests that follow.
  set.map_open = 0;
}

TEST(ReportDeathTest, FatalLogsShowsAndExitsNonZero) {
  TempProgramDir home;
  EXPECT_EXIT(
      {
        ScriptedPrompts prompts;
        Prompt_SetResponder([](const char* text, const char* caption, unsigned) {
          // The box's text and caption reach the log as a marker the parent can read.
          LogFileWrite(Path("box.txt"), (std::string(caption) + "|" + text).c_str());
          // Returning closes the box, and sysfatal then goes on to exit.
          return PROMPT_IDOK;
        });
        sysfatal("Couldn't find [%s], quitting...", "c:/q/game.cfg");
      },
      testing::ExitedWithCode(FATAL_EXIT_CODE), "");
  EXPECT_EQ(Log(home), "*** Couldn't find [c:/q/game.cfg], quitting...\r\n");
  // The box gets the bare message, without the log's "*** " and line end.
  EXPECT_EQ(ReadFileBytes(home.file("box.txt")), "ZEK Error...|Couldn't find [c:/q/game.cfg], quitting...");
}

TEST(ReportDeathTest, SecondFatalWhileBoxIsUpWritesNothingMore) {
  TempProgramDir home;
  EXPECT_EXIT(
      {
        Prompt_SetResponder([](const char*, const char*, unsigned) -> int {
          // The nested call must exit at once; showing a box of its own would run this responder
          // again without end.
          sysfatal("second");  // arrives from a message dispatched by the first box
        });
        sysfatal("first %d", 1);
      },
      testing::ExitedWithCode(FATAL_EXIT_CODE), "");
  EXPECT_EQ(Log(home), "*** first 1\r\n");
}
