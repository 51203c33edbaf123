// hits.h -- the hit list: up to ten brushes under the cursor with their saved selection states.
#pragma once

class SetBrush;

const int MAX_HITS = 10;

extern SetBrush* besthits[MAX_HITS];  // entries 0 .. numhits - 1 in the order they were added
extern int hitSelected[MAX_HITS];     // whether each brush was selected when it was added
extern int numhits;
extern int curhit;                    // the cursor of the cycling

// Empties the list before a new hit test.
void ClearHits();
// Appends a brush with its selection state while fewer than ten are held.
void AddHitBrush(SetBrush* b);
// Takes a brush out of the hit list; nothing when it is not held. The last hit takes its place.
void RemoveHitBrush(SetBrush* b);
// Flips the selection of hit n when it exists; n becomes the current hit in every case.
void SelectHitBrush(int n);
void SelectAllHit();
// Every hit brush takes back the selection state the brush itself saved.
void HitRestore();
// The current hit goes back to its recorded state and the next (previous) one is selected.
void NextHitBrush();
void PreviousHitBrush();
