// wadfile.cpp -- the three wad layouts read from a file image in memory.
#include "wadfile.h"
#include "filebytes.h"
#include "core/settings.h"
#include <cstdio>
#include <cstring>

// Reads wads of three layouts from a file image that the caller keeps in memory. The mode from
// Wad_Mode, where hl_mode wins over sin_mode, goes to the magic test, then to the directory read,
// and then to the type test and texture read of each lump. Directory entries are copied into a new
// array that the caller frees, but a texture's pointers lead into the image, which must outlive
// them.
int Wad_Mode() { return set.hl_mode ? WAD_HALFLIFE : set.sin_mode ? WAD_SIN : WAD_QUAKE; }

int Wad_EntrySize(int mode) { return mode == WAD_SIN ? 48 : 32; }

bool Wad_CheckMagic(const unsigned char* data, int length, int mode) {
  if (!data || length < WAD_HEADER) return false;
  switch (mode) {
  case WAD_HALFLIFE: return !memcmp(data, "WAD3", 4);
  case WAD_SIN: return !memcmp(data, "SIN1", 4) || !memcmp(data, "1SIN", 4);
  default: return !memcmp(data, "WAD", 3);
  }
}

// Quake mode takes both types because its magic test lets WAD3 files through as well as WAD2.
bool Wad_IsTextureLump(const wadlump_t& lump, int mode) {
  switch (mode) {
  case WAD_HALFLIFE: return lump.type == 'C';
  case WAD_SIN: return lump.type == 'G';
  default: return lump.type == 'C' || lump.type == 'D';
  }
}

wadlump_t* Wad_ReadDirectory(const unsigned char* data, int length, int mode, int* count,
                             char* error, int errorSize) {
  *count = 0;
  if (!data || length < WAD_HEADER) {
    snprintf(error, errorSize, "the file is shorter than a wad header");
    return nullptr;
  }
  int n = File_Int32(data + 4), offset = File_Int32(data + 8), size = Wad_EntrySize(mode);
  // The product is taken in 64 bits: 100000000 entries of 32 bytes would overflow an int and could
  // slip past the test.
  if (n < 0 || !File_Inside(offset, (long long)n * size, length)) {
    snprintf(error, errorSize, "its directory of %d entries at %d lies outside the file of %d bytes",
             n, offset, length);
    return nullptr;
  }
  // An empty directory still gets an array of one zeroed entry, so null means failure alone.
  wadlump_t* lumps = new wadlump_t[n > 0 ? n : 1]();
  int name_length = mode == WAD_SIN ? 32 : 16;
  for (int i = 0; i < n; i++) {
    const unsigned char* e = data + offset + (long long)i * size;
    lumps[i].filepos = File_Int32(e);
    lumps[i].disksize = File_Int32(e + 4);
    lumps[i].size = File_Int32(e + 8);
    lumps[i].type = e[12];
    lumps[i].compression = e[13];
    memcpy(lumps[i].name, e + 16, name_length);
    lumps[i].name[name_length] = 0;
  }
  *count = n;
  return lumps;
}

bool Wad_ReadTexture(const unsigned char* data, int length, const wadlump_t& lump, int mode,
                     wadtexture_t* out, char* error, int errorSize) {
  // Clearing the result first leaves the palette null and its count 0 for Quake textures.
  memset(out, 0, sizeof(*out));
  // The SiN header is a 32-byte name, two sizes, 1024 bytes of palette and four offsets: 32 + 8 +
  // 1024 + 16 = 1080.
  int header = mode == WAD_SIN ? 1080 : 40;
  if (!File_Inside(lump.filepos, header, length)) {
    snprintf(error, errorSize, "its header lies outside the file");
    return false;
  }
  const unsigned char* h = data + lump.filepos;
  int w = File_Int32(h + (mode == WAD_SIN ? 32 : 16)), ht = File_Int32(h + (mode == WAD_SIN ? 36 : 20));
  int mip0 = File_Int32(h + (mode == WAD_SIN ? 1064 : 24));
  if (w < 1 || w > WAD_MAX_TEXTURE || ht < 1 || ht > WAD_MAX_TEXTURE) {
    snprintf(error, errorSize, "its size %d x %d is outside 1 to %d", w, ht, WAD_MAX_TEXTURE);
    return false;
  }
  long long s = (long long)w * ht, bytes = s * 85 / 64;
  // As unsigned, a negative offset becomes a huge one that the test below refuses, instead of
  // pointing before the lump. Only the first level's offset is read; the other three levels are
  // taken to follow it directly.
  long long mips = (long long)lump.filepos + (unsigned)mip0;
  if (!File_Inside(mips, bytes, length)) {
    snprintf(error, errorSize, "its %lld bytes of mip levels lie outside the file", bytes);
    return false;
  }
  out->width = w;
  out->height = ht;
  out->mips = data + mips;
  if (mode == WAD_SIN) {
    // This lies within the header already tested, so it needs no test of its own.
    out->palette = h + 40;
    out->palette_count = 256;
  } else if (mode == WAD_HALFLIFE) {
    // The palette follows the last level. For 64 x 64 that is 4096 + 1024 + 256 + 64 = 5440 bytes
    // on: two bytes of count, then the colours at 5442.
    long long at = mips + s + s / 4 + s / 16 + s / 64;
    if (!File_Inside(at, 2, length)) {
      snprintf(error, errorSize, "its palette lies outside the file");
      return false;
    }
    int n = data[at] | data[at + 1] << 8;
    // The count is held to 1 to 256 before the colours are tested, so a stored 0 reads one colour
    // and 300 reads 256.
    if (n < 1) n = 1;
    if (n > 256) n = 256;
    if (!File_Inside(at + 2, n * 3, length)) {
      snprintf(error, errorSize, "its palette of %d colours lies outside the file", n);
      return false;
    }
    out->palette = data + at + 2;
    out->palette_count = n;
  }
  return true;
}
