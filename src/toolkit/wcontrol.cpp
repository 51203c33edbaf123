// wcontrol.cpp -- child controls: creation, subclassing, the control router and the typed wrappers.
#include "wcontrol.h"
#include "window.h"
#include "wprogram.h"
#include "core/parse.h"
#include "core/report.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------- WControl

static void CopyCaption(char* caption, size_t size, const char* text) { snprintf(caption, size, "%s", text ? text : ""); }

// Only fills in the fields; Create reads them later, so a derived constructor can still change
// style, exstyle and wc. The class name is left null here and has to be set before Create.
WControl::WControl(HWND parent_, int id_, const char* text, int x_, int y_, int w, int h)
    : hwnd(nullptr), parent(parent_), width(w), height(h), x(x_), y(y_), exstyle(0),
      style(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP), id(id_), createParam(this), created(false),
      prevProc(nullptr) {
  memset(&wc, 0, sizeof wc);
  wc.cbSize = sizeof wc;
  wc.hInstance = hInstance;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hIconSm = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_MENU + 1);
  CopyCaption(caption, sizeof caption, text);
}

// With created already true, Create refuses to run, so the zeroed class record and position are
// never used. A missing item leaves hwnd null and nothing is hooked.
WControl::WControl(HWND dialog, int id_, bool subclass)
    : hwnd(GetDlgItem(dialog, id_)), parent(dialog), width(0), height(0), x(0), y(0), exstyle(0), style(0),
      id(id_), createParam(this), created(true), prevProc(nullptr) {
  memset(&wc, 0, sizeof wc);
  caption[0] = 0;
  if (hwnd && subclass) Subclass();
}

// The control may outlive the object (a dialog item, a control of a window still being torn
// down): give it back its own procedure so no message reaches the dead object.
WControl::~WControl() {
  // User data that is not this object means the control was never subclassed or now belongs to
  // another object, so it is left alone.
  if (!hwnd || !IsWindow(hwnd) || (WControl*)GetWindowLongPtrA(hwnd, GWLP_USERDATA) != this) return;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  // Put the old procedure back only while the router is the outermost one; otherwise this would
  // cut off a hook installed later.
  if (prevProc && (WNDPROC)GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == MsgRouter)
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)prevProc);
}

// The router finds its object through the user data, so that is stored before the router goes in.
// The control's own use of its user data is overwritten.
void WControl::Subclass() {
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)this);
  prevProc = (WNDPROC)SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)MsgRouter);
}

// Default handling: the message goes on to the procedure that Subclass replaced. An override calls
// this for what it does not handle itself.
LRESULT WControl::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(prevProc, hwnd, message, wParam, lParam);
}

bool WControl::Create() {
  if (created) return false;
  // Set before anything can fail, so each object gets one attempt; a second call returns false
  // even after a failure.
  created = true;
  WNDCLASSEXA existing;
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExA(hInstance, wc.lpszClassName, &existing)) {
    // Clear the code left by the failed class lookup, so the report below shows the registration's
    // own error.
    SetLastError(0);
    if (!RegisterClassExA(&wc)) {
      syserror("WControl: RegisterClassEx failed: GLE: %d", (int)GetLastError());
      return false;
    }
  }
  HWND made = CreateWindowExA(exstyle, wc.lpszClassName, caption, style, x, y, width, height, parent,
                              (HMENU)(INT_PTR)id, hInstance, createParam);
  if (!made) return false;
  hwnd = made;
  // Hooking comes after creation, so a standard control handles its creation messages in its own
  // procedure and WndProc does not see them.
  Subclass();
  return true;
}

// Controls of the toolkit's own classes are bound at WM_CREATE; the standard controls when
// they are subclassed after creation. A destroyed control's object forgets its handle.
LRESULT CALLBACK WControl::MsgRouter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WControl* c = (WControl*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  if (c) {
    // Input held back by a waiting question is swallowed here: neither WndProc nor the control's
    // own procedure sees it. Other messages, such as painting, still pass.
    if (Window_HeldByQuestion(message, wParam)) return 0;
    LRESULT result = c->WndProc(message, wParam, lParam);
    // This is the last message a window gets. The object is still written to after WndProc
    // returns, so an override must not delete it while handling WM_NCDESTROY.
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      c->hwnd = nullptr;
    }
    return result;
  }
  // Messages that arrive before WM_CREATE, such as WM_NCCREATE, find no object yet and get the
  // default handling.
  if (message != WM_CREATE) return DefWindowProcA(hwnd, message, wParam, lParam);
  c = (WControl*)((CREATESTRUCTA*)lParam)->lpCreateParams;
  if (!c) {
    syserror("WControl failed to initialize");
    // Answering -1 to WM_CREATE makes the system destroy the window, and CreateWindowEx returns
    // null.
    return -1;
  }
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)c);
  // Set before WndProc runs, because CreateWindowEx has not returned yet and a WM_CREATE handler
  // needs the handle.
  c->hwnd = hwnd;
  return c->WndProc(message, wParam, lParam);
}

LRESULT WControl::SendMessageA(unsigned message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(hwnd, message, wParam, lParam);
}

// The kept copy is cut to 255 characters. Before Create it is simply the text the window will be
// made with; afterwards the window is updated too.
void WControl::SetCaption(const char* text) {
  CopyCaption(caption, sizeof caption, text);
  if (hwnd) SetWindowTextA(hwnd, caption);
}

void WControl::SetFont(HFONT font, int redraw) { SendMessageA(WM_SETFONT, (WPARAM)font, redraw); }

// ---------------------------------------------------------------- WEdit

WEdit::WEdit(HWND parent_, int id_, const char* text, int x_, int y_, int w, int h, int maxLen, bool multiline)
    : WControl(parent_, id_, text, x_, y_, w, h), maxLength(maxLen), lockedByLimit(false) {
  wc.lpszClassName = "EDIT";
  exstyle |= WS_EX_CLIENTEDGE;
  style |= ES_AUTOHSCROLL;
  if (multiline) style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
}

WEdit::WEdit(HWND dialog, int id_, const char* text, int maxLen, bool subclass)
    : WControl(dialog, id_, subclass), maxLength(0), lockedByLimit(false) {
  // Null text keeps what the dialog resource put in the box, while an empty string clears it.
  SetMaxText(maxLen);
  if (text) SetText(text);
}

// When neither max nor the kept length is positive, buf is not touched. Otherwise it is ended
// first, so a failed read leaves an empty string.
int WEdit::GetText(char* buf, int max) {
  if (max < 0) max = maxLength;
  if (max <= 0) return 0;
  buf[0] = 0;
  return GetWindowTextA(hwnd, buf, max);
}

BOOL WEdit::SetText(const char* text) { return SetWindowTextA(hwnd, text); }

// The system reads a limit of 0 as its own maximum, so a box for no character at all is kept
// at one character and made read-only instead.
void WEdit::SetMaxText(int n) {
  maxLength = n;
  bool none = n == 1;
  // Sent only when the lock changes, so that setting an ordinary limit does not unlock a box made
  // read-only for another reason.
  if (none != lockedByLimit) SendMessageA(EM_SETREADONLY, none, 0);
  lockedByLimit = none;
  // A buffer size of 64 gives a limit of 63 characters, leaving room for the terminator; a size of
  // 1 gives a limit of 1 on a read-only box.
  SendMessageA(EM_LIMITTEXT, n <= 0 ? 0 : none ? 1 : n - 1, 0);
}

void WEdit::SetInt(int value) {
  // The longest int, -2147483648, takes 11 characters and the terminator.
  char text[16];
  snprintf(text, sizeof text, "%d", value);
  SetWindowTextA(hwnd, text);
}

// Reads at most 39 characters. Text that does not begin with a number gives 0, just as an empty
// box does.
int WEdit::GetInt() {
  char text[40] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return atoi(text);
}

void WEdit::SetFloat(float value) {
  // The largest float prints as 39 digits, a point and 6 decimals; with a sign and terminator that
  // is 48 bytes.
  char text[64];
  snprintf(text, sizeof text, "%f", value);
  SetWindowTextA(hwnd, FixFloatString(text));
}

float WEdit::GetFloat() {
  char text[40] = "";
  GetWindowTextA(hwnd, text, sizeof text);
  return (float)atof(text);
}

// ---------------------------------------------------------------- WStatic, WButton, WCheck, WRadio

WStatic::WStatic(HWND parent_, int id_, const char* text, int x_, int y_, int w, int h)
    : WControl(parent_, id_, text, x_, y_, w, h) {
  wc.lpszClassName = "STATIC";
}

WStatic::WStatic(HWND dialog, int id_, bool subclass) : WControl(dialog, id_, subclass) {}

BOOL WStatic::SetText(const char* text) { return SetWindowTextA(hwnd, text); }

WButton::WButton(HWND parent_, int id_, const char* text, int x_, int y_, int w, int h)
    : WControl(parent_, id_, text, x_, y_, w, h) {
  wc.lpszClassName = "BUTTON";
}

WButton::WButton(HWND dialog, int id_, bool subclass) : WControl(dialog, id_, subclass) {}

WCheck::WCheck(HWND parent_, int id_, const char* text, int x_, int y_, int w, int h)
    : WButton(parent_, id_, text, x_, y_, w, h) {
  // The automatic style lets the box flip its own mark on a click, so the parent only has to read
  // it with GetCheck.
  style |= BS_AUTOCHECKBOX;
}

WCheck::WCheck(HWND dialog, int id_, int check, bool subclass) : WButton(dialog, id_, subclass) { SetCheck(check); }

int WCheck::GetCheck() { return (int)SendMessageA(BM_GETCHECK, 0, 0); }

// Setting the mark from code sends the parent no click notification.
void WCheck::SetCheck(int check) { SendMessageA(BM_SETCHECK, check, 0); }

// Checking a radio button this way does not clear the others of its group.
WRadio::WRadio(HWND dialog, int id_, int check, bool subclass) : WCheck(dialog, id_, check, subclass) {}

// ---------------------------------------------------------------- WList

WList::WList(HWND parent_, int id_, int x_, int y_, int w, int h) : WControl(parent_, id_, nullptr, x_, y_, w, h) {
  wc.lpszClassName = "LISTBOX";
  exstyle |= WS_EX_CLIENTEDGE;
  // LBS_NOTIFY makes the list tell its parent about selection changes and double clicks.
  style |= WS_VSCROLL | LBS_NOTIFY;
}

WList::WList(HWND dialog, int id_, bool subclass) : WControl(dialog, id_, subclass) {}

int WList::AddString(const char* text) { return (int)SendMessageA(LB_ADDSTRING, 0, (LPARAM)text); }

// An index of -1 appends. Unlike AddString, this does not re-sort a list that has a sorting style.
int WList::InsertString(const char* text, int index) {
  return (int)SendMessageA(LB_INSERTSTRING, index, (LPARAM)text);
}

// An entry's text of unknown length, bounded by the caller's buffer.
static int GetEntryText(HWND hwnd, unsigned lenMessage, unsigned textMessage, int error, char* buf, int size,
                        int index) {
  if (size <= 0) return error;
  buf[0] = 0;
  int len = (int)::SendMessageA(hwnd, lenMessage, index, 0);
  if (len == error || len < 0) return error;
  // The text messages copy the whole entry without knowing the buffer's size, so the direct copy
  // needs room for len characters and the terminator.
  if (len < size) return (int)::SendMessageA(hwnd, textMessage, index, (LPARAM)buf);
  // Too long for the caller: fetch it whole, then cut it. An entry of 10 characters with size 8 is
  // read into 11 bytes and comes back as 7 characters.
  char* whole = new char[len + 1];
  int got = (int)::SendMessageA(hwnd, textMessage, index, (LPARAM)whole);
  if (got == error) {
    delete[] whole;
    return error;
  }
  snprintf(buf, size, "%s", whole);
  delete[] whole;
  return (int)strlen(buf);
}

int WList::GetString(char* buf, int size, int index) {
  return GetEntryText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, LB_ERR, buf, size, index);
}

int WList::DeleteString(int index) { return (int)SendMessageA(LB_DELETESTRING, index, 0); }
void WList::ClearList() { SendMessageA(LB_RESETCONTENT, 0, 0); }
// LB_ERR when nothing is selected.
int WList::GetSelIndex() { return (int)SendMessageA(LB_GETCURSEL, 0, 0); }
// An index of -1 clears the selection, and the list then answers LB_ERR although nothing failed.
int WList::SetSelIndex(int index) { return (int)SendMessageA(LB_SETCURSEL, index, 0); }
int WList::GetCount() { return (int)SendMessageA(LB_GETCOUNT, 0, 0); }
int WList::GetTopIndex() { return (int)SendMessageA(LB_GETTOPINDEX, 0, 0); }
int WList::GetItemHeight(int index) { return (int)SendMessageA(LB_GETITEMHEIGHT, index, 0); }
// LB_ERR also stands for a bad index, so stored data of -1 cannot be told from a failure.
LRESULT WList::GetItemData(int index) { return SendMessageA(LB_GETITEMDATA, index, 0); }
bool WList::SetItemData(int index, LPARAM data) { return SendMessageA(LB_SETITEMDATA, index, data) != LB_ERR; }

// ---------------------------------------------------------------- WCombo

WCombo::WCombo(HWND parent_, int id_, int x_, int y_, int w, int h, int maxLen)
    : WControl(parent_, id_, nullptr, x_, y_, w, h), maxLength(maxLen) {
  wc.lpszClassName = "COMBOBOX";
  style |= WS_VSCROLL;
}

WCombo::WCombo(HWND dialog, int id_, int maxLen, bool subclass) : WControl(dialog, id_, subclass), maxLength(0) {
  LimitText(maxLen);
}

void WCombo::LimitText(int n) {
  maxLength = n;
  SendMessageA(CB_LIMITTEXT, n, 0);
}

// Both positions are packed into 16 bits each. A start of -1 removes the selection; an end of -1
// selects through to the last character.
void WCombo::SetEditSel(int start, int end) { SendMessageA(CB_SETEDITSEL, 0, MAKELPARAM(start, end)); }

void WCombo::SetText(const char* text) {
  // The -1 starts the search at the top of the list. Text "wall" selects an earlier "wall01" even
  // if a plain "wall" follows; FindStringExact with SetSelIndex picks the exact entry.
  if (SendMessageA(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text) != CB_ERR) return;
  SetWindowTextA(hwnd, text);
  SetEditSel(0, (int)strlen(text));
}

int WCombo::GetText(char* buf, int max) {
  if (max < 0) max = maxLength;
  if (max <= 0) return 0;
  buf[0] = 0;
  return GetWindowTextA(hwnd, buf, max);
}

int WCombo::AddString(const char* text) { return (int)SendMessageA(CB_ADDSTRING, 0, (LPARAM)text); }

int WCombo::InsertString(const char* text, int index) {
  return (int)SendMessageA(CB_INSERTSTRING, index, (LPARAM)text);
}

int WCombo::GetString(char* buf, int size, int index) {
  return GetEntryText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_ERR, buf, size, index);
}

void WCombo::ClearList() { SendMessageA(CB_RESETCONTENT, 0, 0); }

// Matches the beginning of an entry, in any letter case. The search starts behind `after` and
// wraps round to the top; -1 searches the whole list from its first entry.
int WCombo::FindString(const char* text, int after) {
  return (int)SendMessageA(CB_FINDSTRING, after, (LPARAM)text);
}

int WCombo::FindStringExact(const char* text, int after) {
  return (int)SendMessageA(CB_FINDSTRINGEXACT, after, (LPARAM)text);
}

// CB_ERR when no entry is selected, as when the edit text was typed in.
int WCombo::GetSelIndex() { return (int)SendMessageA(CB_GETCURSEL, 0, 0); }
int WCombo::SetSelIndex(int index) { return (int)SendMessageA(CB_SETCURSEL, index, 0); }
int WCombo::GetCount() { return (int)SendMessageA(CB_GETCOUNT, 0, 0); }
LRESULT WCombo::GetItemData(int index) { return SendMessageA(CB_GETITEMDATA, index, 0); }
