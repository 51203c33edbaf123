// toolwindow.cpp -- the empty standing tool windows, and what the tool windows share: the wheel
// rule and quiet edit changes.
#include "toolwindow.h"
#include "toolkit/wprogram.h"
#include "toolkit/util.h"

bool StandingToolWindow::CanClose() {
  if (KillAllWindows) return true;
  if (hwnd) ::ShowWindow(hwnd, minimise_on_close ? SW_MINIMIZE : SW_HIDE);
  return false;
}

bool Wheel_FocusElsewhere(HWND own) {
  POINT p;
  if (GetCursorPos(&p)) {
    HWND under = WindowFromPoint(p);
    if (under == own || IsChild(own, under)) return false;
  }
  return SetFocusUnderMouse(own);
}

quiet_edit_t::quiet_edit_t(HWND e) : edit(e), shown(e && IsWindowVisible(e)) {
  if (shown) ShowWindow(edit, SW_HIDE);
}

quiet_edit_t::~quiet_edit_t() {
  if (shown) ShowWindow(edit, SW_SHOWNA);
}
