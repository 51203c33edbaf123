// brush3d_gl.cpp -- brushes in the OpenGL 3D view: one method a pass (textured, flat, wire,
// outlines, selection, sky mask, point-entity boxes and models) and the edge handles.
#include "model/setbrush.h"
#include "views/editwin.h"
#include "views/glbatch.h"
#include "views/glscene.h"
#include "views/glutil.h"
#include "views/modelgl.h"
#include "views/render.h"
#include "views/xybrush.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/ent.h"
#include "model/entmodel.h"
#include "model/face.h"
#include "model/group.h"
#include "model/map.h"
#include "model/maplist.h"
#include "model/winding.h"
#include <windows.h>
#include <GL/gl.h>
#include <cmath>
#include <cstdlib>

// The colour of the faces and outlines batched next.
static void BatchColour(COLORREF c, int alpha = 255) {
  glBatchColor(GetRValue(c), GetGValue(c), GetBValue(c), (unsigned char)alpha);
}

// A face with its plane's normal; textured with the texture, or plain without one. The passes
// draw with the back faces culled: one turned away is left out here.
static void Fan(face_s* f, qtexture_s* q = nullptr, int points = 0) {
  if (glFacesAway(f)) return;
  glBatchFace(f->w, f->plane.normal, q ? q->gl_texture : 0, q ? q->width : 0, q ? q->height : 0, points);
}

static void Outline(face_s* f) { glBatchOutline(f->w); }

// True when the clipper's preview of this brush was drawn instead, in a preview mode.
static bool Previewed(SetBrush* b, int mode) {
  map* m = CurrentMap();
  return m && b->fakeBrush(nullptr, mode, glCameraPosition(m), 0, 0, false);
}

// Whether the outline pass draws a face's edges.
static bool Outlined(const face_s* f, bool cull) { return f->w && !(cull && glFacesAway(f)); }

// Corners of two faces closer than this are the one corner their windings were cut to.
static const float SHARED_CORNER = 0.05f;

static bool SameCorner(const float* a, const float* b) {
  return std::fabs(a[0] - b[0]) < SHARED_CORNER && std::fabs(a[1] - b[1]) < SHARED_CORNER &&
         std::fabs(a[2] - b[2]) < SHARED_CORNER;
}

// The search for shared edges grows with the square of a brush's edges: at about 40 faces it costs
// what it saves, so a brush of more faces than this outlines each face whole.
static const int SHARED_SEARCH_FACES = 24;
static_assert(SHARED_SEARCH_FACES <= 32, "a bit for each face");

// The edges of an outlined face (bit i: from corner i to the next) that no outlined face before
// it in the brush runs along; `outlined` holds a bit for each face the pass outlines, by its place
// in the brush. The faces of a closed brush meet in pairs along each edge, and a line set up twice
// costs the drawing twice for the same pixels.
static uint64_t EdgesFirstDrawnBy(SetBrush* b, face_s* f, uint32_t outlined) {
  const winding_s* w = f->w;
  uint64_t edges = 0;
  for (int i = 0; i < w->numpoints; i++) {
    const float* from = w->points[i];
    const float* to = w->points[(i + 1) % w->numpoints];
    bool drawn = false;
    int k = 0;
    for (face_s* g = b->faces.next; g != f && !drawn; g = g->next, k++) {
      if (!(outlined >> k & 1)) continue;
      const winding_s* v = g->w;
      for (int j = 0; j < v->numpoints && !drawn; j++)
        drawn = SameCorner(v->points[j], to) && SameCorner(v->points[(j + 1) % v->numpoints], from);
    }
    if (!drawn) edges |= 1ull << i;
  }
  return edges;
}

static bool FirstOfEntity(SetBrush* b) {
  Entity* e = b->parent;
  return e && e->owner && e != e->owner->world && e->objects.next == b;
}

// An entity without a target draws no lines: its faces stay in the batch with the others'.
static void Connections(SetBrush* b) {
  if (!FirstOfEntity(b) || !set.connections_3d || !b->parent->target || !b->parent->target[0]) return;
  glBatchFlush();
  b->renderConnections();
}

static bool Modifiable(SetBrush* b) { return b->parent && b->parent->isModifiable(); }

// Handles of the flat and wire passes: a selected brush of a brush entity outside the ghost pass.
static void PassEdges(SetBrush* b) {
  if (!glEdgeKnobsApart() && !clipDraw && b->IsSelected() && Modifiable(b) && show_edge_knobs) b->glCameraRenderEdges();
}

void SetBrush::glCameraRenderSkybox() {
  if (Previewed(this, 3)) return;
  for (face_s* f = faces.next; f != &faces; f = f->next)
    if (f->sky_face && f->w) Fan(f);
  Connections(this);
}

// The textured faces; `skip` leaves out those whose transparency flag equals `flag`.
static void TexturedFaces(SetBrush* b, bool skip, bool flag, int alpha) {
  glBatchColor(255, 255, 255, (unsigned char)alpha);
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    qtexture_s* q = glFaceTexture(f);
    if (!q || !f->w || (skip && f->trans_face == flag)) continue;
    if (set.gl_skybox && set.skybox_loaded && f->sky_face) {
      glSkyboxNotEmpty = 1;
      continue;
    }
    Fan(f, q);
  }
  Connections(b);
}

void SetBrush::glCameraRenderSelfTexture() {
  if (!Previewed(this, 3)) TexturedFaces(this, false, false, 255);
}

void SetBrush::glCameraRenderSelfTextureTrans(bool skipTransparent) {
  if (!Previewed(this, 3)) TexturedFaces(this, true, skipTransparent, set.gl_alpha_level);
}

void SetBrush::glCameraRenderSelfFixed() {
  if (Previewed(this, 4)) return;
  Entity* e = parent;
  EntityClass* ec = e ? e->eclass : nullptr;
  if (set.draw_models && ec && (ec->mdl || ec->dmdl) && e->objects.next != &e->objects) {
    glBatchFlush();
    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);
    unsigned list = ec->mdl ? ec->mdl->list_id : ec->dmdl->list_id;
    if (!list) list = ec->mdl ? glCreateQ1ModelList(ec->mdl) : glCreateQ2ModelList(ec->dmdl, ec->skin);
    const float* mins = e->objects.next->mins;
    const char* angle = e->valueForQKey("angle");
    glPushMatrix();
    glTranslatef(mins[0] - ec->mins[0], mins[1] - ec->mins[1], mins[2] - ec->mins[2]);
    glRotatef(angle && *angle ? (float)atof(angle) : 0.0f, 0, 0, 1);
    glCallList(list);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
  } else {
    BatchColour(entity_color, set.gl_alpha_level);
    for (face_s* f = faces.next; f != &faces; f = f->next)
      if (f->w) Fan(f, nullptr, 4);
  }
  Connections(this);
}

void SetBrush::glCameraRenderSelfOutline(bool frontOnly) {
  if (Previewed(this, 5)) return;
  EntityClass* ec = parent ? parent->eclass : nullptr;
  bool point = !Modifiable(this);
  if (point && !set.gl_model_bbox && ec && (ec->mdl || ec->dmdl)) return;
  map* m = parent ? parent->owner : nullptr;
  if (point && !set.texture_models && ec)
    BatchColour(ec->color);
  else if (set.outline_use_group && m && m->groups)
    BatchColour(m->groups->GetGroupColor(group));
  else
    BatchColour(set.color_brushoutline);
  // A face turned away shares each edge the eye can see with a face towards it, which draws it.
  bool cull = frontOnly && glBackEdgesHidden(this);
  if (CountFaces() > SHARED_SEARCH_FACES) {
    for (face_s* f = faces.next; f != &faces; f = f->next)
      if (Outlined(f, cull)) glBatchOutline(f->w);
    return;
  }
  // Each face is tested once, not again for every edge of the faces after it.
  uint32_t outlined = 0;
  int k = 0;
  for (face_s* f = faces.next; f != &faces; f = f->next, k++)
    if (Outlined(f, cull)) outlined |= 1u << k;
  k = 0;
  for (face_s* f = faces.next; f != &faces; f = f->next, k++)
    if (outlined >> k & 1) glBatchOutline(f->w, EdgesFirstDrawnBy(this, f, outlined));
}

void SetBrush::glCameraRenderSelfSelected() {
  if (Previewed(this, 6)) return;
  BatchColour(set.color_selectoutline);
  face_s* held = nullptr;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (!f->w) continue;
    if (this == REN_curBrush && f == current_face) {
      held = f;
      continue;
    }
    Outline(f);
  }
  if (set.gl_selection_wiremode == 0 && held) {
    if (!Modifiable(this)) return;
    BatchColour(set.color_faceoutline);
    Outline(held);
  }
  if (Modifiable(this) && show_edge_knobs && set.center_knobs_3d) glCameraRenderEdges();
}

// The flat faces; `skip` as for the textured ones.
static void FlatFaces(SetBrush* b, bool skip, bool flag, int alpha) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    qtexture_s* q = glFaceTexture(f);
    if (!q || !f->w || (skip && f->trans_face == flag)) continue;
    BatchColour(Modifiable(b) ? q->flat_color : (COLORREF)b->entity_color, alpha);
    Fan(f);
  }
  Connections(b);
  PassEdges(b);
}

void SetBrush::glCameraRenderSelfFlat() {
  if (!Previewed(this, 10)) FlatFaces(this, false, false, 255);
}

void SetBrush::glCameraRenderSelfFlatTrans(bool skipTransparent) {
  if (!Previewed(this, 10)) FlatFaces(this, true, skipTransparent, set.gl_alpha_level);
}

void SetBrush::glCameraRenderSelfWireframe() {
  if (Previewed(this, 9)) return;
  map* cur = CurrentMap();
  map* m = parent ? parent->owner : nullptr;
  const float* eye = cur ? glCameraPosition(cur) : nullptr;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (set.cull_wire && eye && !(DotProduct(eye, f->plane.normal) > f->plane.dist)) continue;
    if (!f->w) continue;
    if (clipDraw) {
      BatchColour(set.color_brushoutline);
      Outline(f);
    }
    qtexture_s* q = glFaceTexture(f);
    if (!q) continue;
    COLORREF c = !Modifiable(this) ? (COLORREF)entity_color
                 : set.group_mode && set.gl_wire_use_groupcolor && m && m->groups ? m->groups->GetGroupColor(group)
                                                                                  : q->flat_color;
    BatchColour(set.color_wire || !Modifiable(this) ? c : set.color_brushoutline);
    Outline(f);
  }
  Connections(this);
  PassEdges(this);
}

void SetBrush::glCameraRenderEdges() {
  if (!set.center_knobs_3d) return;
  glBatchFlush();
  glShadingOff();
  glPointSize(4);
  glColor3ub(0, 255, 255);
  glBegin(GL_POINTS);
  forEachEdgeKnob([](const float* mid) { glVertex3fv(mid); });
  glEnd();
  glShadingOn();
  glPointSize(1);
}

void SetBrush::glCameraRenderKind(int mode) {
  switch (mode) {
  case 3: glCameraRenderSelfTexture(); break;
  case 4: glCameraRenderSelfFixed(); break;
  case 5: glCameraRenderSelfOutline(); break;
  case 6: glCameraRenderSelfSelected(); break;
  case 9: glCameraRenderSelfWireframe(); break;
  case 10: glCameraRenderSelfFlat(); break;
  }
}
