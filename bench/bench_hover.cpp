// bench_hover.cpp -- the cost of the pointer's hover over the plan views, in the started program
// with its frame and views moved off-screen: the views look at the world brush nearest the
// player's start, and the pointer moves a few pixels to and fro about each view's middle, each
// move posted and its messages pumped until none is left, paints included.
//   bench_hover <quake|hexen2|quake2> <in.map>
// prints "brushes N", "hover_ms X" (the median over the three views) and one "hover_<view>_ms X"
// a view (medians). It runs from the program folder, next to zekedit.exe and its settings.
#include "benchprogram.h"
#include "views/xyview.h"
#include <cstdio>
#include <vector>

static const int RUNS = 15;

int main(int argc, char** argv) {
  int game;
  char path[MAX_PATH];
  if (!MapArguments(argc, argv, "bench_hover", &game, path, sizeof path)) return 2;
  KeptFile recent("settings/zek.ini");
  int brushes;
  OpenLookingAtStart("bench_hover", game, path, recent, &brushes);

  const char* names[3] = {"top", "side", "front"};
  std::vector<double> all;
  printf("brushes %d\n", brushes);
  for (int i = 0; i < set.xy_count && i < 3; i++) {
    TXYViewWindow* v = xyWindow[i];
    if (!v) continue;
    std::vector<double> moves;
    for (int run = 0; run < RUNS; run++) {
      int x = v->winWidth / 2 + (run % 2 ? 3 : -3), y = v->winHeight / 2 + (run % 2 ? 2 : -2);
      moves.push_back(Milliseconds([&] {
        PostMessageA(v->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        PumpMessages();
      }));
    }
    all.insert(all.end(), moves.begin(), moves.end());
    printf("hover_%s_ms %.3f\n", names[v->viewType >= 0 && v->viewType < 3 ? v->viewType : 0], Median(moves));
  }
  printf("hover_ms %.3f\n", all.empty() ? 0.0 : Median(all));
  // The process ends here: the benchmark leaves no settings or window places behind.
  recent.restore();
  ExitProcess(0);
}
