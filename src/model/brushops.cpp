// brushops.cpp -- the per-brush steps that the map's brush operations run.
#include "core/parse.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/setbrush.h"
#include "model/texaxis.h"
#include <cctype>
#include <cmath>
#include <cstring>

// Into -512..512 as steps of 512 would bring it (a multiple of 512 beyond the range lands on
// the near end), in one step however far out the shift lies.
static float WrapShift(float shift) {
  if (shift >= -512 && shift <= 512) return shift;
  // fmod keeps the sign: 1300 becomes 276 and -1300 becomes -276. For 1024 the remainder is 0,
  // which gives 512.
  float r = std::fmod(shift, 512.0f);
  if (r == 0) return shift < 0 ? -512.0f : 512.0f;
  return r;
}

// Texture lock: the shift takes back what the move does to s and t, kept within one period of 512.
static void LockTexture(face_s* f) {
  float s_axis[3], t_axis[3];
  TextureAxisFromPlane(&f->plane, s_axis, t_axis);
  texturedef_s* td = &f->texdef;
  const float pi = 3.1415927f;
  float a = pi * td->rotate / 180;
  float sinv = (float)std::sin((double)a);
  float cosv = (float)std::cos((double)a);
  // A zero scale is replaced in the face itself, not just for this sum, because the shift is
  // divided by it below.
  if (td->scale[0] == 0) td->scale[0] = 1;
  if (td->scale[1] == 0) td->scale[1] = 1;
  float shift[2] = {td->shift[0], td->shift[1]};
  for (int i = 0; i < 3; i++) {
    float m = sb_translate[i];
    float u = s_axis[i] * m, v = t_axis[i] * m;
    // The move is projected on the texture axes, turned by the rotation and divided by the scale.
    // With no rotation, a scale of 0.5 and a move of 64 along s, the shift drops by 128.
    shift[0] -= (cosv * u - sinv * v) / td->scale[0];
    shift[1] -= (sinv * u + cosv * v) / td->scale[1];
  }
  // A result that is not finite is dropped and the face keeps its old shift.
  for (int k = 0; k < 2; k++)
    if (std::isfinite(shift[k])) td->shift[k] = WrapShift(shift[k]);
}

void SetBrush::translate() {
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (IsLocked()) LockTexture(f);
    for (int k = 0; k < 3; k++) VectorAdd(f->planepts[k], sb_translate, f->planepts[k]);
  }
  calcWindings();
  if (parent && !parent->isModifiable()) parent->setOriginKey();
}

void SetBrush::addToBBoxCtr() {
  // Fewer than four planes cannot enclose a volume, so such a brush has no meaningful centre.
  if (num_faces < 4) return;
  // This is a running sum, with BBoxCount as its divisor; it is no centre until it has been
  // divided.
  VectorAdd(sb_ctr, center, sb_ctr);
  BBoxCount++;
}

void SetBrush::transform() {
  for (face_s* f = faces.next; f != &faces; f = f->next)
    for (double* p : f->planepts) {
      // The offset is copied first, because all three rows need the old point. For a quarter turn
      // with sel_x (0,-1,0) and sel_y (1,0,0), an offset of (10,0,0) becomes (0,10,0).
      double d[3];
      VectorSubtract(p, sb_ctr, d);
      p[0] = DotProduct(sel_x, d) + sb_ctr[0];
      p[1] = DotProduct(sel_y, d) + sb_ctr[1];
      p[2] = DotProduct(sel_z, d) + sb_ctr[2];
    }
  calcWindings();
}

void SetBrush::flipNormals() {
  // Swapping the first and third points reverses their turn and so the plane's normal. A mirroring
  // transform reverses that turn too, and this restores it.
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    double t[3];
    VectorCopy(f->planepts[0], t);
    VectorCopy(f->planepts[2], f->planepts[0]);
    VectorCopy(t, f->planepts[2]);
  }
  calcWindings();
}

void SetBrush::moveToEntity() {
  if (!sb_newowner) return;
  // With multi_select on, brushes of an entity that is not modifiable stay with their owner.
  if (set.multi_select && parent && !parent->isModifiable()) return;
  // The brush must leave the old list before parent is overwritten and it is linked into the new
  // one.
  if (parent) parent->removeObject(this);
  parent = sb_newowner;
  if (entity_classes_i) {
    parent->eclass = entity_classes_i->classForName(parent->classname);
    if (parent->eclass) entity_color = (uint32_t)parent->eclass->drawColor();
  }
  parent->addObject(this);
  calcWindings();
}

void SetBrush::addToBBox() {
  if (num_faces < 4) return;
  // The box only ever grows, so sb_mins and sb_maxs must start out inverted before a walk over
  // brushes.
  for (int i = 0; i < 3; i++) {
    if (mins[i] < sb_mins[i]) sb_mins[i] = mins[i];
    if (maxs[i] > sb_maxs[i]) sb_maxs[i] = maxs[i];
  }
}

void SetBrush::selectComplete() {
  bool inside = true;
  // Bounds that just touch the selection box count as inside. A brush that fails is left as it is
  // unless select_deselect is set.
  for (int i = 0; i < 3; i++) inside = inside && select_min[i] <= mins[i] && maxs[i] <= select_max[i];
  if (inside) setSelected(true);
  else if (select_deselect) setSelected(false);
}

void SetBrush::selectPartial() {
  bool overlap = true;
  // Here touching is not enough: a brush starting at 64 is missed by a box that ends at 64.
  for (int i = 0; i < 3; i++) overlap = overlap && select_min[i] < maxs[i] && mins[i] < select_max[i];
  if (overlap) setSelected(true);
  else if (select_deselect) setSelected(false);
}

// The region brush of the brush's own map decides: a brush passing the test stays in the region.
template <typename Test>
static void RegionBy(SetBrush* b, Test inRegion) {
  map* m = b->parent && b->parent->owner ? b->parent->owner : CurrentMap();
  if (!m || !m->region_brush) return;
  const float* rmin = m->region_brush->mins;
  const float* rmax = m->region_brush->maxs;
  bool in = true;
  for (int i = 0; i < 3; i++) in = in && inRegion(rmin[i], rmax[i], b->mins[i], b->maxs[i]);
  // The flag marks brushes outside the region, hence the negation; one that drops out is also
  // deselected.
  b->setRegioned(!in);
  if (!in && b->IsSelected()) b->deselect();
}

void SetBrush::setRegioned() {
  // Strict on both sides: in a region of 0 to 512, a brush from 0 to 64 is out because it shares
  // the border.
  RegionBy(this, [](float rmin, float rmax, float lo, float hi) { return rmin < lo && hi < rmax; });
}

void SetBrush::setRegionedPartial() {
  RegionBy(this, [](float rmin, float rmax, float lo, float hi) { return rmin < hi && lo < rmax; });
}

void SetBrush::deselect() {
  setSelected(false);
  if (map* m = CurrentMap()) {
    m->setCurrentMinZ(mins);
    m->setCurrentMaxZ(maxs);
  }
}

void SetBrush::remove() {
  // An invalid brush must not pass its bounds on to the map's current heights.
  if (!IsInvalid())
    if (map* m = CurrentMap()) {
      m->setCurrentMinZ(mins);
      m->setCurrentMaxZ(maxs);
    }
  if (parent) parent->removeObject(this);
}

void SetBrush::takeCurrentTexture() {
  texturedef_s td;
  memset(&td, 0, sizeof(td));
  if (ModelUI_CurrentTextureDef(&td)) setTexturedef(&td);
}

// The first face's texture stands for the whole brush.
int SetBrush::CalcFiltered() {
  // The brush's own map decides: with several maps open the current one holds another world.
  map* m = parent && parent->owner ? parent->owner : CurrentMap();
  bool world = m && parent == m->world;
  // A brush without a parent skips the entity filters as well as the world filter.
  if (!world && parent) {
    if (set.omit_entities) return 1;
    if (set.omit_lights && StartsNoCase(parent->classname, "light")) return 1;
    if (set.omit_target && (parent->target[0] || parent->targetname[0])) return 1;
  }
  if (world && set.omit_world) return 1;
  const texturedef_s* td = texturedef();
  bool q2 = m && Game_Profile(m->game()).surface_flags;
  if (set.omit_clip && (StartsNoCase(td->name, "clip") || (td->contents & 0x30000))) return 1;
  if (set.omit_water && (td->name[0] == '*' || (td->contents & 0x38))) return 1;
  if (set.omit_sky && (StartsNoCase(td->name, "sky") || (td->flags & 0x4))) return 1;
  // The detail and hint bits are read only for games whose profile has surface flags; the clip,
  // water and sky bits above are tested for every game.
  if (set.omit_detail && q2 && (td->contents & CONTENTS_DETAIL)) return 1;
  if (set.omit_hint && q2 && (td->flags & 0x100)) return 1;
  // Reached only when no other filter has hidden the brush.
  return set.omit_unselected ? !IsSelected() : 0;
}

void SetBrush::setFiltered() {
  setFlag(SB_FILTERED, CalcFiltered() != 0);
  setDrawable();
}

void SetBrush::feetToFloor() {
  map* m = CurrentMap();
  if (!m) return;
  const float* eye = m->cameras[m->current_camera];
  // A vertical ray through the eye, cast from above, so that front is the brush's upper surface
  // there.
  float top[3] = {eye[0], eye[1], 4096}, bottom[3] = {eye[0], eye[1], -4096};
  float front[3], back[3];
  face_s *frontface, *backface;
  int f1, f2;
  clipRay(top, bottom, front, &frontface, back, &backface, &f1, &f2);
  if (!frontface) return;
  // The feet are taken as 48 below the eye. With the eye at 100 and a surface at 64, d is 64 - 52
  // = 12, a floor above the feet.
  float d = front[2] - (eye[2] - 48);
  // Over many brushes this keeps the nearest floor above, or the nearest below for other
  // directions. sb_floor_dist must therefore start far out on the side being searched.
  if (sb_floor_dir == 1.0f) {
    if (d > 0 && d < sb_floor_dist) sb_floor_dist = d;
  } else if (sb_floor_dist < d && d < 0) {
    sb_floor_dist = d;
  }
}
