// ent.cpp -- entities and their brush lists.
#include "model/ent.h"
#include "core/report.h"
#include "model/map.h"

static char empty_value[1] = "";

Entity::Entity()
    : next(nullptr), prev(nullptr), empty_flag(false), modifiable(false), eclass(nullptr),
      numobjects(0), owner(nullptr), source(nullptr), classname(empty_value) {
  objects.next = objects.prev = &objects;
}

Entity::~Entity() {
  if (next || prev) syserror("Deletion of linked entity!");
  freeObjects(0);
}

void Entity::addObject(SetBrush* b) {
  if (b->next || b->prev) {
    syserror("addObject, already in a list");
    return;
  }
  b->next = objects.next;
  b->prev = &objects;
  objects.next->prev = b;
  objects.next = b;
  numobjects++;
}

void Entity::removeObject(SetBrush* b) {
  if (b == &objects || (!b->next && !b->prev)) return;
  if (!b->next || !b->prev) {
    syserror("removeObject, object mislinked...");
    return;
  }
  b->prev->next = b->next;
  b->next->prev = b->prev;
  b->next = b->prev = nullptr;
  numobjects--;
  if (numobjects == 0 && owner && owner->world != this) empty_flag = true;
}

bool Entity::lookForBrush(SetBrush* b) {
  if (!b) return false;
  for (SetBrush* s = objects.next; s != &objects; s = s->next)
    if (s == b) return true;
  return false;
}

void Entity::freeObjects(int del) {
  while (objects.next != &objects) {
    SetBrush* b = objects.next;
    removeObject(b);
    if (del) delete b;
  }
  numobjects = 0;
}
