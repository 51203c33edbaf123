// window.h -- window objects bound to their Win32 windows: `Window`, the MDI client and MDI children.
#pragma once
#include <windows.h>

// The id of the first MDI child: above the command ids (32768 up) and below the system
// commands (0xF000 up), so a child id never reads as either.
enum { MDI_FIRST_CHILD_ID = 0xEF00 };

// True for the user's input (clicks, keys, commands, close requests) while a question waits: the
// routers of the toolkit's windows and controls drop it.
bool Window_HeldByQuestion(UINT message, WPARAM wParam);

// One window of the editor. A derived class fills the description below in its constructor;
// `Create` makes the window once, and from then on `MsgRouter` hands every message of the
// window to the object's `WndProc`.
class Window {
public:
  Window(HWND parent, const char* caption);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  virtual LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void SetCaption(const char* text);
  virtual bool CanClose() { return true; }

  // Make the window; only the first call tries, later calls answer false.
  bool Create(bool show);
  static LRESULT CALLBACK MsgRouter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT SendMessageA(unsigned message, WPARAM wParam, LPARAM lParam);
  BOOL ShowWindow(int command);
  HWND SetFocus();
  bool SetWindowPos(HWND after, int x, int y, int cx, int cy, unsigned flags);
  bool IsValid() const;
  bool IsWindowVisible() const;
  bool IsVisible() const;
  bool IsIconic() const;
  void SetIcon(int id);

  HWND hwnd;             // null until the window exists, and again once it is destroyed
  WNDCLASSEXA wc;
  HWND parent;
  int width, height;
  int x, y;
  DWORD exstyle;
  DWORD style;
  HMENU menu;            // a child window's control id
  void* createParam;
  char caption[256];
  bool created;
};

// The frame's MDI client: the system's own MDI client window, described by an object that is
// never bound to it.
class MDIClient : public Window {
public:
  explicit MDIClient(HWND parent);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  CLIENTCREATESTRUCT ccs;
};

// A window that the system makes an MDI child of its parent, the MDI client.
class MDIChild : public Window {
public:
  MDIChild(HWND parent, const char* caption);
};
