// test_texcolor.cpp -- palette maths: nearest entries, flat colours, block reduction, OpenGL images, sky and water
// steps and the shaded colour map.
#include "textures/texcolor.h"
#include "textures/texwindow.h"
#include "app/zek.h"
#include "core/settings.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

// The default step of 3 packs the entries as plain RGB. A larger step leaves the extra bytes of
// each entry as they were, and the four-byte palette test relies on that.
static void SetEntry(unsigned char* palette, int k, int r, int g, int b, int step = 3) {
  palette[k * step] = (unsigned char)r;
  palette[k * step + 1] = (unsigned char)g;
  palette[k * step + 2] = (unsigned char)b;
}

// Entry k becomes grey k, so an index and its channel value are the same number in the
// expectations. It writes the global palette, which keeps its contents after a test, so each test
// that needs the ramp calls this first.
static void GreyGamePalette() {
  for (int k = 0; k < 256; k++) SetEntry(set.palette, k, k, k, k);
}

TEST(PaletteIndex, NearestEntryRules) {
  unsigned char twins[768] = {};
  SetEntry(twins, 5, 50, 60, 70);
  SetEntry(twins, 9, 50, 60, 70);
  EXPECT_EQ(GetPaletteIndex(256, twins, MakeColor(50, 60, 70)), 5);   // first exact match

  // The filler 255 keeps the other entries far away. Entries 1 and 2 both differ from red 15 by 5,
  // so only the tie rule decides.
  unsigned char between[768];
  memset(between, 255, sizeof(between));
  SetEntry(between, 1, 10, 0, 0);
  SetEntry(between, 2, 20, 0, 0);
  EXPECT_EQ(GetPaletteIndex(256, between, MakeColor(15, 0, 0)), 2);   // equally near: the later

  unsigned char grey[768];
  memset(grey, 100, sizeof(grey));
  // All entries tie here, yet black gives 0 while white gives the last index, so black does not
  // follow the later-entry rule.
  EXPECT_EQ(GetPaletteIndex(256, grey, MakeColor(0, 0, 0)), 0);        // no black entry
  EXPECT_EQ(GetPaletteIndex(256, grey, MakeColor(255, 255, 255)), 255);  // equally near: the last
  EXPECT_EQ(GetPaletteIndex(256, nullptr, 0), 0);
  EXPECT_EQ(GetPaletteIndex(0, grey, 0), 0);

  // Entries of four bytes: the fourth byte is skipped.
  unsigned char wide[1024] = {};
  SetEntry(wide, 3, 1, 2, 3, 4);
  EXPECT_EQ(GetPaletteIndex(256, wide, MakeColor(1, 2, 3), 4), 3);
  // The range search may give 0 even when 0 lies outside the range.
  EXPECT_EQ(BestPaletteColor(grey, 0, 0, 0, 1, 254), 0);
  // With every entry an exact match, the search returns the first index of its range.
  EXPECT_EQ(BestPaletteColor(grey, 100, 100, 100, 7, 254), 7);
}

TEST(PaletteIndex, FlatColourOfTheFirst1024Pixels) {
  GreyGamePalette();
  TTextureWindow store;
  // The tail of 200 would pull the average well above 10 if pixels after the first 1024 were
  // counted.
  std::vector<unsigned char> pixels(4096, 200);
  std::fill(pixels.begin(), pixels.begin() + 1024, 10);
  // The result packs two values: the colour in the low 32 bits and its palette index above them.
  unsigned long long flat = store.TranslateColors(256, set.palette, 3, pixels.data(), 4096);
  EXPECT_EQ((COLORREF)(flat & 0xFFFFFFFF), MakeColor(10, 10, 10));
  EXPECT_EQ(flat >> 32, 10u);

  set.flats_like_texture = 0;
  // The expected light follows 127 + index / 2 in whole numbers: 100 gives 177, 255 gives 254 and
  // 0 gives 127.
  struct { unsigned char index; int light; } cases[] = {{100, 177}, {255, 254}, {0, 127}};
  for (const auto& c : cases) {
    std::vector<unsigned char> same(64, c.index);
    flat = store.TranslateColors(256, set.palette, 3, same.data(), 64);
    EXPECT_EQ((COLORREF)(flat & 0xFFFFFFFF), MakeColor(c.light, c.light, c.light)) << (int)c.index;
    EXPECT_EQ(flat >> 32, (unsigned long long)c.light);
  }
  set.flats_like_texture = 1;
}

TEST(AveragePixels, TransparentFullBrightAndCarriedError) {
  GreyGamePalette();
  TTextureWindow store;
  // Scan order matters: the first special pixel settles the result. 245 before 255 returns 245,
  // but 255 before 245 returns -1. A 250 wins outright, although the plain mean of 10, 250 and 20
  // is 93.
  struct { std::vector<unsigned char> block; int result; } cases[] = {
    {{10, 20}, 15},
    {{255, 10}, -1},
    {{10, 30, 255}, -1},
    {{245, 255}, 245},
    {{255, 245}, -1},
    {{10, 250, 20}, 250},
    {{}, -1},
  };
  for (const auto& c : cases) {
    // The error globals carry over between calls, so they are cleared to keep one case from
    // shifting the next.
    d_red = d_green = d_blue = 0;
    memcpy(pixdata, c.block.data(), c.block.size());
    EXPECT_EQ(store.AveragePixels((int)c.block.size()), c.result);
  }

  // Only black, a dark grey of 9 and far colours: the rounding error moves to the next block.
  for (int k = 0; k < 256; k++) SetEntry(set.palette, k, 200, 200, 200);
  SetEntry(set.palette, 0, 0, 0, 0);
  SetEntry(set.palette, 1, 9, 9, 9);
  d_red = d_green = d_blue = 0;
  int results[3];
  // No reset inside this loop: each call must start from the error left by the one before.
  for (int& r : results) {
    pixdata[0] = 0, pixdata[1] = 1;   // average 4
    r = store.AveragePixels(2);
  }
  EXPECT_EQ(results[0], 0);   // 4 -> black, error 4
  EXPECT_EQ(results[1], 1);   // 8 -> 9, error -1
  EXPECT_EQ(results[2], 0);   // 3 -> black, error 3
  EXPECT_EQ(d_red, 3);
  EXPECT_EQ(d_blue, 3);
}

TEST(CalcGLBits, SizesScalesAndResampling) {
  GreyGamePalette();
  TTextureWindow store;
  struct { int w, h, full, gw, gh; float ss, st; } cases[] = {
    {64, 64, 0, 64, 64, 1.0f, 1.0f},
    {96, 200, 0, 128, 128, 4.0f / 3.0f, 0.64f},
    {256, 256, 0, 128, 128, 0.5f, 0.5f},
    {96, 200, 1, 96, 200, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    set.gl_full_res_texture = c.full;
    texInfo_t t;
    t.width = c.w, t.height = c.h;
    t.pixels = new unsigned char[c.w * c.h];
    // Each pixel stores its own column, so through the grey ramp an image byte names the source
    // column it was sampled from. The cap at 254 keeps index 255 out of the picture.
    for (int y = 0; y < c.h; y++)
      for (int x = 0; x < c.w; x++) t.pixels[y * c.w + x] = (unsigned char)(x < 255 ? x : 254);
    store.CalcGLBits(&t, set.palette, 3);
    EXPECT_EQ(t.gl_width, c.gw) << c.w << "x" << c.h;
    EXPECT_EQ(t.gl_height, c.gh);
    // A scale is the image size divided by the texture size, so 96 to 128 gives 4/3 and 200 to 128
    // gives 0.64.
    EXPECT_FLOAT_EQ(t.gl_scale_s, c.ss);
    EXPECT_FLOAT_EQ(t.gl_scale_t, c.st);
    ASSERT_NE(t.gl_image, nullptr);
    // The last column of the image comes from the column trunc(w * x / gw).
    int x = c.gw - 1, sx = (int)((float)c.w * (float)x / (float)c.gw);
    EXPECT_EQ(t.gl_image[x * 3], sx);
    EXPECT_EQ(t.gl_image[((c.gh - 1) * c.gw + x) * 3 + 2], sx);
  }
  set.gl_full_res_texture = 1;

  // Alpha makes each pixel four bytes. Full resolution is on again, so the 2 x 2 picture keeps its
  // size and fills exactly 16 bytes.
  cTextureAlpha = 1;
  texInfo_t t;
  t.width = t.height = 2;
  t.pixels = new unsigned char[4]{1, 2, 3, 4};
  store.CalcGLBits(&t, set.palette, 3);
  EXPECT_EQ(std::vector<unsigned char>(t.gl_image, t.gl_image + 16),
            (std::vector<unsigned char>{1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}));
  cTextureAlpha = 0;
}

TEST(SkyBits, TwoGoldenStepsAndTheOffsetWrap) {
  TTextureWindow store;
  // Front layer on the left (0 transparent), back layer on the right.
  unsigned char* source = new unsigned char[8]{1, 0, 10, 11, 0, 2, 12, 13};
  sky_s sky = {0, 0, source};
  unsigned char out[4] = {};
  // The first step reads the back layer in place and the front one row further on, wrapping. Top
  // left meets front 0, so back 10 shows; top right meets front 2, which covers the back.
  store.CreateSkyBits(2, 2, &sky, out);
  EXPECT_EQ(std::vector<unsigned char>(out, out + 4), (std::vector<unsigned char>{10, 2, 1, 13}));
  EXPECT_EQ(sky.row, 1);   // 3 mod 2
  EXPECT_EQ(sky.col, 1);
  // This call continues from the row and column left by the first, so back pixel 13 moves from
  // bottom right to top left.
  store.CreateSkyBits(2, 2, &sky, out);
  EXPECT_EQ(std::vector<unsigned char>(out, out + 4), (std::vector<unsigned char>{13, 1, 2, 10}));

  std::vector<unsigned char> big(8 * 128, 5), image(4 * 128);
  sky_s tall = {0, 0, big.data()};
  // Each step adds 3, so 43 steps reach 129, just past the height of 128.
  for (int i = 0; i < 43; i++) store.CreateSkyBits(4, 128, &tall, image.data());
  EXPECT_EQ(tall.row, 1);  // 129 - 128
  EXPECT_EQ(tall.col, 1);  // 129 mod 4
  delete[] source;
}

TEST(WaterBits, GoldenStepAndSmallTexturesStayInside) {
  TTextureWindow store;
  unsigned char source[32];
  for (int i = 0; i < 32; i++) source[i] = (unsigned char)i;
  sky_s warp = {0, 0, source};
  unsigned char out[32];
  store.anim_tick = 4;   // rows shift by round(4 sin(2 pi y / 64)): 0, 0, 1, 1
  store.CreateWaterBits(8, 4, &warp, out);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 8; x++) {
      int shift = y < 2 ? 0 : 1;
      // The shift wraps within its row: in row 2 the last pixel comes from column 0, value 16.
      EXPECT_EQ(out[y * 8 + x], source[y * 8 + (x + shift) % 8]) << x << "," << y;
    }

  // Two rows, columns shifted by -4: the rows wrap without reading outside the picture.
  unsigned char guarded[24];
  // The picture sits between two 8-byte guards. A read that strays into them would show up as 238,
  // while real pixels are below 8.
  memset(guarded, 0xEE, sizeof(guarded));
  for (int i = 0; i < 8; i++) guarded[8 + i] = (unsigned char)i;
  sky_s small = {0, 0, guarded + 8};
  store.anim_tick = 8;
  // A shift of -4 is two whole turns of a two-row picture, so the output equals the source.
  store.CreateWaterBits(4, 2, &small, out);
  EXPECT_EQ(std::vector<unsigned char>(out, out + 8),
            (std::vector<unsigned char>{0, 1, 2, 3, 4, 5, 6, 7}));
  store.anim_tick = -3;   // a negative tick still picks a phase
  store.CreateWaterBits(4, 2, &small, out);
  for (int i = 0; i < 8; i++) EXPECT_LT(out[i], 8);
}

TEST(ColorMap, ShadedAndFlatRows) {
  GreyGamePalette();
  {
    // Brightness falls evenly from 2 at row 0 to 0 at row 63, as 2 - 2 x row / 63.
    TColorMap map(set.palette);
    auto at = [&](int row, int k) { return (int)map.table[row * 256 + k]; };
    EXPECT_EQ(at(32, 128), 125);   // 128 x (2 - 64/63) = 125.97
    EXPECT_EQ(at(0, 100), 200);    // row 0 doubles
    EXPECT_EQ(at(0, 200), 254);    // clamped to the last searched entry
    EXPECT_EQ(at(63, 200), 0);     // black
    EXPECT_EQ(at(31, 0), 0);
    // Index 255 is exempt from shading in every row.
    for (int row = 0; row < 64; row++) EXPECT_EQ(at(row, 255), 255);
  }
  set.fake_colormap = 1;
  {
    TColorMap map(set.palette);
    // With shading, row 40 would turn 200 into about 146, so an unchanged index shows that the
    // flat table is in use.
    for (int k = 0; k < 256; k++) EXPECT_EQ(map.table[40 * 256 + k], k);
  }
  set.fake_colormap = 0;
}
