// bench_map.cpp -- read a map with its windings and write it back:
// bench_map <quake|hexen2|quake2> <in.map> <out.map>. Prints the counts of the document and the
// median read and write times; exits non-zero when the read fails.
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sys.h"
#include "model/map.h"
#include "model/mapfile.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

static double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

static double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int main(int argc, char** argv) {
  static const char* const games[] = {"quake", "hexen2", "quake2"};
  int game = -1;
  for (int i = 0; i < 3; i++)
    if (argc == 4 && !strcmp(argv[1], games[i])) game = i;
  if (game < 0) {
    fprintf(stderr, "usage: bench_map <quake|hexen2|quake2> <in.map> <out.map>\n");
    return 2;
  }
  // Names relative to where the benchmark was started: every later path resolves against the
  // program's folder.
  char in[260], out[260];
  if (!Sys_FullPath(argv[2], in, sizeof(in)) || !Sys_FullPath(argv[3], out, sizeof(out))) {
    fprintf(stderr, "bench_map: a path is too long\n");
    return 2;
  }
  set.game_type = game;
  // No one is there to answer: every question is cancelled.
  Prompt_SetResponder([](const char*, const char*, unsigned) { return (int)PROMPT_IDCANCEL; });
  Prompt_SetFileResponder([](const prompt_file_t&, char*, int) { return false; });

  const int runs = 5;
  std::vector<double> reads, writes;
  int entities = 0, brushes = 0, faces = 0, failed = 0;
  for (int run = 0; run < runs; run++) {
    map m;
    auto start = std::chrono::steady_clock::now();
    bool read = m.readMapFile(in);
    reads.push_back(Since(start));
    if (!read) {
      fprintf(stderr, "bench_map: %s could not be read\n", argv[2]);
      return 1;
    }
    entities = m.numentities;
    brushes = faces = 0;
    // The brushes of the file: a point entity's box is made by the reader, not read.
    for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
      if (e->isModifiable())
        for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) brushes++, faces += b->CountFaces();
    failed = (int)numsb - brushes;
    start = std::chrono::steady_clock::now();
    bool written = m.writeMapFile((const char*)out, 1, 0);
    writes.push_back(Since(start));
    if (!written) {
      fprintf(stderr, "bench_map: %s could not be written\n", argv[3]);
      return 1;
    }
  }
  printf("entities %d\n", entities);
  printf("brushes %d\n", brushes);
  printf("faces %d\n", faces);
  printf("failed %d\n", failed);
  printf("read_ms %.3f\n", Median(reads));
  printf("write_ms %.3f\n", Median(writes));
  return 0;
}
