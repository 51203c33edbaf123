// bench_planview.cpp -- the top plan view's cost: one map drawn into a 1024x768 off-screen
// picture at a scale that shows it whole.
//   bench_planview <quake|hexen2|quake2> <in.map>   prints "brushes N" and "draw_ms X" (median)
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "textures/texwindow.h"
#include "views/xyview.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

// An odd count, so the sorted times have one middle entry, times[7], which is the median printed.
static const int RUNS = 15;
static const int WIDTH = 1024, HEIGHT = 768;

// Gives the name's place in the list, which main stores as the game type: "hexen2" gives 1. The
// match is case-sensitive, and an unknown name gives -1, which main answers with the usage text.
static int GameType(const char* name) {
  const char* names[] = {"quake", "hexen2", "quake2"};
  for (int i = 0; i < 3; i++)
    if (!strcmp(name, names[i])) return i;
  return -1;
}

int main(int argc, char** argv) {
  int game = argc == 3 ? GameType(argv[1]) : -1;
  if (game < 0) {
    fprintf(stderr, "usage: bench_planview <quake|hexen2|quake2> <in.map>\n");
    return 2;
  }
  // Nobody answers a benchmark: a missing wad or any question takes its default.
  Prompt_SetFileResponder([](prompt_file_t&, char*, int) { return false; });
  // The low four bits of the style hold the button set: a question with a No button gets No, the
  // rest get OK.
  Prompt_SetResponder([](const char*, const char*, unsigned style) {
    return (style & 0xF) == PROMPT_YESNO || (style & 0xF) == PROMPT_YESNOCANCEL ? PROMPT_IDNO : PROMPT_IDOK;
  });
  set.game = set.game_type = game;
  texWindow = new TTextureWindow;
  map* m = new map;
  map_i[0] = m;
  // The map is made the current and only open one before it is read.
  set.map_current = 0, set.map_count = 1, set.map_open = 1;
  if (!m->readMapFile(argv[2])) {
    fprintf(stderr, "bench_planview: cannot read %s\n", argv[2]);
    return 1;
  }
  int brushes = 0;
  // The bounds start inside out so that the first brush replaces them; with no brushes lo stays
  // above hi, which the centring below tests for.
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      b->setDrawable();
      brushes++;
      for (int i = 0; i < 3; i++) lo[i] = std::min(lo[i], b->mins[i]), hi[i] = std::max(hi[i], b->maxs[i]);
    }

  TXYViewWindow* top = new TXYViewWindow(nullptr, "Map View", 0);
  TXYViewWindow* views[3] = {top, nullptr, nullptr};
  xyWindow = views;
  set.xy_count = 1;
  // The window is never created on screen, so its size is set by hand before the memory picture is
  // made.
  top->winWidth = WIDTH, top->winHeight = HEIGHT;
  top->clientRect = RECT{0, 0, WIDTH, HEIGHT};
  top->ConstructMemDC();
  // The whole map in view, centred.
  float extent_u = std::max(hi[0] - lo[0], 1.0f), extent_v = std::max(hi[1] - lo[1], 1.0f);
  // The tighter axis decides: a 4096 by 2048 map gives min(0.25, 0.375) * 0.95 = 0.2375, about 973
  // pixels wide.
  set.scale = std::min(WIDTH / extent_u, HEIGHT / extent_v) * 0.95f;
  for (int i = 0; i < 3; i++) xy_eye[i] = lo[i] <= hi[i] ? (lo[i] + hi[i]) / 2 : 0;

  std::vector<double> times;
  for (int run = 0; run < RUNS; run++) {
    auto start = std::chrono::steady_clock::now();
    top->ComposeLayers();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  printf("brushes %d\n", brushes);
  printf("draw_ms %.3f\n", times[times.size() / 2]);
  return 0;
}
