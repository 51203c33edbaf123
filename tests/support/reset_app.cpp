// reset_app.cpp -- the program's own state for a new test: an empty recent-files list.
#include "statereset.h"
#include "app/recent.h"
#include <cstring>

static void ResetApp() { memset(recent_files, 0, sizeof recent_files); }

static StateResetRegistration app_reset(ResetApp);
