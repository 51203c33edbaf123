// maplist.cpp -- the open maps' slot array.
#include "maplist.h"

map* map_i[MAX_MAPS];
