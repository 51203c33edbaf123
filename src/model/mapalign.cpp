// mapalign.cpp -- aligning the selection along a view axis and moving top and bottom faces.
#include "mapalign.h"
#include "brushdrag.h"
#include "ent.h"
#include "map.h"
#include "core/settings.h"

// The callback runs before b->next is read, so it may reshape a brush but must not unlink or
// delete it; Map_MoveZFaces leaves deletion to cleanUpInvalidObjects after the walk.
template <typename F> static void EachSelected(map* m, bool brushEntitiesOnly, F f) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    if (brushEntitiesOnly && !e->isModifiable()) continue;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsSelected() && b->IsDrawable()) f(b);
  }
}

static float Bound(const float* mins, const float* maxs, int axis, int bound) {
  switch (bound) {
    case ALIGN_MAX: return maxs[axis];
    case ALIGN_MIN: return mins[axis];
    default: return (mins[axis] + maxs[axis]) / 2;
  }
}

void Map_AlignSelection(map* m, int axis, int bound) {
  if (!m || axis < 0 || axis > 2 || m->numSelectedTotal() == 0) return;
  // Bounds start inside out, so the first brush measured replaces both ends.
  for (int i = 0; i < 3; i++) sb_mins[i] = 32767, sb_maxs[i] = -32767;
  m->makeSelectedPerform(PM_ADDTOBBOX);
  float target = Bound(sb_mins, sb_maxs, axis, bound);
  m->modified = 1;
  EachSelected(m, false, [&](SetBrush* b) {
    sb_translate[0] = sb_translate[1] = sb_translate[2] = 0;
    // The target was fixed before any brush moved. With ALIGN_CENTER and a selection from 0 to 128
    // it is 64, so a brush from 0 to 32, centre 16, moves by 48.
    sb_translate[axis] = target - Bound(b->mins, b->maxs, axis, bound);
    b->translate();
  });
}

void Map_MoveZFaces(map* m, int direction, bool top) {
  if (!m) return;
  float step = (float)(direction * set.gridsize);
  EachSelected(m, true, [&](SetBrush* b) {
    float probe[3] = {(b->mins[0] + b->maxs[0]) / 2, (b->mins[1] + b->maxs[1]) / 2,
                      top ? b->maxs[2] + 2 : b->mins[2] - 2};
    // Emptied for each brush, so that the loop below does not shift points gathered for the
    // previous one again.
    numcontrolpoints = 0;
    // The top view's depth axis is z: its faces are the ones facing up or down.
    b->getZdragface(probe, 0);
    for (int i = 0; i < numcontrolpoints; i++) controlpoints[i][2] += step;
    // The windings still describe the old planes until they are rebuilt from the moved points.
    b->calcWindings();
    b->removeUnusedFaces();
  });
  numcontrolpoints = 0;
  m->cleanUpInvalidObjects();
}
