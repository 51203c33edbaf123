// wadwrite.h -- wad files in the three layouts and single .wal files built in memory and written
// whole, and the file names a wad's texture names may safely take on disk.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One texture lump to write: its four mip levels and, for the extended layouts, its palette.
struct wadwrite_lump_t {
  std::string name;
  int width = 0, height = 0;
  const unsigned char* mips = nullptr;     // width * height * 85 / 64 bytes
  // Half-Life: palette_count entries; SiN: 256 entries. Each entry `palette_step` bytes, red,
  // green, blue first. Null writes black.
  const unsigned char* palette = nullptr;
  int palette_step = 3;
  int palette_count = 256;
};

// The texture header size of a layout: 40, or 1080 in SiN wads.
int WadWrite_HeaderSize(int mode);
// The bytes a texture lump takes: header, four mip levels and the Half-Life palette.
long long WadWrite_LumpSize(int mode, int width, int height, int paletteCount);
// The whole wad: header, optional 768-byte "PALETTE" lump first (null: none), the lumps in
// order, then the directory.
std::string WadWrite_Build(int mode, const unsigned char* gamePalette,
                           const std::vector<wadwrite_lump_t>& lumps);
// A .wal file of one texture.
std::string WalWrite_Build(const char* name, int width, int height, const unsigned char* mips,
                           int flags, int contents, int value);

// Bytes into a temporary file beside `path` that then replaces it, so a failed write never
// leaves a partial file and an old file stays whole.
enum { WRITE_OK, WRITE_NOT_CREATED, WRITE_FAILED };
int WriteWholeFile(const char* path, const std::string& bytes);

// The file name (without extension) a texture name takes when a wad is turned into .wal files:
// characters a file name cannot hold ('*', '?', '"', '<', '>', '|' and control characters)
// become '_'. False for a name that would leave the folder or mean something else to the file
// system: empty, ".", "..", or holding '/', '\\' or ':'.
bool WalWrite_FileName(const char* textureName, char* out, size_t size);
