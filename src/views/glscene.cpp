// glscene.cpp -- the OpenGL 3D view: pixel format and context, projection and camera, the
// passes of one frame, and picking faces and edge knobs through the selection mode.
#include "views/glscene.h"
#include "views/editwin.h"
#include "views/glbatch.h"
#include "views/glutil.h"
#include "views/render.h"
#include "views/skybox.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/ent.h"
#include "model/face.h"
#include "model/map.h"
#include "model/maplist.h"
#include "model/pickindex.h"
#include "model/setbrush.h"
#include "model/winding.h"
#include "textures/texwindow.h"
#include "toolkit/wprofile.h"
#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

int singleBuffer;
int cColorBits = 24, cDepthBits = 32;
int glUnselectedOnly;
int glSkyboxNotEmpty;

static const double Z_NEAR = 1, Z_FAR = 4096;
static const int SELECT_BUFFER = 512;

const float* glCameraPosition(map* m) { return m->cameras[m->cameraIndex()]; }

void glCameraBasis(float pitch, float yaw, float* view, float* right, float* up) {
  float sp = std::sin(pitch), cp = std::cos(pitch), sy = std::sin(yaw), cy = std::cos(yaw);
  view[0] = cp * sy, view[1] = -cp * cy, view[2] = sp;
  right[0] = -cy, right[1] = -sy, right[2] = 0;
  up[0] = -sp * sy, up[1] = sp * cy, up[2] = cp;
}

void b_glSetMatrix(map* m) {
  int c = m->cameraIndex();
  float view[3], right[3], up[3];
  glCameraBasis(m->camera_angles[c][1], m->camera_angles[c][2], view, right, up);
  // Column-major: the rows of the rotation are right, up and the negated view direction.
  GLfloat r[16] = {right[0], up[0], -view[0], 0, right[1], up[1], -view[1], 0,
                   right[2], up[2], -view[2], 0, 0,        0,     0,        1};
  glLoadMatrixf(r);
  glTranslatef(-m->cameras[c][0], -m->cameras[c][1], -m->cameras[c][2]);
}

qtexture_s* glFaceTexture(face_s* f) {
  if (!f->qtexture) f->qtexture = RenSys_FaceTexture(f);
  return f->qtexture;
}

// ---------------------------------------------------------------- context

bool TEditWindow::bSetupPixelFormat(HDC dc) {
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (singleBuffer ? 0 : PFD_DOUBLEBUFFER);
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = (BYTE)cColorBits;
  pfd.cDepthBits = (BYTE)cDepthBits;
  pfd.cStencilBits = set.gl_enable_stencil ? 1 : 0;
  SysUI_SplashText("Calling ChoosePixelFormat");
  int format = ChoosePixelFormat(dc, &pfd);
  if (!format) {
    Prompt_MessageBox(SysUI_BoxOwner(), "ChoosePixelFormat failed", "Error", MB_OK);
    return false;
  }
  SysUI_SplashText("Calling SetPixelFormat");
  if (!SetPixelFormat(dc, format, &pfd)) {
    Prompt_MessageBox(SysUI_BoxOwner(), "SetPixelFormat failed", "Error", MB_OK);
    return false;
  }
  return true;
}

void TEditWindow::SetupGL() {
  glCopy = glPresentPath() == GL_PRESENT_COPY;
  glDC = glCopy ? glOffscreen.Open() : GetDC(hwnd);
  if (!glDC) {
    syserror("SetupWindow: no window for the off-screen OpenGL frames");
    return;
  }
  if (!bSetupPixelFormat(glDC)) return;
  glRC = wglCreateContext(glDC);
  if (!glRC) {
    syserror("SetupWindow: wglCreateContext failed");
    return;
  }
  wglMakeCurrent(glDC, glRC);
  glFont = GetFont(nullptr, 9, 5, FW_NORMAL);
  if (glFont) SelectObject(glDC, glFont);
  fontBase = glGenLists(256);
  if (!fontBase)
    sysprintf("set.glZek failed to create font display lists...\r\n");
  else if (!wglUseFontBitmapsA(glDC, 0, 256, fontBase))
    syserror("SetupWindow: wglUseFontBitmaps failed");
  glListBase(fontBase);
  // The glyph upload may leave an error for glyphs it could not make (empty ones); the lists
  // it made stay usable, and later checks must not see it.
  while (glGetError() != GL_NO_ERROR) {
  }
  initializeGL();
}

void TEditWindow::RemoveGL() {
  if (glRC) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(glRC);
  }
  if (glDC && !glCopy) ReleaseDC(hwnd, glDC);
  glOffscreen.Close();
  if (glFont) DeleteObject(glFont);
  glRC = nullptr, glDC = nullptr, glFont = nullptr;
}

bool TEditWindow::MakeCurrent() { return glDC && glRC && wglMakeCurrent(glDC, glRC); }

void TEditWindow::initializeGL() {
  glSetBackgroundColor(set.color_3dbackground);
  glClearDepth(1);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_STENCIL_TEST);
  glClearStencil(0);
  glEnable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glColorMaterial(GL_FRONT, GL_EMISSION);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glApplyFogAndLight();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  resize();
}

// The client size; false for a minimised or empty window, whose aspect would divide by 0.
static bool ClientSize(HWND hwnd, int* w, int* h) {
  RECT r;
  GetClientRect(hwnd, &r);
  *w = r.right - r.left, *h = r.bottom - r.top;
  return *w > 0 && *h > 0;
}

void TEditWindow::resize() {
  int w, h;
  if (!glRC || !ClientSize(hwnd, &w, &h)) return;
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(set.fov, (double)w / h, Z_NEAR, Z_FAR);
  glMatrixMode(GL_MODELVIEW);
}

// ---------------------------------------------------------------- the frame

static map* SceneMap() { return set.map_open && texWindow ? CurrentMap() : nullptr; }

// A brush entity holds brushes that are not a fixed-size point entity.
static bool IsBrushEntity(Entity* e) { return e->isModifiable(); }

// Every brush of the map's entities that passes the draw test, with its entity; what the brushes
// batched is drawn at the end, with the pass's state.
static void EachDrawn(map* m, const std::function<void(Entity*, SetBrush*)>& draw) {
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b && b != &e->objects; b = b->next)
      if (b->IsDrawable() && !(glUnselectedOnly && b->IsSelected())) draw(e, b);
  glBatchFlush();
}

// The clip planes of the current projection and camera, as a x + b y + c z + d >= 0 inside.
struct view_volume_t {
  float planes[6][4];
};

// The projection times the modelview, column-major: world points to clip space.
static void CurrentClipMatrix(GLfloat* c) {
  GLfloat p[16], mv[16];
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  for (int col = 0; col < 4; col++)
    for (int row = 0; row < 4; row++) {
      float sum = 0;
      for (int k = 0; k < 4; k++) sum += p[k * 4 + row] * mv[col * 4 + k];
      c[col * 4 + row] = sum;
    }
}

static view_volume_t CurrentViewVolume() {
  GLfloat c[16];
  CurrentClipMatrix(c);
  view_volume_t v;
  for (int i = 0; i < 6; i++) {
    int row = i / 2;
    float sign = i % 2 ? -1.0f : 1.0f;
    for (int col = 0; col < 4; col++) v.planes[i][col] = c[col * 4 + 3] + sign * c[col * 4 + row];
  }
  return v;
}

// True when the box lies wholly outside one clip plane, so that nothing drawn inside it reaches
// the picture; the test leaves a margin for rounding.
static bool OutsideVolume(const view_volume_t& v, const float* mins, const float* maxs) {
  for (const float* q : v.planes) {
    float reach = q[3], size = std::fabs(q[3]);
    for (int k = 0; k < 3; k++) {
      float x = q[k] > 0 ? maxs[k] : mins[k];
      reach += q[k] * x;
      size += std::fabs(q[k] * x);
    }
    if (reach < -1e-3f * size) return true;
  }
  return false;
}

// A brush the frame draws, in the map's order: whether its entity is a brush entity, and
// `outside` for a brush of a brush entity that OutsideView leaves out.
struct frame_brush_t {
  SetBrush* brush;
  bool brushEntity, outside;
};

// What the frame being drawn sees, and its brushes.
// lifetime: per frame: set at the start of glRenderScene; the array keeps its memory.
// threads: main thread only (the thread of the GL context).
struct gl_frame_t {
  view_volume_t volume;
  float eye[3];  // from the modelview matrix
  float view[3];
  // The depth beyond which the frame's fog leaves only the background's colour, or 0 when nothing
  // far may be left out. Linear fog turns a fragment past its end into the fog colour whatever its
  // texture or light, so with the clear colour as fog colour a brush wholly past the end leaves
  // the picture as it was. Not so when far faces blend into what lies behind them (transparency)
  // or when the sky box shows through the stencil that far sky faces mark unless hidden.
  float fogEnd;
  // Whether the selection's edge knobs of the flat and wire passes wait for a pass of their own.
  bool knobsApart;
  // The frame's brushes, gathered once so that the passes walk one array instead of the entity
  // lists each, and test a brush against the view once.
  std::vector<frame_brush_t> brushes;
};
static gl_frame_t glFrame;

static float FogHidingDepth() {
  if (!glIsEnabled(GL_FOG) || set.render_trans || set.gl_trans_ents || (set.gl_skybox && set.skybox_loaded)) return 0;
  GLint mode = 0;
  GLfloat start = 0, end = 0, fog[4], clear[4];
  glGetIntegerv(GL_FOG_MODE, &mode);
  glGetFloatv(GL_FOG_START, &start);
  glGetFloatv(GL_FOG_END, &end);
  glGetFloatv(GL_FOG_COLOR, fog);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  if (mode != GL_LINEAR || !(end > start) || end <= 0) return 0;
  for (int k = 0; k < 3; k++)
    if (fog[k] != clear[k]) return 0;
  return end;
}

// The least depth along the view direction of a brush's box: its corner nearest the eye's plane.
static float NearestDepth(const SetBrush* b) {
  float nearest = -DotProduct(glFrame.eye, glFrame.view);
  for (int k = 0; k < 3; k++) nearest += glFrame.view[k] * (glFrame.view[k] > 0 ? b->mins[k] : b->maxs[k]);
  return nearest;
}

// The eye and view direction of a modelview matrix made of a rotation and a translation: the eye
// is minus the rotation's transpose times the translation, the view minus its third row.
static void CurrentEye(float* eye, float* view) {
  GLfloat mv[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  for (int k = 0; k < 3; k++) {
    eye[k] = -(mv[k * 4] * mv[12] + mv[k * 4 + 1] * mv[13] + mv[k * 4 + 2] * mv[14]);
    view[k] = -mv[k * 4 + 2];
  }
}

bool glEdgeKnobsApart() { return glFrame.knobsApart; }

bool glFacesAway(const face_s* f) {
  const float* n = f->plane.normal;
  float side = DotProduct(glFrame.eye, n) - f->plane.dist;
  float size = std::fabs(f->plane.dist) + std::fabs(glFrame.eye[0]) + std::fabs(glFrame.eye[1]) + std::fabs(glFrame.eye[2]);
  return side < -1e-3f * (size + 1);
}

// A brush of a brush entity outside the view, or wholly past the fog that hides it, draws nothing
// in the passes of its faces and outlines. Kept are one whose entity draws connections from it
// (the lines leave its box) and one with a sky face while the sky box is on (whether the box is
// drawn at all depends on it). Fog depth is at least the depth along the view, whether the
// implementation takes the plane's or the radial distance; the margin covers rounding.
static bool OutsideView(Entity* e, SetBrush* b) {
  if (set.connections_3d && e->objects.next == b && e->target && e->target[0]) return false;
  if (set.gl_skybox && set.skybox_loaded)
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
      if (f->sky_face) return false;
  if (glFrame.fogEnd > 0 && NearestDepth(b) > glFrame.fogEnd * 1.001f + 1) return true;
  return OutsideVolume(glFrame.volume, b->mins, b->maxs);
}

// The inverse of a 4 x 4 column-major matrix; false when it has none.
static bool Invert(const double* a, double* out) {
  double w[4][8];
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 8; c++) w[r][c] = c < 4 ? a[c * 4 + r] : (c - 4 == r);
  for (int c = 0; c < 4; c++) {
    int pivot = c;
    for (int r = c + 1; r < 4; r++)
      if (std::fabs(w[r][c]) > std::fabs(w[pivot][c])) pivot = r;
    if (std::fabs(w[pivot][c]) < 1e-12) return false;
    std::swap(w[c], w[pivot]);
    for (int r = 0; r < 4; r++) {
      if (r == c) continue;
      double f = w[r][c] / w[c][c];
      for (int k = 0; k < 8; k++) w[r][k] -= f * w[c][k];
    }
  }
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) out[c * 4 + r] = w[r][c + 4] / w[r][r];
  return true;
}

// The box that holds all of the view the frame may show: the corners of the projection's volume,
// its far ones brought in to the fog's hiding depth when there is one, widened for rounding.
// False for a projection without such a box.
static bool ViewBox(float* lo, float* hi) {
  const float MARGIN = 8;
  GLfloat clip[16];
  CurrentClipMatrix(clip);
  double c[16], inverse[16];
  for (int i = 0; i < 16; i++) c[i] = clip[i];
  if (!Invert(c, inverse)) return false;
  double corner[2][4][3];  // near and far, each four
  for (int i = 0; i < 8; i++) {
    double ndc[4] = {i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0, 1}, world[4];
    for (int row = 0; row < 4; row++) {
      world[row] = 0;
      for (int k = 0; k < 4; k++) world[row] += inverse[k * 4 + row] * ndc[k];
    }
    if (!(world[3] > 1e-12)) return false;
    for (int k = 0; k < 3; k++) corner[i >> 2][i & 3][k] = world[k] / world[3];
  }
  float hiding = glFrame.fogEnd > 0 ? glFrame.fogEnd * 1.001f + 1 : 0;
  for (int k = 0; k < 3; k++) lo[k] = 1e30f, hi[k] = -1e30f;
  for (int i = 0; i < 4; i++) {
    double* n = corner[0][i];
    double* f = corner[1][i];
    double depthNear = 0, depthFar = 0;
    for (int k = 0; k < 3; k++) {
      depthNear += (n[k] - glFrame.eye[k]) * glFrame.view[k];
      depthFar += (f[k] - glFrame.eye[k]) * glFrame.view[k];
    }
    if (hiding > 0 && depthFar > hiding && depthFar > depthNear) {
      double t = std::max(0.0, (hiding - depthNear) / (depthFar - depthNear));
      for (int k = 0; k < 3; k++) f[k] = n[k] + (f[k] - n[k]) * t;
    }
    for (int k = 0; k < 3; k++) {
      lo[k] = std::min({lo[k], (float)n[k] - MARGIN, (float)f[k] - MARGIN});
      hi[k] = std::max({hi[k], (float)n[k] + MARGIN, (float)f[k] + MARGIN});
    }
  }
  return true;
}

// The brushes that may draw within the view box, in the map's order, from the map's grid of
// bounds: those whose bounds come near it, and every one that OutsideView keeps or that draws
// beyond its box (the point entities' models, the entities' first brushes with their links, the
// selection). False when the grid cannot help: the sky box keeps every brush with a sky face.
static bool FrameCandidates(map* m, std::vector<pickcandidate_t>& out) {
  float lo[3], hi[3];
  if ((set.gl_skybox && set.skybox_loaded) || !ViewBox(lo, hi)) return false;
  std::vector<SetBrush*> extra;
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next) {
    if (e == m->world || e->objects.next == &e->objects) continue;
    if (IsBrushEntity(e)) {
      extra.push_back(e->objects.next);
      continue;
    }
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) extra.push_back(b);
  }
  for (SetBrush* b : SelectedBrushes()) extra.push_back(b);
  return m->pickIndex()->inBox(lo, hi, 0, 1, extra, out);
}

static void GatherFrame(map* m) {
  glFrame.brushes.clear();
  auto offer = [](Entity* e, SetBrush* b) {
    bool brushEntity = IsBrushEntity(e);
    glFrame.brushes.push_back({b, brushEntity, brushEntity && OutsideView(e, b)});
  };
  std::vector<pickcandidate_t> candidates;
  if (!FrameCandidates(m, candidates)) {
    EachDrawn(m, offer);
    return;
  }
  for (const pickcandidate_t& c : candidates)
    if (c.brush->IsDrawable() && !(glUnselectedOnly && c.brush->IsSelected())) offer(c.entity, c.brush);
  glBatchFlush();
}

// Each of the frame's brushes in order; what they batched is drawn at the end, with the pass's
// state.
template <typename Draw> static void EachInFrame(Draw draw) {
  for (const frame_brush_t& f : glFrame.brushes) draw(f);
  glBatchFlush();
}

bool glBackEdgesHidden(SetBrush* b) {
  if (set.drawmode == 0 || set.render_trans || !b->parent || !IsBrushEntity(b->parent)) return false;
  // The nearest corner of its box beyond the near plane: no face of it is cut there.
  if (!(NearestDepth(b) > 2 * Z_NEAR)) return false;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    if (f->w && (!glFaceTexture(f) || (set.gl_skybox && set.skybox_loaded && f->sky_face))) return false;
  return true;
}

// Whether the plain passes outline every brush, the selected ones too: where the selection pass
// draws the same one-pixel lines over a selected brush's with a depth test they pass, as wire
// modes 0 to 2 do. A change of the selection then leaves the outlines in the kept picture. Not
// while the clipper previews its cut in place of the selected brushes (knobsApart is off then).
static bool OutlinesInPlain() {
  return glFrame.knobsApart && set.outline && set.selection_thickness == 1 && set.gl_selection_wiremode >= 0 &&
         set.gl_selection_wiremode <= 2;
}

// The outlines of the brushes that show one (in wire mode only those of point entities), the
// selected ones with `selectedToo`.
static void OutlinePass(bool selectedToo) {
  glLineWidth(1);
  EachInFrame([selectedToo](const frame_brush_t& f) {
    if ((selectedToo || !f.brush->IsSelected()) && (set.drawmode != 0 || !f.brushEntity) && !f.outside)
      f.brush->glCameraRenderSelfOutline(true);
  });
}

void TEditWindow::glRenderScene(map* m) {
  glRenderPlain(m);
  glRenderOverPlain();
}

void TEditWindow::glRenderPlain(map* m) {
  glSkyboxNotEmpty = 0;
  glFrame.volume = CurrentViewVolume();
  CurrentEye(glFrame.eye, glFrame.view);
  glFrame.fogEnd = FogHidingDepth();
  GatherFrame(m);
  bool offset = set.outline && set.drawmode != 0;
  if (offset) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.1f, 0.1f);
  }
  if (set.drawmode == 2) glEnable(GL_TEXTURE_2D);
  EachInFrame([](const frame_brush_t& f) {
    if (!f.brushEntity) return;
    brushCount++;
    if (f.outside) return;
    SetBrush* b = f.brush;
    if (set.drawmode == 2)
      set.render_trans ? b->glCameraRenderSelfTextureTrans(true) : b->glCameraRenderSelfTexture();
    else if (set.drawmode == 1)
      set.render_trans ? b->glCameraRenderSelfFlatTrans(true) : b->glCameraRenderSelfFlat();
    else
      b->glCameraRenderSelfWireframe();
  });
  // A software OpenGL rasterises what it was given once told to flush: the faces then fill on its
  // threads while the outlines are gathered here, instead of all at the frame's end.
  glFlush();
  glDisable(GL_TEXTURE_2D);
  if (!set.gl_trans_ents && set.texture_models)
    EachInFrame([](const frame_brush_t& f) {
      if (!f.brushEntity) brushCount++, f.brush->glCameraRenderSelfFixed();
    });
  if (offset) {
    glPolygonOffset(0, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (OutlinesInPlain()) OutlinePass(true);
}

void TEditWindow::glRenderOverPlain() {
  if (glFrame.knobsApart && set.drawmode != 2 && show_edge_knobs)
    EachInFrame([](const frame_brush_t& f) {
      if (f.brushEntity && !f.outside && f.brush->IsSelected()) f.brush->glCameraRenderEdges();
    });
  if (set.outline && !OutlinesInPlain()) OutlinePass(false);
  glLineWidth((float)set.selection_thickness);
  int wireMode = set.gl_selection_wiremode;
  if (!glUnselectedOnly && wireMode >= 0 && wireMode <= 2) {
    // Modes 0 and 1 draw the whole selection with one depth test, in one batch; mode 2 draws a
    // brush's hidden part, then its outline, a brush at a time.
    if (wireMode < 2) glDepthFunc(wireMode == 0 ? GL_LEQUAL : GL_ALWAYS);
    EachInFrame([wireMode](const frame_brush_t& f) {
      SetBrush* b = f.brush;
      if (!b->IsSelected()) return;
      if (wireMode == 2) {
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_GREATER);
        b->glCameraRenderSelfOutline();
        glBatchFlush();
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
      }
      b->glCameraRenderSelfSelected();
      if (wireMode == 2) glBatchFlush();
    });
    glDepthFunc(GL_LESS);
  }
  SetBrush* cur = REN_curBrush;
  if (set.gl_selection_wiremode > 0 && cur && cur->current_face && cur->parent && IsBrushEntity(cur->parent) &&
      cur->current_face->w) {
    glDepthFunc(GL_ALWAYS);
    glShadingOff();
    glColorRef(set.color_faceoutline);
    winding_s* w = cur->current_face->w;
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < w->numpoints; i++) glVertex3fv(w->points[i]);
    glEnd();
    glShadingOn();
    glDepthFunc(GL_LESS);
  }
  if (glSkyboxNotEmpty) {
    glBeginAddToSkybox();
    EachInFrame([](const frame_brush_t& f) {
      if (f.brushEntity) f.brush->glCameraRenderSkybox();
    });
    glEndAddToSkybox();
    glRenderSkybox();
  }
  if (set.gl_trans_ents) {
    glEnable(GL_BLEND);
    if (set.texture_models)
      EachInFrame([](const frame_brush_t& f) {
        if (!f.brushEntity) brushCount++, f.brush->glCameraRenderSelfFixed();
      });
    glDisable(GL_BLEND);
  }
  if (set.render_trans && set.drawmode != 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    int shading = set.gl_shading;
    set.gl_shading = 0;
    glDisable(GL_LIGHTING);
    if (set.drawmode == 2) glEnable(GL_TEXTURE_2D);
    EachInFrame([](const frame_brush_t& f) {
      if (!f.brushEntity) return;
      set.drawmode == 2 ? f.brush->glCameraRenderSelfTextureTrans(false) : f.brush->glCameraRenderSelfFlatTrans(false);
    });
    glDisable(GL_TEXTURE_2D);
    set.gl_shading = shading;
    glShadingOn();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glLineWidth(1);
}

// The plain passes draw the same picture whatever is selected, but for the clipper's
// preview, which replaces selected brushes while it has points.
static bool PlainPassesIgnoreSelection(map* m) { return !glZekRotate && m->clipper.num_points == 0; }

// The settings of the 3D view's drawing modes that the plain passes follow.
static void PlainModes(int* modes) {
  const int now[] = {set.drawmode,       set.outline,      set.render_trans, set.texture_models,
                     set.gl_trans_ents,  set.gl_skybox,    set.show_3d_grid, set.show_world_axes,
                     OutlinesInPlain()};
  static_assert(sizeof now == sizeof(TEditWindow::gl_plain_frame_s::modes), "one place each");
  memcpy(modes, now, sizeof now);
}

void TEditWindow::drawScene(gl_frame_start_t start) {
  map* m = SceneMap();
  int w, h;
  if (!m || !MakeCurrent() || IsIconic() || !ClientSize(hwnd, &w, &h)) {
    glOffscreen.ForgetPlain();
    return;
  }
  if (glCopy) glOffscreen.Bind(w, h);
  glClearDepth(1);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
  glPushMatrix();
  b_glSetMatrix(m);
  GLfloat clip[16];
  CurrentClipMatrix(clip);
  glFrame.knobsApart = m->clipper.num_points == 0;
  int modes[9];
  PlainModes(modes);
  bool overPlain = start == GL_FRAME_OVER_PLAIN && plainFrame.m == m && PlainPassesIgnoreSelection(m) &&
                   !memcmp(clip, plainFrame.clip, sizeof clip) && !memcmp(modes, plainFrame.modes, sizeof modes) &&
                   glOffscreen.RestorePlain();
  if (!overPlain)
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (set.gl_enable_stencil ? GL_STENCIL_BUFFER_BIT : 0));
  glDisable(GL_TEXTURE_1D);
  glDisable(GL_TEXTURE_2D);
  if (overPlain) {
    brushCount = plainFrame.brushCount;
    glSkyboxNotEmpty = plainFrame.skyboxNotEmpty;
    glShadingOn();
  } else {
    glShadingOff();
    if (set.show_3d_grid) glDraw3DGrid();
    if (set.show_world_axes) glDrawAxes();
    glShadingOn();
    brushCount = 0;
    if (glZekRotate && glMap) {
      glUnselectedOnly = 1;
      glRenderScene(glMap);
      glUnselectedOnly = 0;
    }
    glRenderPlain(m);
    bool kept = glCopy && PlainPassesIgnoreSelection(m) && glOffscreen.KeepPlain();
    plainFrame.m = kept ? m : nullptr;
    memcpy(plainFrame.clip, clip, sizeof clip);
    memcpy(plainFrame.modes, modes, sizeof modes);
    plainFrame.brushCount = brushCount;
    plainFrame.skyboxNotEmpty = glSkyboxNotEmpty;
    if (!kept) glOffscreen.ForgetPlain();
  }
  glRenderOverPlain();
  glFrame.knobsApart = false;
  ShowLeaks();
  ShowPortals();
  m->clipper.glCameraDrawSelf();
  glPopMatrix();
  m->glDrawOrientation();
  m->glBrightness();
  if (glCopy)
    glOffscreen.CopyTo(hwnd, w, h);
  else if (singleBuffer)
    glFinish();
  else
    SwapBuffers(glDC);
}

// ---------------------------------------------------------------- picking

// The hit records of one drawing into a pick box of size x size pixels around a window point;
// the number of hits, 0 or less for none. The matrices are as they were afterwards.
int TEditWindow::PickNames(map* m, int x, int y, int size, GLuint* buffer,
                           const std::function<void()>& draw) {
  int w, h;
  if (!MakeCurrent() || !ClientSize(hwnd, &w, &h)) return 0;
  for (int i = 0; i < SELECT_BUFFER; i++) buffer[i] = 0;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glSelectBuffer(SELECT_BUFFER, buffer);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(x, EditSize.cy - y, size, size, viewport);
  gluPerspective(set.fov, (double)w / h, Z_NEAR, Z_FAR);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  b_glSetMatrix(m);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName((GLuint)-1);
  draw();
  glFlush();
  glPopMatrix();
  int hits = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return hits;
}

void TEditWindow::mapRenderNumber(map* m) {
  GLuint name = 1;
  EachDrawn(m, [&name](Entity*, SetBrush* b) {
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next, name++) {
      if (!glFaceTexture(f) || !f->w) continue;
      glLoadName(name);
      glBegin(GL_TRIANGLE_FAN);
      for (int i = 0; i < f->w->numpoints; i++) glVertex3fv(f->w->points[i]);
      glEnd();
    }
  });
}

void TEditWindow::setRenderBrush(map* m, int name) {
  int first = 1;
  bool found = false;
  EachDrawn(m, [&](Entity*, SetBrush* b) {
    if (found) return;
    int k = 0;
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next, k++)
      if (first + k == name) {
        REN_bestBrush = b;
        REN_bestFace = f;
        found = true;
      }
    first += k;
  });
}

void TEditWindow::getRenBrush(int x, int y) {
  REN_bestDistance = 32765;
  REN_bestBrush = nullptr;
  REN_bestFace = nullptr;
  map* m = SceneMap();
  if (!set.gl_mode) {
    SoftPick(x, y);
    return;
  }
  if (!m) return;
  Render::clickX = x, Render::clickY = y;
  GLuint buffer[SELECT_BUFFER];
  int hits = PickNames(m, x, y, 1, buffer, [this, m] { mapRenderNumber(m); });
  if (hits <= 0) return;
  GLuint best = 0, bestDepth = 0;
  for (int i = 0; i < hits; i++) {
    const GLuint* hit = buffer + 4 * i;
    if (i == 0 || hit[1] < bestDepth) best = hit[3], bestDepth = hit[1];
  }
  if (best != 0) setRenderBrush(m, (int)best);
}

// ---------------------------------------------------------------- edge knobs

// Every edge of every winding of the drawable, selected brushes of brush entities, in naming
// order: its knob name, the brush and the two ends (point i - 1, point i).
static void EachKnob(map* m, const std::function<void(GLuint, SetBrush*, const float*, const float*)>& visit) {
  GLuint name = 0;
  EachDrawn(m, [&](Entity* e, SetBrush* b) {
    if (!IsBrushEntity(e) || !b->IsSelected()) return;
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      winding_s* w = f->w;
      if (!w) continue;
      for (int i = 0; i < w->numpoints; i++)
        visit(name++, b, w->points[i == 0 ? w->numpoints - 1 : i - 1], w->points[i]);
    }
  });
}

static map* KnobMap() {
  map* m = set.map_open ? CurrentMap() : nullptr;
  return m && m->numSelected() > 0 ? m : nullptr;
}

int TEditWindow::PickKnobs(map* m, int x, int y, GLuint* buffer) {
  return PickNames(m, x, y, 5, buffer, [m] {
    EachKnob(m, [](GLuint name, SetBrush*, const float* a, const float* b) {
      glLoadName(name);
      glBegin(GL_POINTS);
      glVertex3f((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
      glEnd();
    });
  });
}

bool TEditWindow::glPointOnEdgeKnob(int x, int y) {
  map* m = KnobMap();
  GLuint buffer[SELECT_BUFFER];
  return m && PickKnobs(m, x, y, buffer) > 0;
}

bool TEditWindow::glClickOnEdgeKnob(int x, int y) {
  map* m = KnobMap();
  GLuint buffer[SELECT_BUFFER];
  int hits = m ? PickKnobs(m, x, y, buffer) : 0;
  if (hits <= 0) return false;
  float a[3], b[3];
  bool found = false;
  EachKnob(m, [&](GLuint name, SetBrush*, const float* from, const float* to) {
    if (found) return;
    for (int i = 0; i < hits; i++)
      if (buffer[4 * i + 3] == name) {
        for (int k = 0; k < 3; k++) a[k] = from[k], b[k] = to[k];
        found = true;
        return;
      }
  });
  return found && EdgeDragFrom(a, b);
}
