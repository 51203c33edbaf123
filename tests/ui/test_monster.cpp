// test_monster.cpp -- the model browser: made by its command once, the list of classes with models,
// turning, zooming, height, frame stepping by the held right button and the skins shown in turn.
#include "ui/monster.h"
#include "app/client.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/entmodel.h"
#include "textures/texwindow.h"
#include "views/xymath.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the model browser with tiny made-up models whose skins each hold a single byte value, so
// the bytes in the rendered picture tell which skin was drawn and how much of it. The fixture
// publishes the client, texture window and class list as globals before CmMonsterWindow makes the
// browser; the tests then send messages or call methods and compare angles, zoom, frame index and
// copies of colourBuffer. The global skin moves on with the redraws, which matters wherever two
// pictures are compared. Angles are kept in radians, and kDeg converts them.
const float kDeg = (float)(XY_PI / 180.0);

// A Quake model of one triangle facing a camera that looks along +Y, in blocks FreeModel frees:
// frame f moves it by 2 f units along x; skin s has every texel s + 1.
mdl_s* NewTriangleModel(int frames, int skins) {
  mdl_s* m = new mdl_s();
  m->scale[0] = m->scale[1] = m->scale[2] = 1;
  // Vertex bytes are unsigned, so the origin centres the triangle: bytes 0 to 32 become -16 to 16
  // in x and z, and y stays 0. Byte triple (32, 0, 0) lands at (16, 0, -16).
  m->scale_origin[0] = -16, m->scale_origin[2] = -16;
  m->skinwidth = m->skinheight = 4;
  m->numskins = skins;
  m->skins = new mdl_skin_s[skins]();
  for (int s = 0; s < skins; s++) {
    m->skins[s].count = 1;
    m->skins[s].intervals = new float[1]();
    m->skins[s].images = new unsigned char*[1];
    m->skins[s].images[0] = new unsigned char[16];
    // The 16 bytes are the 4 x 4 texels. Three skins give the values 1, 2 and 3, which the tests
    // search for in the picture.
    std::memset(m->skins[s].images[0], s + 1, 16);
  }
  m->numverts = 3;
  m->stverts = new mdl_stvert_s[3]{{0, 0, 0}, {0, 4, 0}, {0, 4, 4}};
  m->numtris = 1;
  m->triangles = new mdl_triangle_s[1]{{1, {0, 1, 2}}};
  m->numframes = frames;
  m->frames = new mdl_frame_s[frames]();
  for (int f = 0; f < frames; f++) {
    mdl_frame_s& fr = m->frames[f];
    fr.count = 1;
    fr.intervals = new float[1]();
    fr.headers = new mdl_frameheader_s[1]();
    fr.verts = new mdl_vertex_s*[1];
    // The shift makes each frame's picture differ. The right-hand x, 32 + 2f, must fit a byte, so
    // f may go up to 111; the ten-frame model ends at 32 + 18 = 50.
    unsigned char dx = (unsigned char)(2 * f);
    fr.verts[0] = new mdl_vertex_s[3]{{{dx, 0, 32}, 0}, {{(unsigned char)(32 + dx), 0, 32}, 0}, {{(unsigned char)(32 + dx), 0, 0}, 0}};
  }
  return m;
}

// Builds the class through its own text parser. The two triples are the box corners, with the
// floor at 0, so the second z is the height from which the opening distance comes.
EntityClass* NewClass(const char* name, int height) {
  EntityClass* ec = new EntityClass();
  std::string text = std::string("/*QUAKED ") + name + " (1 0 0) (-16 -16 0) (16 16 " + std::to_string(height) + ")\n*/\n";
  ec->initFromText(text.c_str(), "test.qc", 1);
  return ec;
}

class MonsterBrowser : public ToolWindows {
protected:
  void SetUp() override {
    ToolWindows::SetUp();
    // The MDI client object the command makes the browser in: the test frame's own client.
    zek = std::make_unique<TZEKWindow>(frame->hwnd);
    // The handle is borrowed from the fixture's frame, which is why TearDown sets it to null
    // before this object is destroyed.
    zek->hwnd = frame->clientHwnd();
    client = zek.get();
    texWindow = &textures;
    classes = new EntityClassList();
    const struct {
      const char* name;
      // Zero frames means a class without a model. Two such classes sit among the others, so the
      // list test proves that they are skipped and that the order is kept.
      int frames, skins, height;
    } defs[] = {{"light", 0, 0, 8}, {"monster_army", 10, 3, 64}, {"info_null", 0, 0, 8}, {"monster_dog", 4, 1, 32}};
    for (const auto& d : defs) {
      EntityClass* ec = NewClass(d.name, d.height);
      if (d.frames) ec->setModel(NewTriangleModel(d.frames, d.skins));
      classes->insertEC(ec);
    }
    entity_classes_i = classes;
    // A global that survives from test to test, so it is reset here.
    skin = 0;
  }
  void TearDown() override {
    KillAllWindows = 1;
    // The browser goes first, while the classes and models it shows still exist; deleting null is
    // fine if a test never opened one.
    delete monsterWindow;
    monsterWindow = nullptr;
    KillAllWindows = 0;
    entity_classes_i = nullptr;
    delete classes;
    texWindow = nullptr;
    client = nullptr;
    zek->hwnd = nullptr;
    zek.reset();
    ToolWindows::TearDown();
  }
  TMonsterWindow* Open() {
    CmMonsterWindow();
    // Handles the messages the command left waiting. Redraws at this stage can already have moved
    // skin on, so tests must not assume it is 0 afterwards.
    PumpMessages();
    return monsterWindow;
  }
  std::string Picture() const {
    // The length is passed because the picture may hold zero bytes, at which a plain C string
    // would end.
    return std::string((const char*)monsterWindow->colourBuffer, TMonsterWindow::RENDER_WIDTH * TMonsterWindow::RENDER_HEIGHT);
  }
  int Command(int id) { return (int)SendMessageA(monsterWindow->hwnd, WM_COMMAND, id, 0); }
  void Mouse(unsigned message, int x, int y, WPARAM keys = 0) {
    SendMessageA(monsterWindow->hwnd, message, keys, MAKELPARAM(x, y));
  }
  static float Degrees(float radians) { return radians / kDeg; }

  TempProgramDir home;
  std::unique_ptr<TZEKWindow> zek;
  TTextureWindow textures;
  EntityClassList* classes = nullptr;
};

}  // namespace

TEST_F(MonsterBrowser, CommandMakesOneBrowserAndAnotherAfterItCloses) {
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->IsValid());
  EXPECT_EQ(GetParent(w->hwnd), frame->clientHwnd());
  char caption[64] = "";
  GetWindowTextA(w->hwnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Monster Browser");
  EXPECT_TRUE(IsWindowVisible(w->hwnd));
  EXPECT_FALSE(IsIconic(w->hwnd));
  EXPECT_NE(SendMessageA(w->hwnd, WM_GETICON, ICON_BIG, 0), 0) << "no icon";
  HWND first = w->hwnd;

  EXPECT_EQ(Open(), w) << "a second command keeps the open browser";
  EXPECT_EQ(w->hwnd, first);

  // This is how an MDI client is asked to close a child. Only the window dies; monsterWindow still
  // points to the object, so validity has to be asked of IsValid and not of the pointer.
  SendMessageA(frame->clientHwnd(), WM_MDIDESTROY, (WPARAM)w->hwnd, 0);
  PumpMessages();
  EXPECT_FALSE(w->IsValid()) << "closing destroys the window, the object stays";
  EXPECT_EQ(monsterWindow, w);
  // The command may put another object in place of the old one, so w is not used from here on.
  TMonsterWindow* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsValid());
}

TEST_F(MonsterBrowser, ListHoldsTheClassesWithModelsAndTheFirstIsDrawn) {
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->modelList->GetCount(), 2);
  char name[64];
  w->modelList->GetString(name, 0);
  EXPECT_STREQ(name, "monster_army");
  w->modelList->GetString(name, 1);
  EXPECT_STREQ(name, "monster_dog");
  EXPECT_EQ(w->modelList->GetSelIndex(), 0);
  EXPECT_FLOAT_EQ(w->modelDistance, 128) << "twice the first class's height";

  w->RedrawContents();
  std::string army = Picture();
  size_t drawn = 0;
  for (char c : army) drawn += c >= 1 && c <= 3;
  EXPECT_GT(drawn, 500u) << "the skin's texels where the model lies";
  // The other class: a different picture, with the frame, turn and distance kept.
  w->modelList->SetSelIndex(1);
  // Selecting in code sends no CBN_SELCHANGE, as Windows reports only the user's choices, so the
  // notification is sent by hand.
  SendMessageA(w->hwnd, WM_COMMAND, MAKEWPARAM(TMonsterWindow::ID_LIST, CBN_SELCHANGE), (LPARAM)w->modelList->hwnd);
  EXPECT_NE(Picture(), army);
  // Twice this class's height of 32 would be 64; the distance stays as the first class set it.
  EXPECT_FLOAT_EQ(w->modelDistance, 128);
}

TEST_F(MonsterBrowser, ButtonsTurnRaiseAndResetTheModel) {
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->RedrawContents();
  std::string start = Picture();

  EXPECT_EQ(Command(TMonsterWindow::ID_LEFT), 0);
  // A step is 15 degrees and the result is kept within one turn: 0 - 15 becomes 345, and below 350
  // + 15 becomes 5.
  EXPECT_NEAR(Degrees(w->modelYaw), 345, 1e-3);
  EXPECT_NE(Picture(), start);
  w->modelYaw = 350 * kDeg;
  Command(TMonsterWindow::ID_RIGHT);
  EXPECT_NEAR(Degrees(w->modelYaw), 5, 1e-3);

  Command(TMonsterWindow::ID_RESET);
  EXPECT_EQ(w->modelYaw, 0);
  // An equal picture needs an equal skin as well. Left, Right and Reset are three redraws after
  // the start picture, which bring the three skins round to the same one; another redraw in
  // between would break this check.
  EXPECT_EQ(Picture(), start);
  Command(TMonsterWindow::ID_UP);
  Command(TMonsterWindow::ID_UP);
  EXPECT_FLOAT_EQ(w->modelHeight, 10);
  EXPECT_NE(Picture(), start);
  Command(TMonsterWindow::ID_DOWN);
  EXPECT_FLOAT_EQ(w->modelHeight, 5);

  w->PUp();
  EXPECT_NEAR(Degrees(w->modelPitch), 30, 1e-3);
  w->PDown();
  // The step down from 30 lands on 0, which is stored as 360, so a level model can have either
  // pitch.
  EXPECT_NEAR(Degrees(w->modelPitch), 360, 1e-3) << "0 or less gains a full turn";
  w->RUp();
  EXPECT_NEAR(Degrees(w->modelRoll), 30, 1e-3);
}

TEST_F(MonsterBrowser, DragsTurnAndZoomPastFivePixels) {
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* what;
    WPARAM keys;
    int dx, dy;
    // Expected values after one move, with the angles in degrees. A drag must pass five pixels on
    // an axis to count; past it on both axes it rolls instead of turning or pitching, and with
    // Shift it zooms by 5.
    float yaw, pitch, roll, zoom;
  } cases[] = {
      {"five pixels", MK_LBUTTON, 5, 5, 0, 0, 0, 0},
      {"six across, one down", MK_LBUTTON, 6, 1, 345, 0, 0, 0},
      {"six back", MK_LBUTTON, -6, 0, 15, 0, 0, 0},
      {"six down", MK_LBUTTON, 1, 6, 0, 30, 0, 0},
      {"diagonal", MK_LBUTTON, 6, 6, 0, 0, 30, 0},
      {"shift down", MK_LBUTTON | MK_SHIFT, 0, 6, 0, 0, 0, 5},
      {"shift up", MK_LBUTTON | MK_SHIFT, 0, -6, 0, 0, 0, -5},
  };
  for (const Case& c : cases) {
    // Each case starts from zero, so its expected values are the effect of that single step.
    w->modelYaw = w->modelPitch = w->modelRoll = w->zoom = 0;
    Mouse(WM_LBUTTONDOWN, 100, 100, c.keys);
    EXPECT_NE(w->dragMode, 0) << c.what;
    Mouse(WM_MOUSEMOVE, 100 + c.dx, 100 + c.dy, c.keys);
    Mouse(WM_LBUTTONUP, 100 + c.dx, 100 + c.dy);
    EXPECT_EQ(w->dragMode, 0) << c.what;
    EXPECT_NEAR(Degrees(w->modelYaw), c.yaw, 1e-3) << c.what;
    EXPECT_NEAR(Degrees(w->modelPitch), c.pitch, 1e-3) << c.what;
    EXPECT_NEAR(Degrees(w->modelRoll), c.roll, 1e-3) << c.what;
    EXPECT_FLOAT_EQ(w->zoom, c.zoom) << c.what;
  }
}

TEST_F(MonsterBrowser, RightButtonStepsFramesAndWraps) {
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  // The height at which the button goes down picks the direction, so the presses are made 10
  // pixels to either side of the view's middle.
  int middle = (w->viewRect.top + w->viewRect.bottom) / 2;
  // Lower half: forward, from the last frame to frame 0.
  w->frameIndex = 8;
  Mouse(WM_RBUTTONDOWN, 50, middle + 10);
  EXPECT_EQ(w->dragMode, TMonsterWindow::DRAG_FORWARD);
  std::string before = Picture();
  // Ticks are sent directly and no messages are pumped here, so the real timer adds no steps. From
  // 8, the first tick gives 9 and the second wraps to 0, as the model has ten frames.
  SendMessageA(w->hwnd, WM_TIMER, TMonsterWindow::FRAME_TIMER, 0);
  EXPECT_EQ(w->frameIndex, 9);
  EXPECT_NE(Picture(), before) << "another frame, another picture";
  SendMessageA(w->hwnd, WM_TIMER, TMonsterWindow::FRAME_TIMER, 0);
  EXPECT_EQ(w->frameIndex, 0);
  Mouse(WM_RBUTTONUP, 50, middle + 10);
  EXPECT_EQ(w->dragMode, 0);
  SendMessageA(w->hwnd, WM_TIMER, TMonsterWindow::FRAME_TIMER, 0);
  EXPECT_EQ(w->frameIndex, 0) << "no step once the button is up";
  // Upper half: backward, from frame 0 to the last frame.
  Mouse(WM_RBUTTONDOWN, 50, middle - 10);
  EXPECT_EQ(w->dragMode, TMonsterWindow::DRAG_BACKWARD);
  SendMessageA(w->hwnd, WM_TIMER, TMonsterWindow::FRAME_TIMER, 0);
  EXPECT_EQ(w->frameIndex, 9);
  Mouse(WM_RBUTTONUP, 50, middle - 10);
}

TEST_F(MonsterBrowser, EveryRedrawShowsTheNextSkin) {
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  std::vector<int> shown;
  // Four redraws of a three-skin model include one wrap wherever the count starts, for example 2,
  // 3, 1, 2.
  for (int i = 0; i < 4; i++) {
    w->RedrawContents();
    shown.push_back(skin + 1);
  }
  // 1/3, 2/3, 3/3 and again 1/3, from wherever the opening redraws left it.
  for (int i = 1; i < 4; i++) EXPECT_EQ(shown[i], shown[i - 1] % 3 + 1) << i;
  // The picture is drawn with that skin: its texels are skin + 1.
  std::string picture = Picture();
  EXPECT_NE(picture.find((char)(skin + 1)), std::string::npos);
  for (int other = 1; other <= 3; other++) {
    if (other != skin + 1) {
      EXPECT_EQ(picture.find((char)other), std::string::npos) << other;
    }
  }
  // A class with one skin leaves it at 0.
  w->modelList->SetSelIndex(1);
  // The redraw reads the list's selection itself, so no change notification is needed here.
  w->RedrawContents();
  EXPECT_EQ(skin, 0);
}

TEST_F(MonsterBrowser, NarrowWindowKeepsAnEmptyView) {
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  SendMessageA(w->hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(20, 200));
  EXPECT_EQ(w->viewRect.left, 15);
  // With 20 pixels the right edge would fall left of the left one; it is held at 15, so the view
  // is empty and not inverted. Its bottom is 200 - 30.
  EXPECT_EQ(w->viewRect.right, 15);
  EXPECT_EQ(w->viewRect.bottom, 170);
  RECT r;
  GetWindowRect(w->leftButton->hwnd, &r);
  MapWindowPoints(nullptr, w->hwnd, (POINT*)&r, 2);
  EXPECT_EQ(r.left, 0) << "narrower than 79: the buttons start at the left";
  EXPECT_EQ(r.top, 185);
}

namespace {

// The client area of a window as drawn: red in the low byte of each value, rows top first.
std::vector<COLORREF> ClientPixels(HWND hwnd, int* w, int* h) {
  RECT r;
  GetClientRect(hwnd, &r);
  *w = r.right, *h = r.bottom;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  // The negative height makes a top-down bitmap, so row 0 is the top row and y * width + x finds a
  // pixel.
  bi.bmiHeader.biWidth = *w, bi.bmiHeader.biHeight = -*h;
  bi.bmiHeader.biPlanes = 1, bi.bmiHeader.biBitCount = 32, bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = GetDC(hwnd);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, *w, *h, dc, 0, 0, SRCCOPY);
  // GDI may still hold the copy in its batch, so it is flushed before the bits are read through
  // the pointer.
  GdiFlush();
  std::vector<COLORREF> out((size_t)*w * *h);
  const unsigned char* p = (const unsigned char*)bits;
  // Each 32-bit pixel is stored blue, green, red and an unused byte, so red is at offset 2.
  for (size_t i = 0; i < out.size(); i++) out[i] = RGB(p[4 * i + 2], p[4 * i + 1], p[4 * i]);
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(hwnd, dc);
  return out;
}

}  // namespace

TEST_F(MonsterBrowser, PictureIsStretchedIntoTheViewInThePaletteColours) {
  // Skin texels 1 to 3 in three plain colours; the rest of the palette black.
  std::memset(set.palette_quad, 0, sizeof set.palette_quad);
  const COLORREF skins[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (int i = 0; i < 3; i++) {
    // The entry is i + 1 because skin i's texels have that value.
    set.palette_quad[i + 1].rgbRed = GetRValue(skins[i]);
    set.palette_quad[i + 1].rgbGreen = GetGValue(skins[i]);
    set.palette_quad[i + 1].rgbBlue = GetBValue(skins[i]);
  }
  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->RedrawContents();
  int cw, ch;
  std::vector<COLORREF> px = ClientPixels(w->hwnd, &cw, &ch);
  ASSERT_GT(cw, 40);
  ASSERT_GT(ch, 60);
  COLORREF shown = skins[skin];
  int inside = 0, outside = 0;
  for (int y = 0; y < ch; y++)
    for (int x = 0; x < cw; x++) {
      // The right and bottom edges are outside the view, as Windows rectangles have it.
      bool inView = x >= w->viewRect.left && x < w->viewRect.right && y >= w->viewRect.top && y < w->viewRect.bottom;
      if (px[(size_t)y * cw + x] == shown) (inView ? inside : outside)++;
    }
  EXPECT_GT(inside, 100) << "the model in the skin's colour inside the view";
  EXPECT_EQ(outside, 0);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The row of buttons is 79 wide and centred, reaching about 40 pixels to each side, so 45 left
  // of the middle is bare face.
  EXPECT_EQ(px[(size_t)(ch - 1) * cw + cw / 2 - 45], face) << "below the view";
  EXPECT_EQ(px[(size_t)(ch / 2) * cw + cw - 2], face) << "right of the view";
}

TEST_F(MonsterBrowser, Quake2ModelIsDrawnWithItsClassSkinImage) {
  // One triangle facing the camera in a single frame, its vertex bytes as the Quake model's.
  dmdl_s* q2 = new dmdl_s();
  q2->num_frames = 1;
  // A frame is a 40-byte header, six floats for scale and origin and a 16-byte name, followed by
  // four bytes for each of the three vertices.
  q2->framesize = 40 + 12;
  q2->frames = new unsigned char[q2->framesize]();
  const float head[6] = {1, 1, 1, -16, 0, -16};
  std::memcpy(q2->frames, head, sizeof head);
  const unsigned char verts[9] = {0, 0, 32, 32, 0, 32, 32, 0, 0};
  // Only the three position bytes are copied; the fourth, the light normal's index, stays 0.
  for (int v = 0; v < 3; v++) std::memcpy(q2->frames + 40 + 4 * v, verts + 3 * v, 3);
  // A positive count opens a strip. Each vertex then takes s and t as raw float bits and its
  // index, and a final 0 ends the list: 1 + 3 * 3 + 1 = 11 ints.
  std::vector<int> cmds = {3};
  for (int v = 0; v < 3; v++) {
    float st[2] = {(float)v, (float)v};
    int bits[2];
    std::memcpy(bits, st, sizeof bits);
    cmds.insert(cmds.end(), {bits[0], bits[1], v});
  }
  cmds.push_back(0);
  q2->num_glcmds = (int)cmds.size();
  q2->glcmds = new int[cmds.size()];
  std::memcpy(q2->glcmds, cmds.data(), cmds.size() * sizeof(int));
  q2->skin_scale_s = q2->skin_scale_t = 1;
  q2->num_skins = 1;
  EntityClass* ec = NewClass("monster_q2", 64);
  ec->setModelQ2(q2);
  ec->skin = new dskindata_s{4, 4, new unsigned char[16]};
  // The value 6 lies outside the other models' 1 to 3, so these texels can only come from this
  // class's image.
  std::memset(ec->skin->pixels, 6, 16);
  classes->insertEC(ec);

  TMonsterWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->modelList->GetCount(), 3);
  w->modelList->SetSelIndex(2);
  w->RedrawContents();
  std::string picture = Picture();
  size_t drawn = 0;
  for (char c : picture) drawn += c == 6;
  EXPECT_GT(drawn, 500u) << "the class's skin image where the model lies";
  EXPECT_EQ(skin, 0) << "one skin";
  // The height moves the picture; frames wrap at the one frame.
  w->frameIndex = 3;
  // The command also redraws, which brings the out-of-range frame 3 back to 0. With one frame and
  // one skin, only the new height can change the picture.
  Command(TMonsterWindow::ID_UP);
  EXPECT_EQ(w->frameIndex, 0);
  EXPECT_NE(Picture(), picture);
}
