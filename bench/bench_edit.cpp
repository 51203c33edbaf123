// bench_edit.cpp -- the cost of the three commonest edits with the repaints the program makes, in
// the started program with its frame and views moved off-screen, every question answered with
// Cancel: a Shift click that selects one brush in the top plan view, a nudge of it one grid step
// ("CM_XUP"), and the undo of that nudge ("CM_UNDO"). Each is posted and its messages pumped
// until none is left, paints included. After the nudge, the three plan views' redraw about the
// moved selection is also timed alone. The views first look at the world brush nearest the
// player's start, so any level serves as it is.
//   bench_edit <quake|hexen2|quake2> <in.map>
// prints "brushes N", then "select_ms X", "nudge_ms X", "redraw_ms X" and "undo_ms X" (medians).
// It runs from the program folder, next to zekedit.exe and its settings.
#include "benchprogram.h"
#include "app/client.h"
#include "app/mapslots.h"
#include "model/ent.h"
#include "model/map.h"
#include "views/xyview.h"
#include <cmath>
#include <cstdio>
#include <vector>

static const int RUNS = 9;

// The world brush whose centre lies nearest the middle of the view, inside it; null for none.
static SetBrush* BrushNearMiddle(map* m, TXYViewWindow* v, POINT* at) {
  SetBrush* best = nullptr;
  double bestDistance = 1e30;
  for (SetBrush* b = m->world->objects.next; b != &m->world->objects; b = b->next) {
    if (!b->IsDrawable()) continue;
    float centre[2] = {(b->mins[v->axisU] + b->maxs[v->axisU]) / 2, (b->mins[v->axisV] + b->maxs[v->axisV]) / 2};
    POINT p;
    v->ConvertPoint(centre, &p);
    if (p.x < 0 || p.y < 0 || p.x >= v->winWidth || p.y >= v->winHeight) continue;
    double d = std::hypot(p.x - v->winWidth / 2.0, p.y - v->winHeight / 2.0);
    if (d < bestDistance) best = b, bestDistance = d, *at = p;
  }
  return best;
}

// A selecting click at a view point (Shift and the left button in the shipped mouse set-up): the
// press and the release each with what they leave queued.
static void Click(TXYViewWindow* v, POINT at) {
  PostMessageA(v->hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(at.x, at.y));
  PumpMessages();
  PostMessageA(v->hwnd, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(at.x, at.y));
  PumpMessages();
}

int main(int argc, char** argv) {
  int game;
  char path[MAX_PATH];
  if (!MapArguments(argc, argv, "bench_edit", &game, path, sizeof path)) return 2;
  KeptFile recent("settings/zek.ini");
  int brushes;
  map* m = OpenLookingAtStart("bench_edit", game, path, recent, &brushes);
  TXYViewWindow* top = xyWindow[0];
  POINT at = {0, 0};
  if (!top || !BrushNearMiddle(m, top, &at)) {
    fprintf(stderr, "bench_edit: %s opened no brush in the top view\n", path);
    recent.restore();
    ExitProcess(1);
  }

  std::vector<double> selects, nudges, redraws, undos;
  for (int run = 0; run < RUNS; run++) {
    selects.push_back(Milliseconds([&] { Click(top, at); }));
    if (CurrentMap()->numSelected() != 1) {
      fprintf(stderr, "bench_edit: the click selected %d brushes, not one\n", CurrentMap()->numSelected());
      recent.restore();
      ExitProcess(1);
    }
    nudges.push_back(Milliseconds([] { Command("CM_XUP"); }));
    // What the nudge's redraw of the plan views costs alone: the selection over the rest kept.
    redraws.push_back(Milliseconds([] {
      XYSelectionScope oneSearch;
      for (int i = 0; i < set.xy_count; i++)
        if (xyWindow[i]) xyWindow[i]->RedrawSelection();
    }));
    undos.push_back(Milliseconds([] { Command("CM_UNDO"); }));
    // The same click again takes the brush out of the selection for the next run.
    Click(top, at);
  }
  printf("brushes %d\n", brushes);
  printf("select_ms %.3f\n", Median(selects));
  printf("nudge_ms %.3f\n", Median(nudges));
  printf("redraw_ms %.3f\n", Median(redraws));
  printf("undo_ms %.3f\n", Median(undos));
  // The process ends here: the benchmark leaves no settings or window places behind.
  recent.restore();
  ExitProcess(0);
}
