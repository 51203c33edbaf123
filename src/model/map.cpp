// map.cpp -- the map document.
#include "model/map.h"
#include "core/parse.h"
#include "core/settings.h"
#include "model/group.h"

map::map() : world(nullptr), groups(new Group) {}

map::~map() {
  delete groups;
}

int snapToGrid(float v) {
  int grid = set.gridsize;
  return grid * Q_rint(v / grid);
}
