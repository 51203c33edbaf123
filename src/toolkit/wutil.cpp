// wutil.cpp -- rebar and tool bars, the tool-bar image lists, popup menus, scroll bookkeeping,
// string lists.
#include "wutil.h"
#include "wprogram.h"
#include "core/path.h"
#include "core/report.h"
#include "toolkit/util.h"
#include <cstring>

// ---------------------------------------------------------------- WRebar

WRebar::WRebar(HWND parent) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(parent, &r);
  hwnd = CreateWindowExA(0, REBARCLASSNAMEA, nullptr,
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                             CCS_NODIVIDER | CCS_NOPARENTALIGN,
                         0, 0, r.right - r.left, 400, parent, (HMENU)(INT_PTR)REBAR_ID, hInstance, nullptr);
  // On failure hwnd stays null, which the destructor checks for.
  if (!hwnd) {
    syserror("Couldn't create rebar! GLE: %d", (int)GetLastError());
    return;
  }
  REBARINFO info;
  memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  SendMessageA(hwnd, RB_SETBARINFO, 0, (LPARAM)&info);
}

WRebar::~WRebar() {
  // Destroying the parent also destroys its child windows, so the handle may already be dead by
  // now.
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
}

void WRebar::AddBand(HWND child) {
  REBARBANDINFOA band;
  memset(&band, 0, sizeof band);
  band.cbSize = sizeof band;
  // The mask tells the control which fields to read; a field set below without its flag would be
  // ignored.
  band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
  // RBBS_BREAK starts the band on a new row, so bands stack instead of sharing a line.
  band.fStyle = RBBS_BREAK | RBBS_CHILDEDGE;
  band.hwndChild = child;
  band.cxMinChild = 20;
  band.cyMinChild = 26;
  band.cx = 500;
  band.cyChild = 26;
  band.cxIdeal = 500;
  // An index of -1 appends the band, so bands are numbered in the order they are added, which is
  // the number Show and Hide take.
  SendMessageA(hwnd, RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&band);
}

void WRebar::Show(int band) { SendMessageA(hwnd, RB_SHOWBAND, band, TRUE); }
void WRebar::Hide(int band) { SendMessageA(hwnd, RB_SHOWBAND, band, FALSE); }

// ---------------------------------------------------------------- WToolbar

WToolbar::WToolbar(HWND parent, int bitmapWidth, int bitmapHeight, int buttonWidth, int buttonHeight)
    : band(-1), shown(true) {
  hwnd = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                         WS_CHILD | WS_VISIBLE | WS_GROUP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                             CCS_NORESIZE,
                         0, 0, 0, 0, parent, nullptr, hInstance, nullptr);
  if (!hwnd) {
    syserror("Couldn't create toolbar band! GLE: %d", (int)GetLastError());
    return;
  }
  // The toolbar has to know the structure's size before the first button is added; the bitmap size
  // must also be set before then.
  SendMessageA(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(hwnd, TB_SETBITMAPSIZE, 0, MAKELONG(bitmapWidth, bitmapHeight));
  SendMessageA(hwnd, TB_SETBUTTONSIZE, 0, MAKELONG(buttonWidth, buttonHeight));
}

WToolbar::~WToolbar() {
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
}

static void AddOneButton(HWND toolbar, int image, int command, BYTE state, BYTE style) {
  TBBUTTON b;
  memset(&b, 0, sizeof b);
  b.iBitmap = image;
  b.idCommand = command;
  b.fsState = state;
  b.fsStyle = style;
  SendMessageA(toolbar, TB_ADDBUTTONSA, 1, (LPARAM)&b);
}

// Separators are not recorded in commands, so Holds does not find their id 0.
void WToolbar::AddSeparator() { AddOneButton(hwnd, 0, 0, 0, BTNS_SEP); }

void WToolbar::AddButton(int image, int command) {
  AddOneButton(hwnd, image, command, TBSTATE_ENABLED, BTNS_BUTTON);
  commands.push_back(command);
  SendMessageA(hwnd, TB_AUTOSIZE, 0, 0);
}

bool WToolbar::Holds(int command) const {
  for (int c : commands)
    if (c == command) return true;
  return false;
}

// Reserves room with a placeholder button that carries the control's id, then lays the control
// over it. The button has no enabled state, so it can't be clicked itself. The control should be a
// child of the toolbar, as its new position is in toolbar coordinates.
void WToolbar::AddControl(HWND control) {
  int id = GetDlgCtrlID(control);
  AddOneButton(hwnd, -1, id, 0, BTNS_BUTTON);
  commands.push_back(id);
  RECT wr;
  GetWindowRect(control, &wr);
  TBBUTTONINFOA info;
  memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.dwMask = TBIF_SIZE;
  // The slot is 8 pixels wider than the control, which is then set 4 pixels in: a control of 100
  // gets a slot of 108. The width has to be set before TB_GETRECT is asked for the slot.
  info.cx = (WORD)(wr.right - wr.left + 8);
  SendMessageA(hwnd, TB_SETBUTTONINFOA, id, (LPARAM)&info);
  RECT slot;
  SendMessageA(hwnd, TB_GETRECT, id, (LPARAM)&slot);
  SetWindowPos(control, nullptr, slot.left + 4, slot.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// ---------------------------------------------------------------- WImageList

WImageList::WImageList() : all(nullptr) {
  list20 = ImageList_Create(20, 20, ILC_COLOR24 | ILC_MASK, 200, 10);
  list16 = ImageList_Create(16, 15, ILC_COLOR24 | ILC_MASK, 200, 10);
  for (entry_t*& b : buckets) b = nullptr;
}

WImageList::~WImageList() {
  if (list20) ImageList_Destroy(list20);
  if (list16) ImageList_Destroy(list16);
  // Entries hang on two chains, by bucket and in all; they are freed through all alone, so none is
  // deleted twice.
  while (all) {
    entry_t* next = all->next;
    delete all;
    all = next;
  }
}

const WImageList::entry_t* WImageList::Find(int id) const {
  // The cast keeps the bucket index in range for a negative id, for which % would give a negative
  // remainder. Add must pick its bucket the same way.
  for (const entry_t* e = buckets[(unsigned)id % BUCKETS]; e; e = e->nextInBucket)
    if (e->id == id) return e;
  return nullptr;
}

// Returns the image's index within the list for its size, or -1 if the file doesn't load, the id
// is taken, the size is neither 16x15 nor 20x20, or the list refuses it. Indexes of the two lists
// overlap, so an index means little without its list.
int WImageList::Add(const char* file, int id) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  Path path(file, id);
#pragma GCC diagnostic pop
  HBITMAP bmp = load_bitmap(path, 1);
  if (!bmp) return -1;
  // The first image added under an id stays; a duplicate is dropped.
  if (Find(id)) {
    DeleteObject(bmp);
    return -1;
  }
  BITMAP info;
  memset(&info, 0, sizeof info);
  GetObjectA(bmp, sizeof info, &info);
  HIMAGELIST list = info.bmWidth == 16 && info.bmHeight == 15   ? list16
                    : info.bmWidth == 20 && info.bmHeight == 20 ? list20
                                                                : nullptr;
  if (!list) {
    syserror("image dimensions are invalid: %s", file);
    DeleteObject(bmp);
    return -1;
  }
  // Pixels in the system's button face colour become transparent. The list keeps its own copy, so
  // the bitmap is deleted whether or not this succeeds.
  int index = ImageList_AddMasked(list, bmp, GetSysColor(COLOR_BTNFACE));
  DeleteObject(bmp);
  if (index < 0) return -1;
  entry_t*& bucket = buckets[(unsigned)id % BUCKETS];
  // The entry is built from the old heads of both chains before either is replaced, which puts it
  // in front of them.
  entry_t* e = new entry_t{list, index, id, bucket, all};
  bucket = e;
  all = e;
  return index;
}

// ---------------------------------------------------------------- Popup

Popup::Popup() : menu(CreatePopupMenu()), pending(0) { GetCursorPos(&at); }

Popup::~Popup() {
  if (menu) DestroyMenu(menu);
}

// Check and Gray act on the next item added, not on the last one; the flags add up until an Add
// uses and clears them.
void Popup::Check() { pending |= MF_CHECKED; }
void Popup::Gray() { pending |= MF_GRAYED; }

void Popup::Add(const char* text, int id, bool checked) {
  // The cast to unsigned keeps a negative id from being sign-extended to 64 bits.
  AppendMenuA(menu, MF_STRING | pending | (checked ? MF_CHECKED : 0), (UINT_PTR)(unsigned)id, text);
  pending = 0;
}

void Popup::Add(const char* text, Popup& submenu) {
  AppendMenuA(menu, MF_POPUP | pending, (UINT_PTR)submenu.menu, text);
  // Windows destroys an attached submenu along with its parent menu, so the handle is given up
  // here to keep submenu's destructor from destroying it too. Fill a submenu before attaching it,
  // since it has no menu afterwards.
  submenu.menu = nullptr;
  pending = 0;
}

void Popup::Separator() { AppendMenuA(menu, MF_SEPARATOR, 0, nullptr); }

// The menu opens where the pointer was when the Popup was built. The choice reaches owner as a
// WM_COMMAND message.
void Popup::Show(HWND owner) { TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, owner, nullptr); }

// ---------------------------------------------------------------- WScroll

bool Scroll_VStep(WPARAM code, int page, int maximum, int pageSize, int* position) {
  int p = *position;
  switch (LOWORD(code)) {
  case SB_LINEUP:
    p = p - 1 < 0 ? 0 : p - 1;
    break;
  case SB_LINEDOWN:
    p = p + 1 > maximum ? maximum : p + 1;
    break;
  case SB_PAGEUP:
    p = p - page < 0 ? 0 : p - page;
    break;
  case SB_PAGEDOWN:
    p = p + page > maximum ? maximum : p + page;
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    p = (short)HIWORD(code);
    break;
  default:
    // Other codes, such as the end of scrolling, leave the position untouched.
    return false;
  }
  int limit = maximum - pageSize;
  // The last position is maximum - pageSize + 1, which shows the final full page. With maximum 99
  // and pageSize 10, a page down of 10 from 85 gives 95, then 90. A page larger than the whole
  // range gives 0.
  if (p > limit) p = limit < -1 ? 0 : limit + 1;
  *position = p;
  return true;
}

WScroll::WScroll(HWND window) : hwnd(window) {
  memset(&h, 0, sizeof h);
  memset(&v, 0, sizeof v);
  h.cbSize = v.cbSize = sizeof(SCROLLINFO);
}

void WScroll::Update() {
  // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of hiding it, so the client
  // area keeps its size.
  h.fMask = v.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
}

// This changes the stored position alone; the bar on screen follows at the next Update.
bool WScroll::VScroll(WPARAM code, int page) { return Scroll_VStep(code, page, v.nMax, (int)v.nPage, &v.nPos); }

// ---------------------------------------------------------------- ListData

ListData::ListData() : count(0), first(nullptr), tail(&first) {}

ListData::~ListData() { Clear(); }

void ListData::Add(const char* text, bool selected) {
  size_t n = strlen(text) + 1;
  node_t* node = new node_t{new char[n], selected, nullptr};
  memcpy(node->text, text, n);
  *tail = node;
  // tail holds the address of the link to fill next, at first that of first itself, so an empty
  // list needs no special case and the order of adding is kept.
  tail = &node->next;
  count++;
}

void ListData::Clear() {
  while (first) {
    node_t* next = first->next;
    delete[] first->text;
    delete first;
    first = next;
  }
  // Without this, tail would still point into a freed node and the next Add would write there.
  tail = &first;
  count = 0;
}

void ListData::FillList(HWND listBox) {
  SendMessageA(listBox, LB_RESETCONTENT, 0, 0);
  for (node_t* n = first; n; n = n->next) {
    LRESULT index = SendMessageA(listBox, LB_ADDSTRING, 0, (LPARAM)n->text);
    // The index returned by the box is used because a sorted box may place the text elsewhere than
    // last. If several entries are selected, the last one wins.
    if (n->selected) SendMessageA(listBox, LB_SETCURSEL, index, 0);
  }
}

void ListData::FillCombo(HWND comboBox) {
  SendMessageA(comboBox, CB_RESETCONTENT, 0, 0);
  for (node_t* n = first; n; n = n->next) {
    LRESULT index = SendMessageA(comboBox, CB_ADDSTRING, 0, (LPARAM)n->text);
    // The entry at index 0 serves as the default, so an unsorted combo with no selected entry
    // shows its first text; a selected entry added later replaces it.
    if (n->selected || index == 0) SendMessageA(comboBox, CB_SETCURSEL, index, 0);
  }
}
