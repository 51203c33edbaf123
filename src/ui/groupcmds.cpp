// groupcmds.cpp -- the group window's commands: each runs its operation on the window's list, so
// it behaves the same from the tool bar, a menu, a key or the console; and the enablers of the
// window's own tool bar.
#include "groupcmds.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "core/zekresp.h"
#include "toolkit/wutil.h"
#include "ui/group.h"

// Except for CmGroup, the commands go through List() and Run(), which do nothing while the group
// window or its list does not exist, so a command needs no null test of its own. The enablers read
// the copies group_ce_idx and group_ce_cnt instead of the list, so UpdateGroupEnablers has to
// refresh those first. CmGroup works on the window itself and picks one of three actions from its
// visible, minimized and focus state.
static TZEKGroupListBox* List() { return groupWindow ? groupWindow->listBox : nullptr; }

template <void (TZEKGroupListBox::*operation)()>
static void Run() {
  if (TZEKGroupListBox* l = List()) (l->*operation)();
}

void CmGroupNewGroup() { Run<&TZEKGroupListBox::MenuNew>(); }
void CmGroupNewSpacer() { Run<&TZEKGroupListBox::MenuNewSpacer>(); }
void CmGroupColor() { Run<&TZEKGroupListBox::MenuColor>(); }
void CmGroupDelete() { Run<&TZEKGroupListBox::MenuDelete>(); }
void CmGroupAddSel() { Run<&TZEKGroupListBox::MenuMoveto>(); }
void CmGroupSelectAll() {
  if (set.map_open) Run<&TZEKGroupListBox::MenuSelectAll>();
}
void CmGroupGoto() { Run<&TZEKGroupListBox::MenuGotoGroup>(); }
void CmGroupVisible() { Run<&TZEKGroupListBox::MenuVisible>(); }
void CmGroupRename() { Run<&TZEKGroupListBox::MenuRename>(); }
void CmGroupUp() { Run<&TZEKGroupListBox::MenuMoveGroupUp>(); }
void CmGroupDown() { Run<&TZEKGroupListBox::MenuMoveGroupDown>(); }
void CmGroupSingle() {
  if (set.map_open) Run<&TZEKGroupListBox::MenuUngroupedOnly>();
}

static void EnableButton(int id, bool on) {
  // The tool bar object can exist without a window, so its handle is tested too before the message
  // is sent.
  if (groupWindow && groupWindow->toolBar && groupWindow->toolBar->hwnd)
    SendMessageA(groupWindow->toolBar->hwnd, TB_ENABLEBUTTON, id, MAKELONG(on ? 1 : 0, 0));
}

// Row 0 ("None") holds the ungrouped brushes and cannot be deleted.
void CeGroupNeedSel(int id) {
  int first = id == Ccmd_GetId("CM_GROUP_DELETE") ? 1 : 0;
  // With 4 entries, Delete is enabled for rows 1 to 3 and the other commands for rows 0 to 3; an
  // index of -1 disables them all.
  EnableButton(id, first <= group_ce_idx && group_ce_idx < group_ce_cnt);
}

// Row 1 cannot move up because it would displace entry 0. With 4 entries, rows 2 and 3 qualify.
void CeGroupMoveUp(int id) { EnableButton(id, 2 <= group_ce_idx && group_ce_idx < group_ce_cnt); }

void CeGroupMoveDown(int id) { EnableButton(id, 0 < group_ce_idx && group_ce_idx < group_ce_cnt - 1); }

void CmGroup() {
  if (!set.map_open || !groupWindow || !groupWindow->hwnd) return;
  HWND w = groupWindow->hwnd;
  HWND focus = GetFocus();
  // Focus on a direct child, such as the list, counts as focus on the window.
  if (IsWindowVisible(w) && !IsIconic(w) && (focus == w || (focus && GetParent(focus) == w))) {
    ShowWindow(w, SW_HIDE);
    SysUI_ShowFrame("Group Window Hidden...", false);
  } else if (IsWindowVisible(w) && !IsIconic(w)) {
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(w);
    SysUI_ShowFrame("Group Window Brought to Front...", false);
  } else {
    // SW_RESTORE serves both the hidden and the minimized state, and it comes before SetFocus so
    // the focus goes to a window that is already shown.
    ShowWindow(w, SW_RESTORE);
    SetFocus(w);
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SysUI_ShowFrame("Group Window Shown...", false);
  }
}
