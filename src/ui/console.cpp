// console.cpp -- the console window: the output pane, the input line and the history of lines.
#include "console.h"
#include "toolwindow.h"
#include "core/keys.h"
#include "core/zekresp.h"
#include "toolkit/util.h"
#include "toolkit/wprogram.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/zekresp.h"
#include "toolkit/wprofile.h"
#include <cstdio>
#include <cstring>

// Shows program output in a read-only edit box above a one-line input, and keeps the typed lines
// for recall. The frame window creates both boxes in WM_CREATE, and each calls back through its
// `console` pointer: keys in the input run or complete the line, walk the history or scroll the
// pane. Formatted output passes from WriteV to Write, which appends it with AppendQuietly and then
// repaints. The input holds KillAccels set while it has the focus, so hiding the window has to
// move the focus away.
ZEKConsole* wconsole = nullptr;

// ---------------------------------------------------------------- ConsoleHistory

ConsoleHistory::ConsoleHistory(int sizeLimit)
    : newest(nullptr), oldest(nullptr), cursor(nullptr), count(0), limit(sizeLimit), saved(nullptr) {}

ConsoleHistory::~ConsoleHistory() { clear(); }

void ConsoleHistory::add(const char* text) {
  if (limit == 0 || !text || !*text) return;
  item_t* item = new item_t{HeapCopy(text), nullptr, newest};
  if (newest) newest->newer = item;
  newest = item;
  if (!oldest) oldest = item;
  cursor = nullptr;
  count++;
  // Trimming comes last so that the count includes the new item: with a limit of 100, the 101st
  // line drops the oldest one.
  trim();
}

// With lines a and b in the history, b the newer, and x typed: Up shows b, then a, and stays at a;
// Down shows b again, then x, which ends the walk. The returned text still belongs to the history,
// so the caller must not free it.
const char* ConsoleHistory::prev(const char* current) {
  if (!newest) return nullptr;
  if (!cursor) {
    if (current && *current) {
      delete[] saved;
      saved = HeapCopy(current);
    }
    cursor = newest;
  } else if (cursor->older) {
    cursor = cursor->older;
  }
  return cursor->text;
}

const char* ConsoleHistory::next() {
  if (!cursor) return nullptr;
  if (cursor == newest) {
    cursor = nullptr;
    return saved;
  }
  cursor = cursor->newer;
  return cursor->text;
}

void ConsoleHistory::trim() {
  while (oldest && (limit <= 0 || count > limit)) {
    item_t* gone = oldest;
    // The oldest item has no older neighbour by rule; a link found here means the chain is broken,
    // and it is reported before the item is unlinked.
    if (gone->older) syserror("trim console history: tail is being deleted, but tail has previous item");
    oldest = gone->newer;
    if (oldest) oldest->older = nullptr;
    else newest = nullptr;
    // A walk standing on the dropped item moves to the next newer one, or ends if there is none,
    // so the cursor does not point at freed memory.
    if (cursor == gone) cursor = gone->newer;
    delete[] gone->text;
    delete gone;
    count--;
  }
}

void ConsoleHistory::clear() {
  while (newest) {
    item_t* gone = newest;
    newest = gone->older;
    delete[] gone->text;
    delete gone;
  }
  oldest = cursor = nullptr;
  count = 0;
  delete[] saved;
  saved = nullptr;
}

// ---------------------------------------------------------------- WConDisplay

WConDisplay::WConDisplay(ZEKConsole* owner, HWND parent_)
    : WEdit(parent_, ID, "", 4, 4, 100, 100, 0, true), console(owner) {
  exstyle = 0;
  // Without ES_AUTOHSCROLL a multiline edit box wraps long lines at its right edge, so no
  // horizontal scroll bar is needed. The styles are set here because WM_CREATE calls Create only
  // after construction.
  style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL;
}

LRESULT WConDisplay::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONUP: {
    DWORD start = 0, end = 0;
    SendMessageA(EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    // Releasing the mouse over a selection copies it at once. The selection is then dropped to the
    // end of the text and the focus returns to the input, so typing can go on.
    if (start != end) SendMessageA(WM_COPY, 0, 0);
    int length = GetWindowTextLengthA(hwnd);
    SendMessageA(EM_SETSEL, length, length);
    if (console->input) ::SetFocus(console->input->hwnd);
    break;
  }
  case WM_MOUSEWHEEL:
    if (Wheel_FocusElsewhere(console->hwnd)) return 0;
    break;
  }
  return WEdit::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- WConInput

WConInput::WConInput(ZEKConsole* owner, HWND parent_)
    : WEdit(parent_, ID, "", 4, 104, 100, 20, 0, false), console(owner) {
  exstyle = 0;
  style |= WS_BORDER;
}

void WConInput::ShowLine(const char* text) {
  if (text) SetText(text);
  int length = GetWindowTextLengthA(hwnd);
  SendMessageA(EM_SETSEL, length, length);
}

// Whether a key press (or the character it typed) runs the console command in the live key
// bindings: the first binding it meets, as the accelerator translation takes them. A key binding
// needs these very modifiers, a character binding only the same Alt state.
static bool IsConsoleKey(unsigned message, WPARAM key) {
  // Key bindings are compared with key messages and character bindings with character messages;
  // `typed` tells which kind this message can match.
  bool typed = message == WM_CHAR || message == WM_SYSCHAR;
  if (!typed && message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
  // With no destination buffer the call returns the number of entries, which sizes the array
  // below.
  int count = acceltable ? CopyAcceleratorTableA(acceltable, nullptr, 0) : 0;
  if (count <= 0) return false;
  ACCEL* entries = new ACCEL[count];
  count = CopyAcceleratorTableA(acceltable, entries, count);
  BYTE held = (GetKeyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
              (GetKeyState(VK_MENU) < 0 ? FALT : 0);
  int command = 0;
  // The loop stops at the first match even if it is another command, so a later console binding
  // for the same key does not count. A binding of Ctrl plus a key does not match while Shift is
  // held as well.
  for (int i = 0; i < count && !command; i++) {
    const ACCEL& a = entries[i];
    if (a.key != key || typed == ((a.fVirt & FVIRTKEY) != 0)) continue;
    BYTE mask = typed ? FALT : FSHIFT | FCONTROL | FALT;
    if ((a.fVirt & mask) == (held & mask)) command = a.cmd;
  }
  delete[] entries;
  return command && command == Ccmd_GetId("CM_TOGGLE_CONSOLE");
}

LRESULT WConInput::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The accelerators are off while the line is typed into, but the console key still hides the
  // console; a character its key press already made must not land in the line.
  if (IsConsoleKey(message, wParam)) {
    MSG typed;
    // The character messages for this key press may already be queued for the input box. They are
    // removed before the command runs, since it may move the focus or hide the window.
    while (PeekMessageA(&typed, hwnd, WM_CHAR, WM_DEADCHAR, PM_REMOVE)) {}
    while (PeekMessageA(&typed, hwnd, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {}
    Ccmd_Execute("CM_TOGGLE_CONSOLE");
    return 0;
  }
  switch (message) {
  case WM_SETFOCUS:
    KillAccels = true;
    break;
  case WM_KILLFOCUS:
    KillAccels = false;
    break;
  case WM_CHAR:
    // Their work is done on the key press; the box would only beep or take a tab.
    if (wParam == '\t' || wParam == '\r' || wParam == 27) return 0;
    break;
  case WM_KEYDOWN:
    switch (wParam) {
    case VK_TAB:
      console->tab_complete();
      break;
    case VK_RETURN:
      console->process_buffer();
      break;
    case VK_ESCAPE:
      // The first Escape empties a filled line; pressed on an empty line, it toggles the console.
      if (GetWindowTextLengthA(hwnd) > 0) SetText("");
      else Ccmd_Execute("CM_TOGGLE_CONSOLE");
      break;
    case VK_PRIOR:
    case VK_NEXT:
      // The pane scrolls by a page while the focus, and so the typed line, stays in the input.
      console->display->SendMessageA(WM_VSCROLL, wParam == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
      break;
    case VK_UP: {
      int n = GetWindowTextLengthA(hwnd);
      char* line = new char[n + 1];
      line[0] = 0;
      GetWindowTextA(hwnd, line, n + 1);
      ShowLine(console->history->prev(line));
      delete[] line;
      // Returning here keeps the edit box from moving the caret itself, which would undo the
      // placement at the line's end.
      return 0;
    }
    case VK_DOWN:
      ShowLine(console->history->next());
      return 0;
    case VK_F8:
      Ccmd_Execute("CM_TOGGLE_CONSOLE");
      break;
    }
    break;
  case WM_MOUSEWHEEL:
    if (Wheel_FocusElsewhere(console->hwnd)) return 0;
    // A positive wheel delta means turning away from the user, so the pane goes three lines back.
    console->Scroll((short)HIWORD(wParam) > 0 ? -3 : 3);
    break;
  }
  return WEdit::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- ZEKConsole

ZEKConsole::ZEKConsole(HWND parent_, const char* text)
    : TCWindow(parent_, text), display(nullptr), input(nullptr), history(new ConsoleHistory(HISTORY_LINES)),
      columns(20), font(GetFont(set.console_font, -set.console_font_size, 0, FW_NORMAL)), brush(nullptr) {
  style |= WS_BORDER;
  width = 550;
  height = 180;
}

ZEKConsole::~ZEKConsole() {
  delete display;
  delete input;
  delete history;
  if (font) DeleteObject(font);
  if (brush) DeleteObject(brush);
}

bool ZEKConsole::CanClose() {
  if (KillAllWindows) return true;
  if (hwnd) ::ShowWindow(hwnd, SW_HIDE);
  return false;
}

void ZEKConsole::RepaintPane() {
  if (display && IsWindowVisible()) {
    InvalidateRect(display->hwnd, nullptr, TRUE);
    // UpdateWindow paints at once rather than when the message queue runs dry, so output shows
    // during a long operation too.
    UpdateWindow(display->hwnd);
  }
}

void ZEKConsole::Write(const char* text) {
  // Text written before WM_CREATE has made the pane is dropped, not kept for later.
  if (!display || !display->hwnd || !text) return;
  AppendQuietly(text);
  RepaintPane();
}

void ZEKConsole::AppendQuietly(const char* text) {
  // This guard lives until the function returns, so Write repaints the pane only after it has been
  // released.
  quiet_edit_t quiet(display->hwnd);
  int length = GetWindowTextLengthA(display->hwnd);
  // Cutting back to 24000 only above 25000 spares most writes the cost of a deletion. At 25100
  // characters, the first 1100 are selected and replaced with nothing, and 24000 remain.
  if (length > TRIM_AT_CHARS) {
    display->SendMessageA(EM_SETSEL, 0, length - KEEP_CHARS);
    display->SendMessageA(EM_REPLACESEL, FALSE, (LPARAM) "");
    length = KEEP_CHARS;
  }
  // Every line break becomes the pane's CR LF; a CR of its own ends its line too.
  size_t n = strlen(text);
  // In the worst case each character is a lone line break and doubles, hence twice the length plus
  // the terminator. A CR LF pair has to arrive in one call, as its halves written separately would
  // each become a full line break.
  char* copy = new char[2 * n + 1];
  char* out = copy;
  for (const char* p = text; *p; p++) {
    if (*p == '\r' && p[1] == '\n') {
      *out++ = '\r';
      *out++ = *++p;
    } else if (*p == '\n' || *p == '\r') {
      *out++ = '\r';
      *out++ = '\n';
    } else {
      *out++ = *p;
    }
  }
  *out = 0;
  display->SendMessageA(EM_SETSEL, length, length);
  display->SendMessageA(EM_REPLACESEL, FALSE, (LPARAM)copy);
  delete[] copy;
  display->SendMessageA(WM_VSCROLL, SB_BOTTOM, 0);
  display->SendMessageA(WM_HSCROLL, SB_LEFT, 0);
}

void ZEKConsole::WriteV(const char* format, va_list args) {
  va_list measure;
  // Measuring uses up an argument list, so it works on a copy and leaves `args` for the real
  // formatting.
  va_copy(measure, args);
  int n = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (n <= 0) return;
  char* text = new char[n + 1];
  vsnprintf(text, n + 1, format, args);
  Write(text);
  delete[] text;
}

void ZEKConsole::Writef(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteV(format, args);
  va_end(args);
}

void ZEKConsole::ScrollEnd() {
  if (!display) return;
  display->SendMessageA(WM_VSCROLL, SB_BOTTOM, 0);
  RepaintPane();
}

void ZEKConsole::Scroll(int lines) {
  if (!display) return;
  display->SendMessageA(EM_LINESCROLL, 0, lines);
  RepaintPane();
}

// The window's own paint, then a sunken edge one pixel inside the client area.
void ZEKConsole::Paint() {
  // Invalidating everything lets the base paint cover the whole client area, not just a pending
  // part. The edge follows through its own device context, so that it lies on top.
  InvalidateRect(hwnd, nullptr, TRUE);
  TCWindow::WndProc(WM_PAINT, 0, 0);
  RECT r;
  GetClientRect(hwnd, &r);
  InflateRect(&r, -1, -1);
  HDC dc = GetDC(hwnd);
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
  ReleaseDC(hwnd, dc);
}

LRESULT ZEKConsole::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    display = new WConDisplay(this, hwnd);
    input = new WConInput(this, hwnd);
    display->Create();
    input->Create();
    // The pane keeps its own 24000 to 25000 characters; the system's limit must not cut a write.
    display->SetMaxText(0);
    display->SetFont(font, 0);
    input->SetFont(font, 0);
    break;
  case WM_SIZE: {
    int w = LOWORD(lParam), h = HIWORD(lParam);
    if (wParam == SIZE_MINIMIZED) break;
    if (w > 6 && h > 6 && display && input) {
      RECT ir;
      GetWindowRect(input->hwnd, &ir);
      int inputHeight = ir.bottom - ir.top;
      // A margin of 3 pixels stays on each side. With a client height of 180 and an input 20 high,
      // the pane takes 154 from y 3, and the input runs from 157 to 177.
      int paneHeight = h - 6 - inputHeight;
      if (paneHeight < 0) paneHeight = 0;
      MoveWindow(display->hwnd, 3, 3, w - 6, paneHeight, TRUE);
      MoveWindow(input->hwnd, 3, paneHeight + 3, w - 6, inputHeight, TRUE);
    }
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letter = {0, 0};
    GetTextExtentPoint32A(dc, "W", 1, &letter);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    // The width of W divides the space inside the margins: 550 pixels at 8 per letter give 544 / 8
    // = 68 columns. display_columns lays out its names by this number.
    columns = letter.cx > 0 ? (w - 6) / letter.cx : 20;
    Paint();
    // An MDI child's size change must still reach the system's MDI handling (maximised state).
    return DefaultProc(message, wParam, lParam);
  }
  case WM_PAINT:
    if (::IsIconic(hwnd) || wParam == 1) break;
    Paint();
    return 0;
  case WM_SETFOCUS:
    if (IsWindowVisible() && input) ::SetFocus(input->hwnd);
    break;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORSTATIC: {
    HDC dc = (HDC)wParam;
    SetTextColor(dc, set.color_consolefg);
    SetBkColor(dc, set.color_consolebg);
    if (brush) DeleteObject(brush);
    // The system paints with the brush after this returns, so it is kept until the next request or
    // the destructor. Making it anew picks up a changed colour setting.
    brush = CreateSolidBrush(set.color_consolebg);
    return (LRESULT)brush;
  }
  case WM_WINDOWPOSCHANGED: {
    // A hidden input line that kept the focus would keep the accelerators off: the focus goes
    // to the frame, however the console was hidden (close box, Escape, the last map closed).
    LRESULT result = TCWindow::WndProc(message, wParam, lParam);
    HWND focus = GetFocus();
    if ((((WINDOWPOS*)lParam)->flags & SWP_HIDEWINDOW) && focus && (focus == hwnd || IsChild(hwnd, focus)))
      ::SetFocus(GetAncestor(hwnd, GA_ROOT));
    return result;
  }
  case WM_MOUSEWHEEL:
    SetFocusUnderMouse(hwnd);
    return 0;
  }
  return TCWindow::WndProc(message, wParam, lParam);
}
