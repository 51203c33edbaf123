// wadfile.h -- the three wad layouts (Quake WAD2, Half-Life WAD3, SiN): header, directory and
// texture lumps read from a file image in memory, every offset checked against the file.
#pragma once

// Wad layouts, one per texture mode.
enum { WAD_QUAKE = 0, WAD_HALFLIFE = 1, WAD_SIN = 2 };
enum { WAD_HEADER = 12, WAD_MAX_TEXTURE = 4096, WAD_OVERSIZED_LUMP = 256000 };

// One directory entry.
struct wadlump_t {
  int filepos, disksize, size;
  unsigned char type, compression;
  char name[33];        // NUL-terminated: 16 characters, 32 in SiN wads
};

// The layout of the current texture mode.
int Wad_Mode();
// The directory entry size of a layout: 32, or 48 in SiN wads.
int Wad_EntrySize(int mode);
// True when the file begins with the magic of the layout: "WAD" (any WAD2 or WAD3) in Quake
// mode, "WAD3" in Half-Life mode, "SIN1" or "1SIN" in SiN mode.
bool Wad_CheckMagic(const unsigned char* data, int length, int mode);
bool Wad_IsTextureLump(const wadlump_t& lump, int mode);

// The directory as a new[] array of its entries; null with the reason in `error` when the
// directory does not lie inside the file.
wadlump_t* Wad_ReadDirectory(const unsigned char* data, int length, int mode, int* count,
                             char* error, int errorSize);

// A texture lump as it lies in the file: the four mip levels and, in the extended layouts,
// its palette (SiN 256 entries of 4 bytes; Half-Life palette_count entries of 3 bytes).
struct wadtexture_t {
  int width, height;
  const unsigned char* mips;        // width * height * 85 / 64 bytes
  const unsigned char* palette;
  int palette_count;
};

// The texture of a lump; false with the reason in `error` when its header, its mip levels or
// its palette do not lie inside the file or its size is outside 1 to 4096.
bool Wad_ReadTexture(const unsigned char* data, int length, const wadlump_t& lump, int mode,
                     wadtexture_t* out, char* error, int errorSize);
