// settingsdlg.cpp -- the settings dialog: the grid of every setting by group, its parent side of
// the grid's protocol, applying the changes and writing the settings files.
#include "settingsdlg.h"
#include "configdlg_res.h"
#include "core/cset.h"
#include "core/cset_change.h"
#include "core/cset_check.h"
#include "core/parse.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/setinfo.h"
#include "core/zekresp.h"
#include "toolkit/wprofile.h"
#include "toolkit/wprogram.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

// Each grid row carries its setting's pointer in data, and a null there marks a group header.
// Edits stay in the rows, flagged by modified on the row and on the grid, until SaveSettings sends
// them to the registry by name. The grid puts its questions as PG_ messages, which DialogProc
// hands to GridMessage ahead of the window messages, and answers go back through SetResult. Every
// path that saves first calls HideEdit(true), so a text still in the edit is settled before the
// modified flags are read.
enum { VALUE_COLUMN = 130, MIN_HEIGHT = 200 };

ZekSettingsDlg::ZekSettingsDlg(HWND owner_, const char* group) : WDialog(owner_, IDD_SETTINGS), initialGroup(group) {}

// The controls are made in WM_INITDIALOG, so they are still null if the dialog never opened, and
// deleting null does nothing.
ZekSettingsDlg::~ZekSettingsDlg() {
  delete grid;
  delete ok;
  delete cancel;
  delete writeZek;
  delete writeGame;
  delete description;
  delete groupLabel;
  delete groups;
}

// Null for no row and for a group header, whose data is 0, so a null result means there is nothing
// to edit or save.
static cset_t* SettingOf(const WPropItem* item) { return item ? (cset_t*)item->data : nullptr; }
// True only for a list with at least one value; a setting with an empty list is edited as typed
// text.
static bool HasValueList(const cset_t* c) { return c && c->info && c->info->values && c->info->values->head; }

// ==========================================================================
// Filling
// ==========================================================================

void ZekSettingsDlg::FillGroupList(const char* group) {
  groups->ClearList();
  groups->AddString("All");
  // Row 0 is "All", so the first group is row 1. A null or unmatched name leaves "All" selected.
  int chosen = 0, index = 1;
  for (cset_group_t* g = cset_groups; g; g = g->next, index++) {
    groups->AddString(g->name);
    if (group && !strcasecmp(g->name, group)) chosen = index;
  }
  groups->SetSelIndex(chosen);
}

// Null adds every group; a name, compared without case, adds that group alone. Rows are appended,
// so a caller that refills must clear the grid first.
void ZekSettingsDlg::FillPropertyGrid(const char* group) {
  for (cset_group_t* g = cset_groups; g; g = g->next) {
    if (group && strcasecmp(g->name, group)) continue;
    grid->Add(g->name, nullptr, 0)->header = true;
    for (cset_t* c = g->first; c; c = c->next_in_group) {
      char value[1024];
      Cset_GetValueString(c, value, sizeof value);
      WPropItem* item = grid->Add(c->name, nullptr, (LPARAM)c);
      if (c->type == CSET_TYPE_COLOR) {
        // The swatch is read straight from the setting's storage, which for this type must hold a
        // COLORREF, while the text comes from the registry.
        item->bkColor = (int)*(const COLORREF*)c->storage;
        item->editKind = PG_EDIT_BROWSE;
        item->swatchWidth = VALUE_COLUMN;
      }
      if (HasValueList(c)) {
        item->editKind = PG_EDIT_LIST;
        // A list row shows the label instead of the stored value; a value that matches no entry is
        // shown as it stands. The loop must stop at the match, because value now holds the label
        // and further comparisons would be against that.
        for (list<setinfo_value_t*>::node* n = c->info->values->head; n; n = n->next)
          if (!strcasecmp(n->item->value, value)) {
            snprintf(value, sizeof value, "%s", n->item->label);
            break;
          }
      }
      item->set_value(value);
    }
    if (group) break;
  }
}

// Refilling replaces the rows and the edits they hold, so the user decides first: Yes applies
// them, No goes on without applying, and Cancel leaves the present rows in place.
void ZekSettingsDlg::ChangePropertyView(const char* group) {
  grid->HideEdit(true);
  if (grid->modified) {
    int answer = Prompt_MessageBox(hwnd, "Do you want to save your changes before switching views?", "Confirm Close",
                                   PROMPT_YESNOCANCEL | PROMPT_ICONQUESTION);
    if (answer == PROMPT_IDCANCEL) return;
    if (answer == PROMPT_IDYES) SaveSettings();
  }
  grid->Clear();
  FillPropertyGrid(group);
  grid->Redraw();
}

// ==========================================================================
// Applying and writing
// ==========================================================================

void ZekSettingsDlg::SaveSettings() {
  for (list<WPropItem*>::node* n = grid->items.head; n; n = n->next) {
    WPropItem* item = n->item;
    cset_t* c = SettingOf(item);
    // Headers have no setting, and untouched rows are left out so that only real edits reach the
    // registry.
    if (!item->modified || !c) continue;
    // A typed row applies its text, with null taken as empty. A list row applies valueData,
    // because its text is only the label and the registry needs the value behind it.
    if (!HasValueList(c))
      Cset_SetValue(c->name, item->value ? item->value : "");
    else if (!item->valueData)
      syserror("couldn't save value for %s, value is null", item->name);
    else
      Cset_SetValue(c->name, (const char*)item->valueData);
    item->modified = false;
  }
  grid->modified = false;
  // Done once after the loop, when all the new values are in place.
  Ccmd_UpdateEnablers();
}

void ZekSettingsDlg::BtnOk() {
  // A refused text keeps the edit open, so the user can mend it before the dialog ends.
  if (!grid->HideEdit(true)) return;
  if (grid->modified) SaveSettings();
  EndDialog(hwnd, IDOK);
}

void ZekSettingsDlg::BtnClose() {
  // Unlike in BtnOk, a refused text does not stop the closing. The call still comes first, so that
  // an accepted text can count in the modified test below.
  grid->HideEdit(true);
  if (grid->modified && Prompt_MessageBox(hwnd, "Changes have not been saved. Discard changes?", "Confirm Close",
                                          PROMPT_YESNO | PROMPT_ICONQUESTION) == PROMPT_IDNO)
    return;
  EndDialog(hwnd, IDCANCEL);
}

// The command runs only after SaveSettings, so the file is written from the values just applied. A
// refused text or any answer but Yes leaves the edits pending and the file alone.
void ZekSettingsDlg::WriteFile(const char* question, const char* command) {
  if (!grid->HideEdit(true)) return;
  if (Prompt_MessageBox(hwnd, question, "Confirm", PROMPT_YESNO | PROMPT_ICONQUESTION) != PROMPT_IDYES) return;
  SaveSettings();
  Ccmd_Execute(command);
}

void ZekSettingsDlg::BtnWriteZekSettings() { WriteFile("Apply changes and update zek.cfg?", "CM_WRITECFG"); }
void ZekSettingsDlg::BtnWriteGameSettings() { WriteFile("Apply changes and update game.cfg?", "CM_WRITEGAMECFG"); }

// ==========================================================================
// The grid's questions
// ==========================================================================

void ZekSettingsDlg::Describe(const cset_t* c) {
  // Help longer than 250 characters is cut. A header or a setting without help clears the text, so
  // the last row's help does not linger.
  char text[251];
  snprintf(text, sizeof text, "%s", c && c->info && c->info->info ? c->info->info : "");
  description->SetText(text);
}

bool ZekSettingsDlg::Accept(WPropItem* item, LPARAM lParam) {
  cset_t* c = SettingOf(item);
  // A list row's choice comes from the setting's own values.
  if (!c || HasValueList(c)) return true;
  // The text is passed writable: a correction by Cset_Corrects is made in this buffer, which must
  // have room for PG_TEXT_SIZE characters.
  char* text = (char*)lParam;
  char why[600];
  // The reason for a refusal takes the place of the help text, and false tells the grid not to
  // take the text.
  if (Cset_Refuses(c, text, why, sizeof why)) {
    description->SetText(why);
    return false;
  }
  // The row shows the value the setting will take, and the text below says why it differs.
  if (Cset_Corrects(c, text, PG_TEXT_SIZE, why, sizeof why))
    description->SetText(why);
  else
    Describe(c);
  // Parsed after any correction, so the swatch matches the text the row ends up with.
  if (c->type == CSET_TYPE_COLOR) item->bkColor = (int)Parse_Color(text);
  return true;
}

bool ZekSettingsDlg::GridMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  WPropItem* item = (WPropItem*)wParam;
  cset_t* c = SettingOf(item);
  switch (message) {
  case PG_ACTIVATE:
    // Only typed settings open their edit on activation; rows with a value list wait for a double
    // click.
    if ((lParam != PG_PART_ENTER && lParam != PG_PART_VALUE) || !c || HasValueList(c)) return true;
    grid->ShowEdit(PG_PART_VALUE);
    // Entering the row selects the whole text, so typing replaces it.
    if (lParam == PG_PART_ENTER && grid->editing) grid->edit->SendMessageA(EM_SETSEL, 0, -1);
    return true;
  case PG_DBLCLICK:
    // The visibility test keeps a double click from pressing the button again while the list is
    // already down.
    if (lParam == PG_PART_VALUE && HasValueList(c) && !grid->dropDown->IsWindowVisible()) {
      grid->ShowEdit(PG_PART_VALUE);
      grid->ClickEditButton();
    }
    return true;
  case PG_ACCEPT:
    SetResult(Accept(item, lParam));
    return true;
  case PG_FILLLIST: {
    if (!HasValueList(c)) {
      SetResult(0);
      return true;
    }
    WList* box = (WList*)lParam;
    box->ClearList();
    // Each line shows a label and carries the pointer to its value as item data. The string
    // belongs to the setting's info, not to the list.
    for (list<setinfo_value_t*>::node* n = c->info->values->head; n; n = n->next)
      box->SetItemData(box->AddString(n->item->label), (LPARAM)n->item->value);
    SetResult(1);
    return true;
  }
  case PG_BROWSE: {
    if (!item || c == nullptr || c->type != CSET_TYPE_COLOR) return true;
    grid->HideEdit(true);
    ColorDialog chooser(hwnd, (COLORREF)item->bkColor, nullptr);
    if (!chooser.Show()) return true;
    COLORREF v = chooser.color;
    char text[16];
    // A COLORREF keeps red in its lowest byte, so the channels are taken out one by one:
    // 0x000080FF becomes "#FF8000".
    snprintf(text, sizeof text, "#%.2X%.2X%.2X", GetRValue(v), GetGValue(v), GetBValue(v));
    // The chosen colour does not pass through the edit, so both flags are set by hand;
    // SaveSettings skips a row without its own flag, and BtnOk skips saving without the grid's.
    item->modified = grid->modified = true;
    item->bkColor = (int)v;
    item->set_value(text);
    grid->Redraw();
    return true;
  }
  case PG_TAB: {
    // The step wraps at both ends. With 10 rows, going back from row 0 gives (0 + 9) % 10 = 9, and
    // going on from row 9 gives 0; adding count - 1 avoids a negative remainder.
    if (grid->selected < 0)
      grid->Select(0);
    else if (grid->items.count)
      grid->Select((grid->selected + (wParam ? grid->items.count - 1 : 1)) % grid->items.count);
    grid->ShowEdit(PG_PART_VALUE);
    if (grid->editing && IsWindowVisible(grid->edit->hwnd)) {
      ::SetFocus(grid->edit->hwnd);
      grid->edit->SendMessageA(EM_SETSEL, 0, -1);
    }
    return true;
  }
  case PG_DESCRIBE:
    Describe(SettingOf(grid->SelectedItem()));
    SetResult(2);
    return true;
  }
  return false;
}

// ==========================================================================
// Layout
// ==========================================================================

static SIZE WindowSize(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Works upwards from the bottom edge: the button row, the description above it, then the grid in
// what is left. Buttons keep their size; the description takes the full width.
void ZekSettingsDlg::Resize(int width, int height) {
  RECT inner = {8, 8, width - 8, height - 8};
  SIZE zek = WindowSize(writeZek->hwnd), game = WindowSize(writeGame->hwnd), okSize = WindowSize(ok->hwnd),
       cancelSize = WindowSize(cancel->hwnd), text = WindowSize(description->hwnd),
       label = WindowSize(groupLabel->hwnd);
  int buttons = inner.bottom - zek.cy;
  MoveWindow(writeZek->hwnd, 8, buttons, zek.cx, zek.cy, FALSE);
  MoveWindow(writeGame->hwnd, zek.cx + 12, buttons, game.cx, game.cy, FALSE);
  MoveWindow(ok->hwnd, inner.right - cancelSize.cx - okSize.cx - 4, buttons, okSize.cx, okSize.cy, FALSE);
  MoveWindow(cancel->hwnd, inner.right - cancelSize.cx, buttons, cancelSize.cx, cancelSize.cy, FALSE);
  int textTop = inner.bottom - zek.cy - text.cy - 8;
  MoveWindow(description->hwnd, 8, textTop, inner.right - inner.left, text.cy, FALSE);
  // The grid ends 4 pixels above the description: its top at label.cy + 16 plus this height gives
  // textTop - 4. The clamp keeps the height from going negative in a very short window.
  MoveWindow(grid->hwnd, 8, label.cy + 16, inner.right - inner.left, std::max<int>(0, textTop - label.cy - 20), FALSE);
  // The moves above do not repaint, so the whole window is redrawn once here.
  InvalidateRect(hwnd, nullptr, TRUE);
}

int ZekSettingsDlg::GetMinWidth() {
  int sum = 0;
  for (WButton* b : {ok, cancel, writeZek, writeGame}) sum += WindowSize(b->hwnd).cx;
  // The 28 covers the 8 pixel margins on both sides and 4 pixels between each two of the four
  // buttons: 16 + 12.
  return sum + 2 * GetSystemMetrics(SM_CXSIZEFRAME) + 28;
}

// Only the edge being dragged gives way, so the window does not slide. With a minimum of 400 and
// the right edge at 900, a drag of the left edge stops at 500.
void ZekSettingsDlg::Sizing(int edge, RECT* r) {
  int minWidth = GetMinWidth();
  if (r->right - r->left < minWidth) {
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
      r->left = r->right - minWidth;
    else
      r->right = r->left + minWidth;
  }
  if (r->bottom - r->top < MIN_HEIGHT) {
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
      r->top = r->bottom - MIN_HEIGHT;
    else
      r->bottom = r->top + MIN_HEIGHT;
  }
}

// ==========================================================================
// Messages
// ==========================================================================

INT_PTR ZekSettingsDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The range test needs every PG_ message that GridMessage handles to be numbered between these
  // two.
  if (message >= PG_ACTIVATE && message <= PG_DESCRIBE) return GridMessage(message, wParam, lParam);
  switch (message) {
  case WM_INITDIALOG: {
    ::SendMessageA(hwnd, WM_SETICON, ICON_BIG, (LPARAM)LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_SETTINGS)));
    grid = new WPropertyGrid(hwnd, IDC_SET_GRID, 8, 8, 350, 180);
    grid->Create();
    ok = new WButton(hwnd, IDOK, false);
    cancel = new WButton(hwnd, IDC_SET_CANCEL, false);
    writeZek = new WButton(hwnd, IDC_SET_WRITEZEK, false);
    writeGame = new WButton(hwnd, IDC_SET_WRITEGAME, false);
    description = new WStatic(hwnd, IDC_SET_DESCRIPTION, false);
    groupLabel = new WStatic(hwnd, IDC_SET_GROUPLABEL, false);
    groups = new WCombo(hwnd, IDC_SET_GROUPS, 0, false);
    FillPropertyGrid(initialGroup);
    FillGroupList(initialGroup);
    RECT r;
    GetClientRect(hwnd, &r);
    // The first layout is done here, because WM_SIZE is ignored until the grid exists.
    Resize(r.right, r.bottom);
    return FALSE;
  }
  case WM_COMMAND:
    switch (LOWORD(wParam)) {
    case IDOK:
      BtnOk();
      return TRUE;
    case IDCANCEL:
      BtnClose();
      return TRUE;
    // The Cancel button has its own id and closes without a question; IDCANCEL, which Windows
    // sends for Esc, goes through BtnClose and asks about unsaved changes.
    case IDC_SET_CANCEL:
      EndDialog(hwnd, IDCANCEL);
      return TRUE;
    case IDC_SET_WRITEZEK:
      BtnWriteZekSettings();
      return TRUE;
    case IDC_SET_WRITEGAME:
      BtnWriteGameSettings();
      return TRUE;
    case IDC_SET_GROUPS:
      if (HIWORD(wParam) == CBN_SELENDOK) {
        int line = groups->GetSelIndex();
        char name[64] = "";
        if (line > 0) groups->GetString(name, line);
        ChangePropertyView(line > 0 ? name : nullptr);
      }
      return TRUE;
    }
    return FALSE;
  case WM_MOUSEWHEEL: {
    // The wheel distance is the signed high word; without the cast a backward turn would read as a
    // large positive number.
    bool forward = (short)HIWORD(wParam) > 0;
    for (int i = 0; i < 3; i++) forward ? grid->ScrollUp() : grid->ScrollDown();
    return FALSE;
  }
  case WM_SIZE:
    if (grid) Resize(LOWORD(lParam), HIWORD(lParam));
    return FALSE;
  case WM_SIZING:
    Sizing((int)wParam, (RECT*)lParam);
    // Windows uses the changed rectangle only when the message is answered with TRUE.
    SetResult(TRUE);
    return TRUE;
  }
  return FALSE;
}
