// test_parse_text.cpp -- text parsing helpers: cursors, trimming, colours, the second token reader, substring search.
#include "core/parse.h"
#include "core/settings.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Runs the text helpers over tables of inputs and compares exact results. The cursor and trim
// helpers take a char** into writable text, so their rows work on a copy and check both the output
// and where the pointer ends up. COM_Parse instead returns the next position and leaves its word
// in the global com_token, which has to be copied before the next call. Parse_Color looks indexed
// colours up in the global set.palette, which its test overwrites and then restores.
TEST(ParseCursor, Quoted) {
  struct Case {
    const char* text;
    // Room in out, terminator included: size 3 keeps "ab" of "abc", yet the cursor still moves
    // past the closing quote.
    int size;
    // 1 only when a closing quote is met on the same line. A failure after an opening quote
    // empties out and stops at the line end or the end of the text; with no opening quote neither
    // out nor the cursor changes.
    int result;
    const char* out;
    const char* rest;  // the text at the cursor afterwards
  } cases[] = {
      {"\"abc\" x", 3, 1, "ab", " x"},
      {"\"abc\" x", 64, 1, "abc", " x"},
      {"\"\"z", 8, 1, "", "z"},
      {"\"abc\nx", 64, 0, "", "\nx"},
      {"\"abc\r\nx", 64, 0, "", "\r\nx"},
      {"\"abc", 64, 0, "", ""},
      {"abc\"", 64, 0, "untouched", "abc\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    char* cursor = &text[0];
    char out[64] = "untouched";
    EXPECT_EQ(Parse_Quoted(&cursor, out, c.size), c.result);
    EXPECT_STREQ(out, c.out);
    EXPECT_STREQ(cursor, c.rest);
  }
}

TEST(ParseCursor, WhiteSpaceLinesAndTrims) {
  char text[] = " \t\r\n\v\fx y";
  char* cursor = text;
  Parse_EatWS(&cursor);
  EXPECT_STREQ(cursor, "x y");

  char lines[] = "one\ntwo";
  cursor = lines;
  Parse_NextLine(&cursor);
  EXPECT_STREQ(cursor, "two");
  // With no further line the cursor stops on the terminator, never beyond it.
  Parse_NextLine(&cursor);
  EXPECT_EQ(*cursor, 0);
  EXPECT_EQ(cursor, lines + strlen(lines));
  // Both a null argument and a pointer to null are accepted and left alone.
  Parse_NextLine(nullptr);
  char* none = nullptr;
  Parse_NextLine(&none);
  EXPECT_EQ(none, nullptr);

  struct Case {
    void (*trim)(char**);
    const char *in, *out;
  } cases[] = {
      {Parse_LTrim, "  a b \t", "a b \t"}, {Parse_RTrim, "  a b \t\r\n", "  a b"},
      {Parse_Trim, " \t a b \n", "a b"},   {Parse_Trim, " \t\n ", ""},
      {Parse_LTrim, "   ", ""},           {Parse_Trim, "", ""},
  };
  for (const Case& c : cases) {
    char buffer[32];
    strcpy(buffer, c.in);
    char* p = buffer;
    c.trim(&p);
    // The pointer must not move: left trimming shifts the text down to the start of the buffer.
    EXPECT_EQ(p, buffer);
    EXPECT_STREQ(buffer, c.out) << "[" << c.in << "]";
  }
  Parse_Trim(nullptr);
  Parse_Trim(&none);
}

TEST(ParseColor, EveryNotation) {
  unsigned char saved[768];
  memcpy(saved, set.palette, sizeof saved);
  // Entry i becomes (i, 7, 255 - i), so a colour taken by index is recognisable: "17" gives (17,
  // 7, 238).
  for (int i = 0; i < 256; i++) set.palette[i * 3] = (unsigned char)i, set.palette[i * 3 + 1] = 7, set.palette[i * 3 + 2] = (unsigned char)(255 - i);
  struct Case {
    const char* text;
    // Red is in the low byte, so #A8D3FF is 0xFFD3A8. Six digits are read as hex even when all are
    // decimal, while "12345" is an index held to 255 and "-5" one held to 0. Components wrap
    // instead: 300 becomes 44, or 0x2C.
    COLORREF colour;
  } cases[] = {
      {"#FF0000", 0x0000FF},   {"FF0000", 0x0000FF},     {"#A8D3FF", 0xFFD3A8},
      {"a8d3ff", 0xFFD3A8},    {"0 255 0", 0x00FF00},     {"300 0 0", 0x00002C},
      {"168 211 255", 0xFFD3A8}, {"12 34", NO_COLOR},      {"-5", MakeColor(0, 7, 255)},
      {"123456", 0x563412},    {"12345", MakeColor(255, 7, 0)}, {"17", MakeColor(17, 7, 238)},
      {"A8D3FFx", NO_COLOR},   {"#A8D3FF ", 0xFFD3A8},    {"green", NO_COLOR},
      {"", NO_COLOR},          {"#", NO_COLOR},           {"99999999999 1 2", MakeColor(255, 1, 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse_Color(c.text), c.colour) << c.text;
  EXPECT_EQ(Parse_Color(nullptr), NO_COLOR);
  memcpy(set.palette, saved, sizeof saved);
}

TEST(ComParse, TokensCommentsAndQuotes) {
  struct Case {
    const char* text;
    // Brackets, braces, apostrophe and colon stand alone, a quote inside a word stays in it, and
    // byte 0xE9 separates words.
    std::vector<std::string> tokens;
  } cases[] = {
      {"  // c\n{key \"v a\"}", {"{", "key", "v a", "}"}},
      {"a(b)c'd:e", {"a", "(", "b", ")", "c", "'", "d", ":", "e"}},
      {"w\"x/y z", {"w\"x/y", "z"}},
      {"\"two\nlines\" \"open", {"two\nlines", "open"}},
      {"a\xE9" "b", {"a", "b"}},
      {"", {}},
      {"// only a comment", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    const char* p = c.text;
    while ((p = COM_Parse(p))) got.push_back(com_token);
    EXPECT_EQ(got, c.tokens);
    EXPECT_TRUE(com_eof);
    EXPECT_STREQ(com_token, "");
  }
  EXPECT_EQ(COM_Parse((const char*)nullptr), nullptr);
  std::string longest(1500, 'q');
  ASSERT_NE(COM_Parse(longest.c_str()), nullptr);
  // An overlong word is cut to 1023 characters, not refused.
  EXPECT_EQ(std::string(com_token), std::string(1023, 'q'));
}

TEST(Stristr, FindsWithoutCase) {
  const char* text = "Light_Flame";
  EXPECT_EQ(stristr(text, "FLAME"), text + 6);
  EXPECT_EQ(stristr(text, ""), text);
  EXPECT_EQ(stristr(text, "light_flame_x"), nullptr);
  EXPECT_EQ(stristr(text, "torch"), nullptr);
  EXPECT_EQ(stristr("", "a"), nullptr);
  // An empty search text is found at the start of any text but an empty one.
  EXPECT_EQ(stristr("", ""), nullptr);
  EXPECT_EQ(stristr((const char*)nullptr, "a"), nullptr);
  EXPECT_EQ(stristr(text, nullptr), nullptr);
}

// The whole text or its beginning, letters without case: a longer or shorter text is no match.
TEST(NoCase, SameTextsAndBeginnings) {
  struct Case {
    const char* text;
    // The beginning looked for in text, so swapping the two changes starts but not same.
    const char* other;
    bool same, starts;
  };
  const Case cases[] = {
      {"Textures/Base", "textures/base", true, true},
      {"textures", "TEXTURES/e1", false, false},
      {"TEXTURES/e1", "textures", false, true},
      {"sky1", "SKY1", true, true},
      {"sky1", "sky2", false, false},
      {"", "", true, true},
      {"wall", "", false, true},
      {"", "wall", false, false},
      {"a.WAL", "a.wal", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameNoCase(c.text, c.other), c.same) << c.text << " / " << c.other;
    EXPECT_EQ(StartsNoCase(c.text, c.other), c.starts) << c.text << " / " << c.other;
  }
}

TEST(Numbers, LimitsOfPowersAndAngles) {
  // Rounding up would need 1 << 31, which an int can't hold, so the result stays at 1 << 30.
  EXPECT_EQ(nextPowerof2((1 << 30) + 1), 1 << 30);
  EXPECT_EQ(nextPowerof2(0x7FFFFFFF), 1 << 30);
  EXPECT_EQ(nextPowerof2(1 << 30), 1 << 30);
  struct Case {
    // The angle is wrapped into 0 up to but not including period: -3.5 with period 1 gives 0.5.
    // For -1e-8 adding 360 would round to 360 itself, hence 0.
    float angle, period, result;
  } cases[] = {
      {720, 360, 0}, {1e30f, 360, std::fmod(1e30f, 360.0f)}, {-1e-8f, 360, 0}, {-720, 360, 0},
      {359.5f, 360, 359.5f}, {-3.5f, 1, 0.5f},
  };
  for (const Case& c : cases) {
    float a = c.angle;
    EXPECT_FLOAT_EQ(FixOverflow(a, c.period), c.result) << c.angle;
    EXPECT_FLOAT_EQ(a, c.result);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, c.period);
  }
  for (float bad : {INFINITY, -INFINITY, NAN}) {
    float a = bad;
    EXPECT_EQ(FixOverflow(a, 360), 0);
    EXPECT_EQ(a, 0);
  }
}
