// editkeys.cpp -- Ctrl+A in an edit box selects its whole text, through a message hook of the thread.
#include "editkeys.h"
#include <windows.h>

// The hook of the thread, once installed.
// lifetime: the thread's, never reset: the hook stays until the thread ends.
// threads: each thread its own (every thread that runs a message loop installs one).
struct editkeys_thread_s {
  HHOOK hook;
};
static thread_local editkeys_thread_s installed;

static bool IsEditBox(HWND w) {
  char name[16] = "";
  return w && GetClassNameA(w, name, sizeof name) && lstrcmpiA(name, "Edit") == 0;
}

// Every loop of the thread (the frame's, a modal dialog's, a box's) takes its messages through
// here, before it translates accelerators or dialog keys.
static LRESULT CALLBACK SelectAllHook(int code, WPARAM removed, LPARAM lParam) {
  MSG* msg = (MSG*)lParam;
  if (code == HC_ACTION && removed == PM_REMOVE && msg->message == WM_KEYDOWN && msg->wParam == 'A' &&
      GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 && IsEditBox(msg->hwnd)) {
    SendMessageA(msg->hwnd, EM_SETSEL, 0, -1);
    msg->message = WM_NULL;
  }
  return CallNextHookEx(installed.hook, code, removed, lParam);
}

void EditKeys_Install() {
  if (!installed.hook)
    installed.hook = SetWindowsHookExA(WH_GETMESSAGE, SelectAllHook, nullptr, GetCurrentThreadId());
}
