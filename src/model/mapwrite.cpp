// mapwrite.cpp -- writing .map and .mrg files: the editor's header, entity and brush blocks.
#include "core/parse.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sys.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/modelui.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const float PI = 3.14159265358979f;

// A number of a face line into buffer: a whole number as an integer; any other with the fewest
// digits that read back to the same value in the precision it is held in, double for the plane
// points and float for the texture fields, so a read and a write keep every value.
static const char* Map_FormatNumber(double v, bool single, char* buffer, int size) {
  if (std::fabs(v) < 2e9 && v == (double)(long long)v) {
    // Whole numbers are nearly every value of a map: formatted by hand, they cost little.
    char digits[16];
    int n = 0;
    long long i = (long long)v;
    unsigned long long u = i < 0 ? (unsigned long long)-i : (unsigned long long)i;
    do digits[n++] = (char)('0' + u % 10);
    while (u /= 10);
    int at = 0;
    if (i < 0) buffer[at++] = '-';
    while (n && at < size - 1) buffer[at++] = digits[--n];
    buffer[at] = 0;
    return buffer;
  }
  if (!single) {
    for (int digits = 15; digits < 17; digits++) {
      snprintf(buffer, size, "%.*g", digits, v);
      if (strtod(buffer, nullptr) == v) return buffer;
    }
    snprintf(buffer, size, "%.17g", v);
    return buffer;
  }
  float f = (float)v;
  for (int decimals = 1; decimals < 60; decimals++) {
    snprintf(buffer, size, "%.*f", decimals, f);
    if (strtof(buffer, nullptr) == f) return buffer;
  }
  snprintf(buffer, size, "%.9g", f);
  return buffer;
}

// A scale always shows a decimal point: 1 is written "1.0", 0.5 "0.5".
static const char* ScaleText(float v, char* buffer, int size) {
  Map_FormatNumber(v, true, buffer, size);
  if (!strpbrk(buffer, ".e")) snprintf(buffer + strlen(buffer), size - strlen(buffer), ".0");
  return buffer;
}

static void Lower(const char* from, char* out, int size) {
  int i = 0;
  for (; from[i] && i < size - 1; i++) out[i] = (char)tolower((unsigned char)from[i]);
  out[i] = 0;
}

static void WriteFace(FILE* f, face_s* face) {
  const double(*p)[3] = face->planepts;
  char n[9][64];
  for (int i = 0; i < 9; i++) Map_FormatNumber(p[i / 3][i % 3], false, n[i], sizeof(n[i]));
  fprintf(f, "( %s %s %s ) ( %s %s %s ) ( %s %s %s ) ", n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]);
  const texturedef_s& td = face->texdef;
  char sx[64], sy[64], shiftX[64], shiftY[64], rotate[64];
  ScaleText(td.scale[0], sx, sizeof(sx));
  ScaleText(td.scale[1], sy, sizeof(sy));
  Map_FormatNumber(td.shift[0], true, shiftX, sizeof(shiftX));
  Map_FormatNumber(td.shift[1], true, shiftY, sizeof(shiftY));
  Map_FormatNumber(td.rotate, true, rotate, sizeof(rotate));
  if (set.game_type == 2) {
    char dir[32], name[32];
    // The reader files a name without a folder under BAD/ to find and show it; the file keeps
    // the name as it was, so that the compiler finds the texture the designer meant.
    if (!td.split_marker && !strcmp(td.dir, "BAD/")) dir[0] = 0;
    else Lower(td.dir, dir, sizeof(dir));
    Lower(td.name, name, sizeof(name));
    fprintf(f, "%s%s %s %s %s %s %s", dir, name, shiftX, shiftY, rotate, sx, sy);
    if (td.contents != face->texture_contents || td.flags != face->texture_flags || td.value != face->texture_value)
      fprintf(f, " %i %i %i", td.contents, td.flags, td.value);
  } else {
    fprintf(f, "%s %s %s %s %s %s", td.name, shiftX, shiftY, rotate, sx, sy);
    if (set.game_type == 1) fprintf(f, " %i", td.value);
  }
  fprintf(f, "\n");
}

void SetBrush::writeToFILE(FILE* f, int header) {
  fprintf(f, "{\n");
  if (header) fprintf(f, "//\"%04i\" \"%i\"\n", group, IsLocked() ? 1 : 0);
  for (face_s* face = faces.next; face != &faces; face = face->next) WriteFace(f, face);
  fprintf(f, "}\n");
}

void Entity::writeToFILE(FILE* f, int header, int selectedOnly, map* m) {
  bool isWorld = m && m->world == this;
  if (selectedOnly) {
    bool any = false;
    for (SetBrush* b = objects.next; b != &objects && !any; b = b->next) any = b->IsSelected();
    if (!any) {
      if (isWorld) fprintf(f, "{\n}\n");
      return;
    }
  }
  fprintf(f, "{\n");
  if (!modifiable) {
    if (header && objects.next != &objects) fprintf(f, "//\"%04i\"\n", objects.next->group);
    setOriginKey();
  }
  if (!isWorld || header)
    for (keypair_s* p = pairs; p; p = p->next) fprintf(f, "\"%s\"\t\"%s\"\n", p->key, p->value);
  if (modifiable)
    for (SetBrush* b = objects.next; b != &objects; b = b->next)
      if (!b->IsInvalid() && (!selectedOnly || b->IsSelected())) b->writeToFILE(f, header);
  fprintf(f, "}\n");
}

// A favourite's directory without a trailing separator, so "dir/name" has one.
static void FavoriteDir(const char* source, char* out, int size) {
  snprintf(out, size, "%s", source);
  size_t n = strlen(out);
  if (n && (out[n - 1] == '/' || out[n - 1] == '\\')) out[n - 1] = 0;
}

static void WriteHeader(FILE* f, map* m) {
  Group* g = m->groups;
  fprintf(f, "//ZEKGROUPS%04i\n", g->count);
  for (int i = 0; i < g->count; i++) {
    const group_entry_s& e = g->entries[i];
    fprintf(f, "//ZEKGROUPINFO\"%s\" \"%i %i %i\" ", e.name, e.red, e.green, e.blue);
    if (e.spacer) fprintf(f, "\"2\"\n");
    else fprintf(f, "\"%i\"\n", e.visible ? 1 : 0);
  }
  if (m->favorites) {
    fprintf(f, "//ZEKFAVORITES%04i\n", set.tex_numfav);
    bool first = true;
    for (int i = 0; i < set.tex_numfav && i < 10; i++) {
      texInfo_t* t = m->favorites[i];
      if (!t) continue;
      const char* lead = first ? "//" : ";";
      first = false;
      if (set.game_type == 2) {
        char dir[64];
        FavoriteDir(ModelUI_TextureSourceName(t), dir, sizeof(dir));
        fprintf(f, "%s%s/%s", lead, dir, ModelUI_TextureName(t));
      } else {
        fprintf(f, "%s%s", lead, ModelUI_TextureName(t));
      }
    }
    fprintf(f, "\n");
  }
  fprintf(f, "//ZEKCAMERAS%04i\n", MAP_CAMERAS);
  for (int i = 0; i < MAP_CAMERAS; i++)
    fprintf(f, "//\"%3.1f %3.1f %3.1f %i %i %i\"\n", m->cameras[i][0], m->cameras[i][1], m->cameras[i][2],
            (int)(m->camera_angles[i][0] * 180 / PI), (int)(m->camera_angles[i][1] * 180 / PI),
            (int)(m->camera_angles[i][2] * 180 / PI));
  fprintf(f, "//ZEKMAPTYPE%04i\n", m->map_type);
}

// The document into a temporary file that then replaces the target, so a failed save leaves the
// old file intact. A target that does not open gives opened false and is reported by the caller.
// Only a write of the whole document clears the modified flag: a selection written out leaves
// the rest of the edits unsaved.
bool map::writeMapTo(const char* path, int header, int selectedOnly, bool* opened) {
  // A temporary name cut short would name another file, or the target itself: refused whole.
  char temp[300];
  *opened = false;
  if (snprintf(temp, sizeof(temp), "%s.zektmp", path) >= (int)sizeof(temp)) {
    syserror("Map file [%s] could not be written: the name leaves no room for its temporary file", path);
    return false;
  }
  FILE* f = fopen(temp, "w");
  *opened = f != nullptr;
  if (!f) {
    syserror("Map file [%s] could not be written: [%s] does not open", path, temp);
    return false;
  }
  if (header) WriteHeader(f, this);
  world->writeToFILE(f, header, selectedOnly, this);
  for (Entity* e = entities.next; e != &entities; e = e->next)
    if (e != world) e->writeToFILE(f, header, selectedOnly, this);
  // On the disk before it replaces the target, so a crash after the replacement cannot leave
  // an empty or partial map where the old one was.
  bool ok = !ferror(f) && Sys_FlushFile(f);
  ok = fclose(f) == 0 && ok;
  if (!ok || !Sys_ReplaceFile(temp, path)) {
    remove(temp);
    syserror("Map file [%s] could not be written completely; the file on disk is unchanged", path);
    Msgbox("Map file [%s] could not be written...", path);
    return false;
  }
  if (!selectedOnly) modified = 0;
  return true;
}

// Only an empty map is refused: a world of pairs alone, with every brush in groups or other brush
// entities, is what many maps are, and the compilers merge those brushes into the world.
bool map::hasBrushToSave() {
  if (world)
    for (Entity* e = entities.next; e != &entities; e = e->next)
      if (e->isModifiable() && e->objects.next != &e->objects) return true;
  Prompt_MessageBox(nullptr, "Nothing to save...\nMap must have at least one world brush!", "ZEK - Save",
                    PROMPT_ICONWARNING);
  return false;
}

bool map::writeMapFile(const char* path, int header, int selectedOnly) {
  if (!hasBrushToSave()) return false;
  bool opened;
  if (writeMapTo(path, header, selectedOnly, &opened)) return true;
  if (!opened) Msgbox("Map file [%s] could not be written...", path);
  return false;
}

bool map::writeMapFile(char* path, int header, int selectedOnly) {
  if (!hasBrushToSave()) return false;
  for (;;) {
    bool opened;
    if (writeMapTo(path, header, selectedOnly, &opened)) return true;
    if (opened) return false;
    // A target that does not open: the user may choose another one, which replaces the path.
    prompt_file_t ask = {nullptr, "Output MAP File", "Map Files (*.map)\0*.map\0", "map", set.map_directory,
                         true, false};
    if (!Prompt_FileName(ask, path, 256)) return false;
  }
}
