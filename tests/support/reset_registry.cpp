// reset_registry.cpp -- the command registry for a new test: empty, its ids starting again.
#include "statereset.h"
#include "core/zekresp.h"

static StateResetRegistration registry_reset(Ccmd_Unload);
