// pick.h -- `mouseobject_t`: what lies under the pointer in a plan view, as the hover probe finds it.
#pragma once

class SetBrush;
class Entity;

struct mouseobject_t {
  SetBrush* brush;            // the brush under the pointer; null with the nothing flag
  Entity* entity;             // that brush's entity
  unsigned char near_centre;  // within 4 units of that brush's centre (centre knobs only)
  unsigned char vertex;       // on a brush vertex
  unsigned char selected;     // the brush is selected
  unsigned char nothing;      // no clip point, camera or vertex under the pointer
  unsigned char camera;       // on one of the map's cameras
  unsigned char clip_point;   // on a clip point
};
