// placement.cpp -- saving and restoring the placement and stacking order of the standing windows.
#include "placement.h"
#include "toolkitui.h"
#include "wprofile.h"
#include <algorithm>
#include <cstdio>
#include <vector>

// Moves window positions between live windows and a profile file, with each object's `placement`,
// `zorder` and `valid` as the halfway store. Saving runs WP_GetPos and then WP_SavePos for each
// window; loading runs WP_LoadPos and then WP_SetPos. Stacking is restored in a separate pass once
// all windows are placed, since showing a window can change the order.
static const char* const PROFILE_FILE = "settings/zek.ini";
static const char* const PROFILE_SECTION = "Window Placement";
enum { MAX_STANDING = 16 };
// What must stay on the screen of a restored window: a grip of its caption, and a least size.
enum { REACH = 32, MIN_SIZE = 16 };

// The slot's key prefix "slot%d_%s" of a window, and a key made from it.
static void SlotKey(char* out, size_t size, int slot, const char* name, const char* suffix) {
  char prefix[64];
  snprintf(prefix, sizeof prefix, "slot%d_%s", slot, name);
  // Slot 2, name "Map" and suffix "_x" give "slot2_Map_x"; a null suffix gives the bare
  // "slot2_Map", the key that marks the window as saved.
  if (suffix)
    snprintf(out, size, "%s%s", prefix, suffix);
  else
    snprintf(out, size, "%s", prefix);
}

void WindowPlacement::WP_GetPos() {
  HWND hwnd = WP_GetHwnd();
  placement.length = sizeof placement;
  valid = GetWindowPlacement(hwnd, &placement) != 0;
  // A minimised or maximised window is recorded as a normal one; only hidden or shown is kept.
  placement.showCmd = IsWindowVisible(hwnd) ? SW_SHOWNORMAL : SW_HIDE;
  zorder = 0;
  HWND first = GetTopWindow(GetParent(hwnd));
  // Counts the steps from the top sibling down, so the third window from the top gets 2. Coming
  // round to the first one again ends the walk.
  for (HWND w = first; w && w != hwnd; zorder++) {
    w = GetWindow(w, GW_HWNDNEXT);
    if (w == first) break;
  }
}

// On a 1920 x 1080 screen {3000, -50, 3300, 150} becomes {1888, 0, 2188, 200}: the size fits, 32
// pixels of width stay visible at the right edge, and the top moves down to 0. A zero or negative
// size is raised to MIN_SIZE.
void WindowPlacement_KeepReachable(RECT* r, const RECT& screen) {
  LONG sw = screen.right - screen.left, sh = screen.bottom - screen.top;
  LONG w = std::min(std::max(r->right - r->left, (LONG)MIN_SIZE), sw);
  LONG h = std::min(std::max(r->bottom - r->top, (LONG)MIN_SIZE), sh);
  LONG grip = std::min(w, (LONG)REACH);
  LONG left = std::min(std::max(r->left, screen.left - w + grip), screen.right - grip);
  LONG top = std::min(std::max(r->top, screen.top), screen.bottom - std::min(h, (LONG)REACH));
  *r = {left, top, left + w, top + h};
}

// Values from the profile are checked against the virtual screen (all monitors) before use.
// A child window's placement is in its parent's client coordinates.
static void KeepOnVirtualScreen(HWND hwnd, RECT* r) {
  RECT screen;
  screen.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  screen.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // GetParent returns the owner for a popup window, whose placement is not relative to it, hence
  // the style test.
  HWND parent = (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
  if (parent) MapWindowPoints(parent, HWND_DESKTOP, (POINT*)r, 2);
  WindowPlacement_KeepReachable(r, screen);
  if (parent) MapWindowPoints(HWND_DESKTOP, parent, (POINT*)r, 2);
}

void WindowPlacement::WP_SetPos() {
  HWND hwnd = WP_GetHwnd();
  // A window that the slot doesn't hold is still shown, at the position it already has.
  if (!valid) {
    ShowWindow(hwnd, SW_RESTORE);
    return;
  }
  placement.length = sizeof placement;
  KeepOnVirtualScreen(hwnd, &placement.rcNormalPosition);
  SetWindowPlacement(hwnd, &placement);
}

void WindowPlacement::WP_SavePos(int slot) {
  WProfile profile(PROFILE_SECTION, PROFILE_FILE);
  const char* name = WP_WindowName();
  const RECT& r = placement.rcNormalPosition;
  // The size is stored instead of the right and bottom edges, and WP_LoadPos adds it back to the
  // corner. The row without a suffix writes the mark that it looks for first.
  const struct {
    const char* suffix;
    int value;
  } keys[] = {
      {nullptr, 1},
      {"_showCmd", (int)placement.showCmd},
      {"_zorder", zorder},
      {"_x", (int)r.left},
      {"_y", (int)r.top},
      {"_cx", (int)(r.right - r.left)},
      {"_cy", (int)(r.bottom - r.top)},
  };
  for (const auto& k : keys) {
    char key[64];
    SlotKey(key, sizeof key, slot, name, k.suffix);
    profile.WriteInt(key, k.value);
  }
}

void WindowPlacement::WP_LoadPos(int slot) {
  WProfile profile(PROFILE_SECTION, PROFILE_FILE);
  const char* name = WP_WindowName();
  char key[64];
  SlotKey(key, sizeof key, slot, name, nullptr);
  valid = profile.GetInt(key, 0) != 0;
  // `placement` and `zorder` keep their earlier values here, and LoadWindows still sorts the
  // window by that rank.
  if (!valid) return;
  auto get = [&](const char* suffix) {
    SlotKey(key, sizeof key, slot, name, suffix);
    // A missing key reads as 0; a missing width or height is then raised to the least size in
    // WP_SetPos.
    return profile.GetInt(key, 0);
  };
  placement.length = sizeof placement;
  placement.flags = 0;
  placement.showCmd = (UINT)get("_showCmd");
  zorder = get("_zorder");
  LONG x = get("_x"), y = get("_y");
  placement.rcNormalPosition = {x, y, x + get("_cx"), y + get("_cy")};
}

void WindowPlacement::SaveWindows(int slot, WindowPlacement* const* windows, int count) {
  for (int i = 0; i < count; i++) {
    windows[i]->WP_GetPos();
    windows[i]->WP_SavePos(slot);
  }
}

// Windows are raised from the deepest rank up, so the rank-0 window ends on top; windows of one
// rank keep the saving order.
void WindowPlacement::LoadWindows(int slot, WindowPlacement* const* windows, int count) {
  for (int i = 0; i < count; i++) {
    windows[i]->WP_LoadPos(slot);
    windows[i]->WP_SetPos();
  }
  std::vector<WindowPlacement*> order(windows, windows + count);
  // Ranks 2, 0, 1 are raised in the order 2, 1, 0.
  std::stable_sort(order.begin(), order.end(),
                   [](const WindowPlacement* a, const WindowPlacement* b) { return a->zorder > b->zorder; });
  for (WindowPlacement* w : order) BringWindowToTop(w->WP_GetHwnd());
}

void WindowPlacement::SavePositions(int slot) {
  WindowPlacement* windows[MAX_STANDING];
  SaveWindows(slot, windows, ToolkitUI_StandingWindows(windows, MAX_STANDING));
}

bool WindowPlacement::LoadPositions(int slot) {
  WindowPlacement* windows[MAX_STANDING];
  int n = ToolkitUI_StandingWindows(windows, MAX_STANDING);
  LoadWindows(slot, windows, n);
  for (int i = 0; i < n; i++)
    if (windows[i]->valid) return true;
  return false;
}
