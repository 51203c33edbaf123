// palettefile.cpp -- the game palette file (plain or "JASC-PAL") and its gamma.
#include "palettefile.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/tokenizer.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// The start colours of the palette before its file is read: black, grey, white, red, green,
// blue, yellow, magenta, cyan; the rest black.
void SetStartPalette() {
  static const unsigned char start[9][3] = {{0, 0, 0},     {128, 128, 128}, {255, 255, 255},
                                            {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                            {255, 255, 0}, {255, 0, 255},   {0, 255, 255}};
  memset(set.palette, 0, sizeof set.palette);
  memcpy(set.palette, start, sizeof start);
}

// A whole decimal number token.
static bool ParseInt(const char* token, int* value) {
  char* end;
  long v = strtol(token, &end, 10);
  if (end == token || *end) return false;
  *value = (int)v;
  return true;
}

void ReadPaletteText(char* text, const char* path) {
  Tokenizer tok(text);
  if (!tok.next(true)) {
    syserror("Palette file [%s] had no tokens", path);
    return;
  }
  if (strcasecmp(tok.token, "JASC-PAL") == 0) {
    if (!tok.next(true)) {
      syserror("Palette file [%s] should have more lines after JASC-PAL", path);
      return;
    }
    if (!tok.next(true)) {
      syserror("Palette file [%s] should have more lines...", path);
      return;
    }
  } else {
    tok.begin();
  }
  static const char* const channel[3] = {"red", "green", "blue"};
  for (int i = 0; i < 256; i++) {
    for (int c = 0; c < 3; c++) {
      int value;
      if (!tok.next(c == 0) || !ParseInt(tok.token, &value)) {
        syserror("Expecting %s palette entry [%i] line %d", channel[c], i, tok.line);
        return;
      }
      // A value out of range is a mistake in the file: keep the nearest colour, not its low bits.
      if (value < 0 || value > 255) {
        syserror("Palette file [%s] line %d: value %d of entry [%i] clamped to 0..255", path, tok.line, value, i);
        value = value < 0 ? 0 : 255;
      }
      set.palette[i * 3 + c] = (unsigned char)value;
    }
  }
}

void ApplyGammaTable(unsigned char* bytes, size_t n) {
  if (set.gamma == 1.0f) return;
  unsigned char table[256];
  for (int i = 0; i < 256; i++) {
    float base = (i + 0.5f) / 255.5f;
    float v = (float)pow((double)base, (double)set.gamma) * 255.0f + 0.5f;
    int k = (int)v;
    table[i] = (unsigned char)(k < 0 ? 0 : k > 255 ? 255 : k);
  }
  for (size_t i = 0; i < n; i++) bytes[i] = table[bytes[i]];
}

void ApplyPaletteGamma() { ApplyGammaTable(set.palette, sizeof set.palette); }

