// palettefile.h -- the game palette file (plain or "JASC-PAL") read into set.palette, and its gamma.
#pragma once
#include <cstddef>

// The nine start colours (black, grey, white, red, green, blue, yellow, magenta, cyan), the
// rest black.
void SetStartPalette();
// Read palette text (plain: 256 lines of red green blue; or "JASC-PAL", version, count first)
// into set.palette; problems are logged with the file and line, and what was read stays.
void ReadPaletteText(char* text, const char* path);
// Replace n bytes through the gamma table of the `gamma` setting.
void ApplyGammaTable(unsigned char* bytes, size_t n);
// Replace every palette byte through the gamma table of the `gamma` setting.
void ApplyPaletteGamma();
