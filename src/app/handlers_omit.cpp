// handlers_omit.cpp -- the view filters over all open maps.
#include "handlers_omit.h"
#include "frame.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/maplist.h"

// Flips the omit flags in the shared settings and refilters the open maps to match. Each command
// passes its flag by reference to Toggle, which calls RecalcFiltered before it asks for a redraw,
// so the views draw from fresh results. Empty map slots are skipped.
void RecalcFiltered() {
  if (!set.map_open) return;
  for (int i = 0; i < set.map_count && i < MAX_MAPS; i++)
    if (map_i[i]) map_i[i]->makeGlobalPerform(PM_FILTER);
}

static void Toggle(int& flag, const char* message) {
  flag = !flag;
  // The flag has already changed by now, so a filter can be switched with no map open.
  if (!set.map_open) return;
  RecalcFiltered();
  set.redraw_xy = 1;
  set.redraw_3d = 1;
  Show_Frame(message, true);
}

void CmOmitDetail() { Toggle(set.omit_detail, "Show detail brushes toggled"); }
void CmOmitHint() { Toggle(set.omit_hint, "Show hint brushes toggled"); }
void CmOmitLights() { Toggle(set.omit_lights, "Show lights toggled"); }
void CmOmitUnselected() { Toggle(set.omit_unselected, "Show unselected toggled"); }
void CmOmitSky() { Toggle(set.omit_sky, "Show sky brushes toggled"); }
void CmOmitTarget() { Toggle(set.omit_target, "Show target/targename entities toggled"); }
void CmOmitEntities() { Toggle(set.omit_entities, "Show entities toggled"); }
void CmOmitWorld() { Toggle(set.omit_world, "Show world toggled"); }
void CmOmitWater() { Toggle(set.omit_water, "Show water toggled"); }
void CmOmitClip() { Toggle(set.omit_clip, "Show clip brushes toggled"); }
