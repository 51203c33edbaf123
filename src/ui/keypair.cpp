// keypair.cpp -- the entity window: the class combo with its help, the key/value list, the
// spawnflag grid, the angle compass, the colour button and Make Entity. Every edit of the entity
// takes an undo record of the map and marks it modified, so closing the map asks about it.
#include "keypair.h"
#include "entityui.h"
#include "help.h"
#include "kpdlg.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/eclass.h"
#include "model/map.h"
#include "toolkit/wprofile.h"
#include "toolkit/wutil.h"
#include <cctype>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Shows the current entity of the open map and turns clicks, typed pairs and menu picks into edits
// of it. WndProc hands each command to a handler; key edits go through BeginEdit, and drawSelf
// then rebuilds the flag boxes, the pair list and the class line from the entity. A pair from the
// dialog travels in `kpxfer` to acceptPair, which cleans it and passes it to GivePair. The chosen
// class is kept as an index into `entity_classes_i`, which relies on the combo's lines standing in
// table order.
EntityView* kpWindow = nullptr;
TKPTransferBuffer kpxfer;
// The pair under the last right click that hit a line, or the one deleted last; the list's menu
// commands work on it.
char tempKey[KP_KEY_SIZE], tempValue[KP_VALUE_SIZE];
// The pair accepted last from the dialog, which the menu's last entry sets again.
char lastKey[KP_KEY_SIZE], lastValue[KP_VALUE_SIZE];

namespace {

// Indexed by button id from KP_ID_ANGLE_0, in the order of the compass ids: 422 gives 0, 423 gives
// 45, up to 429 for 315. Then Up, 430, gives -1 and Dn, 431, gives -2.
const int angle_values[10] = {0, 45, 90, 135, 180, 225, 270, 315, -1, -2};
// Names for boxes 9 to 12, which are bits 8 to 11, values 256 to 2048.
const char* const quake_flag_labels[] = {"!easy", "!norm", "!hard", "!dm"};
// Names for boxes 9 to 18, bits 8 to 17. There must be one for each box above 8 in the 18-box grid
// that buildFlags makes.
const char* const hexen_flag_labels[] = {"!paladin", "!crusader", "!necromancer", "!assassin", "!easy",
                                         "!medium", "!hard", "!dm", "!co-op", "!single"};

// Null gives an empty string; a longer text is cut to size - 1 characters and still terminated.
void CopyBounded(char* to, size_t size, const char* from) { snprintf(to, size, "%s", from ? from : ""); }

void EmptyTransfer() {
  kpxfer.kpKey[0] = kpxfer.kpValue[0] = 0;
  kpxfer.applyToAll = 0;
}

// The current entity of the open map, the world when none is current.
Entity* CurrentEntity() {
  map* m = OpenMap();
  if (!m) return nullptr;
  // The fallback is written into the map, not just returned, so asking for the entity can change
  // which one is current.
  if (!m->currentEntity()) m->current_entity = m->world;
  return m->currentEntity();
}

// The entity about to be edited: the map keeps the state before the edit for undo and counts as
// changed. Null without a map.
Entity* BeginEdit(const char* label) {
  map* m = OpenMap();
  Entity* e = CurrentEntity();
  // Tested before the save, so without an entity no undo record is made and the map is not marked.
  if (!e) return nullptr;
  m->saveForUndo(label, UNDO_MODE_WHOLE_MAP);
  m->modified = 1;
  return e;
}

void Redraw() {
  if (kpWindow) kpWindow->drawSelf();
}

// A pair the user gives, set on the current entity (and on the selected ones when asked) with an
// undo record. An origin moves a point entity's box, so one that is not three numbers is refused
// with a word before anything changes.
void GivePair(const char* label, const char* key, const char* value, bool toAll) {
  float typed[3];
  if (!strcmp(key, "origin") && !Entity::ReadOrigin(value, typed)) {
    Prompt_MessageBox(nullptr, "An origin is three numbers: x y z", "ZEK - Entity Key", PROMPT_OK | PROMPT_ICONWARNING);
    return;
  }
  Entity* e = BeginEdit(label);
  if (!e) return;
  if (toAll) OpenMap()->GlobalSetKey(key, value);
  e->editKey(key, value);
  set.redraw_xy = set.redraw_3d = 1;
}

}  // namespace

// ==========================================================================
// The key/value list
// ==========================================================================

int KPList_MenuItems(const char* hitKey, const char* hitValue, const char* clipKey, const char* clipValue,
                     const char* last, const char* lastV, kpmenu_item_t* out, int max) {
  // Returns the number of items written, at most `max`; further ones are dropped. Id 0 means a
  // separator. A null `hitKey` says that no line was hit, which leaves out Edit and greys Cut and
  // Copy. The menu has nine items with a hit and seven without.
  int n = 0;
  auto add = [&](int id, bool grey, const char* format, const char* k, const char* v) {
    if (n >= max) return;
    kpmenu_item_t& item = out[n++];
    item.id = id;
    item.grey = grey;
    snprintf(item.text, sizeof(item.text), format, k ? k : "", v ? v : "");
  };
  bool hit = hitKey != nullptr;
  bool clip = clipKey && *clipKey;
  add(KPL_ADD, false, "Add Keypair...", "", "");
  if (hit) {
    add(KPL_EDIT, false, "Edit\t\"%s\" - \"%s\"", hitKey, hitValue);
    add(0, false, "", "", "");
  }
  // The plain labels hold no %s, and snprintf ignores the arguments left over.
  add(KPL_CUT, !hit, hit ? "Cut\t\"%s\" - \"%s\"" : "Cut", hitKey, hitValue);
  add(KPL_COPY, !hit, hit ? "Copy\t\"%s\" - \"%s\"" : "Copy", hitKey, hitValue);
  add(KPL_PASTE, !clip, clip ? "Paste\t\"%s\" - \"%s\"" : "Paste", clipKey, clipValue);
  add(KPL_CLEAR, !clip, clip ? "Clear\t\"%s\" - \"%s\"" : "Clear", clipKey, clipValue);
  add(0, false, "", "", "");
  bool haveLast = last && *last;
  add(KPL_LAST, !haveLast, haveLast ? "Paste\t\"%s\" - \"%s\"" : "Last", last, lastV);
  return n;
}

TZEKListBox::TZEKListBox(HWND parent_, int id_, int x_, int y_, int w, int h) : WList(parent_, id_, x_, y_, w, h) {
  clipKey[0] = clipValue[0] = 0;
  // These two pairs are globals, not members, so making a list box also forgets what was picked
  // and accepted before.
  tempKey[0] = tempValue[0] = 0;
  lastKey[0] = lastValue[0] = 0;
}

bool TZEKListBox::SetTempValues(int y) {
  int height = GetItemHeight(0);
  // Guards the division below against a zero or failed height.
  if (height <= 0) return false;
  int index = GetTopIndex() + y / height;
  if (index < 0 || index >= GetCount()) return false;
  SetSelIndex(index);
  // The list's line number serves as the pair's position, since drawSelf adds the lines in the
  // order of the entity's pairs.
  keypair_s* p = EntityView::PairAt(index);
  if (!p) return false;
  // Copied rather than pointed to, because the menu's commands come later and an edit can remove
  // the pair.
  CopyBounded(tempKey, sizeof(tempKey), p->key);
  CopyBounded(tempValue, sizeof(tempValue), p->value);
  return true;
}

LRESULT TZEKListBox::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RBUTTONDOWN && set.map_open) {
    bool hit = SetTempValues((short)HIWORD(lParam));
    kpmenu_item_t items[12];
    // After a miss tempKey may still hold an older pair, so null is passed in its place.
    int n = KPList_MenuItems(hit ? tempKey : nullptr, tempValue, clipKey, clipValue, lastKey, lastValue, items, 12);
    Popup menu;
    for (int i = 0; i < n; i++) {
      if (!items[i].id) {
        menu.Separator();
        continue;
      }
      // Gray comes before the Add it applies to.
      if (items[i].grey) menu.Gray();
      menu.Add(items[i].text, items[i].id, false);
    }
    // The menu belongs to this window, so a pick arrives in the WM_COMMAND branch below.
    menu.Show(hwnd);
  } else if (message == WM_COMMAND) {
    switch (LOWORD(wParam)) {
    case KPL_CUT: Cut(); return 0;
    case KPL_COPY: Copy(); return 0;
    case KPL_PASTE: Paste(); return 0;
    case KPL_CLEAR: Clear(); return 0;
    case KPL_LAST: Last(); return 0;
    case KPL_EDIT: Edit(); return 0;
    case KPL_ADD: Add(); return 0;
    default: break;
    }
  }
  return WList::WndProc(message, wParam, lParam);
}

void TZEKListBox::Cut() {
  if (!*tempKey || !*tempValue) return;
  Copy();
  Entity* e = CurrentEntity();
  // The temp pair may be older than the entity's present state. Looking for the key first avoids
  // an undo record for a cut that removes nothing; it also shows that there is an entity, so
  // BeginEdit does not return null.
  if (!e || !*e->valueForQKey(tempKey)) return;
  BeginEdit("Cut Key")->removeKeyPair(tempKey);
  Redraw();
}

void TZEKListBox::Copy() {
  // A pair with an empty value is not taken, and the clipboard keeps what it had.
  if (!*tempKey || !*tempValue) return;
  CopyBounded(clipKey, sizeof(clipKey), tempKey);
  CopyBounded(clipValue, sizeof(clipValue), tempValue);
}

void TZEKListBox::Paste() {
  if (!*clipKey || !*clipValue) return;
  GivePair("Paste Key", clipKey, clipValue, false);
  Redraw();
}

void TZEKListBox::Clear() { clipKey[0] = clipValue[0] = 0; }

void TZEKListBox::Last() {
  if (!*lastKey || !*lastValue) return;
  GivePair("Paste Key", lastKey, lastValue, false);
  Redraw();
}

void TZEKListBox::Edit() {
  if (!*tempKey) return;
  CopyBounded(kpxfer.kpKey, sizeof(kpxfer.kpKey), tempKey);
  CopyBounded(kpxfer.kpValue, sizeof(kpxfer.kpValue), tempValue);
  kpxfer.applyToAll = 0;
  TKPDlg dialog(nullptr, &kpxfer, 1);
  // Cancel leaves the entity alone; on OK acceptPair reads the pair back from the transfer buffer.
  if (dialog.Execute() == IDOK && kpWindow) kpWindow->acceptPair();
}

void TZEKListBox::Add() {
  if (kpWindow) kpWindow->addPair();
}

// ==========================================================================
// The class list
// ==========================================================================

TClassCombo::TClassCombo(HWND parent_, int id_, int x_, int y_, int w, int h) : WCombo(parent_, id_, x_, y_, w, h, 0) {}

// The owner hears of a pick made by the keys as of one made in the list.
void TClassCombo::Picked(int index) {
  // Windows sends no CBN_SELCHANGE for a selection set from code, so the notice is sent by hand,
  // with the id in the low word and the code in the high word as WndProc of the owner reads them.
  SetSelIndex(index);
  ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)hwnd);
}

LRESULT TClassCombo::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  bool open = SendMessageA(CB_GETDROPPEDSTATE, 0, 0) != 0;
  // Escape closes the open list and goes back to the line in `openedAt`; a negative value means
  // there is none to return to.
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE && open) {
    SendMessageA(CB_SHOWDROPDOWN, FALSE, 0);
    if (openedAt >= 0) Picked(openedAt);
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_TAB) {
    if (open) {
      SendMessageA(CB_SHOWDROPDOWN, FALSE, 0);
      // Tab takes the line now selected in the open list and reports it before the focus moves on.
      Picked(GetSelIndex());
    }
    if (next) ::SetFocus(next);
    return 0;
  }
  // Characters typed in quick succession form a prefix: l, then i, looks for the first line
  // starting with "li". Space and control characters are left to the base class.
  if (message == WM_CHAR && wParam > ' ' && wParam < 0x7F) {
    DWORD now = (DWORD)GetMessageTime();
    size_t length = strlen(typed);
    // The prefix starts anew when nothing was typed before, after a pause longer than TYPING_MS,
    // or when the buffer has no room for one more character and the terminator. The unsigned
    // difference stays right when the message clock wraps: 5 - 0xFFFFFFFB is 10.
    if (!typedAt || now - typedAt > TYPING_MS || length + 1 >= sizeof typed) length = 0;
    typed[length] = (char)wParam;
    typed[length + 1] = 0;
    typedAt = now;
    int found = FindString(typed, -1);
    // A longer prefix that still finds the same line is not reported again.
    if (found >= 0 && found != GetSelIndex()) Picked(found);
    return 0;
  }
  return WCombo::WndProc(message, wParam, lParam);
}

// ==========================================================================
// The window
// ==========================================================================

EntityView::EntityView(HWND parent_, const char* caption_)
    : StandingToolWindow(parent_, caption_, "Entity", true), mode(Settings_Game()), flagX(2), flagY(0),
      makeButton(nullptr), classCombo(nullptr), comment(nullptr), helpButton(nullptr), pairList(nullptr),
      current(nullptr), flags(nullptr), flagCount(0), addButton(nullptr), deleteButton(nullptr),
      colorButton(nullptr), angleButtons{}, clientWidth(0), clientHeight(0), selectedClass(0) {
  width = 250;
  height = 200;
  // The lower limit is written back to the settings, so the layout and the flag boxes, which are B
  // - 2 high, use it too.
  if (set.entity_button_size < 9) set.entity_button_size = 9;
  fontA = GetFont("arial", -set.entity_font_size, 0, 400);
  // Two units smaller than fontA: a size of 14 gives -14 and -12. It is used for the angle buttons
  // and flag boxes.
  fontB = GetFont("arial", 2 - set.entity_font_size, 0, 400);
}

EntityView::~EntityView() {
  RemoveFlags();
  for (WControl* c : std::initializer_list<WControl*>{makeButton, classCombo, comment, helpButton, pairList,
                                                       current, addButton, deleteButton, colorButton})
    delete c;
  for (WButton* b : angleButtons) delete b;
  // The window owns the class list. The pointer is cleared because the lookups here test it for
  // null.
  delete entity_classes_i;
  entity_classes_i = nullptr;
  // The fonts go last, after the controls that were drawn with them.
  if (fontA) DeleteObject(fontA);
  if (fontB) DeleteObject(fontB);
}

template <class T> static T* MadeInFont(T* control, HFONT font) {
  // The font can only be given to a window that exists, so Create comes first. Style bits must be
  // set before this call.
  control->Create();
  control->SetFont(font, 0);
  return control;
}

void EntityView::SetupWindow() {
  const int W = set.entity_window_width, B = set.entity_button_size, T = set.entity_comment_size,
            K = set.entity_keypair_size;
  EmptyTransfer();
  RECT r;
  GetClientRect(hwnd, &r);
  clientWidth = r.right;
  clientHeight = r.bottom;
  const int H = clientHeight;

  // A combo's height includes its dropped list: a client area at least 311 high gives H - 10, a
  // lower one a fixed 300.
  classCombo = new TClassCombo(hwnd, KP_ID_CLASSES, 2, 2, W - 14, H >= 311 ? H - 10 : 300);
  classCombo->style |= CBS_DROPDOWNLIST;
  MadeInFont(classCombo, fontA);
  ::SetFocus(classCombo->hwnd);
  helpButton = MadeInFont(new WButton(hwnd, KP_ID_HELP, "?", W - 10, 2, 16, 22), fontA);
  if (set.entity_inline_help) {
    comment = new WEdit(hwnd, KP_ID_COMMENT, "", 2, B + 13, W, T, 0, true);
    // Added before MadeInFont, which creates the window with the style it then has.
    comment->style |= ES_READONLY;
    MadeInFont(comment, fontA);
  }
  // Top of the pair list. With B 20 and T 60 it is 98 below the inline help, or 33 without it.
  const int L = set.entity_inline_help ? B + 13 + T + 5 : B + 13;
  pairList = MadeInFont(new TZEKListBox(hwnd, KP_ID_PAIRS, 2, L, W - 14, K), fontA);
  // Where Tab in the class combo moves the focus.
  classCombo->next = pairList->hwnd;
  addButton = MadeInFont(new WButton(hwnd, KP_ID_ADD, "+", W - 10, L, 14, 14), fontA);
  deleteButton = MadeInFont(new WButton(hwnd, KP_ID_DELETE, "-", W - 10, L + 16, 14, 14), fontA);

  // R0, R1 and R2 are the tops of three button rows and F is a button's width. With L 33, K 100
  // and B 20 they are 125, 145 and 165, and F is 32, so the fourth column starts at 3 * 32 + 2 =
  // 98.
  const int R0 = L + K - 8, R1 = R0 + B, R2 = R1 + B, F = 3 * B / 2 + 2;
  struct compass_t {
    int id;
    const char* text;
    int column, y;
  } const compass[] = {{425, "135", 0, R0}, {424, "90", 1, R0},  {423, "45", 2, R0},  {430, "Up", 3, R0},
                       {426, "180", 0, R1}, {433, "Clr", 1, R1}, {422, "0", 2, R1},   {427, "225", 0, R2},
                       {428, "270", 1, R2}, {429, "315", 2, R2}, {431, "Dn", 3, R2}};
  for (const compass_t& c : compass) {
    WButton* b = new WButton(hwnd, c.id, c.text, c.column * F + 2, c.y, F, B);
    // The colour button sits in the middle of the compass, but its id lies outside the ten angle
    // ids and must not index angleButtons.
    if (c.id == KP_ID_COLOR) colorButton = MadeInFont(b, fontA);
    else angleButtons[c.id - KP_ID_ANGLE_0] = MadeInFont(b, fontB);
  }
  makeButton = MadeInFont(new WButton(hwnd, KP_ID_MAKE, "Make Entity", 4 * F + 7, R0, W - 4 * F - 5, B + 1), fontA);
  current = MadeInFont(new WStatic(hwnd, KP_ID_CURRENT, "Current:", 4 * F + 7, R0 + B + 1, W - 4 * F - 5, 2 * B - 1), fontA);
  flagX = 2;
  flagY = R0 + 3 * B + 5;
  // Needs flagX and flagY for the grid, and fills the class combo. That is why it follows the
  // layout and comes before the first class is selected.
  SwitchMode(mode);
  selectClass("worldspawn");
}

// ==========================================================================
// Spawnflag grid
// ==========================================================================

void EntityView::RemoveFlags() {
  if (!flags) return;
  for (int i = 0; i < flagCount; i++) {
    // Destroyed while the wrapper still holds the handle.
    if (flags[i] && flags[i]->hwnd) DestroyWindow(flags[i]->hwnd);
    delete flags[i];
  }
  delete[] flags;
  // With null and zero, a second call does nothing and loops over the boxes run no rounds.
  flags = nullptr;
  flagCount = 0;
}

// Box n (from 1) stands for bit n - 1 and fills the grid column by column.
void EntityView::buildFlags() {
  // Six rows give 18 boxes, four give 12, always in three columns.
  const int rows = mode == GAME_HEXEN2 ? 6 : 4, B = set.entity_button_size, CW = set.entity_window_width / 3;
  flagCount = rows * 3;
  // The parentheses set the pointers to null, which RemoveFlags tests for.
  flags = new WCheck*[flagCount]();
  for (int n = 1; n <= flagCount; n++) {
    char label[32];
    if (n > 8 && mode == GAME_HEXEN2) CopyBounded(label, sizeof(label), hexen_flag_labels[n - 9]);
    else if (n > 8) CopyBounded(label, sizeof(label), quake_flag_labels[n - 9]);
    else snprintf(label, sizeof(label), " - %d -", n);
    // Box 9, bit 8, lands in row 0 of column 2 with four rows, and in row 2 of column 1 with six.
    int row = (n - 1) % rows, column = (n - 1) / rows;
    flags[n - 1] = MadeInFont(new WCheck(hwnd, KP_ID_FLAG_1 + n - 1, label, flagX + column * CW, flagY + row * B, CW, B - 2),
                        fontB);
  }
}

void EntityView::SwitchMode(game_id_t newMode) {
  static const char* const captions[GAME_COUNT] = {"Entities - Quake", "Entities - Hexen II", "Entities - Quake II"};
  // The old boxes go before `mode` changes and buildFlags overwrites the pointer and count that
  // RemoveFlags needs.
  RemoveFlags();
  mode = newMode;
  SetCaption(captions[mode]);
  buildFlags();
  fillMatrix();
  // Forced, since fillMatrix has just emptied the combo and even the world's class has to be
  // selected again.
  if (set.map_open) newCurrentEntity(true);
  InvalidateRect(hwnd, nullptr, TRUE);
  PaintCaption(true);
}

void EntityView::fillMatrix() {
  if (!classCombo) return;
  classCombo->ClearList();
  if (!entity_classes_i) return;
  // Added in table order, because EvCBNSelChange uses the line number as the index into the table.
  for (int i = 0; i < entity_classes_i->count; i++) classCombo->AddString(entity_classes_i->table[i]->classname);
}

// A click turns over the current entity's bit of the box, whatever the boxes showed: the key
// may have changed under them. Bits the grid does not show are kept: a map or the game code may
// have set them.
void EntityView::setFlag(int bit) {
  EmptyTransfer();
  Entity* e = BeginEdit("Entity Flags");
  if (!e) return;
  // A missing key reads as 0. With spawnflags 5, bit 2 gives 5 ^ 4 = 1 and bit 8 gives 5 ^ 256 =
  // 261. When the result is 0 the key is removed instead of being stored as "0".
  unsigned value = (unsigned)atoi(e->valueForQKey("spawnflags")) ^ (1u << bit);
  if (value) {
    char text[16];
    snprintf(text, sizeof(text), "%i", (int)value);
    e->setKey("spawnflags", text);
  } else if (*e->valueForQKey("spawnflags")) {
    e->removeKeyPair("spawnflags");
  }
  drawSelf();
  set.redraw_xy = 1;
  SysUI_ShowFrame("Entity flags updated...", true);
}

// The boxes show the entity: its class's flag names and its spawnflags.
void EntityView::showFlags(Entity* e) {
  EntityClass* ec = entity_classes_i ? entity_classes_i->classForName(e->classname) : nullptr;
  unsigned spawnflags = (unsigned)atoi(e->valueForQKey("spawnflags"));
  for (int b = 0; b < flagCount; b++) {
    // Only the first MAX_FLAG_NAMES boxes take names from the class, blank when it is unknown;
    // those above keep the labels from buildFlags.
    if (b < MAX_FLAG_NAMES) {
      char label[32];
      CopyBounded(label, sizeof(label), ec ? ec->flagnames[b] : "");
      // The cast matters: tolower is undefined for negative char values.
      for (char* c = label; *c; c++) *c = (char)tolower((unsigned char)*c);
      flags[b]->SetCaption(label);
    }
    flags[b]->SetCheck((spawnflags >> b) & 1);
  }
}

// ==========================================================================
// The current entity
// ==========================================================================

void EntityView::newCurrentEntity(bool force) {
  map* m = OpenMap();
  if (!m) return;
  if (!m->currentEntity()) m->current_entity = m->world;
  Entity* e = m->currentEntity();
  if (!e) return;
  // When the world is current and nothing forces it, the class picked in the combo stays selected.
  if (e != m->world || force) selectClass(e->classname);
  drawSelf();
}

keypair_s* EntityView::PairAt(int index) {
  Entity* e = CurrentEntity();
  // A list without a selection gives -1, which ends here as null; so does an index past the last
  // pair.
  if (!e || index < 0) return nullptr;
  keypair_s* p = e->pairs;
  for (int i = 0; p && i < index; i++) p = p->next;
  return p;
}

// Every edit ends here, so the boxes always show the entity's value, also after a key edit.
void EntityView::drawSelf() {
  Entity* e = CurrentEntity();
  // The list does not exist until SetupWindow has made it.
  if (!e || !pairList) return;
  showFlags(e);
  // Filled in one batch: a list that repaints itself and its scroll bar at every line takes
  // seconds over an entity of a few thousand pairs.
  pairList->SendMessageA(WM_SETREDRAW, FALSE, 0);
  pairList->ClearList();
  // Reserves room for all lines at once, at an estimated 32 bytes each; longer lines still fit, as
  // this is only a hint to the list box.
  pairList->SendMessageA(LB_INITSTORAGE, e->numPairs(), e->numPairs() * 32);
  for (keypair_s* p = e->pairs; p; p = p->next) {
    // The quotes, spaces and dash add seven characters and the terminator one, so the longest key
    // and value fit uncut.
    char line[KP_KEY_SIZE + KP_VALUE_SIZE + 8];
    snprintf(line, sizeof(line), "\"%s\" - \"%s\"", p->key, p->value);
    pairList->AddString(line);
  }
  // Drawing must be on again before the list is invalidated, or the new lines would not be
  // painted.
  pairList->SendMessageA(WM_SETREDRAW, TRUE, 0);
  InvalidateRect(pairList->hwnd, nullptr, TRUE);
  ReloadPropertyView();
}

void EntityView::ReloadPropertyView() {
  Entity* e = CurrentEntity();
  if (!e || !current || !*e->classname) return;
  char text[128];
  snprintf(text, sizeof(text), "Current:  %s", e->classname);
  current->SetText(text);
}

// ==========================================================================
// Classes
// ==========================================================================

void EntityView::selectClass(const char* name) {
  EntityClass* ec = entity_classes_i ? entity_classes_i->classForName(name) : nullptr;
  // An unknown name leaves the earlier choice and its comment in place.
  if (!ec) return;
  selectedClass = entity_classes_i->indexOf(ec);
  if (selectedClass < 0) {
    // A class that the table does not hold gets index 0, so selectedClass never stays negative,
    // while the name and comment shown are still its own.
    selectedClass = 0;
    if (classCombo) classCombo->SetText(name);
  }
  loadEntityComment(ec);
}

void EntityView::loadEntityComment(EntityClass* ec) {
  if (classCombo) classCombo->SetText(ec->classname);
  if (set.entity_inline_help && comment) comment->SetText(ec->comments ? ec->comments : "");
}

const char* EntityView::spawnName() {
  EntityClass* ec = entity_classes_i ? entity_classes_i->objectAt(selectedClass) : nullptr;
  return ec && ec->classname ? ec->classname : "";
}

void EntityView::EvCBNSelChange() {
  selectedClass = classCombo->GetSelIndex();
  EntityClass* ec = entity_classes_i ? entity_classes_i->objectAt(selectedClass) : nullptr;
  // A line without a class falls back to index 0, which also covers the -1 of an empty selection.
  if (ec) loadEntityComment(ec);
  else selectedClass = 0;
}

void EntityView::clickHelp() {
  // Reads the combo again first, so the help is for the line selected now.
  EvCBNSelChange();
  EntityClass* ec = entity_classes_i ? entity_classes_i->objectAt(selectedClass) : nullptr;
  if (!ec) return;
  char title[128];
  snprintf(title, sizeof(title), "Help:  Entity [%s]", ec->classname);
  ZEKHelp(title, ec->comments ? ec->comments : "");
}

// The classes of every open map and of the clipboard are looked up again in the new list before
// the old one goes, so no entity keeps a freed class.
void EntityView::reloadEntityClasses() {
  EntityClassList* old = entity_classes_i;
  entity_classes_i = new EntityClassList();
  entity_classes_i->game = old ? old->game : GAME_QUAKE;
  // Loaded before EntityUI_LookUpClasses runs, since the lookups search this list.
  entity_classes_i->initForSourceDirectory(set.entity_directory);
  EntityUI_LookUpClasses();
  delete old;
  selectedClass = 0;
  fillMatrix();
  if (EntityClass* first = entity_classes_i->objectAt(0)) loadEntityComment(first);
  // Not forced: with the world current, the first class of the new list stays selected.
  if (set.map_open) newCurrentEntity(false);
}

// ==========================================================================
// Pairs, angle and colour
// ==========================================================================

void EntityView::FixString(const char* in, char* out, int size) {
  // Double quotes enclose keys and values in a map file, so one inside a text would end it early:
  // say "hi" becomes say 'hi'. At most size - 1 characters are written before the terminator;
  // `size` must be at least 1.
  int i = 0;
  for (; in[i] && i < size - 1; i++) out[i] = in[i] == '"' ? '\'' : in[i];
  out[i] = 0;
}

bool EntityView::acceptPair() {
  char key[KP_KEY_SIZE], value[KP_VALUE_SIZE];
  FixString(kpxfer.kpKey, key, sizeof(key));
  FixString(kpxfer.kpValue, value, sizeof(value));
  // A pair lacking its key or its value changes nothing, but the window is still redrawn.
  bool accepted = *key && *value;
  if (accepted) {
    // Remembered before GivePair, so an origin it refuses can be recalled as well.
    CopyBounded(lastKey, sizeof(lastKey), key);
    CopyBounded(lastValue, sizeof(lastValue), value);
    GivePair("Entity Key", key, value, kpxfer.applyToAll == 1);
  }
  drawSelf();
  return accepted;
}

void EntityView::addPair() {
  if (!set.map_open) return;
  // Emptied before the dialog, so it opens blank, and again after OK, so the pair does not turn up
  // later.
  EmptyTransfer();
  TKPDlg dialog(hwnd, &kpxfer, 0);
  if (dialog.Execute() == IDOK) {
    acceptPair();
    EmptyTransfer();
  }
  set.redraw_xy = 1;
  SysUI_ShowFrame("Add key...", true);
}

void EntityView::EvKPListDoubleClick() {
  keypair_s* p = set.map_open && pairList ? PairAt(pairList->GetSelIndex()) : nullptr;
  if (!p) return;
  CopyBounded(kpxfer.kpKey, sizeof(kpxfer.kpKey), p->key);
  CopyBounded(kpxfer.kpValue, sizeof(kpxfer.kpValue), p->value);
  kpxfer.applyToAll = 0;
  TKPDlg dialog((HWND)SysUI_FrameWindow(), &kpxfer, 1);
  if (dialog.Execute() == IDOK) {
    acceptPair();
    EmptyTransfer();
  }
}

// The pair goes by its key, empty value or not; the status line tells when there was none.
void EntityView::delPair() {
  if (!set.map_open || !pairList) return;
  keypair_s* p = PairAt(pairList->GetSelIndex());
  if (!p) {
    SysUI_ShowFrame("No key deleted...", false);
    return;
  }
  // The copy lets removeKeyPair compare against a key that does not live in the pair being
  // removed.
  CopyBounded(tempKey, sizeof(tempKey), p->key);
  CopyBounded(tempValue, sizeof(tempValue), p->value);
  // The deleted pair can be pasted back; one with an empty value leaves the clipboard as it was.
  if (*tempValue) pairList->Copy();
  // Not null here: PairAt has just found a pair on the current entity.
  BeginEdit("Delete Key")->removeKeyPair(tempKey);
  drawSelf();
  set.redraw_xy = 1;
  SysUI_ShowFrame("Delete key...", true);
}

void EntityView::setAngle(int angle) {
  Entity* e = BeginEdit("Entity Angle");
  if (!e) return;
  char text[16];
  snprintf(text, sizeof(text), "%d", angle);
  e->setKey("angle", text);
  EmptyTransfer();
  drawSelf();
  set.redraw_xy = set.redraw_3d = 1;
  SysUI_ShowFrame("Angle set...", true);
}

// A component of _color, 0 .. 1, as a colour byte; values outside that range are held at its ends
// instead of wrapping round.
static int ColorByte(float v) {
  // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, 1 gives 255. For 2 the sum is 510, held
  // at 255, and for -0.1 it is -25, held at 0.
  int b = (int)(v * 255 + 0.5f);
  return b < 0 ? 0 : b > 255 ? 255 : b;
}

void EntityView::ClickColor() {
  Entity* e = CurrentEntity();
  if (!e) return;
  COLORREF start = RGB(255, 255, 255);
  float r, g, b;
  // Without three readable numbers the chooser starts from white.
  if (sscanf(e->valueForQKey("_color"), "%f %f %f", &r, &g, &b) == 3)
    start = RGB(ColorByte(r), ColorByte(g), ColorByte(b));
  ColorDialog chooser(hwnd, start, nullptr);
  // The edit begins only after this, so a cancelled choice leaves no undo record.
  if (!chooser.Show()) return;
  char text[64];
  // Three decimals are enough to get the same byte back: 128 is written as 0.502, and ColorByte
  // turns that into 128 again.
  snprintf(text, sizeof(text), "%.3f %.3f %.3f", GetRValue(chooser.color) / 255.0, GetGValue(chooser.color) / 255.0,
           GetBValue(chooser.color) / 255.0);
  BeginEdit("Entity Color")->setKey("_color", text);
  EmptyTransfer();
  drawSelf();
  SysUI_ShowFrame("Color set...", true);
}

// ==========================================================================
// Messages
// ==========================================================================

LRESULT EntityView::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    SetupWindow();
    break;
  case WM_SIZE:
    clientWidth = LOWORD(lParam);
    clientHeight = HIWORD(lParam);
    break;
  case WM_MOUSEWHEEL:
    Wheel_FocusElsewhere(hwnd);
    break;
  case WM_COMMAND: {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == KP_ID_CLASSES) {
      // Tells the combo that its list has dropped, so Escape can return to the line it had then.
      if (code == CBN_DROPDOWN) classCombo->Opened();
      if (code != CBN_SELCHANGE) break;
      EvCBNSelChange();
      return 0;
    }
    if (id == KP_ID_PAIRS) {
      if (code != LBN_DBLCLK) break;
      EvKPListDoubleClick();
      return 0;
    }
    if (id >= KP_ID_ANGLE_0 && id < KP_ID_ANGLE_0 + 10) {
      if (set.map_open) setAngle(angle_values[id - KP_ID_ANGLE_0]);
      return 0;
    }
    if (id >= KP_ID_FLAG_1 && id < KP_ID_FLAG_1 + KP_MAX_FLAGS) {
      // The id range covers KP_MAX_FLAGS boxes, but the grid may hold fewer; the test against
      // flagCount keeps setFlag to boxes that exist.
      if (set.map_open && code == BN_CLICKED && id - KP_ID_FLAG_1 < flagCount) setFlag(id - KP_ID_FLAG_1);
      return 0;
    }
    switch (id) {
    case KP_ID_ADD: addPair(); return 0;
    case KP_ID_DELETE: delPair(); return 0;
    case KP_ID_MAKE:
      if (map* m = OpenMap()) m->makeEntity();
      return 0;
    case KP_ID_HELP: clickHelp(); return 0;
    case KP_ID_COLOR:
      if (set.map_open) ClickColor();
      return 0;
    default: break;
    }
    break;
  }
  default:
    break;
  }
  // Reached by a break above; messages that a handler has finished with return 0 instead.
  return StandingToolWindow::WndProc(message, wParam, lParam);
}
