// texset.cpp -- the per-map texture set: sources added and unloaded, the merged sorted set with
// its animation chains and favourites, lookup by name, the OpenGL upload.
#include "texwindow.h"
#include "image.h"
#include "core/sysui.h"
#include "model/maplist.h"
#include "texmode.h"
#include "core/parse.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/map.h"
#include "texui.h"
#include <GL/gl.h>
#include <io.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

// Builds each map's texture set from the loaded sources and gives its textures their OpenGL
// images. UseWad, UseDirectory and AddUsedSet put a source record at the head of the shared list
// and make it current while a loader fills it; SetUpMap then merges the map's sources into one
// sorted list, folds animation frames into chains, and fills the favourites. The sources own the
// textures, while sets, chains, favourites and frequents only point at them, so UnloadWad clears
// every open map before it frees a source. Lookup, merging and chaining all depend on the sort by
// name, and a map whose sources changed needs SetUpMap again.
void ReleaseAnimationChain(texInfo_t* t) {
  if (!t) return;
  delete[] t->anim_frames;
  t->anim_frames = nullptr;
  t->frame_count = t->current_frame = 0;
}

// ---------------------------------------------------------------- lookup

// A directory as the records keep it: without its trailing separator.
static void SourceOfDir(const char* dir, char* out, size_t size) {
  snprintf(out, size, "%s", dir ? dir : "");
  size_t n = strlen(out);
  // One trailing separator of either kind goes: "e1u1/" becomes "e1u1". A null directory gives an
  // empty string.
  if (n && (out[n - 1] == '/' || out[n - 1] == '\\')) out[n - 1] = 0;
}

texInfo_t* TTextureWindow::GetTextureByName(map* m, const char* name, const char* dir) {
  if (!m || !m->texture_list || m->texture_count <= 0 || !name || !*name) return nullptr;
  texInfo_t* found = FindTextureInList(m->texture_list, m->texture_count, name);
  if (found) {
    // Quake 2 keeps textures of one name from several directories side by side.
    if (!dir || !*dir) return found;
    char source[64];
    SourceOfDir(dir, source, sizeof(source));
    // Equal names lie side by side in the sorted list, and the search may have hit any of them. If
    // they fill places 4 to 6 and it found 5, this walks back to 4 and then forward, comparing
    // directories.
    int i = 0;
    while (m->texture_list[i] != found) i++;
    while (i > 0 && !QCompare(m->texture_list[i - 1]->name, name)) i--;
    for (int k = i; k < m->texture_count && !QCompare(m->texture_list[k]->name, name); k++)
      if (SameNoCase(m->texture_list[k]->source_name, source)) return m->texture_list[k];
    // No directory matched, so a texture with the right name still serves.
    return found;
  }
  // A later animation frame lives in its chain, whose head sorts just before it.
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* head = m->texture_list[i];
    // The kind alone is not enough, because ReleaseAnimationChain drops the frames but leaves
    // anim_kind set.
    if (head->anim_kind != TEX_ANIM_CHAIN || !head->anim_frames) continue;
    // Frame 0 is the head itself, which the list search has already compared.
    for (int f = 1; f < head->frame_count; f++)
      if (!QCompare(head->anim_frames[f]->name, name)) return head->anim_frames[f];
  }
  return nullptr;
}

// The OpenGL image of the badtex record, made from its own pixels the first time a face needs it:
// the OpenGL view then shows an unknown texture as the software view does.
static void UploadBadtex(qtexture_s* badtex) {
  // A nonzero gl_texture marks the upload as done; TexSet_ReloadGL zeroes it to have the image
  // made anew.
  if (badtex->gl_texture > 0 || !TexUI_MakeGLCurrent()) return;
  int n = badtex->width * badtex->height, c = cTextureAlpha ? 4 : 3;
  // Filled with 255 so that the alpha byte of RGBA pixels is opaque, since the loop writes only
  // the three colours.
  std::vector<unsigned char> image((size_t)n * c + 3, 255);
  for (int i = 0; i < n; i++) {
    // The extended modes' pixels are blue, green, red; the others palette indexes.
    const unsigned char* bgr = badtex->pixels + i * 3;
    // Palette entries are three bytes long, so index 5 starts at byte 15.
    const unsigned char* rgb = set.palette + badtex->pixels[i] * 3;
    unsigned char* out = &image[(size_t)i * c];
    for (int k = 0; k < 3; k++) out[k] = set.sin_mode ? bgr[2 - k] : rgb[k];
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  TexUI_AddGLTexture((int)id, badtex->width, badtex->height, (unsigned*)image.data(), 0, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  badtex->gl_texture = (int)id;
}

// Returns a new record that the caller must free, never null: an unknown name gives a copy of
// badtex. The pixels are borrowed from the texture and go with its source.
qtexture_s* TTextureWindow::GetQTexture(const char* name, const char* dir) {
  map* current = set.map_current >= 0 && set.map_current < MAX_MAPS ? map_i[set.map_current] : nullptr;
  map* m = set.gl_mode ? TexUI_DrawnMap(current) : current;
  texInfo_t* t = GetTextureByName(m, name, dir);
  qtexture_s* q = new qtexture_s();
  if (!t) {
    // Before the copy, so that the copy carries the image number.
    if (set.gl_mode) UploadBadtex(badtex);
    *q = *badtex;
    return q;
  }
  snprintf(q->name, sizeof(q->name), "%s", t->name);
  q->width = t->width;
  q->height = t->height;
  q->pixels = set.sin_mode ? t->pixels24 : t->pixels;
  q->flat_color = t->flat_color;
  q->flat_index = t->flat_index;
  q->gl_texture = (int)t->gl_texture;
  return q;
}

void UnloadTextures() {
  for (int i = 0; i < set.map_count && i < MAX_MAPS; i++)
    if (map_i[i]) map_i[i]->UnloadTextures();
}

// ---------------------------------------------------------------- sources

void TTextureWindow::AddWad(texWad* source, const char* name, const char* path, game_id_t game) {
  *source = texWad();
  snprintf(source->path, sizeof(source->path), "%s", name ? name : "");
  // Linked in and made current before any loader runs, since the loaders fill the current source.
  source->next = sources;
  sources = current = source;
  char buffer[260];
  snprintf(buffer, sizeof(buffer), "%s", path ? path : "");
  if (!Game_Profile(game).texture_dirs) {
    LoadTextures(buffer, 1);
  } else if (set.q2_load_used) {
    // The used set comes from the map that is current in the settings, not from one named in the
    // call.
    map* m = set.map_current >= 0 && set.map_current < MAX_MAPS ? map_i[set.map_current] : nullptr;
    LoadTexturesInUse(set.texture_path, m);
  } else {
    LoadTextureDirectory(set.texture_path, buffer);
  }
}

// Keeps the part after the last separator: "maps/base1.map" gives "Use(base1.map)".
void UsedSetName(const map* m, char* out, size_t size) {
  const char* base = m->name;
  for (const char* p = m->name; *p; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  snprintf(out, size, "Use(%s)", base);
}

static void ForgetSourceInMap(map* m, texWad* w) {
  m->UnloadTextures();
  // Closes the gap in place: taking the second of three sources out leaves the first and third,
  // then a null. Their order must hold, because SetUpMap lets the earlier source win. A map that
  // never used the source loses its set all the same.
  int kept = 0;
  for (int i = 0; i < m->numwads; i++)
    if (m->wads[i] != w) m->wads[kept++] = m->wads[i];
  for (int i = kept; i < m->numwads; i++) m->wads[i] = nullptr;
  m->numwads = kept;
  // The set, the favourites and the frequents point into the sources: they are rebuilt by the
  // next SetUpMap, and until then hold nothing that is about to be freed.
  for (int i = 0; i < m->texture_count; i++) ReleaseAnimationChain(m->texture_list[i]);
  delete[] m->texture_list;
  m->texture_list = nullptr;
  m->texture_count = 0;
  for (int i = 0; m->favorites && i < 10; i++) m->favorites[i] = nullptr;
  for (int i = 0; m->frequents && i < 10; i++) m->frequents[i] = nullptr;
}

void TTextureWindow::UnloadWad(const char* name, bool verbose) {
  static const char* const caption = "ZEK Unload textures";
  texWad* w = QueryWadLoaded(name);
  if (!w) {
    if (verbose) {
      char text[300];
      snprintf(text, sizeof(text), "Couldn't find those textures [%s]?...", name);
      Prompt_MessageBox(SysUI_BoxOwner(), text, caption, PROMPT_OK | PROMPT_ICONWARNING);
    }
    return;
  }
  // Points at the link leading to the record, so that removing the first source and one in the
  // middle is the same assignment.
  texWad** at = &sources;
  texWad* before = nullptr;
  while (*at && *at != w) before = *at, at = &(*at)->next;
  if (!*at) {
    if (verbose)
      Prompt_MessageBox(SysUI_BoxOwner(), "Couldn't find right textures?...", caption,
                        PROMPT_OK | PROMPT_ICONWARNING);
    return;
  }
  // All maps let go first, because UseWad hands one record to several of them.
  for (int i = 0; i < set.map_count && i < MAX_MAPS; i++)
    if (map_i[i]) ForgetSourceInMap(map_i[i], w);
  *at = w->next;
  // The source before the removed one becomes current, or the new head when the first was removed;
  // null if the list is now empty.
  current = before ? before : sources;
  if (w->head) {
    // Takes the whole source, so it runs while the head record still exists.
    FreeTextures(w);
    delete w->head;
  }
  delete w;
}

// A source already loaded is returned as it is and not read again, so maps share it. The loader's
// outcome is not looked at here.
texWad* TTextureWindow::UseWad(const char* name, const char* path, game_id_t game) {
  texWad* source = QueryWadLoaded(name);
  if (source) return source;
  source = new texWad;
  AddWad(source, name, path, game);
  return source;
}

texWad* TTextureWindow::UseDirectory(const char* name, bool fromPak) {
  texWad* source = QueryWadLoaded(name);
  if (source) return source;
  // A new record at the head of the list, current while the loader fills it.
  source = new texWad;
  source->kind = TEXWAD_DIRECTORY;
  snprintf(source->path, sizeof(source->path), "%s", name);
  source->next = sources;
  sources = current = source;
  if (fromPak) LoadPakDirectory(name, set.pak_file);
  else LoadTextureDirectory(set.texture_path, name);
  return source;
}

void TTextureWindow::ScanInUse(map* m) {
  if (!m) return;
  if (Settings_Game() != GAME_QUAKE2) {
    // Only Quake 2 maps have a used-texture set.
    SysUI_ShowFrame("The used-texture set exists only for Quake 2 maps...", false);
    return;
  }
  // The order matters: the new source must be in the map before the merge, and the window must
  // read a finished set.
  AddUsedSet(m);
  SetUpMap(m);
  ChangeToMap(m);
}

void TTextureWindow::AddUsedSet(map* m) {
  char name[300];
  UsedSetName(m, name, sizeof(name));
  // Replaces the used set of an earlier scan. It is silent because there may be none, and it
  // empties the map's set along the way.
  UnloadWad(name, false);
  texWad* source = new texWad();
  int open = set.map_open;
  // While this is 0, methods that test map_open, such as CalcFrequents and SelectAll, return at
  // once, so none of them works on the set during loading.
  set.map_open = 0;
  AddWad(source, m->name, nullptr, GAME_QUAKE2);
  set.map_open = open;
  // With all slots taken the source stays loaded but is not attached to the map.
  if (m->numwads < MAP_TEXTURE_SLOTS) m->wads[m->numwads++] = source;
  UnloadTextures();
}

texInfo_t* TTextureWindow::TryLoadTextureWal(map* m, const char* fullName) {
  if (!set.map_open || !m || !fullName) return nullptr;
  char first[64], rest[64];
  const char* sep = strpbrk(fullName, "/\\");
  if (!sep) return nullptr;
  // Splits at the first separator: "e1u1/box.wal" gives "e1u1/" and "box.wal", and the extension
  // is cut further down. A name that starts with either separator leaves just "/" here and is
  // turned away below.
  snprintf(first, sizeof(first), "%.*s/", (int)(sep - fullName), fullName);
  snprintf(rest, sizeof(rest), "%s", sep + 1);
  if (first[0] == '/' || !rest[0]) return nullptr;
  char used_name[300];
  UsedSetName(m, used_name, sizeof(used_name));
  texWad* used = QueryWadLoaded(used_name);
  if (!used) {
    ScanInUse(m);
    used = QueryWadLoaded(used_name);
  }
  if (!used) return nullptr;
  char* dot = strrchr(rest, '.');
  if (dot) *dot = 0;
  char relative[140];
  snprintf(relative, sizeof(relative), "%s%s", first, rest);
  // Checks the joined name before any file is opened; a refused name is reported and gives null.
  if (!IsSafeTextureName(relative)) {
    syserror("Texture \"%s\" refused: it leaves the texture folder", relative);
    return nullptr;
  }
  char dir[64];
  SourceOfDir(first, dir, sizeof(dir));
  texWad* saved = current;
  // The loader works on the current source, so the used set takes that place for the call and the
  // former one is put back after it.
  current = used;
  texInfo_t* t = LoadWalFile(set.texture_path, dir, rest, 0);
  current = saved;
  return t;
}

// ---------------------------------------------------------------- the set

// The order of the merged set: by name, and in Quake 2 by directory among equal names.
static int SetCompare(const texInfo_t* a, const texInfo_t* b) {
  int c = QCompare(a->name, b->name);
  if (c || !Game_Profile(Settings_Game()).texture_dirs) return c;
  for (const char *p = a->source_name, *q = b->source_name;; p++, q++) {
    int d = tolower((unsigned char)*p) - tolower((unsigned char)*q);
    // With d at zero and *p at its NUL, the other string has ended too, so neither pointer runs
    // past its end.
    if (d || !*p) return d;
  }
}

// The digits after an animation frame's "+" or "@": their count (-1 when the name is no frame
// name) and the base after them.
static int FrameDigits(const char* name, const char** base) {
  if (name[0] != '+' && name[0] != '@') return -1;
  int n = 0;
  while (name[1 + n] >= '0' && name[1 + n] <= '9') n++;
  *base = name + 1 + n;
  // "+0button" gives 1 and the base "button"; "+button" gives 0. The base is set only when the
  // result is not negative.
  return n;
}

static void BuildAnimationChains(map* m) {
  texInfo_t** list = m->texture_list;
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* t = list[i];
    char name[41];
    snprintf(name, sizeof(name), "%s", t->name);
    if (t->isWarp() || name[0] == '*') {
      t->anim_kind = TEX_ANIM_WARP;
      continue;
    }
    const char* base;
    int digits = FrameDigits(name, &base);
    if (digits < 0 || digits > 3) continue;
    int k = 0;
    // Counts the followers with the same base. The sort has put them next to each other, so the
    // first different base ends the chain.
    while (i + 1 + k < m->texture_count) {
      const char* other_base;
      int d = FrameDigits(list[i + 1 + k]->name, &other_base);
      if (d < 0 || d > 3 || !SameNoCase(other_base, base)) break;
      k++;
    }
    if (!k) continue;
    // The head owns this array and stands in it as frame 0. ReleaseAnimationChain frees the array
    // but not the textures.
    t->anim_frames = new texInfo_t*[k + 1];
    for (int f = 0; f <= k; f++) t->anim_frames[f] = list[i + f];
    t->frame_count = k + 1;
    t->current_frame = 0;
    t->anim_kind = TEX_ANIM_CHAIN;
    // Closes the gap left by the later frames. With 10 entries, the head at 4 and 2 followers, the
    // 3 entries from 7 on move to 5, places 8 and 9 become null, and the count drops to 8. The
    // ranges can overlap, hence memmove.
    memmove(list + i + 1, list + i + 1 + k, sizeof(*list) * (m->texture_count - i - 1 - k));
    for (int z = m->texture_count - k; z < m->texture_count; z++) list[z] = nullptr;
    m->texture_count -= k;
  }
}

static void FillFavorites(TTextureWindow* store, map* m) {
  int numfav = set.tex_numfav < 0 ? 0 : set.tex_numfav > 10 ? 10 : set.tex_numfav;
  // The first textures of the set are the default, which stands when the map has no saved names.
  for (int i = 0; i < numfav; i++) m->favorites[i] = i < m->texture_count ? m->texture_list[i] : nullptr;
  for (int i = 0; i < 10; i++) m->frequents[i] = nullptr;
  if (!m->favorite_names || m->favorite_count <= 0) return;
  int k = 0;
  for (int j = 0; j < m->favorite_count && j < numfav; j++) {
    const char* full = m->favorite_names[j];
    if (!full) continue;
    char name[65];
    snprintf(name, sizeof(name), "%s", full);
    const char* lookup = name;
    if (Game_Profile(Settings_Game()).texture_dirs) {
      const char* sep = strpbrk(name, "/\\");
      // The records keep name and directory apart, so only the part after the separator is looked
      // up, and a texture of that name from any directory will do.
      if (sep) lookup = sep + 1;
    }
    texInfo_t* t = store->GetTextureByName(m, lookup);
    if (t) m->favorites[k++] = t;
    else store->TryLoadTextureWal(m, name);
  }
  // Found names are packed to the front, and the rest is cleared so that no defaults remain behind
  // them: with 6 slots and 2 names found, slots 2 to 5 become null.
  for (; k < numfav; k++) m->favorites[k] = nullptr;
}

bool LoadHighResImage(const char* name, unsigned char** pixels, int* width, int* height) {
  *pixels = nullptr;
  if (!set.gl_highres || !set.gl_highres_path || !*set.gl_highres_path) return false;
  const char* p = set.gl_highres_path;
  while (*p) {
    size_t n = strcspn(p, ";");
    if (n >= 260) return false;
    char dir[260];
    snprintf(dir, sizeof(dir), "%.*s", (int)n, p);
    // Steps over the ";" but not over the closing NUL: in "hires;more" the first step is 6
    // characters and the second 4.
    p += n + (p[n] == ';');
    if (!*dir) continue;
    Path pattern("%s/%s.*", dir, name);
    _finddata_t found;
    intptr_t search = _findfirst(pattern.text, &found);
    if (search == -1) continue;
    bool done = false;
    do {
      // A texture name is no pattern: only files named exactly like it count.
      char base[260];
      snprintf(base, sizeof(base), "%s", found.name);
      char* dot = strrchr(base, '.');
      if (dot) *dot = 0;
      const char* last = strrchr(name, '/');
      // In a do loop, continue goes to the condition, so a file passed over here still leads on to
      // the next one.
      if (!SameNoCase(base, last ? last + 1 : name)) continue;
      done = LoadImageFile(Path("%s/%s", dir, found.name), pixels, width, height, true);
    } while (!done && _findnext(search, &found) == 0);
    _findclose(search);
    // The first directory where the pattern finds any file decides the result; later ones are not
    // searched.
    return done;
  }
  return false;
}

static bool UploadHighRes(texInfo_t* t) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  if (!LoadHighResImage(t->name, &pixels, &w, &h)) return false;
  GLuint id = 0;
  glGenTextures(1, &id);
  // The image keeps its own size, while the texture's width and height stay those of the original.
  TexUI_AddGLTexture((int)id, w, h, (unsigned*)pixels, GL_RGBA, GL_REPEAT);
  delete[] pixels;
  t->gl_texture = id;
  return true;
}

static void UploadSet(map* m) {
  if (!TexUI_MakeGLCurrent())
    syserror("set.glZek:  Couldn't make EditWindow's OpenGL context current");
  if (set.gl_skybox) SysUI_ReloadSkybox();
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* t = m->texture_list[i];
    char status[200];
    snprintf(status, sizeof(status), "glBind: [%s] [%i/%i]...", t->name, i, m->texture_count);
    SysUI_StatusText(status, STATUS_DRAW_PROGRESS);
    // A texture that already has an image is skipped, so one shared by several maps is uploaded
    // once. Without a high-resolution image, its own gl_image is used.
    if (t->gl_texture > 0 || UploadHighRes(t)) continue;
    GLuint id = 0;
    glGenTextures(1, &id);
    t->gl_texture = id;
    TexUI_AddGLTexture((int)id, t->gl_width, t->gl_height, (unsigned*)t->gl_image, 0, GL_REPEAT);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void TexSet_ReloadGL(map* m) {
  if (!m || !TexUI_MakeGLCurrent()) return;
  if (texWindow && texWindow->badtex && texWindow->badtex->gl_texture > 0) {
    GLuint id = (GLuint)texWindow->badtex->gl_texture;
    glDeleteTextures(1, &id);
    texWindow->badtex->gl_texture = 0;
  }
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* t = m->texture_list[i];
    if (t->gl_texture) glDeleteTextures(1, &t->gl_texture);
    // Zeroed so that UploadSet below does not take the deleted image for a valid one and skip the
    // texture.
    t->gl_texture = 0;
  }
  UploadSet(m);
  m->UnloadTextures();
}

const char* TexSet_SourceName(const texWad* w) {
  const char* name = w->path;
  // A separator at the very end starts no new part, so "textures/e1u1/" gives "e1u1/". The result
  // points into the record's path and lasts only as long as the record.
  if (!StartsNoCase(w->path, "Use("))
    for (const char* p = w->path; *p; p++)
      if ((*p == '\\' || *p == '/') && p[1]) name = p + 1;
  return name;
}

// The window's caption: the map's source names joined by ";".
void TexSet_SourceCaption(const map* m, char* out, size_t size) {
  out[0] = 0;
  for (int i = 0; i < m->numwads; i++) {
    const texWad* w = m->wads[i];
    if (!w) continue;
    size_t used = strlen(out);
    // Each name is added at the NUL of the text so far, and what does not fit is cut off.
    snprintf(out + used, size - used, "%s%s", used ? ";" : "", TexSet_SourceName(w));
  }
}

void TTextureWindow::SetUpMap(map* m, bool draw) {
  if (!m) return;
  int animate = set.tex_animate;
  // Animation is off while the chains are taken apart and built again; the last line restores the
  // setting.
  set.tex_animate = 0;

  delete[] m->favorites;
  delete[] m->frequents;
  m->favorites = new texInfo_t*[10]();
  m->frequents = new texInfo_t*[10]();
  // Comes before the list is deleted, since the list is the way to the chain heads.
  for (int i = 0; i < m->texture_count; i++) ReleaseAnimationChain(m->texture_list[i]);
  delete[] m->texture_list;

  // A k-way merge of the sorted sources; each name once, from the earliest source holding it.
  int total = 0;
  for (int i = 0; i < m->numwads; i++)
    if (m->wads[i]) total += m->wads[i]->count;
  // The sum of the sources' counts is an upper limit, as duplicates are dropped. At least one
  // entry is allocated, so even an empty set has a list.
  m->texture_list = new texInfo_t*[total > 0 ? total : 1]();
  m->texture_count = 0;
  texInfo_t* cursor[MAP_TEXTURE_SLOTS] = {};
  for (int i = 0; i < m->numwads && i < MAP_TEXTURE_SLOTS; i++)
    if (m->wads[i] && m->wads[i]->head) {
      // Each source's list has a marker record at both ends: the walk starts after the head, and a
      // record without a next is the end mark and not a texture.
      cursor[i] = m->wads[i]->head->next;
      if (cursor[i]) cursor[i]->selected = 0;
    }
  for (;;) {
    int best = -1;
    for (int i = 0; i < m->numwads && i < MAP_TEXTURE_SLOTS; i++)
      if (cursor[i] && cursor[i]->next && (best < 0 || SetCompare(cursor[i], cursor[best]) < 0))
        best = i;
    if (best < 0) break;
    texInfo_t* t = cursor[best];
    // The merge delivers equal names one after another, so comparing with the last one kept is
    // enough. With "brick" in sources 0 and 1, the second is passed over and stays in its source.
    bool duplicate = m->texture_count > 0 && !SetCompare(m->texture_list[m->texture_count - 1], t);
    if (!duplicate && m->texture_count < total) m->texture_list[m->texture_count++] = t;
    cursor[best] = t->next;
    if (cursor[best]) cursor[best]->selected = 0;
  }

  // Chaining needs the sorted list and shortens it, so the favourites and the upload come after it
  // and see only the entries that remain.
  BuildAnimationChains(m);
  FillFavorites(this, m);
  if (set.gl_mode) UploadSet(m);
  if (set.autocalc_frequents) CalcFrequents();
  if (m->numwads > 0) {
    char caption[2048];
    TexSet_SourceCaption(m, caption, sizeof(caption));
    SetWindowCaption(caption);
  }
  ResetDefaults();
  if (draw) RedrawContents();
  set.tex_animate = animate;
}
