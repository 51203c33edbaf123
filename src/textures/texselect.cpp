// texselect.cpp -- the texture browser's selection and mouse: the current texture in its places,
// hit tests, the selection frames, zoom, the name list, the switch to another map, the selected
// set, use counts with the frequents and the usage list.
#include "texwindow.h"
#include "core/sysui.h"
#include "texmode.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "toolkit/util.h"
#include "model/face.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "toolkit/wcontrol.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

// Keeps one current texture in step across the map record, the name list, the toolbar, the scroll
// position and the frames drawn on the window. The key shared by these paths is an index into the
// map's texture_list: hit tests and the name list produce it, and MakeCurrent, ScrollTo and Select
// consume it. A mouse press stores mouse_mode, press_source and pressed_texture, and the move and
// release handlers act on what the press left there. Use counts live in the texture records and
// are recomputed from the map's faces by CountUses, which the frequents, the used selection and
// the usage list share.
static texgrid_t GridOf(const TTextureWindow* w) {
  return texgrid_t{w->columns, w->visible_rows, w->row_count, w->top_row};
}

static texrect_t Rect(const RECT& r) { return texrect_t{r.left, r.top, r.right, r.bottom}; }

// The texture of a strip slot under the point, or null.
static texInfo_t* StripHit(const RECT& strip, texInfo_t** slots, int slotHeight, int numSlots, POINT p,
                           int* slot) {
  if (!slots) return nullptr;
  // The slot arrays are allocated with ten entries, so a larger setting is cut to ten before it
  // can index past them.
  int n = numSlots > 10 ? 10 : numSlots;
  int i = TexLayout_StripSlot(p.x, p.y, Rect(strip), slotHeight, set.show_tex_names, n);
  // The slot number goes out even when that slot holds no texture, so a caller can tell an empty
  // slot from a miss, which is negative.
  if (slot) *slot = i;
  return i >= 0 ? slots[i] : nullptr;
}

// ---------------------------------------------------------------- current texture

int TTextureWindow::IndexOf(texInfo_t* t) {
  // Compares pointers, not names, so two textures of one name keep separate indexes. The later
  // frames of an animation chain are no longer in the list and give -1.
  map* m = TexWin_SlotMap();
  if (!m || !m->texture_list || !t) return -1;
  for (int i = 0; i < m->texture_count; i++)
    if (m->texture_list[i] == t) return i;
  return -1;
}

// Passes the choice on to the map, the name list and the toolbar, but leaves current_index and the
// frames alone; the callers follow up with Select for those. The index k must be the position of t
// in the list.
void TTextureWindow::MakeCurrent(texInfo_t* t, int k) {
  map* m = TexWin_SlotMap();
  if (!t || !m) return;
  snprintf(m->current_texture, sizeof(m->current_texture), "%s", t->name);
  if (Game_Profile(Settings_Game()).texture_dirs)
    snprintf(m->current_texdir, sizeof(m->current_texdir), "%s", t->source_name);
  SetNameText(t->name);
  if (set.map_open) NewCurrentTexture(t);
  ToolbarSelect(k);
}

// Integer division turns an index into its row: texture 23 in 5 columns puts row 4 at the top.
// Zero columns, as before the first layout, give row 0.
void TTextureWindow::ScrollTo(int k) {
  top_row = columns > 0 ? k / columns : 0;
  UpdateScrollbar(true, true);
}

// The callers leave index unset before the call and read it only after a true result.
bool TTextureWindow::WasTextureClicked(POINT* p, int* index, map* m) {
  if (!m) return false;
  return TexLayout_HitCell(p->x, p->y, grid_top, cell_width, cell_height, GridOf(this), m->texture_count,
                           index);
}

// Brings the window up to date and then frames texture index. A negative index refreshes the
// strips but draws no frame and keeps current_index.
void TTextureWindow::Select(int index, bool scroll_) {
  if (!hwnd || ::IsIconic(hwnd) || !set.map_open) return;
  map* m = TexWin_SlotMap();
  if (!m || m->texture_count == 0 || !m->texture_list) return;
  if (!grid_dc || !grid_bitmap || !strip_dc || !strip_bitmap) return;
  // The row is read back from the scroll bar, so a value put into top_row beforehand is
  // overwritten here. ScrollTo therefore calls UpdateScrollbar right after setting it.
  if (index >= 0 && scroll_) {
    top_row = scroll.v.nPos;
    UpdateScrollbar(false, false);
  }
  // in_select is true just for the length of this redraw, marking it as started from here.
  // ValidateRect then drops the pending paint, since the window has just been drawn.
  if (need_redraw) {
    in_select = true;
    RedrawContents();
    in_select = false;
    ValidateRect(hwnd, nullptr);
  }
  HDC dc = GetDC(hwnd);
  // The strips are copied before any frame is drawn on the same dc; in the other order the copy
  // would paint over the frames.
  BitBlt(dc, 0, header_height, strip_rect.right, grid_top - header_height, strip_dc, 0, 0, SRCCOPY);
  SetTextColor(dc, set.color_foreground);
  SetBkColor(dc, set.color_texturewindow);
  texrect_t f;
  if (index >= 0) {
    if (TexLayout_SelectionFrame(index, grid_top, cell_width, cell_height, set.show_tex_names, GridOf(this), &f)) {
      HBRUSH brush = CreateSolidBrush(set.color_textureselection);
      RECT r = {f.left, f.top, f.right, f.bottom};
      FrameRect(dc, &r, brush);
      DeleteObject(brush);
    }
    // Must be set before SelectFF, which finds the slots to frame by comparing with current_index.
    current_index = index;
    SelectFF(dc);
  }
  ReleaseDC(hwnd, dc);
}

// Frames the slots of one strip that hold the current texture.
static void FrameStripSlots(TTextureWindow* w, HDC dc, HBRUSH brush, const RECT& strip, texInfo_t** slots,
                            int numSlots, int slotHeight) {
  for (int i = 0; i < numSlots && i < 10; i++) {
    // Matching goes by list index and not by slot number, so a texture that sits in two slots gets
    // two frames.
    if (!slots[i] || w->IndexOf(slots[i]) != w->current_index) continue;
    int left = TexLayout_SlotLeft(Rect(strip), i, slotHeight, set.show_tex_names);
    RECT r = {left, strip.top, left + slotHeight, strip.top + slotHeight};
    FrameRect(dc, &r, brush);
  }
}

void TTextureWindow::SelectFF(HDC dc) {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->frequents || !m->favorites) return;
  SetTextColor(dc, set.color_foreground);
  SetBkColor(dc, set.color_texturewindow);
  HBRUSH brush = CreateSolidBrush(set.color_textureselection);
  if (set.show_frequent) FrameStripSlots(this, dc, brush, frq_strip, m->frequents, set.tex_numfrq, set.height_frq);
  if (set.show_favorites) FrameStripSlots(this, dc, brush, fav_strip, m->favorites, set.tex_numfav, set.height_fav);
  DeleteObject(brush);
}

// ---------------------------------------------------------------- zoom and mouse

void TTextureWindow::ZoomTexture(POINT* p) {
  float z = TexLayout_Zoom(p->x, press_x);
  map* m = TexWin_SlotMap();
  // An unchanged scale needs no repaint. EvLButtonDown zeroes last_zoom so that the first call of
  // a drag gets past this test.
  if (z == last_zoom || !m || pressed_texture < 0 || pressed_texture >= m->texture_count) return;
  texInfo_t* t = m->texture_list[pressed_texture];
  if (!t) return;
  if (!t->bitmap) {
    Prompt_MessageBox(SysUI_BoxOwner(), "Empty DibInfo?", "ZEK", PROMPT_OK);
    return;
  }
  snprintf(header_text, 128, "%s %ix%i %3.1fx", t->name, t->width, t->height, z);
  RECT cr;
  GetClientRect(hwnd, &cr);
  HDC dc = GetDC(hwnd);
  // The area is cleared first because a picture that shrinks would otherwise leave the edges of
  // the larger one around it.
  RECT below = {0, header_height, cr.right, cr.bottom};
  HBRUSH brush = CreateSolidBrush(set.color_texturewindow);
  FillRect(dc, &below, brush);
  DeleteObject(brush);
  RedrawClient(dc);
  RECT line = {0, header_height, cr.right, header_height + 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNTEXT));
  if (t->pixels) {
    SetStretchBltMode(dc, COLORONCOLOR);
    // The target size is cut to whole pixels: a 64 wide texture at 2.5 is drawn 160 wide.
    StretchDIBits(dc, 0, header_height, (int)((float)t->width * z), (int)((float)t->height * z), 0, 0, t->width,
                  t->height, t->pixels, (const BITMAPINFO*)t->bitmap, DIB_RGB_COLORS, SRCCOPY);
  }
  ReleaseDC(hwnd, dc);
  last_zoom = z;
}

// The header text for a texture: directory, name and size, and a use count when asked.
static void DescribeTexture(char* out, size_t size, const texInfo_t* t, bool withCount) {
  char text[400];
  if (Game_Profile(Settings_Game()).texture_dirs)
    snprintf(text, sizeof(text), "%s%c%s %ix%i", t->source_name, '/', t->name, t->width, t->height);
  else
    snprintf(text, sizeof(text), "%s %ix%i", t->name, t->width, t->height);
  // The second print starts on the NUL of the first, so "brick 64x64" with 12 uses becomes "brick
  // 64x64 12". A count of zero adds nothing.
  if (withCount && t->use_count) {
    size_t n = strlen(text);
    snprintf(text + n, sizeof(text) - n, " %i", t->use_count);
  }
  snprintf(out, size, "%s", text);
}

// Mode 2 is a zoom drag and mode 1 a plain press being held, during which the header stays as it
// is. Only in mode 0 does the header follow the texture under the pointer.
void TTextureWindow::EvMouseMove(unsigned, POINT* p) {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m) return;
  GdiFlush();
  if (mouse_mode == 2) {
    ZoomTexture(p);
    return;
  }
  if (mouse_mode == 1) return;
  int index;
  texInfo_t* t = nullptr;
  bool counted = false;
  // grid_top divides the window: from there down lies the grid, above it the strips. Favourites
  // are tried first, and only a lookup in the frequents asks for the use count.
  if (p->y >= grid_top) {
    if (WasTextureClicked(p, &index, m)) t = m->texture_list[index];
  } else {
    if (set.show_favorites) t = StripHit(fav_strip, m->favorites, set.height_fav, set.tex_numfav, *p, nullptr);
    if (!t && set.show_frequent) {
      t = StripHit(frq_strip, m->frequents, set.height_frq, set.tex_numfrq, *p, nullptr);
      counted = true;
    }
  }
  // Over an empty place the header keeps the text of the last texture.
  if (t) DescribeTexture(header_text, 128, t, counted);
  HDC dc = GetDC(hwnd);
  RedrawClient(dc);
  ReleaseDC(hwnd, dc);
}

// Accepts a press only in mode 0. It ends in mode 1 for a plain press, in mode 2 for a shifted
// press on a texture, and stays in mode 0 when there is nothing to act on.
void TTextureWindow::EvLButtonDown(unsigned flags, POINT* p) {
  map* m = TexWin_SlotMap();
  if (mouse_mode != 0 || !set.map_open || !m) return;
  bool shift = (flags & MK_SHIFT) != 0;
  press_x = p->x;
  pressed_texture = -1;
  if (p->y >= grid_top) {
    int index;
    if (WasTextureClicked(p, &index, m)) {
      pressed_texture = index;
      if (!shift) {
        mouse_mode = 1;
        // press_source tells EvLButtonUp where the press began: 0 for the grid, 1 for the
        // favourites, 2 for the frequents. A grid press selects at once, while a strip press waits
        // for the release.
        press_source = 0;
        SetCapture(hwnd);
        if (m->texture_list[index]) {
          MakeCurrent(m->texture_list[index], index);
          Select(index, true);
        }
      }
    }
  } else {
    struct { bool shown; RECT* strip; texInfo_t** slots; int height, count, source; } strips[] = {
      {set.show_favorites != 0, &fav_strip, m->favorites, set.height_fav, set.tex_numfav, 1},
      {set.show_frequent != 0, &frq_strip, m->frequents, set.height_frq, set.tex_numfrq, 2},
    };
    for (const auto& s : strips) {
      if (!s.shown || !s.slots || !PtInRect(s.strip, *p)) continue;
      texInfo_t* t = StripHit(*s.strip, s.slots, s.height, s.count, *p, nullptr);
      // A plain press on an empty slot still captures the mouse, with pressed_texture at -1, so
      // the release checks the index before using it.
      if (t) pressed_texture = IndexOf(t);
      if (!shift) {
        mouse_mode = 1;
        press_source = s.source;
        SetCapture(hwnd);
      }
      break;
    }
  }
  if (mouse_mode == 0 && shift && pressed_texture >= 0 && pressed_texture < m->texture_count) {
    SetCapture(hwnd);
    last_zoom = 0;
    mouse_mode = 2;
    // The zoom is measured from a point 120 pixels left of the press, so that the drag can shrink
    // as well as enlarge. A press at 300 measures from 180; one at 50 measures from 0, the
    // window's edge.
    press_x = press_x - 120 < 0 ? 0 : press_x - 120;
    ZoomTexture(p);
  }
}

void TTextureWindow::EvLButtonUp(unsigned, POINT* p) {
  if (DoLButtonUp() || mouse_mode == 0) return;
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m) return;
  int slot = -1;
  texInfo_t* t = nullptr;
  bool favoritesChanged = false;
  if (press_source == 1) {
    // The slot under the pointer at release decides, so letting go outside the strip picks
    // nothing.
    t = StripHit(fav_strip, m->favorites, set.height_fav, set.tex_numfav, *p, &slot);
  } else if (press_source == 2) {
    t = StripHit(frq_strip, m->frequents, set.height_frq, set.tex_numfrq, *p, &slot);
    bool onFrequents = set.show_frequent && PtInRect(&frq_strip, *p);
    if (!t && !onFrequents && set.show_favorites && m->favorites && PtInRect(&fav_strip, *p)) {
      // A frequent texture dropped on a favourites slot takes that slot.
      int n = set.tex_numfav > 10 ? 10 : set.tex_numfav;
      // The slot is worked out from the position alone, so an empty slot takes a drop too. Slots
      // are as wide as they are high, plus 10 pixels when names are shown: at height 64 with names
      // the step is 74, and a drop 150 pixels from the left lands in slot 2.
      int i = (p->x - fav_strip.left) / (set.height_fav + 10 * set.show_tex_names);
      if (i >= 0 && i < n && pressed_texture >= 0 && pressed_texture < m->texture_count) {
        // The slot only borrows the texture, which belongs to its source, so the entry it replaces
        // is overwritten and not freed.
        m->favorites[i] = t = m->texture_list[pressed_texture];
        favoritesChanged = true;
      }
    }
  }
  if (t) {
    int k = IndexOf(t);
    if (k >= 0) {
      MakeCurrent(t, k);
      current_index = k;
      ScrollTo(k);
      if (favoritesChanged) RedrawFavorite(); else RedrawFrequent();
      Select(current_index, true);
    } else {
      pressed_texture = -1;
    }
  }
  // Repainting the whole window also removes the picture that a zoom drew over the grid.
  InvalidateRect(hwnd, nullptr, TRUE);
  // Back to mode 0, without which EvLButtonDown would ignore the next press.
  mouse_mode = 0;
  ReleaseCapture();
}

void TTextureWindow::EvLButtonDblClk(unsigned, POINT* p) {
  if (!set.map_open) return;
  RECT cr;
  GetClientRect(hwnd, &cr);
  // Only a double click in the header band resets the view; elsewhere it does nothing.
  RECT header = {0, 0, cr.right, header_height};
  if (!PtInRect(&header, *p)) return;
  ResetDefaults();
  SetEditBoxes();
}

void TTextureWindow::EvRButtonDown(unsigned flags, POINT* p) {
  if (!set.map_open) return;
  map* m = TexWin_SlotMap();
  int index;
  // With shift the click toggles the texture's place in the selected set and makes it current,
  // without opening the menu.
  if (flags & MK_SHIFT) {
    if (p->y < grid_top || !WasTextureClicked(p, &index, m) || !m->texture_list[index]) return;
    texInfo_t* t = m->texture_list[index];
    t->selected = !t->selected;
    MakeCurrent(t, index);
    Select(index, true);
    RedrawContents();
    return;
  }
  // Kept for the context menu, and null when the click hit no texture.
  right_clicked = WasTextureClicked(p, &index, m) ? m->texture_list[index] : nullptr;
  ShowContextMenu();
}

void TTextureWindow::MouseWheel(WPARAM wParam, LPARAM) {
  if (SetFocusUnderMouse(hwnd)) return;
  // The cast to short keeps the sign of the wheel step: 0xFF88 is -120, a turn towards the user.
  int delta = (short)HIWORD(wParam);
  bool ctrl = (LOWORD(wParam) & MK_CONTROL) != 0;
  if (ctrl) {
    if (delta < 0) TUButton(); else TDButton();
  } else {
    // One wheel message scrolls three lines, whatever the size of its step.
    for (int i = 0; i < 3; i++)
      ::SendMessageA(hwnd, WM_VSCROLL, delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------- the name list

// The name list's text, as many characters as a texture name holds.
static void NameListText(WCombo* list, char* out, int size) {
  out[0] = 0;
  if (list) list->GetText(out, size);
  // The cut falls on the NUL's place: with room for 16 the text keeps 15 characters. A buffer
  // shorter than the name's room is left as it is.
  int keep = TextureNameLength() - 1;
  if (keep >= 0 && keep < size) out[keep] = 0;
}

// The common end of a pick in the name list: texture k of the set becomes current.
void TTextureWindow::PickListed(map* m, int k) {
  if (k < 0 || k >= m->texture_count) return;
  texInfo_t* t = m->texture_list[k];
  if (t) {
    if (set.map_open) NewCurrentTexture(t);
    if (Game_Profile(Settings_Game()).texture_dirs)
      snprintf(m->current_texdir, sizeof(m->current_texdir), "%s", t->source_name);
    ToolbarSelect(k);
  }
  // Runs even when slot k holds no texture. Select takes current_index, so both callers set it to
  // k before they come here.
  ScrollTo(k);
  Select(current_index, true);
}

void TTextureWindow::EvCBNSelChange() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !name_list) return;
  NameListText(name_list, m->current_texture, sizeof(m->current_texture));
  current_index = name_list->GetSelIndex();
  // A placeholder that PickListed replaces with the texture's real directory; it stays when the
  // index leads to no texture.
  if (Game_Profile(Settings_Game()).texture_dirs) snprintf(m->current_texdir, sizeof(m->current_texdir), "UNKNOWN");
  PickListed(m, current_index);
}

void TTextureWindow::ChangeTexture() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !name_list) return;
  char typed[64];
  NameListText(name_list, typed, sizeof(typed));
  for (char* c = typed; *c; c++) *c = (char)toupper((unsigned char)*c);
  // A name that FindString does not know goes to the first entry that sorts at or after it: with
  // BRICK, METAL and STONE in the list, LAVA picks METAL. A name beyond the last entry falls back
  // to entry 0.
  int k = name_list->FindString(typed, 0);
  if (k < 0) {
    k = 0;
    int count = name_list->GetCount();
    for (int i = 0; i < count; i++) {
      char entry[64];
      if (name_list->GetString(entry, i) >= 0 && QCompare(typed, entry) <= 0) {
        k = i;
        break;
      }
    }
  }
  current_index = k;
  char entry[64] = "";
  name_list->GetString(entry, k);
  snprintf(m->current_texture, sizeof(m->current_texture), "%s", entry);
  // The field now shows the name of the entry picked in place of what was typed.
  name_list->SetText(entry);
  if (Game_Profile(Settings_Game()).texture_dirs) snprintf(m->current_texdir, sizeof(m->current_texdir), "UNKNOWN");
  PickListed(m, k);
}

void TTextureWindow::ClearNameList() {
  if (name_list) name_list->ClearList();
}

// The position is the texture's index in the set. EvCBNSelChange relies on this when it takes the
// list's selection as a texture index.
void TTextureWindow::InsertName(int position, const char* name) {
  if (name_list) name_list->InsertString(name, position);
}

void TTextureWindow::SetNameText(const char* name) {
  if (name_list) name_list->SetText(name);
}

// ---------------------------------------------------------------- another map

void TTextureWindow::ChangeToMap(map* m) {
  if (!m) return;
  // The pointer may lead into the set of the map being left.
  right_clicked = nullptr;
  if (!m->texture_list || m->texture_count <= 0) {
    SetWindowCaption("NO TEXTURES");
    ClearNameList();
    ClearToolbarList();
    SetNameText("");
    m->current_texture[0] = m->current_texdir[0] = 0;
    // Zeroed so that no index or row of the former map is used on an empty set.
    row_count = current_index = top_row = 0;
    return;
  }
  row_count = m->texture_count / (columns > 0 ? columns : 1);
  ResetDefaults();
  current_index = 0;
  top_row = 0;
  UpdateScrollbar(true, true);
  texInfo_t* first = m->texture_list[0];
  if (first && set.map_open) NewCurrentTexture(first);
  ClearNameList();
  RefillToolbarList(nullptr);
  for (int i = 0; i < m->texture_count; i++)
    if (m->texture_list[i]) InsertName(i, m->texture_list[i]->name);
  SetNameText(first ? first->name : "");
  ToolbarSelect(0);
  snprintf(m->current_texture, sizeof(m->current_texture), "%s", first ? first->name : "");
  if (Game_Profile(Settings_Game()).texture_dirs)
    snprintf(m->current_texdir, sizeof(m->current_texdir), "%s", first ? first->source_name : "");

  char caption[2048];
  TexSet_SourceCaption(m, caption, sizeof(caption));
  if (!caption[0]) snprintf(caption, sizeof(caption), "NO TEXTURES");
  // The map's first source becomes the current one for the browser.
  if (m->numwads > 0 && m->wads[0]) current = m->wads[0];
  SetWindowCaption(caption);

  RemoveMemDC();
  // The height must be set between dropping the old memory bitmap and building the new one. It
  // takes visible_rows more than row_count: 4 rows and 6 visible ones of 80 pixels give 800, which
  // leaves room for a last row that is only partly filled.
  grid_rect.bottom = (row_count + visible_rows) * cell_height;
  ConstructMemDC();
  RedrawContents();
}

// ---------------------------------------------------------------- the selected set

static void SetAllSelected(map* m, unsigned char on) {
  // Reaches list entries only; the later frames of a chain hang from its head and keep their own
  // flag.
  for (int i = 0; i < m->texture_count; i++)
    if (m->texture_list[i]) m->texture_list[i]->selected = on;
}

void TTextureWindow::SelectAll() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->texture_list) return;
  SetAllSelected(m, 1);
  RedrawContents();
}

void TTextureWindow::DeselectAll() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->texture_list) return;
  SetAllSelected(m, 0);
  RedrawContents();
}

// A texture name as faces match it: as many characters as a name holds, in any case.
static std::string NameKey(const char* name) {
  std::string key;
  int room = TextureNameLength();
  // The limit also ends the copy for a name that fills its field without a NUL. Set names and face
  // names must both pass through here, or the lookup in CountUses would miss.
  for (int i = 0; i < room && name[i]; i++) key += (char)tolower((unsigned char)name[i]);
  return key;
}

// Every texture's use count from the faces of the map's brush entities; the textures ordered by
// falling count into `order` (count entries).
static void CountUses(map* m, texInfo_t** order, bool progress) {
  for (int i = 0; i < m->texture_count; i++) {
    order[i] = m->texture_list[i];
    // Counts start from zero on each run, or a second run would add to the first.
    if (order[i]) order[i]->use_count = 0;
  }
  // A face counts for the first texture of the list with its name; looked up, since a big map
  // with a big wad would otherwise compare every face with every name.
  std::unordered_map<std::string, texInfo_t*> byName;
  for (int i = 0; i < m->texture_count; i++)
    if (order[i]) byName.emplace(NameKey(order[i]->name), order[i]);
  // A brush's faces mostly share one texture: a face named as the one before it takes that
  // face's texture without building and hashing its key again.
  int room = TextureNameLength();
  // Points into the face's own record, which is sound only because this loop changes no brush. A
  // name that was not found is remembered as well, through a null lastTexture.
  const char* lastName = nullptr;
  texInfo_t* lastTexture = nullptr;
  int total = m->numBrushes(), counter = 0;
  // The entity, brush and face lists are rings whose owner's own member serves as the end mark, so
  // each loop stops on coming back to it.
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    if (!e->isModifiable()) {
      if (progress) counter++;
      continue;
    }
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      counter++;
      // Reports on every fifth brush; brush 50 of 200 shows 25%. A total of zero shows 0 in place
      // of dividing by it.
      if (progress && counter % 5 == 0) {
        char text[80];
        snprintf(text, sizeof(text), "Usage [%i/%i] %i%%...", counter, total,
                 total ? (int)((float)counter * 100.0f / (float)total) : 0);
        TexWin_Status(text);
      }
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        const char* name = f->texdef.name;
        if (!lastName || strncmp(lastName, name, (size_t)room) != 0) {
          auto found = byName.find(NameKey(name));
          lastName = name;
          lastTexture = found != byName.end() ? found->second : nullptr;
        }
        if (lastTexture) lastTexture->use_count++;
      }
    }
  }
  // An exchange sort that leaves the largest remaining count at p: 2, 0, 5 becomes 5, 0, 2 and
  // then 5, 2, 0. Null entries sink to the end, and textures with equal counts may change places.
  // The time grows with the square of the texture count.
  for (int p = 0; p + 1 < m->texture_count; p++)
    for (int q = p + 1; q < m->texture_count; q++)
      if (order[q] && (!order[p] || order[q]->use_count > order[p]->use_count)) {
        texInfo_t* swap = order[p];
        order[p] = order[q];
        order[q] = swap;
      }
}

void TTextureWindow::SelectUsed() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->texture_list || m->texture_count <= 0) return;
  DeselectAll();
  texInfo_t** order = new texInfo_t*[m->texture_count];
  CountUses(m, order, true);
  // Only the counts are wanted here. They stay in the texture records, where the loop below and
  // the header text read them.
  delete[] order;
  for (int i = 0; i < m->texture_count; i++)
    if (m->texture_list[i]) m->texture_list[i]->selected = m->texture_list[i]->use_count != 0;
  RedrawContents();
}

int TTextureWindow::NumSelected() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->texture_list || m->texture_count <= 0) return 0;
  int n = 0;
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* t = m->texture_list[i];
    // A chain stands for all its frames: one selected chain of 4 and two single textures make 6.
    if (t && t->selected) n += t->anim_kind == TEX_ANIM_CHAIN ? t->frame_count : 1;
  }
  return n;
}

void TTextureWindow::CalcFrequents() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->texture_list || m->texture_count <= 0 || !m->frequents) return;
  texInfo_t** order = new texInfo_t*[m->texture_count];
  CountUses(m, order, false);
  int n = set.tex_numfrq > 10 ? 10 : set.tex_numfrq;
  // Stops at textures without uses, so with 10 slots and 3 used textures the last 7 become null.
  // Slots past n keep what they held.
  for (int i = 0; i < n; i++)
    m->frequents[i] = i < m->texture_count && order[i] && order[i]->use_count > 0 ? order[i] : nullptr;
  delete[] order;
}

void TTextureWindow::CalcUsage() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->texture_list || m->texture_count <= 0) return;
  texInfo_t** order = new texInfo_t*[m->texture_count];
  CountUses(m, order, true);
  // The heading opens the text and each used texture then adds a line, the most used first.
  SysUI_Help("Texture List", "Count\tTexture\r\n");
  for (int i = 0; i < m->texture_count; i++)
    if (order[i] && order[i]->use_count) SysUI_HelpAddF("%i\t%s\r\n", order[i]->use_count, order[i]->name);
  delete[] order;
}
