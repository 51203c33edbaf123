// standing.cpp -- the standing tool windows in the order their placement is saved.
#include "core/settings.h"
#include "toolkit/placement.h"
#include "textures/texwindow.h"
#include "views/editwin.h"
#include "views/xyview.h"

int WindowPlacement_Standing(WindowPlacement** out, int max) {
  int n = 0;
  if (texWindow && n < max) out[n++] = texWindow;
  for (int i = 0; xyWindow && i < set.xy_count && n < max; i++)
    if (xyWindow[i]) out[n++] = xyWindow[i];
  if (editWindow && n < max) out[n++] = editWindow;
  return n;
}
