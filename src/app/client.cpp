// client.cpp -- the MDI client: the standing tool windows, their creation order, showing and
// hiding them with the maps.
#include "app/handlers_search.h"
#include "toolkit/palettewin.h"
#include "client.h"
#include "firstarrange.h"
#include "frame.h"
#include "handlers_navigation.h"
#include "mapslots.h"
#include "recent.h"
#include "splash.h"
#include "core/path.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/map.h"
#include "toolkit/placement.h"
#include "toolkit/wprofile.h"
#include "ui/console.h"
#include "ui/group.h"
#include "ui/helpwindow.h"
#include "ui/keypair.h"
#include "ui/surface.h"
#include "textures/texwindow.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <cmath>

// The plan views in their order: top, front, right.
static const int plan_view_types[3] = {0, 2, 1};
// lifetime: per MDI client: made with its windows, emptied when they are destroyed.
// threads: main thread only; the plan view's band workers read them through `xyWindow`.
struct client_views_t {
  TXYViewWindow* plan[3];
};
static client_views_t clientViews;

void SetCaptionHeight() {
  CaptionHeight = GetSystemMetrics(SM_CYCAPTION) * set.caption_percent / 100 - GetSystemMetrics(SM_CYBORDER);
}

TZEKWindow::TZEKWindow(HWND frame) : MDIClient(frame) {
  SetCaptionHeight();
  g_hCaptionFont = GetFont(set.caption_font, -set.caption_font_size, 0, FW_DONTCARE);
  InitRecent();
  set.map_open = 0;
  for (map*& m : map_i) m = nullptr;
  copymap = new map();
  set.map_current = set.map_count = 0;
  KillAllWindows = 0;
  set.xy_current = set.xy_count = 0;
  xyWindow = clientViews.plan;
  set.arrangement = 0;
  InitMergeTransfer(&mergexfer);
}

TZEKWindow::~TZEKWindow() {
  KillAllWindows = 1;
  delete palettewindow;
  palettewindow = nullptr;
  for (int i = 0; i < set.map_count; i++) {
    delete map_i[i];
    map_i[i] = nullptr;
  }
  set.map_count = 0;
  delete copymap;
  copymap = nullptr;
  for (TXYViewWindow*& view : clientViews.plan) {
    delete view;
    view = nullptr;
  }
  set.xy_count = 0;
  xyWindow = nullptr;
  delete editWindow;
  editWindow = nullptr;
  delete texWindow;
  texWindow = nullptr;
  delete kpWindow;
  kpWindow = nullptr;
  delete groupWindow;
  groupWindow = nullptr;
  delete surfaceWindow;
  surfaceWindow = nullptr;
  // Their windows went with the client's: no later text may reach a dead window, and the
  // reports of the rest of the exit go to the log again.
  delete helpWindow;
  helpWindow = nullptr;
  delete wconsole;
  wconsole = nullptr;
  if (g_hCaptionFont) DeleteObject(g_hCaptionFont);
  g_hCaptionFont = nullptr;
}

void TZEKWindow::SetupWindow() {
  set.arrangement = 0;
  set.turn_step = set.steps_per_turn > 0 ? (float)(2 * 3.14159265358979323846 / set.steps_per_turn) : set.turn_step;
  entity_classes_i = new EntityClassList();
  entity_classes_i->game = Settings_Game();
  entity_classes_i->initForSourceDirectory(set.entity_directory);
  helpWindow = new THelpWindow(hwnd, "ZEK Help...");
  helpWindow->Create(false);
  editWindow = new TEditWindow(hwnd, "[?.map]");
  texWindow = new TTextureWindow(hwnd, "Textures");
  kpWindow = new EntityView(hwnd, "Entities");
  wconsole = new ZEKConsole(hwnd, "Console");
  texWindow->Create(false);
  texWindow->SetIcon(404);
  kpWindow->Create(false);
  kpWindow->SetIcon(406);
  editWindow->Create(false);
  editWindow->SetIcon(403);
  wconsole->Create(false);
  wconsole->SetIcon(32515);
  char* log = file_get_contents(Path("zek.log"), nullptr);
  if (log) {
    if (wconsole) wconsole->Write(log);
    delete[] log;
  }
  for (int i = 0; i < 3; i++) {
    clientViews.plan[i] = new TXYViewWindow(hwnd, "Map View", plan_view_types[i]);
    clientViews.plan[i]->viewIndex = i;
    clientViews.plan[i]->Create(false);
    clientViews.plan[i]->SetIcon(402);
  }
  set.xy_count = 3;
  groupWindow = new TGroupWindow(hwnd, "Groups");
  groupWindow->Create(false);
  groupWindow->SetIcon(405);
  surfaceWindow = new TSurfaceWindow(hwnd, "Surface Property Window...");
  surfaceWindow->Create(false);
  surfaceWindow->SetIcon(407);
  delete splash;
  splash = nullptr;
  RestoreLastLayout();
  HideAllWindows();
}

// The tool windows that exist, in the order they are shown.
static int ToolWindows(Window** out) {
  int n = 0;
  out[n++] = texWindow;
  for (TXYViewWindow* view : clientViews.plan) out[n++] = view;
  out[n++] = editWindow;
  out[n++] = kpWindow;
  out[n++] = groupWindow;
  return n;
}

// Each is painted with the frame's next paint, not at once: shown for a map about to be read, it
// would be painted again for the map.
void TZEKWindow::ShowAllWindows() {
  Window* windows[8];
  for (int i = 0, n = ToolWindows(windows); i < n; i++) {
    HWND window = windows[i] ? windows[i]->hwnd : nullptr;
    if (!window) continue;
    // A minimized or maximized window comes back as the show command brings it.
    if (::IsIconic(window) || ::IsZoomed(window)) {
      ::ShowWindow(window, SW_SHOWNOACTIVATE);
      continue;
    }
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void TZEKWindow::HideAllWindows() {
  Window* windows[9];
  int n = ToolWindows(windows);
  windows[n++] = surfaceWindow;
  windows[n++] = wconsole;
  for (int i = 0; i < n; i++)
    if (windows[i] && windows[i]->hwnd) ::ShowWindow(windows[i]->hwnd, SW_HIDE);
}

// A slot that was never saved holds no window: the windows take their first arrangement.
void TZEKWindow::SetWindowPositions() {
  if (!WindowPlacement::LoadPositions(set.arrangement)) ApplyFirstArrangement(hwnd);
}

void TZEKWindow::RestoreLastLayout() {
  if (!WindowPlacement::LoadPositions(LAST_LAYOUT_SLOT)) SetWindowPositions();
}

void TZEKWindow::IdleAction(int) { Navigation_IdleTick(); }
