// toolwindow.cpp -- the empty standing tool windows, and the wheel rule the tool windows share.
#include "toolwindow.h"
#include "app/frame.h"
#include "core/util.h"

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
