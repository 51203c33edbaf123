// menucfg.h -- the menus of settings/menu.cfg as records: menu bars and popups, their items and
// submenus, with the game and renderer flags that choose what is shown.
#pragma once
#include "wintypes.h"

struct ccmd_s;

enum {
  MENU_SOFT = 0x1, MENU_GL = 0x2, MENU_BMP = 0x4, MENU_SUBMENU = 0x100, MENU_SEPARATOR = 0x200,
  MENU_RECENT = 0x400, MENU_EXPORTERS = 0x800, MENU_GAME = 0x1000,
  MENU_GAME_SHIFT = 28,
};

struct menuitem_s {
  ccmd_s* command;     // a command entry's command; null for every other kind
  unsigned flags;
  char* caption;       // a submenu's caption (own copy)
  menuitem_s* sub;     // a submenu's first item
  menuitem_s* next;    // next item of the list; the last leads back to the first
  menuitem_s* last;    // kept in a list's first item, for appending
};

struct menu_s {
  char name[30];
  HMENU handle;
  int kind;            // 1 menu bar, 2 popup menu
  menuitem_s* items;
  menu_s* next;
};

extern menu_s* menus;

// Forget every menu record without freeing it (at start-up).
void Menu_Initialize();
// Read a menu file; every problem goes to syserror with the file and line, and what was read stays.
void Menu_LoadConfig(const char* path);
menu_s* Menu_Find(const char* name);
// Free every menu record; the built menus must be destroyed first.
void Menu_FreeMenus();
