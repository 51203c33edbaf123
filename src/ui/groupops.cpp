// groupops.cpp -- what the user does to the current map's groups from the group window: the
// list's context menu and the operations behind it and behind the group commands.
#include "ui/group.h"
#include "ui/groupmenu.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "core/zekresp.h"
#include "model/group.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "toolkit/wdialog.h"
#include "toolkit/wprofile.h"
#include "toolkit/wutil.h"
#include "views/xyview.h"
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------- the context menu

void GroupMenu_Build(const group_menu_state_t& s, std::vector<group_menu_item_t>& out) {
  // The order of the add calls below is the order of the menu. Clearing first lets a caller pass
  // the same vector again.
  out.clear();
  auto add = [&](const std::string& text, int id, bool checked = false, bool grey = false) {
    out.push_back({text, id, checked, grey});
  };
  auto separator = [&] { out.push_back({"", 0, false, false}); };
  auto named = [&](const char* format, const char* name) {
    char text[128];
    // A name too long for the buffer is cut, which shortens the label but cannot overrun it.
    snprintf(text, sizeof(text), format, name);
    return std::string(text);
  };
  int i = s.index, n = s.count;
  add("Enable Groups", GM_GROUP_MODE, s.groupMode);
  add("Hide Group Window", GM_HIDE_WINDOW);
  add(s.toolbarShown ? "Hide Toolbar" : "Show Toolbar", GM_TOOLBAR);
  separator();
  // Entry 0 stays in place, so it gets no move items. With 4 entries, row 1 gets only Move Down,
  // row 2 gets both and row 3 only Move Up.
  if (i > 0 && i < n) {
    if (i > 1) {
      add("Move Up", GM_MOVE_UP);
      separator();
    }
    if (i < n - 1) {
      add("Move Down", GM_MOVE_DOWN);
      separator();
    }
  }
  add("Add New Group...", GM_NEW);
  add("Add New Spacer...", GM_NEW_SPACER);
  separator();
  // These items need a row under the click. A spacer gets only colour, rename and delete.
  if (s.tempValid) {
    if (!s.tempSpacer) {
      add(named("Visible [%s]", s.tempName), GM_VISIBLE, s.visible);
      separator();
    }
    add(named("Set Color [%s]...", s.tempName), GM_COLOR);
    add(named("Rename [%s]...", s.tempName), GM_RENAME);
    // Entry 0 holds the ungrouped brushes: it cannot go.
    add(named("Delete [%s]", s.tempName), GM_DELETE, false, i == 0);
    if (!s.tempSpacer) {
      add(named("Select All in [%s]", s.tempName), GM_SELECT_ALL);
      separator();
      add(named("Move Selection to [%s]", s.tempName), GM_MOVE_TO);
      add(named("Goto [%s] in XY", s.entryName), GM_GOTO);
    }
    separator();
  }
  add("Show All", GM_SHOW_ALL);
  add("Hide All", GM_HIDE_ALL);
  if (!s.tempValid) separator();
  else if (!s.tempSpacer) {
    add(named("Show only [%s]", s.entryName), GM_SHOW_ONLY);
    separator();
    add(named("Export [%s]", s.tempName), GM_EXPORT);
  }
  add("Export Visible", GM_EXPORT_VISIBLE);
}

void TZEKGroupListBox::EvRButtonDown(POINT point) {
  map* m = OpenMap();
  if (!m) return;
  // This must run before the state is filled: it selects the clicked row, and group_sel_index,
  // tempName, tempValid and tempSpacer are read from that result.
  SetTempValues(&point);
  group_menu_state_t s;
  s.index = group_sel_index;
  s.count = m->groups->count;
  s.groupMode = set.group_mode != 0;
  s.toolbarShown = set.group_toolbar != 0;
  s.tempValid = tempValid;
  s.tempSpacer = tempSpacer;
  s.tempName = tempName;
  const char* entry = m->groups->GetName(s.index);
  // The name ends up as a %s argument, where a null pointer would be undefined behaviour.
  s.entryName = entry ? entry : "";
  s.visible = m->groups->GetVisible(s.index) != 0;
  std::vector<group_menu_item_t> items;
  GroupMenu_Build(s, items);
  Popup popup;
  for (const group_menu_item_t& item : items) {
    if (!item.id) {
      popup.Separator();
      continue;
    }
    if (item.grey) popup.Gray();
    popup.Add(item.text.c_str(), item.id, item.checked);
  }
  popup.Show(hwnd);
}

bool TZEKGroupListBox::Command(int id) {
  switch (id) {
  // Runs the registered command, so the menu and other callers of CM_GROUP_MODE share one path.
  case GM_GROUP_MODE: Ccmd_Execute(Ccmd_GetId("CM_GROUP_MODE")); break;
  case GM_VISIBLE: MenuVisible(); break;
  case GM_COLOR: MenuColor(); break;
  case GM_NEW: MenuNew(); break;
  case GM_RENAME: MenuRename(); break;
  case GM_DELETE: MenuDelete(); break;
  case GM_HIDE_WINDOW:
    // This minimizes the window, while CmGroup hides it; the last branch of CmGroup brings it back
    // from either state.
    if (groupWindow && groupWindow->hwnd) ::ShowWindow(groupWindow->hwnd, SW_SHOWMINIMIZED);
    break;
  case GM_MOVE_TO: MenuMoveto(); break;
  case GM_SHOW_ALL: MenuAllVisible(); break;
  case GM_SHOW_ONLY: MenuUngroupedOnly(); break;
  case GM_SELECT_ALL:
    if (OpenMap()) MenuSelectAll();
    break;
  case GM_EXPORT: MenuExportCurrent(); break;
  case GM_EXPORT_VISIBLE: MenuExportVisible(); break;
  case GM_MOVE_UP: MenuMoveGroupUp(); break;
  case GM_MOVE_DOWN: MenuMoveGroupDown(); break;
  case GM_NEW_SPACER: MenuNewSpacer(); break;
  case GM_GOTO: MenuGotoGroup(); break;
  case GM_TOOLBAR:
    // The flag flips between 0 and 1 first because ShowToolbar follows its new value; Resize then
    // lays the window out again.
    set.group_toolbar ^= 1;
    if (groupWindow) {
      groupWindow->ShowToolbar();
      groupWindow->Resize();
    }
    break;
  case GM_HIDE_ALL: MenuHideAll(); break;
  default: return false;
  }
  return true;
}

// ---------------------------------------------------------------- the operations

void TZEKGroupListBox::ShowRow(int i) {
  // The list's selection and curRow are both set before the redraw, so the frame and the views see
  // the same current row.
  SetSelIndex(i);
  if (groupWindow) {
    groupWindow->curRow = i;
    groupWindow->RedrawAll();
  }
}

void TZEKGroupListBox::Reload(int row) {
  // The rows are rebuilt before one is selected, since a selection made earlier would belong to
  // the old rows.
  if (groupWindow) groupWindow->LoadData();
  ShowRow(row);
}

// Asks for a new group's name or a spacer's title, adds the entry, and asks for its colour.
void TZEKGroupListBox::AskNew(const char* title, const char* label, bool spacer) {
  map* m = OpenMap();
  if (!m) return;
  // The buffer takes its size from the entry's name field, so a name that can be typed here also
  // fits the table.
  char name[sizeof(m->groups->entries[0].name)] = "";
  InputDialog dialog(hwnd, title, label, name, sizeof(name));
  if (dialog.Execute() != IDOK || !name[0]) return;
  Group* g = m->groups;
  // A name already in the table ends the operation with nothing changed, for spacers as well as
  // groups.
  if (g->GetIndex(name) >= 0) return;
  // A new group takes the selected brushes in: only the whole map gives them their old groups.
  map* before = m->undoCopy();
  int i = spacer ? g->AddSpacer(name) : g->AddGroup(name);
  // A negative index means no entry was added, so the copy is freed here and no undo step is
  // recorded.
  if (i < 0) {
    delete before;
    return;
  }
  m->keepUndoCopy(before, spacer ? "New Spacer" : "New Group");
  m->modified = 1;
  if (!spacer) {
    // The selected brushes join the group before the deselection; the other way round there would
    // be none left to add. With multi_select on, they stay selected.
    g->AddSelectedToGroup(i);
    if (!set.multi_select) m->makeSelectedPerform(PM_DESELECT);
    m->setCurrentEntity(m->world);
  }
  ColorDialog colour(spacer ? hwnd : nullptr, RGB(0, 0, 255), spacer ? "Choose Spacer Color" : "Choose Group Color");
  // Cancelling keeps the new entry with the colour it was created with; blue is only the dialog's
  // starting value.
  if (colour.Show()) g->SetGroupColor(i, colour.color);
  // The row is appended and carries the address of its entry as item data. Row i matches entry i
  // because the new entry is also the last in the table.
  SendMessageA(LB_ADDSTRING, 0, (LPARAM)&g->entries[i]);
  ShowRow(i);
}

void TZEKGroupListBox::MenuNew() { AskNew("Create Group", "Group Name", false); }

void TZEKGroupListBox::MenuNewSpacer() { AskNew("Create Spacer", "Spacer Title", true); }

void TZEKGroupListBox::MenuVisible() {
  map* m = OpenMap();
  int i = group_sel_index;
  if (!m || i == -1) return;
  if (i >= 0 && i < m->groups->count) {
    m->groups->SetVisible(i, !m->groups->GetVisible(i));
    m->modified = 1;
  }
  // The flag only marks the group; this call applies it to the map, so it has to follow
  // SetVisible.
  m->UpdateMapVisibility();
  RefreshRow(i);
}

void TZEKGroupListBox::MenuColor() {
  map* m = OpenMap();
  int i = group_sel_index;
  if (!m || i == -1) return;
  ColorDialog colour(hwnd, m->groups->GetGroupColor(i), "Choose Group Color");
  // Cancelling or an index past the table leaves the colour and the modified flag alone; the row
  // is still refreshed below.
  if (colour.Show() && i >= 0 && i < m->groups->count) {
    m->groups->SetGroupColor(i, colour.color);
    m->modified = 1;
  }
  RefreshRow(i);
}

void TZEKGroupListBox::MenuRename() {
  map* m = OpenMap();
  int i = group_sel_index;
  if (!m || i == -1) return;
  char label[128];
  snprintf(label, sizeof(label), "Old name:  [%s]", tempName);
  char name[sizeof(tempName)];
  // The input box opens with the old name in it, ready for editing.
  snprintf(name, sizeof(name), "%s", tempName);
  InputDialog dialog(hwnd, "New Name", label, name, sizeof(name));
  if (dialog.Execute() == IDOK && name[0]) {
    // The undo state is saved only after a confirmed, non-empty name, and before Rename changes
    // the entry.
    m->saveForUndo("Rename Group/Spacer", UNDO_MODE_GROUPS);
    if (i >= 0 && i < m->groups->count) {
      m->groups->Rename(i, name);
      m->modified = 1;
    }
  }
  RefreshRow(i);
}

void TZEKGroupListBox::MenuDelete() {
  map* m = OpenMap();
  int i = group_sel_index;
  // Entry 0 keeps the ungrouped brushes: deleting it would merge the next group into them.
  if (!m || i <= 0 || i >= m->groups->count) return;
  bool spacer = m->groups->IsSpacer(i);
  char text[128];
  snprintf(text, sizeof(text), spacer ? "Delete spacer [%s]?" : "Delete group [%s]?", tempName);
  if (Prompt_MessageBox(hwnd, text, spacer ? "ZEK - Delete Spacer" : "ZEK - Group Delete",
                        PROMPT_ICONQUESTION | PROMPT_OKCANCEL) != PROMPT_IDOK)
    return;
  // The brushes of this and every later group change their numbers: the whole map is kept.
  m->saveForUndo(spacer ? "Delete Spacer" : "Delete Group", UNDO_MODE_WHOLE_MAP);
  m->groups->DeleteGroup(i);
  m->modified = 1;
  m->UpdateMapVisibility();
  // The deleted row's number now belongs to another entry or to none. Row 0 is a valid choice
  // because entry 0 cannot be deleted.
  Reload(0);
}

void TZEKGroupListBox::MenuMoveto() {
  map* m = OpenMap();
  int i = group_sel_index;
  if (!m || i == -1) return;
  Group* g = m->groups;
  if (i < g->count) {
    g->AddSelectedToGroup(i);
    m->modified = 1;
  }
  // The question comes up only while group_mode is on and the destination is hidden.
  if (set.group_mode && !g->GetVisible(i)) {
    int answer = Prompt_MessageBox(hwnd, "Brushes are being moved to an invisible group, make destination group visible?",
                                   "ZEK - Move To Group", PROMPT_ICONQUESTION | PROMPT_YESNO);
    if (answer == PROMPT_IDYES) {
      g->SetVisible(i, 1);
      // RedrawReload makes row 0 current, so the ShowRow(i) at the end is needed to return to the
      // destination group.
      if (groupWindow) groupWindow->RedrawReload();
    }
    // This runs after either answer: with No, the moved brushes still have to take on the hidden
    // state of their new group.
    m->UpdateMapVisibility();
  }
  ShowRow(i);
}

void TZEKGroupListBox::MenuSelectAll() {
  map* m = OpenMap();
  int i = group_sel_index;
  if (!m || i == -1) return;
  // With multi_select off the old selection is dropped first, so only the group ends up selected;
  // with it on, the group is added to what was selected.
  if (!set.multi_select) m->makeSelectedPerform(PM_DESELECT);
  m->setCurrentEntity(m->world);
  m->groups->SelectGroup(i);
  m->UpdateCurrent();
  ShowRow(i);
}

void TZEKGroupListBox::MenuGotoGroup() {
  map* m = OpenMap();
  int i = group_sel_index;
  if (!m || i == -1) return;
  float sum[3] = {0, 0, 0};
  int count = 0;
  // Both lists are circular and end at their own head node, so an empty list gives no passes.
  // Brushes of all the listed entities count, not just those of the world.
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->group == i) {
        for (int k = 0; k < 3; k++) sum[k] += b->center[k];
        count++;
      }
  // A group without brushes leaves the view where it is, and the division below never sees a zero
  // count.
  if (!count) return;
  // The target is the mean of the brush centres, not the middle of the group's bounds. Centres at
  // x = 0, 0 and 90 give 30, where the bounds of those points would give 45.
  for (int k = 0; k < 3; k++) xy_eye[k] = sum[k] * (1.0f / (float)count);
  set.redraw_xy = 1;
  set.redraw_3d = 1;
  SysUI_ShowFrame("Moved to group...", true);
}

// Every entry's visible flag: all on (only < -1), all off (only == -1) or only entry `only` on.
void TZEKGroupListBox::SetAllVisible(int only) {
  map* m = OpenMap();
  if (!m) return;
  Group* g = m->groups;
  // With 3 entries, only = 1 sets the flags to 0, 1, 0. The value -1 equals no k, so all become 0,
  // and -2 takes the first branch and sets all to 1.
  for (int k = 0; k < g->count; k++) g->SetVisible(k, only < -1 ? 1 : k == only);
  m->modified = 1;
  m->UpdateMapVisibility();
  // The reload rebuilds the rows, so the current row is passed along to stay selected.
  if (groupWindow) Reload(groupWindow->curRow);
}

void TZEKGroupListBox::MenuAllVisible() { SetAllVisible(-2); }

void TZEKGroupListBox::MenuHideAll() { SetAllVisible(-1); }

void TZEKGroupListBox::MenuUngroupedOnly() {
  // The test is needed because an index of -1, meaning no row, would be taken by SetAllVisible as
  // the request to hide everything.
  if (group_sel_index >= 0) SetAllVisible(group_sel_index);
}

void TZEKGroupListBox::MenuExportCurrent() {
  map* m = OpenMap();
  if (!m || group_sel_index == -1) return;
  if (Prompt_MessageBox(hwnd, "Export current group?", "ZEK - Group Export", PROMPT_ICONQUESTION | PROMPT_OKCANCEL) ==
      PROMPT_IDOK)
    m->groupExport(group_sel_index);
}

void TZEKGroupListBox::MenuExportVisible() {
  map* m = OpenMap();
  if (!m) return;
  if (Prompt_MessageBox(hwnd, "Export visible groups?", "ZEK - Group Export", PROMPT_ICONQUESTION | PROMPT_OKCANCEL) ==
      PROMPT_IDOK)
    m->groupExport(-1);
}

void TZEKGroupListBox::MenuMoveGroupUp() {
  map* m = OpenMap();
  int i = group_sel_index;
  // Row 1 is refused as well as row 0, since moving it up would put it in the place of the
  // ungrouped entry.
  if (!m || i < 2 || i >= m->groups->count) return;
  m->groups->MoveGroupUp(i);
  m->modified = 1;
  // The selection follows the moved entry: after row 3 moves up, row 2 is shown.
  Reload(i - 1);
}

void TZEKGroupListBox::MenuMoveGroupDown() {
  map* m = OpenMap();
  int i = group_sel_index;
  // The last row has nothing below it to change places with. With 4 entries, only rows 1 and 2
  // pass.
  if (!m || i < 1 || i >= m->groups->count - 1) return;
  m->groups->MoveGroupDown(i);
  m->modified = 1;
  // Selecting i + 1 keeps the same entry current, so repeating the command carries it further down
  // until it is last.
  Reload(i + 1);
}
