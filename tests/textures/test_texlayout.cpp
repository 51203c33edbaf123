// test_texlayout.cpp -- the texture browser's layout arithmetic: strips, grid, thumbnail
// rectangles, labels, hit tests, selection frames, zoom and frame dots.
#include "textures/texlayout.h"
#include "textures/texture.h"
#include <gtest/gtest.h>

static bool Same(const texrect_t& r, int l, int t, int rt, int b) {
  return r.left == l && r.top == t && r.right == rt && r.bottom == b;
}

TEST(TexLayout, StripsAndGridTopFollowTheSettings) {
  texstrip_settings_t s = {1, 1, 10, 32, 1, 10, 32};
  texstrips_t st = TexLayout_Strips(24, s);
  EXPECT_TRUE(Same(st.favorites, 50, 27, 50 + 10 * 42, 59));
  EXPECT_TRUE(Same(st.frequents, 50, 27 + 46, 50 + 10 * 42, 27 + 46 + 32));
  EXPECT_EQ(st.grid_top, 27 + 46 + 46);
  // Both strips off: the grid starts right under the header.
  s.show_fav = s.show_frq = 0;
  EXPECT_EQ(TexLayout_Strips(24, s).grid_top, 24 + 3);
  // Names off: no room for labels under the slots.
  s = {0, 1, 5, 20, 1, 4, 16};
  st = TexLayout_Strips(24, s);
  EXPECT_TRUE(Same(st.favorites, 50, 27, 150, 47));
  EXPECT_TRUE(Same(st.frequents, 50, 47, 114, 63));
  EXPECT_EQ(st.grid_top, 63);
}

TEST(TexLayout, GridHasAtLeastOneColumnAndRow) {
  int cw, ch;
  TexLayout_Cell(44, 44, 1, &cw, &ch);
  EXPECT_EQ(cw, 54);
  EXPECT_EQ(ch, 58);
  TexLayout_Cell(44, 44, 0, &cw, &ch);
  EXPECT_EQ(cw, 44);
  EXPECT_EQ(ch, 44);

  struct { int w, h, current, count, columns, rows, row_count, top; } cases[] = {
    {300, 500, 0, 20, 5, 6, 4, 0},    // 300/54, (500-119)/58
    {30, 100, 0, 20, 1, 1, 20, 0},    // narrower than a cell, lower than the strips
    {300, 500, 12, 20, 5, 6, 4, 2},   // the current texture's row on top
    {300, 500, 0, 15, 5, 6, 3, 0},    // an exact multiple: the range holds an empty row
  };
  for (const auto& c : cases) {
    texgrid_t g = TexLayout_Grid(c.w, c.h, 119, 54, 58, c.current, c.count);
    EXPECT_EQ(g.columns, c.columns) << c.w;
    EXPECT_EQ(g.visible_rows, c.rows) << c.w;
    EXPECT_EQ(g.row_count, c.row_count) << c.count;
    EXPECT_EQ(g.top_row, c.top) << c.current;
  }
}

TEST(TexLayout, DisplayRectsCutShrinkOrStretch) {
  struct { int w, h; bool stretch, nosmall; int sr, sb, dr, db; } cases[] = {
    {256, 256, false, true, 44, 44, 44, 44},   // top-left part at 1:1
    {16, 16, false, true, 16, 16, 16, 16},
    {16, 16, true, true, 16, 16, 16, 16},      // never enlarged
    {128, 64, true, true, 128, 64, 44, 22},    // proportions kept
    {16, 16, true, false, 16, 16, 44, 44},     // stretched to the cell
  };
  for (const auto& c : cases) {
    texrect_t src = {0, 0, 0, 0}, dst;
    TexLayout_DisplayRects(10, 20, c.w, c.h, 44, 44, c.stretch, c.nosmall, &src, &dst);
    EXPECT_EQ(src.right, c.sr) << c.w;
    EXPECT_EQ(src.bottom, c.sb) << c.w;
    EXPECT_TRUE(Same(dst, 10, 20, 10 + c.dr, 20 + c.db)) << c.w << "x" << c.h;
  }
}

TEST(TexLayout, LabelsDropTheAnimationPrefix) {
  struct { const char* name; int anim, kind; const char* label; } cases[] = {
    {"+0lava", TEX_ANIM_CHAIN, TEX_KIND_WAD, "lava"},
    {"+10fire", TEX_ANIM_CHAIN, TEX_KIND_WAD, "fire"},
    {"+a", TEX_ANIM_CHAIN, TEX_KIND_WAD, "a"},
    {"+12345x", TEX_ANIM_CHAIN, TEX_KIND_WAD, "5x"},     // at most four digits go
    {"+0lava", TEX_ANIM_NONE, TEX_KIND_WAD, "+0lava"},   // not a chain head
    {"*water1", TEX_ANIM_WARP, TEX_KIND_WAD, "water1"},
    {"WATER", TEX_ANIM_WARP, TEX_KIND_WAL, "WATER"},     // a .wal warp keeps its name
    {"BRICK", TEX_ANIM_NONE, TEX_KIND_WAD, "BRICK"},
  };
  for (const auto& c : cases) {
    char out[64];
    TexLayout_Label(c.name, c.anim, c.kind, out, sizeof(out));
    EXPECT_STREQ(out, c.label) << c.name;
  }
}

TEST(TexLayout, HitTestsOfGridAndStrips) {
  texgrid_t g = {5, 3, 4, 1};   // 5 columns, 3 visible rows, scrolled down a row
  int index = -1;
  EXPECT_FALSE(TexLayout_HitCell(10, 118, 119, 54, 58, g, 22, &index));   // above the grid
  EXPECT_TRUE(TexLayout_HitCell(10, 119, 119, 54, 58, g, 22, &index));
  EXPECT_EQ(index, 5);
  EXPECT_TRUE(TexLayout_HitCell(54 * 2 + 1, 119 + 58 + 1, 119, 54, 58, g, 22, &index));
  EXPECT_EQ(index, 2 + 5 * 2);
  EXPECT_FALSE(TexLayout_HitCell(54 * 5, 119, 119, 54, 58, g, 22, &index));    // past the last column
  EXPECT_FALSE(TexLayout_HitCell(10, 119 + 58 * 4, 119, 54, 58, g, 22, &index));  // below the rows
  EXPECT_FALSE(TexLayout_HitCell(54 * 3, 119 + 58 * 3, 119, 54, 58, g, 22, &index));  // beyond the set

  texrect_t strip = {50, 27, 50 + 10 * 42, 59};
  EXPECT_EQ(TexLayout_StripSlot(49, 30, strip, 32, 1, 10), -1);
  EXPECT_EQ(TexLayout_StripSlot(50, 30, strip, 32, 1, 10), 0);
  EXPECT_EQ(TexLayout_StripSlot(50 + 42 * 2 + 3, 58, strip, 32, 1, 10), 2);
  EXPECT_EQ(TexLayout_StripSlot(50 + 42 * 2, 59, strip, 32, 1, 10), -1);
  EXPECT_EQ(TexLayout_StripSlot(50 + 42 * 4, 30, strip, 32, 1, 3), -1);   // past the slots in use
  EXPECT_EQ(TexLayout_SlotLeft(strip, 2, 32, 1), 50 + 84 + 5);
}

TEST(TexLayout, SelectionFrameSurroundsTheThumbnail) {
  texgrid_t g = {5, 3, 4, 1};
  texrect_t f;
  ASSERT_TRUE(TexLayout_SelectionFrame(7, 119, 54, 58, 1, g, &f));
  EXPECT_TRUE(Same(f, 2 * 54 + 5 - 1, 119 - 1, 3 * 54 - 5 + 1, 119 + 44 + 1));
  EXPECT_FALSE(TexLayout_SelectionFrame(3, 119, 54, 58, 1, g, &f));   // scrolled away
  EXPECT_TRUE(TexLayout_SelectionFrame(20, 119, 54, 58, 1, g, &f));   // the cut-off row counts
}

TEST(TexLayout, ZoomRunsFromOneToTwelve) {
  EXPECT_FLOAT_EQ(TexLayout_Zoom(50, 0), 2.5f);
  EXPECT_FLOAT_EQ(TexLayout_Zoom(300, 180), 6.0f);
  EXPECT_FLOAT_EQ(TexLayout_Zoom(500, 180), 12.0f);
  EXPECT_FLOAT_EQ(TexLayout_Zoom(10, 180), 1.0f);
}

TEST(TexLayout, FrameDotsFitTheThumbnail) {
  texrect_t dots[64];
  // Four frames in 44 x 44: 2-pixel dots from 2 pixels right of the left edge, 4 above the bottom.
  ASSERT_EQ(TexLayout_FrameDots(100, 200, 44, 44, 4, dots, 64), 4);
  EXPECT_TRUE(Same(dots[0], 102, 240, 104, 242));
  EXPECT_TRUE(Same(dots[3], 102 + 9, 240, 104 + 9, 242));
  // 24 x 24: 1-pixel dots with 1-pixel gaps, 2 above the bottom.
  ASSERT_EQ(TexLayout_FrameDots(0, 0, 24, 24, 4, dots, 64), 4);
  EXPECT_TRUE(Same(dots[0], 1, 22, 2, 23));
  EXPECT_TRUE(Same(dots[1], 3, 22, 4, 23));
  // Twenty frames in 24 pixels: only the dots that fit.
  int n = TexLayout_FrameDots(0, 0, 24, 24, 20, dots, 64);
  EXPECT_EQ(n, 12);
  EXPECT_LE(dots[n - 1].right, 24);
}
