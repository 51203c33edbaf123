// fuzz_verifypak.cpp -- the pak file check over arbitrary files; its warning boxes answered at once.
#include "core/path.h"
#include "core/prompt.h"
#include "core/shell.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Start-up makes a private directory and fixes the input's path there; each run overwrites that
// file and has VerifyPak read it by name.
static char file_name[Path::SIZE];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/zek-fuzz-verifypak-XXXXXX";
  if (!mkdtemp(dir)) abort();
  Path::ChangeDir(Path("%s", dir));
  snprintf(file_name, sizeof file_name, "%s/input.pak", dir);
  // Answers every message with OK, so no run waits for a user.
  Prompt_SetResponder([](const char*, const char*, unsigned) { return PROMPT_IDOK; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = fopen(file_name, "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  VerifyPak(file_name);
  return 0;
}
