// test_surface.cpp -- the surface window under Wine: the spin step table through its buttons, the repeat that stops
// however the press ends, flag and contents masks from the boxes onto the selection, the .wal
// patch that changes only the attribute bytes and stays inside the texture folder, and typed
// fractional shifts and rotations applied to a face and saved.
#include "app/zekresp_catalogue.h"
#include "core/keys.h"
#include "app/frame.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/face.h"
#include "model/setbrush.h"
#include "planviewtest.h"
#include "testsupport.h"
#include "textures/texwindow.h"
#include "toolkit_fixture.h"
#include "ui/surface.h"
#include "ui/surfacefields.h"
#include "toolkit/wstatus.h"
#include <gtest/gtest.h>
#include <direct.h>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

class SurfaceTest : public ::testing::Test {
protected:
  void SetUp() override { Make(GAME_QUAKE2); }
  void Make(game_id_t game) {
    surfaceWindow = nullptr;
    delete owned;
    owned = nullptr;
    game_.emplace(game);
    set.tex_shiftstep = 1;
    set.tex_rotatestep = 15;
    set.tex_scalestep = 0.1f;
    if (!Ccmd_FindCmd("CM_FACE_TEXTURE")) Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
    texWindow = &textures;
    owned = surfaceWindow = new TSurfaceWindow(frame->clientHwnd(), "Surface Property Window...");
    ASSERT_TRUE(surfaceWindow->Create(true));
    PumpMessages();
  }
  void TearDown() override {
    delete owned;
    surfaceWindow = nullptr;
    texWindow = nullptr;
  }
  texturedef_s& def() { return *textures.texdef; }
  std::string FieldText(int field) {
    char text[64];
    surfaceWindow->Field(field)->GetText(text, sizeof text);
    return text;
  }
  void Command(int id) { SendMessageA(surfaceWindow->hwnd, WM_COMMAND, id, 0); }

  TempProgramDir home;
  PlanMap pm;  // first: its destructor gives back the settings changed here
  std::optional<GameScope> game_;  // the game the window was made for
  std::unique_ptr<TestFrame> frame = (UseCaptionMetrics(), std::make_unique<TestFrame>());
  TTextureWindow textures{nullptr, "Textures"};
  TSurfaceWindow* owned = nullptr;
};

// Return on a focused spin button makes exactly one step.
TEST_F(SurfaceTest, SpinStepsThroughTheButtons) {
  enum { S, T, R, SX, SY };
  struct {
    int button;  // index in spinButtons: S+, S-, T+, T-, R+, R-, SX+, SX-, SY+, SY-
    int field;
    float start, result;
    const char* shown;
  } const cases[] = {
      {0, S, 2.7f, 3.7f, "3.7"},      {1, S, 0, -1, "-1"},          {2, T, 5, 6, "6"},
      {3, T, 5, 4, "4"},              {4, R, 350, 5, "5"},          {4, R, 345, 360, "360"},
      {5, R, 10, 355, "355"},         {6, SX, -0.1f, 0.1f, "0.1"},  {7, SX, 0.1f, -0.1f, "-0.1"},
      {8, SY, 1, 1.1f, "1.1"},        {9, SY, 0.1f, -0.1f, "-0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    float* value[5] = {&def().shift[0], &def().shift[1], &def().rotate, &def().scale[0], &def().scale[1]};
    *value[c.field] = c.start;
    SendMessageA(surfaceWindow->spinButtons[c.button]->hwnd, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_NEAR(*value[c.field], c.result, 1e-5);
    EXPECT_EQ(FieldText(c.field), c.shown);
  }
  float before = def().rotate;
  surfaceWindow->MouseFunc(10);
  EXPECT_EQ(def().rotate, before) << "no such code";
}

// Dispatches messages for a while, so the window timers can fire.
void PumpFor(DWORD ms) {
  DWORD until = GetTickCount() + ms;
  while (GetTickCount() < until) {
    PumpMessages();
    Sleep(5);
  }
}

TEST_F(SurfaceTest, RepeatStopsOnReleaseCaptureLossCancelAndFocusLoss) {
  HWND plus = surfaceWindow->spinButtons[0]->hwnd;
  def().shift[0] = 0;
  SendMessageA(plus, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  PumpFor(300);
  EXPECT_GT(def().shift[0], 0) << "held, it steps";
  SendMessageA(plus, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  float held = def().shift[0];
  PumpFor(200);
  EXPECT_EQ(def().shift[0], held);

  for (UINT ending : {WM_CAPTURECHANGED, WM_CANCELMODE, WM_KILLFOCUS}) {
    SCOPED_TRACE(ending);
    SendMessageA(plus, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(plus, ending, 0, 0);
    float at = def().shift[0];
    PumpFor(200);
    EXPECT_EQ(def().shift[0], at) << "the press ended without a release";
    ReleaseCapture();
  }
}

TEST_F(SurfaceTest, MasksFromTheBoxesOntoTheSelection) {
  SetBrush* b = pm.Box(0, 0, 0, 64, 64, 64);
  b->setSelected(true);
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) f->texdef.flags = 0x200, f->texdef.contents = 1;
  struct {
    std::vector<int> flagBoxes, contentBits;
    int button;
    int flags, contents;
  } const cases[] = {
      {{0, 2}, {}, SURF_ID_ADD_FLAGS, 0x205, 1},
      {{9}, {}, SURF_ID_DEL_FLAGS, 0x005, 1},
      {{8}, {}, SURF_ID_SET_FLAGS, 0x100, 1},
      {{}, {27, 16}, SURF_ID_ADD_CONTENTS, 0x100, 0x08010001},
      {{}, {0}, SURF_ID_DEL_CONTENTS, 0x100, 0x08010000},
      {{}, {29, 6}, SURF_ID_SET_CONTENTS, 0x100, 0x20000040},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    surfaceWindow->SetFlags(0);
    surfaceWindow->SetContents(0);
    for (int k : c.flagBoxes) SendMessageA(surfaceWindow->flagChecks[k]->hwnd, BM_SETCHECK, BST_CHECKED, 0);
    for (int k : c.contentBits) SendMessageA(surfaceWindow->contentChecks[k]->hwnd, BM_SETCHECK, BST_CHECKED, 0);
    Command(c.button);
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      EXPECT_EQ(f->texdef.flags, c.flags);
      EXPECT_EQ(f->texdef.contents, c.contents);
    }
  }
  // A click on a box takes the boxes into the definition only.
  surfaceWindow->SetFlags(0x30);
  Command(SURF_ID_FLAG0 + 4);
  EXPECT_EQ(def().flags, 0x30);
  EXPECT_EQ(b->faces.next->texdef.flags, 0x100);
  // The boxes show a definition's bits; bits without a box are dropped.
  surfaceWindow->SetContents(0x7FFFFFFF);
  EXPECT_EQ(surfaceWindow->CheckedContents(), 0x3FFF007F);
}

// A .wal file of 100 header bytes and a 4 x 4 picture with its mips.
std::string WalBytes() {
  std::string bytes(100 + 16 + 4 + 1 + 1, '\0');
  for (size_t k = 0; k < bytes.size(); k++) bytes[k] = (char)(k * 7 + 1);
  auto put = [&](int at, int v) { memcpy(&bytes[(size_t)at], &v, 4); };
  put(32, 4), put(36, 4), put(40, 100), put(44, 116), put(48, 120), put(52, 121);
  return bytes;
}

TEST_F(SurfaceTest, SaveToWalPatchesOnlyTheAttributeBytes) {
  _mkdir(home.file("textures").c_str());
  _mkdir(home.file("textures\\e1u1").c_str());
  snprintf(set.texture_path, sizeof(set.texture_path), "textures");
  std::string wal = home.file("textures\\e1u1\\floor.wal");
  WriteFileBytes(wal, WalBytes());
  snprintf(def().dir, sizeof(def().dir), "e1u1/");
  snprintf(def().name, sizeof(def().name), "floor");
  def().flags = 0x10, def().contents = 0x08000001, def().value = 0;
  // The value as typed into its field, not yet taken by anything: the file gets what is shown.
  ASSERT_NE(surfaceWindow->fields[SURF_FIELD_VALUE], nullptr);
  surfaceWindow->fields[SURF_FIELD_VALUE]->SetText("300");
  ScriptedPrompts boxes;
  Command(SURF_ID_WAL);
  EXPECT_TRUE(boxes.boxes.empty()) << "success shows nothing";
  std::string before = WalBytes(), after = ReadFileBytes(wal);
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); k++)
    if (k < 88 || k >= 100) {
      EXPECT_EQ(after[k], before[k]) << k;
    }
  int fields[3];
  memcpy(fields, &after[88], 12);
  EXPECT_EQ(fields[0], 0x10);
  EXPECT_EQ(fields[1], 0x08000001);
  EXPECT_EQ(fields[2], 300);

  struct {
    const char* dir;
    const char* name;
    std::string content;  // of the file, or "-" for none
    const char* message;
  } const failures[] = {
      {"e1u1/", "none", "-", "Couldn't locate [%s]..."},
      {"e1u1/", "short", "short", "Couldn't read miptex data from [%s]..."},
      {"../", "floor", "-", "Texture [../floor] does not lie in the texture folder..."},
      {"e1u1/", "../../x", "-", "Texture [e1u1/../../x] does not lie in the texture folder..."},
      {"c:/", "floor", "-", "Texture [c:/floor] does not lie in the texture folder..."},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    std::string file = home.file(std::string("textures\\e1u1\\") + f.name + ".wal");
    if (f.content != "-") WriteFileBytes(file, f.content);
    snprintf(def().dir, sizeof(def().dir), "%s", f.dir);
    snprintf(def().name, sizeof(def().name), "%s", f.name);
    ScriptedPrompts answer;
    Command(SURF_ID_WAL);
    ASSERT_EQ(answer.boxes.size(), 1u);
    char expected[400];
    snprintf(expected, sizeof expected, f.message, file.c_str());
    EXPECT_EQ(answer.boxes[0].text, expected);
    EXPECT_EQ(answer.boxes[0].caption, "ZEK Set .Wal Attributes...");
    if (f.content != "-") {
      EXPECT_EQ(ReadFileBytes(file), f.content);
    }
  }
  EXPECT_EQ(ReadFileBytes(wal), after) << "no failure touched the good file";
}

TEST(SurfaceWal, PathsStayInTheTextureFolder) {
  struct {
    const char* folder;
    const char* dir;
    const char* name;
    const char* path;  // null: refused
  } const cases[] = {
      {"textures", "e1u1/", "floor", "textures\\e1u1/floor.wal"},
      {"", "e1u1/", "floor", "e1u1/floor.wal"},
      {"textures", "..\\", "floor", nullptr},
      {"textures", "a/../../", "floor", nullptr},
      {"textures", "/", "floor", nullptr},
      {"textures", "\\e1u1\\", "floor", nullptr},
      {"textures", "d:e1u1/", "floor", nullptr},
      {"textures", "e1u1/", "..", nullptr},
      {"textures", "e1u1/", "sub/floor", nullptr},
      {"textures", "e1u1/", "..floor", "textures\\e1u1/..floor.wal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + c.name);
    char out[300];
    bool ok = Surface_WalPath(c.folder, c.dir, c.name, out, sizeof out);
    EXPECT_EQ(ok, c.path != nullptr);
    if (ok && c.path) {
      EXPECT_STREQ(out, c.path);
    }
  }
}

// Typed fractions reach the face as typed, and the fields keep them.
TEST_F(SurfaceTest, TypedShiftAndRotationSurviveApply) {
  SetBrush* b = pm.Box(0, 0, 0, 64, 64, 64);
  b->setSelected(true);
  face_s* second = b->faces.next->next;
  b->current_face = second;
  surfaceWindow->Field(SURF_FIELD_S)->SetText("12.75");
  surfaceWindow->Field(SURF_FIELD_R)->SetText("22.5");
  surfaceWindow->Field(SURF_FIELD_SX)->SetText("0.5");
  Command(SURF_ID_FACE);
  EXPECT_FLOAT_EQ(second->texdef.shift[0], 12.75f);
  EXPECT_FLOAT_EQ(second->texdef.rotate, 22.5f);
  EXPECT_FLOAT_EQ(second->texdef.scale[0], 0.5f);
  EXPECT_EQ(b->current_face, second);
  EXPECT_FLOAT_EQ(b->faces.next->texdef.shift[0], 0) << "only the current face";
  EXPECT_EQ(FieldText(SURF_FIELD_S), "12.75");
  EXPECT_EQ(FieldText(SURF_FIELD_R), "22.5");

  Command(SURF_ID_BRUSH);
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) EXPECT_FLOAT_EQ(f->texdef.rotate, 22.5f);
  EXPECT_EQ(b->current_face, second);

  // The fractions reach the saved file as typed.
  std::string saved = home.file("typed.map");
  ASSERT_TRUE(pm.m.writeMapFile(saved.c_str(), MAP_NO_HEADER, MAP_EVERY_BRUSH));
  std::string text = ReadFileBytes(saved);
  EXPECT_NE(text.find(" 12.75 0 22.5 0.5 "), std::string::npos) << text;
}

// A rotation or scale set once stays in the current definition for every brush and face made
// after it: the caption says so while the alignment is not plain, and Reset makes it plain again.
TEST_F(SurfaceTest, TheCaptionSaysWhileTheAlignmentIsNotPlainAndResetEndsIt) {
  snprintf(def().name, sizeof def().name, "WALL1");
  def().dir[0] = 0;
  auto caption = [&] {
    Surface_ShowCaption();
    return std::string(surfaceWindow->caption);
  };
  EXPECT_EQ(caption(), "Surface:  [WALL1]");
  SendMessageA(surfaceWindow->spinButtons[4]->hwnd, WM_KEYDOWN, VK_RETURN, 0);  // R+
  EXPECT_EQ(std::string(surfaceWindow->caption), "Surface:  [WALL1]  rotate 15 (Reset for plain)");
  // A typed scale counts once the field is left.
  WEditSurf* sx = surfaceWindow->Field(SURF_FIELD_SX);
  sx->SetText("0.5");
  SendMessageA(surfaceWindow->hwnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(sx->hwnd), EN_KILLFOCUS), (LPARAM)sx->hwnd);
  EXPECT_EQ(std::string(surfaceWindow->caption), "Surface:  [WALL1]  rotate 15, scale 0.5 1.0 (Reset for plain)");
  // What the fields show is what a face is given.
  SetBrush* b = pm.Box(0, 0, 0, 64, 64, 64);
  b->setSelected(true);
  b->current_face = b->faces.next;
  Command(SURF_ID_FACE);
  EXPECT_FLOAT_EQ(b->faces.next->texdef.rotate, 15);
  EXPECT_FLOAT_EQ(b->faces.next->texdef.scale[0], 0.5f);
  // One click back to plain.
  Command(SURF_ID_RESET);
  EXPECT_EQ(def().rotate, 0);
  EXPECT_EQ(def().scale[0], 1);
  EXPECT_EQ(FieldText(SURF_FIELD_SX), "1.0");
  EXPECT_EQ(std::string(surfaceWindow->caption).find("Reset for plain"), std::string::npos) << surfaceWindow->caption;
}

// ApplyFace changes only a face the user picked: with none picked, or no brush selected, nothing
// changes and the status line says to pick a face first.
TEST_F(SurfaceTest, ApplyFaceWithoutAPickedFaceSaysToPickOne) {
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 60, nullptr, nullptr, nullptr, nullptr);
  status = new WStatus(owner, STATUS_PARTS);
  SetBrush* b = pm.Box(0, 0, 0, 64, 64, 64);
  surfaceWindow->Field(SURF_FIELD_R)->SetText("45");
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected, no face picked" : "nothing selected");
    b->setSelected(selected);
    b->current_face = nullptr;
    status->SetText(STATUS_MESSAGE, "", false);
    Command(SURF_ID_FACE);
    EXPECT_EQ(std::string(status->parts[STATUS_MESSAGE].text), "No face texture set: pick a face first...");
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) EXPECT_EQ(f->texdef.rotate, 0);
    EXPECT_EQ(b->current_face, nullptr);
  }
  delete status;
  status = nullptr;
  DestroyWindow(owner);
}

TEST_F(SurfaceTest, QuakeLayoutHasNoQuake2Controls) {
  Make(GAME_QUAKE);
  EXPECT_EQ(surfaceWindow->flagChecks[0], nullptr);
  EXPECT_EQ(surfaceWindow->Field(SURF_FIELD_VALUE), nullptr);
  EXPECT_EQ(surfaceWindow->height, CaptionHeight + 59);
  RECT r;
  GetWindowRect(surfaceWindow->buttons[0]->hwnd, &r);
  MapWindowPoints(nullptr, surfaceWindow->hwnd, (POINT*)&r, 2);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 30);
  Make(GAME_QUAKE2);
  // Down to the six buttons' last row, which ends 206 pixels down, with the borders and a margin.
  EXPECT_EQ(surfaceWindow->height, CaptionHeight + 216);
  GetWindowRect(surfaceWindow->buttons[0]->hwnd, &r);
  MapWindowPoints(nullptr, surfaceWindow->hwnd, (POINT*)&r, 2);
  EXPECT_EQ(r.left, 90);
}

TEST_F(SurfaceTest, AFocusedFieldSuspendsTheAccelerators) {
  KillAccels = false;
  SetFocus(surfaceWindow->Field(SURF_FIELD_T)->hwnd);
  EXPECT_TRUE(KillAccels);
  SetFocus(surfaceWindow->spinButtons[0]->hwnd);
  EXPECT_FALSE(KillAccels);
}

}  // namespace

namespace {

// Whether every child control lies wholly inside the window's client area.
std::vector<std::string> ControlsOutside(HWND window) {
  std::vector<std::string> outside;
  RECT client;
  GetClientRect(window, &client);
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, window, (POINT*)&r, 2);
    if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) {
      char text[64] = "";
      GetWindowTextA(c, text, sizeof text);
      outside.push_back(text);
    }
  }
  return outside;
}

}  // namespace

// At its default size the Quake 2 window shows every control: the ten flag boxes, the contents
// boxes, the six flag and contents buttons and "Keep on top".
TEST_F(SurfaceTest, Quake2DefaultSizeShowsEveryControl) {
  Make(GAME_QUAKE2);
  EXPECT_EQ(ControlsOutside(surfaceWindow->hwnd), std::vector<std::string>{});
  for (WButton* b : surfaceWindow->buttons) EXPECT_TRUE(IsWindowVisible(b->hwnd));
}
