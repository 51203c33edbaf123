// handlers_entity.cpp -- the current entity's brushes given back to the world, and the entity
// class list read again.
#include "handlers_entity.h"
#include "frame.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "ui/keypair.h"
#include <cstdio>

// The entity's brushes go back to the world, selected, and the entity goes; no undo record.
void CmRevert() {
  map* m = OpenMap();
  if (!m) return;
  Entity* e = m->currentEntity();
  Entity* w = m->world;
  if (!e || e == w || !w || !e->isModifiable() || !*e->classname) return;
  char question[128];
  snprintf(question, sizeof(question), "Revert brushes of entity %s to world?", e->classname);
  if (Prompt_MessageBox(Frame_ClientWindow(), question, "ZEK - Revert", PROMPT_YESNO | PROMPT_ICONQUESTION) !=
      PROMPT_IDYES)
    return;
  while (e->objects.next != &e->objects) {
    SetBrush* b = e->objects.prev;
    e->removeObject(b);
    b->setParent(w);
    b->setSelected(true);
    w->addObject(b);
  }
  if (m->lookForEntity(e)) m->removeObject(e);
  delete e;
  m->setCurrentEntity(w);
  RedrawBoth("Entity reverted...");
}

void CmReload() {
  if (!set.map_open) return;
  if (kpWindow) kpWindow->reloadEntityClasses();
  Show_Frame("Entity list reloaded...", false);
}
