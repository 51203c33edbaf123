// dragundo.h -- a drag's undo record and its way back. The record is taken at the drag's first
// change of the map, so a press that changes nothing keeps the record before it; the brushes the
// drag may change are kept as they stood at the press, for Escape.
#pragma once
#include "model/map.h"

class SetBrush;

// The press of a drag on m that would take a record of that label and mode (map::saveForUndo);
// the selected brushes, and `also` when given, are kept as they stand now. Call it before the
// press rewrites any plane points.
void DragUndo_Begin(map* m, const char* label, undo_mode_t mode, SetBrush* also = nullptr);
// Before a step that changes the map: the record is taken, once per drag, of the brushes as they
// stood at the press. The record it replaces is held aside until the drag ends.
void DragUndo_Change();
// Whether the drag under way changed the map.
bool DragUndo_Changed();
// The release, before its clean-up: a drag that changed nothing puts back the plane points its
// press rewrote; a record held aside goes.
void DragUndo_End();
// Escape: the kept brushes and the map's modified flag as they were at the press, and the record
// from before the drag back in place. False when no drag was under way.
bool DragUndo_Cancel();
