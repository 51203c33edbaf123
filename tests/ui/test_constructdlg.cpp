// test_constructdlg.cpp -- the construction dialogs on their own: buffers shown and read back, Cancel keeping them, the
// edit limits, the wire preview drawn into the memory picture, the view steps and the stairs'
// step-height question.
#include "ui/constructdlg.h"
#include "ui/construct_res.h"
#include "ui/previewdlg.h"
#include "core/prompt.h"
#include "model/map.h"
#include "displaytest.h"
#include "picktest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "windowtext.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// An open map whose world holds one selected box.
struct SeedMap {
  SeedMap(float x1 = 128, float y1 = 32, float z1 = 128) {
    m = scope.Open();
    float lo[3] = {0, 0, 0}, hi[3] = {x1, y1, z1};
    AddBox(m->world, lo, hi)->setSelected(true);
    m->setCurrentEntity(m->world);
    m->modified = 0;
  }
  DisplayScope scope;
  map* m;
};

// Runs the dialog with `drive` acting on it once it shows; its result.
INT_PTR Drive(WDialog& dialog, std::function<void(HWND)> drive) {
  WhenDialogShows(drive);
  return dialog.Execute();
}

// The pixels of a colour in a memory picture.
int CountColour(HDC dc, SIZE size, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < size.cy; y++)
    for (int x = 0; x < size.cx; x++) n += GetPixel(dc, x, y) == colour;
  return n;
}

TEST(ConstructDialogs, BuffersShownAndReadBack) {
  TCopyTransferBuffer copy;
  std::string shown;
  int checked = -1;
  TCopyDlg dialog(nullptr, &copy);
  EXPECT_EQ(Drive(dialog, [&](HWND d) {
              shown = ItemText(d, IDC_COPY_X) + "," + ItemText(d, IDC_COPY_Y) + "," + ItemText(d, IDC_COPY_Z) + "," + ItemText(d, IDC_COPY_COUNT);
              checked = (int)IsDlgButtonChecked(d, IDC_COPY_MOVE_ONLY);
              SetDlgItemTextA(d, IDC_COPY_X, "64");
              SetDlgItemTextA(d, IDC_COPY_COUNT, std::string(60, '7').c_str());  // beyond the 39 an edit takes
              CheckDlgButton(d, IDC_COPY_MOVE_ONLY, BST_CHECKED);
              PostMessageA(d, WM_COMMAND, IDOK, 0);
            }),
            IDOK);
  EXPECT_EQ(shown, "16,16,0,1");
  EXPECT_EQ(checked, 0);
  EXPECT_STREQ(copy.xOffset, "64");
  EXPECT_EQ(strlen(copy.copies), 39u);
  EXPECT_EQ(copy.moveOnly, 1);

  // Cancel after editing keeps what the buffer held.
  TRotateTransferBuffer rotate;
  TRotateDlg again(nullptr, &rotate);
  EXPECT_EQ(Drive(again, [](HWND d) {
              SetDlgItemTextA(d, IDC_ROTATE_YAW, "45");
              PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
            }),
            IDCANCEL);
  EXPECT_STREQ(rotate.yaw, "0");
}

// Every dialog comes from its own resource with its caption.
TEST(ConstructDialogs, CaptionsOfTheResources) {
  SeedMap level;
  TRotateTransferBuffer rotate;
  TScaleTransferBuffer scale;
  TCreateTransferBuffer create;
  TSetHeightsTransferBuffer heights;
  TCopyTransferBuffer copy;
  TSphereTransferBuffer sphere;
  TCylTransferBuffer cyl;
  TNTransferBuffer nsided;
  TMergeTransferBuffer merge;
  TPyramidTransferBuffer pyramid;
  TLightTransferBuffer light;
  TSelectTransferBuffer select;
  TArchTransferBuffer arch;
  TWedgeTransferBuffer wedge;
  TStairTransferBuffer stairs;
  struct Case {
    WDialog* dialog;
    const char* caption;
  } cases[] = {
      {new TRotateDlg(nullptr, &rotate), "Rotate Brush"},
      {new TScaleDlg(nullptr, &scale), "Scale Brush..."},
      {new TCreateDlg(nullptr, &create), "Create Brush..."},
      {new TSetHeightsDlg(nullptr, &heights), "Set Default Height and Base Level"},
      {new TCopyDlg(nullptr, &copy), "Copy / Move by Offset"},
      {new TSphereDlg(nullptr, &sphere), "Make Sphere"},
      {new TCylDlg(nullptr, &cyl), "Make Cylinder..."},
      {new TNDlg(nullptr, &nsided), "N-Sided Brush"},
      {new TMergeDlg(nullptr, &merge), "Merge Brushes..."},
      {new TPyramidDlg(nullptr, &pyramid), "Make Pyramid..."},
      {new TLightDlg(nullptr, &light), "Make Lights"},
      {new TSelectDlg(nullptr, &select), "Select Objects"},
      {new TArchDlg(nullptr, &arch), "Make Arch"},
      {new TWedgeDlg(nullptr, &wedge), "Make Wedge"},
      {new TStairDlg(nullptr, &stairs), "Make Stairs..."},
  };
  for (const Case& c : cases) {
    std::string caption;
    EXPECT_EQ(Drive(*c.dialog, [&](HWND d) {
                caption = WindowText(d);
                PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
              }),
              IDCANCEL)
        << c.caption;
    EXPECT_EQ(caption, c.caption);
    delete c.dialog;
  }
  EXPECT_EQ(level.m->modified, 0);
}

// The merge dialog's four tolerances come back each from its own edit; the light dialog shows the
// list its opener filled, with the flagged entry chosen.
TEST(ConstructDialogs, MergeTolerancesAndLightList) {
  TMergeTransferBuffer merge;
  SettingScope<float> gap(set.max_face_gap, 1e30f);
  InitMergeTransfer(&merge);
  EXPECT_LT(strlen(merge.faceGap), sizeof(merge.faceGap));
  TMergeDlg dialog(nullptr, &merge);
  Drive(dialog, [](HWND d) {
    const char* texts[] = {"0.1", "0.2", "0.3", "0.4"};
    for (int i = 0; i < 4; i++) SetDlgItemTextA(d, IDC_MERGE_FACE_GAP + i, texts[i]);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_STREQ(merge.faceGap, "0.1");
  EXPECT_STREQ(merge.normalDelta, "0.2");
  EXPECT_STREQ(merge.pointDistance, "0.3");
  EXPECT_STREQ(merge.wallThickness, "0.4");

  TLightTransferBuffer light;
  light.lightTypes.Add("light_torch", false);
  light.lightTypes.Add("light", true);
  light.lightTypes.Add("light_flame", false);
  std::string chosen;
  int count = 0;
  TLightDlg lights(nullptr, &light);
  Drive(lights, [&](HWND d) {
    count = (int)SendDlgItemMessageA(d, IDC_LIGHTS_TYPE, CB_GETCOUNT, 0, 0);
    chosen = ItemText(d, IDC_LIGHTS_TYPE);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(count, 3);
  EXPECT_EQ(chosen, "light");
  EXPECT_STREQ(light.lightType, "light");
}

// The arch previews its stones in red around the seed in blue, seen from yaw 180, pitch 0 and
// roll 270; a seed too low for the arch shows the builder's complaint instead.
TEST(ConstructDialogs, ArchPreviewPicture) {
  SeedMap level;
  TArchTransferBuffer arch;
  TArchDlg dialog(nullptr, &arch);
  int red = 0, blue = 0;
  EXPECT_FLOAT_EQ(dialog.yawAngle, 3.1415927f);
  EXPECT_FLOAT_EQ(dialog.rollAngle, 4.712389f);
  Drive(dialog, [&](HWND d) {
    red = CountColour(dialog.memDC, dialog.previewSize, RGB(255, 0, 0));
    blue = CountColour(dialog.memDC, dialog.previewSize, RGB(0, 0, 255));
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_GT(red, 200);
  EXPECT_GT(blue, 200);
  EXPECT_EQ(dialog.previewSize.cx, 400);
  EXPECT_EQ(dialog.previewSize.cy, 220);
  EXPECT_EQ(level.m->world->numobjects, 1);
  EXPECT_EQ(level.m->modified, 0);

  // Two stones typed preview three; Cancel forgets what was typed.
  TArchDlg typed(nullptr, &arch);
  int stones = 0;
  Drive(typed, [&](HWND d) {
    SetDlgItemTextA(d, IDC_ARCH_STONES, "2");
    stones = typed.scratch->numobjects - 1 - 2;
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(stones, 3);
  EXPECT_STREQ(arch.stones, "8");
}

TEST(ConstructDialogs, WedgeAxisClampedInThePreview) {
  SeedMap level(64, 64, 64);
  struct Case {
    const char* typed;
    int flip;
    float cutZ;  // the cut face's second point's z: axis 2 gives m.z
  } cases[] = {{"7", 0, 0}, {"-1", 0, 64}};
  for (const Case& c : cases) {
    TWedgeTransferBuffer wedge;
    TWedgeDlg dialog(nullptr, &wedge);
    float z = -1;
    Drive(dialog, [&](HWND d) {
      SetDlgItemTextA(d, IDC_WEDGE_AXIS, c.typed);
      SetBrush* made = dialog.scratch->objects.next;
      z = made->faces.next->planepts[1][2];
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(z, c.cutZ) << c.typed;
    EXPECT_STREQ(wedge.axis, c.typed);
  }
  EXPECT_EQ(level.m->world->numobjects, 1);
}

// View steps of 5 degrees keep each angle inside the circle; a mouse move of 5 pixels or less does
// nothing, a drag of 6 across turns the yaw by one step; a Shift drag down moves the eye away.
TEST(ConstructDialogs, PreviewViewButtonsAndMouse) {
  SeedMap level;
  TArchTransferBuffer arch;
  TArchDlg dialog(nullptr, &arch);
  float pitch = -1, yaw0 = 0, yawSmall = 0, yawDrag = 0, zoom = 0;
  Drive(dialog, [&](HWND d) {
    for (int i = 0; i < 72; i++) SendMessageA(d, WM_COMMAND, IDC_ARCH_PITCHUP, 0);
    pitch = dialog.pitchAngle;
    yaw0 = dialog.yawAngle;
    SendMessageA(d, WM_LBUTTONDOWN, 0, MAKELPARAM(200, 200));
    SendMessageA(d, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(205, 200));
    yawSmall = dialog.yawAngle;
    SendMessageA(d, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(206, 201));
    yawDrag = dialog.yawAngle;
    SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(206, 201));
    SendMessageA(d, WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(200, 200));
    SendMessageA(d, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(200, 210));
    zoom = dialog.zoom;
    SendMessageA(d, WM_LBUTTONUP, 0, MAKELPARAM(200, 210));
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_TRUE(pitch < 0.01f || pitch > 6.27f) << pitch;
  EXPECT_LT(pitch, 6.2831855f);
  EXPECT_EQ(yawSmall, yaw0);
  EXPECT_NEAR(yawDrag, yaw0 - 0.08726647f, 1e-5f);
  EXPECT_FLOAT_EQ(zoom, dialog.baseDistance / 10);
}

// The stairs open with their defaults; a step of 18 or more asks before OK, in two wordings; No
// keeps the dialog open.
TEST(ConstructDialogs, StairsStepHeightQuestion) {
  struct Case {
    float height;  // of the seed, for 12 steps
    int answer;
    bool asked, ok;
    const char* start;
  } cases[] = {
      {17 * 12, PROMPT_IDYES, false, true, ""},
      {18 * 12, PROMPT_IDYES, true, true, "Step of  18.0 height can be jumped (< 40),"},
      {40 * 12, PROMPT_IDYES, true, true, "Step of  40.0 height cannot be jumped (< 40)"},
      {18 * 12, PROMPT_IDNO, true, false, "Step of  18.0 height can be jumped (< 40),"},
  };
  for (const Case& c : cases) {
    SeedMap level(64, 256, c.height);
    ScriptedPrompts prompts({c.answer});
    TStairTransferBuffer stairs;
    TStairDlg dialog(nullptr, &stairs);
    std::string steps, turns;
    INT_PTR result = Drive(dialog, [&](HWND d) {
      steps = ItemText(d, IDC_STAIRS_STEPS);
      turns = ItemText(d, IDC_STAIRS_TURNS);
      PostMessageA(d, WM_COMMAND, IDOK, 0);
      PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(steps, "12");
    EXPECT_EQ(turns, "2.0");
    EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL) << c.height;
    ASSERT_EQ(prompts.boxes.size(), c.asked ? 1u : 0u) << c.height;
    if (c.asked) {
      EXPECT_EQ(prompts.boxes[0].text.rfind(c.start, 0), 0u) << prompts.boxes[0].text;
      EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Confirm Step Height");
    }
    EXPECT_EQ(level.m->modified, 0);
  }
}

}  // namespace
