// test_cmdnames.cpp -- the command-name upgrade: whole-word search, the rename table, replacement limits.
#include "zekconv/cmdnames.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the upgrade of old command names from the single steps up to whole texts: finding a name
// in a line, replacing a span, then rewriting complete files. A name is matched in any case and
// must not be followed by another word character. Lines come out with CR LF, and a replacement
// that would make a line longer than 2047 characters is refused and reported while the rest of the
// text is still upgraded. The whole-text tests go through Upgrade, which hands over the messages
// only when the caller asks for them.
std::string Upgrade(const std::string& text, std::string* report = nullptr) {
  std::string messages;
  std::string out = UpgradeCommandNames(text, messages);
  if (report) *report = messages;
  return out;
}

}  // namespace

TEST(FindKeyword, CaseTable) {
  // A rejected place does not end the search: in "CM_UNDO CM_U" the first hit is followed by N, so
  // the name is found at 8. In "CM_MCM_MB" the search must go back to the C at 4 after the first
  // four characters have matched.
  struct Case {
    const char* line;
    const char* keyword;
    bool found;
    size_t position;
  } cases[] = {
      {"CM_0", "CM_0", true, 0},
      {"cm_0", "CM_0", true, 0},
      {"  Cm_U x", "CM_U", true, 2},
      {"XCM_0", "CM_0", true, 1},          // word characters before a name do not matter
      {"CM_00", "CM_0", false, 0},         // one after it does
      {"CM_M10", "CM_M1", false, 0},
      {"CM_M10", "CM_M10", true, 0},
      {"CM_M1;", "CM_M1", true, 0},
      {"CM_UNDO", "CM_U", false, 0},
      {"CM_UNDO CM_U", "CM_U", true, 8},
      {"CM_HIT0", "CM_0", false, 0},
      {"a,CM_B", "CM_B", true, 2},
      {"CM_", "CM_B", false, 0},            // the line ends inside the keyword
      {"", "CM_B", false, 0},
      {"CM_MCM_MB", "CM_MB", true, 4},
  };
  for (const Case& c : cases) {
    // 99 is not a position in these lines, so a search that reports success without setting the
    // position fails below.
    size_t position = 99, length = 0;
    bool found = FindKeyword(c.line, c.keyword, &position, &length);
    EXPECT_EQ(found, c.found) << c.line << " / " << c.keyword;
    if (found && c.found) {
      EXPECT_EQ(position, c.position) << c.line << " / " << c.keyword;
      EXPECT_EQ(length, strlen(c.keyword));
    }
  }
}

TEST(RenameTable, EveryOldNameInAnyCaseBecomesItsNewName) {
  // ASSERT, so a table of another size stops the test at once; adding a pair means changing this
  // count too.
  ASSERT_EQ(cmd_renames_count, 43u);
  for (size_t i = 0; i < cmd_renames_count; i++) {
    const cmdrename_t& pair = cmd_renames[i];
    std::string lower = pair.old_name;
    // tolower is only defined for unsigned char values and EOF, hence the cast.
    for (char& c : lower) c = (char)tolower((unsigned char)c);
    EXPECT_EQ(Upgrade(std::string("key ") + pair.old_name + "\n"), std::string("key ") + pair.new_name + "\r\n");
    EXPECT_EQ(Upgrade(lower + "\n"), std::string(pair.new_name) + "\r\n") << lower;
    // New names are left alone, so a second pass changes nothing.
    EXPECT_EQ(Upgrade(std::string(pair.new_name) + "\n"), std::string(pair.new_name) + "\r\n");
  }
}

// Several old names may share one new name, so the table cannot be used backwards.
TEST(RenameTable, RetiredCommandsBecomeTheEditorsNoOp) {
  EXPECT_EQ(Upgrade("CM_FILEPREFERENCES CM_ML CM_MR\n"), "CM_NOOP CM_NOOP CM_NOOP\r\n");
}

TEST(UpgradeCommandNames, LinesTable) {
  // LF and CR LF both come out as CR LF, a CR in the middle of a line is kept, and a last line
  // without an end does not gain one. Names after "//" are renamed like all others. CM_M10 must
  // not be taken for CM_M1 with a 0 behind it.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"cm_0\n", "CM_HIT0\r\n"},
      {"cm_hit0 CM_Hit0\n", "cm_hit0 CM_Hit0\r\n"},
      {"CM_M10 CM_M1;\n", "SelectMap10 SelectMap1;\r\n"},
      {"CM_FILEEXIT2 CM_EDITFLOOR_UP\r\n", "CM_EXIT CM_FLOOR_UP\r\n"},
      {"CTRL Z CM_UNDO\nNONE UP CM_U\n", "CTRL Z CM_UNDO\r\nNONE UP CM_MOVEUP\r\n"},
      {"CM_U CM_U cm_u", "CM_MOVEUP CM_MOVEUP CM_MOVEUP"},  // a last line keeps its missing end
      {"\n\n", "\r\n\r\n"},
      {"a\rb\n", "a\rb\r\n"},
      {"tab\tCM_B\t// CM_F\n", "tab\tCM_BACK\t// CM_FORWARD\r\n"},
  };
  for (const Case& c : cases) {
    std::string report;
    EXPECT_EQ(Upgrade(c.in, &report), c.out) << c.in;
    EXPECT_EQ(report, "");
  }
}

TEST(ReplaceAt, SpanAndLengthLimits) {
  std::string result;
  EXPECT_TRUE(ReplaceAt(2, "a CM_U b", "CM_MOVEUP", 4, result));
  EXPECT_EQ(result, "a CM_MOVEUP b");
  // Position 4 is the end of "abcd"; with a length of 0 this appends.
  EXPECT_TRUE(ReplaceAt(4, "abcd", "x", 0, result));
  EXPECT_EQ(result, "abcdx");
  // The span must lie inside the line: 5 is past the end of 4 characters, 2 + 3 ends at 5, and 0 +
  // 3 exceeds the 2 characters of "ab".
  EXPECT_FALSE(ReplaceAt(5, "abcd", "x", 0, result));
  EXPECT_FALSE(ReplaceAt(2, "abcd", "x", 3, result));
  EXPECT_FALSE(ReplaceAt(0, "ab", "x", 3, result));
  // The result may hold 2047 characters, not 2048.
  std::string line = "CM_U" + std::string(2038, 'x');
  // The line has 4 + 2038 = 2042 characters; taking out 4 and putting in 9 gives exactly 2047.
  EXPECT_TRUE(ReplaceAt(0, line, "CM_MOVEUP", 4, result));
  EXPECT_EQ(result.size(), 2047u);
  // One more character makes the result 2048, which is refused.
  line += 'x';
  EXPECT_FALSE(ReplaceAt(0, line, "CM_MOVEUP", 4, result));
}

TEST(UpgradeCommandNames, TooLongReplacementIsReportedAndTheOtherPairsStillApply) {
  // 2040 characters: CM_U fits (2045), CM_MB after it would not (2049).
  std::string line = "CM_MB CM_U " + std::string(2029, 'x');
  std::string report;
  std::string out = Upgrade(line + "\n", &report);
  EXPECT_EQ(out, "CM_MB CM_MOVEUP " + std::string(2029, 'x') + "\r\n");
  // The message shows the line as it stood when the replacement failed, with CM_U already renamed.
  EXPECT_EQ(report, "Error replacing 'CM_MB' to 'CM_MOVEUP' in line: CM_MB CM_MOVEUP " + std::string(2029, 'x') + "\n");
}

TEST(UpgradeCommandNames, LongLinesStayWhole) {
  // A name across the old 2047-character piece boundary is neither split nor half-matched.
  std::string line = std::string(2044, 'x') + " CM_M10 tail";
  std::string report;
  std::string out = Upgrade(line + "\nCM_U\n", &report);
  // The name starts at offset 2045 and ends beyond 2047. The line is already 2056 characters long,
  // so the longer new name is refused and the line kept, while the short line after it is still
  // upgraded.
  EXPECT_EQ(out, line + "\r\nCM_MOVEUP\r\n");
  EXPECT_EQ(report, "Error replacing 'CM_M10' to 'SelectMap10' in line: " + line + "\n");
}
