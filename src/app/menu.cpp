// menu.cpp -- the builder of the frame's menus from the records of settings/menu.cfg.
#include "menu.h"
#include "compile.h"
#include "frame.h"
#include "mapslots.h"
#include "recent.h"
#include "core/keys.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include <cstdio>

HMENU hMenu;

// ---------------------------------------------------------------- records

// The built menus go first, then the records they were built from.
void Menu_DestroyMenus() {
  for (menu_s* m = menus; m; m = m->next)
    if (m->handle) DestroyMenu(m->handle);
  Menu_FreeMenus();
  hMenu = nullptr;
}

// ---------------------------------------------------------------- builder

static bool Shown(unsigned flags) {
  if ((flags & MENU_GAME) && (int)(flags >> MENU_GAME_SHIFT) != set.game_type) return false;
  unsigned mode = flags & (MENU_SOFT | MENU_GL);
  if (mode == MENU_SOFT && set.gl_mode) return false;
  if (mode == MENU_GL && !set.gl_mode) return false;
  return true;
}

// One shown item at the end of the menu.
static void AppendItem(HMENU handle, menuitem_s* item, int level) {
  unsigned f = item->flags;
  if (f & MENU_SEPARATOR) {
    AppendMenuA(handle, MF_SEPARATOR, 0, nullptr);
  } else if (f & MENU_SUBMENU) {
    HMENU sub = Menu_Build(CreatePopupMenu(), item->sub, level + 1);
    AppendMenuA(handle, MF_POPUP | MF_STRING, (UINT_PTR)sub, item->caption);
  } else if (f & MENU_RECENT) {
    BuildRecentMenu(handle);
  } else if (f & MENU_EXPORTERS) {
    BuildExporterMenu(handle);
  } else if (item->command) {
    ccmd_s* c = item->command;
    char keys[41] = "", text[100];
    if (kbset) kbset->ShowAccelsForCommand(c->id, keys, sizeof keys);
    const char* label = c->menu_text && c->menu_text[0] ? c->menu_text : c->name;
    // A map slot's item names the map in it; an empty slot's is greyed.
    char slot_label[100];
    map_item_t slot = MapSlotItem(c->id, slot_label, sizeof slot_label);
    if (slot == MAP_ITEM_MAP || slot == MAP_ITEM_CURRENT) label = slot_label;
    if (keys[0])
      snprintf(text, sizeof text, "%s\t%s", label, keys);
    else
      snprintf(text, sizeof text, "%s", label);
    UINT state = slot == MAP_ITEM_EMPTY ? MF_GRAYED : slot == MAP_ITEM_CURRENT ? MF_CHECKED : 0;
    AppendMenuA(handle, MF_STRING | state, (UINT_PTR)(unsigned short)c->id, text);
  } else {
    AppendMenuA(handle, MF_STRING, 0, "(Invalid menu item)");
  }
}

// Items are appended in list order, so the recent-files and exporter builders, which append
// too, put theirs at the keyword's place.
HMENU Menu_Build(HMENU handle, menuitem_s* first, int level) {
  if (!first) return handle;
  menuitem_s* item = first;
  do {
    if (Shown(item->flags)) AppendItem(handle, item, level);
    item = item->next;
  } while (item != first);
  return handle;
}

bool Menu_Create(menu_s* menu) {
  if (!menu || !menu->items || (menu->kind != 1 && menu->kind != 2)) return false;
  if (menu->handle) DestroyMenu(menu->handle);
  menu->handle = menu->kind == 1 ? CreateMenu() : CreatePopupMenu();
  Menu_Build(menu->handle, menu->items, 1);
  return true;
}

void CmMenuRefresh() {
  menu_s* menu = Menu_Find("zekmenu");
  if (!menu || !Menu_Create(menu)) return;
  hMenu = menu->handle;
  // SetMenu lays out and redraws the frame with the new bar itself: a DrawMenuBar after it
  // would lay out the frame a second time.
  HWND window = (HWND)Frame_Window();
  if (window) SetMenu(window, hMenu);
}
