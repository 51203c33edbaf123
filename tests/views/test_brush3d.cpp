// test_brush3d.cpp -- brushes drawn by the software 3D view: outline kinds, entity boxes, edge
// handles and the preview of a pending clip.
#include "renderrig.h"
#include "docfixture.h"
#include "views/editwin.h"
#include "views/xybrush.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/ent.h"
#include "model/entmodel.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "model/winding.h"
#include "textures/texture.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

// A 128-unit cube whose front face, 100 units ahead of the camera, faces it; owned by `owner`.
static SetBrush* Cube(Entity* owner, unsigned char* texels) {
  const float mins[3] = {-64, -228, -64}, maxs[3] = {64, -100, 64};
  return TexturedBox(owner, mins, maxs, texels, 1);
}

TEST(Brush3D, FacesByOutlineKindAndEntityBoxes) {
  GreyColorMap cmap(true);
  RenderRig rig(32, 24);
  set.outline = 1;
  set.ren_color_index[0] = 20, set.ren_color_index[1] = 21, set.ren_color_index[2] = 22,
  set.ren_color_index[3] = 23;
  set.color_wire = 0;
  set.connections_3d = 0;
  set.center_knobs_3d = 0;
  unsigned char texel[1] = {5};
  Entity world;
  world.setModifiable(true);
  SetBrush* b = Cube(&world, texel);
  const int row = 8;
  auto draw = [&]() {
    rig.Camera(0, 0, 0);
    b->CameraRenderSelf();
    int x = 0;
    while (x < 32 && rig.Pixel(x, row) == 0) x++;
    return std::make_pair(rig.Pixel(x, row), rig.Pixel(16, row));
  };
  EXPECT_EQ(draw(), std::make_pair((unsigned char)20, (unsigned char)5));
  b->setSelected(true);
  EXPECT_EQ(draw().first, 21);
  b->setLocked(true);
  EXPECT_EQ(draw().first, 23);
  // The current face of the current brush; the other faces keep the brush's kind.
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    if (f->plane.normal[1] > 0.9f) b->current_face = f;
  REN_curBrush = b;
  EXPECT_EQ(draw().first, 22);
  REN_curBrush = nullptr;

  // A point entity's box: flat in the entity colour, palette entry 255 without a texture store.
  Entity point;
  point.setModifiable(false);
  SetBrush* box = Cube(&point, texel);
  box->entity_color = 0x00FF00;
  rig.Camera(0, 0, 0);
  box->CameraRenderSelf();
  EXPECT_EQ(rig.Pixel(16, row), 255);
  EXPECT_EQ(r_drawent, 0);
  EXPECT_EQ(r_drawflat, 0);
}

TEST(Brush3D, SharedEdgesGetOneHandle) {
  Entity world;
  world.setModifiable(true);
  unsigned char texel[1] = {5};
  SetBrush* b = Cube(&world, texel);
  face_s* first = b->faces.next;
  face_s* second = nullptr;
  float mid[3] = {0, 0, 0};
  // The midpoint of an edge of the first face lies on a later face's plane.
  const float* p = first->w->points[0];
  const float* q = first->w->points[1];
  for (int i = 0; i < 3; i++) mid[i] = (p[i] + q[i]) / 2;
  for (face_s* f = first->next; f != &b->faces; f = f->next)
    if (std::fabs(DotProduct(mid, f->plane.normal) - f->plane.dist) <= 0.1f) second = f;
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(b->pointAlreadyProcessed(mid, nullptr));
  EXPECT_FALSE(b->pointAlreadyProcessed(mid, first));
  EXPECT_TRUE(b->pointAlreadyProcessed(mid, second));

  // Drawn: 12 edges of a cube give 12 midpoints at most, the 4 of the front face visible here.
  GreyColorMap cmap(true);
  RenderRig rig(64, 48);
  set.center_knobs_3d = 1;
  set.outline = 0;
  for (int k = 0; k < 256; k++) set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = 0;
  set.palette[200 * 3 + 1] = set.palette[200 * 3 + 2] = 255;   // the handle colour 0, 255, 255
  b->setSelected(true);
  rig.Camera(0, 0, 0);
  b->CameraRenderEdges();
  std::string picture = rig.Picture();
  int handles = 0;
  for (int y = 0; y < 48; y++)
    for (int x = 0; x < 64; x++) handles += rig.Pixel(x, y) == 200;
  EXPECT_EQ(handles % 9, 0) << picture;
  EXPECT_GE(handles / 9, 2) << picture;
}

// A point entity whose class has a model shows the model where its box would be: textured,
// outlined, or the box again when model drawing is off.
TEST(Brush3D, PointEntityShowsItsClassModel) {
  GreyColorMap cmap(true);
  RenderRig rig(32, 24);
  set.connections_3d = 0;
  set.animate_models = 0;
  unsigned char texel[1] = {5};
  // One triangle facing the camera, 32 units square; skin texels 7.
  mdl_s* m = new mdl_s();
  m->scale[0] = m->scale[1] = m->scale[2] = 1;
  m->scale_origin[0] = -16, m->scale_origin[2] = -16;
  m->skinwidth = m->skinheight = 4;
  m->numskins = 1;
  m->skins = new mdl_skin_s[1]();
  m->skins[0].count = 1;
  m->skins[0].intervals = new float[1]();
  m->skins[0].images = new unsigned char*[1]{new unsigned char[16]};
  memset(m->skins[0].images[0], 7, 16);
  m->numverts = 3;
  m->stverts = new mdl_stvert_s[3]{{0, 0, 0}, {0, 4, 0}, {0, 4, 4}};
  m->numtris = 1;
  m->triangles = new mdl_triangle_s[1]{{1, {0, 1, 2}}};
  m->numframes = 1;
  m->frames = new mdl_frame_s[1]();
  m->frames[0].count = 1;
  m->frames[0].intervals = new float[1]();
  m->frames[0].headers = new mdl_frameheader_s[1]();
  m->frames[0].verts = new mdl_vertex_s*[1]{new mdl_vertex_s[3]{{{32, 0, 32}, 0}, {{0, 0, 32}, 0}, {{0, 0, 0}, 0}}};
  EntityClass ec;
  ec.mins[0] = -64, ec.mins[1] = -196, ec.mins[2] = -64;  // the box's mins lie 32 units ahead
  ec.setModel(m);
  Entity point;
  point.setModifiable(false);
  point.eclass = &ec;
  SetBrush* box = Cube(&point, texel);
  box->entity_color = 0x00FF00;
  struct Case {
    int draw, textured;
    unsigned char at_centre;  // the pixel inside the triangle
  } cases[] = {{1, 1, 7}, {1, 0, 0}, {0, 1, 255}};
  for (const Case& c : cases) {
    set.draw_models = c.draw, set.texture_models = c.textured;
    rig.Camera(0, 0, 0);
    box->CameraRenderSelf();
    EXPECT_EQ(rig.Pixel(18, 4), c.at_centre) << c.draw << c.textured;
    int outline = 0;
    for (int x = 0; x < 32; x++) outline += rig.Pixel(x, 2) == 255;
    if (c.draw && !c.textured) {
      EXPECT_GT(outline, 5) << "the top edge in the entity colour";
    }
  }
  point.eclass = nullptr;
  set.draw_models = set.texture_models = set.animate_models = 1;
}

// With a pending clip the software view draws the part the cut removes as a wire ghost: its
// outline, with the background inside (the kept part needs the texture store, absent here).
TEST(Brush3D, PendingClipDrawsTheRemovedPartAsWire) {
  GreyColorMap cmap(true);
  RenderRig rig(32, 24);
  set.connections_3d = 0;
  set.center_knobs_3d = 0;
  set.clipper_show_outline = 1;
  TestDocument document(GAME_QUAKE);
  map& level = *document.New();
  unsigned char texel[1] = {5};
  SetBrush* b = Cube(level.world, texel);
  b->setSelected(true);
  // The plane x = 0 facing +x: the half at x <= 0 stays, the other half goes.
  Clipper& c = level.clipper;
  c.num_points = 3;
  float pts[3][3] = {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}};
  memcpy(c.points, pts, sizeof pts);
  rig.Camera(0, 0, 0);
  unsigned char background = rig.Pixel(0, 0);
  b->CameraRenderSelf();
  std::string picture = rig.Picture();
  auto drawn = [&](int row) {
    int n = 0;
    for (int x = 0; x < 32; x++) n += rig.Pixel(x, row) != background;
    return n;
  };
  EXPECT_EQ(drawn(8), 2) << "two edges, nothing between\n" << picture;
  EXPECT_GT(drawn(1) + drawn(2), 4) << "the top edge\n" << picture;
  EXPECT_EQ(r_drawwire, 0);
  EXPECT_EQ(r_drawflat, 0);
  EXPECT_FALSE(clipDraw);
  c.num_points = 0;
}

// The frame's pass over the unselected brushes passes over those wholly behind what is drawn:
// its picture and depths are those of every brush drawn one after another, wherever the camera
// stands against the boxes.
TEST(Brush3D, BrushesBehindWhatIsDrawnAreCulledWithTheSamePicture) {
  GreyColorMap cmap(true);
  RenderRig rig(160, 120);
  set.connections_3d = 0;
  TestDocument doc;
  map* m = doc.New();
  m->world->setModifiable(true);
  struct box_t {
    const char* what;
    float mins[3], maxs[3];
  };
  const box_t boxes[] = {
      {"wall ahead", {-400, -120, -400}, {400, -100, 40}},
      {"hidden behind the wall", {-50, -600, -50}, {50, -500, 30}},
      {"behind the wall, across the frustum's edge", {60, -700, -50}, {700, -600, 30}},
      {"behind the wall, over its top", {-30, -520, -60}, {30, -480, 400}},
      {"behind the eye", {-50, 200, -50}, {50, 300, 50}},
      {"round the second eye", {-40, 460, -40}, {40, 540, 40}},
      {"far beyond the wall", {-2000, -3000, -2000}, {2000, -2900, 2000}},
  };
  static unsigned char texels[7][1];
  for (int i = 0; i < 7; i++) {
    texels[i][0] = (unsigned char)(10 + 20 * i);
    TexturedBox(m->world, boxes[i].mins, boxes[i].maxs, texels[i], 1)->setDrawable();
  }
  // Far more of the map beyond the eye's neighbourhood than within it, as culling asks.
  for (int i = 0; i < 64; i++) {
    const float mins[3] = {-3200.0f + 100 * i, -5000, -40}, maxs[3] = {-3150.0f + 100 * i, -4950, 10};
    TexturedBox(m->world, mins, maxs, texels[i % 7], 1)->setDrawable();
  }
  struct camera_t {
    const char* what;
    float eye[3], pitch, yaw;
  } cameras[] = {
      {"facing the wall", {0, 0, 0}, 0, 0},
      {"turned towards the wall's edge", {0, 0, 0}, 0, 40},
      {"looking down past the wall's top", {0, 0, 200}, -30, 0},
      {"facing away from the wall", {0, 0, 0}, 0, 180},
      {"inside a brush", {0, 500, 0}, 0, 0},
      {"inside the wall", {0, -110, 0}, 0, 10},
  };
  for (const camera_t& c : cameras) {
    SCOPED_TRACE(c.what);
    rig.Camera(c.eye[0], c.eye[1], c.eye[2], c.pitch, c.yaw);
    for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->CameraRenderSelf();
    std::vector<unsigned char> colour = rig.colour;
    std::vector<float> depth = rig.depth;
    rig.Camera(c.eye[0], c.eye[1], c.eye[2], c.pitch, c.yaw);
    TEditWindow::DrawBrushes(m, false);
    EXPECT_EQ(rig.colour, colour);
    EXPECT_EQ(rig.depth, depth);
  }
}
