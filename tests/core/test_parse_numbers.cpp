// test_parse_numbers.cpp -- name order and number helpers.
#include "core/parse.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

// Digit runs compare by value, so 2 comes before 10 and map01 equals map1. In "x007y" and "x7z"
// the numbers tie and the letters after them decide. Byte 0x80 sorts before "A", as a signed char
// would.
TEST(NameOrder, NaturalOrderTable) {
  struct Case {
    const char *a, *b;
    int result;
  } cases[] = {
      {"color_3dgrid", "color_background", -1}, {"Exporter2", "Exporter10", -1},
      {"Exporter10", "Exporter9", 1},           {"map01", "map1", 0},
      {"CM_A", "cm_a", 0},                       {"a", "", 1},
      {"", "", 0},                               {"", "a", -1},
      {"\x80", "A", -1},                         {"x007y", "x7z", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(compare_strings_int_parts(c.a, c.b), c.result) << c.a << " vs " << c.b;
  EXPECT_EQ(compare_numeric_strings("007", "7"), 0);
  EXPECT_EQ(compare_numeric_strings("000", "0"), 0);
  EXPECT_EQ(compare_numeric_strings("12", "9"), 1);
  // -2 lies outside the usual -1, 0 and 1: the text isn't a number.
  EXPECT_EQ(compare_numeric_strings("a", "9"), -2);
}

TEST(Numbers, RoundingPowersAngles) {
  // Halves round away from zero, on both sides.
  EXPECT_EQ(Q_rint(-2.5f), -3);
  EXPECT_EQ(Q_rint(2.5f), 3);
  EXPECT_EQ(Q_rint(0.49f), 0);
  EXPECT_EQ(Q_rint(0.0f), 0);
  EXPECT_EQ(Q_rint(NAN), 0);
  EXPECT_TRUE(isPowerof2(64));
  EXPECT_FALSE(isPowerof2(0));
  EXPECT_FALSE(isPowerof2(96));
  EXPECT_EQ(nextPowerof2(1), 1);
  // Anything below 1 gives 1, the smallest power.
  EXPECT_EQ(nextPowerof2(-4), 1);
  EXPECT_EQ(nextPowerof2(65), 128);
  float angle = 370;
  EXPECT_FLOAT_EQ(FixOverflow(angle, 360), 10);
  angle = -30;
  // Wraps by one turn: -30 + 360 = 330, as 370 - 360 = 10 above.
  EXPECT_FLOAT_EQ(FixOverflow(angle, 360), 330);
}

TEST(Numbers, FixFloatString) {
  const char* cases[][2] = {{"1.000000", "1.0"}, {"2.500000", "2.5"}, {"0.100000", "0.1"},
                            {"10.000000", "10.0"}, {"3", "3"}, {"4.0", "4.0"}, {"-0.250000", "-0.25"}};
  for (auto& c : cases) {
    char text[32];
    // The text is shortened in place, so the literal is first copied to a writable buffer.
    strcpy(text, c[0]);
    EXPECT_STREQ(FixFloatString(text), c[1]) << c[0];
  }
  EXPECT_EQ(FixFloatString(nullptr), nullptr);
}
