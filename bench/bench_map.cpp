// bench_map.cpp -- read a map with its windings and write it back:
// bench_map <quake|hexen2|quake2> <in.map> <out.map>. Prints the counts of the document, the time
// of the first read in the process (memory the process has never touched is slower to get), the
// median read and write times, the first write's time, and the memory the first read's document
// holds a brush; exits non-zero when the read fails.
#include "core/parallel.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sys.h"
#include "model/map.h"
#include "model/mapload.h"
#include "benchtime.h"
#include <cstdio>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <unistd.h>
#endif

// The memory the process has committed (on Windows; its working set where the system does not
// count commits) or holds resident (elsewhere), in bytes.
static double ProcessBytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters, sizeof(counters));
  return (double)(counters.PrivateUsage ? counters.PrivateUsage : counters.WorkingSetSize);
#else
  long pages = 0, resident = 0;
  if (FILE* f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
  }
  return (double)resident * (double)sysconf(_SC_PAGESIZE);
#endif
}

int main(int argc, char** argv) {
  int game = argc == 4 ? GameType(argv[1]) : -1;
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
  // As in the editor, which starts its workers at start-up: the memory measured is the map's.
  Parallel_Start();
  double before = ProcessBytes(), held = 0;
  for (int run = 0; run < runs; run++) {
    map m;
    bool read = false;
    reads.push_back(Milliseconds([&] { read = m.readMapFile(in); }));
    if (run == 0) held = ProcessBytes() - before;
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
    bool written = false;
    writes.push_back(
        Milliseconds([&] { written = m.writeMapFile((const char*)out, MAP_WITH_HEADER, MAP_EVERY_BRUSH); }));
    if (!written) {
      fprintf(stderr, "bench_map: %s could not be written\n", argv[3]);
      return 1;
    }
  }
  printf("entities %d\n", entities);
  printf("brushes %d\n", brushes);
  printf("faces %d\n", faces);
  printf("failed %d\n", failed);
  printf("first_read_ms %.3f\n", reads[0]);
  printf("read_ms %.3f\n", Median(reads));
  printf("write_ms %.3f\n", Median(writes));
  printf("first_write_ms %.3f\n", writes[0]);
  printf("kb_per_brush %.3f\n", brushes > 0 ? held / 1024 / brushes : 0.0);
  return 0;
}
