// maplist.h -- the open maps: the slot array that the frame fills and the tool windows read.
#pragma once

class map;

const int MAX_MAPS = 10;

// The open maps, packed from slot 0; the entry at set.map_current is the current map.
extern map* map_i[MAX_MAPS];
