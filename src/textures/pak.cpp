// pak.cpp -- Quake 2 textures: .wal files from a pak directory, a disk directory and the
// textures a map uses.
#include "texwindow.h"
#include "pakfile.h"
#include "core/sysui.h"
#include "texmode.h"
#include "core/parse.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/face.h"
#include "model/map.h"
#include "model/setbrush.h"
#include <io.h>
#include <cctype>
#include <cstdio>
#include <cstring>

// Fill the texture window's current source with .wal textures from one folder of a pak, one folder
// on disk, or the faces of a map. The loaders empty the source, pass file images one at a time to
// AddWalRecord, which parses them and gives the record to CompleteTexture, then store the count
// and list the source. The map loader first builds two hash tables, the pak's entries and the
// faces' textures, both in upper case so that one can be looked up in the other.
static void Upper(char* s) {
  for (; *s; s++) *s = (char)toupper((unsigned char)*s);
}

// A texture name that a map or a pak gives stays inside the texture folder: no parent steps,
// no drive and no leading separator.
bool IsSafeTextureName(const char* name) {
  if (!name || !*name || name[0] == '/' || name[0] == '\\' || strchr(name, ':')) return false;
  for (const char* p = name; *p; p++) {
    // Two dots count only as a whole path step: "a/../b" is refused, while "a..b" and "..a" pass.
    bool start = p == name || p[-1] == '/' || p[-1] == '\\';
    if (start && p[0] == '.' && p[1] == '.' && (!p[2] || p[2] == '/' || p[2] == '\\')) return false;
  }
  return true;
}

// Make a .wal record from a file image named `base` (the file name without extension) and
// insert it into the current source; false, with a log line, when the file is no .wal.
static texInfo_t* AddWalRecord(TTextureWindow* store, const unsigned char* data, int length,
                               const char* base, const char* source, int index, const char* where) {
  wal_t wal;
  char why[160];
  // On success wal.mips points into `data`, so the pixels are copied below before the caller frees
  // the file image.
  if (!Wal_Parse(data, length, &wal, why, sizeof(why))) {
    syserror("Texture %s skipped: %s", where, why);
    return nullptr;
  }
  texInfo_t* t = new texInfo_t();
  char name[32];
  snprintf(name, sizeof(name), "%s", base);
  int room = TextureNameLength();
  // The limit includes the terminating zero: a room of 16 keeps 15 characters. Zero or less, or 32
  // and up, leaves only the buffer's own cut at 31.
  if (room > 0 && room < (int)sizeof(name)) name[room - 1] = 0;
  Upper(name);
  snprintf(t->name, sizeof(t->name), "%s", name);
  snprintf(t->source_name, sizeof(t->source_name), "%s", source);
  t->index = index;
  t->kind = TEX_KIND_WAL;
  t->q2_flags = wal.flags;
  t->q2_contents = wal.contents;
  t->q2_value = wal.value;
  t->width = wal.width;
  t->height = wal.height;
  // Four mip levels, each a quarter of the one before: 1 + 1/4 + 1/16 + 1/64 = 85/64. A 64 x 64
  // texture takes 4096 + 1024 + 256 + 64 = 5440 bytes. Wal_Parse has checked the same amount
  // against the file, so the copy below stays inside `data`.
  size_t bytes = (size_t)wal.width * wal.height * 85 / 64;
  t->pixels = new unsigned char[bytes + wal.width + 1]();
  memcpy(t->pixels, wal.mips, bytes);
  store->CompleteTexture(t);
  return t;
}

// Null covers both a file that cannot be read and one that AddWalRecord rejects. This method does
// not store the source's count itself.
texInfo_t* TTextureWindow::LoadWalFile(const char* texturePath, const char* dir, const char* base,
                                       int index) {
  Path file("%s\\%s\\%s.wal", texturePath, dir, base);
  int length = 0;
  unsigned char* data = (unsigned char*)file_get_contents(file, &length);
  if (!data) {
    syserror("Load .wal failed: %s\n", file.text);
    return nullptr;
  }
  texInfo_t* t = AddWalRecord(this, data, length, base, dir, index, file.text);
  delete[] data;
  return t;
}

static void ResetDirectorySource(TTextureWindow* store, texWad* w) {
  w->kind = TEXWAD_DIRECTORY;
  store->FreeTextures(w);
  delete w->head;
  w->head = nullptr;
  w->count = 0;
  SysUI_ShowFrame("", false);
  TTextureWindow::InitSourceList(w);
}

// The file part of a path without its extension.
static void BaseName(const char* file, char* out, size_t size) {
  snprintf(out, size, "%s", file);
  char* dot = strrchr(out, '.');
  if (dot) *dot = 0;
}

static bool EndsWithWal(const char* name) {
  size_t n = strlen(name);
  return n > 4 && SameNoCase(name + n - 4, ".wal");
}

void TTextureWindow::LoadPakDirectory(const char* dir, const char* pakPath) {
  if (!dir || !pakPath) return;
  static const char* const caption = "ZEK Load Directory From Pak";
  pakfile_t pak;
  // The pak is opened before `current` is touched, so a failure leaves the old source in place.
  // Pak_Open has then already closed the file, and the return needs no Pak_Close.
  int opened = Pak_Open(pakPath, false, &pak);
  if (opened != PAK_OK) {
    char text[400];
    if (opened == PAK_MISSING) snprintf(text, sizeof(text), "Pak file %s does not exist!", pakPath);
    else snprintf(text, sizeof(text), "Unable to open pak file\n%s", pakPath);
    Prompt_MessageBox(SysUI_BoxOwner(), text, caption, PROMPT_OK | PROMPT_ICONWARNING);
    return;
  }
  snprintf(current->path, sizeof(current->path), "%s\\", dir);
  ResetDirectorySource(this, current);
  char source[32];
  snprintf(source, sizeof(source), "%s", dir);
  int n = 0;
  for (int i = 0; i < pak.count; i++) {
    const pakentry_s& e = pak.entries[i];
    if (!StartsNoCase(e.name, "textures") || strlen(e.name) < 10) continue;
    char rest[128];
    snprintf(rest, sizeof(rest), "%s", e.name + 9);
    // The limit covers folder, separator and file name together ("e1u1/metal1.wal" counts 15),
    // which also guarantees that the base name fits base[32].
    if (strlen(rest) > 31 || !EndsWithWal(rest)) continue;
    char* sep = nullptr;
    // Split at the last separator, so a nested folder is compared whole: "a/b/c.wal" gives the
    // folder "a/b" and matches only that `dir`.
    for (char* p = rest; *p; p++)
      if (*p == '/' || *p == '\\') sep = p;
    if (!sep) continue;
    *sep = 0;
    if (!SameNoCase(rest, dir)) continue;
    char base[32];
    BaseName(sep + 1, base, sizeof(base));
    char status[200];
    snprintf(status, sizeof(status), "Pak [%i] %s", n + 1, base);
    SysUI_StatusText(status, STATUS_DRAW_PROGRESS);
    int length = 0;
    unsigned char* data = Pak_ReadEntry(&pak, e, &length);
    if (!data) {
      syserror("Pak %s: entry %s lies outside the file", pakPath, e.name);
      continue;
    }
    char where[300];
    snprintf(where, sizeof(where), "%s in %s", e.name, pakPath);
    // `n` grows only for a record that was made, so a rejected file leaves no gap in the indices.
    if (AddWalRecord(this, data, length, base, source, n, where)) n++;
    delete[] data;
  }
  Pak_Close(&pak);
  current->count = n;
  SysUI_ShowFrame("Done...", false);
  ListCurrentSource();
}

void TTextureWindow::LoadTextureDirectory(const char* texturePath, const char* dir) {
  snprintf(current->path, sizeof(current->path), "%s/%s/", texturePath, dir);
  ResetDirectorySource(this, current);
  int n = 0;
  if (IsSafeTextureName(dir)) {
    Path pattern("%s*.wal", current->path);
    _finddata_t found;
    intptr_t search = _findfirst(pattern.text, &found);
    // _findfirst gives the first match itself, and _findnext returns 0 while there is another. The
    // step sits in the loop header, so each `continue` below still moves on to the next file.
    for (int more = search != -1; more; more = _findnext(search, &found) == 0) {
      if (found.attrib & _A_SUBDIR) continue;
      char status[300], base[260];
      snprintf(status, sizeof(status), "Loading %s [%i] ", current->path, n + 1);
      SysUI_StatusText(status, STATUS_DRAW_PROGRESS);
      BaseName(found.name, base, sizeof(base));
      Path file("%s\\%s\\%s.wal", texturePath, dir, base);
      int length = 0;
      unsigned char* data = (unsigned char*)file_get_contents(file, &length);
      if (!data) {
        syserror("load .wal \"%s\" failed!\n", file.text);
        continue;
      }
      if (AddWalRecord(this, data, length, base, dir, n, file.text)) n++;
      delete[] data;
    }
    if (search != -1) _findclose(search);
  } else {
    syserror("Texture directory \"%s\" refused: it leaves the texture folder", dir);
  }
  current->count = n;
  SysUI_ShowFrame("Done...", false);
  ListCurrentSource();
}

void TTextureWindow::GatherPakTextures(const char* pakPath, texture_hash** table) {
  pakfile_t pak;
  switch (Pak_Open(pakPath, true, &pak)) {
  case PAK_OK: break;
  case PAK_MISSING: syserror("Gather Pak Textures, pak file does not exist [%s]...", pakPath); return;
  case PAK_UNOPENABLE: syserror("Gather Pak Textures, couldn't open pak file [%s]...", pakPath); return;
  case PAK_NOT_PAK: syserror("Gather Pak Textures, [%s] is not a Pakfile...", pakPath); return;
  default: syserror("Gather Pak Textures, [%s] has a damaged directory...", pakPath); return;
  }
  for (int i = 0; i < pak.count; i++) {
    const pakentry_s& e = pak.entries[i];
    if (!StartsNoCase(e.name, "textures") || strlen(e.name) < 10) continue;
    char rest[65];
    snprintf(rest, sizeof(rest), "%s", e.name + 9);
    char dir[33] = "", name[65];
    if (rest[0] == '/' || rest[0] == '\\' || !rest[0]) {
      snprintf(name, sizeof(name), "%s", rest[0] ? rest + 1 : rest);
    } else {
      // The first separator splits here, and the folder keeps a trailing slash: "e1u1/metal1.wal"
      // gives "E1U1/" and "METAL1" after the upper-casing below, while "a/b/c.wal" gives "A/" and
      // "B/C".
      size_t cut = strcspn(rest, "/\\");
      if (cut > 31) continue;
      memcpy(dir, rest, cut);
      dir[cut] = '/';
      dir[cut + 1] = 0;
      snprintf(name, sizeof(name), "%s", rest[cut] ? rest + cut + 1 : "");
    }
    char* dot = strrchr(name, '.');
    if (dot) *dot = 0;
    Upper(dir);
    Upper(name);
    AddToHashPak(name, dir, &e, table);
  }
  Pak_Close(&pak);
}

// Frees the nodes and the array itself. Null is accepted because the map loader has no pak table
// when set.pak_ok is off.
static void FreeHashTable(texture_hash** table) {
  if (!table) return;
  for (int i = 0; i < TEXTURE_HASH_SIZE; i++)
    while (table[i]) {
      texture_hash* next = table[i]->next;
      delete table[i];
      table[i] = next;
    }
  delete[] table;
}

void TTextureWindow::LoadTexturesInUse(const char* texturePath, map* m) {
  if (!m) return;
  UsedSetName(m, current->path, sizeof(current->path));
  current->kind = TEXWAD_DIRECTORY;
  texture_hash** pak_table = nullptr;
  // Without a pak the table stays null; it is then not searched, since SearchHash runs only when
  // pak_open is true.
  if (set.pak_ok) {
    pak_table = new texture_hash*[TEXTURE_HASH_SIZE]();
    GatherPakTextures(set.pak_file, pak_table);
  }
  ResetDirectorySource(this, current);

  // Every face's texture once, its name and directory in the case and separator the pak
  // table uses.
  texture_hash** used = new texture_hash*[TEXTURE_HASH_SIZE]();
  // The entity, brush and face lists are rings through a head inside their owner: a walk ends on
  // coming back to the head, or at a null link.
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next) {
    if (!e->isModifiable()) continue;
    for (SetBrush* b = e->objects.next; b && b != &e->objects; b = b->next) {
      if (b->IsInvalid()) continue;
      for (face_s* f = b->faces.next; f && f != &b->faces; f = f->next) {
        char name[32], dir[32];
        snprintf(name, sizeof(name), "%s", f->texdef.name);
        snprintf(dir, sizeof(dir), "%s", f->texdef.dir);
        for (char* p = dir; *p; p++)
          if (*p == '\\') *p = '/';
        Upper(name);
        Upper(dir);
        AddToHash(name, dir, used);
      }
    }
  }

  pakfile_t pak;
  bool pak_open = false;
  if (set.pak_ok) {
    // GatherPakTextures closed the file it opened; this one stays open through the loading loop
    // for Pak_ReadEntry.
    pak_open = Pak_Open(set.pak_file, false, &pak) == PAK_OK;
    if (!pak_open) {
      syserror("Error opening pakfile [%s] in Texture in Use Scanner...", set.pak_file);
      Msgbox("Error opening pakfile [%s] in Texture in Use Scanner...", set.pak_file);
      FreeHashTable(used);
      FreeHashTable(pak_table);
      return;
    }
  }
  int n = 0;
  for (int i = 0; i < TEXTURE_HASH_SIZE; i++)
    for (texture_hash* h = used[i]; h; h = h->next) {
      char status[200];
      snprintf(status, sizeof(status), "Loading %s [%i] ", h->name, n + 1);
      SysUI_StatusText(status, STATUS_DRAW_PROGRESS);
      char relative[80];
      snprintf(relative, sizeof(relative), "%s%s", h->dir, h->name);
      char* dot = strrchr(relative, '.');
      // A dot with a separator after it belongs to a folder name: "E1.A/WALL" stays whole, while
      // "E1/WALL.WAL" loses its ending.
      if (dot && !strpbrk(dot, "/\\")) *dot = 0;
      if (!IsSafeTextureName(relative)) {
        syserror("Texture \"%s\" refused: it leaves the texture folder", relative);
        continue;
      }
      Path file("%s/%s.wal", texturePath, relative);
      int length = 0;
      unsigned char* data = nullptr;
      // A file on disk wins over the pak. If it exists but cannot be read, the texture is skipped
      // with no second try in the pak.
      if (file.valid && file.Exists()) {
        data = (unsigned char*)file_get_contents(file, &length);
        if (!data) {
          syserror("load .wal failed: %s\n", file.text);
          continue;
        }
      } else if (pak_open) {
        pakentry_s* e = SearchHash(h->name, h->dir, pak_table);
        if (e) data = Pak_ReadEntry(&pak, *e, &length);
      }
      // Found in neither place, or unreadable in the pak: the texture is passed over without a log
      // line here.
      if (!data) continue;
      char source[32];
      snprintf(source, sizeof(source), "%s", h->dir);
      size_t len = strlen(source);
      if (len && (source[len - 1] == '/' || source[len - 1] == '\\')) source[len - 1] = 0;
      char base[32];
      snprintf(base, sizeof(base), "%s", h->name);
      if (AddWalRecord(this, data, length, base, source, n, file.text)) n++;
      delete[] data;
    }
  // `e` comes from pak_table and the pak supplies the bytes, so both have to last until the loop
  // ends.
  FreeHashTable(used);
  FreeHashTable(pak_table);
  if (pak_open) Pak_Close(&pak);
  current->count = n;
  SysUI_ShowFrame("Done...", false);
  ListCurrentSource();
}
