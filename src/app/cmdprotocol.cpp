// cmdprotocol.cpp -- Show_Frame, the common end of the command handlers, and the item states
// the enablers set.
#include "cmdprotocol.h"
#include "frame.h"
#include "menu.h"
#include "toolbars.h"
#include "zek.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <cstdio>
#include <cstring>

// lifetime: per hold: counted up and down by ViewRedrawHold's scopes.
// threads: main thread only.
struct redraw_holds_t {
  int count = 0;
};
static redraw_holds_t redrawHolds;

// A count, not a flag, so holds can nest: views are redrawn again only after the last scope ends.
// Ending a hold draws nothing itself; the requests wait in `set` for the next Show_Frame that asks
// for a redraw.
ViewRedrawHold::ViewRedrawHold() { redrawHolds.count++; }
ViewRedrawHold::~ViewRedrawHold() { redrawHolds.count--; }

// A selection redraw also refreshes the finished picture, so it stands in for that request too;
// a request for more stays.
void RaiseSelectionRedraw() {
  if (set.redraw_xy == REDRAW_NONE || set.redraw_xy == REDRAW_FINISHED) set.redraw_xy = REDRAW_SELECTION;
  if (set.redraw_3d == REDRAW_NONE) set.redraw_3d = REDRAW_SELECTION;
}

void RedrawBoth(const char* message) {
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(message, true);
}

void Show_Frame(const char* message, bool redraw) {
  // Without a status bar nothing is redrawn either, and pending requests stay raised.
  if (!status) return;
  status->SetText(STATUS_MESSAGE, message, false);
  if (redraw && set.map_open && !redrawHolds.count) {
    map* m = CurrentMap();
    if (set.redraw_3d == REDRAW_SELECTION && editWindow)
      editWindow->RedrawSelection();
    else if (set.redraw_3d && editWindow)
      editWindow->RedrawContents();
    if (xyWindow && set.redraw_xy && set.xy_count > 0) {
      XYSelectionScope oneWalk;
      for (int i = 0; i < set.xy_count; i++) {
        TXYViewWindow* view = xyWindow[i];
        if (!view) continue;
        if (set.redraw_xy == REDRAW_FINISHED)
          view->RedrawFromBase();
        else if (set.redraw_xy == REDRAW_SELECTION)
          view->RedrawSelection();
        else
          view->RedrawContents();
        // Only the current plan view reports the map's extent along its depth axis, as base and
        // height: from 64 to 192 gives 64 and 128.
        if (i == set.xy_current && m) {
          int axis = view->axisDepth;
          XY_ShowBaseHeight((int)m->currentMinZ(axis), (int)(m->currentMaxZ(axis) - m->currentMinZ(axis)), false);
        }
      }
    }
    // Cleared once served, even if a window was absent, so the next Show_Frame redraws no view
    // unless a request is raised again.
    set.redraw_3d = set.redraw_xy = 0;
    if (timeRender) {
      char text[64];
      snprintf(text, sizeof text, "Time:  %5.5f s.", (endTime - startTime) / 1000.0);
      status->SetText(STATUS_SIZE, text, false);
    }
  }
  // Reached with views held or no map open too, so the message still shows.
  status->DrawStatusBar();
}

static HMENU FrameMenu() { return frame && frame->hwnd ? GetMenu(frame->hwnd) : nullptr; }

void EnableCmd(int id, bool enable) {
  HMENU menu = FrameMenu();
  // The cast keeps the low 16 bits, the width of a menu command id: a negative id such as -1 is
  // looked up as 65535.
  if (menu) EnableMenuItem(menu, (UINT)(unsigned short)id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
  Bars_EnableButton(id, enable);
}

void CheckCmd(int id, bool check) {
  HMENU menu = FrameMenu();
  if (menu) CheckMenuItem(menu, (UINT)(unsigned short)id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
  Bars_CheckButton(id, check);
}

void SetMenuText(int id, const char* text) {
  if (!hMenu) return;
  UINT item = (UINT)(unsigned short)id;
  // The key shown after the tab stays with the item whatever its text becomes.
  char old[256] = "", full[512];
  // If the item is not found, `old` stays empty and the new text goes on without keys.
  GetMenuStringA(hMenu, item, old, sizeof old, MF_BYCOMMAND);
  // The pointer starts at the tab itself, so "Undo...\tCtrl+Z" renamed to "Undo Move..." becomes
  // "Undo Move...\tCtrl+Z".
  const char* keys = strchr(old, '\t');
  snprintf(full, sizeof full, "%s%s", text, keys ? keys : "");
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  // Only the string is set, so the item keeps its greyed and checked state.
  info.fMask = MIIM_STRING;
  info.dwTypeData = full;
  SetMenuItemInfoA(hMenu, item, FALSE, &info);
}

void LookUpCommandIds(const char* format, int first, int* ids, int count) {
  // A nonzero first id marks the array as filled, so the caller must hand it in zeroed; while the
  // first name is unregistered, each call looks the family up again.
  if (count <= 0 || ids[0]) return;
  for (int i = 0; i < count; i++) {
    char name[CCMD_NAME_MAX + 1];
    // `format` needs exactly one %d: "CM_EXPORTER%d" with first 0 gives CM_EXPORTER0 for ids[0].
    snprintf(name, sizeof name, format, first + i);
    ccmd_s* c = Ccmd_FindCmd(name);
    ids[i] = c ? c->id : 0;
  }
}
