// bench_open.cpp -- the cost of opening a map as File > Open does, in the started program with
// its frame and views moved off-screen, every question answered with Cancel; and the cost of a
// camera step there against a redraw of the 3D view alone.
//   bench_open <quake|hexen2|quake2> <in.map>
// prints "brushes N", "read_ms X" (the reader alone, before the program starts), "open_ms X",
// then "frame3d_ms X" and "step_ms X" for the wireframe and the textured 3D view (medians).
// It runs from the program folder, next to zekedit.exe and its settings.
// A big map: bench/bigmap.py <a real map> <out.map> 18700
#include "benchprogram.h"
#include "app/client.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "views/editwin.h"
#include <cstdio>
#include <vector>

static const int READ_RUNS = 3, OPEN_RUNS = 5, STEPS = 15;

static int CountBrushes(map* m) {
  int n = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) n++;
  return n;
}

// The reader with its windings into a map of its own, as the reader's benchmark measures it:
// no program around it.
static double ReadOnly(const char* path, int* brushes) {
  std::vector<double> times;
  for (int run = 0; run < READ_RUNS; run++) {
    map* m = new map;
    map_i[0] = m;
    set.map_current = 0, set.map_count = 1, set.map_open = 1;
    bool ok = true;
    times.push_back(Milliseconds([&] { ok = m->readMapFile(path); }));
    if (!ok) return -1;
    *brushes = CountBrushes(m);
    delete m;
  }
  map_i[0] = nullptr;
  set.map_count = 0, set.map_open = 0;
  return Median(times);
}

// Steps the camera forward and back in a 3D drawing mode; the medians of a step and of a redraw
// of the 3D view alone.
static void StepFigures(int drawmode, const char* label) {
  set.drawmode = drawmode;
  std::vector<double> steps, frames;
  for (int i = 0; i < STEPS; i++) {
    steps.push_back(Milliseconds([] { Command("CM_FORWARD"); }));
    steps.push_back(Milliseconds([] { Command("CM_BACK"); }));
    frames.push_back(Milliseconds([] { editWindow->RedrawContents(); }));
    PumpMessages();
  }
  printf("frame3d_%s_ms %.3f\n", label, Median(frames));
  printf("step_%s_ms %.3f\n", label, Median(steps));
}

int main(int argc, char** argv) {
  int game;
  char path[MAX_PATH];
  if (!MapArguments(argc, argv, "bench_open", &game, path, sizeof path)) return 2;
  set.game = set.game_type = game;
  int brushes = 0;
  double read = ReadOnly(path, &brushes);
  if (read < 0) {
    fprintf(stderr, "bench_open: cannot read %s\n", path);
    return 1;
  }

  KeptFile recent("settings/zek.ini");
  StartOffScreen("bench_open", game);
  std::vector<double> opens;
  for (int run = 0; run < OPEN_RUNS; run++) {
    bool ok = true;
    opens.push_back(Milliseconds([&] { ok = OpenMapFile(path); }));
    if (!ok || run == OPEN_RUNS - 1) break;
    CurrentMap()->modified = 0;
    CmClose();
  }
  printf("brushes %d\n", brushes);
  printf("read_ms %.3f\n", read);
  printf("open_ms %.3f\n", Median(opens));
  map* m = CurrentMap();
  if (!m || !editWindow) {
    recent.restore();
    return 1;
  }
  // The camera stands where bench_render's does, in the middle of the level.
  StartPoint(m, m->cameras[m->current_camera]);
  StepFigures(0, "wire");
  StepFigures(2, "textured");
  // The process ends here: the benchmark leaves no settings or window places behind.
  recent.restore();
  ExitProcess(0);
}
