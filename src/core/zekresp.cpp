// zekresp.cpp -- the command registry: registration, lookup by name and id, groups, execution,
// the enabler pass, name completion and the command texts of cmdstr.cfg.
#include "zekresp.h"
#include "nametable.h"
#include "parse.h"
#include "path.h"
#include "report.h"
#include "sysui.h"
#include "tokenizer.h"
#include <cstdio>
#include <cstring>
#include <strings.h>

ccmd_s* cmd_head;
ccmd_s* cmd_ce_head;
ccmd_s* cmd_id_hash[CCMD_HASH_SIZE];
ccmd_s* cmd_name_hash[CCMD_HASH_SIZE];
ccmd_group_s* cmd_groups;
ccmd_group_s* cmd_groups_current;

// The id of the next command; each initialisation starts again, so the catalogue's ids are the
// same every time it is registered.
static int next_id = CCMD_FIRST_ID;

static int Ccmd_NextId() { return next_id++; }

static unsigned NameHash(const char* name) { return NameTable_Hash(name, CCMD_HASH_SIZE); }

// ---------------------------------------------------------------- groups and registration

ccmd_group_s* Ccmd_GroupFind(const char* name) { return NameTable_Find(cmd_groups, &ccmd_group_s::next, name); }

ccmd_group_s* Ccmd_SetCurrentGroup(const char* name) {
  ccmd_group_s* g = Ccmd_GroupFind(name);
  if (!g) {
    g = new ccmd_group_s{};
    snprintf(g->name, sizeof g->name, "%s", name);
    NameTable_Insert(&cmd_groups, g, &ccmd_group_s::next);
  }
  cmd_groups_current = g;
  return g;
}

static int RegisterCommand(const ccmd_entry_t& e) {
  const char* name = e.name;
  if (Ccmd_FindCmd(name)) return 0;
  if (!cmd_groups_current) {
    syserror("Command %s registered without a group", name);
    return 0;
  }
  ccmd_s* c = new ccmd_s{};
  c->id = Ccmd_NextId();
  snprintf(c->name, sizeof c->name, "%s", name);
  c->handler = e.handler;
  c->enabler = e.enabler;
  c->handler_n = e.handler_n;
  c->enabler_n = e.enabler_n;
  c->n = e.n;
  c->image = -1;
  c->group = cmd_groups_current;

  NameTable_Insert(&cmd_head, c, &ccmd_s::next);

  if (c->enabler || c->enabler_n) {
    c->next_enabler = cmd_ce_head;
    cmd_ce_head = c;
  }
  ccmd_s*& id_chain = cmd_id_hash[c->id % CCMD_HASH_SIZE];
  c->next_id_hash = id_chain;
  id_chain = c;
  ccmd_s*& name_chain = cmd_name_hash[NameHash(c->name)];
  c->next_name_hash = name_chain;
  name_chain = c;

  NameTable_Insert(&c->group->first, c, &ccmd_s::next_in_group);
  return 1;
}

int Ccmd_Register(const char* name, void (*handler)(), void (*enabler)(int)) {
  return RegisterCommand({nullptr, name, handler, enabler});
}

void Ccmd_Initialize(const ccmd_entry_t* table, int count) {
  Ccmd_Unload();
  next_id = CCMD_FIRST_ID;
  const char* group = nullptr;
  for (int i = 0; i < count; i++) {
    const ccmd_entry_t& e = table[i];
    if (!group || strcmp(group, e.group) != 0) Ccmd_SetCurrentGroup(group = e.group);
    RegisterCommand(e);
  }
}

void Ccmd_Unload() {
  for (ccmd_s* c = cmd_head; c;) {
    ccmd_s* next = c->next;
    delete[] c->menu_text;
    delete[] c->info_text;
    delete c;
    c = next;
  }
  for (ccmd_group_s* g = cmd_groups; g;) {
    ccmd_group_s* next = g->next;
    delete g;
    g = next;
  }
  memset(cmd_id_hash, 0, sizeof cmd_id_hash);
  memset(cmd_name_hash, 0, sizeof cmd_name_hash);
  cmd_head = cmd_ce_head = nullptr;
  cmd_groups = cmd_groups_current = nullptr;
}

// ---------------------------------------------------------------- lookup and execution

ccmd_s* Ccmd_FindCmd(const char* name) {
  if (!name) return nullptr;
  return NameTable_Find(cmd_name_hash[NameHash(name)], &ccmd_s::next_name_hash, name);
}

ccmd_s* Ccmd_FindCmd(int id) {
  if (id < 0) return nullptr;
  for (ccmd_s* c = cmd_id_hash[id % CCMD_HASH_SIZE]; c; c = c->next_id_hash)
    if (c->id == id) return c;
  return nullptr;
}

int Ccmd_GetId(const char* name) {
  ccmd_s* c = Ccmd_FindCmd(name);
  return c ? c->id : -1;
}

const char* Ccmd_GetInfoText(int id) {
  ccmd_s* c = Ccmd_FindCmd(id);
  return c ? c->info_text : nullptr;
}

static void Run(const ccmd_s* c) {
  if (!c) return;
  if (c->handler) c->handler();
  else if (c->handler_n) c->handler_n(c->n);
}

void Ccmd_Execute(int id) { Run(Ccmd_FindCmd(id)); }

void Ccmd_Execute(const char* name) { Run(Ccmd_FindCmd(name)); }

// The enablers' pass under way (0 between passes) and the count of passes made.
// lifetime: the whole run; the pass is set for the length of Ccmd_UpdateEnablers.
// threads: the main thread.
struct enabler_run_s {
  unsigned enablerPass, enablerPasses;
};
static enabler_run_s enablers;

unsigned Ccmd_EnablerPass() { return enablers.enablerPass; }

void Ccmd_UpdateEnablers() {
  if (!++enablers.enablerPasses) ++enablers.enablerPasses;
  enablers.enablerPass = enablers.enablerPasses;
  for (ccmd_s* c = cmd_ce_head; c; c = c->next_enabler) {
    if (c->enabler) c->enabler(c->id);
    else c->enabler_n(c->id, c->n);
  }
  enablers.enablerPass = 0;
}

int Ccmd_Complete(const char* prefix, char* out, int size, list<char*>* matches) {
  return NameTable_Complete(cmd_head, &ccmd_s::next, prefix, out, size, [matches](ccmd_s* c) {
    if (matches) matches->insertSorted(c->name);
  });
}

void Ccmd_ForComboLines(const std::function<void(const char* line)>& add) {
  for (ccmd_group_s* g = cmd_groups; g; g = g->next) {
    char line[64];
    snprintf(line, sizeof line, "=======  %s  ==========================", g->name);
    add(line);
    for (ccmd_s* c = g->first; c; c = c->next_in_group) add(c->name);
  }
}

// ---------------------------------------------------------------- cmdstr.cfg

// An entry is the command's name, its menu text and its info text; the rest of the entry's line
// is ignored. Texts longer than their fields are cut. The first entry that gives a text wins.
int Ccmd_LoadCommandDef(const char* path) {
  char* text = file_get_contents(Path("%s", path), nullptr);
  if (!text) return 0;
  Tokenizer t(text);
  for (;;) {
    char name[CCMD_NAME_MAX + 1], menu[CCMD_MENU_MAX + 1], info[CCMD_INFO_MAX + 1];
    if (!t.next(true)) break;
    int line = t.line;
    snprintf(name, sizeof name, "%s", t.token);
    if (!t.next(true)) break;
    snprintf(menu, sizeof menu, "%s", t.token);
    if (!t.next(true)) break;
    snprintf(info, sizeof info, "%s", t.token);
    t.skipline();

    ccmd_s* c = Ccmd_FindCmd(name);
    if (!c) {
      syserror("Warning: unknown command \"%s\" in file %s (Line %d)", name, path, line);
      continue;
    }
    if (!c->menu_text && menu[0]) c->menu_text = HeapCopy(menu);
    if (!c->info_text && info[0]) c->info_text = HeapCopy(info);
    if (c->image == -1) c->image = SysUI_CommandImage(c);
  }
  delete[] text;
  return 1;
}
