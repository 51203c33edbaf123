// fuzz_cmdstr.cpp -- the command-text reader (cmdstr.cfg) over arbitrary files, against a small
// registry of commands in two groups.
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static char file_name[Path::SIZE];

static void Nothing() {}
static void NoEnabler(int) {}

static const ccmd_entry_t table[] = {
    {"Editing", "CM_UNDO", Nothing, NoEnabler},
    {"Editing", "CM_REDO", Nothing, nullptr},
    {"Application", "CM_FILEOPEN", Nothing, nullptr},
    {"Application", "CM_RECENT10", Nothing, NoEnabler},
};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/zek-fuzz-cmdstr-XXXXXX";
  if (!mkdtemp(dir)) abort();
  snprintf(set.homedir, sizeof set.homedir, "%s", dir);
  Path::ChangeDir(Path("%s", dir));
  snprintf(file_name, sizeof file_name, "%s/cmdstr.cfg", dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = fopen(file_name, "wb");
  if (!f) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  LogFileReset(Path("zek.log"));
  Ccmd_Initialize(table, sizeof table / sizeof table[0]);
  Ccmd_LoadCommandDef(file_name);
  for (ccmd_s* c = cmd_head; c; c = c->next) {
    if (c->menu_text && strlen(c->menu_text) > CCMD_MENU_MAX) abort();
    if (c->info_text && strlen(c->info_text) > CCMD_INFO_MAX) abort();
  }
  Ccmd_Unload();
  return 0;
}
