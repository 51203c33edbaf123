// test_xymath.cpp -- the plan views' arithmetic without a window: mapping both ways, captions,
// scale texts, the cull box, grid steps and label thinning, name font heights, the divisors.
#include "core/settings.h"
#include "views/xymath.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

// Checks pure arithmetic, mostly as tables of inputs and expected results. The geometry tests pass
// scale, eye and window size in an xymap_t, and the text and grid tests pass plain values, so
// neither needs a window or a map. Only the last test goes through the shared settings, and it
// leaves a nonzero scale and grid behind.
TEST(PlanMapping, WindowToWorldAndBack) {
  struct {
    float s, eu, ev;
    int W, H;
    int x, y;
    float u, v;
  } cases[] = {
      {1, 0, 0, 400, 300, 200, 150, 0, 0},
      {1, 0, 0, 400, 300, 0, 0, -200, 150},
      {2, 64, -32, 400, 300, 300, 50, 114, 18},
      {0.25f, 0, 0, 401, 301, 0, 301, -802, -602},
      {1.0f / 16, 1000, 500, 1024, 768, 1024, 768, 1000 + 8192, 500 - 6144},
  };
  // The world point is the eye plus the offset from the window's middle divided by the scale, with
  // v growing upwards. In the third row u = 64 + (300 - 200) / 2 = 114 and v = -32 + (150 - 50) /
  // 2 = 18.
  for (const auto& c : cases) {
    xymap_t m = {c.s, c.eu, c.ev, c.W, c.H};
    float w[3];
    XY_WindowToWorld(m, c.x, c.y, w);
    EXPECT_FLOAT_EQ(w[0], c.u) << c.x << "," << c.y << " at " << c.s;
    EXPECT_FLOAT_EQ(w[1], c.v);
    EXPECT_EQ(w[2], 0);
    int x, y;
    XY_WorldToWindow(m, w, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(PlanMapping, DrawingFormUsesIntegerHalves) {
  // W = 401: the float half is 200.5, the integer half 200.
  xymap_t m = {1, 0, 0, 401, 301};
  float uv[2] = {0, 0};
  int x, y;
  XY_WorldToWindow(m, uv, &x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 150);
  // The two forms can differ by a row: above, 150.5 is cut to 150, while here the integer half 150
  // is counted from the bottom and gives row 151. Fractions are rounded: 200 + 10.6 gives 211.
  EXPECT_EQ(XY_ScreenX(m, 0), 200);
  EXPECT_EQ(XY_ScreenY(m, 0), 301 - 150);
  EXPECT_EQ(XY_ScreenX(m, 10.6f), 211);
  EXPECT_EQ(XY_ScreenY(m, 10.6f), 301 - 161);
  xymap_t half = {0.5f, 100, 100, 400, 300};
  EXPECT_EQ(XY_ScreenX(half, 0), 150);
  EXPECT_EQ(XY_ScreenY(half, 0), 300 - 100);
}

TEST(PlanCaption, FormatsPerViewAndFlip) {
  const struct {
    int type;
    bool flipped;
    const char* text;
  } cases[] = {
      {0, false, "Top   - XY View - [Grid 8 / Scale 100.0%]"},
      {1, false, "Right - YZ View - [Grid 8 / Scale 100.0%]"},
      {2, false, "Front - XZ View - [Grid 8 / Scale 100.0%]"},
      {0, true, "Bottom - XY View - [Grid 8 / Scale 100.0%]"},
      {1, true, "Left   - YZ View - [Grid 8 / Scale 100.0%]"},
      {2, true, "Back   - XZ View - [Grid 8 / Scale 100.0%]"},
  };
  for (const auto& c : cases) {
    char text[256];
    XY_CaptionText(text, sizeof text, c.type, c.flipped, 8, "100.0%");
    EXPECT_STREQ(text, c.text);
  }
  // A text longer than the buffer is cut, never written past it.
  char small[12];
  // The call is told of 8 bytes only: seven characters and the terminator fit, and the x at index
  // 8 shows that nothing was written beyond them.
  memset(small, 'x', sizeof small);
  std::string scale(300, '9');
  XY_CaptionText(small, 8, 0, false, 8, scale.c_str());
  EXPECT_STREQ(small, "Top   -");
  EXPECT_EQ(small[8], 'x');
}

TEST(PlanScaleText, Table) {
  const struct {
    float s;
    const char* text;
  } cases[] = {{1.0f / 16, "1/16"}, {1.0f / 64, "1/64"}, {0.2f, "1/5"}, {0.75f, " 75.0%"}, {0.3f, " 30.0%"},
               {0.15f, " 15.0%"}, {1, "100.0%"}, {16, "1600.0%"}, {0.25f, " 25.0%"}};
  // A whole reciprocal can give a fraction, as 0.2 gives 1/5, yet 0.25 and 1 stay percentages. The
  // number in a percentage is padded to five characters.
  for (const auto& c : cases) {
    char text[32];
    int n = XY_ScaleText(c.s, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.s;
    EXPECT_EQ(n, (int)strlen(c.text));
  }
}

TEST(PlanCull, VisibleBoxAndStrictOverlap) {
  xymap_t m = {2, 100, -50, 401, 300};
  float mins[3], maxs[3];
  XY_VisibleBox(m, 0, 2, 1, mins, maxs);
  EXPECT_FLOAT_EQ(mins[0], 0);  // (401 / 2) / 2 = 100
  EXPECT_FLOAT_EQ(maxs[0], 200);
  EXPECT_FLOAT_EQ(mins[2], -125);
  EXPECT_FLOAT_EQ(maxs[2], 25);
  EXPECT_EQ(mins[1], -8192);
  EXPECT_EQ(maxs[1], 8192);
  const struct {
    float lo[3], hi[3];
    bool seen;
  } boxes[] = {
      {{10, 0, -10}, {20, 10, 0}, true},
      {{200, 0, 0}, {260, 10, 10}, false},      // touches the right edge only
      {{-50, 0, 0}, {0.5f, 10, 10}, true},
      {{10, 8192, 0}, {20, 9000, 10}, false},   // beyond the depth limit
      {{10, -9000, 0}, {20, -8191, 10}, true},
      {{10, 0, 25}, {20, 10, 40}, false},
  };
  for (const auto& b : boxes) EXPECT_EQ(XY_BoxOverlaps(b.lo, b.hi, mins, maxs), b.seen) << b.lo[0] << " " << b.lo[1];
}

TEST(PlanGrid, MajorStepTable) {
  const struct {
    float g, s;
    int major;
  } cases[] = {{8, 1, 64}, {8, 0.25f, 64}, {8, 1.0f / 16, 128}, {8, 0.125f, 64}, {64, 1, 64}, {64, 0.99f, 64},
               {65, 1, 128}, {128, 1, 128}, {129, 1, 256}, {256, 1, 256}, {512, 1, 512}, {513, 1, 1024},
               {64, 1.0f / 64, 1024}, {1, 1.0f / 256, 256}};
  // The rows agree with doubling from 64 until the step reaches the whole part of g / s, with 1024
  // as the limit: 8 at 1/16 needs 128, 64 at 0.99 stays at 64, and 64 at 1/64 would need 4096 but
  // stops at 1024.
  for (const auto& c : cases) EXPECT_EQ(XY_MajorStep(c.g, c.s), c.major) << c.g << " / " << c.s;
}

TEST(PlanGrid, SpansAndLimits) {
  xyspan_t minor = XY_MinorSpan(-150, 150, 8);
  // The span starts one step earlier than it must, since -152 already lies beyond -150, and ends
  // on the last line inside, 18 * 8 = 144.
  EXPECT_EQ(minor.first, -160);
  EXPECT_EQ(minor.last, 144);
  xyspan_t major = XY_MajorSpan(-150, 150, 8, 64);
  EXPECT_EQ(major.first, -192);
  EXPECT_EQ(major.last, 128);
  xyspan_t wide = XY_MinorSpan(-100000, 100000, 64);
  // The limit wins over the grid: 32765 is no multiple of 64.
  EXPECT_EQ(wide.first, -32765);
  EXPECT_EQ(wide.last, 32765);
  xyspan_t wideMajor = XY_MajorSpan(-100000, 100000, 64, 1024);
  EXPECT_EQ(wideMajor.first, -32765);
  EXPECT_EQ(wideMajor.last, 32765);
}

TEST(PlanGrid, LabelThinning) {
  // At scale 1 and major 64 every label stands (k = 0); at 1/4, k = 3: every third.
  for (long p = -640; p <= 640; p += 64) EXPECT_TRUE(XY_LabelShown(p, 64, 1));
  const struct {
    long p;
    bool shown;
  } quarter[] = {{0, true}, {64, false}, {128, false}, {192, true}, {384, true}, {-192, true}, {-64, false}};
  for (const auto& c : quarter) EXPECT_EQ(XY_LabelShown(c.p, 64, 0.25f), c.shown) << c.p;
  // k = 50 / (64 * 0.5) = 1: every label.
  EXPECT_TRUE(XY_LabelShown(64, 64, 0.5f));
}

TEST(PlanNames, FontHeightTable) {
  const struct {
    float s;
    int h;
  } cases[] = {{0.25f, 7}, {0.5f, 7}, {0.58f, 7}, {0.6f, 7}, {0.75f, 9}, {1, 12}, {1.5f, 18}, {4, 18}};
  // The height is 12 times the scale, rounded and held between 7 and 18: 0.58 gives 6.96 and so 7,
  // and 4 stops at 18.
  for (const auto& c : cases) EXPECT_EQ(XY_NameFontHeight(c.s), c.h) << c.s;
}

TEST(PlanSettings, ZeroScaleAndGridAreNoDivisors) {
  set.scale = 0;
  set.gridsize = 0;
  EXPECT_EQ(XY_Scale(), XY_MIN_SCALE);
  EXPECT_EQ(XY_Grid(), 1);
  set.scale = -3;
  EXPECT_EQ(XY_Scale(), XY_MIN_SCALE);
  set.scale = 0.5f;
  set.gridsize = 32;
  EXPECT_EQ(XY_Scale(), 0.5f);
  EXPECT_EQ(XY_Grid(), 32);
}
