// texcombo.cpp -- the tool-bar texture list: its owner-drawn entries and selection field, the
// choice of an entry, and the texture window's refill and selection of it.
#include "texcombo.h"
#include "texwindow.h"
#include "core/settings.h"
#include "model/map.h"
#include <cstdio>
#include <cstring>

// An owner-drawn list paints its entries from records in `items`, whose addresses are the list's
// item data. RefillToolbarList empties the list, sizes the array through ResetItems and then
// inserts; WndProc turns a new choice into EvCBNSelChange, which writes the name to the map and
// has the texture window pick it. Both sides find the list through texcombo.toolbarTextureList,
// set by the constructor and cleared by the destructor, so it is null while there is none.
texcombo_toolbar_s texcombo;

TTextureComboBox::TTextureComboBox(HWND parent_, int id_, int x_, int y_, int w, int h, unsigned limit)
    : WCombo(parent_, id_, x_, y_, w, h, (int)limit), items(new texlist_item_t[1]()), itemCount(1) {
  style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE;
  texcombo.toolbarTextureList = this;
}

TTextureComboBox::~TTextureComboBox() {
  if (texcombo.toolbarTextureList == this) texcombo.toolbarTextureList = nullptr;
  // The window may be gone before the object, so the list is emptied only while it exists.
  if (hwnd && IsWindow(hwnd)) ClearList();
  delete[] items;
}

// The list is emptied before the array goes, as its entries point into it. A count of zero or less
// still gives one blank record, so `items` is not null.
void TTextureComboBox::ResetItems(int count) {
  ClearList();
  delete[] items;
  itemCount = count > 0 ? count : 1;
  items = new texlist_item_t[itemCount]();
}

// An index outside the array set by the last ResetItems is ignored. The record must outlive the
// entry, since the list is given its address, not a copy.
void TTextureComboBox::InsertItem(int i, texInfo_t* t, bool withFolder) {
  if (i < 0 || i >= itemCount) return;
  texlist_item_t& r = items[i];
  if (t && withFolder)
    snprintf(r.name, sizeof r.name, "%s/%s", t->source_name, t->name);
  else
    snprintf(r.name, sizeof r.name, "%s", t ? t->name : "");
  r.texture = t;
  int at = (int)SendMessageA(CB_INSERTSTRING, (WPARAM)i, (LPARAM)&r);
  // A position past the end is refused, as happens after a skipped null texture: inserting at 2
  // with one entry present fails, and the entry is appended.
  if (at < 0) SendMessageA(CB_ADDSTRING, 0, (LPARAM)&r);
}

// The thumbnail of a texture at (x, y) in a square of side s, as the browser would show it.
static void DrawThumb(HDC dc, texInfo_t* t, int x, int y, int s) {
  if (!t->pixels || !t->bitmap) return;
  RECT src = {0, 0, 0, 0}, dst;
  TTextureWindow::GetTextureDisplayRects(x, y, &src, &dst, t, s, s);
  int old = SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, 0, 0, src.right, src.bottom,
                t->pixels, (const BITMAPINFO*)t->bitmap, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, old);
}

static void TextAt(HDC dc, int x, int y, const char* text) { TextOutA(dc, x, y, text, (int)strlen(text)); }

// Item data of 0 or CB_ERR is no record, so the callers get null and draw no name or thumbnail.
static texlist_item_t* Record(const DRAWITEMSTRUCT* d) {
  return d->itemData && d->itemData != (ULONG_PTR)CB_ERR ? (texlist_item_t*)d->itemData : nullptr;
}

void TTextureComboBox::EvDrawItem(unsigned, DRAWITEMSTRUCT* d) {
  if (!set.map_open) return;
  int s = set.texlist_size;
  RECT r = d->rcItem;
  RECT focus = {r.left, r.top, r.left + s, r.top + s};
  if (d->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    bool selected = (d->itemState & ODS_SELECTED) != 0;
    HDC dc = d->hDC;
    HPEN pen = CreatePen(PS_SOLID, 1, selected ? RGB(200, 192, 186) : RGB(0, 0, 0));
    // Two pixel rows are left below the fill, the last for the separator line; WM_MEASUREITEM adds
    // 2 to the thumbnail side for them.
    RECT fill = {r.left, r.top, r.right, r.bottom - 2};
    FillRect(dc, &fill, (HBRUSH)GetStockObject(selected ? BLACK_BRUSH : LTGRAY_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right, r.bottom - 1);
    texlist_item_t* rec = Record(d);
    if (rec && rec->texture) {
      texInfo_t* t = rec->texture;
      SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
      SetBkMode(dc, TRANSPARENT);
      HGDIOBJ oldFont = set.hFont10 ? SelectObject(dc, set.hFont10) : nullptr;
      DrawThumb(dc, t, r.left, r.top, s);
      TextAt(dc, r.left + s + 2, r.top, rec->name);
      char size[32];
      snprintf(size, sizeof size, "[%i x %i]", t->width, t->height);
      if (set.hFont9) SelectObject(dc, set.hFont9);
      TextAt(dc, r.left + s + 4, r.bottom - 15, size);
      if (oldFont) SelectObject(dc, oldFont);
      if (d->itemState & ODS_FOCUS) DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  } else if (d->itemAction & ODA_FOCUS) {
    // DrawFocusRect inverts the pixels, so drawing the same rectangle again removes it when the
    // focus leaves.
    DrawFocusRect(d->hDC, &focus);
  }
}

// The selection field's thumbnail is as high as the field itself, and a missing record leaves the
// field plain black.
void TTextureComboBox::EvDrawEdit(unsigned, DRAWITEMSTRUCT* d) {
  if (!set.map_open) return;
  HDC dc = d->hDC;
  RECT r = d->rcItem;
  FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
  SetTextColor(dc, RGB(255, 255, 255));
  texlist_item_t* rec = Record(d);
  if (!rec) return;
  int h = r.bottom - r.top;
  HGDIOBJ oldFont = set.hFont10 ? SelectObject(dc, set.hFont10) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  TextAt(dc, r.left + h + 2, r.top + 3, rec->name);
  if (rec->texture) DrawThumb(dc, rec->texture, r.left, r.top, h);
  if (d->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
  if (oldFont) SelectObject(dc, oldFont);
}

void TTextureComboBox::EvCBNSelChange() {
  TTextureComboBox* list = texcombo.toolbarTextureList;
  map* m = TexWin_SlotMap();
  if (!set.map_open || !texWindow || !m || !list) return;
  int k = list->GetSelIndex();
  LRESULT data = k >= 0 ? list->GetItemData(k) : CB_ERR;
  if (!data || data == CB_ERR) return;
  texlist_item_t* r = (texlist_item_t*)data;
  snprintf(m->current_texture, sizeof m->current_texture, "%s", r->texture ? r->texture->name : r->name);
  if (Game_Profile(Settings_Game()).texture_dirs) snprintf(m->current_texdir, sizeof m->current_texdir, "UNKNOWN");
  texWindow->current_index = k;
  // A list filled from a wad may have more entries than the map; the name is kept, but there is no
  // texture at k to pick.
  if (k >= m->texture_count || !m->texture_list) return;
  texInfo_t* t = m->texture_list[k];
  if (t) texWindow->SetNameText(t->name);
  texWindow->PickListed(m, k);
}

LRESULT TTextureComboBox::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      DRAWITEMSTRUCT* d = (DRAWITEMSTRUCT*)lParam;
      // ODS_COMBOBOXEDIT marks the selection field; the other draws are rows of the dropped list.
      if (d->itemState & ODS_COMBOBOXEDIT) EvDrawEdit((unsigned)wParam, d);
      else EvDrawItem((unsigned)wParam, d);
      return 1;
    }
    case WM_MEASUREITEM:
      ((MEASUREITEMSTRUCT*)lParam)->itemHeight = set.map_open ? set.texlist_size + 2 : 18;
      return 1;
    case WM_COMMAND:
      if (HIWORD(wParam) == CBN_SELCHANGE) EvCBNSelChange();
      break;
  }
  return WControl::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the texture window's side

void TTextureWindow::RefillToolbarList(texWad* w) {
  TTextureComboBox* list = texcombo.toolbarTextureList;
  if (!list) return;
  if (w) {
    int count = 0;
    // The walk skips the head and the last node, the one with no next. Counting and inserting use
    // the same condition, so the array has a record for each entry.
    if (w->head)
      for (texInfo_t* t = w->head->next; t && t->next; t = t->next) count++;
    list->ResetItems(count);
    int i = 0;
    if (w->head)
      for (texInfo_t* t = w->head->next; t && t->next; t = t->next) list->InsertItem(i++, t);
  } else {
    map* m = TexWin_SlotMap();
    int count = m && m->texture_list ? m->texture_count : 0;
    list->ResetItems(count);
    for (int i = 0; i < count; i++)
      if (m->texture_list[i])
        list->InsertItem(i, m->texture_list[i], TextureNameCollides(m->texture_list, count, i));
  }
  list->SetSelIndex(0);
}

void TTextureWindow::ToolbarSelect(int index) {
  if (texcombo.toolbarTextureList) texcombo.toolbarTextureList->SetSelIndex(index);
}

void TTextureWindow::ClearToolbarList() {
  if (!texcombo.toolbarTextureList) return;
  // The list becomes empty, with one blank record behind it.
  texcombo.toolbarTextureList->ResetItems(1);
  texcombo.toolbarTextureList->SetCaption("");
}
