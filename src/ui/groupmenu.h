// groupmenu.h -- the group list's context menu: its window-local command ids and its items for
// the row under the click.
#pragma once
#include <string>
#include <vector>

enum {
  GM_GROUP_MODE = 1, GM_VISIBLE = 2, GM_COLOR = 3, GM_NEW = 4, GM_RENAME = 5, GM_DELETE = 6, GM_HIDE_WINDOW = 7,
  GM_MOVE_TO = 8, GM_SHOW_ALL = 9, GM_SHOW_ONLY = 10, GM_SELECT_ALL = 11, GM_EXPORT = 12, GM_EXPORT_VISIBLE = 13,
  GM_MOVE_UP = 15, GM_MOVE_DOWN = 16, GM_NEW_SPACER = 17, GM_GOTO = 18, GM_TOOLBAR = 19, GM_HIDE_ALL = 91,
};

// What the menu depends on: the selected row and the table's size, the two settings, the row
// under the click (tempName, valid, spacer) and the selected entry's name and visibility.
struct group_menu_state_t {
  int index = -1, count = 0;
  bool groupMode = false, toolbarShown = false;
  bool tempValid = false, tempSpacer = false;
  const char* tempName = "";
  const char* entryName = "";
  bool visible = false;
};

// One item; id 0 is a separator.
struct group_menu_item_t {
  std::string text;
  int id;
  bool checked, grey;
};

void GroupMenu_Build(const group_menu_state_t& state, std::vector<group_menu_item_t>& out);
