// mapalign.h -- the selection lined up along one axis, and the top or bottom faces of the
// selected brushes moved up or down by one grid step.
#pragma once

class map;

// Which bound of each brush meets the same bound of the whole selection.
enum { ALIGN_MAX, ALIGN_CENTER, ALIGN_MIN };

// Every selected drawable brush is moved along `axis` so that its bound meets the selection's;
// the map is flagged modified. Nothing without a selection.
void Map_AlignSelection(map* m, int axis, int bound);

// The faces of every selected drawable brush of a brush entity that point up (top) or down
// (bottom) move by direction * gridsize along z; brushes left without volume are deleted.
void Map_MoveZFaces(map* m, int direction, bool top);
