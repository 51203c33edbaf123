// mapclone.cpp -- the selection duplicated in place, moved by the clone offset, and brushes
// selected by their entity's class, key or value.
#include "core/settings.h"
#include "model/map.h"
#include <strings.h>

void map::cloneSelection() {
  modified = 1;
  if (set.clone_delta_disable) {
    sb_translate[0] = sb_translate[1] = sb_translate[2] = 0;
  } else {
    sb_translate[0] = (float)(set.clone_delta_x ? set.clone_delta_x : set.gridsize);
    sb_translate[1] = (float)(set.clone_delta_y ? set.clone_delta_y : set.gridsize);
    sb_translate[2] = 0;
  }
  // World brushes: each copy joins the head of the list, out of the walk's way.
  bool worldCloned = false;
  if (world)
    for (SetBrush* b = world->objects.next; b != &world->objects; b = b->next) {
      if (!b->IsDrawable() || !b->IsSelected()) continue;
      SetBrush* c = b->copy();
      c->setParent(world);
      c->setSelected(true);
      world->addObject(c);
      c->translate();
      c->setDrawable();
      b->setSelected(false);
      worldCloned = true;
    }
  // Other entities whole; the copies join the head of the list, out of the walk's way.
  Entity* lastCopy = nullptr;
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (e == world) continue;
    bool chosen = false;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) chosen |= b->IsDrawable() && b->IsSelected();
    if (!chosen) continue;
    Entity* c = e->copy();
    addObject(c);
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setSelected(false);
    for (SetBrush* b = c->objects.next; b != &c->objects; b = b->next) {
      b->setSelected(true);
      b->translate();
      b->setDrawable();
    }
    lastCopy = c;
  }
  setCurrentEntity(lastCopy && !worldCloned ? lastCopy : world);
}

void map::selectByEntityKeyValue(bool byClass, bool byKey, bool byValue, const char* className, const char* key,
                                 const char* value) {
  if (!byClass && !byKey && !byValue) return;
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    bool match = false;
    if (byKey) {
      const char* v = e->valueForQKey(key);
      match = *v && (!byValue || !strcasecmp(v, value));
    } else {
      match = byClass && *e->classname && !strcasecmp(e->classname, className);
      for (keypair_s* p = e->pairs; byValue && !match && p; p = p->next) match = !strcasecmp(p->value, value);
    }
    if (!match) continue;
    setCurrentEntity(e);
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsDrawable() && !b->IsSelected()) b->setSelected(true);
  }
}
