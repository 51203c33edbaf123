// mapslots.cpp -- the map slots.
#include "app/mapslots.h"

map* map_i[MAX_MAPS] = {};
map* copymap = nullptr;

// Saving arrives with the save commands; until then a map is never saved.
bool SaveMapInSlot(int) { return false; }
