// standing.cpp -- the standing tool windows in the order their placement is saved.
#include "core/settings.h"
#include "toolkit/placement.h"
#include "toolkit/toolkitui.h"
#include <initializer_list>
#include "textures/texwindow.h"
#include "ui/console.h"
#include "ui/group.h"
#include "ui/keypair.h"
#include "ui/surface.h"
#include "views/editwin.h"
#include "views/xyview.h"

// Gathers the tool windows that exist into the caller's array, the fixed six first and the plan
// views after them, and returns how many were stored. Null windows leave no gap, so a position in
// the array does not identify a window.
int ToolkitUI_StandingWindows(WindowPlacement** out, int max) {
  int n = 0;
  for (WindowPlacement* w : {(WindowPlacement*)surfaceWindow, (WindowPlacement*)groupWindow,
                             (WindowPlacement*)kpWindow, (WindowPlacement*)texWindow,
                             (WindowPlacement*)editWindow, (WindowPlacement*)wconsole})
    if (w && n < max) out[n++] = w;
  // The plan views get what room is left: with all six windows present and a max of 8, two of them
  // fit.
  for (int i = 0; xyWindow && i < set.xy_count && n < max; i++)
    if (xyWindow[i]) out[n++] = xyWindow[i];
  return n;
}
