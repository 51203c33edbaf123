// handlers_undo.cpp -- undo of the last recorded step and the user's own whole-map record.
#include "handlers_undo.h"
#include "frame.h"
#include "mapslots.h"
#include "core/settings.h"
#include "model/map.h"
#include "ui/group.h"
#include "views/render.h"
#include "views/xyview.h"

// A whole-map record comes back as a new document: it takes the slot, the old one goes, and the
// tool windows fetch the map again (the 3D view's pick belonged to the old one). A group record
// reloads the group window itself; any other record leaves its rows as they were, so it is only
// repainted, and not even that when only the selection changed: then the views redraw just it.
void CmUndo() {
  map* m = OpenMap();
  if (!m) return;
  map* replacement = nullptr;
  bool selectionOnly = m->Undo(m, &replacement);
  if (replacement) {
    map_i[set.map_current] = replacement;
    REN_bestBrush = nullptr;
    delete m;
    MapChanged();
  } else if (groupWindow && !selectionOnly) {
    groupWindow->Invalidate();
  }
  if (selectionOnly) {
    RaiseSelectionRedraw();
    Show_Frame("Undo...", true);
  } else {
    RedrawBoth("Undo...");
  }
}

void CmUndoSave() {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Saving for undo...", UNDO_MODE_WHOLE_MAP);
  set.redraw_xy = set.redraw_3d = 0;
  Show_Frame("Saved for undo...", false);
}
