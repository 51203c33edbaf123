// handlers_editview.cpp -- editing and view commands (the clipper's are in handlers_clipper.cpp).
// Each handler returns at once until its command is built.
#include "handlers.h"
#include "frame.h"
#include "mapslots.h"
#include "core/settings.h"
#include "model/map.h"
#include "views/render.h"

void CmJumpSelXY() {}
void CmCenter() {}
void CmLock() {}
void CmUnLock() {}
void CmSnap() {}
void CmSnapPlanes() {}
void CmSnapBack() {}
void CmFloorUp() {}
void CmFloorDown() {}
void CmSelectAll() {}
void CmDeselectAll() {}
void CmToggleHits() {}
void CmSubtract() {}
void CmDelete() {}
void CmToggleGridStyle() {}
void CmToggleKnobs() {}
void CmModeWire() {}
void CmModeFlat() {}
void CmModeTexture() {}
void CmToggleOutline() {}
void CmGridMode() {}
void CmToggleNames() {}
void CmToggleCoordinates() {}
void CmReset() {}
// A whole-map record comes back as a new document: it takes the slot, the old one goes, and the
// tool windows fetch the map again (the 3D view's pick belonged to the old one).
void CmUndo() {
  if (!set.map_open) return;
  map* m = CurrentMap();
  if (!m) return;
  map* replacement = nullptr;
  m->Undo(m, &replacement);
  if (replacement) {
    map_i[set.map_current] = replacement;
    REN_bestBrush = nullptr;
    delete m;
    MapChanged();
  }
  set.redraw_xy = 1;
  set.redraw_3d = 1;
  Show_Frame("Undo...", true);
}
void CmUndoSave() {}
