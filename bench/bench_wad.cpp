// bench_wad.cpp -- load a wad through the texture store: bench_wad <quake|halflife|sin> <file.wad>.
// Prints the records loaded and the median load time; exits non-zero when the wad is refused.
#include "textures/texwindow.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/settings.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  static const char* const modes[] = {"quake", "halflife", "sin"};
  int mode = -1;
  for (int i = 0; i < 3; i++)
    if (argc == 3 && !strcmp(argv[1], modes[i])) mode = i;
  if (mode < 0) {
    fprintf(stderr, "usage: bench_wad <quake|halflife|sin> <file.wad>\n");
    return 2;
  }
  set.sin_mode = mode != 0;
  set.hl_mode = mode == 1;
  PALSTEP = mode == 2 ? 4 : 3;
  LUMP_NAME_LENGTH = mode == 2 ? 32 : 16;
  // No one is there to answer: every question is cancelled.
  Prompt_SetResponder([](const char*, const char*, unsigned) { return (int)PROMPT_IDCANCEL; });
  Prompt_SetFileResponder([](const prompt_file_t&, char*, int) { return false; });

  TTextureWindow store;
  char path[260];
  snprintf(path, sizeof(path), "%s", argv[2]);
  if (!store.CheckWad(path)) {
    fprintf(stderr, "bench_wad: %s refused\n", argv[2]);
    return 1;
  }
  std::vector<double> times;
  int count = 0;
  for (int run = 0; run < 5; run++) {
    texWad* w = new texWad();
    w->next = store.sources;
    store.sources = store.current = w;
    auto start = std::chrono::steady_clock::now();
    store.LoadTextures(path, 1);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    count = w->count;
  }
  std::sort(times.begin(), times.end());
  printf("textures %d\n", count);
  printf("load_ms %.3f\n", times[times.size() / 2]);
  return 0;
}
