// mapinfo.cpp -- counting a map's entities and brushes by kind for Map Info.
#include "mapinfo.h"
#include "model/face.h"
#include "model/map.h"
#include "model/setbrush.h"
#include <cstdio>
#include <cstring>
#include <strings.h>

// Walks the ring of entities from the list head back to it, and within it each modifiable entity's
// ring of brushes. The world is counted as neither a modifiable nor a fixed entity, though its
// keys still count below.
mapinfo_t MapInfo_Count(map* m) {
  mapinfo_t n = {};
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    bool world = e == m->world;
    if (!world) (e->isModifiable() ? n.modifiable_entities : n.fixed_entities)++;
    // A prefix match, so a class such as "light_torch" counts too.
    if (e->classname && !strncmp(e->classname, "light", 5)) n.lights++;
    if (e->target[0]) n.targets++;
    if (e->targetname[0]) n.targetnames++;
    // An entity that is not modifiable adds one to the total and its brush list is not walked, so
    // the total exceeds the modifiable count by the number of such entities.
    if (!e->isModifiable()) {
      n.total_brushes++;
      continue;
    }
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      n.total_brushes++;
      n.modifiable++;
      if (world) {
        n.world_brushes++;
        n.brush_faces += b->CountFaces();
      }
      (b->IsSelected() ? n.selected : n.unselected)++;
      // A brush without faces stays in the totals but gets no kind: the ring's head is not a face
      // to read a texture from.
      if (b->faces.next == &b->faces) continue;
      const texturedef_s& td = b->faces.next->texdef;
      // The first face alone decides the kind. Detail and hint are counted independently of the
      // chain below, where the first match wins: "sky1" with contents 0x20 counts as water, not
      // sky.
      if (td.contents & CONTENTS_DETAIL) n.detail++;
      if (td.flags & 0x100) n.hint++;
      if (!strcasecmp(td.name, "clip") || (td.contents & 0x30000)) n.clip++;
      else if (td.name[0] == '*' || (td.contents & 0x38)) n.water++;
      else if (!strncasecmp(td.name, "sky", 3) || (td.flags & 4)) n.sky++;
      else n.other++;
    }
  }
  return n;
}

std::string MapInfo_Text(const char* mapName, const mapinfo_t& n) {
  const struct {
    const char* label;
    int value;
  } lines[] = {
    {"Total Brushes       ", n.total_brushes}, {"Modifiable          ", n.modifiable},
    {"World Brushes       ", n.world_brushes}, {"Brush Faces         ", n.brush_faces},
    {"Modifiable Entities ", n.modifiable_entities}, {"Fixed Size Entities ", n.fixed_entities},
    {"Lights              ", n.lights}, {"Sky Brushes         ", n.sky},
    {"Water Brushes       ", n.water}, {"Clip Brushes        ", n.clip},
    {"Target Entities     ", n.targets}, {"Targetnames         ", n.targetnames},
    {"Detail              ", n.detail}, {"Hint                ", n.hint},
    {"Selected            ", n.selected}, {"Unselected          ", n.unselected},
    {"Other Brushes       ", n.other},
  };
  char text[400];
  snprintf(text, sizeof text, "Map Info for [%s]\r\n", mapName);
  std::string out = text;
  out += ".................................................\r\n";
  for (const auto& l : lines) {
    // Labels are padded to 20 characters, so the values line up after the tab.
    snprintf(text, sizeof text, "%s\t%i\r\n", l.label, l.value);
    out += text;
  }
  return out;
}
