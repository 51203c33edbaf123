// benchmaps.h -- what the benchmarks share about the map they measure: where the camera stands
// and the brush a user would first look at.
#pragma once
#include "model/ent.h"
#include "model/map.h"
#include <algorithm>
#include <cstring>

// The first info_player_start's origin, else the centre of every brush's bounds.
inline void StartPoint(map* m, float* eye) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    if (!strcmp(e->valueForQKey("classname"), "info_player_start")) {
      e->getVector(eye, "origin");
      return;
    }
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (int i = 0; i < 3; i++) lo[i] = std::min(lo[i], b->mins[i]), hi[i] = std::max(hi[i], b->maxs[i]);
  for (int i = 0; i < 3; i++) eye[i] = lo[i] <= hi[i] ? (lo[i] + hi[i]) / 2 : 0;
}

// The drawable world brush whose bounds' centre lies nearest the start point; null for none.
inline SetBrush* StartBrush(map* m, float* centre) {
  float eye[3];
  StartPoint(m, eye);
  SetBrush* best = nullptr;
  float bestDistance = 0;
  if (!m->world) return nullptr;
  for (SetBrush* b = m->world->objects.next; b != &m->world->objects; b = b->next) {
    if (!b->IsDrawable()) continue;
    float c[3], d = 0;
    for (int i = 0; i < 3; i++) c[i] = (b->mins[i] + b->maxs[i]) / 2, d += (c[i] - eye[i]) * (c[i] - eye[i]);
    if (best && d >= bestDistance) continue;
    best = b, bestDistance = d;
    for (int i = 0; i < 3; i++) centre[i] = c[i];
  }
  return best;
}
