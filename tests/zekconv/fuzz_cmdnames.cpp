// fuzz_cmdnames.cpp -- fuzz target: the command-name upgrade on any text.
#include "zekconv/cmdnames.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text((const char*)data, size), report;
  std::string out = UpgradeCommandNames(text, report);
  // A second pass finds nothing left to rename.
  std::string again_report;
  if (report.empty() && UpgradeCommandNames(out, again_report) != out) __builtin_trap();
  return 0;
}
