// fuzz_leakpoints.cpp -- the leak trail reader over arbitrary text.
#include "model/leakfile.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Parses the input as trail points, then reads every coordinate back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input carries no NUL of its own; the string supplies one.
  std::string text((const char*)data, size);
  float(*points)[3];
  int n = LeakFile_ParsePoints(text.c_str(), &points);
  // No points must mean a null array.
  if (n < 0 || n > MAX_LEAK_POINTS || (n > 0) != (points != nullptr)) __builtin_trap();
  volatile float sum = 0;
  for (int i = 0; i < n; i++) sum = sum + points[i][0] + points[i][1] + points[i][2];
  delete[] points;
  return 0;
}
