// fuzz_images.h -- what the image fuzz targets share: one decoder over the input, its result checked.
#pragma once
#include "textures/image.h"
#include <cstddef>
#include <cstdint>

typedef bool (*image_decoder_t)(const unsigned char*, int, unsigned char**, int*, int*);

// A decoded picture must be within the size limits and fully readable.
inline int FuzzImageDecoder(image_decoder_t decode, const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  bool ok = decode(data, (int)size, &pixels, &width, &height);
  if (ok != (pixels != nullptr)) __builtin_trap();
  if (pixels) {
    if (width < 1 || height < 1 || width > IMAGE_MAX_SIZE || height > IMAGE_MAX_SIZE) __builtin_trap();
    unsigned sum = 0;
    for (size_t i = 0; i < (size_t)width * height * 4; i++) sum += pixels[i];
    delete[] pixels;
    return sum == 0xFFFFFFFFu;
  }
  return 0;
}
