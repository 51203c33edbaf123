// mapslots.h -- the ten map slots of the MDI client and the clipboard map.
#pragma once

class map;

const int MAX_MAPS = 10;

// The open maps; the entry at set.map_current is the current map, null slots are empty.
extern map* map_i[MAX_MAPS];
// The clipboard document of copy and paste.
extern map* copymap;

// Save the map of a slot as the save command does; false when it was not saved.
bool SaveMapInSlot(int slot);
