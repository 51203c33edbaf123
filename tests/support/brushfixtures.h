// brushfixtures.h -- box brushes built in code, the way new brushes are, for the tests of every
// layer that holds brushes.
#pragma once
#include "model/ent.h"
#include "model/setbrush.h"
#include <cstdio>

// A box from (x0, y0, z0) to (x1, y1, z1), on its own.
inline SetBrush* BoxBrush(float x0, float y0, float z0, float x1, float y1, float z1) {
  SetBrush* b = new SetBrush;
  float mins[3] = {x0, y0, z0}, maxs[3] = {x1, y1, z1};
  b->setMins(mins, maxs);
  return b;
}

// A drawable box brush textured "WALL", linked into the entity.
inline SetBrush* AddWallBox(Entity* e, float x0, float y0, float z0, float x1, float y1, float z1, bool selected) {
  SetBrush* b = BoxBrush(x0, y0, z0, x1, y1, z1);
  texturedef_s td = {};
  snprintf(td.name, sizeof(td.name), "%s", "WALL");
  b->setTexturedef(&td);
  b->setParent(e);
  e->addObject(b);
  b->setDrawable();
  b->setSelected(selected);
  return b;
}
