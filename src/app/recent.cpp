// recent.cpp -- the recent-files list.
#include "recent.h"

// The list arrives with the save commands; until then it is empty.
int BuildRecentMenu(HMENU) { return 0; }
