// turnlock.h -- texture lock through a turn: a locked brush's faces measured before the turn and
// their texture definitions corrected after it, so the faces' corners keep their coordinates.
#pragma once
#include <vector>

class SetBrush;

class TurnLock {
public:
  // Measures b's faces and where the turn (m about the origin o) takes them.
  TurnLock(SetBrush* b, float m[4][4], const float* o);
  // After the turn and its windings: each face's definition brought back to the measured
  // coordinates. Nothing when a face had no winding before or the brush came out invalid.
  void apply();

  // The two corners of a face's winding farthest apart before the turn and the corner farthest
  // from the line through them, with their texture coordinates then, and where the turn takes
  // them.
  struct face_t {
    bool usable;
    float before[3][5];  // x, y, z, s, t
    float turned[3][3];
  };

private:
  SetBrush* brush;
  std::vector<face_t> faces;
  bool everyWinding = true;
};
