// texlayout.cpp -- the texture browser's layout arithmetic, free of any window.
#include "texlayout.h"
#include "texture.h"
#include <cstdio>
#include <cstring>

// The show and names settings act as factors of 0 or 1, so a hidden strip adds no height. With
// header 24, names on and both strips shown at height 32, the favourites span 27 to 59, the
// frequents start at 27 + 46 = 73 and the grid at 119.
texstrips_t TexLayout_Strips(int header, const texstrip_settings_t& s) {
  texstrips_t out;
  int n = s.names;
  // Both rectangles are filled even for a hidden strip, so callers must check the show settings
  // first: without favourites the two strips have the same top.
  out.favorites = {50, header + 3, 50 + s.num_fav * (s.height_fav + 10 * n), header + 3 + s.height_fav};
  int f = header + 3 + s.show_fav * (s.height_fav + 14 * n);
  out.frequents = {50, f, 50 + s.num_frq * (s.height_frq + 10 * n), f + s.height_frq};
  out.grid_top = f + s.show_frq * (s.height_frq + 14 * n);
  return out;
}

void TexLayout_Cell(int textureWidth, int textureHeight, int names, int* cellW, int* cellH) {
  *cellW = textureWidth + 10 * names;
  *cellH = textureHeight + 14 * names;
}

texgrid_t TexLayout_Grid(int clientW, int clientH, int gridTop, int cellW, int cellH,
                         int currentIndex, int count) {
  texgrid_t g;
  // A window narrower than one cell gives 0 columns, which the next line raises to 1 because the
  // row arithmetic below divides by it. 640 pixels with cells of 74 give 8 columns, and index 20
  // then puts row 2 on top.
  g.columns = cellW > 0 ? clientW / cellW : 1;
  if (g.columns < 1) g.columns = 1;
  g.visible_rows = cellH > 0 ? (clientH - gridTop) / cellH : 1;
  if (g.visible_rows < 1) g.visible_rows = 1;
  g.top_row = currentIndex > 0 ? currentIndex / g.columns : 0;
  g.row_count = count > 0 ? count / g.columns : 0;
  return g;
}

// Only the right and bottom of src are written, so the caller must have its left and top at 0.
void TexLayout_DisplayRects(int x, int y, int w, int h, int cellW, int cellH, bool stretch,
                            bool noSmallStretch, texrect_t* src, texrect_t* dst) {
  dst->left = x;
  dst->top = y;
  if (!stretch) {
    int dw = w < cellW ? w : cellW, dh = h < cellH ? h : cellH;
    src->right = dw, src->bottom = dh;
    dst->right = x + dw, dst->bottom = y + dh;
    return;
  }
  src->right = w, src->bottom = h;
  if (!noSmallStretch) {
    dst->right = x + cellW, dst->bottom = y + cellH;
    return;
  }
  // Starting at 1 and only ever lowering the factor keeps small textures at their size. A 128 x 64
  // texture in a 64 x 64 cell gets 0.5 and is drawn 64 x 32.
  float s = 1.0f;
  if (w > 0 && (float)cellW / (float)w < s) s = (float)cellW / (float)w;
  if (h > 0 && (float)cellH / (float)h < s) s = (float)cellH / (float)h;
  dst->right = x + (int)((float)w * s);
  dst->bottom = y + (int)((float)h * s);
}

void TexLayout_Label(const char* name, int animKind, int kind, char* out, size_t size) {
  const char* shown = name;
  if (animKind == TEX_ANIM_CHAIN && name[0] == '+') {
    shown = name + 1;
    // At most four digits are dropped: "+0button" is shown as "button". The terminating null is no
    // digit, so the loop cannot run past the name.
    for (int d = 0; d < 4 && *shown >= '0' && *shown <= '9'; d++) shown++;
  } else if (animKind == TEX_ANIM_WARP && kind == TEX_KIND_WAD && name[0]) {
    shown = name + 1;
  }
  snprintf(out, size, "%s", shown);
}

bool TexLayout_HitCell(int px, int py, int gridTop, int cellW, int cellH, const texgrid_t& g,
                       int count, int* index) {
  // Points left of or above the grid are refused before dividing, since integer division rounds
  // towards zero and would put -5 in column 0.
  if (py < gridTop || cellW <= 0 || cellH <= 0 || px < 0) return false;
  int row = (py - gridTop) / cellH, column = px / cellW;
  // A row equal to visible_rows is accepted: it is the partly visible one below the whole rows.
  // The column test is strict, because the spare width at the right would otherwise count as the
  // next row's first cell.
  if (row > g.visible_rows || column >= g.columns) return false;
  *index = column + g.columns * (row + g.top_row);
  return *index >= 0 && *index < count;
}

int TexLayout_StripSlot(int px, int py, const texrect_t& strip, int slotHeight, int names,
                        int slots) {
  if (px < strip.left || px >= strip.right || py < strip.top || py >= strip.bottom) return -1;
  // The slot pitch must match the one in TexLayout_Strips and TexLayout_SlotLeft, or clicks and
  // drawing drift apart.
  int step = slotHeight + 10 * names;
  if (step <= 0) return -1;
  int i = (px - strip.left) / step;
  return i < slots ? i : -1;
}

int TexLayout_SlotLeft(const texrect_t& strip, int i, int slotHeight, int names) {
  return strip.left + i * (slotHeight + 10 * names) + 5 * names;
}

bool TexLayout_SelectionFrame(int index, int gridTop, int cellW, int cellH, int names,
                              const texgrid_t& g, texrect_t* frame) {
  if (index < 0 || g.columns < 1) return false;
  int row = index / g.columns - g.top_row;
  if (row < 0 || row > g.visible_rows) return false;
  int c = index % g.columns;
  // The frame lies one pixel outside the thumbnail: a 74 pixel cell with names holds it from 5 to
  // 69, so the frame runs from 4 to 70.
  frame->left = c * cellW + 5 * names - 1;
  frame->right = (c + 1) * cellW - 5 * names + 1;
  frame->top = gridTop + row * cellH - 1;
  frame->bottom = gridTop + row * cellH + cellH - 14 * names + 1;
  return true;
}

// Each 20 pixels to the right of the origin add 1: 100 pixels give factor 5.
float TexLayout_Zoom(int px, int originX) {
  float z = (float)(px - originX) / 20.0f;
  return z < 1.0f ? 1.0f : z > 12.0f ? 12.0f : z;
}

int TexLayout_FrameDots(int x, int y, int textureWidth, int textureHeight, int frameCount,
                        texrect_t* dots, int max) {
  bool small = textureWidth < 32 || textureHeight < 32;
  int m = small ? 1 : 2, d = small ? 2 : 4;
  int y0 = y + textureHeight - d;
  int n = 0;
  for (int j = 0; j < frameCount && n < max; j++) {
    int left = x + m + j * (m + 1);
    // A dot must end within the texture. At width 64 dots are 2 wide and start 3 apart, so 21 fit.
    if (left + m > x + textureWidth) break;
    dots[n++] = {left, y0, left + m, y0 + m};
  }
  return n;
}
