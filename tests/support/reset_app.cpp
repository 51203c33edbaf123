// reset_app.cpp -- the program's own state for a new test: no program left started by an earlier
// test, an empty tool-bar image list, an empty recent-files list, no drag's press state, sky box
// load or exporter list left.
#include "statereset.h"
#include "app/compile.h"
#include "app/imagelist.h"
#include "app/recent.h"
#include "app/zek.h"
#include "views/skybox.h"
#include "views/xydrag.h"
#include <cstring>
#include <new>

static void ResetApp() {
  ZEK_Shutdown();
  // The list keeps each command's picture for the whole run; a started program asks for them anew.
  imagelist.~WImageList();
  new (&imagelist) WImageList();
  memset(recent_files, 0, sizeof recent_files);
  XYDrag_ResetPress();
  skyboxLoads = skybox_loads_t{};
  RemoveExportNames();
}

static StateResetRegistration app_reset(ResetApp);
