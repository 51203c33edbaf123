// menu.h -- the frame's menus: the records of settings/menu.cfg built as Win32 menus on demand.
#pragma once
#include "core/menucfg.h"
#include <windows.h>

extern HMENU hMenu;

bool Menu_Create(menu_s* menu);
HMENU Menu_Build(HMENU handle, menuitem_s* first, int level);
void Menu_DestroyMenus();
// Build "zekmenu" anew and make it the frame's menu.
void CmMenuRefresh();
