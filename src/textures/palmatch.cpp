// palmatch.cpp -- the nearest palette entry to a colour: pure computation, in every build.
#include "texcolor.h"

// The nearest-entry rule shared by the searches: start from twice the colour's own distance
// to black, so a colour far from every entry gives 0.
static int NearestEntry(const unsigned char* palette, int step, int first, int last, int r, int g,
                        int b) {
  int best = 2 * (Square(r) + Square(g) + Square(b)), result = 0;
  for (int e = first; e <= last; e++) {
    const unsigned char* p = palette + e * step;
    int d = Square(p[0] - r) + Square(p[1] - g) + Square(p[2] - b);
    if (d <= best) {
      if (d == 0) return e;
      result = e;
      best = d;
    }
  }
  return result;
}

int GetPaletteIndex(int count, const unsigned char* palette, unsigned long colour, int step) {
  if (!palette || count < 1) return 0;
  if (count > 256) count = 256;
  return NearestEntry(palette, step, 0, count - 1, (int)(colour & 255), (int)(colour >> 8 & 255),
                      (int)(colour >> 16 & 255));
}

int BestPaletteColor(const unsigned char* palette, int r, int g, int b, int first, int last) {
  if (!palette) return 0;
  if (first < 0) first = 0;
  if (last > 255) last = 255;
  return NearestEntry(palette, 3, first, last, r, g, b);
}
