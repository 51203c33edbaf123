// test_glview.cpp -- the 3D view in OpenGL on the machine's OpenGL: a real map drawn and read
// back, the selection outline, the sky box through the stencil, picking against the software
// pick, and the orientation control driven by mouse messages.
#include "toolkit_fixture.h"
#include "docfixture.h"
#include "app/handlers_compile.h"
#include "views/editwin.h"
#include "views/glbatch.h"
#include "views/glpresent.h"
#include "views/glscene.h"
#include "views/glutil.h"
#include "views/render.h"
#include "views/skybox.h"
#include "app/mapslots.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/leakfile.h"
#include "model/face.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "model/brushdrag.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include "textures/texture.h"
#include "textures/texwindow.h"
#include "testsupport.h"
#include "tgafixture.h"
#include <gtest/gtest.h>
#include <GL/gl.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

const COLORREF BACKGROUND = RGB(255, 0, 255);
const COLORREF SELECTION = RGB(10, 20, 250);
const COLORREF OUTLINE = RGB(30, 200, 120);
const unsigned char GREEN[3] = {0, 200, 0};

// A picture read back from a view: RGB pixels, bottom row first as OpenGL gives them.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  COLORREF at(int x, int yFromTop) const {
    const unsigned char* p = &rgb[((size_t)(h - 1 - yFromTop) * w + x) * 3];
    return RGB(p[0], p[1], p[2]);
  }
  int count(const std::function<bool(COLORREF)>& test) const {
    int n = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) n += test(at(x, y));
    return n;
  }
};

bool Near(COLORREF a, COLORREF b, int tolerance = 3) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A brush and face by their places in the map: the n-th brush in entity order, the k-th face.
std::pair<int, int> Place(map* m, SetBrush* brush, face_s* face) {
  int n = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next, n++) {
      if (b != brush) continue;
      int k = 0;
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next, k++)
        if (f == face) return {n, k};
      return {n, -1};
    }
  return {-1, -1};
}

}  // namespace

// The real map alignment.map in a 3D view of the test frame, in the mode the test asks for.
// Every face draws with one green texture record (the software path reads its texel indexes).
class GLView : public ::testing::Test {
protected:
  void SetUp() override {
    document = std::make_unique<TestDocument>();
    savedSingle_ = singleBuffer;
    UseCaptionMetrics();
    set.sin_mode = 0;
    set.render_auto = 0;
    set.render_width = 320, set.render_height = 240;
    set.drawmode = 2;
    set.outline = 0;
    set.facelighting = 0;
    set.show_3d_grid = 0;
    set.show_world_axes = 0;
    set.ghosts_3d = 0;
    set.angle_control = 0;
    set.fov = 90;
    set.gl_fog = 0;
    set.gl_shading = 1;
    set.gl_brightness = 0;
    set.gl_skybox = 0;
    set.gl_enable_stencil = 1;
    snprintf(set.gl_texturemode, sizeof set.gl_texturemode, "%s", "GL_NEAREST");
    set.gl_selection_wiremode = 1;
    set.color_3dbackground = BACKGROUND;
    set.color_selectoutline = SELECTION;
    set.render_trans = 0;
    set.gl_trans_ents = 0;
    singleBuffer = 1;  // the frame ends with glFinish and stays in the front buffer
    frame = std::make_unique<TestFrame>();
  }
  void TearDown() override {
    set.map_open = 0;
    delete view;
    view = nullptr;
    frame.reset();
    document.reset();
    texWindow = nullptr;
    singleBuffer = savedSingle_;
  }

  // The map read, every brush drawable, in slot 0, and a view of the mode made for it.
  void Open(bool gl) {
    // Read without a texture store: the faces get their records here.
    texWindow = nullptr;
    set.gl_mode = 0;
    ScriptedPrompts answers;
    ScriptedFiles none({""});
    set.map_count = 1;
    bool read = document->ReadFile(RealDataPath("maps/alignment.map"));
    doc = document->doc();
    ASSERT_TRUE(read);
    for (Entity* e = doc->entities.next; e != &doc->entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
        b->setDrawable();
        for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
          f->qtexture = &record;
          UpdateTextureTransFlags(f);
        }
      }
    doc->current_camera = 0;
    memset(doc->camera_angles, 0, sizeof(doc->camera_angles));
    set.gl_mode = gl;
    texWindow = &textures;
    view = new TEditWindow(frame->clientHwnd(), "test");
    editWindow = view;
    view->x = 10, view->y = 10, view->width = 300, view->height = 220;
    ASSERT_TRUE(view->Create(true));
    PumpMessages();
    if (gl) {
      ASSERT_TRUE(view->glRC) << "no OpenGL context on this display";
      ASSERT_TRUE(view->MakeCurrent());
      GLuint id = 0;
      glGenTextures(1, &id);
      unsigned char texels[12];
      for (int i = 0; i < 4; i++) memcpy(texels + 3 * i, GREEN, 3);
      glAddTexture((int)id, 2, 2, (unsigned*)texels, 0, GL_REPEAT);
      record.gl_texture = (int)id;
    }
  }
  void Camera(float x, float y, float z, float pitch, float yaw) {
    doc->cameras[0][0] = x, doc->cameras[0][1] = y, doc->cameras[0][2] = z;
    doc->camera_angles[0][1] = pitch, doc->camera_angles[0][2] = yaw;
  }
  // A white sky box in the program folder, loaded, with the map's sky faces made plain: the frame
  // then keeps every brush (their faces decide where the sky shows) and draws as without it.
  void LoadSkyboxOverPlainFaces(TempProgramDir& home) {
    for (const char* suffix : {"up", "dn", "rt", "lf", "ft", "bk"})
      WriteFileBytes(home.file(std::string("unit1_") + suffix + ".tga"), SolidTga(4, 4, 255, 255, 255));
    for (Entity* e = doc->entities.next; e != &doc->entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
        for (face_s* f = b->faces.next; f != &b->faces; f = f->next) f->sky_face = false;
    snprintf(set.gl_skybox_path, sizeof set.gl_skybox_path, "%s", home.dir().c_str());
    snprintf(set.gl_skybox_name, sizeof set.gl_skybox_name, "%s", "unit1");
    set.gl_skybox_auto = 0;
    set.gl_skybox = 1;
    glReloadSkybox();
  }
  void ForgetRecords() {
    for (Entity* e = doc->entities.next; e != &doc->entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
        for (face_s* f = b->faces.next; f != &b->faces; f = f->next) f->qtexture = nullptr;
  }
  void Close() {
    ForgetRecords();
    set.map_open = 0;
    delete view;
    view = nullptr;
    editWindow = nullptr;
    document->Close();
    doc = nullptr;
  }
  Picture Draw() {
    view->RedrawContents();
    return Read();
  }
  // The map in OpenGL with the brush outlines on, every one in OUTLINE.
  void OpenOutlined() {
    set.outline = 1;
    set.color_brushoutline = OUTLINE;
    set.outline_use_group = 0;
    Open(true);
  }
  // The brush at the middle of the view from outside the level, facing it: its north wall.
  SetBrush* NorthWallFromOutside() {
    Camera(416, 1500, 300, 0, 0);
    view->RedrawContents();
    view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
    return REN_bestBrush;
  }
  Picture Read() {
    Picture p;
    RECT r;
    GetClientRect(view->hwnd, &r);
    p.w = r.right, p.h = r.bottom;
    p.rgb.resize((size_t)p.w * p.h * 3);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.w, p.h, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return p;
  }
  // The share of the software picture that faces cover: z values set, over the render size.
  double SoftwareCoverage() {
    int n = 0;
    for (int i = 0; i < set.render_width * set.render_height; i++) n += view->zbuffer[i] != 0;
    return (double)n / (set.render_width * set.render_height);
  }

  unsigned char indexes[4] = {10, 11, 12, 13};
  qtexture_s record = {"green", 2, 2, indexes, RGB(0, 200, 0), 40, 0};
  TTextureWindow textures;
  std::unique_ptr<TestDocument> document;  // the map in slot 0; it gives back the settings changed here
  std::unique_ptr<TestFrame> frame;
  map* doc = nullptr;
  TEditWindow* view = nullptr;
  int savedSingle_ = 0;
};

// From outside the level, facing its north wall: the same scene in both paths covers about the
// same share of the picture, and the two picks along the view axis find the same face.
TEST_F(GLView, TexturedFacesAndPickAgreeWithTheSoftwarePicture) {
  SKIP_WITHOUT_REALDATA();
  const float eye[3] = {416, 1500, 300};
  Open(false);
  Camera(eye[0], eye[1], eye[2], 0, 0);
  view->RedrawContents();
  double soft = SoftwareCoverage();
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  ASSERT_TRUE(REN_bestBrush && REN_bestFace);
  std::pair<int, int> softPick = Place(doc, REN_bestBrush, REN_bestFace);
  view->getRenBrush(2, 2);
  EXPECT_EQ(REN_bestBrush, nullptr) << "the sky above the level";
  Close();

  Open(true);
  Camera(eye[0], eye[1], eye[2], 0, 0);
  Picture p = Draw();
  double gl = (double)p.count([](COLORREF c) { return c != BACKGROUND; }) / (p.w * p.h);
  EXPECT_GT(soft, 0.15);
  EXPECT_LT(soft, 0.9);
  EXPECT_NEAR(gl, soft, 0.2) << "OpenGL " << gl << " software " << soft;
  int green = p.count([](COLORREF c) { return GetGValue(c) > 0 && GetRValue(c) == 0 && GetBValue(c) == 0; });
  EXPECT_GT(green, p.w * p.h / 10) << "textured faces modulate the green texture";
  EXPECT_EQ(p.at(2, 2), BACKGROUND);

  // Two walls lie along the axis: the nearer, the north wall's outer side, is picked.
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  ASSERT_TRUE(REN_bestFace);
  EXPECT_EQ(Place(doc, REN_bestBrush, REN_bestFace), softPick);
  EXPECT_NEAR(REN_bestFace->plane.normal[1], 1, 1e-4);
  EXPECT_NEAR(REN_bestFace->plane.dist, 864, 1e-2);
  view->getRenBrush(2, 2);
  EXPECT_EQ(REN_bestBrush, nullptr);
  EXPECT_EQ(REN_bestFace, nullptr);
}

// Both views show one camera in one picture frame: at the software picture's default size, stretched
// over the view, the faces cover the same pixels as in the OpenGL picture of the same camera.
TEST_F(GLView, SoftwareAndOpenGLShowTheSameFrame) {
  SKIP_WITHOUT_REALDATA();
  set.render_width = 320, set.render_height = 200;
  const struct {
    float x, y, z, pitch, yaw, fov;
  } cameras[] = {{416, 1500, 300, 0.15f, 0.35f, 90}, {300, 1700, 500, -0.2f, -0.3f, 60}};
  for (const auto& c : cameras) {
    SCOPED_TRACE(c.fov);
    set.fov = c.fov;
    Open(false);
    Camera(c.x, c.y, c.z, c.pitch, c.yaw);
    view->RedrawContents();
    int cx = EditSize.cx, cy = EditSize.cy;
    std::vector<bool> soft((size_t)cx * cy);
    for (int y = 0; y < cy; y++)
      for (int x = 0; x < cx; x++)
        soft[(size_t)y * cx + x] = view->zbuffer[(y * set.render_height / cy) * set.render_width + x * set.render_width / cx] != 0;
    Close();

    Open(true);
    Camera(c.x, c.y, c.z, c.pitch, c.yaw);
    Picture p = Draw();
    ASSERT_EQ(p.w, cx);
    ASSERT_EQ(p.h, cy);
    int covered = 0, differ = 0;
    for (int y = 0; y < cy; y++)
      for (int x = 0; x < cx; x++) {
        bool gl = p.at(x, y) != BACKGROUND;
        covered += gl;
        differ += gl != soft[(size_t)y * cx + x];
      }
    EXPECT_GT(covered, cx * cy / 10);
    EXPECT_LT(covered, cx * cy * 9 / 10);
    EXPECT_LT(differ, cx * cy / 50) << "pixels covered in one picture only";
    Close();
  }
}

// A face whose texture is not loaded draws as the software view draws it, in the colour of the
// badtex record, not with a real texture (the first one uploaded, here the green one).
TEST_F(GLView, UnknownTextureDrawsAsBadtexInBothViews) {
  SKIP_WITHOUT_REALDATA();
  const COLORREF MISSING = RGB(200, 60, 30);
  int index = textures.badtex->pixels[0];
  set.palette[index * 3] = GetRValue(MISSING), set.palette[index * 3 + 1] = GetGValue(MISSING);
  set.palette[index * 3 + 2] = GetBValue(MISSING);
  set.gl_shading = 0;
  Open(false);
  Camera(416, 1500, 300, 0, 0);
  ForgetRecords();  // the faces look their names up in the empty store
  view->RedrawContents();
  int faces = 0, missing = 0;
  for (int i = 0; i < set.render_width * set.render_height; i++)
    if (view->zbuffer[i] != 0) faces++, missing += view->picbuffer[i / set.render_width * REN_RowBytes(set.render_width, false) + i % set.render_width] == index;
  EXPECT_GT(faces, 0);
  EXPECT_EQ(missing, faces) << "the software view draws the badtex pixels";
  Close();

  Open(true);
  Camera(416, 1500, 300, 0, 0);
  ForgetRecords();
  Picture p = Draw();
  EXPECT_EQ(p.count([](COLORREF c) { return Near(c, RGB(0, 200, 0), 40); }), 0) << "no real texture";
  int shown = p.count([&](COLORREF c) { return Near(c, MISSING); });
  EXPECT_EQ(shown, p.count([](COLORREF c) { return c != BACKGROUND; }));
  EXPECT_GT(shown, p.w * p.h / 10);
}

// The three drawing modes from outside the level: the textured and the flat faces cover the same
// share of the picture; the wireframe draws only the faces' edges.
TEST_F(GLView, EachDrawingModeDrawsEveryFace) {
  SKIP_WITHOUT_REALDATA();
  set.cull_wire = 0;
  Open(true);
  Camera(416, 1500, 300, 0, 0);
  auto covered = [](const Picture& p) { return p.count([](COLORREF c) { return c != BACKGROUND; }); };
  set.drawmode = 2;
  Picture textured = Draw();
  int faces = covered(textured);
  EXPECT_GT(faces, textured.w * textured.h / 10);
  set.drawmode = 1;
  EXPECT_NEAR(covered(Draw()), faces, faces / 100);
  set.drawmode = 0;
  Picture wire = Draw();
  EXPECT_GT(covered(wire), wire.w + wire.h) << "the walls' edges";
  EXPECT_LT(covered(wire), faces / 2);
}

// From inside the level looking south, fog ending well before the south wall: the floor, ceiling
// and side walls reach past its end, the south wall lies wholly past it. In every drawing mode the
// picture is the one drawn with a sky box loaded, which keeps every far brush (their faces decide
// where the sky shows) and, the map's sky faces made plain, draws the same: with fog in the
// background's colour the far wall is gone into the background, with fog of another colour it
// shows in that colour.
TEST_F(GLView, FogHidesWhatLiesWhollyPastItsEnd) {
  SKIP_WITHOUT_REALDATA();
  TempProgramDir home;
  const COLORREF FOG = RGB(90, 100, 110);
  set.gl_fog = 1;
  set.gl_fog_near = 64, set.gl_fog_far = 400;
  set.outline = 1;
  set.color_brushoutline = OUTLINE;
  set.outline_use_group = 0;
  set.cull_wire = 0;
  Open(true);
  LoadSkyboxOverPlainFaces(home);
  ASSERT_TRUE(set.skybox_loaded);
  Camera(416, 800, 300, 0, 0);
  const struct {
    int drawmode;
    bool matchBackground;
  } cases[] = {{2, true}, {2, false}, {1, true}, {1, false}, {0, true}, {0, false}};
  for (const auto& c : cases) {
    set.drawmode = c.drawmode;
    set.gl_fog_match_bg = c.matchBackground;
    set.gl_fog_color = FOG;
    glApplyFogAndLight();
    set.gl_skybox = 0;
    Picture fogged = Draw();
    set.gl_skybox = 1;
    Picture whole = Draw();
    COLORREF past = c.matchBackground ? BACKGROUND : FOG;
    int differ = 0;
    for (size_t i = 0; i < whole.rgb.size(); i += 3) differ += memcmp(&whole.rgb[i], &fogged.rgb[i], 3) != 0;
    EXPECT_EQ(differ, 0) << "mode " << c.drawmode << (c.matchBackground ? ", background fog" : ", grey fog");
    if (c.drawmode != 0) {
      EXPECT_GT(fogged.count([&](COLORREF p) { return p == past; }), fogged.w * fogged.h / 20) << "the far wall";
    }
    EXPECT_GT(fogged.count([&](COLORREF p) { return p != past && p != BACKGROUND; }), fogged.w + fogged.h)
        << "the near parts";
  }
  glUnloadSkybox();
}

// The frame draws only the brushes near the view, found in the map's grid of bounds; a sky box
// loaded keeps every brush in the frame. From outside the level, inside it, against a wall, with
// brushes behind the eye and across the edges of the view, with and without fog, and with a brush
// selected, both frames are the same picture.
TEST_F(GLView, BrushesFoundNearTheViewDrawAsEveryBrush) {
  SKIP_WITHOUT_REALDATA();
  TempProgramDir home;
  set.outline = 1;
  set.color_brushoutline = RGB(30, 200, 120);
  set.outline_use_group = 0;
  Open(true);
  LoadSkyboxOverPlainFaces(home);
  ASSERT_TRUE(set.skybox_loaded);
  SetBrush* last = doc->world->objects.prev;
  const struct {
    const char* name;
    float at[3], pitch, yaw;
    bool fog, selectLast;
  } cases[] = {
      {"outside, looking at the level", {416, 2400, 300}, 0, 0, false, false},
      {"inside, looking south", {416, 800, 300}, 0, 0, false, false},
      {"inside, turned", {416, 800, 300}, 0, 2.3f, false, false},
      {"inside, looking down", {416, 800, 300}, -1.2f, 0.7f, false, false},
      {"against a wall, in fog", {416, 800, 300}, 0.3f, 4.0f, true, false},
      {"outside, a brush selected", {416, 2400, 300}, 0, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera(c.at[0], c.at[1], c.at[2], c.pitch, c.yaw);
    set.gl_fog = c.fog;
    set.gl_fog_near = 64, set.gl_fog_far = 400;
    set.gl_fog_match_bg = 1;
    glApplyFogAndLight();
    last->setSelected(c.selectLast);
    set.gl_skybox = 0;
    Picture culled = Draw();
    set.gl_skybox = 1;
    Picture every = Draw();
    int differ = 0;
    for (size_t i = 0; i < every.rgb.size(); i += 3) differ += memcmp(&every.rgb[i], &culled.rgb[i], 3) != 0;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(culled.count([&](COLORREF p) { return p != BACKGROUND; }), culled.w + culled.h) << "something drawn";
  }
  last->setSelected(false);
  glUnloadSkybox();
}

// A click that changes the selection alone draws the 3D view from the kept picture of the passes
// that do not depend on it: in each drawing and selection wire mode (the flat and wire modes draw
// their edge knobs without one), with outlines and edge knobs, the frames are those a whole frame
// draws. A camera moved since, or clip points placed, draw the whole frame.
TEST_F(GLView, ASelectionChangeDrawsAsAWholeFrame) {
  SKIP_WITHOUT_REALDATA();
  set.gl_present = GL_PRESENT_COPY;
  set.outline = 1;
  set.color_brushoutline = RGB(30, 200, 120);
  set.color_faceoutline = RGB(255, 128, 0);
  set.outline_use_group = 0;
  set.center_knobs_3d = 1;
  bool knobs = show_edge_knobs;
  show_edge_knobs = true;
  Open(true);
  Camera(416, 448, 100, 0, 0);
  view->RedrawContents();
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  SetBrush* south = REN_bestBrush;
  Camera(416, 1500, 300, 0, 0);
  view->RedrawContents();
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  SetBrush* north = REN_bestBrush;
  ASSERT_TRUE(south && north && south != north);
  auto differing = [](const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) n += memcmp(&a.rgb[i], &b.rgb[i], 3) != 0;
    return n;
  };
  auto turn = [&](SetBrush* from, SetBrush* to) {
    if (from) from->setSelected(false);
    to->setSelected(true);
    view->RedrawSelectionChange();
    return Read();
  };
  auto whole = [&](SetBrush* selected) {
    selected->setSelected(true);
    Picture p = Draw();
    selected->setSelected(false);
    return p;
  };
  for (int drawmode = 0; drawmode <= 2; drawmode++)
    for (int wire = 0; wire <= 3; wire++) {
      if (drawmode == 2 && wire == 3) continue;  // nothing of the selection shows
      SCOPED_TRACE("drawing mode " + std::to_string(drawmode) + ", wire mode " + std::to_string(wire));
      set.drawmode = drawmode;
      set.gl_selection_wiremode = wire;
      Camera(416, 1500, 300, 0, 0);
      Picture first = turn(nullptr, north);
      ASSERT_TRUE(view->plainFrame.m) << "the frame keeps the plain picture";
      EXPECT_GT(first.count([](COLORREF c) { return c == RGB(0, 255, 255); }), 0) << "the selection's edge knobs";
      Picture changed = turn(north, south);
      Picture back = turn(south, north);
      north->setSelected(false);
      EXPECT_GT(differing(first, changed), 0) << "the selection shows";
      EXPECT_EQ(differing(first, whole(north)), 0);
      EXPECT_EQ(differing(changed, whole(south)), 0);
      EXPECT_EQ(differing(back, first), 0);
    }
  turn(nullptr, north);
  Camera(416, 1400, 300, 0, 0.2f);
  Picture moved = turn(north, south);
  south->setSelected(false);
  EXPECT_EQ(differing(moved, whole(south)), 0) << "a camera moved since";
  doc->clipper.points[0][0] = 330, doc->clipper.points[0][1] = 1200, doc->clipper.points[0][2] = 300;
  doc->clipper.num_points = 1;
  turn(nullptr, north);
  EXPECT_FALSE(view->plainFrame.m) << "clip points placed";
  doc->clipper.num_points = 0;
  north->setSelected(false);
  show_edge_knobs = knobs;
}

// The clip points show over the walls, each in its colour with its number, the current one
// in the current point's colour; the one behind a wall too.
TEST_F(GLView, ClipPointsAreMarkedOverTheWalls) {
  SKIP_WITHOUT_REALDATA();
  const COLORREF CURRENT = RGB(255, 255, 0), OTHER = RGB(0, 255, 255), NUMBERS = RGB(255, 255, 255);
  set.color_currentclipface = CURRENT;
  set.color_otherclipface = OTHER;
  set.color_foreground = NUMBERS;
  Open(true);
  Camera(416, 1500, 300, 0, 0);
  auto colour = [](COLORREF want) { return [want](COLORREF c) { return c == want; }; };
  EXPECT_EQ(Draw().count(colour(CURRENT)), 0);
  const float points[2][3] = {{330, 1200, 300}, {500, 448, 300}};  // before and behind the north wall
  for (int i = 0; i < 2; i++)
    for (int k = 0; k < 3; k++) doc->clipper.points[i][k] = points[i][k];
  doc->clipper.num_points = 2;
  doc->clipper.current_point = 1;
  Picture p = Draw();
  EXPECT_GE(p.count(colour(CURRENT)), 16) << "the point behind the wall";
  EXPECT_GE(p.count(colour(OTHER)), 16);
  EXPECT_GT(p.count(colour(NUMBERS)), 4) << "their numbers";
  doc->clipper.num_points = 0;
}

// With a clip plane across the selected north wall, the part the cut removes shows as an outline
// in the brush-outline colour only while `clipper_show_outline` is on.
TEST_F(GLView, ClipOutlineShowsThePartTheCutRemoves) {
  SKIP_WITHOUT_REALDATA();
  const COLORREF GHOST = RGB(30, 200, 120);
  set.color_brushoutline = GHOST;
  set.color_wire = 0;
  set.cull_wire = 0;
  set.outline_use_group = 0;
  set.center_knobs_3d = 0;
  set.gl_selection_wiremode = 0;
  Open(true);
  SetBrush* north = NorthWallFromOutside();
  ASSERT_TRUE(north);
  north->setSelected(true);
  const float plane[3][3] = {{416, 0, 0}, {416, 0, 100}, {416, 100, 0}};
  memcpy(doc->clipper.points, plane, sizeof plane);
  doc->clipper.num_points = 3;
  auto ghost = [&](COLORREF c) { return c == GHOST; };
  for (int kind : {2, 1}) {
    set.drawmode = kind;
    set.clipper_show_outline = 0;
    EXPECT_EQ(Draw().count(ghost), 0) << "draw mode " << kind;
    set.clipper_show_outline = 1;
    EXPECT_GT(Draw().count(ghost), 20) << "draw mode " << kind;
  }
  doc->clipper.num_points = 0;
  north->setSelected(false);
}

// The leak trail and the portals of the compile tools' files, loaded by their commands, drawn in
// front of the level and gone with their stop commands; the "Max. # Portals" button limits the
// portals drawn to the number typed, at most all of them, and refuses what is no positive number.
TEST_F(GLView, LeakTrailAndPortalsFromTheirCommands) {
  SKIP_WITHOUT_REALDATA();
  const COLORREF PORTAL = SELECTION, TRAIL = RGB(255, 255, 0);
  set.color_faceoutline = RGB(255, 128, 0);
  set.color_lock = RGB(128, 0, 128);
  TempProgramDir home;
  WriteFileBytes(home.file("leak.pts"), "216 1200 300\n616 1200 300\n");
  // Two portals side by side in front of the north wall, slanted so both pass the size test.
  WriteFileBytes(home.file("leak.por"), "2\n416 1300 300\n1\n0\n"
                                        "296 1200 300 4 216 1180 220 376 1220 220 376 1220 380 216 1180 380\n"
                                        "536 1200 300 4 456 1180 220 616 1220 220 616 1220 380 456 1180 380\n");
  Open(true);
  Camera(416, 1500, 300, 0, 0);
  auto colour = [](COLORREF want) { return [want](COLORREF c) { return Near(c, want); }; };
  ASSERT_EQ(Draw().count(colour(TRAIL)), 0);
  ASSERT_EQ(Draw().count(colour(PORTAL)), 0);
  {
    ScriptedFiles files({home.file("leak.pts"), home.file("leak.por")});
    CmShowLeaks();
    CmShowPortals();
  }
  ASSERT_EQ(set.leaks_shown, 1);
  ASSERT_EQ(set.portals_shown, 1);
  EXPECT_EQ(numLeakPortals, 2);
  EXPECT_EQ(view->numPortalsToDraw, 2);
  EXPECT_TRUE(IsWindowVisible(view->portalButton->hwnd));
  EXPECT_TRUE(IsWindowVisible(view->stopButton->hwnd));
  Picture both = Draw();
  EXPECT_GT(both.count(colour(TRAIL)), 100);
  int two = both.count(colour(PORTAL));
  EXPECT_GT(two, 200);

  const struct {
    const char* typed;
    bool ok;
    int drawn;
  } answers[] = {{"1", true, 1}, {"0", true, 1}, {"-3", true, 1}, {"many", true, 1},
                 {"99", true, 2}, {"1", false, 2}, {"1", true, 1}};
  for (const auto& a : answers) {
    InputAnswer shown;
    AnswerInputDialog(a.typed, a.ok, &shown);
    SendMessageA(view->hwnd, WM_COMMAND, MAKEWPARAM(EW_MAX_PORTALS, BN_CLICKED), (LPARAM)view->portalButton->hwnd);
    EXPECT_TRUE(shown.shown) << a.typed;
    EXPECT_EQ(shown.caption, "ZEK - Set Max Portals");
    EXPECT_EQ(shown.prompt, "Maximum number of portals [1-2]?");
    EXPECT_EQ(shown.proposal, "2");
    EXPECT_EQ(view->numPortalsToDraw, a.drawn) << a.typed;
  }
  int one = Draw().count(colour(PORTAL));
  EXPECT_GT(one, two / 4);
  EXPECT_LT(one, two * 3 / 4);

  CmStopLeaks();
  CmStopPortals();
  EXPECT_EQ(numLeakPoints, 0);
  EXPECT_EQ(numLeakPortals, 0);
  EXPECT_FALSE(IsWindowVisible(view->portalButton->hwnd));
  Picture none = Draw();
  EXPECT_EQ(none.count(colour(TRAIL)), 0);
  EXPECT_EQ(none.count(colour(PORTAL)), 0);
}

// The render time of a frame is taken in OpenGL as in software.
TEST_F(GLView, AFrameIsTimedInOpenGL) {
  SKIP_WITHOUT_REALDATA();
  Open(true);
  startTime = endTime = -1;
  view->RedrawContents();
  EXPECT_GT(startTime, 0);
  EXPECT_GE(endTime, startTime);
}

// A face without a winding still uses up its name: the faces after it keep theirs.
TEST_F(GLView, PickNamesCountFacesWithoutWindings) {
  SKIP_WITHOUT_REALDATA();
  Open(true);
  Camera(416, 448, 300, 0, 0);  // inside the room, facing the south wall
  view->RedrawContents();
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  ASSERT_TRUE(REN_bestFace);
  EXPECT_NEAR(REN_bestFace->plane.normal[1], 1, 1e-4) << "the inner side of the south wall";
  SetBrush* wall = REN_bestBrush;
  face_s* picked = REN_bestFace;
  ASSERT_NE(wall->faces.next, picked);
  std::vector<winding_s*> kept;
  for (face_s* f = wall->faces.next; f != picked; f = f->next) kept.push_back(f->w), f->w = nullptr;
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  EXPECT_EQ(REN_bestBrush, wall);
  EXPECT_EQ(REN_bestFace, picked);
  size_t i = 0;
  for (face_s* f = wall->faces.next; f != picked; f = f->next) f->w = kept[i++];
}

// From outside the level: the north wall selected shows its outline; the south wall, hidden
// behind it, shows by wire mode: 0 not at all, 1 through everything, 2 its hidden part as brush
// outline, 3 or more not at all.
TEST_F(GLView, SelectionOutlineByWireMode) {
  SKIP_WITHOUT_REALDATA();
  const COLORREF HIDDEN = RGB(30, 200, 120);
  set.color_brushoutline = HIDDEN;
  set.color_faceoutline = RGB(255, 128, 0);
  set.outline_use_group = 0;
  set.center_knobs_3d = 0;
  Open(true);
  auto selection = [](COLORREF c) { return c == SELECTION; };
  auto hidden = [&](COLORREF c) { return c == HIDDEN; };
  Camera(416, 448, 100, 0, 0);
  view->RedrawContents();
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  SetBrush* south = REN_bestBrush;
  Camera(416, 1500, 300, 0, 0);
  EXPECT_EQ(Draw().count(selection), 0);
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  SetBrush* north = REN_bestBrush;
  ASSERT_TRUE(south && north && south != north);

  north->setSelected(true);
  set.gl_selection_wiremode = 0;
  EXPECT_GT(Draw().count(selection), 0) << "the visible wall";
  north->setSelected(false);

  south->setSelected(true);
  const struct {
    int mode;
    bool selected, hiddenPart;
  } modes[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}};
  for (const auto& m : modes) {
    set.gl_selection_wiremode = m.mode;
    Picture p = Draw();
    EXPECT_EQ(p.count(selection) > 0, m.selected) << "wire mode " << m.mode;
    EXPECT_EQ(p.count(hidden) > 0, m.hiddenPart) << "wire mode " << m.mode;
  }
  south->setSelected(false);
}

// The selection is drawn over the brush outlines: seen from outside, every pixel the selected
// north wall shows in the selection colour without outlines keeps that colour with them, in
// flat and textured drawing, each wire mode that draws it and each selection line width. In
// the wire mode that draws no selection the wall shows no outline.
TEST_F(GLView, TheSelectionCoversTheOutlinesOfItsBrush) {
  SKIP_WITHOUT_REALDATA();
  set.color_brushoutline = OUTLINE;
  set.outline_use_group = 0;
  set.center_knobs_3d = 0;
  Open(true);
  SetBrush* north = NorthWallFromOutside();
  ASSERT_TRUE(north);
  north->current_face = nullptr;  // no current face outlined over the rest
  north->setSelected(true);
  for (int drawmode = 1; drawmode <= 2; drawmode++)
    for (int wire = 0; wire <= 2; wire++)
      for (int thickness = 1; thickness <= 2; thickness++) {
        SCOPED_TRACE("drawing mode " + std::to_string(drawmode) + ", wire mode " + std::to_string(wire) +
                     ", width " + std::to_string(thickness));
        set.drawmode = drawmode;
        set.gl_selection_wiremode = wire;
        set.selection_thickness = thickness;
        set.outline = 0;
        Picture bare = Draw();
        set.outline = 1;
        Picture outlined = Draw();
        int selected = 0, lost = 0;
        for (int y = 0; y < bare.h; y++)
          for (int x = 0; x < bare.w; x++) {
            if (bare.at(x, y) != SELECTION) continue;
            selected++;
            lost += outlined.at(x, y) != SELECTION;
          }
        EXPECT_GT(selected, 100);
        EXPECT_EQ(lost, 0);
        EXPECT_GT(outlined.count([&](COLORREF c) { return c == OUTLINE; }), 0);
      }
  // Wire mode 3 draws no selection: the selected wall loses its outlines instead.
  set.gl_selection_wiremode = 3;
  set.selection_thickness = 1;
  auto outlines = [&] { return Draw().count([&](COLORREF c) { return c == OUTLINE; }); };
  int selectedOutlines = outlines();
  north->setSelected(false);
  EXPECT_LT(selectedOutlines, outlines());
}

// The brush outlines about a corner of the ceiling slab (x and y from 64, z 576 to 640): seen from
// above, from inside the slab, and from just over its top, where the near plane cuts the top
// away; each time the edges along x = 64 and y = 64 nearest the eye show, whether their faces
// turn towards the eye or away from it.
TEST_F(GLView, BrushOutlinesShowFromOutsideInsideAndThroughTheNearPlane) {
  SKIP_WITHOUT_REALDATA();
  OpenOutlined();
  const struct {
    const char* where;
    float z, pitch;
  } cameras[] = {{"above", 700, -1.5f}, {"inside", 608, 1.5f}, {"against the top", 640.5f, -1.5f}};
  for (const auto& c : cameras) {
    Camera(80, 80, c.z, c.pitch, 0);
    EXPECT_GT(Draw().count([&](COLORREF p) { return p == OUTLINE; }), 20) << c.where;
  }
}

// A brush's outline draws each edge it shares between two faces once, and still every edge: the
// lines of all the map's outlines, without depth, cover the pixels that every face's own loop
// covers, from outside the level, inside it and close to a wall. A line drawn one way only may
// leave out its last pixel, at a corner: a few of those, no edge.
TEST_F(GLView, OutlinesDrawEachSharedEdgeOnceWithTheLinesOfEveryFace) {
  SKIP_WITHOUT_REALDATA();
  OpenOutlined();
  auto lines = [&](const std::function<void(SetBrush*)>& outline) {
    view->RedrawContents();
    EXPECT_TRUE(view->MakeCurrent());
    glPushMatrix();
    b_glSetMatrix(doc);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    for (Entity* e = doc->entities.next; e != &doc->entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) outline(b);
    glBatchFlush();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glFinish();
    Picture p;
    p.w = EditSize.cx, p.h = EditSize.cy;
    p.rgb.resize((size_t)p.w * p.h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.w, p.h, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return p;
  };
  const struct {
    const char* where;
    float x, y, z, pitch, yaw;
  } cameras[] = {{"outside", 416, 1500, 300, 0, 0}, {"inside", 416, 448, 100, 0.3f, 0.5f},
                 {"close to a wall", 80, 80, 608, 1.5f, 0}};
  for (const auto& c : cameras) {
    Camera(c.x, c.y, c.z, c.pitch, c.yaw);
    // The faces turned away from the eye are left out where the faces towards it hide their edges.
    Picture once = lines([](SetBrush* b) { b->glCameraRenderSelfOutline(true); });
    Picture every = lines([](SetBrush* b) {
      glBatchColor(GetRValue(OUTLINE), GetGValue(OUTLINE), GetBValue(OUTLINE));
      bool cull = glBackEdgesHidden(b);
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
        if (f->w && !(cull && glFacesAway(f))) glBatchOutline(f->w);
    });
    int drawn = 0, missing = 0;
    for (int y = 0; y < once.h; y++)
      for (int x = 0; x < once.w; x++) {
        bool inEvery = every.at(x, y) == OUTLINE;
        drawn += inEvery;
        missing += inEvery && once.at(x, y) != OUTLINE;
      }
    EXPECT_GT(drawn, 100) << c.where;
    EXPECT_LE(missing, drawn / 200) << c.where;
  }
}

// The edge knobs of the selection: hovering the knob of the first edge of the first face finds
// it; a click there starts an edge drag along that edge with its undo record.
TEST_F(GLView, EdgeKnobUnderThePointer) {
  SKIP_WITHOUT_REALDATA();
  Open(true);
  const float eye[3] = {416, 700, 300};
  Camera(eye[0], eye[1], eye[2], 0, 0);
  view->RedrawContents();
  view->getRenBrush(EditSize.cx / 2, EditSize.cy / 2);
  SetBrush* wall = REN_bestBrush;
  ASSERT_TRUE(wall);
  EXPECT_FALSE(view->glPointOnEdgeKnob(EditSize.cx / 2, EditSize.cy / 2)) << "nothing selected";
  wall->setSelected(true);
  doc->current_entity = wall->parent;  // as selecting the wall makes it
  face_s* first = wall->faces.next;
  ASSERT_TRUE(first->w);
  // Its first knob joins the last point and the first.
  // Copies: starting the drag builds the windings again.
  float a[3], b[3];
  for (int k = 0; k < 3; k++) a[k] = first->w->points[first->w->numpoints - 1][k], b[k] = first->w->points[0][k];
  float mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
  float viewDir[3], right[3], up[3];
  glCameraBasis(0, 0, viewDir, right, up);
  float d[3] = {mid[0] - eye[0], mid[1] - eye[1], mid[2] - eye[2]};
  float z = DotProduct(d, viewDir);
  ASSERT_GT(z, 1);
  double focal = (EditSize.cy / 2.0) / std::tan(set.fov * 3.14159265358979 / 360);
  int x = (int)std::lround(EditSize.cx / 2.0 + DotProduct(d, right) / z * focal);
  int y = (int)std::lround(EditSize.cy / 2.0 - DotProduct(d, up) / z * focal);
  ASSERT_TRUE(x >= 0 && x < EditSize.cx && y >= 0 && y < EditSize.cy);
  EXPECT_TRUE(view->glPointOnEdgeKnob(x, y));
  EXPECT_FALSE(view->glPointOnEdgeKnob(3, 3));
  ASSERT_TRUE(view->glClickOnEdgeKnob(x, y));
  EXPECT_GT(multicontrolpoints, 0);
  float length = std::sqrt(DotProduct(edgeNormal, edgeNormal));
  EXPECT_NEAR(length, 1, 1e-5);
  float edge[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  EXPECT_NEAR(DotProduct(edge, edgeNormal), std::sqrt(DotProduct(edge, edge)), 1e-2) << "along point a to b";
  wall->setSelected(false);
}

// Sky faces let the sky box through where they are; without a box they draw as textured faces.
TEST_F(GLView, SkyShowsThroughTheStencil) {
  SKIP_WITHOUT_REALDATA();
  TempProgramDir home;
  for (const char* suffix : {"up", "dn", "rt", "lf", "ft", "bk"})
    WriteFileBytes(home.file(std::string("unit1_") + suffix + ".tga"), SolidTga(4, 4, 255, 255, 255));
  Open(true);
  snprintf(set.gl_skybox_path, sizeof set.gl_skybox_path, "%s", home.dir().c_str());
  snprintf(set.gl_skybox_name, sizeof set.gl_skybox_name, "%s", "unit1");
  set.gl_skybox_auto = 0;
  Camera(416, 448, 100, 0.3f, 0);  // the sky walls and ceiling, and a strip of floor
  const COLORREF TINT = RGB(255, 225, 255);
  EXPECT_EQ(Draw().count([&](COLORREF c) { return Near(c, TINT); }), 0);

  set.gl_skybox = 1;
  glReloadSkybox();
  ASSERT_TRUE(set.skybox_loaded);
  for (unsigned name : skynames) EXPECT_NE(name, 0u);
  Picture p = Draw();
  int sky = p.count([&](COLORREF c) { return Near(c, TINT); });
  EXPECT_GT(sky, p.w * p.h / 2) << "the walls are sky";
  EXPECT_TRUE(Near(p.at(p.w / 2, 3), TINT));
  EXPECT_STREQ(set.gl_skybox_name, "unit1");

  // The map's own sky name is used and becomes the setting; an empty one gives unit1_. A name
  // with a path is refused, loads nothing and leaves the setting as it was.
  set.gl_skybox_auto = 1;
  doc->findWorldSpawn()->setKey("sky", "unit1_");
  glReloadSkybox();
  EXPECT_TRUE(set.skybox_loaded);
  EXPECT_STREQ(skyboxLoads.name, "unit1_");
  EXPECT_STREQ(set.gl_skybox_name, "unit1_");
  snprintf(set.gl_skybox_name, sizeof set.gl_skybox_name, "%s", "unit1");
  doc->findWorldSpawn()->setKey("sky", "");
  glReloadSkybox();
  EXPECT_TRUE(set.skybox_loaded);
  EXPECT_STREQ(set.gl_skybox_name, "unit1_");
  doc->findWorldSpawn()->setKey("sky", "../unit1");
  glReloadSkybox();
  EXPECT_FALSE(set.skybox_loaded);
  EXPECT_STREQ(set.gl_skybox_name, "unit1_");
  doc->findWorldSpawn()->setKey("sky", "nothing");
  glReloadSkybox();
  EXPECT_FALSE(set.skybox_loaded) << "no face loaded: not loaded";
  glUnloadSkybox();
}

TEST_F(GLView, UnknownTextureModeFallsBackToAValidFilter) {
  const struct {
    int value, min, mag;
    bool valid;
  } cases[] = {
      {0x2600, 0x2600, 0x2600, true}, {0x2700, 0x2700, 0x2600, true}, {0x2702, 0x2702, 0x2600, true},
      {0x2601, 0x2601, 0x2601, true}, {0x2701, 0x2701, 0x2601, true}, {0x2703, 0x2703, 0x2601, true},
      {0, 0x2700, 0x2600, false},     {12345, 0x2700, 0x2600, false},
  };
  for (const auto& c : cases) {
    int min = -1, mag = -1;
    EXPECT_EQ(glTextureFilters(c.value, &min, &mag), c.valid) << std::hex << c.value;
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(mag, c.mag);
  }
  SKIP_WITHOUT_REALDATA();
  Open(true);
  snprintf(set.gl_texturemode, sizeof set.gl_texturemode, "%s", "GL_FASTEST_PLEASE");
  GLuint id = 0;
  glGenTextures(1, &id);
  unsigned char texels[12] = {};
  while (glGetError() != GL_NO_ERROR) {}
  glAddTexture((int)id, 2, 2, (unsigned*)texels, 0, GL_REPEAT);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  GLint filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_NEAREST_MIPMAP_NEAREST);
  glDeleteTextures(1, &id);
}

// A minimised view (height 0) skips its frames instead of dividing by the height.
TEST_F(GLView, ZeroHeightSkipsTheFrame) {
  SKIP_WITHOUT_REALDATA();
  Open(true);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << "after open";
  view->RedrawContents();
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << "after a frame";
  SendMessageA(view->hwnd, WM_SIZE, 0, MAKELPARAM(200, 0));
  view->RedrawContents();
  view->getRenBrush(10, 0);
  EXPECT_EQ(REN_bestBrush, nullptr);
  SendMessageA(view->hwnd, WM_SIZE, 0, MAKELPARAM(280, 180));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The orientation control under posted mouse messages: a FOV drag begun in the strip while the
// yaw dial is shown changes the field of view only, however the pointer moves.
TEST_F(GLView, FovDragFromTheStripLeavesTheYawAlone) {
  SKIP_WITHOUT_REALDATA();
  Open(true);
  set.angle_control = 1;
  set.steps_per_turn = 16;
  doc->camera_angles[0][2] = 0.25f;
  int W = EditSize.cx;
  SendMessageA(view->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(W - 15, 60));
  EXPECT_EQ(view->currentAction, EW_ORIENTATION_DRAG);
  EXPECT_EQ(set.fov, 60);
  SendMessageA(view->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(W - 45, 20));  // over the dial
  EXPECT_FLOAT_EQ(doc->camera_angles[0][2], 0.25f);
  EXPECT_EQ(set.fov, 16);
  SendMessageA(view->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(W - 45, 20));
  EXPECT_EQ(view->currentAction, 0);

  // On the dial: yaw to the nearest step; its centre belongs to the bindings; the right button
  // cycles the control.
  SendMessageA(view->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(W - 25, 5));
  EXPECT_NEAR(doc->camera_angles[0][2], 3.14159265f / 2, 1e-5);
  SendMessageA(view->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(W - 25, 5));
  doc->camera_angles[0][2] = 0.25f;
  SendMessageA(view->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(W - 25, 25));
  EXPECT_EQ(view->currentAction, 0);
  EXPECT_FLOAT_EQ(doc->camera_angles[0][2], 0.25f);
  SendMessageA(view->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(W - 25, 25));
  const int cycle[][2] = {{1, 2}, {2, 3}, {3, 1}};
  for (const auto& c : cycle) {
    set.angle_control = c[0];
    SendMessageA(view->hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(W - 50, 10));
    SendMessageA(view->hwnd, WM_RBUTTONUP, 0, MAKELPARAM(W - 50, 10));
    EXPECT_EQ(set.angle_control, c[1]);
  }
  // The control is drawn over the picture: the FOV strip's dark blue triangle.
  set.angle_control = 3;
  set.fov = 90;
  Picture p = Draw();
  EXPECT_EQ(p.at(W - 19, 60), RGB(0, 0, 175));
}

// gl_present names the path when the view is made: 1 draws into the window itself; 2 draws off
// screen and copies each frame into the window through GDI, where the window's own pixels then
// hold the OpenGL picture the right way up.
TEST_F(GLView, PresentSettingChoosesTheCopyIntoTheWindow) {
  SKIP_WITHOUT_REALDATA();
  const struct {
    int setting;
    bool copy;
  } cases[] = {{GL_PRESENT_DIRECT, false}, {GL_PRESENT_COPY, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    set.gl_present = c.setting;
    Open(true);
    EXPECT_EQ(view->glCopy, c.copy);
    Camera(416, 1500, 300, 0, 0);
    Picture p = Draw();
    if (c.copy) {
      HDC dc = GetDC(view->hwnd);
      HDC mem = CreateCompatibleDC(dc);
      HBITMAP bmp = CreateCompatibleBitmap(dc, p.w, p.h);
      HGDIOBJ old = SelectObject(mem, bmp);
      BitBlt(mem, 0, 0, p.w, p.h, dc, 0, 0, SRCCOPY);
      int same = 0, green = 0;
      for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
          same += Near(GetPixel(mem, x, y), p.at(x, y));
          green += GetGValue(p.at(x, y)) > 0 && GetRValue(p.at(x, y)) == 0;
        }
      SelectObject(mem, old);
      DeleteObject(bmp);
      DeleteDC(mem);
      ReleaseDC(view->hwnd, dc);
      EXPECT_GT(green, p.w * p.h / 10) << "the copy must have a picture to show";
      EXPECT_GT(same, p.w * p.h * 99 / 100) << "the window shows the frame";
    }
    Close();
  }
}
