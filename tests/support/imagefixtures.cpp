// imagefixtures.cpp -- small TGA, PNG, JPEG and PCX files made by the tests, PNG and JPEG with the
// libraries' own writers.
#include "imagefixtures.h"
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

// Builds small image files in memory and returns their bytes as strings. TGA and PCX are put
// together byte by byte, while libpng and libjpeg encode the other two. The TGA fields are written
// as given and not compared with the body, so a caller can describe data that does not match.
std::string MakeTGA(int image_type, int width, int height, int depth, int descriptor,
                    const std::string& body, int map_type, int map_length, int map_entry_size,
                    int id_length) {
  unsigned char h[18] = {};
  h[0] = (unsigned char)id_length;
  h[1] = (unsigned char)map_type;
  h[2] = (unsigned char)image_type;
  // Two-byte fields are stored low byte first: 300 becomes 44, then 1.
  h[5] = (unsigned char)(map_length & 255), h[6] = (unsigned char)(map_length >> 8);
  h[7] = (unsigned char)map_entry_size;
  h[12] = (unsigned char)(width & 255), h[13] = (unsigned char)(width >> 8);
  h[14] = (unsigned char)(height & 255), h[15] = (unsigned char)(height >> 8);
  h[16] = (unsigned char)depth;
  h[17] = (unsigned char)descriptor;
  return std::string((const char*)h, 18) + body;
}

static void PNGWrite(png_structp png, png_bytep data, size_t length) {
  ((std::string*)png_get_io_ptr(png))->append((const char*)data, length);
}
static void PNGFlush(png_structp) {}

std::string MakePNG(int width, int height, int color_type, int depth,
                    const std::vector<unsigned char>& rows, const std::vector<unsigned char>& palette,
                    const std::vector<unsigned char>& trns) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, and the test program then stops.
  if (setjmp(png_jmpbuf(png))) abort();
  png_set_write_fn(png, &out, PNGWrite, PNGFlush);
  png_set_IHDR(png, info, width, height, depth, color_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  // Each colour takes three bytes and an incomplete one at the end is dropped: seven bytes give
  // two colours.
  for (size_t i = 0; i + 2 < palette.size(); i += 3)
    colours.push_back(png_color{palette[i], palette[i + 1], palette[i + 2]});
  if (!colours.empty()) png_set_PLTE(png, info, colours.data(), (int)colours.size());
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), (int)trns.size(), nullptr);
  png_write_info(png, info);
  // Taken from the data, so it holds for any colour type and depth: 24 bytes in two rows give 12
  // each. The height must not be zero.
  size_t row_bytes = rows.size() / height;
  for (int y = 0; y < height; y++) png_write_row(png, (png_const_bytep)rows.data() + y * row_bytes);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string MakeJPEG(int width, int height, int components, const std::vector<unsigned char>& pixels,
                     bool progressive, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates the buffer and may replace it as it grows. Pointer and size are final
  // after jpeg_finish_compress, and the caller frees the buffer.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = (JSAMPROW)pixels.data() + cinfo.next_scanline * width * components;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string out((const char*)buffer, size);
  free(buffer);
  return out;
}

std::string MakePCX(int w, int h, int bpl, bool runs) {
  if (bpl < 0) bpl = w;
  std::string p = {0x0A, 5, 1, 8};
  p.append(4, '\0');
  // PCX stores the last column and row, not the size: a width of 16 is written as 15.
  for (int v : {w - 1, h - 1}) p += (char)(v & 255), p += (char)(v >> 8);
  p.append(65 - p.size(), '\0');
  p += (char)1;
  p += (char)(bpl & 255), p += (char)(bpl >> 8);
  p.append(128 - p.size(), '\0');
  for (int y = 0; y < h; y++)
    for (int x = 0; x < bpl; x++) {
      // Columns past the width are padding, filled with 0xFF so that a reader which takes them for
      // pixels shows it.
      int value = x < w ? (x + y) & 3 : 0xFF;
      // A byte with its top two bits set is a run count, so a value from 0xC0 up must follow a run
      // of one, 0xC1. With runs set, each byte is written that way.
      if (runs || value >= 0xC0) p += (char)0xC1;
      p += (char)value;
    }
  p += (char)0x0C;
  // The products wrap at 256: entry 26 has red 260, stored as 4.
  for (int i = 0; i < 256; i++) p += (char)(10 * i), p += (char)(20 * i), p += (char)(30 * i);
  return p;
}
