// fuzz_jpeg.cpp -- the JPEG decoder over an arbitrary file image.
#include "fuzz_images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzImageDecoder(LoadJPGBuff, data, size);
  return 0;
}
