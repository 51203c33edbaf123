// mapwalk.cpp -- the numbered brush operations and the four walkers of the map.
#include "core/report.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/pickindex.h"
#include <vector>

// The step of one code on one brush; false for a code that has no step.
static bool RunStep(SetBrush* b, int code) {
  switch (code) {
    case PM_DESELECT: b->setSelected(false); break;
    case PM_ADDTOBBOX: b->addToBBox(); break;
    case PM_TRANSFORM: b->transform(); break;
    case PM_FLIPNORMALS: b->flipNormals(); break;
    case PM_MOVETOENTITY: b->moveToEntity(); break;
    case PM_DELETE: b->setInvalid(true); break;
    case PM_SELECTCOMPLETE: b->selectComplete(); break;
    case PM_SELECTPARTIAL: b->selectPartial(); break;
    case PM_CARVE: b->carveByClipper(); break;
    case PM_TRANSLATE: b->translate(); break;
    case PM_FEETTOFLOOR: b->feetToFloor(); break;
    case PM_SELECT: b->setSelected(true); break;
    case PM_CAMERARENDER: ModelUI_CameraRender(b); break;
    case PM_SPLIT: b->splitByClipper(); break;
    case PM_FILTER: b->setFiltered(); break;
    case PM_CLOSESTRENDER: ModelUI_ClosestRender(b); break;
    case PM_REGION: b->setRegioned(); break;
    case PM_REGIONPARTIAL: b->setRegionedPartial(); break;
    case PM_CALCWINDINGS: b->calcWindings(); break;
    case PM_UNREGION: b->setRegioned(false); break;
    case PM_LOCK:
    case PM_UNLOCK:
      if (b->parent && b->parent->isModifiable()) b->setLocked(code == PM_LOCK);
      break;
    default: return false;
  }
  return true;
}

enum { WALK_SELECTED, WALK_UNSELECTED, WALK_DRAWABLE, WALK_ALL };

// Codes each walker refuses besides those without a step: 15 is only for the drawable walk,
// 12 and 15 never for the walk over all brushes.
static bool Accepts(int which, int code) {
  if (code == PM_CLOSESTRENDER) return which == WALK_DRAWABLE;
  if (code == PM_CAMERARENDER) return which != WALK_ALL;
  return true;
}

// The brushes to visit are taken before any step runs, so pieces that a carve or split adds are
// not visited; the clean-up that deletes brushes and entities runs after the walk, when nothing
// of the walk can still point at what it frees.
void map::walk(int code, int which, const char* unknown) {
  modified = 1;
  std::vector<SetBrush*> brushes;
  if (which == WALK_SELECTED) {
    std::vector<pickcandidate_t> chosen;
    chosenBrushes(chosen);
    for (const pickcandidate_t& c : chosen) brushes.push_back(c.brush);
  } else {
    for (Entity* e = entities.next; e != &entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) brushes.push_back(b);
  }
  for (SetBrush* b : brushes) {
    bool visit = which == WALK_ALL || (b->IsDrawable() && (which == WALK_DRAWABLE ||
                                                         b->IsSelected() == (which == WALK_SELECTED)));
    if (!visit) continue;
    if (!Accepts(which, code) || !RunStep(b, code)) syserror("%s", unknown);
  }
  if (code == PM_DELETE || code == PM_CARVE || code == PM_SPLIT) cleanUpInvalidObjects();
}

void map::makeSelectedPerform(int code) {
  walk(code, WALK_SELECTED, "MSPerform Unknown method...");
}

void map::makeUnselectedPerform(int code) {
  walk(code, WALK_UNSELECTED, "MUSPerform Unknown method...");
}

void map::makeAllPerform(int code) {
  walk(code, WALK_DRAWABLE, "MAPerform Unknown method...");
}

void map::makeGlobalPerform(int code) {
  walk(code, WALK_ALL, "MGPerform Unknown method...");
}

void map::transformSelection() {
  ensureCurrent();
  if (!current_entity || !current_entity->isModifiable()) return;
  modified = 1;
  getSelectedCenter();
  for (float& c : sb_ctr) c = (float)snapToGrid(c);
  makeSelectedPerform(PM_TRANSFORM);
}
