// exportmap.cpp -- the selection and region exports: the choices of the export dialog, the plain
// map written beside the user's maps, and the exporter batch file started on it.
#include "exportmap.h"
#include "client.h"
#include "compile.h"
#include "frame.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sys.h"
#include "model/map.h"
#include "textures/texture.h"
#include <windows.h>
#include <cctype>
#include <cstdio>
#include <cstring>

// ==========================================================================
// Choices
// ==========================================================================

static void AddLowerCased(ListData& list, const char* name) {
  char text[128];
  snprintf(text, sizeof text, "%s", name);
  for (char* c = text; *c; c++) *c = (char)tolower((unsigned char)*c);
  list.Add(text, false);
}

// Quake 2 contents and surface flags of a texture that does not seal a level: see-through,
// liquid, sky, or not drawn at all.
enum {
  Q2_CONTENTS_NOT_SOLID = 0x2 | 0x8 | 0x10 | 0x20 | 0x40,
  Q2_SURF_NOT_SOLID = 0x4 | 0x8 | 0x10 | 0x20 | 0x80 | 0x100 | 0x200,
};

// Whether a texture makes a wall a compiler seals the level with: solid, not liquid, not sky,
// not animated, and none of the tool textures the compilers leave out or see through.
static bool SealsAsWall(const texInfo_t* t) {
  static const char* const tools[] = {"clip", "trigger", "hint", "skip", "origin", "nodraw", "null"};
  if (t->isWarp() || _strnicmp(t->name, "sky", 3) == 0 || t->name[0] == '+' || t->anim_kind != TEX_ANIM_NONE) return false;
  if ((t->q2_contents & Q2_CONTENTS_NOT_SOLID) || (t->q2_flags & Q2_SURF_NOT_SOLID)) return false;
  for (const char* tool : tools)
    if (_stricmp(t->name, tool) == 0) return false;
  return true;
}

void FillExportChoices(map* m, TExportTransferBuffer* c) {
  c->withWalls = 1;
  for (ListData* l : {&c->skyTextures, &c->wallTextures, &c->floorTextures, &c->exportTypes}) l->Clear();
  // The walls and the floor start on the first texture that seals; so does the top when the
  // set has no sky.
  texInfo_t* solid = nullptr;
  bool sky = false;
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* t = m->texture_list[i];
    if (t && !solid && SealsAsWall(t)) solid = t;
    sky = sky || (t && _strnicmp(t->name, "sky", 3) == 0);
  }
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* t = m->texture_list[i];
    if (!t) continue;
    char name[300];
    if (Settings_Game() == GAME_QUAKE2) {
      char dir[sizeof t->source_name];
      snprintf(dir, sizeof dir, "%s", t->source_name);
      size_t n = strlen(dir);
      if (n && (dir[n - 1] == '/' || dir[n - 1] == '\\')) dir[n - 1] = 0;
      snprintf(name, sizeof name, "%s/%s", dir, t->name);
    } else {
      snprintf(name, sizeof name, "%s", t->name);
    }
    c->skyTextures.Add(name, sky ? _strnicmp(t->name, "sky", 3) == 0 : t == solid);
    c->wallTextures.Add(name, t == solid);
    c->floorTextures.Add(name, t == solid);
  }
  char pattern[300];
  snprintf(pattern, sizeof pattern, "%s\\*.bat", set.bat_directory);
  WIN32_FIND_DATAA found;
  HANDLE search = set.bat_directory[0] ? FindFirstFileA(Path("%s", pattern), &found) : INVALID_HANDLE_VALUE;
  if (search != INVALID_HANDLE_VALUE) {
    do
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) AddLowerCased(c->exportTypes, found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
  }
  c->exportTypes.Add("none", false);
}

// ==========================================================================
// The export
// ==========================================================================

void DoExport(const char* base, const char* exporter, const char* caption) {
  char text[600];
  if (_stricmp(exporter, "none") == 0) {
    set.redraw_xy = set.redraw_3d = 0;
    snprintf(text, sizeof text, "Exported information saved to [%s]...", base);
    Show_Frame(text, true);
    return;
  }
  Path batch("%s/%s", set.bat_directory, exporter);
  if (!batch.Exists()) {
    snprintf(text, sizeof text, "Could not find exporter [%s]!\nCheck .bat directory setting...", batch.text);
    Prompt_MessageBox(nullptr, text, caption, PROMPT_ICONWARNING);
    return;
  }
  if (!SpawnBatch(batch, base)) return;
  set.redraw_xy = set.redraw_3d = 0;
  snprintf(text, sizeof text, "Spawning [%s] on export file [%s]...", exporter, base);
  Show_Frame(text, true);
}

// The kind of export: its box captions, chooser title, model mode and exporter caption.
struct exportkind_s {
  int mode;
  const char* boxCaption;
  const char* title;
  const char* exportCaption;
};

static void Export(map* m, const exportkind_s& kind) {
  // The dialog's buffer lives with the MDI client; the lists keep their last contents.
  if (!client) return;
  TExportTransferBuffer& c = client->exportxfer;
  FillExportChoices(m, &c);
  if (TExportDlg(nullptr, &c).Execute() != IDOK) return;
  exportopts_s o = {};
  o.mode = kind.mode;
  o.walls = c.withWalls;
  const struct {
    const char* chosen;
    char* out;
  } textures[] = {{c.skyTexture, o.sky}, {c.wallTexture, o.wall}, {c.floorTexture, o.floor}};
  for (const auto& t : textures) snprintf(t.out, sizeof o.sky, "%s", t.chosen[0] ? t.chosen : "?");

  char path[256] = "";
  prompt_file_t ask = {Frame_Window(), kind.title, "Map Files (*.map)\0*.map\0", "map", set.map_directory, true, false};
  if (!Prompt_FileName(ask, path, sizeof path)) return;
  // The export goes to a temporary file first, so a failed write leaves an older export whole.
  char temp[300];
  snprintf(temp, sizeof temp, "%s.zektmp", path);
  FILE* f = fopen(temp, "w");
  if (!f) {
    Prompt_MessageBox(nullptr, "Couldn't write map file...", kind.boxCaption, PROMPT_ICONWARNING);
    return;
  }
  m->exportWrite(f, o);
  bool ok = !ferror(f);
  ok = fclose(f) == 0 && ok;
  if (!ok || !Sys_ReplaceFile(temp, path)) {
    remove(temp);
    Prompt_MessageBox(nullptr, "Couldn't write map file...", kind.boxCaption, PROMPT_ICONWARNING);
    return;
  }
  char base[256];
  BatchBaseName(path, base);
  DoExport(base, c.exportType, kind.exportCaption);
}

void ExportSelected(map* m) {
  if (m->numSelected() <= 0) {
    Prompt_MessageBox(nullptr, "Must have at least one brush selected...", "ZEK Export Selected", PROMPT_ICONWARNING);
    return;
  }
  Export(m, {EXPORT_SELECTION, "ZEK Export Selected", "Export Selected to Map File", "ZEK - Export Selected"});
}

void ExportRegion(map* m) {
  if (!set.region_mode) {
    Prompt_MessageBox(nullptr, "Must be in region mode...", "ZEK Export Region", PROMPT_ICONWARNING);
    return;
  }
  // A region brush round nothing hides every brush: the export would be walls round no room.
  if (m->exportedBrushCount(EXPORT_REGION) == 0) {
    Prompt_MessageBox(nullptr, "No brush is inside the region: there is nothing to export...", "ZEK Export Region",
                      PROMPT_ICONWARNING);
    return;
  }
  Export(m, {EXPORT_REGION, "ZEK Export Region", "Export Region to Map File", "ZEK - Export Region"});
}
