// fuzz_keyboard.cpp -- the key-binding reader (keyboard.cfg) over arbitrary files, against a small
// registry; the texts of every binding read must fit their buffers.
#include "core/keys.h"
#include "core/zekresp.h"
#include "fuzz_input.h"
#include <cstring>

// The commands are registered once at start-up. Each run then writes the input to the same file,
// loads it into a new KBSettings and turns every binding in its list into text in three ways.
static char file_name[Path::SIZE];

static void Nothing() {}

static const ccmd_entry_t table[] = {
    {"Editing", "CM_UNDO", Nothing, nullptr},
    {"Editing", "CM_REDO", Nothing, nullptr},
    {"Application", "CM_FILESAVE", Nothing, nullptr},
};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzProgramDir("keyboard", "keyboard.cfg", file_name, sizeof file_name);
  Ccmd_Initialize(table, sizeof table / sizeof table[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteInput(file_name, data, size);
  // A local object, so no binding read from one input is still there for the next.
  KBSettings keys;
  keys.LoadFromDisk(file_name);
  for (const KBSettings::node_s* n = keys.head; n; n = n->next) {
    char text[KB_TEXT_SIZE], line[KB_TEXT_SIZE];
    KBSettings::AccelToText(n->accel, text);
    KBSettings::AccelToCfgText(n->accel, line);
    // The longest text allowed is KB_TEXT_SIZE - 1 characters, which leaves one byte for the NUL.
    if (strlen(text) >= KB_TEXT_SIZE || strlen(line) >= KB_TEXT_SIZE) abort();
    char shown[KB_TEXT_SIZE];
    keys.ShowAccelsForCommand(n->accel.cmd, shown, sizeof shown);
  }
  return 0;
}
