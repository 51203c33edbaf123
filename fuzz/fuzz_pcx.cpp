// fuzz_pcx.cpp -- an 8-bit PCX skin decoded and resampled as a Quake 2 model skin.
#include "fuzz_models.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  QuietModelErrors();
  dmdl_s model = {};
  dskindata_s* skin = ConvertSkin(data, (int)size, &model, "fuzz.pcx");
  if (!skin) return 0;
  unsigned sum = skin->pixels[skin->width * skin->height - 1];
  if (sum == 0xFFFFFFFFu) __builtin_trap();
  delete[] skin->pixels;
  delete skin;
  return 0;
}
