// bench_tokenizer.cpp -- one raw tokenizer pass over a whole file, the yardstick for map loading.
// Usage: bench_tokenizer <file>; prints "tokens N" and "ms X" (median of several passes).
#include "core/tokenizer.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: bench_tokenizer <file>\n");
    return 2;
  }
  FILE* f = fopen(argv[1], "rb");
  if (!f) {
    fprintf(stderr, "bench_tokenizer: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<char> text;
  char chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) text.insert(text.end(), chunk, chunk + n);
  fclose(f);
  text.push_back(0);

  const int passes = 7;
  std::vector<double> ms;
  long tokens = 0;
  for (int i = 0; i < passes; i++) {
    auto start = std::chrono::steady_clock::now();
    Tokenizer t(text.data());
    tokens = 0;
    while (t.next(true)) tokens++;
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (t.error) {
      fprintf(stderr, "bench_tokenizer: %s at line %d\n", t.errormsg(), t.error_line);
      return 1;
    }
  }
  std::sort(ms.begin(), ms.end());
  printf("tokens %ld\nms %.3f\n", tokens, ms[passes / 2]);
  return 0;
}
