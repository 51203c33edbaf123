// handlers_hits.cpp -- the hit list commands: pick a hit by number, select them all, cycle.
#include "handlers.h"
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

static void HitNumber(int n) {
  char text[64];
  snprintf(text, sizeof(text), "Selecting hit brush # %d...", n);
  HitCommand([n] { SelectHitBrush(n); }, text);
}

void CmHit0() { HitNumber(0); }
void CmHit1() { HitNumber(1); }
void CmHit2() { HitNumber(2); }
void CmHit3() { HitNumber(3); }
void CmHit4() { HitNumber(4); }
void CmHit5() { HitNumber(5); }
void CmHit6() { HitNumber(6); }
void CmHit7() { HitNumber(7); }
void CmHit8() { HitNumber(8); }
void CmHit9() { HitNumber(9); }
void CmSelAllHit() { HitCommand(SelectAllHit, "Selecting all hit brushes..."); }
void CmHitUp() { HitCommand(NextHitBrush, "Hit brush cycled up..."); }
void CmHitDown() { HitCommand(PreviousHitBrush, "Hit brush cycled down..."); }
