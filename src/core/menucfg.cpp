// menucfg.cpp -- the reader of settings/menu.cfg: menu bars, popups, submenus and their flags.
#include "menucfg.h"
#include "path.h"
#include "report.h"
#include "str.h"
#include "tokenizer.h"
#include "zekresp.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

menu_s* menus;

// ---------------------------------------------------------------- records

enum { MENU_STACK = 8 };

static menuitem_s** m_stack[MENU_STACK];  // the item lists receiving entries, innermost on top
static int stack_ptr;

// The rest of the reader's state beside its stack.
// lifetime: one read of a menu file: the levels are emptied at each menu and at the file's end.
// threads: the main thread.
struct menucfg_load_s {
  int stack_overflow;    // levels opened beyond the stack, not pushed
  const char* readPath;  // the file being read, for the messages
};
static menucfg_load_s reading;

static void Push(menuitem_s** list, int line) {
  if (stack_ptr == MENU_STACK) {
    if (!reading.stack_overflow)
      syserror("Menu config: menus nested too deep (%d levels max) in file %s (Line: %d)", MENU_STACK,
               reading.readPath, line);
    reading.stack_overflow++;
    return;
  }
  m_stack[stack_ptr++] = list;
}

static void Pop() {
  if (reading.stack_overflow)
    reading.stack_overflow--;
  else if (stack_ptr > 0)
    stack_ptr--;
}

// The list receiving entries; past the deepest level, entries join the deepest list.
static menuitem_s** Top() { return m_stack[stack_ptr - 1]; }

// Append to a circular list whose first item remembers the last.
static menuitem_s* AddItem(menuitem_s** list, unsigned flags) {
  menuitem_s* item = new menuitem_s{};
  item->flags = flags;
  if (!*list) {
    *list = item;
    item->next = item;
  } else {
    menuitem_s* last = (*list)->last;
    last->next = item;
    item->next = *list;
  }
  (*list)->last = item;
  return item;
}

static void FreeItems(menuitem_s* first) {
  if (!first) return;
  menuitem_s* item = first;
  do {
    menuitem_s* next = item->next;
    FreeItems(item->sub);
    delete[] item->caption;
    delete item;
    item = next;
  } while (item != first);
}

void Menu_Initialize() {
  menus = nullptr;
  stack_ptr = reading.stack_overflow = 0;
}

menu_s* Menu_Find(const char* name) {
  for (menu_s* m = menus; m; m = m->next)
    if (strcasecmp(m->name, name) == 0) return m;
  return nullptr;
}

void Menu_FreeMenus() {
  while (menus) {
    menu_s* next = menus->next;
    FreeItems(menus->items);
    delete menus;
    menus = next;
  }
}

// ---------------------------------------------------------------- reader

enum reader_state_t { TOP_LEVEL, MENU_START, SUBMENU_FLAGS, ENTRIES, ITEM_FLAGS };

// What stops the reading: what the file should hold where it holds `found`, or where it ends
// (null). What was read before stays.
static void Expected(const Tokenizer& tok, const char* what, const char* found) {
  if (found)
    syserror("Menu config: %s expected, found \"%s\" in file %s (Line: %d)", what, found, reading.readPath, tok.line);
  else
    syserror("Menu config: %s expected where file %s ends (Line: %d)", what, reading.readPath, tok.line);
}

// Read a flag into `flags`; false when the token is no flag. A GAME without its number stops
// the reading (`stop`).
static bool ReadFlag(Tokenizer& tok, unsigned* flags, bool* stop) {
  static const struct {
    const char* name;
    unsigned bit;
  } simple[] = {{"SOFT", MENU_SOFT}, {"GL", MENU_GL}, {"BMP", MENU_BMP}};
  for (const auto& f : simple)
    if (strcasecmp(tok.token, f.name) == 0) {
      *flags |= f.bit;
      return true;
    }
  if (strcasecmp(tok.token, "GAME") != 0) return false;
  if (!tok.next(true)) {
    Expected(tok, "GAME's number", nullptr);
    *stop = true;
    return false;
  }
  *flags = (*flags & ~(0xFu << MENU_GAME_SHIFT)) | MENU_GAME | (unsigned)(atoi(tok.token) & 15) << MENU_GAME_SHIFT;
  return true;
}

// "SUBMENU" caption: a submenu item in the top list, its sub-items pushed.
static menuitem_s* StartSubmenu(Tokenizer& tok) {
  if (!tok.next(true)) {
    Expected(tok, "SUBMENU's caption", nullptr);
    return nullptr;
  }
  menuitem_s* item = AddItem(Top(), MENU_SUBMENU);
  item->caption = HeapCopy(tok.token);
  Push(&item->sub, tok.line);
  return item;
}

void Menu_LoadConfig(const char* path) {
  Path file("%s", path);
  char* text = file_get_contents(file, nullptr);
  if (!text) {
    syserror("Menu config: Couldn't open %s", path);
    return;
  }
  reading.readPath = path;
  Tokenizer tok(text);
  reader_state_t state = TOP_LEVEL;
  int depth = 0;
  menuitem_s* item = nullptr;
  unsigned flags = 0;
  bool stop = false;
  while (!stop && tok.next(true)) {
    const char* t = tok.token;
    switch (state) {
      case TOP_LEVEL: {
        int kind = strcasecmp(t, "MENU") == 0 ? 1 : strcasecmp(t, "POPUP") == 0 ? 2 : 0;
        if (!kind || !tok.next(true)) {
          Expected(tok, kind ? "the menu's name" : "MENU or POPUP", kind ? nullptr : t);
          stop = true;
          break;
        }
        char name[30];
        snprintf(name, sizeof name, "%s", tok.token);
        bool open = tok.next(true);
        if (!open || strcmp(tok.token, "{") != 0) {
          Expected(tok, "\"{\" after the menu's name", open ? tok.token : nullptr);
          stop = true;
          break;
        }
        menu_s* menu = new menu_s{};
        snprintf(menu->name, sizeof menu->name, "%s", name);
        menu->kind = kind;
        menu->next = menus;
        menus = menu;
        stack_ptr = reading.stack_overflow = 0;
        Push(&menu->items, tok.line);
        depth = 1;
        state = kind == 1 ? MENU_START : ENTRIES;
        break;
      }
      case MENU_START:
        if (strcasecmp(t, "SUBMENU") != 0) {
          Expected(tok, "SUBMENU", t);
          stop = true;
          break;
        }
        if (!(item = StartSubmenu(tok))) {
          stop = true;
          break;
        }
        flags = MENU_SUBMENU;
        state = SUBMENU_FLAGS;
        break;
      case SUBMENU_FLAGS:
        if (ReadFlag(tok, &flags, &stop) || stop) break;
        if (strcmp(t, "{") != 0) {
          Expected(tok, "\"{\" after the submenu's caption", t);
          stop = true;
          break;
        }
        item->flags = flags;
        depth++;
        state = ENTRIES;
        break;
      case ENTRIES:
        if (strcmp(t, "}") == 0) {
          depth--;
          Pop();
          flags = 0;
          state = depth == 0 ? TOP_LEVEL : ENTRIES;
        } else if (strcasecmp(t, "SUBMENU") == 0) {
          if (!(item = StartSubmenu(tok))) {
            stop = true;
            break;
          }
          flags = MENU_SUBMENU;
          state = SUBMENU_FLAGS;
        } else {
          unsigned kind = strcmp(t, "-") == 0                ? MENU_SEPARATOR
                          : strcasecmp(t, "recent_files") == 0 ? MENU_RECENT
                          : strcasecmp(t, "exporters") == 0    ? MENU_EXPORTERS
                                                             : 0;
          item = AddItem(Top(), kind);
          if (!kind) {
            item->command = Ccmd_FindCmd(t);
            if (!item->command)
              syserror("Menu config: unknown command \"%s\" in file %s (Line: %d)", t, path, tok.line);
          }
          flags = kind;
          state = ITEM_FLAGS;
        }
        break;
      case ITEM_FLAGS:
        if (ReadFlag(tok, &flags, &stop)) break;
        item->flags = flags;
        state = ENTRIES;
        if (!stop) tok.putback();
        break;
    }
  }
  if (state == ITEM_FLAGS && item) item->flags = flags;
  if (depth != 0 && !stop) Expected(tok, "\"}\"", nullptr);
  stack_ptr = reading.stack_overflow = 0;
  delete[] text;
}
