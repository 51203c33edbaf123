// recent.cpp -- the recent-files list: per game in the profile, newest first, in the File menu.
#include "recent.h"
#include "client.h"
#include "cmdprotocol.h"
#include "menu.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "toolkit/wprofile.h"
#include <cstdio>
#include <cstring>

// Paths are kept newest first, and an empty string marks a free slot. InitRecent loads them from
// the profile; AddRecent reorders them, writes them back and has the menus rebuilt, which runs
// BuildRecentMenu again.
char recent_files[RECENT_SLOTS][RECENT_PATH];

static const char PROFILE[] = "settings/zek.ini";

// Game type 1, slot 3 gives "r_1_3", so the games' lists do not mix.
static void RecentKey(char* key, int size, int slot) { snprintf(key, size, "r_%d_%d", set.game_type, slot); }

void InitRecent() {
  int n = WProfile("ZEK", PROFILE).GetInt("num_recent", set.num_recent);
  // The cap keeps later loops inside the array; zero or less turns loading, saving and adding off.
  set.num_recent = n < RECENT_SLOTS ? n : RECENT_SLOTS;
  if (set.num_recent <= 0) return;
  memset(recent_files, 0, sizeof recent_files);
  WProfile recent("Recent", PROFILE);
  int count = 0;
  for (int i = 0; i < RECENT_SLOTS && count < set.num_recent; i++) {
    char key[32];
    RecentKey(key, sizeof key, i);
    if (recent.GetString(key, recent_files[i], RECENT_PATH, "")) count++;
  }
}

void SaveRecent() {
  if (set.num_recent <= 0) return;
  WProfile recent("Recent", PROFILE);
  for (int i = 0; i < RECENT_SLOTS; i++) {
    char key[32];
    RecentKey(key, sizeof key, i);
    recent.WriteString(key, recent_files[i]);
  }
}

void AddRecent(const char* path) {
  if (set.num_recent <= 0) return;
  int found = -1;
  for (int i = 0; i < set.num_recent && found < 0; i++)
    if (_stricmp(recent_files[i], path) == 0) found = i;
  if (found == 0) return;
  int last = found > 0 ? found : set.num_recent - 1;
  // A path found at 2 moves entries 0 and 1 down over it; a new path pushes out the last entry.
  for (int i = last; i > 0; i--) memcpy(recent_files[i], recent_files[i - 1], RECENT_PATH);
  snprintf(recent_files[0], RECENT_PATH, "%s", path);
  SaveRecent();
  CmMenuRefresh();
}

// The command ids of the recent-file slots, looked up at the first use.
// lifetime: per run: the commands keep their ids once registered.
// threads: main thread only.
struct recent_ids_t {
  int recent[RECENT_SLOTS];
};
static recent_ids_t recentIds;

int BuildRecentMenu(HMENU menu) {
  int* ids = recentIds.recent;
  LookUpCommandIds("CM_RECENT%d", 0, ids, RECENT_SLOTS);
  int n = 0;
  for (int s = 0; s < set.num_recent && s < RECENT_SLOTS; s++) {
    if (!recent_files[s][0]) continue;
    n++;
    char text[276];
    // Numbers count the shown entries, not the slots, so gaps do not show; only the first nine get
    // a mnemonic digit.
    snprintf(text, sizeof text, n < 10 ? "&%d %s" : "%d %s", n, recent_files[s]);
    AppendMenuA(menu, MF_STRING, (UINT_PTR)(unsigned short)ids[s], text);
  }
  if (!n) {
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 0, "Recent list empty");
    return 1;
  }
  return n;
}

void OpenRecent(int slot) {
  // A copy is needed: opening the map calls AddRecent, which shifts the array while the path is
  // still in use.
  char path[RECENT_PATH];
  snprintf(path, sizeof path, "%s", recent_files[slot]);
  OpenMapFile(path);
}

// The sixteen recent-file commands.
