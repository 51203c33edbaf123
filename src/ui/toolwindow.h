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

// Hides a visible edit box while it lives. A visible multi-line edit redraws its scroll bars on
// every change, which makes a read-out or log of many lines crawl; hidden, it changes at once
// and is shown again (without activation) for one repaint.
struct quiet_edit_t {
  explicit quiet_edit_t(HWND edit);
  ~quiet_edit_t();
  quiet_edit_t(const quiet_edit_t&) = delete;
  quiet_edit_t& operator=(const quiet_edit_t&) = delete;
  HWND edit;
  bool shown;
};
