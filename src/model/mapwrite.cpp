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
#include <cstdio>
#include <cstring>

static const float PI = 3.14159265358979f;

// A scale as "%f" without its trailing zeros.
static const char* ScaleText(float v, char* buffer, int size) {
  snprintf(buffer, size, "%f", v);
  return FixFloatString(buffer);
}

static void Lower(const char* from, char* out, int size) {
  int i = 0;
  for (; from[i] && i < size - 1; i++) out[i] = (char)tolower((unsigned char)from[i]);
  out[i] = 0;
}

static void WriteFace(FILE* f, face_s* face) {
  const float(*p)[3] = face->planepts;
  fprintf(f, "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) ", (int)p[0][0], (int)p[0][1], (int)p[0][2],
          (int)p[1][0], (int)p[1][1], (int)p[1][2], (int)p[2][0], (int)p[2][1], (int)p[2][2]);
  const texturedef_s& td = face->texdef;
  char sx[64], sy[64];
  ScaleText(td.scale[0], sx, sizeof(sx));
  ScaleText(td.scale[1], sy, sizeof(sy));
  int shiftX = (int)td.shift[0], shiftY = (int)td.shift[1], rotate = (int)td.rotate;
  if (set.game_type == 2) {
    char dir[32], name[32];
    Lower(td.dir, dir, sizeof(dir));
    Lower(td.name, name, sizeof(name));
    fprintf(f, "%s%s %d %d %d %s %s", dir, name, shiftX, shiftY, rotate, sx, sy);
    if (td.contents != face->texture_contents || td.flags != face->texture_flags || td.value != face->texture_value)
      fprintf(f, " %i %i %i", td.contents, td.flags, td.value);
  } else {
    fprintf(f, "%s %d %d %d %s %s", td.name, shiftX, shiftY, rotate, sx, sy);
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
bool map::writeMapTo(const char* path, int header, int selectedOnly, bool* opened) {
  char temp[300];
  snprintf(temp, sizeof(temp), "%s.zektmp", path);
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
  bool ok = !ferror(f);
  ok = fclose(f) == 0 && ok;
  if (!ok || !Sys_ReplaceFile(temp, path)) {
    remove(temp);
    syserror("Map file [%s] could not be written completely; the file on disk is unchanged", path);
    Msgbox("Map file [%s] could not be written...", path);
    return false;
  }
  modified = 0;
  return true;
}

bool map::hasWorldBrush() {
  if (entities.next != &entities && world && world->objects.next != &world->objects) return true;
  Prompt_MessageBox(nullptr, "Nothing to save...\nMap must have at least one world brush!", "ZEK - Save",
                    PROMPT_ICONWARNING);
  return false;
}

bool map::writeMapFile(const char* path, int header, int selectedOnly) {
  if (!hasWorldBrush()) return false;
  bool opened;
  if (writeMapTo(path, header, selectedOnly, &opened)) return true;
  if (!opened) Msgbox("Map file [%s] could not be written...", path);
  return false;
}

bool map::writeMapFile(char* path, int header, int selectedOnly) {
  if (!hasWorldBrush()) return false;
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
