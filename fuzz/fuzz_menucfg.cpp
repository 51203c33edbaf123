// fuzz_menucfg.cpp -- the menu reader (menu.cfg) over arbitrary files, against a small registry;
// every record it keeps must hold together: closed item rings, captions only on submenus.
#include "core/menucfg.h"
#include "core/zekresp.h"
#include "fuzz_input.h"

static char file_name[Path::SIZE];

static void Nothing() {}

static const ccmd_entry_t table[] = {
    {"Application", "CM_FILEOPEN", Nothing, nullptr},
    {"Application", "CM_EXIT", Nothing, nullptr},
    {"Editing", "CM_UNDO", Nothing, nullptr},
};

// Walks a ring of items and their submenus, at most `budget` items in all.
static void Walk(const menuitem_s* first, int depth, long* budget) {
  if (!first) return;
  if (depth > 64) abort();
  const menuitem_s* item = first;
  do {
    if (--*budget < 0) abort();
    if ((item->flags & MENU_SUBMENU) ? !item->caption : item->caption != nullptr) abort();
    Walk(item->sub, depth + 1, budget);
    item = item->next;
  } while (item != first);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzProgramDir("menucfg", "menu.cfg", file_name, sizeof file_name);
  Ccmd_Initialize(table, sizeof table / sizeof table[0]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteInput(file_name, data, size);
  Menu_Initialize();
  Menu_LoadConfig(file_name);
  long budget = (long)size + 1;
  for (const menu_s* m = menus; m; m = m->next) {
    if (m->kind != 1 && m->kind != 2) abort();
    Walk(m->items, 0, &budget);
  }
  Menu_FreeMenus();
  return 0;
}
