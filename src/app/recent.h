// recent.h -- the recent-files list, kept per game in settings/zek.ini, and its menu items.
#pragma once
#include <windows.h>

enum { RECENT_SLOTS = 16, RECENT_PATH = 260 };

// Slot 0 is the most recent; empty slots are empty strings.
extern char recent_files[RECENT_SLOTS][RECENT_PATH];

// Load the list of this game from the profile (once, with the MDI client).
void InitRecent();
// Write the list of this game to the profile.
void SaveRecent();
// Put a path at the head of the list, save it and show it in the menus.
void AddRecent(const char* path);
// Append the list to a menu; the number of items appended.
int BuildRecentMenu(HMENU menu);
// Open the map of one slot.
void OpenRecent(int slot);
