// texcolor.cpp -- flat colours, the OpenGL image, sky and water images, the colour map.
#include "texcolor.h"
#include "texwindow.h"
#include "core/sysui.h"
#include "texmode.h"
#include "core/parse.h"
#include "core/settings.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Palette indexes become colours here, and colours indexes: flat colours, reduced mip pixels,
// OpenGL images and the light table all go through a palette. AveragePixels works on pixdata,
// which its caller fills first, and leaves its rounding error in d_red, d_green and d_blue for the
// next call, so the order of blocks affects the result. Sky and water images are rebuilt from
// sky->source into the caller's buffer; the sky keeps its own offsets, while the water follows
// anim_tick.
unsigned char pixdata[256];
int d_red, d_green, d_blue;
TColorMap* texColorMap = nullptr;

int TTextureWindow::BestColor(const unsigned char* palette, int r, int g, int b, int first,
                              int last) {
  return BestPaletteColor(palette, r, g, b, first, last);
}

// The average of at most the first 1024 pixels, packed with the colour in the low 32 bits and its
// nearest palette index above them. A missing palette, missing pixels or n below 1 gives 0.
unsigned long long TTextureWindow::TranslateColors(int count, const unsigned char* palette,
                                                   int step, const unsigned char* pixels, int n) {
  int m = n < 1024 ? n : 1024;
  if (!palette || !pixels || m < 1) return 0;
  int sr = 0, sg = 0, sb = 0;
  for (int i = 0; i < m; i++) {
    const unsigned char* p = palette + pixels[i] * step;
    sr += p[0], sg += p[1], sb += p[2];
  }
  int r = sr / m, g = sg / m, b = sb / m;
  // Lightened to the upper half of the range, as an average of 100 becomes 177; 255 gives 254, so
  // no channel overflows.
  if (!set.flats_like_texture) r = 127 + r / 2, g = 127 + g / 2, b = 127 + b / 2;
  COLORREF colour = MakeColor(r, g, b);
  unsigned long long index = (unsigned long long)GetPaletteIndex(count, palette, colour, step);
  return (unsigned long long)colour | index << 32;
}

int TTextureWindow::GetRandomFlat() {
  int r = (rand() & 127) + 127, g = (rand() & 127) + 127, b = (rand() & 127) + 127;
  return GetPaletteIndex(256, set.palette, MakeColor(r, g, b));
}

// One palette index for a block of pixels being reduced to a smaller mip level; -1 for a
// transparent or empty block. The rounding error goes on to the next block.
int TTextureWindow::AveragePixels(int n) {
  if (n <= 0) return -1;
  if (n > (int)sizeof(pixdata)) n = (int)sizeof(pixdata);
  int sr = 0, sg = 0, sb = 0, k = 0;
  for (int i = 0; i < n; i++) {
    int p = pixdata[i];
    // The first special index decides the block: 255 makes it transparent, 240 to 254 is passed
    // through unblended. Both returns leave the carried error alone.
    if (p == 255) return -1;
    if (p >= 240) return p;
    sr += set.palette[p * 3], sg += set.palette[p * 3 + 1], sb += set.palette[p * 3 + 2];
    k++;
  }
  if (!k) return -1;
  // An average red of 100 with 6 carried looks for 106; if an entry with 104 is chosen, 2 goes on
  // to the next block.
  int r = sr / k + d_red, g = sg / k + d_green, b = sb / k + d_blue;
  int best = Square(r) + Square(g) + Square(b), result = 0;
  for (int e = 0; e < 240; e++) {
    const unsigned char* p = set.palette + e * 3;
    int d = Square(r - p[0]) + Square(g - p[1]) + Square(b - p[2]);
    if (d == 0) {
      d_red = d_green = d_blue = 0;
      return e;
    }
    if (d < best) best = d, result = e;
  }
  const unsigned char* p = set.palette + result * 3;
  d_red = r - p[0], d_green = g - p[1], d_blue = b - p[2];
  return result;
}

// The smallest power of two not below n, at most 128.
static int GLSide(int n) {
  int p = 1;
  while (p < n && p < 128) p <<= 1;
  return p;
}

void TTextureWindow::CalcGLBits(texInfo_t* t, const unsigned char* palette, int step) {
  int c = cTextureAlpha ? 4 : 3;
  int w = t->width, h = t->height;
  if (!t->pixels || !palette || w < 1 || h < 1) return;
  t->gl_width = w, t->gl_height = h;
  t->gl_scale_s = t->gl_scale_t = 1.0f;
  if (!set.gl_full_res_texture) {
    // A side that is not a power of two or exceeds 128 is resized: 100 becomes 128 with scale
    // 1.28, 200 becomes 128 with scale 0.64.
    if (!isPowerof2(w) || w > 128) {
      t->gl_width = GLSide(w);
      t->gl_scale_s = (float)t->gl_width / (float)w;
    }
    if (!isPowerof2(h) || h > 128) {
      t->gl_height = GLSide(h);
      t->gl_scale_t = (float)t->gl_height / (float)h;
    }
  }
  int gw = t->gl_width, gh = t->gl_height;
  bool resample = gw != w || gh != h;
  delete[] t->gl_image;
  t->gl_image = new unsigned char[(size_t)gw * gh * c + 3];
  unsigned char* out = t->gl_image;
  for (int y = 0; y < gh; y++) {
    // Rounding down keeps the source row below h: with 100 rows stretched to 128, row 127 reads
    // row 99.
    int sy = resample ? (int)((float)h * (float)y / (float)gh) : y;
    for (int x = 0; x < gw; x++) {
      int sx = resample ? (int)((float)w * (float)x / (float)gw) : x;
      const unsigned char* p = palette + t->pixels[sy * w + sx] * step;
      *out++ = p[0], *out++ = p[1], *out++ = p[2];
      if (c == 4) *out++ = 255;
    }
  }
}

static int Mod(int a, int n) {
  int m = a % n;
  return m < 0 ? m + n : m;
}

static bool SkyTransparent(int p) { return p == 0 || (set.sin_mode && p >= 241); }

// One step of a scrolling Quake sky: the back layer (right half of the loaded image) drifts
// down, the front layer (left half) up over it, both to the right.
void TTextureWindow::CreateSkyBits(int w, int h, sky_s* sky, void* out) {
  if (w < 1 || h < 1 || !sky || !sky->source || !out) return;
  unsigned char* dst = (unsigned char*)out;
  const unsigned char* src = sky->source;
  int R = Mod(sky->row, h), C = Mod(sky->col, w);
  for (int i = 0; i < h; i++)
    for (int x = 0; x < w; x++)
      dst[Mod(i + R, h) * w + Mod(C + x, w)] = src[i * 2 * w + w + x];
  // Drawn second, so that the back layer shows through its transparent pixels. The target row
  // falls as R grows: with h 128, row 0 lands on 127 at R 0 and on 126 at R 1.
  for (int i = 0; i < h; i++)
    for (int x = 0; x < w; x++) {
      int p = src[i * 2 * w + x];
      if (!SkyTransparent(p)) dst[Mod(h + i - R - 1, h) * w + Mod(x + C, w)] = (unsigned char)p;
    }
  sky->row = Mod(R + set.tex_skyspeed, h);
  sky->col = Mod(C + set.tex_skyspeed, w);
}

// One step of the water warp: rows shift sideways along a sine, columns up and down along a
// cosine, with amplitudes that cycle through the warp phases.
void TTextureWindow::CreateWaterBits(int w, int h, sky_s* sky, void* out) {
  if (w < 1 || h < 1 || !sky || !sky->source || !out || warp_phases < 1) return;
  unsigned char* dst = (unsigned char*)out;
  const unsigned char* src = sky->source;
  // Pixels are read from the undistorted source at each step, so the ripple does not build up.
  int phase = Mod(anim_tick, warp_phases);
  const double two_pi = 6.2831855f;
  for (int y = 0; y < h; y++) {
    int a = (int)nearbyint(sin((double)y / warp_wavelength_y * two_pi) * warp_sin[phase]);
    for (int x = 0; x < w; x++) {
      int b = (int)nearbyint(cos((double)x / warp_wavelength_x * two_pi) * warp_cos[phase]);
      dst[y * w + x] = src[Mod(y + b, h) * w + Mod(x + a, w)];
    }
  }
}

// ---------------------------------------------------------------- colour map

TColorMap::TColorMap(const unsigned char* palette) {
  // Zeroed, with room for 65 rows; the loop fills 64, so the last stays zero.
  table = new unsigned char[SIZE]();
  char text[64];
  for (int i = 0; i < LEVELS; i++) {
    unsigned char* row = table + i * 256;
    if (set.fake_colormap) {
      snprintf(text, sizeof(text), "Generating flat colormap [%i%%]", (100 * (i + 1)) >> 6);
      SysUI_SplashText(text);
      for (int k = 0; k < 256; k++) row[k] = (unsigned char)k;
      continue;
    }
    snprintf(text, sizeof(text), "Generating shaded colormap [%i%%]", (100 * i) >> 6);
    SysUI_SplashText(text);
    // The brightness falls from 2 at level 0 to 0 at level 63, so components can reach 510. At
    // level 63 the search starts from distance 0 and gives index 0 unless an entry from 1 to 254
    // is exactly black.
    float x = 2.0f - (float)(2 * i) / 63.0f;
    for (int k = 0; k < 255; k++)
      row[k] = (unsigned char)BestPaletteColor(palette, (int)(palette[k * 3] * x),
                                               (int)(palette[k * 3 + 1] * x),
                                               (int)(palette[k * 3 + 2] * x), 1, 254);
    row[255] = 255;
  }
  SysUI_SplashText("Done building colormap...");
}

TColorMap::~TColorMap() { delete[] table; }
