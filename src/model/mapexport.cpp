// mapexport.cpp -- export maps for the compile tools.
#include "map.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/group.h"
#include <cstdio>
#include <cstring>

// The export arrives with the export maps; until then it says so.
void map::selectedExport() { syserror("Export Selected: the map export is not available yet"); }

void map::regionExport() { syserror("Region Export: the map export is not available yet"); }

// ---------------------------------------------------------------- group export

// A brush of the group, or with -1 of any visible group.
static bool InExport(Group* g, const SetBrush* b, int group) {
  return group == -1 ? g->GetVisible(b->group) != 0 : b->group == group;
}

static bool HasExported(Group* g, Entity* e, int group) {
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
    if (InExport(g, b, group)) return true;
  return false;
}

void map::groupExportWrite(FILE* f, Entity* e, int group) {
  fprintf(f, "{\n");
  e->setOriginKey();
  for (keypair_s* p = e->pairs; p; p = p->next) fprintf(f, "\"%s\"\t\"%s\"\n", p->key, p->value);
  if (e->isModifiable())
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (!b->IsInvalid() && !(set.region_mode && b->IsRegioned()) && InExport(groups, b, group))
        b->writeToFILE(f, 0);
  fprintf(f, "}\n");
}

void map::groupExport(int group) {
  char path[256] = "";
  prompt_file_t ask = {nullptr, "Export to Map File", "Map Files (*.map)\0*.map\0", "map", set.map_directory, true,
                       false};
  if (!Prompt_FileName(ask, path, sizeof(path))) return;
  FILE* f = fopen(path, "w");
  if (!f) {
    syserror("Couldn't open %s for writing", path);
    Msgbox("Couldn't open %s for writing", path);
    return;
  }
  bool start = false;
  if (world && HasExported(groups, world, group)) groupExportWrite(f, world, group);
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (e == world || !HasExported(groups, e, group)) continue;
    groupExportWrite(f, e, group);
    if (!strcmp(e->classname, "info_player_start")) start = true;
  }
  if (!start)
    for (Entity* e = entities.next; e != &entities; e = e->next)
      if (!strcmp(e->classname, "info_player_start")) {
        e->writeToFILE(f, 0, 0, this);
        break;
      }
  fclose(f);
}
