// mapreplace.cpp -- one texture name replaced by another on every searched face of the map.
#include "core/path.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/texname.h"
#include <cstdio>
#include <strings.h>

// A name to look for or to put in: Quake 2 splits off the directory and drops the extension.
struct texname_s {
  char dir[32];
  char name[65];
};

static texname_s SplitTextureName(const char* full, bool quake2) {
  texname_s t = {};
  if (!quake2) {
    snprintf(t.name, sizeof t.name, "%s", full);
    return t;
  }
  SplitBaseQuiet(full, t.dir, sizeof t.dir, t.name, sizeof t.name);
  StripExtension(t.name);
  return t;
}

// The faces of the drawable brushes of the brush entities get the new name; every face visited
// drops its cached texture so the views look it up again. The change is undoable and marks
// the map modified, so closing the map never loses it unasked.
int map::replaceTexture(const char* find, const char* replace) {
  bool quake2 = Game_Profile(game()).texture_dirs;
  texname_s from = SplitTextureName(find ? find : "", quake2);
  texname_s to = SplitTextureName(replace ? replace : "", quake2);
  map* before = undoCopy();
  int replaced = 0;
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (!e->isModifiable()) continue;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsDrawable()) continue;
      bool matched = false;
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        delete f->qtexture;
        f->qtexture = nullptr;
        if (strcasecmp(f->texdef.name, from.name) != 0) continue;
        if (quake2 && strcasecmp(f->texdef.dir, from.dir) != 0) continue;
        snprintf(f->texdef.name, sizeof f->texdef.name, "%s", to.name);
        if (quake2) snprintf(f->texdef.dir, sizeof f->texdef.dir, "%s", to.dir);
        matched = true;
        replaced++;
      }
      if (matched) b->calcWindings();
    }
  }
  if (replaced) {
    keepUndoCopy(before, "Replace Texture");
    modified = 1;
  } else {
    delete before;
  }
  return replaced;
}
