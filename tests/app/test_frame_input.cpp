// test_frame_input.cpp -- zekedit started in this process with the shipped installation, driven through its own message
// handling: every binding of the shipped keyboard.cfg runs its command, Ctrl+F4 closes the map,
// the console key hides the console from its input line, and a question holds off every input.
#include "core/keys.h"
#include "app/client.h"
#include "app/compile.h"
#include "app/frame.h"
#include "app/mapslots.h"
#include "app/zek.h"
#include "core/keys.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/ent.h"
#include "model/map.h"
#include "picktest.h"
#include "programtest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "windowtext.h"
#include "ui/configdlg_res.h"
#include "ui/console.h"
#include "ui/finddlg.h"
#include "ui/keypair.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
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
  void CompileThenCtrlASelects(const char* ended = nullptr);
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

namespace {

// Key messages as the system posts them to the window with the focus, Alt held from its press to
// its release, each taken through the program's message handling.
void PostKeys(std::initializer_list<std::pair<UINT, WORD>> keys) {
  bool alt = false;
  for (const auto& k : keys) {
    UINT message = k.first;
    WORD key = k.second;
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    if (key == VK_MENU) alt = !up;
    BYTE state[256] = {};
    if (alt) state[VK_MENU] = 0x80;
    SetKeyboardState(state);
    LPARAM bits = 1 | ((LPARAM)MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16) | (alt ? 1L << 29 : 0) |
                  (up ? (LPARAM)0xC0000000u : 0);
    PostMessageA(GetFocus() ? GetFocus() : frame->hwnd, message, key, bits);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ZEK_HandleMessage(&msg);
  }
  BYTE none[256] = {};
  SetKeyboardState(none);
}

std::string MenuText(const char* command) {
  char text[128] = "";
  GetMenuStringA(GetMenu(frame->hwnd), (UINT)(unsigned short)Ccmd_GetId(command), text, sizeof text, MF_BYCOMMAND);
  return text;
}

}  // namespace

// Alt+X mirrors the selection; Alt, released before or after the X, leaves the menu bar alone so
// the next keys run no menu item.
TEST_F(Program, ABoundAltKeyDoesNotActivateTheMenuBar) {
  Command("CM_FILENEW");
  SetFocus(xyWindow[0]->hwnd);
  MenuWatch menus;
  PostKeys({{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSKEYUP, VK_MENU}, {WM_KEYUP, 'X'}});
  EXPECT_EQ(menus.loops(), 0) << "Alt released first";
  PostKeys({{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'Y'}, {WM_SYSKEYUP, 'Y'}, {WM_SYSKEYUP, VK_MENU}});
  EXPECT_EQ(menus.loops(), 0) << "the key released first";
}

// In the entity window's class list the arrow keys move the list; in a view they still run their
// bindings and move the camera.
TEST_F(Program, ArrowKeysInTheEntityClassListMoveTheListNotTheCamera) {
  Command("CM_FILENEW");
  map* m = CurrentMap();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(kpWindow, nullptr);
  ShowWindow(kpWindow->hwnd, SW_SHOW);
  HWND list = kpWindow->classCombo->hwnd;
  SendMessageA(list, CB_SETCURSEL, 0, 0);
  SetFocus(list);
  ASSERT_EQ(GetFocus(), list);
  float camera[3];
  memcpy(camera, m->cameras[m->current_camera], sizeof camera);
  PressKey(FVIRTKEY, VK_DOWN);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(memcmp(camera, m->cameras[m->current_camera], sizeof camera), 0) << "the camera stays";
  SetFocus(xyWindow[0]->hwnd);
  PressKey(FVIRTKEY, VK_UP);
  EXPECT_NE(memcmp(camera, m->cameras[m->current_camera], sizeof camera), 0) << "Up moves the camera forward";
}

// F7 asks, saves, starts the batch file and gives the keyboard focus back to the view that had it.
TEST_F(Program, AfterACompileTheFocusIsBackInTheView) {
  WriteFileBytes(home.file("bat/fast.bat"), "@exit\r\n");
  snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
  snprintf(set.map_directory, sizeof set.map_directory, "%s", home.file("maps").c_str());
  std::string level = home.file("maps/box.map");
  WriteFileBytes(level, R"({ "classname" "worldspawn"
{ ( 0 0 0 ) ( 0 1 0 ) ( 1 0 0 ) BRICK 0 0 0 1 1
( 0 0 64 ) ( 1 0 64 ) ( 0 1 64 ) BRICK 0 0 0 1 1
( 0 0 0 ) ( 1 0 0 ) ( 0 0 1 ) BRICK 0 0 0 1 1
( 0 64 0 ) ( 0 64 1 ) ( 1 64 0 ) BRICK 0 0 0 1 1
( 0 0 0 ) ( 0 0 1 ) ( 0 1 0 ) BRICK 0 0 0 1 1
( 64 0 0 ) ( 64 1 0 ) ( 64 0 1 ) BRICK 0 0 0 1 1 } }
)");
  {
    ScriptedPrompts oks;
    ScriptedFiles none({""});
    ASSERT_TRUE(OpenMapFile(level.c_str()));
  }
  HWND view = xyWindow[1]->hwnd;
  SetFocus(view);
  ASSERT_EQ(GetFocus(), view);
  ScriptedPrompts yes({}, PROMPT_IDYES);
  ScriptedFiles none({""});
  PressKey(FVIRTKEY, VK_F7);
  ASSERT_FALSE(yes.boxes.empty());
  EXPECT_EQ(yes.boxes[0].caption, "ZEK - Export");
  EXPECT_EQ(GetFocus(), view);
}

// Pumps the program's messages every 50 ms until `done` holds or `ticks` have passed.
template <class F> static bool PumpUntil(F done, int ticks) {
  MSG msg;
  for (int i = 0; i < ticks && !done(); i++) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ZEK_HandleMessage(&msg);
    Sleep(50);
  }
  return done();
}

// Compiles with bat/fast.bat, waits for bat/done.txt, then checks that the editor has the
// keyboard again: Ctrl+A as the keyboard sends it selects the map's box. With `ended`, the file
// fast.bat writes as it ends, the front must not be the editor's a few timer ticks after that.
void Program::CompileThenCtrlASelects(const char* ended) {
  snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
  snprintf(set.map_directory, sizeof set.map_directory, "%s", home.dir().c_str());
  Command("CM_FILENEW");
  map* m = CurrentMap();
  ASSERT_NE(m, nullptr);
  snprintf(m->name, sizeof m->name, "%s", home.file("e1m1.map").c_str());
  float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
  SetBrush* box = AddBox(m->world, lo, hi);
  SetForegroundWindow(frame->hwnd);
  SetFocus(xyWindow[0]->hwnd);
  {
    ScriptedPrompts yes({}, PROMPT_IDYES);
    Command("CM_EXPORTFAST");
    ASSERT_EQ(yes.boxes.size(), 1u);
  }
  if (ended) {
    ASSERT_TRUE(PumpUntil([&] { return FileExists(home.file(ended)); }, 200)) << "the batch did not end";
    PumpUntil([] { return false; }, 2 * BATCH_POLL_MS / 50 + 2);
    EXPECT_NE(GetForegroundWindow(), frame->hwnd) << "the editor took the front from the program the batch started";
  }
  ASSERT_TRUE(PumpUntil([&] { return FileExists(home.file("bat/done.txt")); }, 200)) << "the batch did not end";
  // The batch's window goes as its process ends; the editor looks at it from a timer.
  auto keyboardBack = [] { return GetForegroundWindow() == frame->hwnd && IsChild(frame->hwnd, GetFocus()); };
  PumpUntil(keyboardBack, 60);
  EXPECT_EQ(GetForegroundWindow(), frame->hwnd);
  ASSERT_TRUE(IsChild(frame->hwnd, GetFocus())) << "the frame has not the keyboard";
  INPUT keys[4] = {};
  WORD codes[4] = {VK_CONTROL, 'A', 'A', VK_CONTROL};
  for (int k = 0; k < 4; k++) {
    keys[k].type = INPUT_KEYBOARD;
    keys[k].ki.wVk = codes[k];
    keys[k].ki.dwFlags = k >= 2 ? KEYEVENTF_KEYUP : 0;
  }
  ASSERT_EQ(SendInput(4, keys, sizeof keys[0]), 4u);
  EXPECT_TRUE(PumpUntil([&] { return box->IsSelected(); }, 20)) << "Ctrl+A selected nothing";
}

// A batch that runs for a second opens a window of its own and takes the keyboard; once it has
// ended, a key typed goes to the editor again and runs its command.
TEST_F(Program, AfterABatchHasEndedTheKeysRunCommandsAgain) {
  WriteFileBytes(home.file("bat/fast.bat"), "@ping -n 2 127.0.0.1 > nul\r\n@echo done> \"%~dp0done.txt\"\r\n");
  CompileThenCtrlASelects();
}

// The batch starts a program whose window is still in front as the batch ends: the editor leaves
// that window in front, and takes the keyboard back once it has gone.
TEST_F(Program, AProgramTheBatchStartedKeepsTheFrontThenTheEditorTakesItBack) {
  WriteFileBytes(home.file("bat/fast.bat"),
                 "@start \"\" \"%~dp0late.bat\"\r\n@ping -n 2 127.0.0.1 > nul\r\n@echo ended> \"%~dp0ended.txt\"\r\n");
  WriteFileBytes(home.file("bat/late.bat"), "@ping -n 4 127.0.0.1 > nul\r\n@echo done> \"%~dp0done.txt\"\r\n");
  CompileThenCtrlASelects("bat/ended.txt");
}

// Window > Open Maps names the maps of the slots, the current one ticked; with all ten slots
// filled New and Open stay enabled, and Ctrl+N says that no slot is left.
TEST_F(Program, OpenMapsMenuNamesTheMapsAndTheEleventhIsRefusedWithAWord) {
  const char* level = R"({ "classname" "worldspawn" }
)";
  for (const char* name : {"Hall.map", "crypt.map"}) {
    WriteFileBytes(home.file(name), level);
    ScriptedPrompts answers;
    ASSERT_TRUE(OpenMapFile(home.file(name).c_str()));
  }
  EXPECT_EQ(MenuText("SelectMap1"), "&1 hall") ;
  EXPECT_EQ(MenuText("SelectMap2").substr(0, 8), "&2 crypt") << MenuText("SelectMap2");
  // The menu bar is built anew as the maps change.
  auto state = [&](const char* command) {
    return GetMenuState(GetMenu(frame->hwnd), (UINT)(unsigned short)Ccmd_GetId(command), MF_BYCOMMAND);
  };
  EXPECT_TRUE(state("SelectMap2") & MF_CHECKED);
  EXPECT_FALSE(state("SelectMap1") & MF_CHECKED);
  EXPECT_TRUE(state("SelectMap3") & MF_GRAYED) << "an empty slot";
  Command("SelectMap1");
  EXPECT_TRUE(state("SelectMap1") & MF_CHECKED);

  while (set.map_count < MAX_MAPS) Command("CM_FILENEW");
  SendMessageA(frame->hwnd, WM_INITMENU, (WPARAM)GetMenu(frame->hwnd), 0);
  EXPECT_FALSE(state("CM_FILENEW") & MF_GRAYED);
  EXPECT_FALSE(state("CM_FILEOPEN") & MF_GRAYED);
  EXPECT_FALSE(state("SelectMap10") & MF_GRAYED);
  EXPECT_EQ(MenuText("SelectMap10").substr(0, 3), "&0 ") << MenuText("SelectMap10");
  SetFocus(xyWindow[0]->hwnd);
  ScriptedPrompts refused;
  PressKey(FVIRTKEY | FCONTROL, 'N');
  ASSERT_EQ(refused.boxes.size(), 1u);
  EXPECT_EQ(refused.boxes[0].text, "No more maps available...");
  EXPECT_EQ(refused.boxes[0].caption, "ZEK - Cannot Open New Map");
  EXPECT_EQ(set.map_count, MAX_MAPS);
}

// Whether `upper` stands above `lower` in the stack of top-level windows.
static bool Above(HWND upper, HWND lower) {
  for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == upper) return true;
  return false;
}

// The replace dialog's question is a real box: once it is answered the dialog is in front of the
// frame with the keyboard; Ctrl+F, with the dialog open behind the frame, brings it to the front.
TEST_F(Program, ReplaceDialogComesBackInFrontAfterItsQuestionAndOnCtrlF) {
  Command("CM_FILENEW");
  SetForegroundWindow(frame->hwnd);
  Command("CM_REPLACE");
  ASSERT_NE(FindReplace, nullptr);
  HWND dialog = FindReplace->hwnd;
  auto inFront = [&] {
    return GetForegroundWindow() == dialog && IsChild(dialog, GetFocus()) && Above(dialog, frame->hwnd);
  };
  SetDlgItemTextA(dialog, IDC_FIND_TEXT, "wall1");
  SetDlgItemTextA(dialog, IDC_REPLACE_TEXT, "wall2");
  std::string asked;
  WhenDialogShows(
      [&](HWND box) {
        asked = WindowText(box);
        PostMessageA(box, WM_COMMAND, IDNO, 0);
      },
      dialog);
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  PumpMessages();
  EXPECT_EQ(asked, "ZEK - Replace Texture");
  ASSERT_EQ(FindReplace ? FindReplace->hwnd : nullptr, dialog);
  // The front changes through the display server, a moment after the messages.
  EXPECT_TRUE(PumpUntil(inFront, 20)) << "after the question";

  SetForegroundWindow(frame->hwnd);
  SetWindowPos(frame->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetFocus(xyWindow[0]->hwnd);
  PressKey(FVIRTKEY | FCONTROL, 'F');
  PumpMessages();
  EXPECT_TRUE(PumpUntil(inFront, 20)) << "after Ctrl+F";
  SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(FindReplace, nullptr);
}

// The open class list: letters typed together pick the first class they begin, a pause starts
// the word again, Escape closes the list on the class it had, and Tab closes it on the pick and
// moves on to the key list.
TEST_F(Program, ClassListPicksByTypedPrefixAndTakesEscapeAndTab) {
  Command("CM_FILENEW");
  ShowWindow(kpWindow->hwnd, SW_SHOW);
  HWND list = kpWindow->classCombo->hwnd;
  auto shown = [&] {
    char text[64] = "";
    GetWindowTextA(list, text, sizeof text);
    return std::string(text);
  };
  auto type = [&](const char* letters) {
    for (const char* c = letters; *c; c++) PressKey(0, (WORD)*c);
  };
  SetFocus(list);
  ASSERT_EQ(GetFocus(), list);
  std::string before = shown();
  ASSERT_EQ(before, "worldspawn");
  SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
  type("light_flu");
  EXPECT_EQ(shown(), "light_fluoro") << "the first letter alone gives light";
  EXPECT_STREQ(kpWindow->spawnName(), "light_fluoro");
  Sleep(TClassCombo::TYPING_MS + 100);
  type("tr");
  EXPECT_EQ(shown(), "trigger_changelevel") << "after a pause the letters start a new word";
  PressKey(FVIRTKEY, VK_ESCAPE);
  EXPECT_FALSE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(shown(), before);
  EXPECT_STREQ(kpWindow->spawnName(), "worldspawn");

  SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
  type("info_n");
  PressKey(FVIRTKEY, VK_TAB);
  EXPECT_FALSE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(shown(), "info_null");
  EXPECT_STREQ(kpWindow->spawnName(), "info_null");
  EXPECT_EQ(GetFocus(), kpWindow->pairList->hwnd);
}

// A key moved to another command in the keyboard dialog, after the warning, shows beside that
// command in the menus and no longer beside the old one.
TEST_F(Program, RebindingInTheKeyboardDialogUpdatesTheMenus) {
  ASSERT_NE(MenuText("CM_FILENEW").find("Ctrl+N"), std::string::npos) << MenuText("CM_FILENEW");
  ScriptedPrompts yes({}, PROMPT_IDYES);
  WhenDialogShows([](HWND d) {
    Modifiers(FCONTROL);
    SendMessageA(GetDlgItem(d, IDC_KB_SHORTCUT), WM_KEYDOWN, 'N', 0);
    Modifiers(0);
    HWND commands = GetDlgItem(d, IDC_KB_COMMANDS);
    SendMessageA(commands, CB_SETCURSEL, SendMessageA(commands, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "CM_FILEOPEN"), 0);
    SendMessageA(d, WM_COMMAND, IDC_KB_SETKEY, 0);
    PostMessageA(d, WM_COMMAND, IDC_KB_OK, 0);
  });
  Command("CM_KBSETTINGS");
  ASSERT_EQ(yes.boxes.size(), 1u);
  EXPECT_EQ(yes.boxes[0].text, "Ctrl+N is already bound to CM_FILENEW. Bind it to CM_FILEOPEN instead?");
  EXPECT_EQ(MenuText("CM_FILENEW").find("Ctrl+N"), std::string::npos) << MenuText("CM_FILENEW");
  EXPECT_NE(MenuText("CM_FILEOPEN").find("Ctrl+N"), std::string::npos) << MenuText("CM_FILEOPEN");
}
