// help.cpp -- the help window and the help text channel every subsystem writes its read-outs to.
#include "help.h"
#include "helpwindow.h"
#include "toolwindow.h"
#include "toolkit/wprogram.h"
#include "core/settings.h"
#include "core/str.h"
#include "toolkit/util.h"
#include "toolkit/wprofile.h"
#include <cstdio>

THelpWindow* helpWindow = nullptr;

enum { HELP_ICON = 488, HELP_MARGIN = 5 };

// ---------------------------------------------------------------- WHelpEdit

WHelpEdit::WHelpEdit(THelpWindow* owner, HWND parent)
    : WEdit(parent, ID, "", HELP_MARGIN, HELP_MARGIN, 32, 32, 0, true), help(owner) {}

LRESULT WHelpEdit::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL && Wheel_FocusElsewhere(help->hwnd)) return 0;
  return WEdit::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- THelpWindow

THelpWindow::THelpWindow(HWND parent_, const char* text) : TCWindow(parent_, text), edit(nullptr), font(nullptr) {
  style |= WS_BORDER;
  width = 250;
  height = 320;
  font = GetFont(set.help_font, -set.help_font_size, 0, FW_NORMAL);
}

THelpWindow::~THelpWindow() {
  delete edit;
  if (font) DeleteObject(font);
}

bool THelpWindow::CanClose() {
  if (KillAllWindows) return true;
  if (hwnd) ::ShowWindow(hwnd, SW_HIDE);
  return false;
}

LRESULT THelpWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    edit = new WHelpEdit(this, hwnd);
    edit->Create();
    // Key lists and texture counts outgrow the box's usual limit.
    edit->SetMaxText(0);
    edit->SetFont(font, 0);
    SetIcon(HELP_ICON);
    break;
  case WM_SIZE: {
    int w = LOWORD(lParam), h = HIWORD(lParam);
    if (wParam != SIZE_MINIMIZED && w > 2 * HELP_MARGIN && h > 2 * HELP_MARGIN && edit)
      MoveWindow(edit->hwnd, HELP_MARGIN, HELP_MARGIN, w - 2 * HELP_MARGIN, h - 2 * HELP_MARGIN, TRUE);
    break;
  }
  case WM_MOUSEWHEEL:
    if (!SetFocusUnderMouse(hwnd) && edit && edit->hwnd) ::SetFocus(edit->hwnd);
    return 0;
  }
  return TCWindow::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the help text channel

static bool HelpReady() { return helpWindow && helpWindow->IsValid() && helpWindow->edit && helpWindow->edit->hwnd; }

// The text goes in at the caret (in place of all text for a new read-out), which stays after it
// for the next append; the view goes back to the first line and the left edge.
static void InsertHelpText(const char* text, bool replaceAll) {
  HWND edit = helpWindow->edit->hwnd;
  quiet_edit_t quiet(edit);
  if (replaceAll) SetWindowTextA(edit, "");
  ::SendMessageA(edit, EM_REPLACESEL, FALSE, (LPARAM)(text ? text : ""));
  ::SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
  ::SendMessageA(edit, WM_HSCROLL, SB_LEFT, 0);
}

// Shown in its normal size, with the focus.
static void ShowHelpWindow() {
  if (!helpWindow->IsVisible()) helpWindow->ShowWindow(SW_RESTORE);
  helpWindow->SetFocus();
}

void ZEKHelp(const char* title, const char* text) {
  if (!HelpReady()) return;
  helpWindow->SetCaption(title);
  InsertHelpText(text, true);
  ShowHelpWindow();
}

void ZEKHelpAdd(const char* text) {
  if (!HelpReady()) return;
  InsertHelpText(text, false);
  ShowHelpWindow();
}

void ZEKHelpAddV(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n;
  char* text = FormatNewV(format, args, &n);
  va_end(args);
  if (n > 0) ZEKHelpAdd(text);
  delete[] text;
}
