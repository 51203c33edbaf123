// brushclip.cpp -- cutting brushes by planes: one more face, the clipper's carve and split.
#include "core/report.h"
#include "model/map.h"
#include "model/setbrush.h"
#include <cstring>

void SetBrush::addFace(SetBrush* target, face_s* face) {
  if (target->num_faces >= MAX_FACES_ON_BRUSH) {
    syserror("Brush with too many faces...");
    return;
  }
  face_s* f = NewFace();
  *f = *face;
  f->next = f->prev = nullptr;
  f->w = nullptr;
  f->qtexture = nullptr;
  f->texdef = *target->texturedef();
  target->addObject(f);
  target->calcWindings();
  target->removeUnusedFaces();
}

// The clip face of the current map's clipper; false without one or without a brush entity.
static bool ClipFace(SetBrush* b, face_s* face) {
  map* m = CurrentMap();
  if (!m || !b->parent || !b->parent->isModifiable()) return false;
  memset(face, 0, sizeof(*face));
  return m->clipper.getFace(face);
}

void SetBrush::carveByClipper() {
  face_s face;
  if (ClipFace(this, &face)) addFace(this, &face);
}

void SetBrush::splitByClipper() {
  face_s face;
  if (!ClipFace(this, &face)) return;
  SetBrush* c = copy();
  c->parent = nullptr;
  face_s reversed = face;
  memcpy(reversed.planepts[0], face.planepts[2], sizeof(float[3]));
  memcpy(reversed.planepts[2], face.planepts[0], sizeof(float[3]));
  addFace(c, &reversed);
  if (c->IsInvalid()) {
    delete c;
  } else {
    c->parent = parent;
    parent->addObject(c);
    c->setSelected(splitSelect);
  }
  addFace(this, &face);
}
