// toolwindow.cpp -- the empty standing tool windows.
#include "toolwindow.h"
#include "app/frame.h"

bool StandingToolWindow::CanClose() {
  if (KillAllWindows) return true;
  if (hwnd) ::ShowWindow(hwnd, minimise_on_close ? SW_MINIMIZE : SW_HIDE);
  return false;
}
