// ent.cpp -- entities: brush lists, key/value pairs, point-entity boxes and copies.
#include "model/ent.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/pickindex.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The text of every key an entity does not hold, and the count behind each entity's serial.
// lifetime: the whole run, never reset: serials stay unique and any entity may point at the text.
// threads: the main thread, where entities are made.
struct entity_run_s {
  char empty_value[1];
  uint32_t serials;
};
static entity_run_s entities;

Entity::Entity()
    : next(nullptr), prev(nullptr), empty_flag(false), modifiable(false), eclass(nullptr),
      numobjects(0), owner(nullptr), pairs(nullptr), source(nullptr), serial(++entities.serials),
      source_serial(0), classname(entities.empty_value), targetname(entities.empty_value),
      target(entities.empty_value), angle(entities.empty_value), pairs_tail(nullptr), numpairs(0) {
  objects.next = objects.prev = &objects;
}

// An entity is unlinked before it is deleted; one that is not is taken out of its list here, so
// that the list keeps no dangling link.
Entity::~Entity() {
  // A list's sentinel links to itself: that is an empty list, not a linked entity.
  if ((next && next != this) || (prev && prev != this)) {
    syserror("Deletion of linked entity!");
    if (owner && owner->lookForEntity(this)) {
      owner->removeObject(this);
      if (owner->world == this) owner->world = nullptr;
      if (owner->current_entity == this) owner->current_entity = owner->world;
    } else if (next && prev) {
      prev->next = next;
      next->prev = prev;
    }
    next = prev = nullptr;
  }
  freeObjects(0);
  while (pairs) {
    keypair_s* p = pairs;
    pairs = p->next;
    delete p;
  }
}

// ==========================================================================
// Brush list
// ==========================================================================

PickIndex* Entity::linkedIndex() const { return owner && next ? owner->pick_index : nullptr; }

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
  if (PickIndex* index = linkedIndex()) index->brushLinked(this, b);
}

void Entity::addObjectBefore(SetBrush* b, SetBrush* at) {
  if (b->next || b->prev) {
    syserror("addObject, already in a list");
    return;
  }
  b->next = at;
  b->prev = at->prev;
  at->prev->next = b;
  at->prev = b;
  numobjects++;
  if (PickIndex* index = linkedIndex()) index->brushLinked(this, b);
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
  if (PickIndex* index = linkedIndex()) index->brushUnlinked(b);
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

void Entity::empty() {
  freeObjects(0);
}

void Entity::appendList(Entity* other) {
  while (other->objects.next != &other->objects) {
    SetBrush* b = other->objects.next;
    other->removeObject(b);
    if (b->IsInvalid()) {
      delete b;
      continue;
    }
    b->setParent(this);
    addObject(b);
  }
}

// ==========================================================================
// Key/value pairs
// ==========================================================================

char** Entity::cachedValue(const char* key) {
  if (strcmp(key, "classname") == 0) return &classname;
  if (strcmp(key, "targetname") == 0) return &targetname;
  if (strcmp(key, "target") == 0) return &target;
  if (strcmp(key, "angle") == 0) return &angle;
  return nullptr;
}

// Up to this many pairs a walk is as quick as a hash and costs the many small entities nothing.
static const int SHORT_PAIR_LIST = 16;

keypair_s* Entity::findPair(const char* key) {
  if (pair_index) {
    auto found = pair_index->find(key);
    return found == pair_index->end() ? nullptr : found->second;
  }
  for (keypair_s* p = pairs; p; p = p->next)
    if (strcmp(p->key, key) == 0) return p;
  return nullptr;
}

const char* Entity::valueForQKey(const char* key) {
  keypair_s* p = findPair(key);
  return p ? p->value : entities.empty_value;
}

void Entity::getVector(float* out, const char* key) {
  out[0] = out[1] = out[2] = 0;
  sscanf(valueForQKey(key), "%f %f %f", &out[0], &out[1], &out[2]);
}

bool Entity::getBoxOrigin(float* out) {
  getVector(out, "origin");
  bool inside = true;
  for (int i = 0; i < 3; i++)
    if (!(std::fabs(out[i]) <= WORLD_LIMIT)) {
      out[i] = 0;
      inside = false;
    }
  return inside;
}

// A double quote or a line break would end the quoted text early in the map file.
static bool FitsMapFile(const char* text) {
  return !strpbrk(text, "\"\r\n");
}

void Entity::setKey(const char* key, const char* value) {
  storeKey(key, value, false);
}

void Entity::appendKey(const char* key, const char* value) {
  storeKey(key, value, true);
}

// Bytes from 0x80 up are kept: the games' coloured texts use them.
void Entity::storeKey(const char* key, const char* value, bool atTail) {
  while (*key && ((unsigned char)*key <= ' ' || (unsigned char)*key == 0x7f)) key++;
  if (!*key) return;
  if (!FitsMapFile(key) || !FitsMapFile(value)) {
    syserror("setKey: a key or value with a double quote or line break is refused: %s", key);
    return;
  }
  // Looked up as it is stored: a longer key is the pair of its first 63 characters.
  char stored[sizeof(keypair_s::key)];
  snprintf(stored, sizeof(stored), "%s", key);
  size_t length = std::min(strlen(value), MAX_VALUE_LENGTH);
  if (keypair_s* p = findPair(stored)) {
    // A value no longer than the one held is written over it, so that the cached pointers stay.
    if (length > strlen(p->value)) {
      char* longer = new char[length + 1];
      memcpy(longer, value, length);
      delete[] p->value;
      p->value = longer;
      if (char** cached = cachedValue(p->key)) *cached = p->value;
    } else {
      memmove(p->value, value, length);
    }
    p->value[length] = 0;
    return;
  }
  if (numpairs >= MAX_PAIRS_ON_ENTITY) {
    syserror("setKey: an entity holds at most %i pairs; the key %s is refused", MAX_PAIRS_ON_ENTITY, stored);
    return;
  }
  keypair_s* p = new keypair_s;
  memcpy(p->key, stored, sizeof(stored));
  p->value = new char[length + 1];
  memcpy(p->value, value, length);
  p->value[length] = 0;
  if (atTail) {
    (pairs_tail ? pairs_tail->next : pairs) = p;
    pairs_tail = p;
  } else {
    p->next = pairs;
    pairs = p;
    if (!pairs_tail) pairs_tail = p;
  }
  numpairs++;
  if (pair_index) {
    pair_index->emplace(p->key, p);
  } else if (numpairs > SHORT_PAIR_LIST) {
    pair_index = std::make_unique<std::unordered_map<std::string_view, keypair_s*>>();
    for (keypair_s* q = pairs; q; q = q->next) pair_index->emplace(q->key, q);
  }
  if (char** cached = cachedValue(p->key)) *cached = p->value;
}

// The list is singly linked, so unlinking walks to the pair before: removals come one at a time.
void Entity::removeKeyPair(const char* key) {
  if (!pairs) return;
  if (char** cached = cachedValue(key)) *cached = entities.empty_value;
  keypair_s* found = findPair(key);
  if (!found) {
    syserror("WARNING: removeKeyPair: %s not found\n", key);
    return;
  }
  keypair_s* before = nullptr;
  for (keypair_s* p = pairs; p != found; p = p->next) before = p;
  (before ? before->next : pairs) = found->next;
  if (pairs_tail == found) pairs_tail = before;
  if (pair_index) pair_index->erase(found->key);
  numpairs--;
  delete found;
}

void Entity::reversePairs() {
  pairs_tail = pairs;
  keypair_s* kept = nullptr;
  while (keypair_s* p = pairs) {
    pairs = p->next;
    p->next = kept;
    kept = p;
  }
  pairs = kept;
}

char* Entity::get_targetname() {
  if (*targetname) return targetname;
  int highest = 0;
  map* m = CurrentMap();
  if (m) {
    for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
      if (e == this || e == m->world || e->targetname[0] != 't') continue;
      int n = atoi(e->targetname + 1);
      if (n > highest) highest = n;
    }
  }
  char name[32];
  snprintf(name, sizeof(name), "t%i", highest + 1);
  setKey("targetname", name);
  return targetname;
}

// The class whose box a point entity gets; null for the default box of 8 each way (no class, or
// a class without a fixed size, such as the one of an unknown name).
static EntityClass* BoxClass(EntityClass* ec) {
  return ec && ec->getesize() == 1 ? ec : nullptr;
}

// An origin that the box still stands at keeps its own text: its fractions, or no key at all.
void Entity::setOriginKey() {
  if (modifiable || objects.next == &objects) return;
  const float* bmins = objects.next->mins;
  EntityClass* box = BoxClass(eclass);
  // A pair the reader refused keeps its text until the box is moved.
  float stored[3];
  getBoxOrigin(stored);
  int origin[3];
  bool moved = false;
  for (int i = 0; i < 3; i++) {
    origin[i] = (int)(bmins[i] - (box ? box->mins[i] : -8));
    moved = moved || origin[i] != (int)stored[i];
  }
  if (!moved) return;
  char text[64];
  snprintf(text, sizeof(text), "%i %i %i", origin[0], origin[1], origin[2]);
  setKey("origin", text);
  ModelUI_EntityPairsChanged(this);
}

bool Entity::ReadOrigin(const char* text, float* out) {
  int end = 0;
  if (sscanf(text, "%f %f %f %n", &out[0], &out[1], &out[2], &end) != 3 || text[end]) return false;
  for (int i = 0; i < 3; i++)
    if (!(std::fabs(out[i]) <= WORLD_LIMIT)) return false;
  return true;
}

bool Entity::editKey(const char* key, const char* value) {
  if (strcmp(key, "origin") != 0 || modifiable || objects.next == &objects) {
    setKey(key, value);
    return true;
  }
  float typed[3];
  if (!ReadOrigin(value, typed)) return false;
  SetBrush* b = objects.next;
  EntityClass* box = BoxClass(eclass);
  for (int i = 0; i < 3; i++) sb_translate[i] = typed[i] - (b->mins[i] - (box ? box->mins[i] : -8));
  b->translate();
  setKey("origin", value);
  ModelUI_EntityPairsChanged(this);
  return true;
}

// ==========================================================================
// Point-entity boxes and classes
// ==========================================================================

SetBrush* Entity::createFixedBrush(const float* point) {
  EntityClass* found = entity_classes_i ? entity_classes_i->classForName(classname) : nullptr;
  EntityClass* ec = BoxClass(found);
  float bmins[3], bmaxs[3];
  for (int i = 0; i < 3; i++) {
    bmins[i] = point[i] + (ec ? ec->mins[i] : -8);
    bmaxs[i] = point[i] + (ec ? ec->maxs[i] : 8);
  }
  modifiable = false;
  texturedef_s td;
  memset(&td, 0, sizeof(td));
  snprintf(td.name, sizeof(td.name), "entity");
  SetBrush* b = new SetBrush;
  b->initOwner(this, bmins, bmaxs, &td);
  if (found) b->setEntityColor(found->drawColor());
  addObject(b);
  return b;
}

// Without a selected brush the box of a point class stands at the origin.
void Entity::initClass(const char* name) {
  modifiable = true;
  setKey("classname", name);
  eclass = entity_classes_i ? entity_classes_i->classForName(classname) : nullptr;
  if (!eclass || eclass->getesize() != 1) return;
  float point[3] = {0, 0, 0};
  map* m = CurrentMap();
  SetBrush* selected = m ? m->selectedBrush() : nullptr;
  if (selected)
    for (int i = 0; i < 3; i++) point[i] = selected->mins[i] - eclass->mins[i];
  char text[64];
  snprintf(text, sizeof(text), "%i %i %i", (int)point[0], (int)point[1], (int)point[2]);
  setKey("origin", text);
  createFixedBrush(point);
}

// ==========================================================================
// Copies
// ==========================================================================

Entity* Entity::copyWith(bool brushes, bool windings) {
  Entity* e = new Entity;
  e->modifiable = modifiable;
  e->eclass = eclass;
  if (brushes) {
    for (SetBrush* b = objects.next; b != &objects; b = b->next) {
      SetBrush* c = b->copy();
      c->setParent(e);
      if (windings) c->calcWindings();
      e->addObject(c);
    }
    if (e->numobjects != numobjects) syserror("Copying entity, counts didn't match");
  }
  for (keypair_s* p = pairs; p; p = p->next) e->setKey(p->key, p->value);
  return e;
}

Entity* Entity::copy() {
  return copyWith(true, true);
}

Entity* Entity::undoCopy() {
  Entity* e = copyWith(true, false);
  // Find Brush goes by the numbers of the file read: the brushes an undo gives back keep theirs.
  for (SetBrush* c = e->objects.next; c != &e->objects; c = c->next) c->brush_number = c->copied_from->brush_number;
  e->source = this;
  e->source_serial = serial;
  return e;
}

Entity* Entity::undoCopyNoBrushes() {
  Entity* e = copyWith(false, false);
  e->source = this;
  e->source_serial = serial;
  return e;
}
