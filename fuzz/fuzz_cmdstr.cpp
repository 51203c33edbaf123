// fuzz_cmdstr.cpp -- the command-text reader (cmdstr.cfg) over arbitrary files, against a small
// registry of commands in two groups.
#include "core/zekresp.h"
#include "fuzz_input.h"
#include <cstring>

// Each run writes the input over one file in a private directory made at start-up, registers the
// table, loads the file's texts onto it and walks the command list to check their lengths.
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
  FuzzProgramDir("cmdstr", "cmdstr.cfg", file_name, sizeof file_name);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteInput(file_name, data, size);
  // Registered anew for each input, because the run ends with Ccmd_Unload.
  Ccmd_Initialize(table, sizeof table / sizeof table[0]);
  Ccmd_LoadCommandDef(file_name);
  for (ccmd_s* c = cmd_head; c; c = c->next) {
    // Null texts are skipped, and a text of exactly CCMD_MENU_MAX characters still passes.
    if (c->menu_text && strlen(c->menu_text) > CCMD_MENU_MAX) abort();
    if (c->info_text && strlen(c->info_text) > CCMD_INFO_MAX) abort();
  }
  Ccmd_Unload();
  return 0;
}
