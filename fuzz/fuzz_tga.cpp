// fuzz_tga.cpp -- the TGA decoder over an arbitrary file image.
#include "fuzz_images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzImageDecoder(LoadTGABuff, data, size);
  return 0;
}
