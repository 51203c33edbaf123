// window.cpp -- window objects: creation, the message router, the MDI client and MDI children.
#include "window.h"
#include "wprogram.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------- Window

Window::Window(HWND parent_, const char* text)
    : hwnd(nullptr), parent(parent_), width(CW_USEDEFAULT), height(CW_USEDEFAULT),
      x(CW_USEDEFAULT), y(CW_USEDEFAULT), exstyle(0), style(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
      menu(nullptr), createParam(this), created(false) {
  memset(&wc, 0, sizeof wc);
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = MsgRouter;
  // Classes are found by module: code that runs before WinMain (or without it) uses the program's.
  wc.hInstance = hInstance ? hInstance : GetModuleHandleA(nullptr);
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_MENU + 1);
  wc.lpszClassName = "ZEK_WIN";
  caption[0] = 0;
  Window::SetCaption(text);
}

// The derived destructors have run, so no message may reach WndProc any more: unbind first.
Window::~Window() {
  if (!hwnd) return;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
  hwnd = nullptr;
}

void Window::SetCaption(const char* text) {
  snprintf(caption, sizeof caption, "%s", text ? text : "");
  if (hwnd) SetWindowTextA(hwnd, caption);
}

// The first object that creates a window of a class name registers the class; the class
// settings of later objects of that name are ignored.
bool Window::Create(bool show) {
  if (created) return false;
  created = true;
  WNDCLASSEXA existing;
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExA(wc.hInstance, wc.lpszClassName, &existing) && !RegisterClassExA(&wc))
    return false;
  HWND made = CreateWindowExA(exstyle, wc.lpszClassName, caption, style, x, y, width, height,
                              parent, menu, wc.hInstance, createParam);
  if (!made) return false;
  hwnd = made;
  ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED |
                     (show ? SWP_SHOWWINDOW : 0));
  return true;
}

// What the user does to a window: clicks, wheel turns, keys, menu, accelerator and button
// commands, system commands, close requests and dropped files.
static bool UserInput(UINT message, WPARAM wParam) {
  switch (message) {
  case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
  case WM_XBUTTONDOWN: case WM_XBUTTONUP: case WM_XBUTTONDBLCLK:
  case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL:
  case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR:
  case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR:
  case WM_SYSCOMMAND: case WM_CLOSE: case WM_DROPFILES:
    return true;
  case WM_COMMAND:
    return HIWORD(wParam) <= 1;  // a menu item, an accelerator or a button click
  }
  return false;
}

// A waiting question's own message loop hands on whatever is queued, posted messages included,
// past the frame the box disabled: nothing may edit or close the map under the question.
bool Window_HeldByQuestion(UINT message, WPARAM wParam) { return Prompt_Waiting() && UserInput(message, wParam); }

// Finds the object in the window's user data. WM_CREATE binds it: the create parameter, or for
// an MDI child the parameter inside the MDI create record. Once the window is gone the object
// forgets its handle, so its destructor never destroys a window that reuses the handle.
LRESULT CALLBACK Window::MsgRouter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    CREATESTRUCTA* cs = (CREATESTRUCTA*)lParam;
    Window* w;
    if (cs->dwExStyle & WS_EX_MDICHILD)
      w = cs->lpCreateParams ? (Window*)((MDICREATESTRUCTA*)cs->lpCreateParams)->lParam : nullptr;
    else
      w = (Window*)cs->lpCreateParams;
    if (!w) {
      syserror("Window failed to initialize");
      return 0;
    }
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)w);
    w->hwnd = hwnd;
    return w->WndProc(message, wParam, lParam);
  }
  Window* w = (Window*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  if (!w) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (Window_HeldByQuestion(message, wParam)) return 0;
  LRESULT result = w->WndProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    w->hwnd = nullptr;
  }
  return result;
}

LRESULT Window::SendMessageA(unsigned message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(hwnd, message, wParam, lParam);
}

BOOL Window::ShowWindow(int command) { return ::ShowWindow(hwnd, command); }

HWND Window::SetFocus() { return ::SetFocus(hwnd); }

bool Window::SetWindowPos(HWND after, int x_, int y_, int cx, int cy, unsigned flags) {
  return ::SetWindowPos(hwnd, after, x_, y_, cx, cy, flags) != 0;
}

bool Window::IsValid() const { return created && hwnd && IsWindow(hwnd); }

bool Window::IsWindowVisible() const { return hwnd && ::IsWindowVisible(hwnd); }

bool Window::IsVisible() const { return hwnd && !::IsIconic(hwnd) && ::IsWindowVisible(hwnd); }

bool Window::IsIconic() const { return hwnd && ::IsIconic(hwnd); }

void Window::SetIcon(int id) {
  if (!hwnd) return;
  HICON icon = LoadIconA(hInstance, MAKEINTRESOURCEA(id));
  ::SendMessageA(hwnd, WM_SETICON, ICON_BIG, (LPARAM)icon);
}

// ---------------------------------------------------------------- MDIClient

MDIClient::MDIClient(HWND parent_) : Window(parent_, nullptr) {
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "MDICLIENT";
  exstyle = WS_EX_CLIENTEDGE;
  style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL |
          MDIS_ALLCHILDSTYLES;
  ccs.hWindowMenu = nullptr;
  ccs.idFirstChild = MDI_FIRST_CHILD_ID;
  createParam = &ccs;
}

LRESULT MDIClient::WndProc(unsigned, WPARAM, LPARAM) {
  sysfatal("MDIClient::WndProc stub called");
}

// ---------------------------------------------------------------- MDIChild

MDIChild::MDIChild(HWND parent_, const char* text) : Window(parent_, text) {
  exstyle |= WS_EX_MDICHILD;
  if (set.draw_old_style) exstyle |= WS_EX_WINDOWEDGE;
}
