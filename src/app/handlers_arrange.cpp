// handlers_arrange.cpp -- the Window menu: tile and cascade the MDI client's windows, the four
// arrangement slots, show, hide or raise a tool window, the plan view's type cycle, and writing
// the settings files.
#include "handlers_arrange.h"
#include "client.h"
#include "frame.h"
#include "core/cset.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/vecmath.h"
#include "textures/texwindow.h"
#include "toolkit/placement.h"
#include "toolkit/wdialog.h"
#include "ui/keypair.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Carries out the window commands: arranging the MDI client's children, loading and saving
// arrangement slots, toggling single tool windows, turning the current plan view and writing the
// settings files. Tiling and cascading work on the list from ArrangedWindows, while slots go
// through set.arrangement and the client's SetWindowPositions. Commands that change what the views
// show raise both redraw flags before they call Show_Frame.
enum { ARRANGEMENT_SLOTS = 4, CASCADE_STEP = 18 };

// Gives the squarest grid that holds n windows, with the extra cells going to columns: for 5, the
// root 2.24 rounds up to 3 columns, and 5 / 3 rounds up to 2 rows. No windows give an empty grid.
tile_grid_t Tile_Grid(int n) {
  if (n < 1) return {0, 0};
  int columns = (int)std::ceil(std::sqrt((double)n));
  int rows = (int)std::ceil((double)n / columns);
  return {columns, rows};
}

// Cells fill row by row: k 4 in a 3 by 2 grid over 1200 by 800 is column 1 of row 1, from 400, 400
// to 800, 800. Whole-number division can leave a few pixels free at the right and bottom. An empty
// grid gives the whole area instead of dividing by zero.
RECT Tile_Cell(int k, tile_grid_t g, int width, int height) {
  int w = g.columns > 0 ? width / g.columns : width, h = g.rows > 0 ? height / g.rows : height;
  int x = (g.columns > 0 ? k % g.columns : 0) * w, y = (g.columns > 0 ? k / g.columns : 0) * h;
  return RECT{x, y, x + w, y + h};
}

// The MDI client's visible, not minimised children from the top of the z-order down.
static std::vector<HWND> ArrangedWindows() {
  std::vector<HWND> out;
  if (!client || !client->hwnd) return out;
  for (HWND w = GetTopWindow(client->hwnd); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w) && !IsIconic(w)) out.push_back(w);
  return out;
}

void CmTileChildren() {
  // The list is complete before a window moves, because HWND_TOP changes the very z-order that
  // ArrangedWindows walks.
  std::vector<HWND> windows = ArrangedWindows();
  if (windows.empty()) return;
  RECT area;
  GetClientRect(client->hwnd, &area);
  tile_grid_t grid = Tile_Grid((int)windows.size());
  for (size_t k = 0; k < windows.size(); k++) {
    RECT cell = Tile_Cell((int)k, grid, area.right, area.bottom);
    SetWindowPos(windows[k], HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, 0);
  }
}

// Each window is raised over the one before, so the last in the list, which was lowest, ends on
// top; the fourth window lands at 54, 54.
void CmCascadeChildren() {
  std::vector<HWND> windows = ArrangedWindows();
  for (size_t k = 0; k < windows.size(); k++)
    SetWindowPos(windows[k], HWND_TOP, CASCADE_STEP * (int)k, CASCADE_STEP * (int)k, 0, 0, SWP_NOSIZE);
}

void CmArrangeIcons() {
  if (client && client->hwnd) ArrangeIconicWindows(client->hwnd);
}

// ---------------------------------------------------------------- arrangement slots

void CmWindowPosition() {
  if (!client) return;
  client->SetWindowPositions();
  client->ShowAllWindows();
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Window positions loaded", true);
}

static void LoadSlot(int slot) {
  // The second modulo is for negative slots, whose remainder is negative in C++: WDown from slot 0
  // passes -1, which becomes 3. WUp from slot 3 passes 4, which becomes 0.
  set.arrangement = ((slot % ARRANGEMENT_SLOTS) + ARRANGEMENT_SLOTS) % ARRANGEMENT_SLOTS;
  CmWindowPosition();
}

void W1() { LoadSlot(0); }
void W2() { LoadSlot(1); }
void W3() { LoadSlot(2); }
void W4() { LoadSlot(3); }
void WUp() { LoadSlot(set.arrangement + 1); }
void WDown() { LoadSlot(set.arrangement - 1); }

void CmSaveWindowArrangement() {
  char prompt[64], text[16];
  snprintf(prompt, sizeof prompt, "Which slot to save to (1-%i)", (int)ARRANGEMENT_SLOTS);
  snprintf(text, sizeof text, "%i", set.arrangement + 1);
  InputDialog dialog(client ? client->hwnd : nullptr, "Save Window Arrangement", prompt, text, sizeof text);
  if (dialog.Execute() != IDOK) return;
  // Slots are shown from 1 but stored from 0. Text that is not a number reads as 0 and fails the
  // range test, so nothing is saved.
  int slot = atoi(text);
  if (slot >= 1 && slot <= ARRANGEMENT_SLOTS) WindowPlacement::SavePositions(slot - 1);
}

// ---------------------------------------------------------------- single tool windows

struct restore_messages_t {
  const char* shown;
  const char* hidden;
  const char* front;
};

// One command steps through three states: a hidden or minimised window is shown, one that has the
// focus is hidden, and one that is merely behind is raised. It does nothing without an open map.
static void RestoreWindow(Window* w, const restore_messages_t& text) {
  if (!set.map_open || !w || !w->hwnd) return;
  HWND h = w->hwnd;
  // Read before the changes below, since SetFocus would make the window look focused already.
  HWND focus = GetFocus();
  const char* message;
  if (IsIconic(h) || !IsWindowVisible(h)) {
    ShowWindow(h, SW_RESTORE);
    SetFocus(h);
    message = text.shown;
  } else if (focus && (focus == h || GetParent(focus) == h)) {
    ShowWindow(h, SW_HIDE);
    message = text.hidden;
  } else {
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(h);
    message = text.front;
  }
  Show_Frame(message, false);
}

void CmRestoreTexture() {
  RestoreWindow(texWindow, {"Texture Window Shown...", "Texture Window Hidden...", "Texture Window Brought to Front..."});
}

void CmRestore3D() {
  RestoreWindow(editWindow, {"3D Window Shown...", "3D Window Hidden...", "3D Window Brought to Front..."});
}

void CmRestoreEntity() {
  RestoreWindow(kpWindow, {"Entity Window Shown...", "Entity Window Hidden...", "Entity Window Brought to Front..."});
}

// ---------------------------------------------------------------- plan view type

void CmSwitchMapView() {
  map* m = CurrentMap();
  if (!set.map_open || !m || !xyWindow || set.xy_current < 0 || set.xy_current >= set.xy_count) return;
  TXYViewWindow* v = xyWindow[set.xy_current];
  if (!v) return;
  if (m->clipper.num_points == 2) m->clipper.num_points = 3;
  static const int next_type[3] = {1, 2, 0};   // top to side, side to front, front to top
  // A type outside 0 to 2 counts as 0, so the table is never read out of bounds and the view turns
  // to type 1.
  v->viewType = next_type[v->viewType >= 0 && v->viewType < 3 ? v->viewType : 0];
  GetAxes(v->viewType, &v->axisU, &v->axisV, &v->axisDepth);
  // Leaves a unit vector pointing down the new depth axis: with depth axis 2 it is 0, 0, -1. The
  // axes must come from GetAxes first, or the old view's components would be set.
  v->eyeDir[v->axisU] = v->eyeDir[v->axisV] = 0;
  v->eyeDir[v->axisDepth] = -1;
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Map View Toggled...", true);
}

// ---------------------------------------------------------------- settings files

void CmWriteConfig() {
  // Cset_SaveConfig reports failure with 0, and the result is told only in the status bar.
  bool ok = Cset_SaveConfig("settings\\zek.cfg", false) != 0;
  Show_Frame(ok ? "settings\\zek.cfg written..." : "Writing settings\\zek.cfg failed!", true);
}

void CmWriteGameConfig() {
  char path[300];
  snprintf(path, sizeof path, "%s\\game.cfg", set.gamedir);
  bool ok = Cset_SaveConfig(path, true) != 0;
  Show_Frame(ok ? "game.cfg written..." : "Writing game.cfg failed!", true);
}
