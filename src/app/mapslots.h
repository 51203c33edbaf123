// mapslots.h -- the ten map slots of the MDI client, the clipboard map, and the commands that
// open, make, close, switch and save maps.
#pragma once
#include "core/game.h"
#include "model/map.h"
#include "model/maplist.h"

// The clipboard document of copy and paste.
extern map* copymap;

// Bring the tool windows into line with the current map.
void MapChanged();
// Make slot n - 1 current.
void SelectMap(int n);
// Read a map file into the current map; false when it failed (the reader reported why).
bool ProcessMapFile(const char* path);
// Write the current map to `path` with its extension made ".map" (the buffer receives the new
// name, at most 256 characters) in the face lines of `game`; false when the writer failed or the
// user kept another file.
bool SaveMapFile(char* path, map_header_t header, game_id_t game);
// Save the map of a slot as the save command does; false when it was not saved.
bool SaveMapInSlot(int slot);
// The name a map goes by in the menus of the open maps: its file name without folder and
// extension, in lower case; `out` holds 256 characters.
void MapMenuName(int slot, char* out);
// How a map slot's command shows in a menu: not a slot command, an empty slot, or a map's name
// (ticked when it is the current map) in `text`.
enum map_item_t { MAP_ITEM_NONE, MAP_ITEM_EMPTY, MAP_ITEM_MAP, MAP_ITEM_CURRENT };
map_item_t MapSlotItem(int command, char* text, int size);

// The commands of this file.
void CmMergeIn();
void CmMergeOut();
void CmNextMap();
void CmPreviousMap();
void CmMergeClipboard();
void CmNew();
void CmOpen();
void CmClose();
void CmSave();
void CmSaveAs();
