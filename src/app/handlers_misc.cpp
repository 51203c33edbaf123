// handlers_misc.cpp -- the Miscellaneous group: a command that does nothing and the two whole
// redraws.
#include "handlers_misc.h"
#include "frame.h"
#include "core/settings.h"

void CmReset() { RedrawBoth("Reset"); }

void CmShowFrame() {
  if (!set.map_open) return;
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Redrawing...", true);
}

void CmNoop() {}
