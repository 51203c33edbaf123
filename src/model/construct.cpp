// construct.cpp -- the shared part of the construction operations: the seed taken, the new brushes
// collected, and the seed given up only once they exist.
#include "model/construct.h"
#include <cmath>
#include <cstring>

float Trunc(double v) { return (float)std::trunc(v); }

float RoundEven(double v) { return (float)std::nearbyint(v); }

float RintF(float v) {
  if (std::isnan(v)) return 0;
  return v >= 0 ? std::floor(v + 0.5f) : std::ceil(v - 0.5f);
}

Construction::Construction(Entity* owner, SetBrush* seed) : group(seed ? seed->group : -1), owner_(owner),
                                                            seed_(seed), faceted_(nullptr) {
  memset(mins, 0, sizeof(mins));
  memset(maxs, 0, sizeof(maxs));
  memset(&td, 0, sizeof(td));
  if (!seed) return;
  seed->getMins(mins, maxs);
  // A copy, so the new brushes keep it after the seed is freed.
  td = *seed->texturedef();
}

Construction::~Construction() { delete faceted_; }

void Construction::Adopt(SetBrush* b) {
  b->group = group;
  b->setParent(owner_);
  owner_->addObject(b);
  b->setSelected(true);
  b->setDrawable();
  made_.push_back(b);
}

SetBrush* Construction::Box(const float* lo, const float* hi) {
  SetBrush* b = new SetBrush;
  b->initOwner(owner_, lo, hi, &td);
  Adopt(b);
  return b;
}

void Construction::BeginFaceted() {
  delete faceted_;
  faceted_ = new SetBrush;
}

void Construction::Face(const float* p0, const float* p1, const float* p2) {
  face_s* f = NewFace();
  VectorCopy(p0, f->planepts[0]);
  VectorCopy(p1, f->planepts[1]);
  VectorCopy(p2, f->planepts[2]);
  faceted_->addObject(f);
}

SetBrush* Construction::EndFaceted() {
  SetBrush* b = faceted_;
  faceted_ = nullptr;
  b->setTexturedef(&td);
  Adopt(b);
  return b;
}

int Construction::Finish(map* m, bool apply) {
  int valid = 0;
  for (SetBrush* b : made_) {
    if (!b->IsInvalid()) {
      valid++;
      continue;
    }
    if (b->parent) b->parent->removeObject(b);
    delete b;
  }
  made_.clear();
  if (apply && valid && seed_) {
    seed_->remove();
    delete seed_;
    seed_ = nullptr;
    m->modified = 1;
    m->cleanUpInvalidObjects();
    // The seed's entity may have gone with its last brush.
    if (m->current_entity && !m->lookForEntity(m->current_entity)) m->current_entity = m->world;
  }
  return valid;
}
