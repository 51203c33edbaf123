// pakfile.h -- pak archives (header and directory, entries read on demand) and .wal textures,
// every offset and size checked against the file.
#pragma once
#include "texture.h"
#include <cstdio>

enum { PAK_HEADER = 12, PAK_ENTRY = 64, WAL_HEADER = 100 };

// An open pak: its directory in memory, the file kept open for reading entries.
struct pakfile_t {
  FILE* file = nullptr;
  long long size = 0;
  pakentry_s* entries = nullptr;   // new[]; names NUL-terminated
  int count = 0;
};

enum { PAK_OK, PAK_MISSING, PAK_UNOPENABLE, PAK_NOT_PAK, PAK_BAD_DIRECTORY };
// Open a pak and read its directory; `checkMagic` refuses a file not beginning "PACK". One of
// the PAK_ values; the pak is closed again unless PAK_OK.
int Pak_Open(const char* path, bool checkMagic, pakfile_t* pak);
// The bytes of one entry in a new[] buffer; null when they do not lie inside the file.
unsigned char* Pak_ReadEntry(pakfile_t* pak, const pakentry_s& e, int* length);
void Pak_Close(pakfile_t* pak);

// A .wal texture as it lies in a file image: size, Quake 2 attributes and the four mip levels.
struct wal_t {
  int width, height;
  int flags, contents, value;
  const unsigned char* mips;       // width * height * 85 / 64 bytes
};
// False with the reason in `error` when the header or the mip levels do not lie inside the
// data or the size is outside 1 to 4096.
bool Wal_Parse(const unsigned char* data, int length, wal_t* out, char* error, int errorSize);
