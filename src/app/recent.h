// recent.h -- the recent-files list, kept per game in settings/zek.ini, and its menu items.
#pragma once
#include <windows.h>

// Append the list to a menu; the number of items appended.
int BuildRecentMenu(HMENU menu);
