// handlers_brushfile.cpp -- the .bru commands: the choosers, the group of loaded brushes, the
// status texts.
#include "handlers_brushfile.h"
#include "frame.h"
#include "mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/brushfile.h"
#include "model/group.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include "ui/group.h"
#include <cstdio>

static const char BRU_FILTER[] = "Bru Files (*.bru)\0*.bru\0";

static void Status(const char* format, const char* path, bool redraw) {
  char text[400];
  snprintf(text, sizeof text, format, path);
  Show_Frame(text, redraw);
}

void CmFileSaveSel() {
  map* m = set.map_open ? CurrentMap() : nullptr;
  if (!m || m->numSelected() <= 0) return;
  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), "Output Brush (.bru) File", BRU_FILTER, "bru", set.map_directory, true, false};
  if (!Prompt_FileName(ask, path, sizeof path)) {
    Show_Frame("Canceled...", false);
    return;
  }
  Status(WriteBrushFile(m, path) ? "Wrote selected brushes to file %s..." : "Couldn't write brush file %s", path, false);
}

void CmLoadBrushes() {
  map* m = set.map_open ? CurrentMap() : nullptr;
  if (!m) return;
  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), "Input Brush (.bru) File", BRU_FILTER, "bru", set.map_directory, false, true};
  if (!Prompt_FileName(ask, path, sizeof path)) {
    Show_Frame("Canceled...", false);
    return;
  }
  // The loaded brushes join the map: only a whole-map record takes them out again. It becomes the
  // map's record only when brushes came in, so a file that gives none keeps the earlier one.
  map* before = m->undoCopy();
  if (status) {
    char text[300];
    snprintf(text, sizeof text, "Loading [%s]", path);
    status->SetText(0, text, true);
  }
  int row = groupWindow ? groupWindow->CurrentGroup() : -1;
  int group = m->groups && row >= 0 && row < m->groups->count ? row : 0;
  bool stopped;
  int loaded = ReadBrushFile(m, path, group, &stopped);
  if (loaded > 0)
    m->keepUndoCopy(before, "Load Brushes");
  else
    delete before;
  if (loaded < 0) return;
  if (loaded > 0) m->modified = 1;
  // The loaded brushes are drawn at once, or they look lost until the next redraw. A load stopped
  // by a bad line says how far it got: the usual text would claim the whole file.
  set.redraw_xy = set.redraw_3d = 1;
  if (!stopped) {
    Status("Read brushes from file %s...", path, true);
    return;
  }
  char text[400];
  snprintf(text, sizeof text, "Read %i brushes from file %s, up to a bad line...", loaded, path);
  Show_Frame(text, true);
}
