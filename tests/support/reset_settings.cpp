// reset_settings.cpp -- the settings object for a new test: the catalogue defaults again.
#include "statereset.h"
#include "core/settings.h"
#include <new>

static void ResetSettings() {
  // The object is made again in place: everything registered against its fields stays valid.
  set.~ZEKSettings();
  new (&set) ZEKSettings;
}

static StateResetRegistration settings_reset(ResetSettings);
