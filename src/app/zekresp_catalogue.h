// zekresp_catalogue.h -- the editor's command table, handed to the command registry at start-up.
#pragma once
#include "core/zekresp.h"

extern const ccmd_entry_t ccmd_catalogue[];
extern const int ccmd_catalogue_count;
