// brushmerge.h -- joining brushes that touch face to face, and sealing faces that almost meet.
#pragma once

class SetBrush;
class map;
struct face_s;

// Whether the two bounding boxes, each grown by one unit, overlap: the pairs worth a test.
bool BoxesNear(const SetBrush* b1, const SetBrush* b2);
// b2 is merged into b1 (and flagged invalid) when a face pair of theirs allows it; non-zero then.
// With sameTexture every face must carry b1's first face's texture name, with sameAttributes
// also its value, contents and flags.
unsigned char MergeBrushes(SetBrush* b1, SetBrush* b2, int sameTexture, int sameAttributes);
// The merge through one face pair: the two windings match point for point and the union stays
// convex. A union of more than MAX_FACES_ON_BRUSH faces is refused with a report.
bool CheckAndMerge(SetBrush* b1, SetBrush* b2, face_s* f1, face_s* f2);
// Each face of b2 nearly opposite a face of b1 is made exactly opposite it. Unless automatic,
// each pair is shown and asked about; false when the user cancelled.
bool CompareFaces(SetBrush* b1, SetBrush* b2, int automatic);

// The merge passes over m until no pair joins: within each brush entity, drawable brushes (only
// selected ones with selectedOnly) against each other. The brushes merged away are deleted at the
// end; the number of merges made.
int MergeMapBrushes(map* m, bool selectedOnly, int sameTexture, int sameAttributes);
// The leak search over m's brush entities; false when the user cancelled it. The number of faces
// sealed goes to *sealed.
bool SealMapLeaks(map* m, int automatic, int* sealed);
