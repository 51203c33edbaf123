// construct.h -- what the construction operations share: the seed's box, texture and group, and
// the new brushes they collect before the seed gives way.
#pragma once
#include "model/map.h"
#include <vector>

const float CONSTRUCT_PI = 3.1415927f;

// Rounding of the constructions: toward zero, to the nearest with ties to even (in double), and
// to the nearest with halves away from zero; each kept as a float, so no value can overflow.
float Trunc(double v);
float RoundEven(double v);
float RintF(float v);

// One construction: the seed's box, texture and group, and the brushes made so far.
class Construction {
public:
  Construction(Entity* owner, SetBrush* seed);
  ~Construction();
  Construction(const Construction&) = delete;
  Construction& operator=(const Construction&) = delete;

  // An axis-aligned box brush, added to the owner, selected.
  SetBrush* Box(const float* lo, const float* hi);
  // A brush of faces given by three plane points each, textured and added to the owner.
  void BeginFaceted();
  void Face(const float* p0, const float* p1, const float* p2);
  SetBrush* EndFaceted();
  // A brush built by the caller (its faces textured) joins the owner, selected.
  void Take(SetBrush* b) { Adopt(b); }
  // Deletes the invalid brushes made; with apply, once a valid one is left, the seed goes and the
  // map is marked modified and cleaned up. The number of valid brushes made.
  int Finish(map* m, bool apply);

  float mins[3], maxs[3];
  texturedef_s td;
  int group;

private:
  void Adopt(SetBrush* b);
  Entity* owner_;
  SetBrush* seed_;
  SetBrush* faceted_;
  std::vector<SetBrush*> made_;
};
