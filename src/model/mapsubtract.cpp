// mapsubtract.cpp -- subtraction: the selected brushes of the current entity cut out of its other
// brushes.
#include "model/brushclip.h"
#include "model/map.h"
#include "model/modelui.h"
#include <cstdio>

// Takes b out of its list and puts it at the end of e's, so the entity's order is kept.
static void MoveToEnd(SetBrush* b, Entity* from, Entity* to) {
  from->removeObject(b);
  to->addObjectBefore(b, &to->objects);
}

// rest is carved by one cutter: what lies outside it is the new rest.
static Entity* CarveRest(Entity* rest) {
  int total = rest->numobjects, done = 0;
  while (rest->objects.next != &rest->objects) {
    SetBrush* b = rest->objects.next;
    rest->removeObject(b);
    if (b->IsInvalid())
      delete b;
    else
      carve(&b);
    carve_in->freeObjects(1);
    if (++done % 5 == 0) {
      char text[64];
      snprintf(text, sizeof(text), "Cutting [%i/%i]     ", done, total);
      ModelUI_CameraViewText(2, 22, text);
    }
  }
  delete rest;
  Entity* outside = carve_out;
  carve_out = new Entity;
  return outside;
}

void map::subtractSelection() {
  if (numSelected() < 1) return;
  Entity* e = current_entity;
  modified = 1;
  Entity* rest = new Entity;
  Entity* cutters = new Entity;
  carve_in = new Entity;
  carve_out = new Entity;
  while (e->objects.next != &e->objects) {
    SetBrush* b = e->objects.next;
    MoveToEnd(b, e, b->IsSelected() ? cutters : rest);
  }

  int count = cutters->numobjects, number = 0;
  for (SetBrush* c = cutters->objects.next; c != &cutters->objects;) {
    SetBrush* following = c->next;
    char text[64];
    snprintf(text, sizeof(text), "[Subtracting %i/%i]   ", ++number, count);
    ModelUI_CameraViewText(2, 2, text);
    if (c->IsInvalid()) {
      cutters->removeObject(c);
      delete c;
    } else {
      c->setCarveVars();
      rest = CarveRest(rest);
    }
    c = following;
  }

  e->appendList(rest);
  e->appendList(cutters);
  delete rest;
  delete cutters;
  delete carve_in;
  delete carve_out;
  carve_in = carve_out = nullptr;

  if (e->numobjects == 0 && e != world) {
    removeObject(e);
    delete e;
    setCurrentEntity(world);
  } else {
    e->empty_flag = false;
  }
}
