// eclass.cpp -- entity classes from "/*QUAKED" definitions and the class list.
#include "model/eclass.h"
#include "model/entmodel.h"
#include "core/findfile.h"
#include "core/parse.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

EntityClassList* entity_classes_i = nullptr;
bool anyErrors = false;

// A message that formats to nothing is dropped before it is logged. The flag is set before the box
// opens, so a problem reported while the box is up is only logged.
void EntityError(const char* caption, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  if (!message[0]) return;
  syserror("%s", message);
  if (anyErrors) return;
  anyErrors = true;
  // The splash stays on top of everything: the box would open under it.
  SysUI_HideSplash(true);
  Prompt_MessageBox(nullptr, message, caption, PROMPT_OK | PROMPT_ICONWARNING);
  SysUI_HideSplash(false);
}

static char* CopyText(const char* text, size_t length) {
  char* copy = new char[length + 1];
  memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

// ==========================================================================
// One class
// ==========================================================================

EntityClass::EntityClass()
    : classname(CopyText("", 0)), esize(1), mins{0, 0, 0}, maxs{0, 0, 0}, color(0xFFFFFF),
      comments(CopyText("", 0)), flagnames{}, q2_model(0), current_frame(0),
      frame_count(0), current_skin(0), skin_count(0), show_model(true), mdl(nullptr),
      dmdl(nullptr), skins_in_pak(false), skin(nullptr) {}

EntityClass::~EntityClass() {
  delete[] classname;
  delete[] comments;
  freeModels();
}

// The parts go before the struct that points to them. The skin is tested first because its pixels
// are reached through it.
void EntityClass::freeModels() {
  FreeModel(mdl);
  delete mdl;
  FreeModelQ2(dmdl);
  delete dmdl;
  if (skin) delete[] skin->pixels;
  delete skin;
  mdl = nullptr;
  dmdl = nullptr;
  skin = nullptr;
}

// The old model is freed before m is stored, so m must not be null or the model already held.
void EntityClass::setModel(mdl_s* m) {
  FreeModel(mdl);
  delete mdl;
  mdl = m;
  frame_count = m->numframes;
  skin_count = m->numskins;
}

void EntityClass::setModelQ2(dmdl_s* m) {
  FreeModelQ2(dmdl);
  delete dmdl;
  dmdl = m;
  frame_count = m->num_frames;
  skin_count = m->num_skins;
}

// An unused bit gives an empty string, since the constructor zeroes the names.
const char* EntityClass::getflagName(int n) {
  if (n < 0 || n >= MAX_FLAG_NAMES) {
    syserror("EntityClass flagName: bad number");
    return nullptr;
  }
  return flagnames[n];
}

// trunc(v * 255) & 255, also for components far outside 0..1 (NaN gives 0).
static int ColorByte(float v) {
  // fmod keeps the sign, so negative results are moved up by 256: 1.5 gives 382 and then 126,
  // while -0.1 gives -25 and then 231. An infinite component becomes NaN here and ends as 0.
  double t = std::fmod(std::trunc((double)(v * 255)), 256.0);
  if (t != t) return 0;
  if (t < 0) t += 256;
  return (int)t;
}

// The comment block: bare line feeds become CR LF.
static char* CommentText(const char* from, const char* end) {
  std::string text;
  for (const char* p = from; p < end; p++) {
    if (*p == '\n' && (p == from || p[-1] != '\r')) text += '\r';
    text += *p;
  }
  return CopyText(text.c_str(), text.size());
}

// The "QUAKED" of a definition that starts at a "/*": the games' own sources put blanks or a line
// end between the two as often as not. Null when the comment is no definition.
static const char* QuakedWord(const char* text) {
  if (text[0] != '/' || text[1] != '*') return nullptr;
  const char* p = text + 2;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
  return strncmp(p, "QUAKED", 6) == 0 ? p : nullptr;
}

// Every text this stores is a copy, so the caller may free its buffer afterwards. On a failed
// header the flag names and comments are left as they were.
bool EntityClass::initFromText(const char* text, const char* file, int line) {
  const char* word = QuakedWord(text);
  const char* name = word ? word + 6 : text + strlen(text);
  const char* p = COM_Parse(name + (*name ? 1 : 0));
  delete[] classname;
  classname = CopyText(com_token, strlen(com_token));
  // At the end of the text the parser can give null; an empty string instead makes the colour scan
  // fail with a report.
  if (!p) p = text + strlen(text);

  float rgb[3];
  if (sscanf(p, " (%f %f %f)", &rgb[0], &rgb[1], &rgb[2]) < 3) {
    EntityError("Load Models", "%s, line %i: Couldn't read colors for entity: %s", file, line, classname);
    return false;
  }
  // "(1 0.5 0)" gives the bytes 255, 127 and 0, so the colour is 0x007FFF.
  color = (COLORREF)(ColorByte(rgb[0]) | ColorByte(rgb[1]) << 8 | ColorByte(rgb[2]) << 16);

  // sscanf does not tell where it stopped, so the closing bracket is searched for separately.
  const char* close = strchr(p, ')');
  p = close ? close + 1 : p + strlen(p);
  const char* after = COM_Parse(p);
  // A bracket here opens the fixed box of a point entity; any other token, normally "?", marks a
  // brush entity.
  if (strcmp(com_token, "(") == 0) {
    float* box[6] = {&mins[0], &mins[1], &mins[2], &maxs[0], &maxs[1], &maxs[2]};
    if (sscanf(after, "%f %f %f) (%f %f %f)", box[0], box[1], box[2], box[3], box[4], box[5]) < 6) {
      EntityError("Load Entity Information", "%s, line %i: Couldn't read bounds for entity: %s",
                  file, line, classname);
      return false;
    }
    esize = 1;
    // The first bracket is already consumed, so two closing ones remain: in "(-16 -16 -24) (16 16
    // 32)" the first pass ends after -24 and the second after 32.
    for (int k = 0; k < 2 && after; k++) {
      const char* c = strchr(after, ')');
      after = c ? c + 1 : nullptr;
    }
  } else {
    esize = 0;
  }
  p = after ? after : p + strlen(p);

  // The rest of the header line holds the flag names.
  const char* eol = strchr(p, '\n');
  // The line is copied out because COM_Parse treats a line end as a blank and would otherwise take
  // words of the description as flag names.
  const char* line_end = eol ? eol : p + strlen(p);
  char flags[1024];
  snprintf(flags, sizeof(flags), "%.*s", (int)(line_end - p), p);
  const char* f = flags;
  for (int n = 0; n < MAX_FLAG_NAMES; n++) {
    f = COM_Parse(f);
    if (!com_token[0]) break;
    snprintf(flagnames[n], sizeof(flagnames[n]), "%s", com_token);
    if (!f) break;
  }

  delete[] comments;
  if (!eol) {
    comments = CopyText("", 0);
  } else {
    const char* from = eol + 1;
    const char* stop = strstr(from, "*/");
    comments = CommentText(from, stop ? stop : from + strlen(from));
  }
  return true;
}

// ==========================================================================
// The class list
// ==========================================================================

EntityClassList::EntityClassList()
    : default_class(nullptr), source_directory(nullptr), count(0), table{}, sorted(false), game(GAME_QUAKE) {}

EntityClassList::~EntityClassList() {
  for (int i = 0; i < count; i++) delete table[i];
  delete default_class;
}

// The directory pointer is kept, not copied, so its text must outlive the list's use of it. The
// sort setting is read first because insertEC depends on it during the scan.
void EntityClassList::initForSourceDirectory(const char* directory) {
  sorted = set.sort_entities != 0;
  source_directory = directory;
  scanDirectory();
  static const char definition[] = "/*QUAKED UNKNOWN_CLASS (1.0 1.0 0) ?";
  delete default_class;
  // This class stays outside the table, so it is not counted and the destructor deletes it
  // separately.
  default_class = new EntityClass;
  default_class->initFromText(definition, "", 0);
}

static void CollectName(const char* name, bool directory, void* data) {
  if (!directory) static_cast<std::string*>(data)->append(name).push_back('\n');
}

void EntityClassList::scanDirectory() {
  char files[256];
  snprintf(files, sizeof(files), "%s", set.entity_file);
  // With no file configured the model list is not read either.
  if (!files[0]) return;
  for (const char* item = files;;) {
    const char* end = strchr(item, ';');
    char entry[128];
    snprintf(entry, sizeof(entry), "%.*s", (int)(end ? end - item : (long)strlen(item)), item);
    // Only the part after the last slash or backslash is kept: "progs/items.qc" is looked up as
    // "items.qc" in the source directory.
    const char* last = entry;
    for (const char* c = entry; *c; c++)
      if (*c == '/' || *c == '\\') last = c + 1;
    char pattern[300];
    snprintf(pattern, sizeof(pattern), "%s\\%s", source_directory ? source_directory : "", last);
    std::string names;
    if (Sys_FindFiles(pattern, CollectName, &names)) {
      scanFile(pattern);
    } else {
      char title[400];
      snprintf(title, sizeof(title), "Where are .qc files:  %s?", pattern);
      prompt_file_t request = {};
      request.title = title;
      // The filter is a label and a pattern, each ended by a null; the literal's own terminator
      // closes the list.
      request.filter = "Entity .qc Files (*.qc)\0*.qc\0";
      request.defext = "qc";
      request.initialdir = set.map_directory;
      request.must_exist = true;
      char chosen[256] = "";
      SysUI_HideSplash(true);
      bool picked = Prompt_FileName(request, chosen, sizeof(chosen));
      SysUI_HideSplash(false);
      if (picked) scanFile(chosen);
    }
    if (!end) break;
    item = end + 1;
  }
  scanModels();
}

// The line of a position in a text, counting from 1.
static int LineAt(const char* text, const char* at) {
  int line = 1;
  for (const char* p = text; p < at; p++) line += *p == '\n';
  return line;
}

struct found_names_s {
  std::string names;
};

static void CollectFile(const char* name, bool directory, void* data) {
  if (directory || name[0] == '.') return;
  static_cast<found_names_s*>(data)->names.append(name).push_back('\n');
}

void EntityClassList::scanFile(const char* pattern) {
  char bounded[256];
  snprintf(bounded, sizeof(bounded), "%s", pattern);
  found_names_s found;
  Sys_FindFiles(bounded, CollectFile, &found);
  size_t at = 0;
  while (at < found.names.size()) {
    // Each collected name ends in a line feed, so the search always finds one.
    size_t end = found.names.find('\n', at);
    std::string name = found.names.substr(at, end - at);
    at = end + 1;
    Path file("%s/%s", source_directory ? source_directory : "", name.c_str());
    if (!file.Exists()) continue;
    int length = 0;
    char* text = file_get_contents(file, &length);
    if (!text) continue;
    for (int i = 0; i + 8 <= length; i++) {
      const char* word = QuakedWord(text + i);
      if (!word) continue;
      EntityClass* ec = new EntityClass;
      ec->initFromText(text + i, file.text, LineAt(text, word));
      insertEC(ec);
    }
    delete[] text;
  }
}

static int CompareNoCase(const char* a, const char* b) {
  for (;; a++, b++) {
    // The casts keep bytes from 0x80 up in the range tolower accepts.
    int ca = tolower((unsigned char)*a), cb = tolower((unsigned char)*b);
    if (ca != cb || !ca) return ca - cb;
  }
}

// With a full table the class is deleted, so the caller must not use ec after this call.
void EntityClassList::insertEC(EntityClass* ec) {
  if (count >= MAX_ENTITY_CLASSES) {
    syserror("EntityClass->insert, too many classes");
    delete ec;
    return;
  }
  int at = count;
  // The new class goes before the first greater name: "info" lands between "Ammo" and "light".
  // Equal names keep their file order, so classForName still finds the earliest.
  if (sorted)
    for (int i = 0; i < count; i++)
      if (CompareNoCase(table[i]->classname, ec->classname) > 0) {
        at = i;
        break;
      }
  memmove(&table[at + 1], &table[at], sizeof(table[0]) * (size_t)(count - at));
  table[at] = ec;
  count++;
}

// The search is linear because the table may be unsorted, and even the sorted order ignores case
// while this match does not.
EntityClass* EntityClassList::classForName(const char* name) {
  for (int i = 0; i < count; i++)
    if (strcmp(table[i]->classname, name) == 0) return table[i];
  return default_class;
}

// The default class gives -1, as it is not in the table.
int EntityClassList::indexOf(EntityClass* ec) {
  for (int i = 0; i < count; i++)
    if (table[i] == ec) return i;
  return -1;
}

EntityClass* EntityClassList::objectAt(int i) {
  return (i >= 0 && i < count) ? table[i] : nullptr;
}
