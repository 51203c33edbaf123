// toolkit_fixture.cpp -- the toolkit tests' frame, message pumping, pixel reads and dialog answers.
#include "toolkit_fixture.h"
#include "app/frame.h"
#include "app/zek.h"
#include "core/settings.h"
#include "toolkit/wdialog_res.h"
#include "windowtext.h"
#include <gtest/gtest.h>
#include <cstring>

// The test program's resources (the dialogs) live in the executable itself.
static struct InstanceSetUp {
  // Runs before main, so the handle is set before any test makes a window. A null name asks for
  // the executable's own module.
  InstanceSetUp() { hInstance = GetModuleHandleA(nullptr); }
} instanceSetUp;

TestWindow::TestWindow(const char* text, int w, int h) : Window(nullptr, text) {
  wc.lpszClassName = "ZEK_TEST_WINDOW";
  x = y = 0;
  width = w, height = h;
}

LRESULT TestWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The low word is the command's id; the high word, which tells menu, accelerator and control
  // notifications apart, is dropped.
  if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TestFrame::TestFrame() : Window(nullptr, "frame") {
  wc.lpszClassName = "ZEK_TEST_FRAME";
  x = y = 0;
  width = 900, height = 700;
  Create(true);
  // The client needs the frame's window as its parent, so it is made only after Create.
  client = std::make_unique<MDIClient>(hwnd);
  client->Create(true);
  RECT r;
  GetClientRect(hwnd, &r);
  MoveWindow(client->hwnd, 0, 0, r.right, r.bottom, TRUE);
}

LRESULT TestFrame::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // Messages already arrive while the frame is being created and no client exists yet; a null
  // client is allowed then.
  return DefFrameProcA(hwnd, client ? client->hwnd : nullptr, message, wParam, lParam);
}

std::string ItemText(HWND dialog, int id) {
  char buf[1024] = "";
  GetDlgItemTextA(dialog, id, buf, sizeof buf);
  return buf;
}

// The lambda copies the two pointers, not what they point to, so typed and answer must live until
// the dialog has shown.
void AnswerInputDialog(const char* typed, bool ok, InputAnswer* answer) {
  WhenDialogShows([=](HWND d) {
    answer->shown = true;
    answer->caption = WindowText(d);
    answer->prompt = ItemText(d, IDC_INPUT_PROMPT);
    answer->proposal = ItemText(d, IDC_INPUT_EDIT);
    SetDlgItemTextA(d, IDC_INPUT_EDIT, typed);
    // Posted rather than sent, so the dialog closes from its own message loop after this callback
    // has returned.
    PostMessageA(d, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
  });
}

void PumpMessages() {
  MSG msg;
  // Runs until the queue is empty and does not wait, so a timer that is not yet due stays pending.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

COLORREF WindowPixel(HWND hwnd, int x, int y) {
  RECT r;
  GetWindowRect(hwnd, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // This context covers the whole window, so x and y count from the corner of its frame, not of
  // its client area.
  HDC dc = GetWindowDC(hwnd);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  COLORREF c = GetPixel(mem, x, y);
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(hwnd, dc);
  return c;
}

static std::function<void(HWND)> pendingAnswer;
static HWND passedOver;

static BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found) {
  char name[16];
  GetClassNameA(hwnd, name, sizeof name);
  // "#32770" is the system's class for dialogs and also for message boxes. The one passed over is
  // skipped so that a box opened above it is found instead.
  if (strcmp(name, "#32770") == 0 && IsWindowVisible(hwnd) && hwnd != passedOver) {
    *(HWND*)found = hwnd;
    return FALSE;
  }
  return TRUE;
}

static void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, (LPARAM)&dialog);
  // The timer keeps ticking until a dialog is up, since the modal loop that shows it also
  // dispatches timer messages.
  if (!dialog || !pendingAnswer) return;
  KillTimer(nullptr, id);
  // The answer is taken out before it is called, so it may itself call WhenDialogShows for a
  // following dialog.
  std::function<void(HWND)> answer = std::move(pendingAnswer);
  pendingAnswer = nullptr;
  answer(dialog);
}

void WhenDialogShows(std::function<void(HWND)> answer, HWND shown) {
  // There is room for one pending answer, and a new call replaces it. Arm it before the modal
  // call, which does not return until the dialog closes.
  pendingAnswer = std::move(answer);
  passedOver = shown;
  SetTimer(nullptr, 0, 20, AnswerTimer);
}

QuestionSeen AnswerQuestion(HWND dialog, int answer, const std::function<void()>& ask) {
  QuestionSeen seen;
  // Capturing by reference works because ask blocks while the box is open, so seen is still alive
  // when the answer runs.
  WhenDialogShows(
      [&](HWND box) {
        seen.owner = GetWindow(box, GW_OWNER);
        PostMessageA(box, WM_COMMAND, answer, 0);
      },
      dialog);
  ask();
  // Activation and focus changes still queued are handled before they are read.
  PumpMessages();
  seen.active = GetActiveWindow();
  seen.focus = GetFocus();
  // IsChild is false for the dialog itself, so that case is tested separately.
  seen.focusInDialog = seen.focus && (seen.focus == dialog || IsChild(dialog, seen.focus));
  HWND under = GetWindow(dialog, GW_OWNER);
  seen.ownerEnabled = under && IsWindowEnabled(under);
  return seen;
}

void ExpectOwnedByDialog(const QuestionSeen& seen, HWND dialog) {
  EXPECT_EQ(seen.owner, dialog);
  EXPECT_EQ(seen.active, dialog);
  // A modal dialog keeps its owner disabled, and closing the question above it must not enable
  // that owner.
  EXPECT_FALSE(seen.ownerEnabled);
}

static HHOOK menuHook;
static int menuLoops;

static void CALLBACK EndTheMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

static LRESULT CALLBACK CountMenuLoops(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* c = (const CWPSTRUCT*)lParam;
  if (code == HC_ACTION && c->message == WM_ENTERMENULOOP) {
    menuLoops++;
    // The menu's loop is only being entered here, so ending it is left to a timer that the loop
    // itself will dispatch.
    SetTimer(nullptr, 0, 10, EndTheMenu);
  }
  return CallNextHookEx(menuHook, code, wParam, lParam);
}

MenuWatch::MenuWatch() {
  menuLoops = 0;
  // The hook sees messages sent to windows of this thread only. It and the count are shared, so
  // keep one watch alive at a time.
  menuHook = SetWindowsHookExA(WH_CALLWNDPROC, CountMenuLoops, nullptr, GetCurrentThreadId());
}

MenuWatch::~MenuWatch() {
  if (menuHook) UnhookWindowsHookEx(menuHook);
  menuHook = nullptr;
}

int MenuWatch::loops() const { return menuLoops; }

void UseCaptionMetrics() {
  // With a system caption of 20, 50 percent and a border of 1, the height is 20 * 50 / 100 - 1 =
  // 9.
  CaptionHeight = GetSystemMetrics(SM_CYCAPTION) * set.caption_percent / 100 - GetSystemMetrics(SM_CYBORDER);
  // The font is made once and kept, so later changes to the font settings do not reach it. The
  // negative size asks for character height rather than cell height.
  if (!g_hCaptionFont)
    g_hCaptionFont = CreateFontA(-set.caption_font_size, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 set.caption_font);
}

void ToolWindows::SetUp() {
  set.draw_old_style = 1;
  KillAllWindows = 0;
  // Caption height and font are set before the frame, so they are ready for the windows created in
  // it.
  UseCaptionMetrics();
  frame = std::make_unique<TestFrame>();
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
