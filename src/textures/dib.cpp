// dib.cpp -- clipboard bitmaps written and read.
#include "dib.h"
#include <cstdio>
#include <cstring>

// Turns pictures into clipboard bitmap blocks and back. Encoding fills a 40-byte header and stores
// the rows bottom first. Decoding checks the header, the sides, the depth and then the byte count,
// and sizes the colour vector only after all of them pass. A refusal leaves a code and the
// measured sizes, from which the message is built. Numbers are put together byte by byte, so the
// block needs no alignment.
static uint32_t U32(const unsigned char* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
static void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) s[at + i] = (char)(v >> (8 * i) & 0xFF);
}

// Rounds up to a multiple of four: a width of 17 needs 51 bytes and takes 52.
int Dib_RowBytes24(int width) { return (width * 3 + 3) & ~3; }

std::string Dib_Encode24(int width, int height, const unsigned char* bgr) {
  int row = Dib_RowBytes24(width);
  // The zero fill also supplies the header fields not set below, such as compression 0, and the
  // padding at the row ends.
  std::string out(40 + (size_t)row * height, '\0');
  Put32(out, 0, 40);
  Put32(out, 4, (uint32_t)width);
  Put32(out, 8, (uint32_t)height);
  out[12] = 1;
  out[14] = 24;
  for (int y = 0; y < height; y++)
    memcpy(&out[40 + (size_t)(height - 1 - y) * row], bgr + (size_t)y * width * 3, (size_t)width * 3);
  return out;
}

// The colour a mask picks out of a pixel, scaled to 8 bits.
static unsigned MaskedChannel(uint32_t pixel, uint32_t mask) {
  // A zero mask has no set bit, so the search for the lowest one would never stop properly.
  if (!mask) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) shift++;
  uint32_t width = 0;
  while (shift + width < 32 && (mask >> (shift + width) & 1)) width++;
  // Rounds to nearest: under a 5-bit mask top is 31, and the value 16 becomes (4080 + 15) / 31 =
  // 132. A full 32-bit width is set apart because shifting by 32 is undefined.
  uint32_t v = (pixel & mask) >> shift, top = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
  return top ? (unsigned)((v * 255 + top / 2) / top) : 0;
}

int Dib_Decode(const unsigned char* block, size_t size, dib_picture_t* out) {
  *out = dib_picture_t();
  if (!block || size < 40) return DIB_SHORT;
  uint32_t header = U32(block);
  if (header < 40 || header > size) return DIB_SHORT;
  int32_t width = (int32_t)U32(block + 4), height = (int32_t)U32(block + 8);
  int bits = block[14] | block[15] << 8;
  uint32_t compression = U32(block + 16), used = U32(block + 32);
  // Stored before the refusals below, because Dib_RefusalText prints these values.
  out->width = width, out->height = height, out->bits = bits;
  bool bitfields = compression == 3;
  if (compression != 0 && !bitfields) return DIB_COMPRESSED;
  if (height < 0) return DIB_NEGATIVE_HEIGHT;
  // Runs before the range test, so 8 x 8 is refused here, while 0 passes and is refused by range.
  if (width % 16 || height % 16) return DIB_NOT_16;
  if (width < DIB_MIN_SIDE || width > DIB_MAX_SIDE || height < DIB_MIN_SIDE || height > DIB_MAX_SIDE)
    return DIB_SIZE_RANGE;
  if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return DIB_UNKNOWN_BITS;
  size_t at = header;
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  if (bitfields) {
    // The three masks follow a 40-byte header; larger headers hold them in the same place.
    if (header == 40) at += 12;
    if (size < 52) return DIB_SHORT;
    for (int i = 0; i < 3; i++) masks[i] = U32(block + 40 + 4 * i);
  }
  size_t table = 0;
  if (bits <= 8) {
    size_t most = (size_t)1 << bits;
    // A count of 0 means a full table, 16 or 256 entries. The table is thus never empty for
    // palette images, which the clamp in entry relies on.
    table = used == 0 || used > most ? most : used;
  }
  size_t row = ((size_t)width * bits + 31) / 32 * 4;
  // The first test keeps the unsigned subtraction in the second from wrapping.
  if (at + table * 4 > size || (size - at - table * 4) / row < (size_t)height) return DIB_SHORT;
  const unsigned char* colours = block + at;
  const unsigned char* pixels = colours + table * 4;
  auto entry = [&](unsigned i) -> uint32_t {
    if (i >= table) i = (unsigned)table - 1;
    const unsigned char* c = colours + i * 4;
    return (uint32_t)c[2] | (uint32_t)c[1] << 8 | (uint32_t)c[0] << 16;
  };
  out->colours.resize((size_t)width * height);
  for (int y = 0; y < height; y++) {
    const unsigned char* r = pixels + (size_t)(height - 1 - y) * row;
    uint32_t* o = &out->colours[(size_t)y * width];
    for (int x = 0; x < width; x++) {
      switch (bits) {
      // The high four bits are the left pixel of each pair.
      case 4: o[x] = entry(x & 1 ? r[x / 2] & 15 : r[x / 2] >> 4); break;
      case 8: o[x] = entry(r[x]); break;
      case 24: o[x] = (uint32_t)r[x * 3 + 2] | (uint32_t)r[x * 3 + 1] << 8 | (uint32_t)r[x * 3] << 16; break;
      default: {
        uint32_t p = U32(r + x * 4);
        o[x] = MaskedChannel(p, masks[0]) | MaskedChannel(p, masks[1]) << 8 | MaskedChannel(p, masks[2]) << 16;
      }
      }
    }
  }
  return DIB_OK;
}

std::string Dib_RefusalText(int reason, const dib_picture_t& p) {
  char text[200];
  switch (reason) {
  case DIB_SHORT: return "The bitmap in the clipboard is damaged: it is shorter than its header says...";
  case DIB_COMPRESSED: return "Invalid bitmap format (compressed)";
  case DIB_NEGATIVE_HEIGHT: return "Can't paste, negative bitmap height is unsupported";
  case DIB_NOT_16:
    snprintf(text, sizeof text, "Bitmap must have dimensions that are multiples of 16 [%i x %i]...", p.width,
             p.height);
    return text;
  case DIB_SIZE_RANGE:
    snprintf(text, sizeof text, "Bitmap must be 16 to 4096 pixels on each side [%i x %i]...", p.width, p.height);
    return text;
  case DIB_UNKNOWN_BITS:
    snprintf(text, sizeof text, "unknown bmp format! (%d bits)", p.bits);
    return text;
  default: return "";
  }
}
