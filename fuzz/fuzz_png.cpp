// fuzz_png.cpp -- the PNG decoder over an arbitrary file image.
#include "fuzz_images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzImageDecoder(LoadPNGBuff, data, size);
  return 0;
}
