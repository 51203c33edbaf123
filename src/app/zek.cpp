// zek.cpp -- the program entry: start-up in its fixed order, the message loop, shut-down.
#include "zek.h"
#include "client.h"
#include "frame.h"
#include "gamesetup.h"
#include "mapslots.h"
#include "menu.h"
#include "zekresp_catalogue.h"
#include "core/cset.h"
#include "core/keys.h"
#include "core/parallel.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/setinfo.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "toolkit/editkeys.h"
#include "toolkit/wprofile.h"
#include "ui/gamedlg.h"
#include "ui/finddlg.h"
#include "views/xyview.h"
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int timeRender, nosplash;

// ---------------------------------------------------------------- command line

static const char USAGE[] =
    "ZEK: %s '%s'\nUsage:  %s [options] \n\t options are \n"
    "-game dirname : uses settings from game.cfg file in the dirname directory\n"
    "-gl\tRuns glZEK, the following options are for glZEK\n"
    "-texalpha\tToggles use of GL_RGBA texture style (vs. GL_RGB)\n"
    "-colorbits <num>\tSets number of color bits (try 16, 24, 32)\n"
    "-depthbits <num>\tSets number of z buffer bits (try 16 or 32)\n"
    "-single\tForces single buffering\n \n"
    "-nosplash\tHide the splash screen at startup...";

// The switches, in the order they are tested; the valued ones compare exactly.
struct option_t {
  const char* name;
  int* flag;        // set to 1 by a switch
  int* also;        // a second flag the switch sets
  int* number;      // the value of "-colorbits" and "-depthbits"
  bool game;        // "-game dirname"
};

static const option_t options[] = {
    {"-texalpha", &cTextureAlpha, nullptr, nullptr, false},
    {"-single", &singleBuffer, nullptr, nullptr, false},
    {"-s_1", &set.sin_mode, nullptr, nullptr, false},
    {"-v_1", &set.hl_mode, &set.sin_mode, nullptr, false},
    {"-gl", &set.gl_mode, nullptr, nullptr, false},
    {"-time", &timeRender, nullptr, nullptr, false},
    {"-nosplash", &nosplash, nullptr, nullptr, false},
    {"-game", nullptr, nullptr, nullptr, true},
    {"-colorbits", nullptr, nullptr, &cColorBits, false},
    {"-depthbits", nullptr, nullptr, &cDepthBits, false},
};

static const option_t* FindOption(const char* arg) {
  for (const option_t& o : options) {
    bool valued = o.number || o.game;
    if (valued ? strcmp(arg, o.name) == 0 : _stricmp(arg, o.name) == 0) return &o;
  }
  return nullptr;
}

void ParseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc && argv[i][0] == '-'; i++) {
    const option_t* o = FindOption(argv[i]);
    if (!o) sysfatal(USAGE, "Unknown option", argv[i], argv[0]);
    if (o->flag) {
      *o->flag = 1;
      if (o->also) *o->also = 1;
      continue;
    }
    if (i + 1 >= argc) sysfatal(USAGE, "Missing value for option", argv[i], argv[0]);
    const char* value = argv[++i];
    if (o->number)
      *o->number = atoi(value);
    else
      snprintf(set.gamedir, sizeof set.gamedir, "%s/%s", set.homedir, value);
  }
}

void SetTextureModeWidths() {
  PALSTEP = 3, LUMP_NAME_LENGTH = 16;
  if (set.sin_mode && !set.hl_mode) PALSTEP = 4, LUMP_NAME_LENGTH = 32;
}

// ---------------------------------------------------------------- game directory

static bool GameConfigIn(const char* dir, char* out, int size) {
  snprintf(out, size, "%s/game.cfg", dir);
  return Path("%s", out).Exists();
}

// The folders of the program directory that hold a game.cfg, offered in the game dialog; an
// empty choice (nothing selected) leaves the game directory to the fallback.
static void GetGameDialog() {
  TGameBuffer buffer;
  FindGameFolders(set.homedir, &buffer.games);
  if (buffer.games.count == 0) return;
  buffer.useGL = set.gl_mode;
  if (TGameDlg(nullptr, &buffer).Execute() != IDOK || !buffer.gameName[0]) return;
  set.gl_mode = buffer.useGL;
  snprintf(set.gamedir, sizeof set.gamedir, "%s/%s", set.homedir, buffer.gameName);
}

void FindGameConfig(char* out, int size) {
  if (GameConfigIn(set.gamedir, out, size)) return;
  GetGameDialog();
  if (GameConfigIn(set.gamedir, out, size)) return;
  snprintf(set.gamedir, sizeof set.gamedir, "%s/quake2", set.homedir);
  if (GameConfigIn(set.gamedir, out, size)) return;
  syserror("Error: game.cfg not found in any subdirectory");
  sysfatal("Couldn't find [%s], quitting...", out);
}

// ---------------------------------------------------------------- fonts

static void MakeFonts() {
  set.hFont = GetFont(set.zek_font, -set.zek_font_size, 0, FW_NORMAL);
  set.hFontBold = GetFont(set.zek_font, -set.zek_font_size, 0, FW_EXTRABOLD);
  set.hFontView = GetFont(set.zek_font, -set.zek_font_size, 0, FW_NORMAL);
  set.hFont10 = GetFont(set.zek_font, -10, 0, FW_NORMAL);
  set.hFont9 = GetFont(set.zek_font, -9, 0, FW_NORMAL);
}

// ---------------------------------------------------------------- exit

void CmExitFinal() {
  for (int i = 0; i < set.map_count; i++) {
    map* m = map_i[i];
    if (!m || !m->modified) continue;
    char text[300];
    snprintf(text, sizeof text, "Save changes to map %s?", m->name);
    int answer = Prompt_MessageBox(Frame_ClientWindow(), text, "ZEK - Save Changes?",
                                   PROMPT_YESNOCANCEL | PROMPT_ICONQUESTION);
    if (answer == PROMPT_IDCANCEL) return;
    // A save that is cancelled or fails keeps the program running, so no edit is lost.
    if (answer == PROMPT_IDYES && !SaveMapInSlot(i)) return;
  }
  Frame_SaveLayout();
  KillAllWindows = 1;
  PostQuitMessage(0);
}

void CmExit() {
  if (frame && frame->hwnd) ::SendMessageA(frame->hwnd, WM_CLOSE, 0, 0);
}

// ---------------------------------------------------------------- entry

// lifetime: per key press: each key down but a repeat of the held Alt clears it.
// threads: main thread only (the message loop).
struct keypress_t {
  // Whether the last key pressed was a binding with Alt that ran its command; the held Alt key's
  // repeats leave it as it is.
  bool altBindingRan = false;
};
static keypress_t keyPress;

bool ZEK_AltBindingRan() { return keyPress.altBindingRan; }

// An arrow key, without Ctrl or Alt, in a control that takes arrows (a list, a combo box, an
// edit) moves in that control rather than running the key's binding. In a combo box the typed
// letters and Tab go to the box too, and Escape while its list is open.
static bool KeyForControl(const MSG* msg) {
  if (msg->message != WM_KEYDOWN || !msg->hwnd) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  WPARAM key = msg->wParam;
  if (key >= VK_LEFT && key <= VK_DOWN)
    return (SendMessageA(msg->hwnd, WM_GETDLGCODE, key, (LPARAM)msg) & DLGC_WANTARROWS) != 0;
  char kind[16] = "";
  GetClassNameA(msg->hwnd, kind, sizeof kind);
  if (_stricmp(kind, "ComboBox") != 0) return false;
  if (key == VK_ESCAPE) return SendMessageA(msg->hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  return key == VK_TAB || MapVirtualKeyA((UINT)key, MAPVK_VK_TO_CHAR) > ' ';
}

// The key bindings come before the MDI keys: the system's Ctrl+F4 would send its close to the
// active view, which refuses it, where keyboard.cfg binds it to closing the map.
void ZEK_HandleMessage(MSG* msg) {
  HWND find = FindReplace_Window();
  if (find && IsDialogMessageA(find, msg)) return;
  bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  if (keyDown && !(msg->wParam == VK_MENU && (msg->lParam & (1L << 30)))) keyPress.altBindingRan = false;
  // Escape during a plan-view drag takes the drag back; its binding waits for the next press.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && XY_CancelDrags()) return;
  if (!KillAccels && client && client->hwnd && !KeyForControl(msg)) {
    if (acceltable && frame && TranslateAcceleratorA(frame->hwnd, acceltable, msg)) {
      if (msg->message == WM_SYSKEYDOWN) keyPress.altBindingRan = true;
      return;
    }
    if (TranslateMDISysAccel(client->hwnd, msg)) return;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
}

// The only loop of the program besides modal dialogs and message boxes.
static void MessageLoop() {
  MSG msg;
  for (;;) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) {
      syserror("GetMessage failed with GLE: %d", (int)GetLastError());
      break;
    }
    ZEK_HandleMessage(&msg);
  }
}

void ZEK_Startup(int argc, char** argv) {
  time_t now = time(nullptr);
  LogFileReset(Path("zek.log"));
  sysprintf("cZEK %d.%de (%d.%d)\r\n", 1, 0, 1, 0);
  sysprintf("Started: %s\r\n", asctime(localtime(&now)));

  // The first map read and the plan views' first drawing run on the workers.
  Parallel_Start();
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_COOL_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  EditKeys_Install();

  sysprintf("Registering settings\r\n");
  Cset_Initialize();
  sysprintf("Loading setinfo.cfg\r\n");
  SetInfo_Parse("settings/setinfo.cfg");
  sysprintf("Loading zek.cfg\r\n");
  Cset_LoadConfig("settings/zek.cfg");
  if (set.default_gamedir[0]) snprintf(set.gamedir, sizeof set.gamedir, "%s/%s", set.homedir, set.default_gamedir);
  MakeFonts();
  ParseCommandLine(argc, argv);
  SetTextureModeWidths();
  if (set.gl_mode_default) set.gl_mode = 1;

  char game_cfg[300];
  FindGameConfig(game_cfg, sizeof game_cfg);
  sysprintf("Loading game.cfg\r\n");
  Cset_LoadConfig(game_cfg);
  set.game_type = set.game;

  sysprintf("Registering commands\r\n");
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  sysprintf("Loading cmdstr.cfg\r\n");
  Ccmd_LoadCommandDef("settings/cmdstr.cfg");
  InitGameSettings();

  sysprintf("Loading keyboard.cfg\r\n");
  kbset = new KBSettings;
  kbset->LoadFromDisk("settings/keyboard.cfg");
  acceltable = kbset->CreateAccelTable();

  frame = new TZEKApp("cZEK");
  frame->Create(true);
  Prompt_SetFrame(frame->hwnd);

  sysprintf("Loading menu config\r\n");
  Menu_Initialize();
  Menu_LoadConfig("settings/menu.cfg");
  CmMenuRefresh();
  DragAcceptFiles(frame->hwnd, TRUE);
}

void ZEK_Shutdown() {
  if (!frame) return;
  KillAllWindows = 1;
  if (frame->hwnd) DragAcceptFiles(frame->hwnd, FALSE);
  Menu_DestroyMenus();
  if (acceltable) DestroyAcceleratorTable(acceltable);
  acceltable = nullptr;
  Prompt_SetFrame(nullptr);
  delete frame;
  frame = nullptr;
  KillAllWindows = 0;
}

int ZEK_Run() {
  MessageLoop();
  Cset_Unload();
  Ccmd_Unload();
  ZEK_Shutdown();
  return 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hInstance = instance;
  ZEK_Startup(__argc, __argv);
  return ZEK_Run();
}
