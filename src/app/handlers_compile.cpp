// handlers_compile.cpp -- the leak trail and portal files the compile tools leave beside the map.
#include "handlers_compile.h"
#include "frame.h"
#include "mapslots.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/leakfile.h"
#include "model/map.h"
#include "views/editwin.h"
#include <cstdio>

// The 3D view's two portal buttons follow whether portals are loaded.
static void ShowPortalButtons(bool shown) {
  if (!editWindow) return;
  for (WButton* b : {editWindow->portalButton, editWindow->stopButton})
    if (b && b->hwnd) ShowWindow(b->hwnd, shown ? SW_RESTORE : SW_HIDE);
}

static void Loaded(const char* text) {
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(text, true);
}

// Both kinds of trail come first: a tool of either game may have left the file the user has.
static const char LEAK_FILTER[] =
    "Leak Files (*.lin;*.pts)\0*.lin;*.pts\0Leak Line Files (*.lin)\0*.lin\0Leak Point Files (*.pts)\0*.pts\0";

void CmShowLeaks() {
  if (!set.map_open) return;
  LeakFile_FreePoints();
  set.leaks_shown = 0;
  bool q2 = Settings_Game() == GAME_QUAKE2;
  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), q2 ? "Select .lin Line File" : "Select .pts Point File",
                       LEAK_FILTER, q2 ? "lin" : "pts",
                       set.map_directory, false, true};
  if (!Prompt_FileName(ask, path, sizeof path)) return;
  if (!LeakFile_LoadPoints(path)) {
    syserror("ShowLeaks: Couldn't open file: %s", path);
    return;
  }
  if (numLeakPoints == 0) return;
  set.leaks_shown = 1;
  char text[300];
  snprintf(text, sizeof text, "Leak file [%s] processed...", path);
  Loaded(text);
}

void CmStopLeaks() {
  if (!set.map_open || !set.leaks_shown) return;
  set.leaks_shown = 0;
  LeakFile_FreePoints();
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Leak file turned off...", true);
}

void CmShowPortals() {
  if (!set.map_open) return;
  LeakFile_FreePortals();
  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), "Select .por File", "Leak Portal Files (*.por)\0*.por\0", "por",
                       set.map_directory, false, true};
  if (!Prompt_FileName(ask, path, sizeof path)) return;
  if (!LeakFile_LoadPortals(path)) {
    // Other portal files (a compiler's .prt) hold no leak: say what this command reads.
    Msgbox("%s is not a leak portal file.\nShow Portals reads the .por file that the compile tools write beside "
           "the map when it leaks.", path);
    return;
  }
  if (editWindow) editWindow->numPortalsToDraw = numLeakPortals;
  set.portals_shown = 1;
  // The search runs before the redraw, so the views show the plugged portal it finds.
  FindPlugPortal(CurrentMap());
  char found[80], text[400];
  if (plugPortal >= 0)
    snprintf(found, sizeof found, "portal [%i] plugged", plugPortal);
  else
    snprintf(found, sizeof found, "none plugged");
  // What was found first: a long path is cut at the end of the status part.
  snprintf(text, sizeof text, "[%i] portals, %s: portal file [%s] processed...", numLeakPortals, found, path);
  Loaded(text);
  ShowPortalButtons(true);
}

void CmStopPortals() {
  if (!set.map_open || !set.portals_shown) return;
  set.portals_shown = 0;
  ShowPortalButtons(false);
  LeakFile_FreePortals();
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Portal file turned off...", true);
}
