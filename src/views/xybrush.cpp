// xybrush.cpp -- brush drawing in the plan views: outlines with their pens, centre knobs, angle
// arrows, the detail mark, target connections and the clipper preview.
#include "xybrush.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/group.h"
#include "model/map.h"
#include "model/winding.h"
#include "views/render.h"
#include "views/wireproj.h"
#include "views/xyview.h"
#include <cmath>
#include <cstring>
#include <vector>

// lifetime: set around one drawing call (the clipper preview; the cut copy of a selected brush).
// threads: written on the main thread only, never while band workers draw; the workers'
// SetBrush::XYDrawSelf reads them (both clear then: bands draw no selected brush).
bool clipDraw = false;
bool fakebrush = false;

// ==========================================================================
// Pens
// ==========================================================================

xypen_t XY_PenFor(const SetBrush* b, const Entity* world, const Entity* current) {
  if (clipDraw) return xypen_t{XY_PEN_DOTTED, 1, set.color_otherbrush};
  if (b->IsSelected())
    return xypen_t{XY_PEN_SOLID, set.selection_thickness, b->IsLocked() ? set.color_lock : set.color_selection};
  if (b->parent == world || current != world) {
    if (b->parent != current) return xypen_t{XY_PEN_SOLID, 1, set.color_otherbrush};
    map* m = CurrentMap();
    if (set.group_mode && m && m->groups) return xypen_t{XY_PEN_SOLID, 1, (COLORREF)m->groups->GetGroupColor(b->group)};
    return xypen_t{XY_PEN_SOLID, 1, set.color_foreground};
  }
  return xypen_t{XY_PEN_SOLID, 1, (COLORREF)b->entity_color};
}

static HPEN MakePen(const xypen_t& p) {
  return CreatePen(p.style == XY_PEN_DOTTED ? PS_DOT : PS_SOLID, p.width, p.color);
}

HPEN SetBrush::GetBrushPen(Entity* world, Entity* current) { return MakePen(XY_PenFor(this, world, current)); }

// A scope's gathered lines are drawn once they reach this many points: a call much larger makes
// the host copy its points into a fresh mapping each time.
static const size_t LINES_FLUSH_POINTS = 4096;

// The pens of the traversal in progress on this thread, if any: the plan view draws its bands
// on several.
// lifetime: per traversal; a scope sets it when opened and puts back the outer one when closed.
// threads: each thread has its own (the main thread and every band worker).
struct xypen_thread_t {
  XYPenScope* scope = nullptr;
};
static thread_local xypen_thread_t penThread;

XYPenScope::XYPenScope(HDC dc) : dc_(dc), outer_(penThread.scope) {
  penThread.scope = this;
  lines_.points.reserve(LINES_FLUSH_POINTS + PROJ_POINTS * 4);
  lines_.counts.reserve(LINES_FLUSH_POINTS);
}

XYPenScope::~XYPenScope() {
  Flush();
  if (original_) SelectObject(dc_, original_);
  for (auto& made : pens_) DeleteObject(made.second);
  penThread.scope = outer_;
}

void XYPenScope::Select(const xypen_t& p) {
  HPEN pen = nullptr;
  for (auto& made : pens_)
    if (made.first.style == p.style && made.first.width == p.width && made.first.color == p.color) pen = made.second;
  if (!pen) {
    pen = MakePen(p);
    pens_.push_back({p, pen});
  }
  if (pen == current_) return;
  Flush();
  HGDIOBJ old = SelectObject(dc_, pen);
  if (!original_) original_ = old;
  current_ = pen;
}

bool XY_ShowsDetail(const SetBrush* b) {
  const face_s* first = b->faces.next;
  const map* m = b->parent ? b->parent->owner : nullptr;
  return m && Game_Profile(m->game()).surface_flags && first != &b->faces &&
         (first->texdef.contents & CONTENTS_DETAIL);
}

// ==========================================================================
// Outlines
// ==========================================================================

static TXYViewWindow* View(int viewIndex) {
  return xyWindow && viewIndex >= 0 && viewIndex < 3 ? xyWindow[viewIndex] : nullptr;
}

static Entity* WorldOf(map* m) { return m ? m->world : nullptr; }

static Entity* CurrentOf(map* m) {
  if (!m) return nullptr;
  return m->currentEntity() ? m->currentEntity() : m->world;
}

// The face's winding on the view, clipped to the client rectangle into out; the count.
static int ProjectFace(const winding_s* w, TXYViewWindow* v, const xymap_t& mp, POINT out[PROJ_POINTS]) {
  float on[PROJ_POINTS][3];
  int n = w->numpoints;
  if (n > PROJ_POINTS) n = PROJ_POINTS;
  for (int i = 0; i < n; i++) {
    on[i][0] = (float)XY_ScreenX(mp, w->points[i][v->axisU]);
    on[i][1] = (float)XY_ScreenY(mp, w->points[i][v->axisV]);
    on[i][2] = 0;
  }
  return XY_ClipPoints(on, n, &v->clientRect, out);
}

static void ClosedOutline(HDC hdc, const POINT* points, int n) {
  if (n < 2) return;
  Polyline(hdc, points, n);
  MoveToEx(hdc, points[n - 1].x, points[n - 1].y, nullptr);
  LineTo(hdc, points[0].x, points[0].y);
}

void XY_AddLine(xylines_t& lines, const POINT* points, int n) {
  for (int i = 0; i < n; i++) lines.points.push_back(points[i]);
  lines.counts.push_back((DWORD)n);
}

void XY_DrawLines(HDC hdc, xylines_t& lines) {
  if (lines.counts.empty()) return;
  PolyPolyline(hdc, lines.points.data(), lines.counts.data(), (DWORD)lines.counts.size());
  lines.points.clear();
  lines.counts.clear();
}

// A face's closed outline as its open polyline and the closing edge as one of its own, so that a
// pen's pattern starts where it would for a polyline and a separate line to the first point.
static void AddClosedOutline(xylines_t& lines, const POINT* points, int n) {
  if (n < 2) return;
  POINT closing[2] = {points[n - 1], points[0]};
  XY_AddLine(lines, points, n);
  XY_AddLine(lines, closing, 2);
}

static bool IsRepresentative(SetBrush* b, Entity* world) {
  return b->parent && b->parent != world && b->parent->objects.next == b;
}

// The angle of a representative in the top view, in radians; negative when it draws no arrow.
static float ArrowAngle(SetBrush* b, TXYViewWindow* v, Entity* world) {
  if (!IsRepresentative(b, world) || v->viewType != 0 || !b->parent->angle || !b->parent->angle[0]) return -1;
  return (float)(atof(b->parent->angle) * XY_PI / 180);
}

static SIZE ViewSize(TXYViewWindow* v) { return SIZE{v->winWidth, v->winHeight}; }

// The two strokes of the cross knob at a brush's centre, as two lines of two points.
static void KnobCross(const SetBrush* b, const TXYViewWindow* v, const xymap_t& mp, POINT out[4]) {
  int cx = XY_ScreenX(mp, b->center[v->axisU]), cy = XY_ScreenY(mp, b->center[v->axisV]);
  float K = set.center_knobs_scale;
  bool large = mp.s >= 0.5f;
  float a = large ? 2 * K : K, c = large ? 3 * K : 2 * K;
  out[0] = POINT{(int)(cx - a), (int)(cy - a)};
  out[1] = POINT{(int)(cx + c), (int)(cy + c)};
  out[2] = POINT{(int)(cx - a), (int)(cy + a)};
  out[3] = POINT{(int)(cx + c), (int)(cy - c)};
}

// The outlines and the cross knob go with the pen's other lines; whatever else the brush draws
// (connections, arrow, square knob, detail mark) comes after the lines gathered before it.
void SetBrush::XYDrawSelf(HDC hdc, const float* eye, int viewIndex) {
  TXYViewWindow* v = View(viewIndex);
  if (!v || fakeBrush(hdc, 0, eye, 0, viewIndex, false)) return;
  map* m = CurrentMap();
  Entity* world = WorldOf(m);
  xypen_t kind = XY_PenFor(this, world, CurrentOf(m));
  XYPenScope* penScope = penThread.scope;
  bool scoped = penScope && penScope->dc() == hdc;
  HPEN pen = scoped ? nullptr : MakePen(kind);
  HGDIOBJ old = scoped ? nullptr : SelectObject(hdc, pen);
  if (scoped) penScope->Select(kind);
  xylines_t own;
  xylines_t& lines = scoped ? penScope->Lines() : own;
  if (IsRepresentative(this, world) && set.connections_xy && !clipDraw) {
    XY_DrawLines(hdc, lines);
    drawConnections(hdc, viewIndex);
  }

  xymap_t mp = v->Mapping(eye);
  POINT outline[PROJ_POINTS];
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (!f->w || DotProduct(f->plane.normal, v->eyeDir) > -0.0001f) continue;
    AddClosedOutline(lines, outline, ProjectFace(f->w, v, mp, outline));
  }

  SIZE client = ViewSize(v);
  if (!clipDraw) {
    float a = ArrowAngle(this, v, world);
    if (a >= 0) {
      XY_DrawLines(hdc, lines);
      DrawCenterAngle(hdc, a, client, mp.eu, mp.ev);
    } else if (set.center_knobs_xy && set.center_knobs_use_x) {
      POINT cross[4];
      KnobCross(this, v, mp, cross);
      XY_AddLine(lines, cross, 2);
      XY_AddLine(lines, cross + 2, 2);
    } else if (set.center_knobs_xy) {
      XY_DrawLines(hdc, lines);
      DrawCenterKnob(hdc, viewIndex, client, mp.eu, mp.ev);
    }
  }
  if (XY_ShowsDetail(this)) {
    XY_DrawLines(hdc, lines);
    DrawDetail(hdc, viewIndex, client, mp.eu, mp.ev);
  }
  if (scoped) {
    if (lines.points.size() >= LINES_FLUSH_POINTS) XY_DrawLines(hdc, lines);
    return;
  }
  XY_DrawLines(hdc, lines);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

void SetBrush::XYDrawSelfCur(HDC hdc, const float* eye, int viewIndex) {
  TXYViewWindow* v = View(viewIndex);
  if (!v || fakeBrush(hdc, 1, eye, 0, viewIndex, false)) return;
  map* m = CurrentMap();
  Entity* world = WorldOf(m);
  HPEN pen = GetBrushPen(world, CurrentOf(m));
  HGDIOBJ old = SelectObject(hdc, pen);
  if (IsRepresentative(this, world) && set.connections_xy && !clipDraw) drawConnections(hdc, viewIndex);

  xymap_t mp = v->Mapping(eye);
  bool skipCurrent = IsSelected() && !clipDraw && current_face;
  POINT outline[PROJ_POINTS];
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (!f->w || (skipCurrent && f == current_face)) continue;
    ClosedOutline(hdc, outline, ProjectFace(f->w, v, mp, outline));
  }
  if (skipCurrent && parent && parent->isModifiable() && current_face->w) {
    HPEN facePen = CreatePen(PS_SOLID, 1, set.color_curface);
    HBRUSH dot = CreateSolidBrush(set.color_background);
    HGDIOBJ oldPen = SelectObject(hdc, facePen), oldBrush = SelectObject(hdc, dot);
    int n = ProjectFace(current_face->w, v, mp, outline);
    if (n > 0) {
      MoveToEx(hdc, outline[n - 1].x, outline[n - 1].y, nullptr);
      for (int i = 0; i < n; i++) LineTo(hdc, outline[i].x, outline[i].y);
      for (int i = 0; i < n; i++) Ellipse(hdc, outline[i].x - 2, outline[i].y - 2, outline[i].x + 2, outline[i].y + 2);
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(dot);
    DeleteObject(facePen);
  }

  SIZE client = ViewSize(v);
  if (!clipDraw) {
    float a = ArrowAngle(this, v, world);
    if (a >= 0) DrawCenterAngle(hdc, a, client, mp.eu, mp.ev);
    DrawDetail(hdc, viewIndex, client, mp.eu, mp.ev);
    if (a < 0 && set.center_knobs_xy) DrawCenterKnob(hdc, viewIndex, client, mp.eu, mp.ev);
  } else {
    DrawDetail(hdc, viewIndex, client, mp.eu, mp.ev);
  }
  SelectObject(hdc, old);
  DeleteObject(pen);
}

// Drawing is a walk like the others and marks the map; the plan views call it on copies only.
void map::makeSelectedXYDraw(HDC hdc, int view, int max, Group*) {
  modified = 1;
  int drawn = 0;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsDrawable() || !b->IsSelected()) continue;
      b->XYDrawSelf(hdc, xy_eye, view);
      if (max > 0 && ++drawn >= max) return;
    }
}

// ==========================================================================
// Symbols
// ==========================================================================

void SetBrush::DrawCenterKnob(HDC hdc, int viewIndex, SIZE client, float eyeU, float eyeV) {
  TXYViewWindow* v = View(viewIndex);
  if (!v) return;
  xymap_t mp = {XY_Scale(), eyeU, eyeV, (int)client.cx, (int)client.cy};
  if (!set.center_knobs_use_x) {
    int cx = XY_ScreenX(mp, center[v->axisU]), cy = XY_ScreenY(mp, center[v->axisV]);
    float K = set.center_knobs_scale;
    int half = (int)(mp.s >= 0.5f ? 2 * K : K);
    Rectangle(hdc, cx - half, cy - half, cx + half, cy + half);
    return;
  }
  POINT cross[4];
  KnobCross(this, v, mp, cross);
  for (int i = 0; i < 4; i += 2) {
    MoveToEx(hdc, cross[i].x, cross[i].y, nullptr);
    LineTo(hdc, cross[i + 1].x, cross[i + 1].y);
  }
}

void SetBrush::DrawCenterAngle(HDC hdc, float radians, SIZE client, float eyeU, float eyeV) {
  xymap_t mp = {XY_Scale(), eyeU, eyeV, (int)client.cx, (int)client.cy};
  float cx = (float)XY_ScreenX(mp, (mins[0] + maxs[0]) / 2);
  float cyUp = (float)(mp.H - XY_ScreenY(mp, (mins[1] + maxs[1]) / 2));
  xyarrow_t a = XY_AngleArrow(cx, cyUp, radians, mp.s);
  MoveToEx(hdc, a.p[0].x, mp.H - a.p[0].y, nullptr);
  for (int i = 1; i < 6; i++) LineTo(hdc, a.p[i].x, mp.H - a.p[i].y);
}

void SetBrush::DrawDetail(HDC hdc, int viewIndex, SIZE client, float eyeU, float eyeV) {
  TXYViewWindow* v = View(viewIndex);
  if (!v || !XY_ShowsDetail(this)) return;
  float s = XY_Scale();
  float cx = (center[v->axisU] - eyeU) * s + client.cx / 2;
  float cy = client.cy - ((center[v->axisV] - eyeV) * s + client.cy / 2);
  SetPixel(hdc, (int)(cx - 5 * s), (int)(cy + 2 * s), RGB(0, 255, 0));
}

// The centre of a brush's bounds on the view, one pixel up.
static xypt_t BoundsCentre(SetBrush* b, TXYViewWindow* v, const xymap_t& mp) {
  return xypt_t{XY_ScreenX(mp, (b->mins[v->axisU] + b->maxs[v->axisU]) / 2),
                XY_ScreenY(mp, (b->mins[v->axisV] + b->maxs[v->axisV]) / 2) - 1};
}

void SetBrush::drawConnections(HDC hdc, int viewIndex) {
  TXYViewWindow* v = View(viewIndex);
  map* m = CurrentMap();
  if (!v || !m || !parent || !parent->target || !parent->target[0]) return;
  HPEN pen = CreatePen(PS_SOLID, 1, set.color_connection);
  HGDIOBJ old = SelectObject(hdc, pen);
  xymap_t mp = v->Mapping(xy_eye);
  xypt_t A = BoundsCentre(this, v, mp);
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next) {
    if (!e->targetname || strcmp(e->targetname, parent->target) || e->objects.next == &e->objects) continue;
    xypt_t B = BoundsCentre(e->objects.next, v, mp);
    MoveToEx(hdc, A.x, A.y, nullptr);
    LineTo(hdc, B.x, B.y);
    xyhead_t head;
    if (!XY_ConnectionHead(A, B, mp.s, &head)) continue;
    MoveToEx(hdc, head.a0.x, head.a0.y, nullptr);
    LineTo(hdc, head.mid.x, head.mid.y);
    LineTo(hdc, head.b1.x, head.b1.y);
  }
  SelectObject(hdc, old);
  DeleteObject(pen);
}

// ==========================================================================
// Clipper preview
// ==========================================================================

// A copy of the brush cut by the face, or null when nothing valid is left.
static SetBrush* CutCopy(SetBrush* b, const face_s* cut, bool reversed) {
  SetBrush* c = b->copy();
  Entity* owner = c->parent;
  c->setParent(nullptr);
  face_s* f = NewFace();
  memcpy(f->planepts, cut->planepts, sizeof(f->planepts));
  if (reversed) {
    memcpy(f->planepts[0], cut->planepts[2], sizeof(f->planepts[0]));
    memcpy(f->planepts[2], cut->planepts[0], sizeof(f->planepts[2]));
  }
  if (b->faces.next != &b->faces) f->texdef = b->faces.next->texdef;
  bool added = c->addObject(f);
  c->calcWindings();
  c->removeUnusedFaces();
  c->setParent(owner);
  if (!added || c->IsInvalid()) {
    delete c;
    return nullptr;
  }
  return c;
}

// The plan-view kinds of the preview, and kind 2 of the software 3D view.
static void DrawKind(SetBrush* c, HDC hdc, int kind, const float* eye, int viewIndex) {
  if (kind == 0) c->XYDrawSelf(hdc, eye, viewIndex);
  if (kind == 1) c->XYDrawSelfCur(hdc, eye, viewIndex);
  if (kind == 2) c->CameraRenderSelf();
  if (kind >= 3) c->glCameraRenderKind(kind);
}

bool SetBrush::fakeBrush(HDC hdc, int kind, const float* eye, int, int viewIndex, bool) {
  if (!IsSelected() || fakebrush || (parent && !parent->isModifiable())) return false;
  map* m = CurrentMap();
  face_s cut;
  if (!m || !m->clipper.getFace(&cut)) return false;
  fakebrush = true;
  if (SetBrush* c = CutCopy(this, &cut, false)) {
    DrawKind(c, hdc, kind, eye, viewIndex);
    delete c;
  }
  // The part the cut removes, as a ghost: in the 3D views as wire, not filled; picking and the
  // OpenGL wire and flat passes leave it out. The ghost flag and the renderer's modes come back
  // as the caller had them, so a ghost pass over several brushes keeps drawing ghosts.
  int ghostKind = kind <= 2 ? kind : kind <= 7 ? 9 : -1;
  if (set.clipper_show_outline && ghostKind >= 0) {
    if (SetBrush* c = CutCopy(this, &cut, true)) {
      bool ghost = clipDraw;
      unsigned char wire = r_drawwire, flat = r_drawflat;
      clipDraw = true;
      if (kind == 2) r_drawwire = 1, r_drawflat = 0;
      DrawKind(c, hdc, ghostKind, eye, viewIndex);
      r_drawwire = wire, r_drawflat = flat;
      clipDraw = ghost;
      delete c;
    }
  }
  fakebrush = false;
  return true;
}
