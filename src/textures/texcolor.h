// texcolor.h -- palette matching, flat colours, the OpenGL image, sky and water images, the colour map.
#pragma once
#include "core/wintypes.h"

// A channel difference squared: the palette searches measure colour distance by it.
inline int Square(int v) { return v * v; }

// The palette entry nearest to a colour (red in the low byte) among the first `count` entries of
// `step` bytes each; an exact match ends the search, among equally near entries the last wins.
// 0 for a null palette or no entries.
int GetPaletteIndex(int count, const unsigned char* palette, unsigned long colour, int step = 3);
// The same search over the game palette's entries first to last, for components that may
// exceed 255.
int BestPaletteColor(const unsigned char* palette, int r, int g, int b, int first, int last);

// The block that AveragePixels reduces, filled by the caller, and the colour error carried from
// one block to the next.
extern unsigned char pixdata[256];
extern int d_red, d_green, d_blue;

// The light-level table of the software renderer: 64 rows of 256 palette indexes, row 0 twice
// as bright as the palette, row 63 black; index 255 stays itself at every level.
class TColorMap {
public:
  enum { LEVELS = 64, SIZE = 65 * 256 };
  explicit TColorMap(const unsigned char* palette);
  ~TColorMap();
  TColorMap(const TColorMap&) = delete;
  TColorMap& operator=(const TColorMap&) = delete;
  unsigned char* table;
};

extern TColorMap* texColorMap;
