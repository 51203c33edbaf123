// eclass.h -- `EntityClass`, one entity definition, and `EntityClassList`, all of them.
#pragma once
#include "core/wintypes.h"

const int MAX_ENTITY_CLASSES = 8192;

class EntityClass {
public:
  char* classname;   // owned
  int esize;         // 1: point entity with a fixed box; 0: brush entity
  float mins[3], maxs[3];
  COLORREF color;

  const char* getclassname() { return classname; }
  int getesize() { return esize; }
  COLORREF drawColor() { return color; }
};

class EntityClassList {
public:
  EntityClass* default_class;  // given for any unknown name
  int count;
  EntityClass* table[MAX_ENTITY_CLASSES];

  // The first class of exactly that name; the default class when there is none.
  EntityClass* classForName(const char* name);
};

extern EntityClassList* entity_classes_i;
