// pakfile.cpp -- pak archives and .wal textures, read with every offset checked.
#include "pakfile.h"
#include "filebytes.h"
#include "core/sys.h"
#include <cctype>
#include <cstring>

// Read a pak's header and directory into memory once, then fetch entries one by one through the
// file that Pak_Open leaves open; .wal images are parsed separately, straight from a buffer.
// Offsets and lengths taken from a file go through File_Inside before they are used, and a failure
// shows as a code, a null or false. An opened pak is the caller's to end with Pak_Close.
static bool ReadAt(FILE* f, long long offset, void* out, size_t size) {
  return fseek(f, (long)offset, SEEK_SET) == 0 && fread(out, 1, size, f) == size;
}

int Pak_Open(const char* path, bool checkMagic, pakfile_t* pak) {
  *pak = pakfile_t();
  if (!Sys_Exists(path)) return PAK_MISSING;
  pak->file = fopen(path, "rb");
  if (!pak->file) return PAK_UNOPENABLE;
  unsigned char header[PAK_HEADER];
  int result = PAK_OK;
  if (fseek(pak->file, 0, SEEK_END) != 0 || (pak->size = ftell(pak->file)) < 0) {
    result = PAK_UNOPENABLE;
  } else if (!ReadAt(pak->file, 0, header, sizeof(header))) {
    result = checkMagic ? PAK_NOT_PAK : PAK_BAD_DIRECTORY;
  } else if (checkMagic && !(toupper(header[0]) == 'P' && toupper(header[1]) == 'A' &&
                              toupper(header[2]) == 'C' && toupper(header[3]) == 'K')) {
    result = PAK_NOT_PAK;
  } else {
    int offset = File_Int32(header + 4), length = File_Int32(header + 8);
    if (length < 0 || !File_Inside(offset, length, pak->size)) {
      result = PAK_BAD_DIRECTORY;
    } else {
      // The division drops a partial entry at the end; an empty directory still gets an array of
      // one.
      pak->count = length / PAK_ENTRY;
      pak->entries = new pakentry_s[pak->count > 0 ? pak->count : 1]();
      unsigned char e[PAK_ENTRY];
      for (int i = 0; i < pak->count && result == PAK_OK; i++) {
        if (!ReadAt(pak->file, offset + (long long)i * PAK_ENTRY, e, sizeof(e))) {
          result = PAK_BAD_DIRECTORY;
          break;
        }
        memcpy(pak->entries[i].name, e, 56);
        pak->entries[i].name[55] = 0;
        pak->entries[i].filepos = File_Int32(e + 56);
        pak->entries[i].filelen = File_Int32(e + 60);
      }
    }
  }
  // Pak_Close frees whatever was built and resets *pak, so after a failure the caller has nothing
  // to close.
  if (result != PAK_OK) Pak_Close(pak);
  return result;
}

unsigned char* Pak_ReadEntry(pakfile_t* pak, const pakentry_s& e, int* length) {
  *length = 0;
  if (!pak->file || !File_Inside(e.filepos, e.filelen, pak->size)) return nullptr;
  // Null means failure, so an empty entry still gets a real buffer, of one byte.
  unsigned char* data = new unsigned char[(size_t)e.filelen + 1];
  if (!ReadAt(pak->file, e.filepos, data, (size_t)e.filelen)) {
    delete[] data;
    return nullptr;
  }
  *length = e.filelen;
  return data;
}

void Pak_Close(pakfile_t* pak) {
  if (pak->file) fclose(pak->file);
  delete[] pak->entries;
  *pak = pakfile_t();
}

bool Wal_Parse(const unsigned char* data, int length, wal_t* out, char* error, int errorSize) {
  memset(out, 0, sizeof(*out));
  if (!data || length < WAL_HEADER) {
    snprintf(error, errorSize, "it is shorter than a .wal header");
    return false;
  }
  int w = File_Int32(data + 32), h = File_Int32(data + 36), mip0 = File_Int32(data + 40);
  if (w < 1 || w > 4096 || h < 1 || h > 4096) {
    snprintf(error, errorSize, "its size %d x %d is outside 1 to 4096", w, h);
    return false;
  }
  // Room for four mip levels: 16 x 16 gives 256 + 64 + 16 + 4 = 340 bytes.
  long long bytes = (long long)w * h * 85 / 64;
  // The cast turns a negative offset into one of 2^31 or more, beyond any length an int can hold.
  if (!File_Inside((unsigned)mip0, bytes, length)) {
    snprintf(error, errorSize, "its %lld bytes of mip levels lie outside the file", bytes);
    return false;
  }
  out->width = w;
  out->height = h;
  out->flags = File_Int32(data + 88);
  out->contents = File_Int32(data + 92);
  out->value = File_Int32(data + 96);
  // Points into `data`, so it lasts only as long as the caller's buffer.
  out->mips = data + (unsigned)mip0;
  return true;
}
