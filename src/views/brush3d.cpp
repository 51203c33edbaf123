// brush3d.cpp -- brushes in the software 3D view: faces by outline kind, entity boxes or models, edge handles, connections and the pick.
#include "model/setbrush.h"
#include "views/editwin.h"
#include "views/glutil.h"
#include "views/overlayline.h"
#include "views/render.h"
#include "views/renmodel.h"
#include "views/xybrush.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/ent.h"
#include "model/entmodel.h"
#include "model/map.h"
#include "model/winding.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <windows.h>
#include <GL/gl.h>

// The outline kind of a face of this brush.
static int FaceKind(SetBrush* b, face_s* f) {
  if (b == REN_curBrush && f == b->current_face) return REN_CURFACE;
  if (b->IsSelected() && b->IsLocked()) return REN_LOCKED;
  return b->IsSelected() ? REN_SELECTED : REN_PLAIN;
}

// A point entity shown as its class's model at the place of its box; false when it has none to
// show, or models are not drawn.
static bool DrawEntityModel(SetBrush* b) {
  Entity* e = b->parent;
  EntityClass* ec = e ? e->eclass : nullptr;
  if (!set.draw_models || !ec || (!ec->mdl && !ec->dmdl) || e->objects.next == &e->objects) return false;
  const float* mins = e->objects.next->mins;
  float origin[3] = {mins[0] - ec->mins[0], mins[1] - ec->mins[1], mins[2] - ec->mins[2]};
  const char* angle = e->valueForQKey("angle");
  float yaw = angle && *angle ? 360.0f - (float)atof(angle) : 0.0f;
  int shade = b->IsSelected() ? 1 : 0;
  int x = (int)origin[0], y = (int)origin[1];
  if (ec->mdl) {
    if (set.texture_models)
      REN_RenderModel(ec->mdl, shade, 0, 0, yaw, ec->current_frame, x, y, origin[2],
                      ec->mdl->numskins > 1 ? ec->current_skin : 0);
    else
      REN_DrawModel(ec->mdl, shade, 0, 0, yaw, ec->current_frame, x, y, origin[2]);
  } else if (set.texture_models) {
    REN_RenderModelQ2(ec->dmdl, ec->skin, shade, 0, 0, yaw, ec->current_frame, x, y, origin[2]);
  } else {
    REN_DrawModelQ2(ec->dmdl, shade, 0, 0, yaw, ec->current_frame, x, y, origin[2]);
  }
  if (set.animate_models && ++ec->current_frame >= ec->frame_count) ec->current_frame = 0;
  return true;
}

void SetBrush::CameraRenderSelf() {
  // A pending clip shows the clipped preview of the brush instead.
  if (map* m = CurrentMap()) {
    int c = m->cameraIndex();
    if (fakeBrush(nullptr, 2, m->cameras[c], 0, 0, false)) return;
  }
  bool first = parent && parent->owner && parent != parent->owner->world && parent->objects.next == this;
  // A brush wholly out of view leaves no face after the frustum clip: its faces are passed over;
  // one wholly in view needs no clip.
  int place = IsInvalid() ? 0 : REN_BoxAgainstFrustum(mins, maxs);
  bool seen = place >= 0, inside = place > 0;
  if (parent && parent->isModifiable() && !clipDraw) {
    // Nor are the faces of one wholly behind what is drawn.
    seen = seen && (IsInvalid() || !REN_BoxHidden(mins, maxs));
    for (face_s* f = faces.next; seen && f != &faces; f = f->next) REN_DrawCameraFace(f, FaceKind(this, f), inside);
  } else {
    // A point entity's box, or any brush in the ghost pass: flat in the entity colour.
    unsigned char wire = r_drawwire, flat = r_drawflat;
    r_drawent = 1;
    r_drawflat = 1;
    if (set.wire_ents) r_drawwire = 1;
    COLORREF colour = clipDraw ? set.color_otherbrush : (COLORREF)entity_color;
    if (RenSys_HaveTextureStore())
      r_entitycolor = {colour, REN_NearestIndex(colour)};
    else
      r_entitycolor = {MakeColor(0, 255, 255), 255};
    if (clipDraw || !DrawEntityModel(this)) {
      int kind = !clipDraw && IsSelected() ? REN_SELECTED : REN_PLAIN;
      for (face_s* f = faces.next; seen && f != &faces; f = f->next) REN_DrawCameraFace(f, kind, inside);
    }
    r_drawent = 0;
    r_drawwire = wire, r_drawflat = flat;
  }
  if (first && set.connections_3d) renderConnections();
  if (!clipDraw && IsSelected() && parent && parent->isModifiable() && show_edge_knobs)
    CameraRenderEdges();
}

void SetBrush::ClosestRenderSelf() {
  if (!IsDrawable()) return;
  REN_testBrush = this;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    REN_testFace = f;
    REN_FindClosestFace(f);
  }
}

bool SetBrush::pointAlreadyProcessed(const float* p, face_s* face) {
  if (!face) return false;
  for (face_s* f = faces.next; f != &faces && f != face; f = f->next) {
    if (!f->w) continue;
    if (std::fabs(DotProduct(p, f->plane.normal) - f->plane.dist) <= 0.1f) return true;
  }
  return false;
}

void SetBrush::forEachEdgeKnob(void (*visit)(const float* point)) {
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    winding_s* w = f->w;
    if (!w) continue;
    for (int i = 0; i < w->numpoints; i++) {
      const float* a = w->points[i];
      const float* b = w->points[(i + 1) % w->numpoints];
      float mid[3] = {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f};
      if (!pointAlreadyProcessed(mid, f)) visit(mid);
    }
  }
}

void SetBrush::CameraRenderEdges() {
  if (!set.center_knobs_3d) return;
  forEachEdgeKnob([](const float* mid) {
    if (set.sin_mode)
      REN_DrawCameraHandleSin(mid, 0, 255, 255);
    else
      REN_DrawCameraHandle(mid, MakeColor(0, 255, 255));
  });
}

void SetBrush::renderConnections() {
  if (!parent || !parent->target || !parent->target[0] || !parent->owner) return;
  map* m = parent->owner;
  OverlayColour soft;
  auto line = [&soft](const float* from, const float* to) {
    OverlayLine(from, to, set.color_connection, REN_PLAIN, &soft);
  };
  if (set.gl_mode) glShadingOff();
  float a[3];
  for (int i = 0; i < 3; i++) a[i] = (mins[i] + maxs[i]) * 0.5f;
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next) {
    if (!e->targetname || strcmp(e->targetname, parent->target) != 0) continue;
    SetBrush* first = e->objects.next;
    if (!first || first == &e->objects) continue;
    float b[3];
    for (int i = 0; i < 3; i++) b[i] = (first->mins[i] + first->maxs[i]) * 0.5f;
    line(a, b);
    if (VectorCompare(a, b)) continue;
    float u[3];
    VectorSubtract(b, a, u);
    VectorNormalize(u);
    float mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
    float pa = 8 * u[0], pb = 8 * u[1];
    const float barb1[3] = {mid[0] + pb - pa, mid[1] - pa - pb, mid[2]};
    const float barb2[3] = {mid[0] - pb - pa, mid[1] + pa - pb, mid[2] - 2 * u[2]};
    line(barb1, mid);
    line(mid, barb2);
  }
  if (set.gl_mode) glShadingOn();
}
