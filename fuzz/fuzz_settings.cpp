// fuzz_settings.cpp -- the settings-file reader and the setting-information reader over arbitrary
// files, with the whole catalogue registered and its change handlers running.
#include "core/cset.h"
#include "core/path.h"
#include "core/report.h"
#include "core/setinfo.h"
#include "core/settings.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static char file_name[Path::SIZE];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A private program directory, so the log and the input file stay out of the build tree.
  char dir[] = "/tmp/zek-fuzz-settings-XXXXXX";
  if (!mkdtemp(dir)) abort();
  snprintf(set.homedir, sizeof set.homedir, "%s", dir);
  Path::ChangeDir(Path("%s", dir));
  snprintf(file_name, sizeof file_name, "%s/input.cfg", dir);
  Cset_Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = fopen(file_name, "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  LogFileReset(Path("zek.log"));
  Cset_LoadConfig(file_name);
  SetInfo_Parse(file_name);
  char value[1024];
  for (cset_t* c = cset_all; c; c = c->next) Cset_GetValueString(c, value, sizeof value);
  return 0;
}
