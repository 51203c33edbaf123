// picktest.h -- small levels for the picking tests: boxes in the world and in entities, the rays
// of a top view, and settings changed for one test.
#pragma once
#include "docfixture.h"
#include "model/ent.h"
#include "model/map.h"
#include "testsupport.h"
#include <vector>

// A drawable box brush from lo to hi, linked into the entity.
inline SetBrush* AddBox(Entity* e, const float lo[3], const float hi[3]) {
  SetBrush* b = new SetBrush;
  b->setMins(lo, hi);
  b->setParent(e);
  e->addObject(b);
  b->setDrawable();
  return b;
}

// A level whose builders leave it unmodified, so a test sees only what the operation marks.
struct PickMap {
  PickMap() {
    m.world = Add("worldspawn", true);
    m.current_entity = m.world;
  }
  Entity* Add(const char* classname, bool modifiable) {
    Entity* e = new Entity;
    e->setKey("classname", classname);
    e->setModifiable(modifiable);
    m.addObject(e);
    m.modified = 0;
    return e;
  }
  SetBrush* Box(Entity* e, float x0, float y0, float z0, float x1, float y1, float z1) {
    float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
    SetBrush* b = AddBox(e, lo, hi);
    m.modified = 0;
    return b;
  }
  // The brushes of an entity in the order the picking visits them.
  static std::vector<SetBrush*> Order(Entity* e) {
    std::vector<SetBrush*> list;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) list.push_back(b);
    return list;
  }
  map m;
};

// The level in map slot 0, current and open while it lives.
struct SlotPickMap : PickMap {
  SlotPickMap() { doc.Show(&m); }
  TestDocument doc;
};

// A top view's ray through (x, y) from above the world to below it.
struct TopRay {
  TopRay(float x, float y, float from = 32765, float to = -32765) : p{x, y, from}, q{x, y, to}, plan{x, y} {}
  float p[3], q[3], plan[2];
};

