// fuzz_quaked.cpp -- one "/*QUAKED" entity definition header and its comment block.
#include "core/prompt.h"
#include "model/eclass.h"
#include <cstddef>
#include <cstdint>
#include <string>

// Puts the input after a fixed opening, so each run gets past that prefix, and builds one class
// from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  // The static's initialiser runs once, on the first input that gets here.
  static bool quiet = [] {
    Prompt_SetResponder([](const char*, const char*, unsigned) { return PROMPT_IDOK; });
    return true;
  }();
  (void)quiet;
  std::string text = "/*QUAKED " + std::string((const char*)data, size);
  EntityClass ec;
  ec.initFromText(text.c_str(), "fuzz.qc", 1);
  // Byte 31 must be zero, so names have at most 31 characters.
  for (int n = 0; n < MAX_FLAG_NAMES; n++)
    if (ec.getflagName(n)[31]) __builtin_trap();
  return 0;
}
