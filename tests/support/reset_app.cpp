// reset_app.cpp -- the program's own state for a new test: no program left started by an earlier
// test, an empty tool-bar image list, an empty recent-files list.
#include "statereset.h"
#include "app/imagelist.h"
#include "app/recent.h"
#include "app/zek.h"
#include <cstring>
#include <new>

static void ResetApp() {
  ZEK_Shutdown();
  // The list keeps each command's picture for the whole run; a started program asks for them anew.
  imagelist.~WImageList();
  new (&imagelist) WImageList();
  memset(recent_files, 0, sizeof recent_files);
}

static StateResetRegistration app_reset(ResetApp);
