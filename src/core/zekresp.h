// zekresp.h -- the command registry: every user action is a named command with an id, a handler
// and an optional enabler; menus, tool bars, keys and the console carry only names and ids.
#pragma once
#include "str.h"
#include <functional>

struct ccmd_group_s;

struct ccmd_s {
  int id;                      // from 32768 upward, in registration order
  char name[36];
  void (*handler)();
  void (*enabler)(int id);     // or null
  void (*handler_n)(int n);    // a numbered family's handler and enabler, given `n`; or null
  void (*enabler_n)(int id, int n);
  int n;
  char* menu_text;             // heap copies from cmdstr.cfg, or null
  char* info_text;
  int image;                   // index of the tool-bar image in `imagelist`, -1 for none
  ccmd_group_s* group;
  ccmd_s* next_in_group;       // name order
  ccmd_s* next_name_hash;
  ccmd_s* next_id_hash;
  ccmd_s* next_enabler;        // most recently registered first
  ccmd_s* next;                // `cmd_head`, name order
};

struct ccmd_group_s {
  char name[32];
  ccmd_s* first;               // its commands in name order
  ccmd_group_s* next;          // name order
};

enum { CCMD_FIRST_ID = 32768, CCMD_HASH_SIZE = 500 };
enum { CCMD_NAME_MAX = 31, CCMD_MENU_MAX = 47, CCMD_INFO_MAX = 127 };

extern ccmd_s* cmd_head;
extern ccmd_s* cmd_ce_head;
extern ccmd_s* cmd_id_hash[CCMD_HASH_SIZE];
extern ccmd_s* cmd_name_hash[CCMD_HASH_SIZE];
extern ccmd_group_s* cmd_groups;
extern ccmd_group_s* cmd_groups_current;

// One row of the catalogue: the group, the command's name, its handler and its enabler. A family
// of commands that differ by a number (a slot, a size, a step) shares one handler or enabler that
// takes the row's `n` instead; such a row leaves the plain one null.
struct ccmd_entry_t {
  const char* group;
  const char* name;
  void (*handler)();
  void (*enabler)(int id);
  void (*handler_n)(int n) = nullptr;
  void (*enabler_n)(int id, int n) = nullptr;
  int n = 0;
};

// A row of a numbered family.
constexpr ccmd_entry_t Ccmd_Numbered(const char* group, const char* name, void (*handler)(int n),
                                     void (*enabler)(int id, int n), int n) {
  return {group, name, nullptr, nullptr, handler, enabler, n};
}

// Empty the registry and register the table's rows in their order.
void Ccmd_Initialize(const ccmd_entry_t* table, int count);
ccmd_group_s* Ccmd_SetCurrentGroup(const char* name);
ccmd_group_s* Ccmd_GroupFind(const char* name);
// 1 when registered; 0, silently, when the name is taken.
int Ccmd_Register(const char* name, void (*handler)(), void (*enabler)(int));
ccmd_s* Ccmd_FindCmd(const char* name);
ccmd_s* Ccmd_FindCmd(int id);
int Ccmd_GetId(const char* name);
const char* Ccmd_GetInfoText(int id);
void Ccmd_Execute(int id);
// Run a command by its name; nothing when there is none.
void Ccmd_Execute(const char* name);
void Ccmd_UpdateEnablers();
// The number of the enabler pass in progress, 0 outside one. No command runs during a pass, so
// what one enabler works out from the document holds for the others of the same pass.
unsigned Ccmd_EnablerPass();
// The names that begin with `prefix` (case ignored): their count; `out` gets their longest common
// beginning, `matches` (when given) the names themselves in name order, owned by the registry.
int Ccmd_Complete(const char* prefix, char* out, int size, list<char*>* matches);
// The key-binding dialog's list: each group's banner line, then its commands, groups in name order.
void Ccmd_ForComboLines(const std::function<void(const char* line)>& add);
void Ccmd_Unload();
// Menu texts, info texts and tool-bar bitmaps from cmdstr.cfg; 0 when it is missing or empty.
int Ccmd_LoadCommandDef(const char* path);
