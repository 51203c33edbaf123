// mapslots.cpp -- the map slots: open, new, close and switch; save, save as and merge.
#include "mapslots.h"
#include "client.h"
#include "frame.h"
#include "cmdprotocol.h"
#include "handlers_compile.h"
#include "menu.h"
#include "recent.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/map.h"
#include "textures/texwindow.h"
#include "toolkit/wstatus.h"
#include "ui/group.h"
#include "ui/keypair.h"
#include "ui/surface.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <cstdio>
#include <cstring>

static void* BoxOwner() { return Frame_ClientWindow(); }

// The frame's title and the 3D view's caption name the current map; the menus list the maps
// and the recent files as they now are.
static void ShowMapName(const char* name) {
  if (frame) frame->SetCaption(name);
  if (editWindow) editWindow->SetCaption(name);
  CmMenuRefresh();
}

void MapMenuName(int slot, char* out) {
  ExtractFileBase(slot >= 0 && slot < MAX_MAPS && map_i[slot] ? map_i[slot]->name : "", out, 1);
  CharLowerA(out);
}

// The command ids of the map slots, looked up at the first use.
// lifetime: per run: the commands keep their ids once registered.
// threads: main thread only.
struct mapslot_ids_t {
  int selectMap[MAX_MAPS];
};
static mapslot_ids_t slotIds;

map_item_t MapSlotItem(int command, char* text, int size) {
  int* ids = slotIds.selectMap;
  LookUpCommandIds("SelectMap%d", 1, ids, MAX_MAPS);
  for (int slot = 0; slot < MAX_MAPS; slot++) {
    if (ids[slot] != command) continue;
    if (slot >= set.map_count || !map_i[slot]) return MAP_ITEM_EMPTY;
    char base[256];
    MapMenuName(slot, base);
    snprintf(text, (size_t)size, "&%d %s", (slot + 1) % 10, base);
    return slot == set.map_current ? MAP_ITEM_CURRENT : MAP_ITEM_MAP;
  }
  return MAP_ITEM_NONE;
}

// Status part 7: the map's file name without directory and extension.
static void ShowMapBase(const char* name) {
  if (!status) return;
  char base[256];
  ExtractFileBase(name, base, 1);
  status->SetTextSized(STATUS_MAP, base);
}

// The tool windows follow the current map. A map just read had its texture set and its groups
// set up by the reader: only the switch to it is left.
static void FollowCurrentMap(bool justRead) {
  map* m = CurrentMap();
  if (!set.map_open || set.map_count <= 0 || !m) return;
  if (texWindow) {
    texWindow->ChangeToMap(m);
    if (!justRead) texWindow->SetUpMap(m);
  }
  if (groupWindow && !justRead) groupWindow->RedrawReload();
  if (kpWindow) {
    if (kpWindow->mode != m->game()) kpWindow->SwitchMode(m->game());
    else kpWindow->newCurrentEntity(false);
  }
  ShowMapBase(m->name);
  // Loaded leak and portal files belong to the map they were loaded for.
  CmStopLeaks();
  CmStopPortals();
  if (client) client->PopulateMake();
}

void MapChanged() { FollowCurrentMap(false); }

// A new map in slot `map_count`, made current.
static map* NewSlot() {
  map* m = new map();
  map_i[set.map_count] = m;
  set.map_current = set.map_count;
  set.map_count++;
  return m;
}

static bool RoomForMap(const char* caption) {
  if (set.map_count < MAX_MAPS) return true;
  Prompt_MessageBox(BoxOwner(), "No more maps available...", caption, PROMPT_OK | PROMPT_ICONWARNING);
  return false;
}

bool OpenMapFile(const char* path) {
  if (!path || !path[0] || !RoomForMap("ZEK - Cannot Open")) return false;
  for (int i = 0; i < set.map_count; i++)
    if (map_i[i] && _stricmp(map_i[i]->name, path) == 0) {
      int answer = Prompt_MessageBox(BoxOwner(),
                                     "This map file is already open. The map may be opened again, but be warned \n"
                                     "that each copy will save to the same file by default.\n\nOpen another copy?",
                                     "ZEK Sync Check", PROMPT_YESNO);
      if (answer != PROMPT_IDYES) return false;
      break;
    }
  bool first = !set.map_open;
  map* m = NewSlot();
  snprintf(m->name, sizeof m->name, "%s", path);
  ShowMapName(m->name);
  if (first && client) client->ShowAllWindows();
  set.map_open = 1;
  bool read;
  {
    ViewRedrawHold hold;
    read = ProcessMapFile(path);
    if (read) FollowCurrentMap(true);
  }
  if (!read) {
    CmClose();
    return false;
  }
  set.redraw_xy = set.redraw_3d = 1;
  AddRecent(path);
  char text[256];
  snprintf(text, sizeof text, "File [%s] processed...", path);
  Show_Frame(text, true);
  return true;
}

void CmOpen() {
  if (!RoomForMap("ZEK - Cannot Open")) return;
  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), "Select MAP File", "Map Files (*.map)\0*.map\0", "map", set.map_directory,
                       false, true};
  if (Prompt_FileName(ask, path, sizeof path)) OpenMapFile(path);
}

// The name of a map never saved: no file of that name is ever read, since opened maps bear their path.
static const char UNTITLED[] = "untitled";

void CmNew() {
  if (!RoomForMap("ZEK - Cannot Open New Map")) return;
  if (!set.map_open && client) client->ShowAllWindows();
  set.map_open = 1;
  map* m = NewSlot();
  m->newMap(Settings_Game());
  snprintf(m->name, sizeof m->name, "%s", UNTITLED);
  set.redraw_xy = set.redraw_3d = 1;
  ShowMapName(m->name);
  MapChanged();
  char text[300];
  snprintf(text, sizeof text, "Map [%s] created...", m->name);
  Show_Frame(text, true);
}

void CmClose() {
  if (!set.map_open || set.map_count <= 0) return;
  // A drag points into the map: it ends before the map can go.
  XY_EndDrags();
  map* m = CurrentMap();
  if (m && m->modified) {
    char text[300];
    snprintf(text, sizeof text, "Save changes to map %s?", m->name);
    int answer = Prompt_MessageBox(BoxOwner(), text, "ZEK - Save Changes?", PROMPT_YESNOCANCEL | PROMPT_ICONQUESTION);
    if (answer == PROMPT_IDCANCEL) return;
    // A save that fails or is cancelled keeps the map open: closing it would lose the edits.
    if (answer == PROMPT_IDYES && !SaveMapInSlot(set.map_current)) return;
  }
  CmStopLeaks();
  CmStopPortals();
  int closed = set.map_current;
  set.map_count--;
  delete map_i[closed];
  map_i[closed] = map_i[set.map_count];
  map_i[set.map_count] = nullptr;
  set.map_current = 0;
  if (set.map_count > 0) {
    MapChanged();
    ShowMapName(map_i[0]->name);
    set.redraw_xy = set.redraw_3d = 1;
    Show_Frame("Map closed...", true);
    return;
  }
  if (status) {
    status->SetTextSized(STATUS_MAP, "N/A");
  }
  set.map_open = 0;
  if (frame) frame->SetCaption("");
  CmMenuRefresh();
  if (client) client->HideAllWindows();
}

// Make `slot` current and show it.
static void SwitchTo(int slot) {
  XY_EndDrags();
  set.map_current = slot;
  ShowMapName(map_i[slot]->name);
  set.redraw_xy = set.redraw_3d = 1;
  MapChanged();
  Show_Frame("Map switched...", true);
}

void SelectMap(int n) {
  int slot = n - 1;
  if (!set.map_open || slot < 0 || slot == set.map_current || slot >= set.map_count) return;
  SwitchTo(slot);
}

void CmNextMap() {
  if (set.map_open && set.map_count > 0) SwitchTo((set.map_current + 1) % set.map_count);
}

void CmPreviousMap() {
  if (set.map_open && set.map_count > 0) SwitchTo((set.map_current + set.map_count - 1) % set.map_count);
}

// ---------------------------------------------------------------- saving

bool ProcessMapFile(const char* path) {
  map* m = CurrentMap();
  return m && m->readMapFile(path);
}

bool SaveMapFile(char* path, map_header_t header, game_id_t game) {
  map* m = CurrentMap();
  if (!set.map_open || !m) return false;
  char name[256];
  snprintf(name, sizeof name, "%s", path);
  StripExtension(name);
  char target[256];
  if (snprintf(target, sizeof target, "%s.map", name) >= (int)sizeof target) {
    syserror("Save: the name %s is too long", name);
    return false;
  }
  // Forcing the extension can name another file than the one chosen: ask before replacing it.
  if (_stricmp(target, path) != 0 && Path("%s", target).Exists()) {
    char text[400];
    snprintf(text, sizeof text, "%s already exists.\nReplace it with this map?", target);
    if (Prompt_MessageBox(BoxOwner(), text, "ZEK - Save", PROMPT_YESNO | PROMPT_ICONWARNING) != PROMPT_IDYES)
      return false;
  }
  snprintf(path, 256, "%s", target);
  return m->writeMapFile(path, header, MAP_EVERY_BRUSH, game);
}

static const char SAVE_FILTER_Q1[] = "Map Files (*.map)\0*.map\0Hexen II Map Files (*.map)\0*.map\0";
static const char SAVE_FILTER_Q2[] =
    "Map Files (*.map)\0*.map\0Hexen II Map Files (*.map)\0*.map\0Quake II Map Files (*.map)\0*.map\0";

// The game syntax of a write through filter `f` (1 Quake, 2 Hexen II, 3 Quake 2) from game g.
static game_id_t GameForFilter(int f, game_id_t g) {
  if (f == 1 && g == GAME_HEXEN2) return GAME_QUAKE;
  if (f == 2 && g == GAME_QUAKE) return GAME_HEXEN2;
  if (f == 3) return GAME_QUAKE2;
  return g;
}

// Save the current map under `buffer` through filter `f`; the common end of save and save as.
static bool SaveThrough(char* buffer, int f, const char* caption) {
  map* m = CurrentMap();
  game_id_t g = Settings_Game();
  int type = m->map_type;
  if (f - 1 != g) {
    m->map_type = f - 1;
    Prompt_MessageBox(BoxOwner(),
                      "WARNING:  Exporting to a different map type than the original map type may lead to "
                      "incorrect values for entity spawn flags.",
                      caption, PROMPT_OK);
  }
  bool saved = SaveMapFile(buffer, MAP_WITH_HEADER, GameForFilter(f, g));
  if (!saved) {
    // The map keeps the type of its file: only a written file has the new one.
    m->map_type = type;
    char text[300];
    snprintf(text, sizeof text, "File [%s] was not saved...", buffer);
    Show_Frame(text, false);
    return false;
  }
  snprintf(m->name, sizeof m->name, "%s", buffer);
  m->partial = false;
  ShowMapName(m->name);
  AddRecent(buffer);
  ShowMapBase(buffer);
  char text[300];
  snprintf(text, sizeof text, "File [%s] saved...", buffer);
  Show_Frame(text, true);
  return true;
}

// The save chooser; false when cancelled. `filter` gets the chosen filter index.
static bool AskSaveName(char* buffer, int* filter) {
  const char* choices = Settings_Game() == GAME_QUAKE2 ? SAVE_FILTER_Q2 : SAVE_FILTER_Q1;
  prompt_file_t ask = {Frame_Window(), "Output MAP File", choices, "map", set.map_directory, true, false};
  ask.filter_index = Settings_Game() + 1;
  if (!Prompt_FileName(ask, buffer, 256)) return false;
  *filter = ask.chosen_filter;
  return true;
}

// A map read only in part replaces its whole file when saved under its own name: ask first.
static bool MaySaveOverPartial(map* m) {
  if (!m->partial) return true;
  char text[900];
  snprintf(text, sizeof text,
           "Map %s was read only in part (%s).\nSaving it under its own name replaces the whole file with what was "
           "read.\n\nSave anyway?",
           m->name, m->partial_note);
  // No keeps the whole file: it is the answer a hasty Enter gives.
  return Prompt_MessageBox(BoxOwner(), text, "ZEK - Save", PROMPT_YESNO | PROMPT_ICONWARNING | PROMPT_DEFBUTTON2) ==
         PROMPT_IDYES;
}

bool SaveMapInSlot(int slot) {
  if (!set.map_open || slot < 0 || slot >= set.map_count) return false;
  int current = set.map_current;
  set.map_current = slot;
  map* m = CurrentMap();
  char buffer[256];
  bool untitled = strcmp(m->name, UNTITLED) == 0;
  // The chooser proposes a plain file name, which it places in the maps folder.
  snprintf(buffer, sizeof buffer, untitled ? "%s.map" : "%s", m->name);
  int f = Settings_Game() + 1;
  bool saved = (untitled ? AskSaveName(buffer, &f) : MaySaveOverPartial(m)) && SaveThrough(buffer, f, "ZEK Save...");
  set.map_current = current;
  return saved;
}

void CmSave() {
  if (set.map_open) SaveMapInSlot(set.map_current);
}

// A space in the file's own name (not its folders) breaks the compile tools' command lines.
static bool NameHasSpace(const char* path) {
  for (int i = (int)strlen(path) - 1; i > 0 && path[i] != '\\' && path[i] != '/'; i--)
    if (path[i] == ' ') return true;
  return false;
}

void CmSaveAs() {
  map* m = CurrentMap();
  if (!set.map_open || !m) return;
  char buffer[256];
  snprintf(buffer, sizeof buffer, "%s", m->name);
  int f = Settings_Game() + 1;
  if (!AskSaveName(buffer, &f)) return;
  if (set.warn_spaces && NameHasSpace(buffer))
    Msgbox("Warning! The map filename contains spaces which can cause\nproblems when building or loading maps.");
  SaveThrough(buffer, f, "ZEK Save As...");
}

// ---------------------------------------------------------------- merging

static const char MERGE_FILTER[] = "Merge Files (*.mrg)\0*.mrg\0";

void CmMergeIn() {
  map* m = CurrentMap();
  if (!set.map_open || !m) return;
  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), "Select .MRG File", MERGE_FILTER, "mrg", set.map_directory, false, true};
  if (!Prompt_FileName(ask, path, sizeof path)) return;
  m->mergeMapFile(path);
  set.redraw_xy = set.redraw_3d = 1;
  char text[300];
  snprintf(text, sizeof text, "File [%s] processed...", path);
  Show_Frame(text, true);
}

// Write the selected brushes of `from` to a merge file the user names.
static void WriteMerge(map* from, const char* message) {
  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), "Name .MRG File", MERGE_FILTER, "mrg", set.map_directory, true, false};
  if (!Prompt_FileName(ask, path, sizeof path)) return;
  bool written = from->writeMapFile(path, MAP_WITH_HEADER, MAP_SELECTED_ONLY, Settings_Game());
  set.redraw_xy = set.redraw_3d = 1;
  char text[300];
  snprintf(text, sizeof text, written ? message : "Merge file [%s] was not saved...", path);
  Show_Frame(text, written);
}

void CmMergeOut() {
  map* m = CurrentMap();
  if (set.map_open && m) WriteMerge(m, "Merge file [%s] saved...");
}

void CmMergeClipboard() {
  if (set.map_open && copymap && copymap->numentities > 0) WriteMerge(copymap, "Clipboard merge file [%s] saved...");
}
