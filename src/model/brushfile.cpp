// brushfile.cpp -- .bru brush fragments: the selection written as brush blocks, and a fragment
// read into the world through the map reader's brush parser.
#include "brushfile.h"
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sys.h"
#include "core/tokenizer.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/mapfile.h"
#include <cstdio>

bool WriteBrushFile(map* m, const char* path) {
  char temp[300];
  // The text goes to a temporary name first, so a failure while writing never touches the file at
  // path.
  if (!TempNameFor(path, temp, sizeof temp)) return false;
  FILE* f = fopen(temp, "w");
  if (!f) return false;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsDrawable() && b->IsSelected()) b->writeToFILE(f, MAP_WITH_HEADER, m->game());
  // The error flag has to be read before fclose ends the stream; fclose stands first in the next
  // test so that it runs even after an error, and its own failure to write out buffered text
  // counts too.
  bool ok = !ferror(f);
  ok = fclose(f) == 0 && ok;
  if (!ok || !Sys_ReplaceFile(temp, path)) {
    remove(temp);
    return false;
  }
  return true;
}

int ReadBrushFile(map* m, const char* path, int group, bool* stopped) {
  *stopped = false;
  int length = 0;
  char* text = file_get_contents(Path("%s", path), &length);
  if (!text) {
    syserror("Error: ReadBrushFile:  Couldn't read [%s]...", path);
    return -1;
  }
  MapParse p(path, Settings_Game());
  Tokenizer t(text);
  MapParse_Groups(t);
  int loaded = 0;
  // Each brush's opening token is taken as it comes.
  while (t.next(true)) {
    SetBrush* b = new SetBrush;
    b->initFromTokens(m, m->world, t, p);
    // Tested before IsInvalid, since a bad line ends the whole load while an invalid brush is only
    // skipped.
    if (p.face_line_bad) {
      delete b;
      *stopped = true;
      syserror("Error: parsing brush file [%s]: the load stopped; the %i brushes before the bad line were loaded",
               path, loaded);
      break;
    }
    // Dropped without a report or a count: three brushes with one invalid return 2.
    if (b->IsInvalid()) {
      delete b;
      continue;
    }
    b->group = group;
    b->setSelected(true);
    m->world->addObject(b);
    b->setDrawable();
    loaded++;
  }
  // Reached after a stopped load as well, so the buffer is freed either way.
  delete[] text;
  MapRead_WarnQuakeNames(p);
  return loaded;
}
