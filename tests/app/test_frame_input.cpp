// test_frame_input.cpp -- zekedit started in this process with the shipped installation, driven through its own message
// handling: every binding of the shipped keyboard.cfg runs its command, Ctrl+F4 closes the map,
// the console key hides the console from its input line, and a question holds off every input.
#include "core/keys.h"
#include "app/frame.h"
#include "app/mapslots.h"
#include "app/zek.h"
#include "core/keys.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/ent.h"
#include "model/map.h"
#include "programtest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "ui/console.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <sstream>
#include <string>

namespace {

// The program started from a copy of the installation; ended through CM_EXIT with every map
// taken as saved.
class Program : public ::testing::Test {
protected:
  void SetUp() override {
    CopyInstallation(home.dir());
    char program[] = "zekedit.exe", option[] = "-nosplash";
    char* argv[] = {program, option};
    ZEK_Startup(2, argv);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    Modifiers(0);
    if (!frame) return;
    for (map* m : map_i)
      if (m) m->modified = 0;
    PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
    ZEK_Run();
  }
  static void Command(const char* name) {
    SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId(name), 0);
  }
  // The modifier keys as held down, from an accelerator's flags.
  static void Modifiers(BYTE fVirt) {
    BYTE keys[256] = {};
    if (fVirt & FSHIFT) keys[VK_SHIFT] = 0x80;
    if (fVirt & FCONTROL) keys[VK_CONTROL] = 0x80;
    if (fVirt & FALT) keys[VK_MENU] = 0x80;
    SetKeyboardState(keys);
  }
  // The key press of an accelerator's key (for a character, the key that types it) posted to
  // the window with the focus and taken through the program's message handling, with what it
  // posts in turn.
  static void PressKey(BYTE fVirt, WORD key) {
    if (!(fVirt & FVIRTKEY)) {
      SHORT scan = VkKeyScanA((CHAR)key);
      key = LOBYTE(scan);
      fVirt |= (HIBYTE(scan) & 1 ? FSHIFT : 0) | (HIBYTE(scan) & 2 ? FCONTROL : 0);
    }
    Modifiers(fVirt);
    HWND to = GetFocus() ? GetFocus() : frame->hwnd;
    LPARAM bits = 1 | ((LPARAM)MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16) | ((fVirt & FALT) ? 1L << 29 : 0);
    PostMessageA(to, (fVirt & FALT) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, bits);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ZEK_HandleMessage(&msg);
    Modifiers(0);
  }
  TempProgramDir home;
};

// One binding of keyboard.cfg: its line and what it parses to.
struct Binding {
  std::string line;
  kbaccel_t accel;
};

std::vector<Binding> ShippedBindings(const std::string& file) {
  std::vector<Binding> list;
  std::istringstream lines(ReadFileBytes(file));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.compare(0, 2, "//") == 0) continue;
    std::istringstream words(line);
    std::string modifiers, key, command;
    words >> modifiers >> key >> command;
    Binding b{line, {}};
    EXPECT_TRUE(KBSettings::ParseCfgText(modifiers.c_str(), key.c_str(), command.c_str(), &b.accel)) << line;
    list.push_back(b);
  }
  return list;
}

std::string InputLine() {
  char text[64] = "";
  GetWindowTextA(wconsole->input->hwnd, text, sizeof text);
  return text;
}

int hits;
void CountHit() { hits++; }
// The binding's menu item stays enabled whatever the map holds: the walk tests the keys.
void EnableItem(int id) {
  EnableMenuItem(GetMenu(frame->hwnd), (UINT)(unsigned short)id, MF_BYCOMMAND | MF_ENABLED);
}

}  // namespace

TEST_F(Program, EveryShippedKeyBindingRunsItsCommand) {
  Command("CM_FILENEW");
  ASSERT_EQ(set.map_count, 1);
  SetFocus(xyWindow[0]->hwnd);
  std::vector<Binding> bindings = ShippedBindings(home.file("settings/keyboard.cfg"));
  ASSERT_GT(bindings.size(), 100u);
  for (const Binding& b : bindings) {
    ccmd_s* c = Ccmd_FindCmd((int)b.accel.cmd);
    ASSERT_NE(c, nullptr) << b.line;
    void (*handler)() = c->handler;
    void (*enabler)(int) = c->enabler;
    c->handler = CountHit;
    if (enabler) c->enabler = EnableItem;
    hits = 0;
    PressKey(b.accel.fVirt, b.accel.key);
    c->handler = handler;
    c->enabler = enabler;
    EXPECT_EQ(hits, 1) << b.line;
  }
  EXPECT_EQ(set.map_count, 1);
}

TEST_F(Program, CtrlF4ClosesTheCurrentMap) {
  ScriptedPrompts prompts;
  Command("CM_FILENEW");
  Command("CM_FILENEW");
  ASSERT_EQ(set.map_count, 2);
  map* current = CurrentMap();
  SetFocus(xyWindow[0]->hwnd);
  PressKey(FVIRTKEY | FCONTROL, VK_F4);
  EXPECT_EQ(set.map_count, 1);
  EXPECT_NE(map_i[0], current);
  EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(Program, ConsoleKeyOnTheInputLineHidesTheConsole) {
  ASSERT_NE(wconsole, nullptr);
  Command("CM_TOGGLE_CONSOLE");
  ASSERT_TRUE(wconsole->IsVisible());
  ASSERT_EQ(GetFocus(), wconsole->input->hwnd);
  EXPECT_TRUE(KillAccels);
  PressKey(FVIRTKEY, 'A');
  EXPECT_EQ(InputLine(), "a");
  PressKey(0, '`');
  EXPECT_FALSE(wconsole->IsVisible());
  EXPECT_FALSE(IsChild(wconsole->hwnd, GetFocus())) << "the focus went back to the frame";
  EXPECT_EQ(InputLine(), "a") << "the key typed nothing";
}

// A real box, answered from a timer inside its modal loop: meanwhile a click on a view and menu
// commands are posted and pumped, and none reaches the map.
TEST_F(Program, AQuestionIsModalToTheFrameAndHoldsOffInput) {
  Command("CM_FILENEW");
  map* m = CurrentMap();
  ASSERT_NE(m, nullptr);
  Entity* light = new Entity;
  light->setKey("classname", "light");
  m->addObject(light);
  float origin[3] = {4, 4, 4};
  SetBrush* box = light->createFixedBrush(origin);
  box->setDrawable();
  box->setSelected(true);
  TXYViewWindow* top = xyWindow[0];
  ASSERT_TRUE(IsWindowVisible(top->hwnd));
  float centre[2] = {(box->mins[top->axisU] + box->maxs[top->axisU]) / 2,
                     (box->mins[top->axisV] + box->maxs[top->axisV]) / 2};
  top->RedrawContents();
  POINT at;
  top->ConvertPoint(centre, &at);
  auto shiftClick = [&] {
    PostMessageA(top->hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(at.x, at.y));
    PostMessageA(top->hwnd, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(at.x, at.y));
  };
  // Without a question the click toggles the box's selection.
  shiftClick();
  PumpMessages();
  ASSERT_FALSE(box->IsSelected()) << "the click does not reach the box";
  shiftClick();
  PumpMessages();
  ASSERT_TRUE(box->IsSelected());

  float before = box->mins[0];
  HWND owner = nullptr;
  bool frameEnabled = true, selected = false;
  int mapsDuring = 0;
  WhenDialogShows([&](HWND box_window) {
    owner = GetWindow(box_window, GW_OWNER);
    frameEnabled = IsWindowEnabled(frame->hwnd) != 0;
    shiftClick();
    PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_DESELECT_ALL"), 0);
    PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_FILECLOSE"), 0);
    PostMessageA(frame->hwnd, WM_CLOSE, 0, 0);
    PumpMessages();
    selected = box->IsSelected();
    mapsDuring = set.map_count;
    PostMessageA(box_window, WM_COMMAND, IDNO, 0);
  });
  Command("CM_SNAP_TO_GRID");
  EXPECT_EQ(owner, frame->hwnd);
  EXPECT_FALSE(frameEnabled) << "the frame takes input under the question";
  EXPECT_TRUE(selected);
  EXPECT_EQ(mapsDuring, 1);
  EXPECT_EQ(set.map_count, 1);
  EXPECT_EQ(CurrentMap(), m);
  EXPECT_TRUE(box->IsSelected());
  EXPECT_TRUE(IsWindowEnabled(frame->hwnd));
  EXPECT_FLOAT_EQ(box->mins[0], before) << "answered No: the box stays";
}
