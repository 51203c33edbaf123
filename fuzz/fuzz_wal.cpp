// fuzz_wal.cpp -- a .wal header and its mip levels.
#include "textures/pakfile.h"
#include <cstddef>
#include <cstdint>

// Parses the header, then sums all four mip levels to touch every byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  wal_t wal;
  char why[160];
  if (!Wal_Parse(data, (int)size, &wal, why, sizeof(why))) return 0;
  unsigned sum = 0;
  // 85/64 is 1 + 1/4 + 1/16 + 1/64: a 64 by 64 texture has 5440 bytes.
  for (size_t k = 0; k < (size_t)wal.width * wal.height * 85 / 64; k++) sum += wal.mips[k];
  if (sum == 0xFFFFFFFFu) __builtin_trap();
  return 0;
}
