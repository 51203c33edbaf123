// toolwindow.h -- a standing tool window whose own contents come with its own window: a real,
// empty tool window with a placement name, which closes only when the program exits (until then
// a close request hides or minimises it).
#pragma once
#include "toolkit/placement.h"
#include "toolkit/tcwindow.h"

class StandingToolWindow : public TCWindow, public WindowPlacement {
public:
  StandingToolWindow(HWND parent, const char* caption, const char* placementName, bool minimiseOnClose)
      : TCWindow(parent, caption), placement_name(placementName), minimise_on_close(minimiseOnClose) {}
  bool CanClose() override;
  HWND WP_GetHwnd() override { return hwnd; }
  const char* WP_WindowName() override { return placement_name; }

private:
  const char* placement_name;
  bool minimise_on_close;
};

// True when a wheel turn over another window moved the keyboard focus there (the wheel then
// belongs to that window); a turn over `own` or one of its children keeps it.
bool Wheel_FocusElsewhere(HWND own);
