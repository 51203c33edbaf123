// image_png.cpp -- the PNG decoder: libpng reading a file image in memory.
#include "image.h"
#include "core/report.h"
#include <png.h>
#include <csetjmp>
#include <cstring>

struct png_memory_t {
  const unsigned char* data;
  size_t length, position;
};

// libpng asks for bytes one chunk at a time; a request past the end is a libpng error.
static void PNGRead(png_structp png, png_bytep out, size_t count) {
  png_memory_t* m = (png_memory_t*)png_get_io_ptr(png);
  if (count > m->length - m->position) png_error(png, "File ends inside its data");
  memcpy(out, m->data + m->position, count);
  m->position += count;
}

static void PNGError(png_structp png, png_const_charp message) {
  syserror("Invalid PNG image: %s\n", message);
  png_longjmp(png, 1);
}

static void PNGWarning(png_structp, png_const_charp) {}

// libpng allocates a chunk's declared length before reading it; the whole file is in memory,
// so a chunk that claims more than the file holds is refused before libpng sees it.
static bool ChunksFitFile(const unsigned char* data, int length) {
  size_t at = 8, size = (size_t)length;
  while (at + 12 <= size) {
    size_t n = (size_t)data[at] << 24 | (size_t)data[at + 1] << 16 | (size_t)data[at + 2] << 8 | data[at + 3];
    if (n > size - at - 12) return false;
    if (memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 12 + n;
  }
  return false;
}

bool LoadPNGBuff(const unsigned char* data, int length, unsigned char** pixels, int* width,
                 int* height) {
  if (!data || !pixels) return false;
  *pixels = nullptr;
  if (length < 8 || png_sig_cmp(data, 0, 8)) {
    syserror("Invalid PNG image\n");
    return false;
  }
  if (!ChunksFitFile(data, length)) {
    syserror("Invalid PNG image: a chunk runs past the end of the file\n");
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGError, PNGWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  png_memory_t memory = {data, (size_t)length, 8};
  // Set before any libpng call that may fail, freed on every way out.
  unsigned char* volatile image = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    delete[] image;
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &memory, PNGRead);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  png_uint_32 w, h;
  int depth, color_type;
  png_get_IHDR(png, info, &w, &h, &depth, &color_type, nullptr, nullptr, nullptr);
  if (w > IMAGE_MAX_SIZE || h > IMAGE_MAX_SIZE) {
    syserror("PNG image exceeds maximum supported dimensions\n");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  if (color_type == PNG_COLOR_TYPE_PALETTE) {
    png_set_palette_to_rgb(png);
    png_set_filler(png, 255, PNG_FILLER_AFTER);
  }
  if (color_type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (color_type != PNG_COLOR_TYPE_RGBA) png_set_filler(png, 255, PNG_FILLER_AFTER);
  if (depth < 8) png_set_expand(png);
  else if (depth == 16) png_set_strip_16(png);
  png_read_update_info(png, info);

  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != (size_t)w * 4) {
    syserror("Unsupported PNG image: Bad color depth and/or bpp\n");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  image = new unsigned char[(size_t)w * h * 4];
  rows = new png_bytep[h];
  for (png_uint_32 y = 0; y < h; y++) rows[y] = image + (size_t)y * w * 4;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  delete[] rows;
  *pixels = image;
  *width = (int)w;
  *height = (int)h;
  return true;
}
