// test_palette.cpp -- the game palette file: plain and JASC forms, short and bad files, clamping, gamma.
#include "app/gamesetup.h"
#include "core/report.h"
#include "core/settings.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// 256 lines "i 255-i i/2" (optionally after a JASC header), with `count` entries.
std::string PaletteText(int count, const char* header = "") {
  std::string text = header;
  for (int i = 0; i < count; i++)
    text += std::to_string(i) + " " + std::to_string(255 - i) + " " + std::to_string(i / 2) + "\r\n";
  return text;
}

// The text is taken by value because ReadPaletteText gets a pointer to writable characters. The
// start palette is put back first, so an entry the text does not supply shows its start colour and
// not one left by an earlier read.
void Read(std::string text) {
  SetStartPalette();
  ReadPaletteText(&text[0], "game/quake.pal");
}

bool EntryIs(int i, int r, int g, int b) {
  // An entry is three bytes, red, green and blue in that order, so entry 10 starts at byte 30.
  const unsigned char* p = set.palette + i * 3;
  return p[0] == r && p[1] == g && p[2] == b;
}

}  // namespace

TEST(PaletteFile, PlainAndJascReadTheSameColours) {
  TempProgramDir home;
  Read(PaletteText(256));
  unsigned char plain[768];
  memcpy(plain, set.palette, sizeof plain);
  EXPECT_TRUE(EntryIs(10, 10, 245, 5));
  EXPECT_TRUE(EntryIs(255, 255, 0, 127));
  Read(PaletteText(256, "JASC-PAL\r\n0100\r\n256\r\n"));
  EXPECT_EQ(memcmp(plain, set.palette, sizeof plain), 0);
  EXPECT_EQ(ReadFileBytes(home.file("zek.log")), "");
}

TEST(PaletteFile, ProblemsAreLoggedAndWhatWasReadStays) {
  struct Case {
    std::string text;
    std::string log;
    int entries_read;
  } cases[] = {
      {"", "*** Palette file [game/quake.pal] had no tokens\r\n", 0},
      {"jasc-pal\n", "*** Palette file [game/quake.pal] should have more lines after JASC-PAL\r\n", 0},
      {"JASC-PAL 0100", "*** Palette file [game/quake.pal] should have more lines...\r\n", 0},
      {PaletteText(3), "*** Expecting red palette entry [3] line 4\r\n", 3},
      {PaletteText(3) + "1 2\r\n4 5 6\r\n", "*** Expecting blue palette entry [3] line 4\r\n", 3},
      {PaletteText(2) + "7 x 9\r\n", "*** Expecting green palette entry [2] line 3\r\n", 2},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case keeps the log to that case's own message, which is compared
    // whole.
    TempProgramDir home;
    Read(c.text);
    EXPECT_EQ(ReadFileBytes(home.file("zek.log")), c.log) << c.text.substr(0, 40);
    for (int i = 0; i < c.entries_read; i++) EXPECT_TRUE(EntryIs(i, i, 255 - i, i / 2)) << i;
    // An entry not read keeps its start colour: entry 8 is cyan, entry 9 black.
    if (c.entries_read <= 8) {
      EXPECT_TRUE(EntryIs(8, 0, 255, 255));
    }
    EXPECT_TRUE(EntryIs(9, 0, 0, 0));
  }
}

TEST(PaletteFile, OutOfRangeValuesAreClampedAndLogged) {
  TempProgramDir home;
  // PaletteText(1) is exactly the first line of the full text, so cutting its length leaves
  // entries 1 to 255 behind the replaced entry 0.
  std::string text = "300 -4 128\n" + PaletteText(256).substr(PaletteText(1).size());
  Read(text);
  EXPECT_TRUE(EntryIs(0, 255, 0, 128));
  EXPECT_TRUE(EntryIs(1, 1, 254, 0));
  std::string log = ReadFileBytes(home.file("zek.log"));
  EXPECT_NE(log.find("line 1: value 300 of entry [0] clamped"), std::string::npos) << log;
  EXPECT_NE(log.find("value -4 of entry [0] clamped"), std::string::npos) << log;
}

TEST(PaletteFile, Gamma) {
  SetStartPalette();
  set.gamma = 1.0f;
  // With gamma 1 the formula gives 128.5 / 255.5 * 255 + 0.5 = 128.7, cut to 128, so the grey of
  // entry 1 stays and is also the input of the next step.
  ApplyPaletteGamma();
  EXPECT_TRUE(EntryIs(1, 128, 128, 128));
  set.gamma = 0.5f;
  ApplyPaletteGamma();
  // pow((128 + 0.5) / 255.5, 0.5) * 255 + 0.5 = 181.3
  EXPECT_TRUE(EntryIs(1, 181, 181, 181));
  EXPECT_TRUE(EntryIs(2, 255, 255, 255));
  // pow(0.5 / 255.5, 0.5) * 255 + 0.5 = 11.8: the formula lifts black too.
  EXPECT_TRUE(EntryIs(0, 11, 11, 11)) << (int)set.palette[0];
  set.gamma = 1.0f;
}
