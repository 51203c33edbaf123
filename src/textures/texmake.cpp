// texmake.cpp -- new texture records from pictures: mip levels, own palette and gamma, and the
// pixels a texture is written out with.
#include "texmake.h"
#include "palettefile.h"
#include "texcolor.h"
#include "texmode.h"
#include "texwindow.h"
#include "core/settings.h"
#include <cctype>
#include <cstring>

void TexMake_MipLevels(TTextureWindow* store, unsigned char* pixels, int width, int height) {
  d_red = d_green = d_blue = 0;
  int s = width * height;
  // The smaller levels follow level 0 without gaps: for 64 x 64 they start at 4096, 5120 and 5376.
  // Every level is reduced from level 0 and not from the one before, so rounding does not add up.
  unsigned char* out = pixels + s;
  for (int b = 2; b <= 8; b *= 2)
    for (int by = 0; by + b <= height; by += b)
      for (int bx = 0; bx + b <= width; bx += b) {
        // AveragePixels gets only the count; the block itself is handed over in the shared
        // pixdata, up to 64 entries.
        int k = 0;
        for (int y = 0; y < b; y++)
          for (int x = 0; x < b; x++) pixdata[k++] = pixels[(by + y) * width + bx + x];
        int v = store->AveragePixels(b * b);
        *out++ = (unsigned char)(v < 0 ? 255 : v);
      }
}

void TexMake_OwnPalette(texInfo_t* t) {
  if (!set.sin_mode) return;
  t->own_palette = new unsigned char[(size_t)PALSTEP * 256 + 3]();
  for (int i = 0; i < 256; i++) {
    memcpy(t->own_palette + i * PALSTEP, set.palette + i * 3, 3);
    if (PALSTEP == 4) t->own_palette[i * 4 + 3] = 255;
  }
  if (set.hl_mode) t->palette_count = 256;
  // Over the first 768 bytes in both modes: SiN's fourth bytes come under it too.
  ApplyGammaTable(t->own_palette, 768);
}

texInfo_t* TexMake_Record(const char* name, int width, int height) {
  texInfo_t* t = new texInfo_t();
  size_t n = 0;
  // The cast to unsigned char matters, since toupper is undefined for negative characters.
  for (; name[n] && (int)n < LUMP_NAME_LENGTH - 1 && n < sizeof(t->name) - 1; n++)
    t->name[n] = (char)toupper((unsigned char)name[n]);
  t->name[n] = 0;
  t->width = width;
  t->height = height;
  t->kind = TEX_KIND_WAD;
  size_t s = (size_t)width * height;
  // The mip levels of a 64 x 64 texture take 4096 + 1024 + 256 + 64 = 5440 bytes; the trailing
  // parentheses zero them.
  t->pixels = new unsigned char[s + s / 4 + s / 16 + s / 64 + width + 1]();
  return t;
}

const unsigned char* TexMake_SourcePixels(const texInfo_t* t, int* width, int* height) {
  *width = t->isSkyQ1() ? t->width * 2 : t->width;
  *height = t->height;
  // The pixels still belong to the record, so the caller must not free them.
  return t->sky && t->sky->source ? t->sky->source : t->pixels;
}
