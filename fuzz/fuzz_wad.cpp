// fuzz_wad.cpp -- a wad's directory and texture lumps in the layout the first byte chooses.
#include "textures/wadfile.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 24)) return 0;
  int mode = data[0] % 3;
  const unsigned char* file = data + 1;
  int length = (int)size - 1;
  Wad_CheckMagic(file, length, mode);
  int count = 0;
  char why[200];
  wadlump_t* lumps = Wad_ReadDirectory(file, length, mode, &count, why, sizeof(why));
  for (int i = 0; lumps && i < count; i++) {
    wadtexture_t t;
    if (!Wad_IsTextureLump(lumps[i], mode) && i % 2) continue;
    if (!Wad_ReadTexture(file, length, lumps[i], mode, &t, why, sizeof(why))) continue;
    // Every byte the reader hands out lies inside the file.
    unsigned sum = 0;
    size_t bytes = (size_t)t.width * t.height * 85 / 64;
    for (size_t k = 0; k < bytes; k++) sum += t.mips[k];
    for (int k = 0; t.palette && k < t.palette_count * (mode == WAD_SIN ? 4 : 3); k++) sum += t.palette[k];
    if (sum == 0xFFFFFFFFu) __builtin_trap();
  }
  delete[] lumps;
  return 0;
}
