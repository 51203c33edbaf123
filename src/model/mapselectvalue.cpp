// mapselectvalue.cpp -- brushes selected by their entity's class, key or value.
#include "core/settings.h"
#include "model/map.h"
#include <strings.h>

// With byKey set the class test is ignored: the entity needs a non-empty value for key, which must
// also equal value, case aside, when byValue is set. Matches add to the selection; nothing is
// deselected.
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
      // Without byKey, class and value are alternatives: a pair holding this value under any key
      // is enough.
      for (keypair_s* p = e->pairs; byValue && !match && p; p = p->next) match = !strcasecmp(p->value, value);
    }
    if (!match) continue;
    setCurrentEntity(e);
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsDrawable() && !b->IsSelected()) b->setSelected(true);
  }
}
