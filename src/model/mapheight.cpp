// mapheight.cpp -- the tall, short and sized brush: the selected brush becomes a box of the same
// plan extent and a new height.
#include "model/map.h"

// The seed's plan box from lo to hi on z, in the world, selected, with the seed's group and the
// texture of its first face; the seed goes. With a label, a whole-map record is taken first (the
// seed comes back only so); without, the caller took one.
static void ReplaceByBox(map* m, float lo, float hi, const char* undoLabel = nullptr) {
  if (m->numSelected() != 1) return;
  SetBrush* seed = m->selectedBrush();
  if (!seed || !m->world) return;
  if (undoLabel) m->saveForUndo(undoLabel, UNDO_MODE_WHOLE_MAP);
  m->modified = 1;
  float mins[3] = {seed->mins[0], seed->mins[1], lo};
  float maxs[3] = {seed->maxs[0], seed->maxs[1], hi};
  texturedef_s td = *seed->texturedef();
  SetBrush* b = new SetBrush;
  b->initOwner(m->world, mins, maxs, &td);
  b->group = seed->group;
  b->setParent(m->world);
  m->world->addObject(b);
  b->setSelected(true);
  b->setDrawable();
  if (seed->parent) seed->parent->removeObject(seed);
  delete seed;
}

void map::tallBrush() { ReplaceByBox(this, -4032, 4032, "Tall Brush"); }

void map::shortBrush() { ReplaceByBox(this, 0, 16); }

void map::sizeBrush(int height) {
  SetBrush* seed = numSelected() == 1 ? selectedBrush() : nullptr;
  if (seed) ReplaceByBox(this, seed->mins[2], seed->mins[2] + (float)height);
}
