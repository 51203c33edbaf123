// texlayout.h -- the texture browser's layout arithmetic: cells, strips, grid metrics, thumbnail
// rectangles, labels, hit tests, zoom and the animation's frame dots.
#pragma once
#include <cstddef>

// Layout-compatible with a Win32 RECT, so the window code can pass its rectangles through.
struct texrect_t {
  int left, top, right, bottom;
};

enum { TEXWIN_HEADER = 24 };

// The favourites and frequents strips and where the grid begins below them.
struct texstrips_t {
  texrect_t favorites, frequents;
  int grid_top;
};
struct texstrip_settings_t {
  int names;               // show_tex_names, 0 or 1
  int show_fav, num_fav, height_fav;
  int show_frq, num_frq, height_frq;
};
texstrips_t TexLayout_Strips(int header, const texstrip_settings_t& s);

// One grid cell: the thumbnail with room for its name below when names are shown.
void TexLayout_Cell(int textureWidth, int textureHeight, int names, int* cellW, int* cellH);

// The grid's metrics for a client area: columns and visible rows (each at least 1), the rows
// of `count` textures and the top row that shows the current texture.
struct texgrid_t {
  int columns, visible_rows, row_count, top_row;
};
texgrid_t TexLayout_Grid(int clientW, int clientH, int gridTop, int cellW, int cellH,
                         int currentIndex, int count);

// The part of a w x h texture drawn (src, from 0, 0) and where it lands (dst, from x, y) in a
// cell of cellW x cellH: cut at the cell, shrunk to fit (never enlarged), or stretched to it.
void TexLayout_DisplayRects(int x, int y, int w, int h, int cellW, int cellH, bool stretch,
                            bool noSmallStretch, texrect_t* src, texrect_t* dst);

// The name a thumbnail is labelled with: a chain head's "+" and frame digits dropped, a wad
// liquid's "*" dropped.
void TexLayout_Label(const char* name, int animKind, int kind, char* out, size_t size);

// The grid cell under a client point: false above the grid, past the last visible row or
// column, or beyond the set.
bool TexLayout_HitCell(int px, int py, int gridTop, int cellW, int cellH, const texgrid_t& g,
                       int count, int* index);

// The slot of a strip under a client point, or -1 off the strip or past its last slot.
int TexLayout_StripSlot(int px, int py, const texrect_t& strip, int slotHeight, int names,
                        int slots);
// The left edge of slot i of a strip.
int TexLayout_SlotLeft(const texrect_t& strip, int i, int slotHeight, int names);

// The frame drawn around the current texture's cell, in client coordinates; false when its
// row is not on screen.
bool TexLayout_SelectionFrame(int index, int gridTop, int cellW, int cellH, int names,
                              const texgrid_t& g, texrect_t* frame);

// The zoom factor of a drag from the zoom origin, 1 to 12.
float TexLayout_Zoom(int px, int originX);

// The frame dots under an animated thumbnail at (x, y): the ones that fit its width.
int TexLayout_FrameDots(int x, int y, int textureWidth, int textureHeight, int frameCount,
                        texrect_t* dots, int max);
