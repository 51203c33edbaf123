// handlers_hits.cpp -- the hit list commands: pick a hit by number, select them all, cycle.
#include "handlers_hits.h"
#include "app/frame.h"
#include "model/hits.h"
#include "core/settings.h"
#include <cstdio>

// Each runs only while a map is open and saves no undo record.
template <typename Action>
static void HitCommand(Action action, const char* message) {
  if (!set.map_open) return;
  action();
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(message, true);
}

void CmHitNumber(int n) {
  char text[64];
  snprintf(text, sizeof(text), "Selecting hit brush # %d...", n);
  HitCommand([n] { SelectHitBrush(n); }, text);
}

void CmSelAllHit() { HitCommand(SelectAllHit, "Selecting all hit brushes..."); }
void CmHitUp() { HitCommand(NextHitBrush, "Hit brush cycled up..."); }
void CmHitDown() { HitCommand(PreviousHitBrush, "Hit brush cycled down..."); }
