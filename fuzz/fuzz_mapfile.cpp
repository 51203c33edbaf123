// fuzz_mapfile.cpp -- the map file reader over arbitrary files in each game's face syntax, each read
// map written out again.
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/map.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

static char file_name[Path::SIZE], out_name[Path::SIZE];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A private program directory, so the log and the files stay out of the build tree.
  char dir[] = "/tmp/zek-fuzz-mapfile-XXXXXX";
  if (!mkdtemp(dir)) abort();
  snprintf(set.homedir, sizeof set.homedir, "%s", dir);
  Path::ChangeDir(Path("%s", dir));
  snprintf(file_name, sizeof file_name, "%s/input.map", dir);
  snprintf(out_name, sizeof out_name, "%s/output.map", dir);
  Prompt_SetResponder([](const char*, const char*, unsigned) { return PROMPT_IDNO; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FILE* f = fopen(file_name, "wb");
  if (!f) abort();
  fwrite(data + 1, 1, size - 1, f);
  fclose(f);
  LogFileReset(Path("zek.log"));
  set.game_type = data[0] % 3;
  map m;
  if (m.readMapFile(file_name)) m.writeMapFile(out_name, data[0] & 4, 0);
  return 0;
}
