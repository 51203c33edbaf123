// cset.cpp -- the settings registry: registration, lookup, values from text, completion, files.
#include "cset.h"
#include "cset_change.h"
#include "nametable.h"
#include "path.h"
#include "report.h"
#include "settings.h"
#include "setinfo.h"
#include "sys.h"
#include "tokenizer.h"
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

// Each setting is one record, linked into three chains at once: the list of all settings, the list
// of its group and a hash bucket for lookup by name. Cset_Initialize fills these from the
// catalogue and has to run before anything else here; Cset_Unload empties them again. A text value
// reaches its field through Cset_FindSet and Cset_SetFromText, which hands it to the setting's
// handler or to the default conversion. Saving goes the other way: it walks the groups, turns each
// field back into text and writes lines that Cset_LoadConfig can read.
cset_group_t* cset_groups;
cset_group_t* current_group;
cset_t* cset_all;
cset_t* cset_hash[CSET_HASH_SIZE];

//============================================================================
// Registration
//============================================================================

static unsigned HashOf(const char* name) { return NameTable_Hash(name, CSET_HASH_SIZE); }

// Does not look for a group of the same name; Cset_SetCurrentGroup does that first. The new group
// becomes current, so the registrations that follow land in it.
cset_group_t* Cset_AddGroup(const char* name) {
  cset_group_t* g = new cset_group_t();
  snprintf(g->name, sizeof g->name, "%s", name);
  NameTable_Insert(&cset_groups, g, &cset_group_t::next);
  return current_group = g;
}

cset_group_t* Cset_SetCurrentGroup(const char* name) {
  if (cset_group_t* g = NameTable_Find(cset_groups, &cset_group_t::next, name)) return current_group = g;
  return Cset_AddGroup(name);
}

// Takes ownership of `c`, which must come from new: a duplicate is deleted and 0 returned, so the
// caller may not use it afterwards. A current group must be set before the call.
int Cset_RegisterMain(cset_t* c) {
  // Checked before any linking, so a rejected record is in no chain when it is deleted. The first
  // registration of a name wins.
  if (Cset_FindSet(c->name)) {
    syserror("Warning: Cset_Register: %s already added!", c->name);
    delete c;
    return 0;
  }
  unsigned h = HashOf(c->name);
  c->next_hash = cset_hash[h];
  cset_hash[h] = c;

  NameTable_Insert(&cset_all, c, &cset_t::next);

  c->group = current_group;
  current_group->count++;
  NameTable_Insert(&current_group->first, c, &cset_t::next_in_group);
  return 1;
}

static int RegisterSetting(void* storage, unsigned type, const char* name, cset_handler_t handler,
                    int flags = 0, int size = 0) {
  cset_t* c = new cset_t();
  // Only the pointer is kept, so the name must outlive the record.
  c->name = name;
  c->type = type;
  c->flags = flags;
  c->storage = storage;
  c->size = size;
  c->handler = handler;
  return Cset_RegisterMain(c);
}

int Cset_RegisterFn(int* storage, const char* name, cset_handler_t handler) {
  return RegisterSetting(storage, CSET_TYPE_INT, name, handler);
}
int Cset_RegisterFn(float* storage, const char* name, cset_handler_t handler) {
  return RegisterSetting(storage, CSET_TYPE_FLOAT, name, handler);
}
// The address of a float[3] has its own type, which keeps a vector from being registered as a
// single float.
int Cset_RegisterFn(float (*storage)[3], const char* name, cset_handler_t handler) {
  return RegisterSetting(storage, CSET_TYPE_VECTOR, name, handler);
}
int Cset_RegisterFn(COLORREF* storage, const char* name, cset_handler_t handler) {
  return RegisterSetting(storage, CSET_TYPE_COLOR, name, handler);
}
int Cset_RegisterFn(char* storage, int size, const char* name, cset_handler_t handler) {
  return RegisterSetting(storage, CSET_TYPE_STRING, name, handler, 0, size);
}
// Here `storage` is the address of the pointer, so reading the text takes one more dereference
// than for an array.
int Cset_RegisterFn(char** storage, const char* name, cset_handler_t handler) {
  return RegisterSetting(storage, CSET_TYPE_STRING, name, handler, CSET_HEAP);
}

void Cset_Initialize() {
  memset(cset_hash, 0, sizeof cset_hash);
  cset_all = nullptr;
  current_group = nullptr;
  cset_groups = nullptr;
// The catalogue is a list of these macros: CSET_INT(k, d, h) becomes Cset_RegisterFn(&set.k, "k",
// h). The field name is therefore also the key in the settings files, and renaming a field changes
// the key. The default `def` is not used here, and a group has to come before the first setting.
#define CSET_GROUP(name) Cset_SetCurrentGroup(name);
#define CSET_INT(key, def, handler) Cset_RegisterFn(&set.key, #key, handler);
#define CSET_FLOAT(key, def, handler) Cset_RegisterFn(&set.key, #key, handler);
#define CSET_COLOR(key, def, handler) Cset_RegisterFn(&set.key, #key, handler);
#define CSET_VECTOR(key, x, y, z, handler) Cset_RegisterFn(&set.key, #key, handler);
#define CSET_STRING(key, size, def, handler) Cset_RegisterFn(set.key, size, #key, handler);
#define CSET_HEAPSTRING(key, handler) Cset_RegisterFn(&set.key, #key, handler);
#include "settings_catalogue.h"
}

// Frees the records, their information and the groups; the fields of `set` they point at stay as
// they are.
void Cset_Unload() {
  for (cset_t* c = cset_all; c;) {
    cset_t* next = c->next;
    SetInfo_Free(c->info);
    delete c;
    c = next;
  }
  for (cset_group_t* g = cset_groups; g;) {
    cset_group_t* next = g->next;
    delete g;
    g = next;
  }
  memset(cset_hash, 0, sizeof cset_hash);
  cset_all = nullptr;
  current_group = nullptr;
  cset_groups = nullptr;
}

//============================================================================
// Lookup and values
//============================================================================

cset_t* Cset_FindSet(const char* name) {
  if (!name) return nullptr;
  return NameTable_Find(cset_hash[HashOf(name)], &cset_t::next_hash, name);
}

// The registry's own conversion, for settings without a handler.
static void DefaultConversion(cset_t* c, const char* value) {
  switch (c->type) {
    case CSET_TYPE_FLOAT:
      *(float*)c->storage = Cset_TextToFloat(value);
      break;
    case CSET_TYPE_INT:
      *(int*)c->storage = Cset_TextToInt(value);
      break;
    case CSET_TYPE_COLOR: {
      // An unreadable colour keeps the old value without a message; Cset_change_color reports it.
      COLORREF colour = Parse_Color(value);
      if (colour != NO_COLOR) *(COLORREF*)c->storage = colour;
      break;
    }
    case CSET_TYPE_VECTOR: {
      // Read into a temporary first, so "1 2", which gives only two numbers, leaves the old vector
      // whole.
      float v[3];
      if (sscanf(value, "%f %f %f", &v[0], &v[1], &v[2]) == 3)
        memcpy(c->storage, v, sizeof v);
      else
        syserror("Error setting vector value for %s (bad value: %s)", c->name, value);
      break;
    }
    // A string setting needs a handler; without one the value is reported and dropped.
    case CSET_TYPE_STRING:
      syserror("Error: no default OnChange handler available for %s", c->name);
      break;
  }
}

void Cset_SetFromText(cset_t* c, const char* value) {
  // A double quote or a line break could never be read back from a settings file: it would end
  // the value early and turn its rest into keys.
  if (c->type == CSET_TYPE_STRING && strpbrk(value, "\"\r\n")) {
    syserror("Setting %s refused: a value may not hold a double quote or a line break", c->name);
    return;
  }
  if (c->handler)
    c->handler(c, value);
  else
    DefaultConversion(c, value);
}

// True means that the name is known, not that the value was accepted: a refused text also returns
// true.
bool Cset_SetValue(const char* name, const char* value) {
  cset_t* c = Cset_FindSet(name);
  if (!c) return false;
  Cset_SetFromText(c, value ? value : "");
  return true;
}

// "%f" trimmed to one digit after the point at least.
static void FormatFloat(char* out, int size, float v) {
  // "%f" gives six decimals and no exponent: 0.5 becomes "0.500000" and then "0.5".
  snprintf(out, size, "%f", v);
  FixFloatString(out);
}

bool Cset_GetValueString(const cset_t* c, char* buffer, int size) {
  if (size <= 0) return false;
  if (!c || c->type > CSET_TYPE_VECTOR) {
    // Only the last byte is set, so after a false result the buffer holds no value to use.
    buffer[size - 1] = 0;
    return false;
  }
  switch (c->type) {
    case CSET_TYPE_FLOAT:
      FormatFloat(buffer, size, *(const float*)c->storage);
      break;
    case CSET_TYPE_INT:
      snprintf(buffer, size, "%d", *(const int*)c->storage);
      break;
    case CSET_TYPE_STRING: {
      const char* text = c->flags & CSET_HEAP ? *(char* const*)c->storage : (const char*)c->storage;
      snprintf(buffer, size, "%s", text ? text : "");
      break;
    }
    case CSET_TYPE_COLOR: {
      COLORREF v = *(const COLORREF*)c->storage;
      // Red is in the lowest byte of a COLORREF: 0x00332211 is written as "#112233".
      snprintf(buffer, size, "#%.2X%.2X%.2X", (unsigned)(v & 255), (unsigned)(v >> 8 & 255),
               (unsigned)(v >> 16 & 255));
      break;
    }
    case CSET_TYPE_VECTOR: {
      const float* v = (const float*)c->storage;
      char part[3][32];
      for (int i = 0; i < 3; i++) FormatFloat(part[i], sizeof part[i], v[i]);
      snprintf(buffer, size, "%s %s %s", part[0], part[1], part[2]);
      break;
    }
  }
  return true;
}

void Cset_PrintValue(const cset_t* c) {
  if (!c) return;
  char value[1024];
  Cset_GetValueString(c, value, sizeof value);
  sysprintf("\"%s\" = \"%s\"", c->name, value);
}

void Cset_fprintfValue(FILE* file, const cset_t* c) {
  if (!file || !c) return;
  char value[1024];
  Cset_GetValueString(c, value, sizeof value);
  // The quotes keep a value with blanks together as one token when the file is read back.
  fprintf(file, "%s \"%s\"\n", c->name, value);
}

int Cset_Complete(const char* prefix, char* out, int size, list<const char*>* matches) {
  if (!matches) return 0;
  // The list receives the registered name pointers, not copies.
  return NameTable_Complete(cset_all, &cset_t::next, prefix, out, size,
                            [matches](const cset_t* c) { matches->insertSorted(c->name); });
}

//============================================================================
// Settings files
//============================================================================

int Cset_LoadConfig(const char* path) {
  char* text = file_get_contents(Path("%s", path), nullptr);
  if (!text) {
    syserror("Config: couldn't load %s", path);
    return 0;
  }
  Tokenizer t(text);
  for (;;) {
    if (!t.next(true)) break;
    // Copied because reading the value overwrites t.token; the line number is saved for the same
    // reason.
    char key[Tokenizer::TOKEN_SIZE];
    memcpy(key, t.token, sizeof key);
    int key_line = t.line;
    if (!t.next(true)) break;
    // An entry that is too long is reported and skipped, and loading goes on: a key of 63
    // characters passes, one of 64 does not.
    if (strlen(key) > CSET_KEY_MAX || strlen(t.token) > CSET_VALUE_MAX) {
      syserror("Config: key or value too long in file %s (Line %d)", path, key_line);
    } else if (!Cset_SetValue(key, t.token)) {
      syserror("Warning: unknown key \"%s\" = \"%s\" in file %s (Line %d)", key, t.token, path,
               key_line);
    }
    t.skipline();
    // Running out of text after a complete pair is a normal end, so the error is cleared to keep
    // the report below silent.
    if (t.error == Tokenizer::ERR_EOF) {  // the value stood on the last line
      t.error = Tokenizer::ERR_NONE;
      break;
    }
  }
  if (t.error)
    syserror("Config: %s in file %s (Line %d); the settings after it were not read", t.errormsg(),
             path, t.error_line);
  delete[] text;
  // Also 1 after a syntax error, since the settings before it have been applied; 0 means the file
  // could not be loaded.
  return 1;
}

// Write the groups of one file; false when a write failed.
static bool WriteGroups(FILE* f, bool gameOnly) {
  for (cset_group_t* g = cset_groups; g; g = g->next) {
    // With gameOnly true this skips every group but "Game", with false it skips just "Game", so
    // the two files never share a group.
    if ((strcasecmp(g->name, "Game") == 0) != gameOnly) continue;
    // The blank line ends the block that HeaderComment keeps. Without it the first group's title
    // would be taken for part of the header and be repeated at each save.
    fprintf(f, "\n// %s\n", g->name);
    for (cset_t* c = g->first; c; c = c->next_in_group) Cset_fprintfValue(f, c);
  }
  // The error flag of a stream stays set, so one test covers all the writes above; data still in
  // the buffer is checked by the caller's flush and close.
  return !ferror(f);
}

// The comment lines that open the file, up to its first line of another kind (the blank line
// before the first group): the file's own description, which a rewrite keeps.
static std::string HeaderComment(const char* path) {
  std::string header;
  FILE* f = fopen(path, "r");
  // No file yet means an empty header, so a first save works too.
  if (!f) return header;
  char line[1024];
  while (fgets(line, sizeof line, f) && line[0] == '/' && line[1] == '/') {
    header += line;
    if (header.back() != '\n') header += '\n';
  }
  fclose(f);
  return header;
}

int Cset_SaveConfig(const char* path, bool gameOnly) {
  // Resolved against the program directory, so a file dialog's folder never receives it.
  Path target("%s", path);
  Path temp("%s.new", target.text);
  std::string header = target.valid ? HeaderComment(target.text) : "";
  FILE* f = target.valid && temp.valid ? fopen(temp.text, "w") : nullptr;
  if (!f) {
    syserror("Save config: Couldn't open %s for writing", path);
    return 0;
  }
  // The flush comes last because a full disk may show only when buffered data is pushed out.
  bool written = fputs(header.c_str(), f) >= 0 && WriteGroups(f, gameOnly) && Sys_FlushFile(f);
  // Closed even after a failure, as Windows normally does not replace or delete a file that is
  // still open.
  if (fclose(f) != 0) written = false;
  // The old file stays until the new one is complete.
  if (!written || !Sys_ReplaceFile(temp.text, target.text)) {
    remove(temp.text);
    syserror("Save config: Couldn't write %s", path);
    return 0;
  }
  return 1;
}
