// eclass.cpp -- entity classes and the class list.
#include "model/eclass.h"
#include <cstring>

EntityClassList* entity_classes_i = nullptr;

EntityClass* EntityClassList::classForName(const char* name) {
  for (int i = 0; i < count; i++)
    if (strcmp(table[i]->classname, name) == 0) return table[i];
  return default_class;
}
