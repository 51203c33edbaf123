// wpropgrid.cpp -- the property grid: rows, drawing, the in-place edit, mouse and keys.
#include "wpropgrid.h"
#include "wprogram.h"
#include "core/report.h"
#include "core/settings.h"
#include <algorithm>
#include <cstring>
#include <strings.h>

// Runs a two-column grid around its selected row: a click or key selects a row, ShowEdit lays an
// edit control over one of its halves, and HideEdit puts the text to the parent before storing it.
// The selection, editPart and button->kind are shared state that PlaceEdit turns into positions,
// so they must be set before it runs. Redraw paints the rows into a bitmap, measures the row
// height and tells the parent about a new selection. The edit, drop-down and button are made in
// WM_CREATE, so editing needs a created window.
static HFONT NormalFont() { return set.hFont ? set.hFont : (HFONT)GetStockObject(DEFAULT_GUI_FONT); }
static HFONT BoldFont() { return set.hFontBold ? set.hFontBold : NormalFont(); }

// ==========================================================================
// WPropEdit
// ==========================================================================

WPropEdit::WPropEdit(WPropertyGrid* grid_, HWND parent)
    : WEdit(parent, PG_EDIT_ID, "", 0, 0, 0, 0, 0, false), grid(grid_) {
  // The edit starts hidden and without a border; ShowEdit shows it once it has been placed over a
  // cell.
  style &= ~(WS_BORDER | WS_VISIBLE);
  exstyle &= ~WS_EX_CLIENTEDGE;
}

LRESULT WPropEdit::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // Inside a dialog this keeps Tab, Enter, Escape and the arrows from being taken for dialog
  // navigation, so they reach the switch below.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  // The keys the grid acts on would only beep or insert a character in the edit.
  if (message == WM_CHAR && (wParam == '\t' || wParam == '\r' || wParam == 27)) return 0;
  if (message == WM_KEYDOWN) {
    switch (wParam) {
    case VK_TAB:
    case VK_ESCAPE:
      grid->KeyDown(wParam);
      return 0;
    case VK_RETURN:
      // If the parent refuses the text, the edit stays open and the redraw merely repaints the
      // row.
      grid->HideEdit(true);
      grid->Redraw();
      return 0;
    case VK_UP:
      grid->MoveSelUp();
      return 0;
    case VK_DOWN:
      grid->MoveSelDown();
      return 0;
    }
  }
  return WEdit::WndProc(message, wParam, lParam);
}

// ==========================================================================
// Rows
// ==========================================================================

WPropertyGrid::WPropertyGrid(HWND parent_, int id_, int x_, int y_, int w, int h)
    : WControl(parent_, id_, "", x_, y_, w, h), scroll(nullptr), splitter(w * 3 / 8) {
  wc.lpszClassName = "ZEK_Ctl_PropertyBase";
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = WControl::MsgRouter;
  exstyle |= WS_EX_CLIENTEDGE;
  style |= WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL;
  items.owns = true;
}

WPropertyGrid::~WPropertyGrid() {
  delete edit;
  delete dropDown;
  delete button;
  items.reset();
}

WPropItem* WPropertyGrid::Add(const char* name, const char* value, LPARAM data) {
  WPropItem* item = new WPropItem(name, value, data);
  items.append(item);
  // Adding does not redraw, so flags the caller sets on the returned item are in place by the next
  // Redraw.
  UpdateScrollRange();
  return item;
}

list<WPropItem*>::node* WPropertyGrid::GetItem(int index) {
  // With nothing selected the index is still -1 after this, and the next test answers null.
  if (index == -1) index = selected;
  if (index < 0) return nullptr;
  list<WPropItem*>::node* n = items.head;
  for (; n && index > 0; index--) n = n->next;
  return n;
}

WPropItem* WPropertyGrid::SelectedItem() {
  list<WPropItem*>::node* n = GetItem(-1);
  return n ? n->item : nullptr;
}

void WPropertyGrid::Clear() {
  // The edit closes before the rows go, because closing after a refusal sends PG_DESCRIBE and the
  // parent may still look at the selected row.
  HideEdit(false);
  items.reset();
  modified = false;
  selected = -1;
  scroll.v.nMax = scroll.v.nPos = 0;
  scroll.v.nPage = 0;
  if (hwnd) scroll.Update();
}

void WPropertyGrid::UpdateScrollRange() {
  int visible = PropGrid_VisibleRows(client.bottom, rowHeight);
  scroll.v.nMin = 0;
  scroll.v.nMax = items.count;
  scroll.v.nPage = visible;
  // The range is kept even before the window exists, so rows can be added early; just the scroll
  // bar has to wait.
  if (!hwnd) return;
  ShowScrollBar(hwnd, SB_VERT, items.count >= visible);
}

LRESULT WPropertyGrid::Notify(unsigned message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(parent, message, wParam, lParam);
}

void WPropertyGrid::Select(int index) {
  // Out-of-range rows are clamped: with 5 rows, 9 selects row 4. An open edit is not closed here,
  // so callers that change rows call HideEdit first.
  selected = items.count ? std::clamp(index, 0, items.count - 1) : -1;
  int visible = PropGrid_VisibleRows(client.bottom, rowHeight);
  scroll.v.nPos = PropGrid_ScrollIntoView(selected, FirstRow(), visible, items.count);
  Redraw();
}

// ==========================================================================
// Editing
// ==========================================================================

void WPropertyGrid::PlaceEdit() {
  WPropItem* item = SelectedItem();
  // The kind, the part and the first visible row all shape the result, so this runs again after
  // scrolling, sizing or dragging the splitter.
  propplace_s p = PropGrid_PlaceEdit(selected, FirstRow(), rowHeight, client.right, splitter, editPart,
                                     button->kind, item ? item->swatchWidth : 0);
  if (button->kind > 0) button->rect = p.button;
  // A hidden edit is moved without repainting. The 3 pixel inset is taken off the width too: a
  // cell from 75 to 200 gives an edit at 78 that is 122 wide and still ends at 200.
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (editing ? 0 : SWP_NOREDRAW);
  ::SetWindowPos(edit->hwnd, nullptr, p.cell.left + 3, p.cell.top, p.cell.right - p.cell.left - 3, rowHeight, flags);
}

void WPropertyGrid::ShowEdit(int part) {
  // A refused text stays open with what the user typed, for either part.
  if (part == PG_PART_NAME && selected < 0) return;
  // The previous edit is applied first. This also has to precede the setup below, because HideEdit
  // clears button->kind and editing.
  if (selected >= 0 && !HideEdit(true)) return;
  WPropItem* item = SelectedItem();
  if (!item || item->header || item->readOnly) return;
  button->kind = item->editKind;
  editPart = part;
  editing = true;
  PlaceEdit();
  // For a list the edit control is placed but stays hidden: the row's own text shows through, and
  // DropDown uses the control's rectangle to position the popup.
  if (button->kind == PG_EDIT_LIST) {
    Redraw();
    return;
  }
  edit->SetText(part == PG_PART_NAME ? (item->name ? item->name : "") : (item->value ? item->value : ""));
  edit->SetFont(item->modified ? BoldFont() : NormalFont(), FALSE);
  ::ShowWindow(edit->hwnd, SW_SHOW);
  Redraw();
  POINT cursor;
  GetCursorPos(&cursor);
  RECT r;
  GetWindowRect(edit->hwnd, &r);
  // Focus and caret move into the edit only when the mouse is over it, so a click lands the caret
  // at the character clicked.
  if (PtInRect(&r, cursor)) {
    ::SetFocus(edit->hwnd);
    ScreenToClient(edit->hwnd, &cursor);
    LRESULT at = edit->SendMessageA(EM_CHARFROMPOS, 0, MAKELPARAM(cursor.x, cursor.y));
    // EM_CHARFROMPOS returns the character index in the low word; equal start and end set a caret
    // without selecting text.
    edit->SendMessageA(EM_SETSEL, LOWORD(at), LOWORD(at));
  }
}

bool WPropertyGrid::HideEdit(bool apply) {
  bool accepted = false;
  if (editing && apply) {
    WPropItem* item = SelectedItem();
    if (!item) {
      syserror("HideEdit: no wpi.");
      return false;
    }
    // A list row has no typed text to apply: ListChoice stores its choice at once.
    if (button->kind != PG_EDIT_LIST) {
      char text[PG_TEXT_SIZE];
      edit->GetText(text, sizeof text);
      char** part = editPart == PG_PART_NAME ? &item->name : editPart == PG_PART_VALUE ? &item->value : nullptr;
      if (!part) {
        syserror("HideEdit: (2) no edit_part.");
      } else if (strcasecmp(*part ? *part : "", text) != 0) {
        // The text is stored from this buffer after the call, so corrections the parent writes
        // into it are kept.
        if (!Notify(PG_ACCEPT, (WPARAM)item, (LPARAM)text)) {
          // Returning here skips the closing steps below, which leaves editing, the part and the
          // typed text as they were.
          refused = true;
          dropDown->ShowWindow(SW_HIDE);
          return false;
        }
        if (editPart == PG_PART_NAME)
          item->set_name(text);
        else
          item->set_value(text);
        item->modified = modified = true;
        accepted = true;
      }
    }
  }
  // A refusal no longer applies once the edit closes: the parent describes the row again, unless
  // it just did so for the accepted text.
  if (refused && !accepted) Notify(PG_DESCRIBE, 0, 0);
  refused = false;
  // The null checks let Clear run before WM_CREATE has made these controls.
  if (dropDown && dropDown->hwnd) dropDown->ShowWindow(SW_HIDE);
  if (edit && edit->hwnd) ::ShowWindow(edit->hwnd, SW_HIDE);
  if (button) button->kind = 0;
  editing = false;
  return true;
}

// A refused change keeps the edit open on its own row: the selection stays with it.
void WPropertyGrid::MoveSelUp() {
  if (!HideEdit(true) || !items.count) return;
  // This wraps, unlike the arrow keys in KeyDown: with 5 rows, row 0 or no selection goes to row
  // 4, and row 3 to row 2.
  Select(selected <= 0 ? items.count - 1 : selected - 1);
}

void WPropertyGrid::MoveSelDown() {
  if (!HideEdit(true) || !items.count) return;
  // The last row, or no selection, wraps to row 0.
  Select(selected < 0 || selected >= items.count - 1 ? 0 : selected + 1);
}

// Going through WM_VSCROLL gives these the same treatment as the scroll bar: the drop-down hides
// and the edit follows its row.
void WPropertyGrid::ScrollUp() { SendMessageA(WM_VSCROLL, SB_LINEUP, 0); }
void WPropertyGrid::ScrollDown() { SendMessageA(WM_VSCROLL, SB_LINEDOWN, 0); }

void WPropertyGrid::ClickEditButton() {
  if (selected >= 0 && button->kind > 0) SendMessageA(WM_COMMAND, PG_BUTTON_ID, 0);
}

void WPropertyGrid::DropDown() {
  WPropItem* item = SelectedItem();
  if (button->kind == PG_EDIT_BROWSE) {
    Notify(PG_BROWSE, (WPARAM)item, 0);
    return;
  }
  if (button->kind != PG_EDIT_LIST) return;
  // A second press on the button closes an open list.
  if (dropDown->IsWindowVisible()) {
    dropDown->ShowWindow(SW_HIDE);
    return;
  }
  // The parent must fill the list before it is measured, since the entry count and widest extent
  // below decide the popup's size.
  if (!Notify(PG_FILLLIST, (WPARAM)item, (LPARAM)dropDown->list)) {
    syserror("WPropertyGrid: failed to retrieve list data");
    return;
  }
  RECT r;
  GetWindowRect(edit->hwnd, &r);
  // The edit's rectangle ends where the button starts, so the button's width is added to place the
  // list against the whole cell.
  r.right += PG_BUTTON_WIDTH;
  int extent = (int)dropDown->list->SendMessageA(LB_GETHORIZONTALEXTENT, 0, 0);
  RECT d = PropGrid_PlaceDropDown(r, dropDown->list->GetItemHeight(0), dropDown->list->GetCount(), extent,
                                  GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
  dropDown->SetWindowPos(HWND_TOP, d.left, d.top, d.right - d.left, d.bottom - d.top, SWP_SHOWWINDOW);
  ::SetFocus(dropDown->list->hwnd);
}

void WPropertyGrid::ListChoice(int index) {
  WPropItem* item = SelectedItem();
  WList* box = dropDown->list;
  LPARAM data = box->GetItemData(index);
  // Here PG_ACCEPT carries the entry's data, where HideEdit passes a text buffer.
  if (item && index >= 0 && Notify(PG_ACCEPT, (WPARAM)item, data)) {
    char text[1024];
    if (box->GetString(text, index) == LB_ERR) text[0] = 0;
    if (editPart != PG_PART_NAME && editPart != PG_PART_VALUE) {
      syserror("HideEdit: (1) no edit_part.");
    } else {
      const char* old = editPart == PG_PART_NAME ? item->name : item->value;
      // The old text is compared before the setter runs and not used afterwards, because it points
      // into the item's own string.
      if (strcmp(old ? old : "", text) != 0) editPart == PG_PART_NAME ? item->set_name(text) : item->set_value(text);
      if (editPart == PG_PART_VALUE) item->valueData = data;
      item->modified = modified = true;
    }
  }
  // Only the popup closes; the row stays in list editing, so the button can open it again.
  dropDown->ShowWindow(SW_HIDE);
  Redraw();
}

// ==========================================================================
// Drawing
// ==========================================================================

static COLORREF Sys(int index) { return GetSysColor(index); }

static void DrawCell(HDC dc, const RECT& r, int x, const char* text, COLORREF back, COLORREF fore) {
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  // ETO_OPAQUE fills the whole rectangle with the background colour, so a null text still paints
  // an empty cell and no separate fill is needed.
  ExtTextOutA(dc, x, r.top, ETO_CLIPPED | ETO_OPAQUE, &r, text ? text : "", text ? (UINT)strlen(text) : 0, nullptr);
}

// A value's text colour on its own background: black on a light one, white on a dark one.
static COLORREF ValueTextColour(const WPropItem* item) {
  if (item->textColor != -1) return (COLORREF)item->textColor;
  if (item->bkColor == -1) return Sys(COLOR_WINDOWTEXT);
  COLORREF b = (COLORREF)item->bkColor;
  // 384 is three times 128, so this tests the average brightness: RGB(255, 128, 128) sums to 511
  // and gets black, RGB(128, 0, 255) sums to 383 and gets white.
  return GetRValue(b) + GetGValue(b) + GetBValue(b) >= 384 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void WPropertyGrid::DrawRow(HDC dc, int index, WPropItem* item, int y, HPEN pen, bool buttonFollows) {
  RECT row = {0, y, client.right, y + rowHeight};
  bool isSelected = index == selected;
  if (item->header) {
    SelectObject(dc, BoldFont());
    DrawCell(dc, row, 4, item->name, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOWTEXT));
  } else {
    RECT n = row, v = row;
    n.right = splitter;
    v.left = splitter;
    SelectObject(dc, item->modified ? BoldFont() : NormalFont());
    // Under an open edit with a button the cell shows through only for the drop-down kind.
    auto underEdit = [&](int part) { return isSelected && editing && editPart == part && button->kind > 0; };
    // The name half carries the selection highlight, while the value half keeps its own colours.
    // Window colour on window colour makes the old text invisible beneath an edit.
    COLORREF back, fore;
    if (!isSelected)
      back = Sys(COLOR_WINDOW), fore = Sys(item->readOnly ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    else if (underEdit(PG_PART_NAME))
      back = Sys(COLOR_WINDOW), fore = Sys(button->kind == PG_EDIT_LIST ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    else
      back = Sys(COLOR_HIGHLIGHT), fore = Sys(item->readOnly ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT);
    DrawCell(dc, n, n.left + 6, item->name, back, fore);
    if (underEdit(PG_PART_VALUE))
      back = Sys(COLOR_WINDOW), fore = Sys(button->kind == PG_EDIT_LIST ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    else if (item->readOnly)
      back = Sys(COLOR_WINDOW), fore = Sys(COLOR_GRAYTEXT);
    else
      back = item->bkColor == -1 ? Sys(COLOR_WINDOW) : (COLORREF)item->bkColor, fore = ValueTextColour(item);
    DrawCell(dc, v, v.left + 6, item->value, back, fore);
    // Drawn after the text, so it covers whatever runs past swatchWidth: with the splitter at 75,
    // a width of 40 and a client 200 wide, the fill spans 115 to 200.
    if (item->swatchWidth > 0 && item->bkColor != -1) {
      RECT swatch = v;
      swatch.left += item->swatchWidth;
      HBRUSH brush = CreateSolidBrush((COLORREF)item->bkColor);
      FillRect(dc, &swatch, brush);
      DeleteObject(brush);
    }
    SelectObject(dc, pen);
    MoveToEx(dc, splitter, y, nullptr);
    LineTo(dc, splitter, row.bottom);
    // The button moves to a newly selected row only if the parent answered PG_DESCRIBE above 0.
    // The kind is set first because PlaceEdit reads it, and Redraw draws the button after the
    // rows.
    if (isSelected && buttonFollows && item->editKind > 0 && item->editKind != button->kind) {
      button->kind = item->editKind;
      PlaceEdit();
    }
  }
  // This line fills the one extra pixel between rows, which is why they stand rowHeight + 1 apart.
  SelectObject(dc, pen);
  MoveToEx(dc, 0, row.bottom, nullptr);
  LineTo(dc, client.right, row.bottom);
}

void WPropertyGrid::Redraw() {
  if (!hwnd) return;
  scroll.Update();
  LRESULT answer = 0;
  if (selected != described) {
    // Recorded before the message goes out, so a parent that redraws the grid while answering does
    // not set off a second PG_DESCRIBE.
    described = selected;
    if (selected >= 0) answer = Notify(PG_DESCRIBE, 0, 0);
  }
  HDC windowDc = GetDC(hwnd);
  HDC dc = CreateCompatibleDC(windowDc);
  // The minimum of 1 keeps the bitmap's size positive while the client area is empty.
  HBITMAP bitmap = CreateCompatibleBitmap(windowDc, std::max<int>(1, client.right), std::max<int>(1, client.bottom));
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HPEN pen = CreatePen(PS_SOLID, 1, Sys(COLOR_BTNFACE));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldFont = SelectObject(dc, NormalFont());
  SIZE w;
  GetTextExtentPoint32A(dc, "W", 1, &w);
  // Mouse hits and edit placement use this height between redraws, so they follow a changed font
  // only after the next Redraw.
  rowHeight = w.cy + 1;
  int index = 0;
  for (list<WPropItem*>::node* n = items.head; n; n = n->next, index++) {
    // With first row 2 and a row height of 14, row 4 starts at (4 - 2) * 15 = 30. Only the top is
    // tested below, so a row cut off by the lower edge is still drawn.
    int y = (index - FirstRow()) * (rowHeight + 1);
    if (y < 0 || y >= client.bottom) continue;
    DrawRow(dc, index, n->item, y, pen, answer > 0);
  }
  button->Draw(dc, BoldFont());
  BitBlt(windowDc, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  // The old objects go back first, because GDI objects must not be deleted while selected into a
  // device context.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBitmap);
  DeleteObject(pen);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(hwnd, windowDc);
  ValidateRect(hwnd, nullptr);
  // The edit is a separate child window and needs its own paint request.
  if (editing && edit->hwnd) InvalidateRect(edit->hwnd, nullptr, TRUE);
}

// ==========================================================================
// Mouse and keys
// ==========================================================================

int WPropertyGrid::PartAt(int x) const { return x < splitter ? PG_PART_NAME : x > splitter ? PG_PART_VALUE : 0; }

void WPropertyGrid::MouseDownAt(int x, int y, bool left, bool doubleClick) {
  ::SetFocus(hwnd);
  // Capture brings the release and the drag moves here even when the mouse leaves the window.
  SetCapture(hwnd);
  // The button comes first, as it lies over the row; mouseDown stays unset, so its release is not
  // reported as a row click.
  if (left && button->MouseDown(x, y)) return;
  mouseDown = true;
  if (overSplitter) {
    draggingSplitter = true;
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return;
  }
  int part = PartAt(x);
  if (!part) return;
  int row = PropGrid_RowAt(FirstRow(), y, rowHeight, items.count);
  if (row < 0) return;
  // A click on another row applies the open edit, and a refusal keeps the selection there. A click
  // on the same row leaves the edit open.
  if (row != selected && !HideEdit(true)) return;
  Select(row);
  if (left && doubleClick) Notify(PG_DBLCLICK, (WPARAM)SelectedItem(), part);
}

void WPropertyGrid::MouseUpAt(int x, bool left) {
  ReleaseCapture();
  int part = PartAt(x);
  // Only a row the click selected is reported: a grid without rows reports nothing.
  WPropItem* item = SelectedItem();
  // The release reports the selected row whatever its height, with the part found under x at that
  // moment; a splitter drag reports nothing.
  if (mouseDown && !draggingSplitter && part && item) Notify(left ? PG_ACTIVATE : PG_RCLICK, (WPARAM)item, part);
  mouseDown = draggingSplitter = false;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void WPropertyGrid::MouseMoveAt(int x, int y) {
  if (button->MouseMove(x, y)) return;
  // The grab zone is frozen while a button is down, so a fast drag cannot lose the splitter. With
  // the splitter at 75 it spans 72 to 77.
  if (!mouseDown) overSplitter = x >= splitter - 3 && x <= splitter + 2;
  if (overSplitter) SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
  if (!draggingSplitter) return;
  splitter = PropGrid_SplitterAt(x, client.right);
  if (button->kind > 0 || editing) PlaceEdit();
  Redraw();
}

void WPropertyGrid::KeyDown(WPARAM key) {
  switch (key) {
  case VK_TAB:
    // A refused text keeps its row: Tab moves on only once the edit closed.
    if (HideEdit(true)) Notify(PG_TAB, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
    break;
  case VK_RETURN:
    if (!editing && SelectedItem()) Notify(PG_ACTIVATE, (WPARAM)SelectedItem(), PG_PART_ENTER);
    break;
  case VK_ESCAPE:
    // Escape drops the typed text without asking the parent to accept it.
    HideEdit(false);
    Redraw();
    break;
  case VK_UP:
    // The arrows stop at the first and last row, and the edit is closed only when there is a row
    // to move to.
    if (selected > 0 && HideEdit(true)) Select(selected - 1);
    break;
  case VK_DOWN:
    if (selected >= 0 && selected < items.count - 1 && HideEdit(true)) Select(selected + 1);
    break;
  }
}

LRESULT WPropertyGrid::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The casts keep the sign: during a captured drag left of the window, 0xFFFB must read as -5,
  // not 65531.
  int mx = (short)LOWORD(lParam), my = (short)HIWORD(lParam);
  switch (message) {
  case WM_CREATE:
    scroll.hwnd = hwnd;
    edit = new WPropEdit(this, hwnd);
    edit->Create();
    edit->SetFont(NormalFont(), FALSE);
    dropDown = new WFloatingList(hwnd);
    dropDown->Create(false);
    if (dropDown->list) dropDown->list->SetFont(NormalFont(), FALSE);
    // The button is made last, so the test for it in WM_SIZE also tells that the edit exists.
    button = new DrawButton(hwnd, PG_BUTTON_ID);
    break;
  case WM_SIZE:
    GetClientRect(hwnd, &client);
    if (button) PlaceEdit();
    UpdateScrollRange();
    break;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // This pair draws nothing itself; it settles the paint request, and Redraw then paints through
    // its own device context.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    Redraw();
    return 0;
  }
  case WM_GETDLGCODE:
    return DLGC_WANTALLKEYS;
  case WM_VSCROLL: {
    if (scroll.VScroll(wParam, 3)) {
      // The popup was placed against a cell that is about to move, so it is hidden before the edit
      // and rows shift.
      if (dropDown) dropDown->ShowWindow(SW_HIDE);
      PlaceEdit();
      Redraw();
    }
    return 0;
  }
  case WM_COMMAND:
    if (LOWORD(wParam) == PG_BUTTON_ID) DropDown();
    break;
  case PG_LISTPICK:
    ListChoice((int)wParam);
    break;
  case WM_MOUSEMOVE:
    MouseMoveAt(mx, my);
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    MouseDownAt(mx, my, true, message == WM_LBUTTONDBLCLK);
    break;
  case WM_RBUTTONDOWN:
    MouseDownAt(mx, my, false, false);
    break;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
    if (message == WM_LBUTTONUP && button->tracking) {
      // MouseUpAt is skipped on this path, so the capture from MouseDownAt is released here,
      // before the button acts on the click.
      ReleaseCapture();
      button->MouseUp(mx, my);
      break;
    }
    MouseUpAt(mx, message == WM_LBUTTONUP);
    break;
  case WM_KEYDOWN:
    KeyDown(wParam);
    break;
  }
  // Cases that break still get the system's default handling; painting, scrolling and the dialog
  // code return their own answers above.
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
