// wproplayout.cpp -- the property grid's arithmetic, its rows, its edit button and its drop-down.
#include "wpropgrid.h"
#include "wprogram.h"
#include <algorithm>
#include <cstring>

// ==========================================================================
// Layout arithmetic
// ==========================================================================

int PropGrid_VisibleRows(int bottom, int rowHeight) {
  // Rows lie rowHeight + 1 pixels apart, and (r - 1) / (r * r) is just under 1 / (r + 1), so the
  // count never exceeds the rows that fit whole: bottom 170 with rowHeight 16 gives 2550 / 256 =
  // 9, though 170 / 17 is 10.
  return rowHeight > 0 ? bottom * (rowHeight - 1) / (rowHeight * rowHeight) : 0;
}

// A y above the top counts as the row before first, since -3 / 17 alone would truncate to 0. With
// first 5 and rowHeight 16, y 40 gives row 7 and y -3 gives row 4. A y past the end gives the last
// row, and an empty grid gives -1.
int PropGrid_RowAt(int first, int y, int rowHeight, int count) {
  if (count <= 0) return -1;
  int pitch = rowHeight + 1;
  int row = first + (y >= 0 ? y / pitch : -1);
  return std::clamp(row, 0, count - 1);
}

// Returns the new first row, moved no further than needed: a selection above the view becomes its
// top row, one below it the bottom row. With 5 visible rows, selected 12 gives 8, so rows 8 to 12
// show. An invalid selection leaves the view alone.
int PropGrid_ScrollIntoView(int selected, int first, int visible, int count) {
  if (selected < 0 || selected >= count) return first;
  if (selected < first) return selected;
  if (selected >= first + visible) return std::max(0, selected - visible + 1);
  return first;
}

// Keeps 25 pixels on both sides: with clientRight 200 the result runs from 25 to 175. Below 50
// both margins can't hold and the right one wins, so clientRight 30 gives 5.
int PropGrid_SplitterAt(int x, int clientRight) {
  if (clientRight < 25) return 0;
  x = std::max(x, 25);
  return x < clientRight - 24 ? x : clientRight - 25;
}

// The cell leaves out the one-pixel gap under its row. A part other than name or value spans the
// full width, and button stays an empty rectangle when buttonKind is 0 or less.
propplace_s PropGrid_PlaceEdit(int selected, int first, int rowHeight, int clientRight, int splitter, int part,
                               int buttonKind, int swatchWidth) {
  propplace_s p = {};
  RECT& e = p.cell;
  e.left = 0;
  e.top = (selected - first) * (rowHeight + 1);
  e.right = clientRight;
  e.bottom = e.top + rowHeight;
  if (part == PG_PART_NAME) e.right = splitter - 3;
  if (part == PG_PART_VALUE) e.left = splitter;
  if (buttonKind > 0) {
    // The button copies the cell before the cell is narrowed, so both share top and bottom and
    // meet without overlapping. The swatch limit comes afterwards and so leaves the button at the
    // right edge.
    p.button = e;
    p.button.left = e.right - PG_BUTTON_WIDTH;
    e.right -= PG_BUTTON_WIDTH;
  }
  if (swatchWidth > 0) e.right = std::min<int>(e.right, e.left + swatchWidth);
  return p;
}

// The threshold is the height less 16 in all three cases, so a list may hang up to 16 pixels past
// the screen's bottom before it opens upwards. Ten entries of 16 give h 160, height 168 and
// threshold 152: with 124 pixels left below the cell, the list goes above it.
RECT PropGrid_PlaceDropDown(RECT r, int itemHeight, int entries, int extent, int screenWidth, int screenHeight) {
  int h = itemHeight * entries, height, threshold;
  if (h <= 23)
    height = 32, threshold = 16;
  else if (h > 242)
    height = 250, threshold = 234;
  else
    height = h + 8, threshold = h - 8;
  RECT out;
  out.top = screenHeight - r.bottom < threshold ? r.top - height : r.bottom;
  out.bottom = out.top + height;
  int cell = r.right - r.left;
  // The limits of 100 and 350 apply to the text's extent, not to a wide cell: a cell of 400 clamps
  // to 350, which is no wider than the cell, so the list takes all 400. A wider list grows
  // rightwards, or leftwards from the cell's right edge if it would leave the screen.
  int w = std::clamp(std::max(cell, extent), 100, 350);
  if (w <= cell)
    out.left = r.left, out.right = r.right;
  else if (r.left + w <= screenWidth)
    out.left = r.left, out.right = r.left + w;
  else
    out.left = r.right - w, out.right = r.right;
  return out;
}

// ==========================================================================
// WPropItem
// ==========================================================================

static char* CopyText(const char* text) {
  // Null stays null, so a text that was never set remains distinct from an empty one. Otherwise
  // the caller owns the copy and frees it with delete[].
  if (!text) return nullptr;
  size_t length = strlen(text);
  char* copy = new char[length + 1];
  memcpy(copy, text, length + 1);
  return copy;
}

// The item owns copies of both texts, so the caller's buffers may go away; data is kept as given
// and is not freed by the destructor.
WPropItem::WPropItem(const char* name_, const char* value_, LPARAM data_) : data(data_) {
  name = CopyText(name_);
  value = CopyText(value_);
}

WPropItem::~WPropItem() {
  delete[] name;
  delete[] value;
}

// The old copy is freed before the new one is made, so text must point outside it. Null clears the
// name.
void WPropItem::set_name(const char* text) {
  delete[] name;
  name = CopyText(text);
}

void WPropItem::set_value(const char* text) {
  delete[] value;
  value = CopyText(text);
}

// ==========================================================================
// DrawButton
// ==========================================================================

DrawButton::DrawButton(HWND owner_, int id_) : owner(owner_), id(id_) {}

void DrawButton::Draw(HDC dc, HFONT font) const {
  if (kind <= 0) return;
  RECT r = rect;
  UINT pressed = pushed ? DFCS_PUSHED | DFCS_FLAT : 0;
  switch (kind) {
  case PG_EDIT_BROWSE: {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | pressed);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    // The dots are clipped 2 pixels inside the frame so that they can't overwrite its edges, even
    // when shifted by a push.
    RECT clip = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    int shift = pushed ? 1 : 0;
    ExtTextOutA(dc, r.left + (r.right - r.left) / 2 + 1 + shift, r.top + shift, ETO_CLIPPED, &clip, "...", 3, nullptr);
    // The caller's DC gets its default alignment and its font back, as centred alignment would
    // displace text drawn later; the text colour and background mode stay changed.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SelectObject(dc, old);
    break;
  }
  case PG_EDIT_UP:
    DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLUP | pressed);
    break;
  case PG_EDIT_LIST:
    DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN | pressed);
    break;
  default:
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | pressed);
    break;
  }
}

static bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool DrawButton::MouseDown(int x, int y) {
  if (kind <= 0 || !Inside(rect, x, y)) return false;
  tracking = pushed = true;
  // With the capture, moves and the release still reach the owner outside the button, which
  // MouseMove and MouseUp rely on.
  SetCapture(owner);
  InvalidateRect(owner, &rect, FALSE);
  return true;
}

bool DrawButton::MouseMove(int x, int y) {
  if (!tracking) return false;
  bool over = Inside(rect, x, y);
  // The button pops up when the pointer leaves it and sinks again on return, repainting only when
  // that changes.
  if (over != pushed) {
    pushed = over;
    InvalidateRect(owner, &rect, FALSE);
  }
  return true;
}

bool DrawButton::MouseUp(int x, int y) {
  if (!tracking) return false;
  // The state is reset before the click is sent, because SendMessage runs the handler at once and
  // it should find the button idle. A release outside the button cancels the click.
  tracking = pushed = false;
  InvalidateRect(owner, &rect, FALSE);
  if (Inside(rect, x, y)) ::SendMessageA(owner, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  return true;
}

// ==========================================================================
// WFloatingList
// ==========================================================================

WFloatingList::WFloatingList(HWND grid) : Window(grid, "") {
  wc.lpszClassName = "ZEK_WFloatingList";
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  exstyle = WS_EX_TOOLWINDOW;
  style = WS_POPUP | WS_CLIPCHILDREN | WS_BORDER;
  x = y = width = height = 0;
}

WFloatingList::~WFloatingList() { delete list; }

void WFloatingList::PaintGrip(HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  int w = r.right, h = r.bottom;
  RECT strip = {0, h - 5, w, h};
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  const struct {
    int colour;
    int x0, y0, x1, y1;
  } lines[] = {
      {COLOR_BTNSHADOW, 22, h - 5, 22, h},         {COLOR_BTNSHADOW, w - 23, h - 5, w - 23, h},
      {COLOR_BTNSHADOW, 0, h - 1, w, h - 1},       {COLOR_BTNSHADOW, w - 1, h - 5, w - 1, h},
      {COLOR_BTNHIGHLIGHT, 23, h - 5, 23, h},      {COLOR_BTNHIGHLIGHT, w - 22, h - 5, w - 22, h},
      {COLOR_BTNHIGHLIGHT, 0, h - 5, 0, h},        {COLOR_BTNHIGHLIGHT, 0, h - 5, w, h - 5},
  };
  // LineTo leaves out its end point, so a y1 of h still paints the last pixel row. The shadow and
  // highlight pairs near both ends mark off the three drag zones.
  for (const auto& l : lines) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(l.colour));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, l.x0, l.y0, nullptr);
    LineTo(dc, l.x1, l.y1);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

LRESULT WFloatingList::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    list = new WList(hwnd, PG_EDIT_ID, 0, 0, 10, 10);
    // The styles are changed between construction and Create, which is when they take effect. The
    // 10 by 10 size is provisional, as WM_SIZE fits the list to the window.
    list->exstyle &= ~WS_EX_CLIENTEDGE;
    list->style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY |
                  LBS_NOINTEGRALHEIGHT;
    list->Create();
    break;
  case WM_SIZE: {
    RECT r;
    GetClientRect(hwnd, &r);
    if (list && list->hwnd) MoveWindow(list->hwnd, 0, 0, r.right, std::max<int>(0, r.bottom - 5), TRUE);
    RECT strip = {0, r.bottom - 5, r.right, r.bottom};
    InvalidateRect(hwnd, &strip, TRUE);
    break;
  }
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintGrip(dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_KILLFOCUS:
    // wParam is the window gaining the focus; without this test, a click into the list itself
    // would hide it.
    if (!list || (HWND)wParam != list->hwnd) ShowWindow(SW_HIDE);
    break;
  case WM_ACTIVATE:
    // A click anywhere else closes the list, as a combo box's list closes.
    if (LOWORD(wParam) == WA_INACTIVE) ShowWindow(SW_HIDE);
    break;
  case WM_COMMAND:
    if (HIWORD(wParam) == LBN_DBLCLK && list)
      ::SendMessageA(parent, PG_LISTPICK, (WPARAM)list->GetSelIndex(), 0);
    break;
  case WM_MOUSEMOVE: {
    RECT r;
    GetClientRect(hwnd, &r);
    int mx = (short)LOWORD(lParam);
    LPCSTR cursor = mx <= r.left + 21 ? IDC_SIZENESW : mx < r.right - 22 ? IDC_SIZEALL : IDC_SIZENWSE;
    SetCursor(LoadCursor(nullptr, cursor));
    if (!dragging) break;
    POINT now;
    // Screen coordinates are needed because the window moves under the pointer. Offsets are taken
    // from the start of the drag, so limits reached on the way leave no accumulated error.
    GetCursorPos(&now);
    int dx = now.x - dragStart.x, dy = now.y - dragStart.y;
    RECT s = startRect;
    int w = s.right - s.left, h = s.bottom - s.top;
    // The left grip keeps the right edge in place: a window from 100 to 300 dragged by 150 stops
    // at left 228 with width 72, so it still ends at 300.
    if (dragMode == 0)
      ::SetWindowPos(hwnd, nullptr, std::min<int>(s.left + dx, s.right - 72), s.top, std::max(72, w - dx),
                     std::max(32, h + dy), SWP_NOZORDER | SWP_NOACTIVATE);
    else if (dragMode == 1)
      ::SetWindowPos(hwnd, nullptr, s.left + dx, s.top + dy, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    else
      ::SetWindowPos(hwnd, nullptr, 0, 0, std::max(72, w + dx), std::max(32, h + dy),
                     SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    break;
  }
  case WM_LBUTTONDOWN: {
    dragging = true;
    GetCursorPos(&dragStart);
    SetCapture(hwnd);
    GetWindowRect(hwnd, &startRect);
    dragMode = dragStart.x <= startRect.left + 21 ? 0 : dragStart.x >= startRect.right - 22 ? 2 : 1;
    break;
  }
  case WM_LBUTTONUP:
    ReleaseCapture();
    dragging = false;
    break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
