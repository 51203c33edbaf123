// test_shell.cpp -- the pak file check and the shell's failure reasons.
#include "core/shell.h"
#include "core/prompt.h"
#include "testsupport.h"
#include <gtest/gtest.h>

// Writes small files and checks both VerifyPak's answer and the box it shows: none for a good
// file, exactly one for a bad or missing one. ScriptedPrompts collects the boxes, and a
// TempProgramDir supplies the directory that relative names and expected messages are based on.
// ShellErrorText is a plain lookup from result code to text.
TEST(VerifyPak, HeaderTable) {
  struct Case {
    const char* name;
    // Built with an explicit length, because a literal with zero bytes would otherwise end at the
    // first of them.
    std::string bytes;
    // Needs the four letters in any case plus eight more bytes: 12 pass, 11 fail. The values in
    // those eight bytes don't matter, as the row filled with x shows.
    bool valid;
  } cases[] = {
      {"upper.pak", std::string("PACK\x0c\0\0\0\0\0\0\0", 12), true},
      {"lower.pak", std::string("pack\x0c\0\0\0\0\0\0\0", 12), true},
      {"mixed.pak", "PacK" + std::string(60, 'x'), true},
      {"magic_only.pak", "PACK", false},          // the directory fields are missing
      {"eleven.pak", "PACK" + std::string(7, '\0'), false},
      {"empty.pak", "", false},
      {"short.pak", "PAC", false},
      {"wad.pak", std::string("WAD2\0\0\0\0\0\0\0\0", 12), false},
      {"near.pak", std::string("PACJ\0\0\0\0\0\0\0\0", 12), false},
  };
  TempProgramDir home;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(home.file(c.name), c.bytes);
    ScriptedPrompts prompts;
    EXPECT_EQ(VerifyPak(home.file(c.name).c_str()), c.valid);
    if (c.valid) {
      EXPECT_TRUE(prompts.boxes.empty());
    } else {
      // Stops here if no box came, since the lines below read the first one.
      ASSERT_EQ(prompts.boxes.size(), 1u);
      EXPECT_EQ(prompts.boxes[0].text, "Invalid pak file [" + home.dir() + SysPath("\\") + c.name + "]...");
      EXPECT_EQ(prompts.boxes[0].caption, "ZEK Loader");
      EXPECT_EQ(prompts.boxes[0].style, (unsigned)(PROMPT_OK | PROMPT_ICONWARNING));
    }
  }
}

TEST(VerifyPak, RelativeNameFollowsTheProgramDirectory) {
  TempProgramDir home;
  WriteFileBytes(home.file("baseq2/pak0.pak"), std::string("PACK\x0c\0\0\0\0\0\0\0", 12));
  ScriptedPrompts prompts;
  EXPECT_TRUE(VerifyPak(SysPath("baseq2\\pak0.pak").c_str()));
  EXPECT_TRUE(prompts.boxes.empty());
}

TEST(VerifyPak, MissingFileNamesTheFullPath) {
  TempProgramDir home;
  ScriptedPrompts prompts;
  // The %s in the name must appear unchanged in the message, so the name can't serve as a format.
  EXPECT_FALSE(VerifyPak("baseq2/100%s.pak"));
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Couldn't find pak file [" + home.dir() + SysPath("\\baseq2\\100%s.pak") + "]...");
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK Loader");
}

TEST(ShellErrorText, EveryDocumentedResult) {
  struct Case {
    // Several codes share a text, and codes without one of their own, such as 31 and -1, give
    // "unknown error".
    long long result;
    const char* text;
  } cases[] = {
      {0, "Out of memory"}, {8, "Out of memory"}, {2, "File not found"}, {3, "Path not found"},
      {5, "Access Denied / Sharing violation"}, {26, "Access Denied / Sharing violation"},
      {11, "Invalid executable file"}, {32, "DLL not found"}, {31, "unknown error"}, {-1, "unknown error"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ShellErrorText(c.result), c.text) << c.result;
}
