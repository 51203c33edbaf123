// hits.cpp -- the hit list.
#include "hits.h"
#include "setbrush.h"

// Holds a short list of brushes with the selection state each had when added, and steps the
// selection through them one at a time. ClearHits starts a new list, AddHitBrush fills it, and
// StepHit moves the cursor. The list does not own its brushes.
SetBrush* besthits[MAX_HITS];
int hitSelected[MAX_HITS];
int numhits;
int curhit;

void ClearHits() {
  for (int i = 0; i < MAX_HITS; i++) {
    besthits[i] = nullptr;
    hitSelected[i] = 0;
  }
  numhits = curhit = 0;
}

void AddHitBrush(SetBrush* b) {
  if (numhits >= MAX_HITS) return;
  besthits[numhits] = b;
  hitSelected[numhits] = b->IsSelected() ? 1 : 0;
  numhits++;
}

void RemoveHitBrush(SetBrush* b) {
  for (int i = 0; i < numhits; i++) {
    if (besthits[i] != b) continue;
    // The count drops first, so it indexes the last hit, which fills the gap.
    numhits--;
    besthits[i] = besthits[numhits];
    hitSelected[i] = hitSelected[numhits];
    besthits[numhits] = nullptr;
    hitSelected[numhits] = 0;
    return;
  }
}

void SelectHitBrush(int n) {
  if (n >= 0 && n < numhits && besthits[n]) besthits[n]->setSelected(!besthits[n]->IsSelected());
  curhit = n;
}

void SelectAllHit() {
  for (int i = 0; i < numhits; i++)
    if (besthits[i]) besthits[i]->setSelected(true);
}

void HitRestore() {
  for (int i = 0; i < numhits; i++)
    if (besthits[i]) besthits[i]->setSelected(besthits[i]->getSaveSelected());
}

// A cursor outside the list (after a number beyond the hits) stops the cycling until the next
// hit test resets it.
static void StepHit(int step) {
  if (curhit < 0 || curhit >= numhits) return;
  if (besthits[curhit]) besthits[curhit]->setSelected(hitSelected[curhit] != 0);
  // Adding numhits keeps the sum from going negative: with 3 hits, stepping back from 0 gives (0 -
  // 1 + 3) % 3 = 2.
  curhit = (curhit + step + numhits) % numhits;
  if (besthits[curhit]) besthits[curhit]->setSelected(true);
}

void NextHitBrush() {
  StepHit(1);
}

void PreviousHitBrush() {
  StepHit(-1);
}
