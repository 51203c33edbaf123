// fuzz_palette.cpp -- the palette file reader over arbitrary files, then the gamma table over
// whatever it read.
#include "textures/palettefile.h"
#include "fuzz_input.h"
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char unused[Path::SIZE];
  FuzzProgramDir("palette", "quake.pal", unused, sizeof unused);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text((const char*)data, size);
  SetStartPalette();
  ReadPaletteText(&text[0], "quake.pal");
  set.gamma = size ? 0.5f + data[0] / 128.0f : 1.0f;
  ApplyPaletteGamma();
  return 0;
}
