// fuzz_input.h -- a private program directory for a fuzz target and its one input file there.
#pragma once
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Make /tmp/zek-fuzz-<name>-XXXXXX the program directory; `file` gets the input's path there.
inline void FuzzProgramDir(const char* name, const char* leaf, char* file, size_t size) {
  char dir[64];
  snprintf(dir, sizeof dir, "/tmp/zek-fuzz-%s-XXXXXX", name);
  if (!mkdtemp(dir)) abort();
  snprintf(set.homedir, sizeof set.homedir, "%s", dir);
  Path::ChangeDir(Path("%s", dir));
  snprintf(file, size, "%s/%s", dir, leaf);
}

// Put the input into the file and start a fresh log.
inline void FuzzWriteInput(const char* file, const uint8_t* data, size_t size) {
  FILE* f = fopen(file, "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  LogFileReset(Path("zek.log"));
}
