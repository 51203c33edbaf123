// ent.h -- `Entity`: one entity of a level, owning its brushes.
#pragma once
#include "model/setbrush.h"

class EntityClass;
class map;

class Entity {
public:
  Entity();
  // Unlinks the brushes without deleting them; callers that want them gone free them first.
  ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  Entity* next;         // links in the owning map's entity list; null while unlinked
  Entity* prev;
  bool empty_flag;      // the last brush left an entity that is not the world
  bool modifiable;      // a brush entity; false for a point entity
  EntityClass* eclass;
  int numobjects;
  SetBrush objects;     // sentinel of the circular brush list
  map* owner;
  Entity* source;       // for an undo copy, the entity it was copied from
  char* classname;      // value of the "classname" pair, or an empty string

  // Links the brush at the head of the list; a brush already in a list is refused with a report.
  void addObject(SetBrush* b);
  void removeObject(SetBrush* b);
  bool lookForBrush(SetBrush* b);
  // Unlinks every brush, deleting each when del is non-zero.
  void freeObjects(int del);
  void setModifiable(bool on) { modifiable = on; }
};
