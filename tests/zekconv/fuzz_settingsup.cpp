// fuzz_settingsup.cpp -- fuzz target: the settings upgrade on any text.
#include "zekconv/settingsup.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text((const char*)data, size), report;
  std::string out = UpgradeSettings(text, "fuzz.ini", report);
  // Every written line is a name and one quoted value, ended by CR LF: one token pair for the
  // editor's reader.
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find("\r\n", start);
    if (end == std::string::npos) __builtin_trap();
    size_t quotes = 0;
    for (size_t i = start; i < end; i++) quotes += out[i] == '"';
    if (quotes != 2 || out[end - 1] != '"' || end - start > 2 * CFG_TOKEN_LIMIT + 4) __builtin_trap();
    start = end + 2;
  }
  return 0;
}
