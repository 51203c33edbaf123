// mapsearch.cpp -- brushes found by texture, by mixed surface kinds or by number, and the Quake 2
// detail bit on the selection.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/face.h"
#include "model/map.h"
#include "model/texname.h"
#include "model/setbrush.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

static bool Starts(const char* text, const char* prefix) { return !strncasecmp(text, prefix, strlen(prefix)); }

// Directories compare ignoring case, with either separator.
static bool SameDir(const char* a, const char* b) {
  for (;; a++, b++) {
    char x = *a == '\\' ? '/' : (char)tolower((unsigned char)*a);
    char y = *b == '\\' ? '/' : (char)tolower((unsigned char)*b);
    if (x != y) return false;
    // The characters matched, so a zero here ends both strings at once; a shorter string already
    // failed above, where its terminator met a character.
    if (!x) return true;
  }
}

// Each drawable brush of the brush entities, in entity-list order.
template <typename Fn>
static void EachSearched(map* m, Fn fn) {
  // A return inside fn ends the visit to that one brush, not the search, so the callers below use
  // it to count a brush once however many faces match.
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    if (!e->isModifiable()) continue;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsDrawable()) fn(b);
  }
}

// The result is a kind to compare for equality. With surface flags it is the whole contents value,
// so faces differing in a single bit are of different kinds. Otherwise the name decides, ignoring
// case: "*lava1" gives 2, "*slime" 3, "*water" 4 and a plain wall name 0.
int map::MixFilter(const texturedef_s* td) {
  if (Game_Profile(game()).surface_flags) return td->contents;
  const char* n = td->name;
  if (Starts(n, "clip")) return 1;
  if (n[0] == '*') return Starts(n + 1, "lava") ? 2 : Starts(n + 1, "slime") ? 3 : 4;
  return Starts(n, "sky") ? 5 : 0;
}

int map::MixedFaceSearch() {
  makeSelectedPerform(PM_DESELECT);
  int count = 0;
  EachSearched(this, [&](SetBrush* b) {
    face_s* first = b->faces.next;
    // With no faces, next leads back to the list head, which is no face to take a kind from.
    if (first == &b->faces) return;
    int kind = MixFilter(&first->texdef);
    for (face_s* f = first->next; f != &b->faces; f = f->next)
      if (MixFilter(&f->texdef) != kind) {
        b->setSelected(true);
        count++;
        return;
      }
  });
  return count;
}

// Replaces the selection and compares the name alone, so the same name in two directories matches
// both.
int map::TextureSearch(const char* name) {
  makeSelectedPerform(PM_DESELECT);
  int count = 0;
  EachSearched(this, [&](SetBrush* b) {
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
      if (!strcasecmp(f->texdef.name, name)) {
        b->setSelected(true);
        count++;
        return;
      }
  });
  return count;
}

// Adds to the selection instead of replacing it. Brushes already selected are passed over and not
// counted, so a second call with the same name returns 0.
int map::selectByTexture(const char* name) {
  char dir[64] = "", base[64] = "";
  bool q2 = Game_Profile(game()).texture_dirs;
  if (q2) {
    SplitBaseQuiet(name, dir, sizeof dir, base, sizeof base);
    if (!dir[0] || !base[0]) {
      Prompt_MessageBox(nullptr, "Empty Texture Name or Path?", "Select by Texture", PROMPT_OK | PROMPT_ICONWARNING);
      return 0;
    }
  } else {
    snprintf(base, sizeof base, "%s", name);
  }
  int count = 0;
  EachSearched(this, [&](SetBrush* b) {
    if (b->IsSelected()) return;
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
      if (!strcasecmp(f->texdef.name, base) && (!q2 || SameDir(f->texdef.dir, dir))) {
        b->setSelected(true);
        count++;
        return;
      }
  });
  return count;
}

void map::SetDetail(bool on) {
  if (!set.map_open || !Game_Profile(game()).surface_flags) return;
  // The undo record must come before the loop, while the faces still hold their old contents.
  saveForUndo(on ? "Add Detail" : "Remove Detail", UNDO_MODE_SELECTION);
  modified = 1;
  EachSearched(this, [&](SetBrush* b) {
    if (!b->IsSelected()) return;
    // Only the detail bit changes; the other contents bits stay as they were.
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
      f->texdef.contents = on ? f->texdef.contents | CONTENTS_DETAIL : f->texdef.contents & ~CONTENTS_DETAIL;
    b->calcWindings();
  });
}

// Walks the lists directly, so it also reaches the entities and undrawable brushes that
// EachSearched skips. It goes on after a match, since several brushes may carry the same number.
int map::selectBrushNumber(int n) {
  int found = 0;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->brush_number == n) {
        b->setSelected(true);
        found++;
      }
  return found;
}
