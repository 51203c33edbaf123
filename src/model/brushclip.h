// brushclip.h -- cutting brushes by the faces of a carving brush: the carving state and the cuts.
#pragma once

class Entity;
class SetBrush;
struct face_s;

// The carving brush, set by SetBrush::setCarveVars, and the entities that collect the pieces
// (made and freed by the subtraction that drives the carve).
extern float carvemin[3], carvemax[3];
extern face_s* carvefaces;  // the sentinel of the carving brush's face list
extern Entity* carve_out;   // the pieces outside the carving brush
extern Entity* carve_in;    // the piece inside it

// Two cut copies of b, which stays as it is: *outside keeps what lies in front of face's plane,
// *inside what lies behind it; a copy left with no solid is deleted and its result is null.
void clipByFace(face_s* face, SetBrush* b, SetBrush** outside, SetBrush** inside);

// Cuts *pb by every face of the carving brush: the pieces in front of a face go to carve_out, the
// one inside to carve_in, and *pb ends as that inside piece. A brush that is hidden, regioned or
// only touches the carving box goes to carve_out whole.
void carve(SetBrush** pb);
