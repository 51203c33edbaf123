// texwindow.cpp -- the texture browser window: set-up, the message table, layout, the memory
// pictures and the back-buffered redraw of the grid and the favourites and frequents strips.
#include "texwindow.h"
#include "texcolor.h"
#include "core/sysui.h"
#include "toolkit/wprogram.h"
#include "model/maplist.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/face.h"
#include "model/map.h"
#include "toolkit/wcontrol.h"
#include "toolkit/wdialog.h"
#include "toolkit/wstatus.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs the browser window and paints its grid and strips by way of memory pictures. WndProc routes
// messages to handlers, and the layout functions turn settings and client size into shared fields
// that the drawing code reads. The order matters: CalcCell and CalcFF supply what CalcMetrics
// needs, and ConstructMemDC sizes its bitmaps from the results. RedrawContents then fills the grid
// and strip pictures, joins them with the header in a back buffer and copies that to the window in
// one go. Commands that change the layout update the settings and run this chain through Rebuild.
map* TexWin_SlotMap() {
  return set.map_current >= 0 && set.map_current < MAX_MAPS ? map_i[set.map_current] : nullptr;
}

static void FillColor(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void TexWin_Status(const char* text) {
  if (status) status->SetText(text, true);
}

// ---------------------------------------------------------------- window frame

void TTextureWindow::SetCaption(const char* text) {
  char title[2100];
  snprintf(title, sizeof(title), Settings_Game() == GAME_QUAKE2 ? "[Texture/QII- %s]" : "[Texture - %s]",
           text ? text : "");
  Window::SetCaption(title);
}

void TTextureWindow::SetWindowCaption(const char* text) {
  SetCaption(text);
  DoNCPaint();
}

bool TTextureWindow::CanClose() {
  if (KillAllWindows) return true;
  if (hwnd) ::ShowWindow(hwnd, SW_MINIMIZE);
  return false;
}

void TTextureWindow::SetupWindow() {
  // Deleting the old list first lets the set-up run again without leaking a control; the colour
  // map below is treated the same way.
  delete name_list;
  name_list = new WCombo(hwnd, NAME_LIST_ID, 0, 0, 120, 450, 40);
  // The style is added between construction and Create, since it has to be in place when the
  // control is made.
  name_list->style |= CBS_DROPDOWN;
  name_list->Create();
  name_list->LimitText(40);
  if (set.hFont9) name_list->SetFont(set.hFont9, 0);

  InitTextureDef();
  // The scroll bar is constructed without a window, and UpdateScrollbar applies nothing until this
  // handle is set.
  scroll.hwnd = hwnd;
  scroll.v.nMax = 0;
  scroll.v.nPage = 0;
  current_index = 0;
  delete texColorMap;
  texColorMap = new TColorMap(set.palette);
  if (set.tex_animate) StartAnimation();
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT TTextureWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: during a mouse capture a point one pixel left of the client
  // area arrives as 0xFFFF and has to become -1, not 65535.
  POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  unsigned flags = (unsigned)wParam;
  switch (message) {
  case WM_CREATE:
    SetupWindow();
    return TCWindow::WndProc(message, wParam, lParam);
  case WM_SIZE:
    // The MDI child's own size bookkeeping (maximised state) needs the message too.
    TCWindow::WndProc(message, wParam, lParam);
    // Minimising leaves metrics and memory pictures as they were, so they are not rebuilt for an
    // empty client area.
    if (wParam != SIZE_MINIMIZED) EvSize(LOWORD(lParam), HIWORD(lParam));
    return 0;
  case WM_PAINT:
    TCWindow::WndProc(message, wParam, lParam);
    Paint();
    return 0;
  // Just the header and its line are painted here. RedrawContents covers the rest, so the grid
  // does not flash to a blank background first.
  case WM_ERASEBKGND: {
    HDC dc = GetDC(hwnd);
    EvEraseBkgnd(dc);
    ReleaseDC(hwnd, dc);
    return 0;
  }
  case WM_COMMAND:
    // Ids that Command does not know return false and go on to the base class.
    if (Command(LOWORD(wParam), HIWORD(wParam))) return 0;
    return TCWindow::WndProc(message, wParam, lParam);
  case WM_TIMER:
    EvTimer((unsigned)wParam);
    return 0;
  case WM_VSCROLL:
    // No row is computed here: RedrawContents reads top_row from the scroll position.
    if (scroll.VScroll(wParam, 1)) {
      scroll.Update();
      RedrawContents();
    }
    return 0;
  case WM_MOUSEMOVE:
    if (DoMouseMove()) return 0;
    EvMouseMove(flags, &p);
    return 0;
  case WM_LBUTTONUP:
    EvLButtonUp(flags, &p);
    return 0;
  case WM_LBUTTONDBLCLK:
    EvLButtonDblClk(flags, &p);
    return 0;
  case WM_RBUTTONDOWN:
    EvRButtonDown(flags, &p);
    return 0;
  case WM_LBUTTONDOWN:
    ::SetFocus(hwnd);
    EvLButtonDown(flags, &p);
    return 0;
  case WM_MOUSEWHEEL:
    MouseWheel(wParam, lParam);
    return 0;
  }
  return TCWindow::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- layout

void TTextureWindow::CalcCell() {
  TexLayout_Cell(set.texture_width, set.texture_height, set.show_tex_names, &cell_width, &cell_height);
}

void TTextureWindow::CalcFF() {
  texstrip_settings_t s = {set.show_tex_names, set.show_favorites, set.tex_numfav, set.height_fav,
                           set.show_frequent, set.tex_numfrq, set.height_frq};
  // The strips come back in window coordinates, below the header, and grid_top is where the grid
  // starts under them. CalcMetrics depends on that value, so a change to the strip settings needs
  // this call first.
  texstrips_t strips = TexLayout_Strips(header_height, s);
  fav_strip = RECT{strips.favorites.left, strips.favorites.top, strips.favorites.right, strips.favorites.bottom};
  frq_strip = RECT{strips.frequents.left, strips.frequents.top, strips.frequents.right, strips.frequents.bottom};
  grid_top = strips.grid_top;
}

void TTextureWindow::CalcMetrics() {
  RECT cr = {0, 0, 0, 0};
  // Without a window the rectangle stays zero and the layout is still computed.
  if (hwnd) GetClientRect(hwnd, &cr);
  map* m = TexWin_SlotMap();
  // The count comes from the open map's set if that has textures, else from the current source,
  // else it is 0.
  int count = set.map_open && m && m->texture_count > 0 ? m->texture_count : current ? current->count : 0;
  texgrid_t g = TexLayout_Grid(cr.right, cr.bottom, grid_top, cell_width, cell_height, current_index, count);
  columns = g.columns;
  visible_rows = g.visible_rows;
  top_row = g.top_row;
  row_count = g.row_count;
  // The height is in pixels: with cells 80 high, 5 visible rows and 12 rows in all it is 80 * 18 =
  // 1440. The right edge later sets the width of the grid's memory picture.
  grid_rect = RECT{0, 0, cr.right, cell_height * (visible_rows + row_count + 1)};
  // This rectangle is relative to the strip picture and so starts at 0: a grid_top of 150 under a
  // header of 20 leaves a height of 130.
  strip_rect = RECT{0, 0, cr.right, grid_top - header_height};
  UpdateScrollbar(true, true);
}

void TTextureWindow::UpdateScrollbar(bool setPosition, bool apply) {
  // When all rows fit, the maximum is 0 and there is nothing to scroll.
  scroll.v.nMax = row_count <= visible_rows ? 0 : row_count;
  scroll.v.nPage = (UINT)visible_rows;
  if (setPosition) scroll.v.nPos = top_row;
  if (apply && scroll.hwnd) scroll.Update();
}

// ---------------------------------------------------------------- memory pictures

static int ClientHeight(HWND hwnd) {
  RECT cr;
  GetClientRect(hwnd, &cr);
  return cr.bottom;
}

// The handles are overwritten without being freed, so RemoveMemDC has to run first, as it does in
// Rebuild and EvSize.
void TTextureWindow::ConstructMemDC() {
  if (!hwnd) return;
  RECT cr;
  GetClientRect(hwnd, &cr);
  HDC dc = GetDC(hwnd);
  // Sizes are held to at least 1, because CreateCompatibleBitmap answers a zero size with a 1 x 1
  // monochrome bitmap.
  int gridH = cr.bottom - grid_top < 1 ? 1 : cr.bottom - grid_top;
  int gridW = grid_rect.right < 1 ? 1 : grid_rect.right;
  grid_dc = CreateCompatibleDC(dc);
  // The bitmap is made from the window's DC: a fresh memory DC holds a monochrome bitmap, and one
  // made compatible with it would have no colours.
  grid_bitmap = CreateCompatibleBitmap(dc, gridW, gridH);
  SelectObject(grid_dc, grid_bitmap);
  int stripW = strip_rect.right < 1 ? 1 : strip_rect.right;
  int stripH = strip_rect.bottom < 1 ? 1 : strip_rect.bottom;
  strip_dc = CreateCompatibleDC(dc);
  strip_bitmap = CreateCompatibleBitmap(dc, stripW, stripH);
  SelectObject(strip_dc, strip_bitmap);
  ReleaseDC(hwnd, dc);
  built_width = cr.right;
  built_height = cr.bottom;
}

void TTextureWindow::RemoveMemDC() {
  // The DCs go first, so the bitmaps are no longer selected anywhere when they are deleted.
  if (grid_dc) DeleteDC(grid_dc);
  if (strip_dc) DeleteDC(strip_dc);
  if (grid_bitmap) DeleteObject(grid_bitmap);
  if (strip_bitmap) DeleteObject(strip_bitmap);
  // The null handles are what ClearContents and RedrawContents test before they draw.
  grid_dc = strip_dc = nullptr;
  grid_bitmap = strip_bitmap = nullptr;
}

void TTextureWindow::ClearContents() {
  if (!hwnd || ::IsIconic(hwnd) || !::IsWindowVisible(hwnd)) return;
  if (!grid_dc || !grid_bitmap || !strip_dc || !strip_bitmap) return;
  int gridH = ClientHeight(hwnd) - grid_top < 1 ? 1 : ClientHeight(hwnd) - grid_top;
  FillColor(grid_dc, RECT{0, 0, grid_rect.right, gridH}, set.color_texturewindow);
  FillColor(strip_dc, strip_rect, set.color_texturewindow);
}

// Callers bring the cell size and strip positions up to date first; this recomputes just what
// depends on them and on the client size.
void TTextureWindow::Rebuild() {
  RemoveMemDC();
  CalcMetrics();
  ConstructMemDC();
  RedrawContents();
}

// ---------------------------------------------------------------- drawing

void TTextureWindow::RedrawClient(HDC dc) {
  RECT cr;
  GetClientRect(hwnd, &cr);
  RECT header = {0, 0, cr.right, header_height};
  // GetSysColorBrush returns a brush that the system owns, so it is not deleted, unlike the one in
  // FillColor.
  FillRect(dc, &header, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = set.hFont9 ? SelectObject(dc, set.hFont9) : nullptr;
  int oldMode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  // The text starts at 124 to clear the 120-pixel name list at the left edge, and at most 127
  // characters are read.
  TextOutA(dc, 124, 1, header_text, (int)strnlen(header_text, 127));
  SetBkMode(dc, oldMode);
  if (oldFont) SelectObject(dc, oldFont);
}

// The one-pixel line under the header.
static void DrawSeparator(HDC dc, int width, int y) {
  RECT line = {0, y, width, y + 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
}

void TTextureWindow::EvEraseBkgnd(HDC dc) {
  RECT cr;
  GetClientRect(hwnd, &cr);
  RedrawClient(dc);
  DrawSeparator(dc, cr.right, header_height);
}

void TTextureWindow::GetTextureDisplayRects(int x, int y, RECT* src, RECT* dst, texInfo_t* tex,
                                            int cellW, int cellH) {
  // The source's left and top are inputs; its right and bottom and the whole destination are
  // results.
  texrect_t s = {src->left, src->top, 0, 0}, d;
  TexLayout_DisplayRects(x, y, tex->width, tex->height, cellW, cellH, set.stretch_textures != 0,
                         set.nosmallstretch != 0, &s, &d);
  src->right = s.right;
  src->bottom = s.bottom;
  *dst = RECT{d.left, d.top, d.right, d.bottom};
}

// The thumbnail of a texture into a DC at (x, y), in a cell of cellW x cellH.
static void DrawThumbnail(HDC dc, texInfo_t* t, int x, int y, int cellW, int cellH) {
  RECT src = {0, 0, 0, 0}, dst;
  TTextureWindow::GetTextureDisplayRects(x, y, &src, &dst, t, cellW, cellH);
  if (!t->pixels) return;
  // The source rectangle starts at 0, 0, so its right and bottom serve directly as width and
  // height.
  StretchDIBits(dc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, 0, 0, src.right,
                src.bottom, t->pixels, (const BITMAPINFO*)t->bitmap, DIB_RGB_COLORS, SRCCOPY);
}

// One strip into the strip memory picture: its label and the textures of its slots.
static void DrawStrip(HDC dc, const RECT& strip, int header, const char* label, texInfo_t** slots,
                      int count, int slotHeight, const char* emptyMessage) {
  RECT r = strip;
  // The strip is given in window coordinates but the picture begins below the header: with a
  // header of 20, a strip at 20 moves to 0.
  OffsetRect(&r, 0, -header);
  FillColor(dc, r, set.color_texturewindow);
  HGDIOBJ oldFont = set.hFont9 ? SelectObject(dc, set.hFont9) : nullptr;
  SetTextColor(dc, set.color_foreground);
  SetBkColor(dc, set.color_texturewindow);
  TextOutA(dc, 2, r.top, label, (int)strlen(label));
  if (oldFont) SelectObject(dc, oldFont);
  // The background and label are drawn even without an open map; only the textures are left out.
  if (!set.map_open || !slots) return;
  SetStretchBltMode(dc, COLORONCOLOR);
  int n = set.show_tex_names;
  // No more than ten slots are drawn, whatever the count setting says.
  for (int i = 0; i < count && i < 10; i++) {
    texInfo_t* t = slots[i];
    // An empty slot leaves a gap, because the position depends on the slot number and not on how
    // many were drawn.
    if (!t) continue;
    if (!t->bitmap) {
      Prompt_MessageBox(SysUI_BoxOwner(), emptyMessage, "ZEK", PROMPT_OK);
      continue;
    }
    // The names setting serves as a number, 0 or 1. With slots of 64, slot 2 starts at 2 * 74 + 5
    // = 153 with names shown and at 128 without.
    int x = r.left + i * (slotHeight + 10 * n) + 5 * n;
    DrawThumbnail(dc, t, x, r.top, slotHeight, slotHeight);
  }
}

void TTextureWindow::RedrawFavorite() {
  if (!strip_dc) return;
  map* m = TexWin_SlotMap();
  DrawStrip(strip_dc, fav_strip, header_height, "Favorites", m ? m->favorites : nullptr,
            set.tex_numfav, set.height_fav, "Empty DibInfo......?");
}

void TTextureWindow::RedrawFrequent() {
  if (!strip_dc) return;
  map* m = TexWin_SlotMap();
  DrawStrip(strip_dc, frq_strip, header_height, "Frequent", m ? m->frequents : nullptr,
            set.tex_numfrq, set.height_frq, "Empty DibInfo...?");
}

// The thumbnails of the visible rows (and the one cut off below them) into the grid picture.
void TTextureWindow::DrawCells(map* m) {
  int n = set.show_tex_names;
  int k = 0;
  // Rows above the view are walked as well, since k has to count past their textures to reach the
  // first visible one.
  for (int r = 0; r <= row_count && k < m->texture_count; r++) {
    for (int c = 0; c < columns && k < m->texture_count; c++, k++) {
      // With top_row 3 and 4 visible rows this draws rows 3 to 7, the last being the partly
      // visible one.
      if (r < top_row || r > top_row + visible_rows) continue;
      texInfo_t* t = m->texture_list[k];
      if (!t || !t->bitmap) continue;
      int x = c * cell_width + 5 * n, y = (r - top_row) * cell_height;
      DrawThumbnail(grid_dc, t, x, y, set.texture_width, set.texture_height);
      if (n) {
        char shown[64], label[96];
        TexLayout_Label(t->name, t->anim_kind, t->kind, shown, sizeof(shown));
        TextureListName(m->texture_list, m->texture_count, k, shown, label, sizeof(label));
        // These colours are set before SaveDC, so RestoreDC brings them back along with the old
        // clip region. That is why both are reset by hand below; otherwise they would carry over
        // to the next label.
        if (t->anim_kind != TEX_ANIM_NONE) SetTextColor(grid_dc, RGB(255, 255, 0));
        if (t->selected) SetBkColor(grid_dc, RGB(192, 192, 192));
        // A long name is cut at its cell, so it never runs into the next cell's name.
        int bottom = (r - top_row + 1) * cell_height, ty = bottom - 14 + 1;
        int saved = SaveDC(grid_dc);
        IntersectClipRect(grid_dc, x, ty, (c + 1) * cell_width, bottom);
        TextOutA(grid_dc, x, ty, label, (int)strlen(label));
        RestoreDC(grid_dc, saved);
        SetTextColor(grid_dc, set.color_foreground);
        SetBkColor(grid_dc, set.color_texturewindow);
      } else if (t->selected) {
        // With names hidden there is no label to shade, so a 3 x 3 pixel mark in the thumbnail's
        // corner shows the selection.
        FillColor(grid_dc, RECT{x + 1, y + 1, x + 4, y + 4}, set.color_selectedtexture);
      }
    }
  }
}

void TTextureWindow::RedrawContents() {
  if (!hwnd || !IsVisible() || !set.map_open) return;
  if (!grid_dc || !grid_bitmap || !strip_dc || !strip_bitmap) return;
  map* m = TexWin_SlotMap();
  if (!m) return;
  GdiFlush();

  RECT cr;
  GetClientRect(hwnd, &cr);
  HDC dc = GetDC(hwnd);
  HDC back = CreateCompatibleDC(dc);
  // The whole picture is composed off screen, so the window changes in a single copy and does not
  // flicker.
  HBITMAP backBitmap = CreateCompatibleBitmap(dc, cr.right < 1 ? 1 : cr.right, cr.bottom < 1 ? 1 : cr.bottom);
  HGDIOBJ oldBack = SelectObject(back, backBitmap);
  FillColor(back, cr, set.color_texturewindow);
  RedrawClient(back);
  DrawSeparator(back, cr.right, header_height);

  HGDIOBJ oldGridFont = set.hFont9 ? SelectObject(grid_dc, set.hFont9) : nullptr;
  SetTextColor(grid_dc, set.color_foreground);
  SetBkColor(grid_dc, set.color_texturewindow);
  HGDIOBJ oldStripFont = set.hFont9 ? SelectObject(strip_dc, set.hFont9) : nullptr;
  SetBkColor(strip_dc, set.color_texturewindow);
  // The scroll bar decides the first row, so code that scrolls has to change its position and not
  // top_row, which is overwritten here.
  top_row = scroll.v.nPos;
  ClearContents();
  SetStretchBltMode(grid_dc, COLORONCOLOR);
  SetStretchBltMode(strip_dc, COLORONCOLOR);
  if (m->texture_list) DrawCells(m);
  if (oldGridFont) SelectObject(grid_dc, oldGridFont);
  if (oldStripFont) SelectObject(strip_dc, oldStripFont);
  if (set.show_favorites) RedrawFavorite();
  if (set.show_frequent) RedrawFrequent();

  int gridH = cr.bottom - grid_top < 1 ? 1 : cr.bottom - grid_top;
  BitBlt(back, 0, grid_top, grid_rect.right, gridH, grid_dc, 0, 0, SRCCOPY);
  BitBlt(back, 0, header_height, strip_rect.right, grid_top - header_height, strip_dc, 0, 0, SRCCOPY);
  BitBlt(dc, 0, 0, cr.right, cr.bottom, back, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
  // Select follows the copy to the window and can itself ask for a full redraw; in_select keeps
  // the two from calling each other without end.
  if (!in_select) Select(current_index, true);
  // A bitmap cannot be deleted while it is selected into a DC, so the original goes back in first.
  SelectObject(back, oldBack);
  DeleteObject(backBitmap);
  DeleteDC(back);
}

void TTextureWindow::Paint() {
  if (!IsVisible()) return;
  RedrawContents();
  // The redraw has just been done, so Select is told that none is due; the flag is set again for
  // later calls.
  need_redraw = false;
  Select(current_index, false);
  need_redraw = true;
  // Without this the area would stay invalid and Windows would keep sending WM_PAINT.
  ValidateRect(hwnd, nullptr);
}

void TTextureWindow::EvSize(int width, int height) {
  if (!::IsIconic(hwnd)) {
    CalcMetrics();
    // The memory pictures are replaced only when the client size differs from the one they were
    // built for; the redraw and selection follow in either case.
    if (width != built_width || height != built_height) {
      RemoveMemDC();
      ConstructMemDC();
      built_width = width;
      built_height = height;
    }
    RedrawContents();
    Select(current_index, true);
  }
  ValidateRect(hwnd, nullptr);
}

void TTextureWindow::PreviewTexture(texInfo_t* t) {
  if (!hwnd || !t || !t->bitmap || !t->pixels) return;
  HDC dc = GetDC(hwnd);
  SetStretchBltMode(dc, COLORONCOLOR);
  // This draws straight to the window at full size, not to the memory pictures, so the next redraw
  // covers it.
  StretchDIBits(dc, 0, 0, t->width, t->height, 0, 0, t->width, t->height, t->pixels,
                (const BITMAPINFO*)t->bitmap, DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

// ---------------------------------------------------------------- layout commands

void TTextureWindow::ToggleNames() {
  set.show_tex_names = !set.show_tex_names;
  // Names affect both the cell size and the strips, so both are recomputed; the two strip commands
  // below need CalcFF alone.
  CalcCell();
  CalcFF();
  Rebuild();
}

void TTextureWindow::ToggleFav() {
  set.show_favorites = !set.show_favorites;
  CalcFF();
  Rebuild();
}

void TTextureWindow::ToggleFrq() {
  set.show_frequent = !set.show_frequent;
  CalcFF();
  Rebuild();
}

void TTextureWindow::ToggleStretch() {
  set.stretch_textures = !set.stretch_textures;
  // Stretching changes how a thumbnail sits in its cell but not the cell itself, so the memory
  // pictures can stay.
  RedrawContents();
}

void TTextureWindow::TDButton() {
  // Both sides have to be above 11, so the smallest result of a step is 12 - 4 = 8.
  if (set.texture_width > 11 && set.texture_height > 11) {
    set.texture_width -= 4;
    set.texture_height -= 4;
  }
  // The size is remembered so that ToggleSmalls can return to it.
  normal_width = set.texture_width;
  normal_height = set.texture_height;
  CalcCell();
  Rebuild();
}

void TTextureWindow::TUButton() {
  // The largest result is 252 + 4 = 256, the same upper limit that SetWH accepts.
  if (set.texture_width <= 252 && set.texture_height <= 252) {
    set.texture_width += 4;
    set.texture_height += 4;
  }
  normal_width = set.texture_width;
  normal_height = set.texture_height;
  CalcCell();
  Rebuild();
}

void TTextureWindow::SetWH() {
  if (!set.map_open) return;
  char buffer[32];
  // The dialog offers the larger side, since the answer sets both sides to one value.
  snprintf(buffer, sizeof(buffer), "%i",
           set.texture_width > set.texture_height ? set.texture_width : set.texture_height);
  InputDialog dialog(hwnd, "Change Texture Size...", "New Texture Width/Height [4 - 256] ? ", buffer,
                     sizeof(buffer));
  if (dialog.Execute() != IDOK) return;
  int v = atoi(buffer);
  // atoi gives 0 for text that is no number, so such input is turned away here and the size stays
  // unchanged.
  if (v < 4 || v > 256) return;
  set.texture_width = set.texture_height = v;
  CalcCell();
  Rebuild();
}

void TTextureWindow::ToggleSmalls() {
  if (!set.map_open) return;
  small_thumbs = !small_thumbs;
  if (small_thumbs) {
    set.texture_width = set.tex_small_width;
    set.texture_height = set.tex_small_height;
    // The names setting is saved before it is cleared, so that leaving the small view can restore
    // it.
    saved_names = set.show_tex_names;
    set.show_tex_names = 0;
  } else {
    set.texture_width = normal_width;
    set.texture_height = normal_height;
    set.show_tex_names = saved_names;
  }
  CalcCell();
  Rebuild();
}
