// placement.h -- `WindowPlacement`, the second base of the standing tool windows: their
// positions, show states and stacking order saved to and restored from numbered slots of the
// "Window Placement" section of settings/zek.ini.
#pragma once
#include <windows.h>

class WindowPlacement {
public:
  virtual const char* WP_WindowName() = 0;
  virtual HWND WP_GetHwnd() = 0;

  void WP_GetPos();
  void WP_SetPos();
  void WP_SavePos(int slot);
  void WP_LoadPos(int slot);

  // Every standing tool window; loading tells whether any of them was found in the slot.
  static void SavePositions(int slot);
  static bool LoadPositions(int slot);
  // The same for the given windows, in their order.
  static void SaveWindows(int slot, WindowPlacement* const* windows, int count);
  static void LoadWindows(int slot, WindowPlacement* const* windows, int count);

  WINDOWPLACEMENT placement = {};
  int zorder = 0;      // siblings above the window: 0 for the topmost
  bool valid = false;  // read from the window or found in the file

protected:
  ~WindowPlacement() = default;
};

// Move a rectangle in screen coordinates so that the window can still be reached on `screen`:
// its top edge on the screen and part of its width on it; a size beyond the screen's is cut.
void WindowPlacement_KeepReachable(RECT* r, const RECT& screen);
