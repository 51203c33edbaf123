// image.cpp -- loading images by extension, the TGA decoder and pixel byte orders.
#include "image.h"
#include "core/parse.h"
#include "core/report.h"
#include "model/entmodel.h"
#include <cctype>
#include <cstring>

// Decodes image files into four-byte pixels, red first, and reorders the bytes of such pixels. The
// loader chooses a decoder by extension and hands it the whole file in memory. PCX data is first
// turned into palette indexes and then expanded; TGA data has its header checked field by field
// before a reader supplies pixels, raw or in packets, which are placed by row order. The PCX and
// TGA decoders clear the caller's pointer first and set it only on success, and the caller then
// owns the buffer and releases it with delete[].
bool LoadImageFile(Path path, unsigned char** pixels, int* width, int* height, bool report) {
  if (!pixels || !width || !height) return false;
  static const struct {
    const char* ext;
    bool (*decode)(const unsigned char*, int, unsigned char**, int*, int*);
  } loaders[] = {{"jpg", LoadJPGBuff}, {"png", LoadPNGBuff}, {"tga", LoadTGABuff}, {"pcx", LoadPCXBuff}};
  const char* ext = path.ext();
  bool (*decode)(const unsigned char*, int, unsigned char**, int*, int*) = nullptr;
  for (const auto& l : loaders)
    if (SameNoCase(ext, l.ext)) decode = l.decode;
  if (!decode) {
    // The report flag silences this message alone; the failures below are logged whatever its
    // value.
    if (report) syserror("LoadImageFile: File extension not recognized: %s", path.text);
    return false;
  }
  if (!path.Exists()) {
    syserror("LoadImageFile: File not found: %s", path.text);
    return false;
  }
  *pixels = nullptr;
  *width = *height = 0;
  int length = 0;
  char* data = file_get_contents(path, &length);
  if (!data) {
    syserror("LoadImageFile: Failed to load image: %s", path.text);
    return false;
  }
  // The returned flag is not used: success is judged by whether the pointer, cleared above, has
  // been filled in.
  decode((const unsigned char*)data, length, pixels, width, height);
  delete[] data;
  // The decoders give their reason, if any, without the file's name.
  if (!*pixels) syserror("LoadImageFile: Failed to load image: %s", path.text);
  return *pixels != nullptr;
}

// ---------------------------------------------------------------- PCX

bool LoadPCXBuff(const unsigned char* data, int length, unsigned char** pixels, int* width, int* height) {
  if (!pixels) return false;
  *pixels = nullptr;
  const unsigned char* palette = nullptr;
  int w = 0, h = 0;
  unsigned char* indexes = data ? DecodePCX(data, length, &w, &h, &palette) : nullptr;
  if (!indexes) {
    syserror("Unsupported PCX image: only 8-bit images with their palette are read");
    return false;
  }
  *pixels = new unsigned char[(size_t)w * h * 4];
  // Each index selects three palette bytes, so index 2 copies bytes 6 to 8; alpha is set to
  // opaque.
  for (size_t i = 0; i < (size_t)w * h; i++) {
    memcpy(*pixels + i * 4, palette + indexes[i] * 3, 3);
    (*pixels)[i * 4 + 3] = 255;
  }
  delete[] indexes;
  *width = w;
  *height = h;
  return true;
}

// ---------------------------------------------------------------- TGA

enum { TGA_HEADER = 18 };
// The run-length value is a bit added to the other types: 10 is 8 + 2, run-length true-colour.
enum { TGA_MAPPED = 1, TGA_TRUECOLOR = 2, TGA_GREY = 3, TGA_RLE = 8 };

// How one pixel (or colour-map entry) of the file is stored.
struct tga_format_t {
  int type;        // TGA_MAPPED, TGA_TRUECOLOR or TGA_GREY, without the run-length bit
  int bytes;       // bytes in the file
  int alpha_bits;  // descriptor bits 0-3
};

// One stored pixel of a true-colour or grey format to red, green, blue, alpha.
static void TGAColor(const tga_format_t& f, const unsigned char* p, unsigned char* out) {
  if (f.type == TGA_GREY) {
    out[0] = out[1] = out[2] = p[0];
    // The second byte of a two-byte grey pixel is its alpha.
    out[3] = f.bytes == 2 ? p[1] : 255;
    return;
  }
  if (f.bytes == 2) {
    unsigned w = p[0] | p[1] << 8;
    // Five-bit channels are widened by a shift alone, so the highest value, 31, becomes 248.
    out[0] = (unsigned char)((w >> 10 & 31) << 3);
    out[1] = (unsigned char)((w >> 5 & 31) << 3);
    out[2] = (unsigned char)((w & 31) << 3);
    // The top bit counts as alpha only when the descriptor declares exactly one alpha bit;
    // otherwise the pixel is opaque.
    out[3] = f.alpha_bits == 1 && !(w & 0x8000) ? 0 : 255;
    return;
  }
  out[0] = p[2], out[1] = p[1], out[2] = p[0];
  out[3] = f.bytes == 4 ? p[3] : 255;
}

// Returns false so that a decoder can report and fail in one statement.
static bool TGAFail(const char* why) {
  syserror("Unsupported TGA image: %s", why);
  return false;
}

// The pixel decoder: reads pixels one after another (or in run-length packets) into the
// output rows in file order; a file that ends early leaves the rest opaque white.
struct tga_reader_t {
  const unsigned char *data, *end;
  tga_format_t format;
  const unsigned char* colormap;  // 256 RGBA entries for colour-mapped images
  int map_length;
  bool truncated;
  bool bad_index;

  // The next pixel as RGBA; false once the data has run out.
  bool Next(unsigned char* out) {
    // Once set, truncated stays set, so later calls fail too, even if a few bytes remain.
    if (truncated || end - data < format.bytes) {
      truncated = true;
      return false;
    }
    if (format.type == TGA_MAPPED) {
      // The table has room for 256 entries but only map_length are filled. Unlike truncation, an
      // index past them makes the decoder discard the whole image.
      if (*data >= map_length) {
        bad_index = true;
        return false;
      }
      memcpy(out, colormap + *data * 4, 4);
    } else {
      TGAColor(format, data, out);
    }
    data += format.bytes;
    return true;
  }
};

bool LoadTGABuff(const unsigned char* data, int length, unsigned char** pixels, int* width,
                 int* height) {
  if (!pixels) return false;
  *pixels = nullptr;
  if (!data || length < TGA_HEADER) return TGAFail("File ends inside its header.\n");
  int id_length = data[0], map_type = data[1], image_type = data[2];
  int map_length = data[5] | data[6] << 8, map_entry_size = data[7];
  int w = data[12] | data[13] << 8, h = data[14] | data[15] << 8;
  int depth = data[16], descriptor = data[17];
  // Fails without a message of its own; LoadImageFile still logs the file's name.
  if (w == 0 || h == 0 || w > IMAGE_MAX_SIZE || h > IMAGE_MAX_SIZE) return false;

  // Depth is rounded up to whole bytes, so 15 bits take (15 + 7) / 8 = 2.
  tga_format_t format = {image_type & ~TGA_RLE, (depth + 7) / 8, descriptor & 15};
  bool rle = (image_type & TGA_RLE) != 0;
  switch (format.type) {
  case TGA_TRUECOLOR:
    if (depth != 15 && depth != 16 && depth != 24 && depth != 32)
      return TGAFail("Bad pixel size for RGB image\n");
    break;
  case TGA_MAPPED:
    if (depth != 8) return TGAFail("Bad pixel size for color-mapped image.\n");
    if (map_entry_size != 15 && map_entry_size != 16 && map_entry_size != 24 &&
        map_entry_size != 32)
      return TGAFail("Bad colormap size.\n");
    if (map_type != 1 || map_length > 256)
      return TGAFail("Bad colormap type and/or length for color-mapped image.\n");
    break;
  case TGA_GREY:
    if (depth != 8 && !(depth == 16 && format.alpha_bits == 8))
      return TGAFail("Bad pixel size for grayscale image.\n");
    break;
  default:
    return TGAFail("Bad image type.\n");
  }

  // A true-colour or grey file may carry a colour map as well; its bytes are counted here so they
  // can be skipped before the pixels.
  long long map_bytes = map_type == 1 ? (long long)map_length * ((map_entry_size + 7) / 8) : 0;
  if (TGA_HEADER + id_length + map_bytes > length)
    return TGAFail("File ends inside its image ID or colormap.\n");
  const unsigned char* p = data + TGA_HEADER + id_length;
  const unsigned char* end = data + length;

  unsigned char colormap[256 * 4] = {};
  if (format.type == TGA_MAPPED) {
    // Map entries are stored like true-colour pixels, so the same conversion serves them, with the
    // entry size in place of the pixel depth.
    tga_format_t entry = {TGA_TRUECOLOR, (map_entry_size + 7) / 8, format.alpha_bits};
    for (int i = 0; i < map_length; i++) TGAColor(entry, p + i * entry.bytes, colormap + i * 4);
  }
  p += map_bytes;

  if (descriptor & 0x10) return TGAFail("Pixel data spans right to left.\n");

  int count = w * h;
  unsigned char* out = new unsigned char[(size_t)count * 4]();
  bool top_down = (descriptor & 0x20) != 0;
  tga_reader_t reader = {p, end, format, colormap, map_length, false, false};
  // File pixel k goes to column k % w of the k / w-th row from the top or the bottom.
  auto Place = [&](int k) {
    int row = k / w;
    // Rows run from the bottom up unless descriptor bit 0x20 is set. With w = 10 and h = 4, pixel
    // 13 is column 3 of file row 1, which lands in output row 2.
    if (!top_down) row = h - 1 - row;
    return out + ((size_t)row * w + k % w) * 4;
  };
  int k = 0;
  while (k < count) {
    int run = 1;
    bool repeat = false;
    if (rle) {
      if (reader.data >= reader.end) {
        reader.truncated = true;
        break;
      }
      // The low seven bits hold the run less one and the top bit marks a repeat: 0x83 is one pixel
      // used four times, 0x03 is four separate pixels.
      int b = *reader.data++;
      run = (b & 0x7F) + 1;
      repeat = (b & 0x80) != 0;
    }
    unsigned char rgba[4];
    if (repeat && !reader.Next(rgba)) break;
    // A packet may run over a row end, as k counts through the whole picture; the test on count
    // stops a last packet that is too long from writing past the buffer.
    for (int i = 0; i < run && k < count; i++, k++) {
      if (!repeat && !reader.Next(rgba)) break;
      memcpy(Place(k), rgba, 4);
    }
    // The break inside the packet loop leaves only that loop, so the outer one is ended here.
    if (reader.truncated || reader.bad_index) break;
  }
  if (reader.bad_index) {
    delete[] out;
    return TGAFail("Colormap index past the colormap entries.\n");
  }
  // The buffer began zeroed, so without this fill the missing pixels would be transparent black.
  for (; k < count; k++) memset(Place(k), 255, 4);
  *pixels = out;
  *width = w;
  *height = h;
  return true;
}

// ---------------------------------------------------------------- byte orders

unsigned char* TransformImageBytes(unsigned char* pixels, int width, int height, int mode,
                                   bool inPlace) {
  // With nothing to transform, an in-place call gets its own pointer back and a copying call gets
  // null.
  if (!pixels || width < 1 || height < 1) return inPlace ? pixels : nullptr;
  size_t count = (size_t)width * height;
  unsigned char* out = pixels;
  if (!inPlace) {
    out = new unsigned char[count * 4];
    memcpy(out, pixels, count * 4);
  }
  for (unsigned char* p = out; p < out + count * 4; p += 4) {
    unsigned char t;
    switch (mode) {
    // Swapping the outer and then the inner pair turns red, green, blue, alpha into alpha, blue,
    // green, red. A mode with no case leaves the bytes as they are.
    case IMAGE_REVERSE_BYTES:
      t = p[0], p[0] = p[3], p[3] = t;
      t = p[1], p[1] = p[2], p[2] = t;
      break;
    case IMAGE_SWAP_RED_BLUE:
      t = p[0], p[0] = p[2], p[2] = t;
      break;
    }
  }
  return out;
}
