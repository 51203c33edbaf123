// cset.h -- the settings registry: names, types, groups and change handlers of the fields of `set`.
#pragma once
#include "str.h"
#include "wintypes.h"
#include <cstdio>

enum { CSET_TYPE_FLOAT = 0, CSET_TYPE_INT = 1, CSET_TYPE_STRING = 2, CSET_TYPE_COLOR = 3, CSET_TYPE_VECTOR = 4 };
// String flag: the storage is a char* variable pointing at a heap copy, not the array itself.
enum { CSET_HEAP = 1 };

struct setinfo_t;
struct cset_group_t;
struct cset_t;
// Sets a setting from text; alone decides what is stored.
typedef void (*cset_handler_t)(cset_t* c, const char* value);

struct cset_t {
  const char* name;         // the key, a literal given at registration
  unsigned type;            // CSET_TYPE_*
  int flags;                // CSET_HEAP for heap strings
  void* storage;            // the field inside `set`
  int size;                 // character array size of a string kept inside `set`
  setinfo_t* info;          // from setinfo.cfg, null until described
  cset_handler_t handler;   // null: the registry's own conversion
  cset_group_t* group;
  cset_t* next_in_group;
  cset_t* next_hash;
  cset_t* next;
};

struct cset_group_t {
  char name[40];
  int count;
  cset_t* first;            // in name order
  cset_group_t* next;       // in name order
};

enum { CSET_HASH_SIZE = 200 };
extern cset_group_t* cset_groups;
extern cset_group_t* current_group;
extern cset_t* cset_all;
extern cset_t* cset_hash[CSET_HASH_SIZE];

// Registration.
cset_group_t* Cset_SetCurrentGroup(const char* name);
cset_group_t* Cset_AddGroup(const char* name);
int Cset_RegisterFn(int* storage, const char* name, cset_handler_t handler);
int Cset_RegisterFn(float* storage, const char* name, cset_handler_t handler);
int Cset_RegisterFn(float (*storage)[3], const char* name, cset_handler_t handler);
int Cset_RegisterFn(COLORREF* storage, const char* name, cset_handler_t handler);
// A character array of `size` inside `set`.
int Cset_RegisterFn(char* storage, int size, const char* name, cset_handler_t handler);
// A char* variable holding a heap copy (CSET_HEAP).
int Cset_RegisterFn(char** storage, const char* name, cset_handler_t handler);
int Cset_RegisterMain(cset_t* c);
// Every setting of the catalogue in its group.
void Cset_Initialize();
void Cset_Unload();

// Lookup, values, completion.
cset_t* Cset_FindSet(const char* name);
bool Cset_SetValue(const char* name, const char* value);
// Set one found setting from text (what Cset_SetValue does once the name is found).
void Cset_SetFromText(cset_t* c, const char* value);
bool Cset_GetValueString(const cset_t* c, char* buffer, int size);
void Cset_PrintValue(const cset_t* c);
void Cset_fprintfValue(FILE* file, const cset_t* c);
// Names beginning with `prefix` (case ignored) into `matches` in name order; `out` gets their
// longest common beginning. The number of matches.
int Cset_Complete(const char* prefix, char* out, int size, list<const char*>* matches);

// Settings files: zek.cfg (every group but "Game") and game.cfg (only "Game").
int Cset_LoadConfig(const char* path);
int Cset_SaveConfig(const char* path, bool gameOnly);

// Limits of one settings-file entry.
enum { CSET_KEY_MAX = 63, CSET_VALUE_MAX = 511 };
