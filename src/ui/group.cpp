// group.cpp -- the group window: its rows, the current-group frame, the tool bar and the list's
// selection protocol.
#include "ui/group.h"
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "core/tokenizer.h"
#include "core/zekresp.h"
#include "model/group.h"
#include "model/map.h"
#include "toolkit/wprofile.h"
#include "toolkit/wutil.h"
#include "ui/toolui.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

// Shows the current map's groups as an owner-drawn list below a tool bar read from a text file.
// Each row stores a pointer to its entry in the map's group table, and drawing compares it with
// the live table before using it. When LB_SETCURSEL reaches the list, the new index goes into
// group_sel_index, the command enablers are refreshed and the window is redrawn. Tool bar commands
// go to Ccmd_Execute, while a double click toggles a group's visibility. The list and tool bar are
// made during WM_CREATE, before sizing or loading can use them.
TGroupWindow* groupWindow = nullptr;
int group_sel_index = -1;
// The selected index and the group count as UpdateGroupEnablers last saw them; -1 until its first
// call.
int group_ce_idx = -1, group_ce_cnt = -1;

static const char groupbar_file[] = "settings\\groupbar.cfg";
static const COLORREF GREY = RGB(128, 128, 128);

// Null when no map is open, so callers must test the result before using it.
static Group* CurrentGroups() {
  map* m = set.map_open ? CurrentMap() : nullptr;
  return m ? m->groups : nullptr;
}

void UpdateGroupEnablers() {
  Group* g = CurrentGroups();
  group_ce_idx = group_sel_index;
  group_ce_cnt = g ? g->count : 0;
  Ccmd_UpdateEnablers();
}

// Black or white, whichever stands out more from the colour by the ratio of their relative
// luminances: a name on a blue or dark red selection bar is written in white.
unsigned long Group_ContrastColor(unsigned long rgb) {
  // Converts an 8-bit channel to linear light by the sRGB curve, as luminance weights apply to
  // linear values.
  auto linear = [](int c) {
    double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  double l = 0.2126 * linear(GetRValue(rgb)) + 0.7152 * linear(GetGValue(rgb)) + 0.0722 * linear(GetBValue(rgb));
  // Compares the contrast with white to the contrast with black. Pure blue has l = 0.0722, giving
  // about 8.6 against 2.4, so white; pure green has l = 0.7152, giving about 1.4 against 15.3, so
  // black.
  bool dark = (1.0 + 0.05) / (l + 0.05) > (l + 0.05) / 0.05;
  return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// ---------------------------------------------------------------- settings\groupbar.cfg

int GroupBar_Parse(const char* text, int* buttons, int max) {
  // Stores one id per accepted line and returns how many were stored. A malformed line ends the
  // parse, while an unknown command skips just its own line.
  Tokenizer t(text);
  int n = 0;
  while (t.next(true)) {
    int line = t.line;
    char first[64];
    // The next read replaces t.token, so the first word is copied for the error message, cut to 63
    // characters if longer.
    snprintf(first, sizeof(first), "%s", t.token);
    if (strcasecmp(first, "bar") != 0 || !t.avail_line() || !t.next(false)) {
      syserror("%s line %d: [%s] is not a bar line; the rest is not read", groupbar_file, line, first);
      break;
    }
    // Id 0 marks a separator, which LoadToolbar tests for; a negative id means the command is
    // unknown.
    int id = strcasecmp(t.token, "Separator") == 0 ? 0 : Ccmd_GetId(t.token);
    if (id < 0) {
      syserror("%s line %d: no command [%s]", groupbar_file, line, t.token);
      continue;
    }
    if (n >= max) {
      syserror("%s line %d: more than %d buttons; the rest is not read", groupbar_file, line, max);
      break;
    }
    buttons[n++] = id;
  }
  return n;
}

// ---------------------------------------------------------------- TGroupWindow

TGroupWindow::TGroupWindow(HWND parent, const char* caption)
    : StandingToolWindow(parent, caption, "Group", true) {
  width = 250;
  height = 320;
  listFont = GetFont("arial", -set.group_font_size, 0, FW_NORMAL);
  // Kept for the window's life because WM_CTLCOLORLISTBOX hands it out again and again, and the
  // system does not take ownership of it.
  bgBrush = CreateSolidBrush(set.color_background);
}

// The controls go before the font and brush they use. The global is cleared only if it still
// points here, so a different window stored there is kept.
TGroupWindow::~TGroupWindow() {
  delete toolBar;
  if (listBox) {
    if (listBox->hwnd) listBox->ClearList();
    delete listBox;
  }
  DeleteObject(listFont);
  DeleteObject(bgBrush);
  if (groupWindow == this) groupWindow = nullptr;
}

void TGroupWindow::SetupWindow() {
  // Created with no size; Resize gives the list its real place.
  listBox = new TZEKGroupListBox(hwnd, 5, 5, 0, 0);
  listBox->Create();
  listBox->SetFont(listFont, 0);
  toolBar = new WToolbar(hwnd, 16, 15, 16, 15);
  // The window's default width holds fewer buttons than the shipped bar has: they wrap.
  if (toolBar->hwnd)
    SetWindowLongPtrA(toolBar->hwnd, GWL_STYLE, GetWindowLongPtrA(toolBar->hwnd, GWL_STYLE) | TBSTYLE_WRAPABLE);
  const WImageList* images = ToolUI_ImageList();
  if (toolBar->hwnd && images) ::SendMessageA(toolBar->hwnd, TB_SETIMAGELIST, 0, (LPARAM)images->list16);
  LoadToolbar();
  if (set.map_open) LoadData();
}

void TGroupWindow::LoadToolbar() {
  std::unique_ptr<char[]> text;
  {
    Path path("%s", groupbar_file);
    // Binary mode makes the byte count of fread match the size from ftell. In text mode, converted
    // line ends would make the read look short.
    FILE* f = fopen(path, "rb");
    long size = -1;
    if (f && fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (f && size >= 0 && fseek(f, 0, SEEK_SET) == 0) {
      // The extra byte holds the terminator the parser needs. A short read drops the text and so
      // ends in the error below.
      text.reset(new char[size + 1]);
      if ((long)fread(text.get(), 1, (size_t)size, f) != size) text.reset();
      else text[size] = 0;
    }
    if (f) fclose(f);
  }
  if (!text) {
    syserror("Group Window: Error opening %s", groupbar_file);
    return;
  }
  int buttons[256];
  int n = GroupBar_Parse(text.get(), buttons, 256);
  const WImageList* images = ToolUI_ImageList();
  for (int i = 0; i < n && toolBar->hwnd; i++) {
    if (!buttons[i]) {
      toolBar->AddSeparator();
      continue;
    }
    const WImageList::entry_t* e = images ? images->Find(buttons[i]) : nullptr;
    // The bar has list16 attached, and an index from another image list would pick the wrong
    // picture, so -1 is passed instead.
    toolBar->AddButton(e && e->list == images->list16 ? e->index : -1, buttons[i]);
  }
  ShowToolbar();
}

void TGroupWindow::ShowToolbar() {
  if (toolBar && toolBar->hwnd) ::ShowWindow(toolBar->hwnd, set.group_toolbar ? SW_SHOW : SW_HIDE);
}

void TGroupWindow::LoadData() {
  if (!listBox || !listBox->hwnd) return;
  listBox->ClearList();
  Group* g = CurrentGroups();
  // The list stores the address of the entry, not its name, and row i is group i. When the group
  // table is replaced, the list has to be loaded again.
  for (int i = 0; g && i < g->count; i++) listBox->SendMessageA(LB_ADDSTRING, 0, (LPARAM)&g->entries[i]);
}

void TGroupWindow::RedrawReload() {
  if (!set.map_open || !listBox) return;
  curRow = 0;
  LoadData();
  listBox->SetSelIndex(0);
  RedrawAll();
}

void TGroupWindow::RedrawAll() {
  if (!set.map_open || !hwnd) return;
  // Painted with the window's next paint, after any erase still due: a frame drawn here at once
  // would be wiped by an erase due from the window's show.
  InvalidateRect(hwnd, nullptr, TRUE);
  set.redraw_xy = 1;
  set.redraw_3d = 1;
  SysUI_ShowFrame("Updating...", true);
}

void TGroupWindow::Invalidate() {
  if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
}

void TGroupWindow::Resize() {
  RECT r;
  GetClientRect(hwnd, &r);
  int w = r.right, h = r.bottom, y = 5;
  if (set.group_toolbar && toolBar && toolBar->hwnd) {
    // Laid out at the new width first, so the last button tells how many rows the bar needs.
    MoveWindow(toolBar->hwnd, 1, 1, w, 21, FALSE);
    int count = (int)::SendMessageA(toolBar->hwnd, TB_BUTTONCOUNT, 0, 0);
    RECT last = {0, 0, 0, 21};
    if (count > 0) ::SendMessageA(toolBar->hwnd, TB_GETITEMRECT, count - 1, (LPARAM)&last);
    // With no buttons the preset 21 stands. If the last button ends at 44, the bar becomes 44 high
    // and the list starts at y = 49.
    int barHeight = std::max(21, (int)last.bottom);
    MoveWindow(toolBar->hwnd, 1, 1, w, barHeight, TRUE);
    y = barHeight + 5;
  }
  if (w > 10 && h > 10 && listBox && listBox->hwnd) {
    MoveWindow(listBox->hwnd, 5, y, w - 10, h - y - 5, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

int TGroupWindow::CurrentGroup() {
  if (!listBox || !listBox->hwnd) return -1;
  int i = listBox->GetSelIndex();
  // An empty selection gives a negative index, which comes back as -1 like a missing list.
  return i >= 0 && i < listBox->GetCount() ? i : -1;
}

// The list framed twice in the current group's colour, just outside its border.
void TGroupWindow::PaintFrame(HDC dc) {
  Group* g = CurrentGroups();
  if (IsIconic() || !g || group_sel_index < 0 || !listBox || !listBox->hwnd) return;
  GdiFlush();
  RECT r;
  GetWindowRect(listBox->hwnd, &r);
  // Resize leaves a 5-pixel margin, so with the list's left edge at 5 the two frames lie at 4 and
  // 3.
  InflateRect(&r, 1, 1);
  // GetWindowRect answers in screen coordinates; both corners are converted to this window's
  // client area for drawing.
  MapWindowPoints(nullptr, hwnd, (POINT*)&r, 2);
  HBRUSH brush = CreateSolidBrush(g->GetGroupColor(group_sel_index));
  FrameRect(dc, &r, brush);
  InflateRect(&r, 1, 1);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

void TGroupWindow::EvDrawItem(const DRAWITEMSTRUCT* item) {
  Group* g = CurrentGroups();
  // Windows sends itemID -1 for an empty list box that has the focus; there is no row to draw
  // then.
  if (!g || item->itemData == 0 || item->itemData == (ULONG_PTR)-1 || (int)item->itemID < 0) return;
  int i = (int)item->itemID;
  // A row left from a table that has since been replaced shows nothing of it.
  bool valid = i < g->count && item->itemData == (ULONG_PTR)&g->entries[i];
  COLORREF colour = valid ? g->GetGroupColor(i) : RGB(255, 255, 255);
  COLORREF contrast = Group_ContrastColor(colour);
  bool dark = contrast == RGB(255, 255, 255);
  bool selected = item->itemState & ODS_SELECTED;
  // A selected row has the group's colour as its bar and the contrasting colour as its text. An
  // unselected name is written in the group's colour, or in white if that colour is dark.
  COLORREF text = selected ? contrast : dark ? RGB(255, 255, 255) : colour;
  COLORREF back = selected ? colour : set.color_background;
  HDC dc = item->hDC;
  RECT r = item->rcItem;

  HBRUSH backBrush = CreateSolidBrush(back);
  FillRect(dc, &r, backBrush);
  DeleteObject(backBrush);
  HPEN grey = CreatePen(PS_SOLID, 1, GREY);
  // The old pen is put back at the end, because a pen must not be deleted while it is selected.
  // The cross pen below is swapped out before its deletion for the same reason.
  HGDIOBJ oldPen = SelectObject(dc, grey);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.right, r.bottom - 1);

  bool spacer = valid && g->entries[i].spacer;
  if (!spacer) {
    // Built from the outside in: the group's colour, a grey frame one pixel inside, then a cross
    // for a visible group or a black fill for a hidden one.
    RECT box{r.left + 1, r.top + 1, r.left + 10, r.bottom - 2};
    HBRUSH fill = CreateSolidBrush(colour);
    FillRect(dc, &box, fill);
    DeleteObject(fill);
    RECT frameBox{r.left + 2, r.top + 2, r.left + 9, r.bottom - 3};
    HBRUSH greyBrush = CreateSolidBrush(GREY);
    FrameRect(dc, &frameBox, greyBrush);
    DeleteObject(greyBrush);
    if (valid && g->entries[i].visible) {
      HPEN cross = CreatePen(PS_SOLID, 1, contrast);
      SelectObject(dc, cross);
      MoveToEx(dc, r.left + 3, r.top + 3, nullptr);
      // LineTo leaves out its end point, so this stroke covers 3 to 7, and the other, aimed at 2,
      // covers 7 to 3.
      LineTo(dc, r.left + 8, r.top + 8);
      MoveToEx(dc, r.left + 7, r.top + 3, nullptr);
      LineTo(dc, r.left + 2, r.top + 8);
      SelectObject(dc, grey);
      DeleteObject(cross);
    } else {
      RECT hole{r.left + 3, r.top + 3, r.left + 8, r.bottom - 4};
      FillRect(dc, &hole, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
  }
  if (valid) {
    HGDIOBJ oldFont = SelectObject(dc, listFont);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldText = SetTextColor(dc, text);
    const char* name = g->entries[i].name;
    // strnlen stops at the array's end if the name has no terminator. Text starts at 12, clear of
    // the box, or at 2 for a spacer, which has no box.
    TextOutA(dc, r.left + (spacer ? 2 : 12), r.top, name, (int)strnlen(name, sizeof(g->entries[i].name)));
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
  }
  if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
  SelectObject(dc, oldPen);
  DeleteObject(grey);
}

// Works on the index recorded by the list, not on a mouse position. A spacer becomes the current
// row but has no visibility to toggle.
void TGroupWindow::EvSelDouble() {
  Group* g = CurrentGroups();
  int i = group_sel_index;
  if (!g || i < 0 || i >= g->count) return;
  curRow = i;
  if (g->entries[i].spacer) return;
  g->SetVisible(i, !g->GetVisible(i));
  CurrentMap()->UpdateMapVisibility();
  CurrentMap()->modified = 1;
  listBox->RefreshRow(i);
}

LRESULT TGroupWindow::Notify(NMHDR* header) {
  if (header->code == TBN_HOTITEMCHANGE) {
    const NMTBHOTITEM* hot = (const NMTBHOTITEM*)header;
    const char* info = Ccmd_GetInfoText(hot->idNew);
    if (info && info[0]) SysUI_StatusText(info, STATUS_DRAW_LATER);
    SysUI_StatusText(nullptr, STATUS_DRAW_NOW);
  } else if (header->code == TTN_GETDISPINFOA) {
    // The info text may be longer than the tip's own buffer: the tip shows it in place.
    NMTTDISPINFOA* tip = (NMTTDISPINFOA*)header;
    const char* info = header->idFrom ? Ccmd_GetInfoText((int)header->idFrom) : nullptr;
    if (info && info[0]) {
      // With hinst null, lpszText is taken as a string pointer and not a resource id. The text
      // must stay valid after this call returns.
      tip->hinst = nullptr;
      tip->lpszText = (char*)info;
    }
  }
  return DefaultProc(WM_NOTIFY, header->idFrom, (LPARAM)header);
}

LRESULT TGroupWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    SetupWindow();
    break;
  case WM_SIZE:
    // A minimized window has no useful client area, so the layout is left as it was.
    if (!IsIconic() && wParam != SIZE_MINIMIZED) {
      Resize();
      return 0;
    }
    break;
  case WM_PAINT: {
    LRESULT result = StandingToolWindow::WndProc(message, wParam, lParam);
    // The frame is drawn after the base class has painted, or that painting could cover it. GetDC
    // is not clipped to the update region, so the whole frame appears.
    HDC dc = GetDC(hwnd);
    PaintFrame(dc);
    ReleaseDC(hwnd, dc);
    (void)result;
    return 0;
  }
  case WM_DRAWITEM:
    EvDrawItem((const DRAWITEMSTRUCT*)lParam);
    return 1;
  // Sent once for a fixed-height owner-drawn list, while it is created; a font size of 12 gives
  // rows of 15 pixels.
  case WM_MEASUREITEM:
    ((MEASUREITEMSTRUCT*)lParam)->itemHeight = (UINT)(set.group_font_size + 3);
    return 1;
  case WM_NOTIFY:
    return Notify((NMHDR*)lParam);
  case WM_COMMAND:
    if (HIWORD(wParam) == LBN_DBLCLK) {
      EvSelDouble();
      return 0;
    }
    Ccmd_Execute(LOWORD(wParam));
    // Follows the command, which may have changed the selection or the number of groups.
    UpdateGroupEnablers();
    break;
  case WM_CTLCOLORLISTBOX:
    return (LRESULT)bgBrush;
  case WM_MOUSEWHEEL:
    Wheel_FocusElsewhere(hwnd);
    break;
  }
  return StandingToolWindow::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- TZEKGroupListBox

TZEKGroupListBox::TZEKGroupListBox(HWND parent, int x, int y, int w, int h)
    : WList(parent, ID, x, y, w, h), tempName{}, tempValid(false), tempSpacer(false) {
  // Set before Create reads the style. LBS_OWNERDRAWFIXED sends drawing to the parent's
  // WM_DRAWITEM, and LBS_NOINTEGRALHEIGHT keeps the exact height Resize asks for.
  style |= WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
}

bool TZEKGroupListBox::SetTempValues(POINT* point) {
  int rowHeight = GetItemHeight(0);
  // With rows 15 high and row 4 at the top, y = 32 gives 4 + 2 = row 6.
  int row = GetTopIndex() + (rowHeight > 0 ? point->y / rowHeight : 0);
  tempName[0] = 0;
  tempValid = false;
  tempSpacer = false;
  // The test on y is needed while the mouse is captured: -5 / 15 is 0 in integer division and
  // would pick the top row.
  if (point->y < 0 || row < 0 || row >= GetCount()) return false;
  // The row is selected even if the checks below then fail and leave the temporary values unset.
  SetSelIndex(row);
  if (groupWindow) groupWindow->curRow = row;
  Group* g = CurrentGroups();
  if (!g || row >= g->count) return false;
  snprintf(tempName, sizeof(tempName), "%s", g->entries[row].name);
  if (!tempName[0]) return false;
  tempValid = true;
  tempSpacer = g->entries[row].spacer != 0;
  return true;
}

void TZEKGroupListBox::RefreshRow(int i) {
  Group* g = CurrentGroups();
  if (g && i >= 0 && i < g->count && i < GetCount()) {
    // Deleting and inserting the row makes the list draw it anew. Deletion drops the selection, so
    // it is set again afterwards.
    DeleteString(i);
    SendMessageA(LB_INSERTSTRING, i, (LPARAM)&g->entries[i]);
  }
  SetSelIndex(i);
  if (groupWindow) {
    groupWindow->curRow = i;
    groupWindow->RedrawAll();
  }
}

LRESULT TZEKGroupListBox::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // True from button press until release or loss of capture; mouse moves select rows only in that
  // time.
  static bool mdown = false;
  // The casts to short keep the sign: a captured mouse above the list gives -5, which would
  // otherwise read as 65531.
  POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
  switch (message) {
  case WM_COMMAND:
    if (Command(LOWORD(wParam))) return 0;
    break;
  case LB_SETCURSEL:
    group_sel_index = (int)wParam;
    UpdateGroupEnablers();
    if (set.map_open && groupWindow) groupWindow->RedrawAll();
    break;
  case WM_LBUTTONDOWN:
    SetTempValues(&p);
    // Capture brings the button release here even when it happens outside the list.
    SetCapture(hwnd);
    mdown = true;
    break;
  case WM_MOUSEMOVE:
    if (mdown) SetTempValues(&p);
    break;
  case WM_LBUTTONUP:
    SetTempValues(&p);
    ReleaseCapture();
    mdown = false;
    break;
  // Another window can take the capture before the button is released; the drag must end then too.
  case WM_CAPTURECHANGED:
    mdown = false;
    break;
  case WM_RBUTTONDOWN:
    EvRButtonDown(p);
    return 0;
  }
  return WList::WndProc(message, wParam, lParam);
}
