// maplist.cpp -- the open maps' slot array.
#include "maplist.h"

// lifetime: the whole run; a slot holds its map from its load or making to its close.
// threads: the main thread writes it; the plan-view band workers read the current map's slot while
// they draw, when nothing writes it.
map* map_i[MAX_MAPS];
