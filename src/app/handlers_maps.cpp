// handlers_maps.cpp -- map slots, new, open, close, save, merge and recent files.
// Each handler returns at once until its command is built.
#include "handlers.h"

void CmMonsterWindow() {}
