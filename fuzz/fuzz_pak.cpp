// fuzz_pak.cpp -- a pak file's directory and entries, each entry read as a .wal.
#include "textures/pakfile.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

// Writes the input to a file, opens it as a pak and parses its entries as textures, whatever they
// really hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  char path[64];
  // The process id keeps fuzzers running side by side in one folder off each other's file.
  snprintf(path, sizeof(path), "fuzz_pak_%d.pak", (int)getpid());
  FILE* f = fopen(path, "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  pakfile_t pak;
  if (Pak_Open(path, true, &pak) == PAK_OK) {
    // At most 64 entries are read per input, which bounds the run's time.
    for (int i = 0; i < pak.count && i < 64; i++) {
      int length = 0;
      unsigned char* entry = Pak_ReadEntry(&pak, pak.entries[i], &length);
      wal_t wal;
      char why[160];
      if (entry) Wal_Parse(entry, length, &wal, why, sizeof(why));
      delete[] entry;
    }
    Pak_Close(&pak);
  }
  remove(path);
  return 0;
}
