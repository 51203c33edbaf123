// mapread.cpp -- opening and merging .map and .mrg files: the file read and parsed, the map's
// texture set made from its keys, and what the read left out shown.
#include "model/mapfile.h"
#include "core/filepieces.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sys.h"
#include "core/sysui.h"
#include "core/tokenizer.h"
#include "model/group.h"
#include "model/map.h"
#include "model/mapinfo.h"
#include "model/mapload.h"
#include "model/modelui.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>

static void ProgressText(const char* text) { SysUI_StatusText(text, STATUS_DRAW_PROGRESS); }

static void Status(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void Status(const char* format, ...) {
  char text[400];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  ProgressText(text);
}

// ==========================================================================
// Texture sets
// ==========================================================================

// The texture collections of a ';' list, loaded for that game, into the map's slots from `first`;
// the new slot count.
static int LoadTextureList(map* m, const char* list, int first, game_id_t game) {
  int slot = first;
  for (const char* entry = list; *entry && slot < MAP_TEXTURE_SLOTS;) {
    const char* end = strchr(entry, ';');
    size_t length = end ? (size_t)(end - entry) : strlen(entry);
    char path[128], base[128];
    snprintf(path, sizeof(path), "%.*s", (int)(length < 127 ? length : 127), entry);
    ExtractFileBase(path, base, 0);
    m->wads[slot++] = ModelUI_TextureSource(base, path, game);
    if (!end) break;
    entry = end + 1;
  }
  return slot;
}

// Quake 2: the texture directories the current entity names, from the pak file ("_pakload")
// and from the texture folder ("_dirload"), into the next slots.
static void LoadTextureDirectories(map* m) {
  static const struct {
    const char* key;
    bool fromPak;
  } lists[] = {{"_pakload", true}, {"_dirload", false}};
  for (const auto& list : lists) {
    const char* value = m->current_entity->valueForQKey(list.key);
    if (!*value || (list.fromPak && !set.pak_ok)) continue;
    for (const char* entry = value; *entry && m->numwads < MAP_TEXTURE_SLOTS;) {
      const char* end = strchr(entry, ';');
      size_t length = end ? (size_t)(end - entry) : strlen(entry);
      char path[128], name[128];
      snprintf(path, sizeof(path), "%.*s", (int)(length < 127 ? length : 127), entry);
      ExtractFileBase(path, name, 0);
      if (list.fromPak || Sys_Exists(Path("%s\\%s", set.texture_path, name))) {
        texWad* w = ModelUI_TextureDirectory(name, list.fromPak);
        if (w) m->wads[m->numwads++] = w;
      } else {
        char text[700];
        snprintf(text, sizeof(text), "Path [%s\\] does not exist in [%s\\], skipping...", name, set.texture_path);
        Prompt_MessageBox(nullptr, text, "ZEK Load Map", PROMPT_OK);
      }
      if (!end) break;
      entry = end + 1;
    }
  }
}

// Quake 2: every face takes the contents, flags and value of its texture in the map's set; a face
// line that gave none of its own takes them as its own too. References updated: each face takes
// the folder of the texture found by its name alone.
static void TakeTextureAttributes(map* m, bool updateReferences) {
  Status("Updating default texture values...");
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        int attributes[3];
        char source[64];
        if (!ModelUI_TextureAttributes(m, f->texdef.name, updateReferences ? nullptr : f->texdef.dir, attributes,
                                       source, sizeof(source)))
          continue;
        if (updateReferences) snprintf(f->texdef.dir, sizeof(f->texdef.dir), "%.30s/", source);
        f->texture_contents = attributes[0];
        f->texture_flags = attributes[1];
        f->texture_value = attributes[2];
        if (!f->use_texture_attributes) continue;
        // Bits already there came from a dropped face of the same brush.
        f->texdef.contents |= attributes[0];
        f->texdef.flags = attributes[1];
        f->texdef.value = attributes[2];
      }
}

// Every source of the map's set goes into its slots first, so that the set is made once; the open
// draws the texture window when it follows the map read.
static void SetUpTextures(map* m, game_id_t game) {
  Entity* w = m->world;
  if (game != GAME_QUAKE2) {
    const char* wad = w->valueForQKey("wad");
    // An empty default names nothing: the world keeps its pairs as read.
    if (!*wad && *set.default_wad) {
      w->setKey("wad", set.default_wad);
      wad = set.default_wad;
    }
    if (*wad) m->numwads = LoadTextureList(m, wad, 0, game);
    ModelUI_SetUpMapToShow(m);
    return;
  }
  m->numwads = 0;
  ModelUI_AddUsedSet(m);
  LoadTextureDirectories(m);
  bool updateReferences = false;
  if (loadMessageGiven &&
      Prompt_MessageBox(nullptr, "Load old .wad files and update texture references ? ", "ZEK Load Map",
                        PROMPT_ICONWARNING | PROMPT_YESNO) == PROMPT_IDYES) {
    const char* wad = m->current_entity->valueForQKey("wad");
    if (*wad) {
      m->numwads = LoadTextureList(m, wad, m->numwads, GAME_QUAKE);
      updateReferences = true;
    }
  }
  ModelUI_SetUpMapToShow(m);
  ModelUI_ChangeToMap(m);
  TakeTextureAttributes(m, updateReferences);
}

// ==========================================================================
// What a read left out
// ==========================================================================

static void LoadBox(const char* text) {
  Prompt_MessageBox(nullptr, text, "ZEK - Open Map", PROMPT_ICONWARNING);
}

// The read failed: one message naming the file, the first bad line and what was read before it.
// The document is left unmodified, so closing its slot asks nothing.
static bool LoadFailed(map* m, const char* path, const char* text) {
  syserror("Map file [%s] could not be opened: %s", path, text);
  Prompt_MessageBox(nullptr, text, "ZEK", PROMPT_ICONWARNING);
  loadName[0] = 0;
  m->modified = 0;
  return false;
}

void MapRead_WarnQuakeNames(const MapParse& p) {
  if (!p.quake_names) return;
  LoadBox("ZEK is currently running in Quake 2 mode,\nbut the .map file being loaded appears to\n"
          "be a Quake .map because at least one relative\ntexture path is missing.  Texture names will\n"
          "be prefaced with 'BAD\\' as relative path...");
}

// What the read left out becomes one message, and the map is marked partial, so that a save over
// its own file asks first.
static void ShowPartialRead(map* m, const char* path, const MapParse& p) {
  char bad[400] = "", game[400] = "";
  if (!p.reports.empty()) {
    const mapmessage_t& first = p.reports[0];
    int count = (int)p.reports.size();
    char more[80] = "";
    if (count > 1) snprintf(more, sizeof(more), "\n(and %i more bad lines, listed in the log)", count - 1);
    snprintf(bad, sizeof(bad), "Map file [%s] was read only in part.\n\nLine %i: %s%s\nRead: %i entities, %i brushes.",
             path, first.line, first.text.c_str(), more, m->numentities, MapInfo_Count(m).modifiable);
    snprintf(m->partial_note, sizeof(m->partial_note), "line %i: %s", first.line, first.text.c_str());
  }
  const char* name = Game_Profile(p.game).name;
  char reason[200] = "";
  if (p.extra_fields > 0)
    snprintf(reason, sizeof(reason), "%i face lines, the first at line %i, have fields that %s face lines do not hold",
             p.extra_fields, p.extra_line, name);
  else if (m->map_type == GAME_QUAKE2 && p.game != GAME_QUAKE2)
    snprintf(reason, sizeof(reason), "it is stored as a Quake 2 map");
  if (reason[0]) {
    snprintf(game, sizeof(game), "Map file [%s] does not match the game (%s): %s.\nThose fields are dropped when the map is saved.",
             path, name, reason);
    syserror("Map file [%s] does not match the game (%s): %s", path, name, reason);
    if (p.reports.empty()) snprintf(m->partial_note, sizeof(m->partial_note), "%s", reason);
  }
  m->partial = bad[0] || game[0];
  if (!m->partial) return;
  char text[900];
  snprintf(text, sizeof(text), "%s%s%s\n\nThe map is marked partial: saving it under its own name asks first.", bad,
           bad[0] && game[0] ? "\n\n" : "", game);
  LoadBox(text);
}

// ==========================================================================
// Whole files
// ==========================================================================

// A merge file's text, read whole before any of it is parsed: what it holds goes into the open
// map as it is read, so a file cut short must fail before it adds anything.
struct filetext_s {
  char* text = nullptr;
  int length = 0;
};

static bool OpenText(const char* path, filetext_s* out) {
  out->text = file_get_contents(Path("%s", path), &out->length);
  return out->text != nullptr;
}

static void CloseText(filetext_s* t) {
  delete[] t->text;
  t->text = nullptr;
}

// Why a map gave no text: it is empty, it could not be opened, or it changed under the read.
static void NoTextMessage(const char* path, char* message, size_t size) {
  Path p("%s", path);
  FILE* f = p.valid ? fopen(p.text, "rb") : nullptr;
  if (!f) {
    snprintf(message, size, "ReadMapFile:  Couldn't open map...\n[%s]", path);
    return;
  }
  bool empty = fgetc(f) == EOF;
  fclose(f);
  if (empty) snprintf(message, size, "Map file [%s] is empty.", path);
  else snprintf(message, size, "Map file [%s] could not be read.", path);
}

bool map::readMapFile(const char* path) { return readMapFile(path, Settings_Game()); }

bool map::readMapFile(const char* path, game_id_t game) {
  LogHold log;
  Status("Loading [%s]", path);
  snprintf(loadName, sizeof(loadName), "%s", path);
  loadMessageGiven = false;
  partial = false;
  partial_note[0] = 0;
  groups->ClearGroups();
  // Read in pieces as it is parsed: a copy of a large file whole costs more than the parse.
  FilePieces text(Path("%s", path));
  if (!text.opened()) {
    char message[700];
    NoTextMessage(path, message, sizeof(message));
    return LoadFailed(this, path, message);
  }
  MapParse p(path, game);
  p.progress = ProgressText;
  bool read = MapParse_Text(this, text, text.size(), p);
  if (text.failed()) {
    char message[700];
    snprintf(message, sizeof(message), "Map file [%s] could not be read: it changed while it was read.", path);
    return LoadFailed(this, path, message);
  }
  if (!read) return LoadFailed(this, path, p.failure.c_str());
  loadName[0] = 0;
  // The entity window is not told: the open has every window follow the map once it is read.
  current_entity = world;
  MapRead_WarnQuakeNames(p);
  ShowPartialRead(this, path, p);
  SetUpTextures(this, game);
  // The brushes were read before their entities joined the map: their groups' visibility now.
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setDrawable();
  ModelUI_GroupsChanged();
  modified = 0;
  return true;
}

bool map::mergeMapFile(const char* path) { return mergeMapFile(path, Settings_Game()); }

bool map::mergeMapFile(const char* path, game_id_t game) {
  LogHold log;
  Status("Merging [%s]", path);
  snprintf(loadName, sizeof(loadName), "%s", path);
  filetext_s text;
  if (!OpenText(path, &text)) {
    syserror("MergeMapFile: couldn't read [%s]", path);
    Msgbox("MergeMapFile:  Couldn't read [%s]...", path);
    loadName[0] = 0;
    return false;
  }
  MapParse p(path, game);
  p.progress = ProgressText;
  Tokenizer t(text.text);
  MapParse_Groups(t);
  ent_count = 0;
  numsb = 0;
  Entity* first = nullptr;
  bool firstRead = false;
  for (;;) {
    wasBad = false;
    ent_count++;
    Entity* e = new Entity;
    int result = e->initFromTokens(this, t, p);
    if (result != 1) {
      delete e;
      break;
    }
    if (!firstRead) {
      firstRead = true;
      if (wasBad) {
        e->freeObjects(1);
        delete e;
      } else {
        first = e;
      }
      continue;
    }
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setSelected(true);
    addObject(e);
    Status("Merging %s, [e%ld/b%ld]...  ", loadName, ent_count, numsb);
  }
  CloseText(&text);
  p.ReportDroppedFaces();
  MapRead_WarnQuakeNames(p);
  loadName[0] = 0;
  if (first) {
    if (world) {
      while (first->objects.next != &first->objects) {
        SetBrush* b = first->objects.next;
        first->removeObject(b);
        b->setSelected(true);
        b->setParent(world);
        world->addObject(b);
      }
    }
    first->freeObjects(1);
    delete first;
  }
  if (world) setCurrentEntity(world);
  modified = 1;
  return true;
}
