// brushclip.cpp -- cutting brushes by planes: one more face, the clipper's carve and split, and
// the carve of a brush by every face of a carving brush.
#include "model/brushclip.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/group.h"
#include "model/map.h"
#include "model/setbrush.h"
#include <cstring>

float carvemin[3], carvemax[3];
face_s* carvefaces;
Entity* carve_out;
Entity* carve_in;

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

// The same plane facing the other way: the part in front of face lies behind it.
static face_s Reversed(const face_s* face) {
  face_s r = *face;
  memcpy(r.planepts[0], face->planepts[2], sizeof(r.planepts[0]));
  memcpy(r.planepts[2], face->planepts[0], sizeof(r.planepts[2]));
  return r;
}

// A brush at the face limit cannot be cut: both halves would keep the whole solid, and the split
// would leave two copies of it in the map.
void SetBrush::splitByClipper() {
  face_s face;
  if (!ClipFace(this, &face)) return;
  if (num_faces >= MAX_FACES_ON_BRUSH) {
    syserror("Brush with too many faces...");
    return;
  }
  SetBrush* c = copy();
  c->parent = nullptr;
  face_s reversed = Reversed(&face);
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

// ==========================================================================
// Carving by a brush
// ==========================================================================

void SetBrush::setCarveVars() {
  memcpy(carvemin, mins, sizeof(carvemin));
  memcpy(carvemax, maxs, sizeof(carvemax));
  carvefaces = faceRing();
}

// A copy with its windings, cut by face; null when nothing of it is left.
static SetBrush* CutCopy(SetBrush* b, face_s* face) {
  SetBrush* c = b->copy();
  c->calcWindings();
  c->addFace(c, face);
  if (!c->IsInvalid()) return c;
  delete c;
  return nullptr;
}

// A brush at the face limit takes no cut: it counts as lying wholly outside, so that a carve
// leaves it whole instead of keeping the solid both outside and inside.
void clipByFace(face_s* face, SetBrush* b, SetBrush** outside, SetBrush** inside) {
  if (b->num_faces >= MAX_FACES_ON_BRUSH) {
    syserror("Brush with too many faces...");
    *outside = b->copy();
    (*outside)->calcWindings();
    *inside = nullptr;
    return;
  }
  face_s reversed = Reversed(face);
  *outside = CutCopy(b, &reversed);
  *inside = CutCopy(b, face);
}

// Brushes the user cannot see, and brushes that do not reach into the carving box, stay whole.
static bool CarveLeavesWhole(SetBrush* b) {
  map* m = CurrentMap();
  if (set.group_mode && m && m->groups && !m->groups->GetVisible(b->group)) return true;
  if (set.region_mode && b->IsRegioned()) return true;
  for (int a = 0; a < 3; a++)
    if (b->mins[a] >= carvemax[a] || carvemin[a] >= b->maxs[a]) return true;
  return false;
}

void carve(SetBrush** pb) {
  SetBrush* b = *pb;
  if (!carve_out || !carve_in) return;
  if (CarveLeavesWhole(b)) {
    carve_out->addObject(b);
    return;
  }
  for (face_s* f = carvefaces ? carvefaces->next : nullptr; f && f != carvefaces; f = f->next) {
    SetBrush *out, *in;
    clipByFace(f, b, &out, &in);
    b->remove();
    delete b;
    *pb = in;
    if (out) carve_out->addObject(out);
    b = in;
    if (!b) return;
  }
  carve_in->addObject(b);
}
