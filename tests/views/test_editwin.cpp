// test_editwin.cpp -- the 3D view in software mode: sizes, buffers, the picture of a map read back, commands.
#include "toolkit_fixture.h"
#include "views/editwin.h"
#include "views/render.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "textures/texture.h"
#include "docfixture.h"
#include "renderrig.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

TEST(EditSizes, CalcBltRects) {
  int saved = set.map_open;
  set.map_open = 1;
  const struct {
    int cx, cy, rw, rh;
    RECT dst, src;
  } cases[] = {
      {400, 300, 320, 200, {0, 0, 400, 300}, {0, 0, 320, 200}},
      {400, 300, 0, 200, {0, 0, 100, 100}, {0, 0, 100, 100}},
      {400, 0, 320, 200, {0, 0, 100, 100}, {0, 0, 100, 100}},
      {0, 300, 320, 200, {0, 0, 100, 100}, {0, 0, 100, 100}},
  };
  for (const auto& c : cases) {
    RECT dst = {}, src = {};
    CalcBltRects(c.cx, c.cy, c.rw, c.rh, &dst, &src);
    EXPECT_TRUE(SameRect(c.dst, dst)) << c.cx << " " << c.cy << " " << c.rw << " " << c.rh;
    EXPECT_TRUE(SameRect(c.src, src)) << c.cx << " " << c.cy << " " << c.rw << " " << c.rh;
  }
  set.map_open = 0;
  RECT dst = {1, 2, 3, 4}, src = {5, 6, 7, 8};
  CalcBltRects(400, 300, 320, 200, &dst, &src);
  EXPECT_TRUE(SameRect(RECT{1, 2, 3, 4}, dst));
  EXPECT_TRUE(SameRect(RECT{5, 6, 7, 8}, src));
  set.map_open = saved;
}

TEST(EditSizes, AutoRenderSize) {
  const struct {
    int cx, cy, w, h;
  } cases[] = {{400, 300, 404, 304}, {401, 299, 404, 300}, {1300, 1100, 1280, 1024}, {0, 0, 4, 4}, {3, 1, 4, 4}};
  for (const auto& c : cases) {
    int w, h;
    AutoRenderSize(c.cx, c.cy, &w, &h);
    EXPECT_EQ(w, c.w) << c.cx;
    EXPECT_EQ(h, c.h) << c.cy;
  }
}

// A map with one box brush in front of the first camera, its faces textured with 2 x 2 texels,
// in a 3D view of the test frame. The palette shows index k as red k, green 255 - k.
class EditView : public ::testing::Test {
protected:
  void SetUp() override {
    document = std::make_unique<TestDocument>(GAME_QUAKE);
    set.map_count = 1;
    UseCaptionMetrics();
    set.gl_mode = 0;
    set.sin_mode = 0;
    set.render_auto = 0;
    set.render_width = 160, set.render_height = 120;
    set.drawmode = 2;
    set.outline = 0;
    set.facelighting = 0;
    set.show_3d_grid = 0;
    set.ghosts_3d = 0;
    set.fov = 90;
    for (int k = 0; k < 256; k++) set.palette_quad[k] = rgbquad_t{0, (uint8_t)(255 - k), (uint8_t)k, 0};
    frame = std::make_unique<TestFrame>();
    doc = document->New();
    doc->current_camera = 0;
    memset(doc->cameras, 0, sizeof(doc->cameras));
    memset(doc->camera_angles, 0, sizeof(doc->camera_angles));
    const float mins[3] = {-64, -200, -64}, maxs[3] = {64, -100, 64};
    brush = TexturedBox(doc->world, mins, maxs, texels, 2);
    brush->setDrawable();
    view = new TEditWindow(frame->clientHwnd(), "test");
    view->x = 10, view->y = 10, view->width = 300, view->height = 220;
    ASSERT_TRUE(view->Create(true));
    PumpMessages();
  }
  void TearDown() override {
    set.map_open = 0;
    delete view;
    frame.reset();
    document.reset();
  }

  // A pixel of the 3D view's finished picture, read from its memory bitmap.
  COLORREF Picture(int x, int y) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = EditSize.cx;
    info.bmiHeader.biHeight = -EditSize.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels((size_t)EditSize.cx * EditSize.cy);
    SelectObject(view->memDC, view->oldBitmap);
    GetDIBits(view->memDC, view->memBitmap, 0, EditSize.cy, pixels.data(), &info, DIB_RGB_COLORS);
    SelectObject(view->memDC, view->memBitmap);
    uint32_t p = pixels[(size_t)y * EditSize.cx + x];
    return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
  }

  static COLORREF Entry(int k) { return RGB(k, 255 - k, 0); }

  unsigned char texels[4] = {10, 11, 12, 13};
  std::unique_ptr<TestDocument> document;
  std::unique_ptr<TestFrame> frame;
  map* doc = nullptr;
  SetBrush* brush = nullptr;
  TEditWindow* view = nullptr;
};

TEST_F(EditView, TexturedPixelsWhereFacesAreAndTheClearColourElsewhere) {
  view->RedrawContents();
  int cx = EditSize.cx, cy = EditSize.cy;
  ASSERT_GT(cx, 100);
  COLORREF centre = Picture(cx / 2, cy / 3 + 5);
  bool textured = false;
  for (int k = 10; k <= 13; k++) textured |= centre == Entry(k);
  EXPECT_TRUE(textured) << std::hex << centre;
  EXPECT_EQ(Picture(1, 1), Entry(0));            // no texture store: clear index 0
  EXPECT_EQ(Picture(cx - 2, cy - 2), Entry(0));
  EXPECT_EQ(brushCount, 1);

  // Flat mode shows the texture's flat index.
  set.drawmode = 1;
  view->RedrawContents();
  EXPECT_EQ(Picture(cx / 2, cy / 3 + 5), Entry(40));
}

TEST_F(EditView, RenderSizeChangesRebuildTheBuffers) {
  // A size set behind the view's back, with a width that is no multiple of 4.
  const struct {
    int w, h;
  } sizes[] = {{101, 77}, {640, 480}, {1, 1}, {5000, 9000}, {0, -3}};
  for (const auto& s : sizes) {
    set.render_width = s.w, set.render_height = s.h;
    view->RedrawContents();
    EXPECT_GE(view->bufferWidth, std::min(std::max(s.w, 1), RENDER_MAX_WIDTH));
    EXPECT_GE(view->bufferHeight, std::min(std::max(s.h, 1), RENDER_MAX_HEIGHT));
  }
  set.render_width = 101, set.render_height = 77;
  view->RedrawContents();
  bool textured = false;
  for (int k = 10; k <= 13; k++) textured |= Picture(EditSize.cx / 2, EditSize.cy / 3 + 5) == Entry(k);
  EXPECT_TRUE(textured);
}

TEST_F(EditView, SyncAutoRenderSizesFromTheWindowOnce) {
  set.render_auto = 1;
  render_auto_synced = 0;
  view->RedrawContents();
  int w, h;
  AutoRenderSize(EditSize.cx, EditSize.cy, &w, &h);
  EXPECT_EQ(set.render_width, w);
  EXPECT_EQ(set.render_height, h);
  EXPECT_EQ(view->bufferWidth, RENDER_MAX_WIDTH);
  EXPECT_EQ(view->bufferHeight, RENDER_MAX_HEIGHT);
  EXPECT_EQ(render_auto_synced, 1);
  float* before = view->zbuffer;
  view->RedrawContents();
  EXPECT_EQ(view->zbuffer, before);  // synchronised: not made again
}

TEST_F(EditView, SelectionLayerAndMinimisedWindow) {
  view->RedrawContents();
  COLORREF drawn = Picture(EditSize.cx / 2, EditSize.cy / 3 + 5);
  // Selected, the brush is drawn over the saved picture of the rest (here: nothing).
  brush->setSelected(true);
  view->UpdateSelected();
  EXPECT_EQ(Picture(EditSize.cx / 2, EditSize.cy / 3 + 5), drawn);
  brush->setSelected(false);
  // A zero height never divides: nothing is drawn and nothing fails.
  SendMessageA(view->hwnd, WM_SIZE, 0, MAKELPARAM(200, 0));
  view->RedrawContents();
  view->UpdateSelected();
  SendMessageA(view->hwnd, WM_SIZE, 0, MAKELPARAM(280, 180));
}

TEST_F(EditView, CaptionCommands) {
  set.angle_control = 0;
  SendMessageA(view->hwnd, WM_COMMAND, EW_PITCH_CONTROL, 0);
  EXPECT_EQ(set.angle_control, 2);
  int connections = set.connections_3d;
  SendMessageA(view->hwnd, WM_COMMAND, EW_CONNECTIONS, 0);
  EXPECT_EQ(set.connections_3d, !connections);
  int knobs = set.center_knobs_3d;
  SendMessageA(view->hwnd, WM_COMMAND, EW_EDGE_KNOBS, 0);
  EXPECT_EQ(set.center_knobs_3d, !knobs);
  SendMessageA(view->hwnd, WM_COMMAND, 2430, 0);
  EXPECT_EQ(view->forcedMode, 2430);
  SendMessageA(view->hwnd, WM_COMMAND, 2426, 0);
  EXPECT_EQ(view->forcedMode, 0);
  EXPECT_FALSE(view->CanClose());
  char title[300];
  GetWindowTextA(view->hwnd, title, sizeof(title));
  EXPECT_EQ(std::string(title).substr(0, 5), "[3D -");
}

// Each frame names the map it draws in the title; a title that stands is not set again, and one
// for a new name is.
TEST_F(EditView, TitleNamesTheMapItDraws) {
  auto title = [&] {
    char text[300];
    GetWindowTextA(view->hwnd, text, sizeof(text));
    return std::string(text);
  };
  for (const char* name : {"first.map", "first.map", "second.map"}) {
    snprintf(doc->name, sizeof doc->name, "%s", name);
    view->RedrawContents();
    EXPECT_EQ(title(), std::string("[3D - ") + name + "]");
  }
}

TEST_F(EditView, TimeRefreshTurnsTheCurrentCameraAndLeavesItsYaw) {
  doc->current_camera = 2;
  doc->camera_angles[2][2] = 0.5f;
  ScriptedPrompts prompts;
  SendMessageA(view->hwnd, WM_COMMAND, EW_TIME_REFRESH, 0);
  EXPECT_FLOAT_EQ(doc->camera_angles[2][2], 0.5f);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].caption, "Frame Timing");
  EXPECT_EQ(prompts.boxes[0].text.substr(0, 6), "Total ");
  EXPECT_NE(prompts.boxes[0].text.find("\tRender "), std::string::npos);
}

// A real map read from its file: from its player start the view shows its faces.
TEST_F(EditView, RealMapShowsItsFacesFromThePlayerStart) {
  SKIP_WITHOUT_REALDATA();
  ScriptedPrompts answers;  // a missing wad takes its default answer
  ScriptedFiles none({""});
  map* real = new map;
  document->Show(real);
  qtexture_s flat = {};
  flat.width = flat.height = 2;
  flat.pixels = texels;
  flat.flat_index = 40;
  ASSERT_TRUE(real->readMapFile(RealDataPath("maps/alignment.map").c_str()));
  int brushes = 0;
  for (Entity* e = real->entities.next; e != &real->entities; e = e->next) {
    if (!strcmp(e->valueForQKey("classname"), "info_player_start")) e->getVector(real->cameras[0], "origin");
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next, brushes++) {
      b->setDrawable();
      // No texture store here: every face gets one flat-coloured record.
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) f->qtexture = &flat;
    }
  }
  real->current_camera = 0;
  memset(real->camera_angles, 0, sizeof(real->camera_angles));
  set.drawmode = 1;
  view->RedrawContents();
  EXPECT_GT(brushCount, 0);
  EXPECT_LE(brushCount, brushes);
  int cx = EditSize.cx, cy = EditSize.cy, drawn = 0;
  for (int y = 0; y < cy; y += 4)
    for (int x = 0; x < cx; x += 4) drawn += Picture(x, y) == Entry(40);
  EXPECT_GT(drawn, (cx / 4) * (cy / 4) / 2) << "faces cover most of the view from inside the level";
  for (Entity* e = real->entities.next; e != &real->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) f->qtexture = nullptr;
  document->Show(doc);
  delete real;
}

// The clip points over the software picture: a circle in the current or the other fill where a
// point projects; a point behind the camera, whose projection mirrors it onto the screen, is not
// marked.
TEST_F(EditView, ClipPointsMarkedWhereTheyProject) {
  const COLORREF CURFILL = RGB(255, 0, 255), OTHERFILL = RGB(0, 0, 255);
  set.color_currentclipface = CURFILL;
  set.color_otherclipface = OTHERFILL;
  set.color_clipborder = RGB(1, 2, 3);
  Clipper& c = doc->clipper;
  float pts[3][3] = {{0, -90, 0}, {24, -90, 8}, {-60, 300, 40}};
  memcpy(c.points, pts, sizeof pts);
  c.num_points = 3;
  c.current_point = 1;
  view->RedrawContents();
  POINT at[3];
  for (int i = 0; i < 3; i++) REN_PointToScreen(pts[i], &at[i]);
  ASSERT_GE(at[0].x, 3);
  ASSERT_NE(at[0].x, at[1].x);
  EXPECT_EQ(Picture(at[0].x, at[0].y), OTHERFILL);
  EXPECT_EQ(Picture(at[1].x, at[1].y), CURFILL);
  ASSERT_GE(at[2].x, 0) << "the mirrored projection of the point behind";
  ASSERT_GT(std::abs(at[2].x - at[0].x) + std::abs(at[2].y - at[0].y), 12);
  EXPECT_NE(Picture(at[2].x, at[2].y), OTHERFILL);

  // Without points the picture shows the brush there again.
  c.num_points = 0;
  view->RedrawContents();
  EXPECT_NE(Picture(at[0].x, at[0].y), OTHERFILL);
  EXPECT_NE(Picture(at[1].x, at[1].y), CURFILL);
}

// A brush moved by d units on x, as the map's translate moves the selection.
static void ShiftX(SetBrush* b, float d) {
  float kept[3] = {sb_translate[0], sb_translate[1], sb_translate[2]};
  sb_translate[0] = d, sb_translate[1] = sb_translate[2] = 0;
  b->translate();
  for (int i = 0; i < 3; i++) sb_translate[i] = kept[i];
}

// The live and saved pairs of the software view, as bytes.
static std::vector<unsigned char> Buffers(TEditWindow* v) {
  size_t pixels = (size_t)set.render_width * set.render_height, bytes = (size_t)renCamera.rowbytes * set.render_height;
  std::vector<unsigned char> all;
  auto add = [&](const void* p, size_t n) { all.insert(all.end(), (const unsigned char*)p, (const unsigned char*)p + n); };
  add(v->zbuffer, pixels * sizeof(float));
  add(v->savedZbuffer, pixels * sizeof(float));
  add(v->picbuffer, bytes);
  add(v->savedPicbuffer, bytes);
  return all;
}

// An edit of the selection alone draws only the selected brushes, over the saved picture of the
// rest, and leaves the buffers as a full frame does, the wire ghost in the saved pair included.
// The unselected brush moved behind the view's back shows that the rest was not drawn again.
TEST_F(EditView, RedrawSelectionDrawsOnlyTheSelectionOverTheSavedRest) {
  set.ghosts_3d = 1;
  SetBrush* selected = new SetBrush;
  const float mins[3] = {-16, -90, -16}, maxs[3] = {16, -80, 16};
  selected->setMins(mins, maxs);
  selected->calcWindings();
  doc->world->addObject(selected);
  selected->setParent(doc->world);
  selected->setDrawable();
  selected->setSelected(true);
  view->RedrawContents();
  EXPECT_EQ(brushCount, 2);
  ShiftX(brush, 60);
  ShiftX(selected, 8);
  view->RedrawSelection();
  EXPECT_EQ(brushCount, 1);
  std::vector<unsigned char> after = Buffers(view);
  ShiftX(brush, -60);
  view->RedrawContents();
  EXPECT_TRUE(Buffers(view) == after);
}

// A frame for another camera, mode or size, or a selection that other brushes draw towards, is
// drawn whole.
TEST_F(EditView, RedrawSelectionDrawsAFullFrameWhenTheSavedRestMayDiffer) {
  struct Case {
    const char* name;
    void (*change)(map* doc, Entity* holder);
  } cases[] = {
      {"camera moved", [](map* doc, Entity*) { doc->cameras[0][0] += 4; }},
      {"camera turned", [](map* doc, Entity*) { doc->camera_angles[0][2] += 0.1f; }},
      {"draw mode", [](map*, Entity*) { set.drawmode = 1; }},
      {"render size", [](map*, Entity*) { set.render_width = 120; }},
      {"a target's connections drawn to the selection",
       [](map*, Entity* holder) {
         set.connections_3d = 1;
         holder->setKey("targetname", "door");
       }},
  };
  Entity* holder = new Entity;
  holder->setKey("classname", "func_door");
  doc->addObject(holder);
  SetBrush* selected = new SetBrush;
  const float mins[3] = {-16, -90, -16}, maxs[3] = {16, -80, 16};
  selected->setMins(mins, maxs);
  selected->calcWindings();
  holder->addObject(selected);
  selected->setParent(holder);
  selected->setDrawable();
  selected->setSelected(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->RedrawContents();
    c.change(doc, holder);
    view->RedrawSelection();
    EXPECT_EQ(brushCount, 2);
  }
}
