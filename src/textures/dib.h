// dib.h -- the clipboard's device-independent bitmaps: a 24-bit block written from a picture and
// any 4, 8, 24 or 32-bit uncompressed block read back, every size checked against the block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum { DIB_MIN_SIDE = 16, DIB_MAX_SIDE = 4096 };

// A 24-bit bottom-up block of a picture given top row first as blue, green, red bytes.
std::string Dib_Encode24(int width, int height, const unsigned char* bgrTopDown);
// The bytes of one padded 24-bit row.
int Dib_RowBytes24(int width);

// Why a block is refused; DIB_OK when it was read.
enum {
  DIB_OK, DIB_SHORT, DIB_COMPRESSED, DIB_NEGATIVE_HEIGHT, DIB_NOT_16, DIB_SIZE_RANGE, DIB_UNKNOWN_BITS,
};
struct dib_picture_t {
  int width = 0, height = 0, bits = 0;
  std::vector<uint32_t> colours;  // top row first; red in the low byte
};
// Reads a block of `size` bytes: sides multiples of 16 from 16 to 4096, rows stored bottom
// first, BI_RGB (or BI_BITFIELDS at 32 bits), a header of any size of at least 40 bytes; palette
// indexes beyond the colour table take its last colour.
int Dib_Decode(const unsigned char* block, size_t size, dib_picture_t* out);
// The message for a refusal, as the paste command shows it.
std::string Dib_RefusalText(int reason, const dib_picture_t& picture);
