// mapslots.cpp -- the map slots.
#include "app/mapslots.h"

map* map_i[MAX_MAPS] = {};
map* copymap = nullptr;
