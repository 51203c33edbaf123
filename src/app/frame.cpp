// frame.cpp -- the frame window: layout, the command road, the enabler pass, the idle timer,
// dropped files and the status bar.
#include "frame.h"
#include "client.h"
#include "cmdprotocol.h"
#include "compile.h"
#include "imageopen.h"
#include "mapslots.h"
#include "menu.h"
#include "splash.h"
#include "toolbars.h"
#include "zek.h"
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "toolkit/placement.h"
#include "toolkit/wprofile.h"
#include "toolkit/wstatus.h"
#include "toolkit/wutil.h"
#include <commctrl.h>
#include <shellapi.h>
#include <cstdio>
#include <cstring>

// Creates the MDI frame window and routes its messages. WM_CREATE runs SetupWindow, which makes
// the splash, the MDI client, the tool bars and the status bar in turn; from then on EvSize
// divides the frame's area among them whenever the frame or the rebar changes size. Menu and tool
// bar choices come in as WM_COMMAND and go to Ccmd_Execute by id, after which the enablers are
// refreshed. The handlers share the global pointers frame, client and status, and test them where
// a message can arrive before they are set. The frame's place is read back in the constructor and
// written by Frame_SaveLayout.
TZEKApp* frame = nullptr;
TZEKWindow* client = nullptr;
bool ZEK_Active = true;
bool c_noupdate = false;

// 17 ms asks for a little under 59 idle ticks a second. WM_TIMER compares only with BATCH_TIMER,
// so a tick with any other id runs the client's idle action.
enum { IDLE_TIMER = 1, IDLE_MS = 17, SPLASH_BITMAP = 75, FRAME_ICON = 401 };
// The map name's part grows with the name up to this many letters W, so a long name cannot
// squeeze the messages and the other parts out of the bar.
enum { MAP_PART_CAP = 16 };

// ---------------------------------------------------------------- title

void FormatFrameTitle(char* out, int size, const char* name) {
  static const char* const by_game[GAME_COUNT] = {"cZEK ", "cZEK Hexen", "cZEK/II "};
  // hl_mode wins over sin_mode, and the game's own prefix is used only when neither is set.
  const char* prefix = set.hl_mode    ? "cZEK HL "
                       : set.sin_mode ? "cZEK SiN"
                                      : by_game[Settings_Game()];
  // A null name and an empty one both mean no map, and the brackets are then left out.
  bool named = name && name[0];
  if (size > 256) size = 256;
  snprintf(out, size, "%s%s%s%s%s%s", prefix, set.apptitle, named ? "- [" : "", named ? name : "",
           named ? "]" : "", set.gl_mode ? "- OpenGL" : "");
}

void* Frame_Window() { return frame ? frame->hwnd : nullptr; }

void* Frame_ClientWindow() { return client ? client->hwnd : nullptr; }

// ---------------------------------------------------------------- layout kept across runs

static const char LAYOUT_PROFILE[] = "settings/zek.ini";
static const char FRAME_SECTION[] = "Frame";

// The frame's restored rectangle and whether it is maximised, as the last run left them; false
// when no run has saved them.
static bool KeptFramePlace(RECT* r, bool* maximized) {
  WProfile profile(FRAME_SECTION, LAYOUT_PROFILE);
  // Without a saved layout this returns before r and maximized are written, so the caller may read
  // them only after true.
  if (!profile.GetInt("saved", 0)) return false;
  // The file holds a width and a height, not the far edges: x 100 with cx 800 gives a right edge
  // of 900.
  LONG x = profile.GetInt("x", 0), y = profile.GetInt("y", 0);
  *r = {x, y, x + profile.GetInt("cx", 0), y + profile.GetInt("cy", 0)};
  *maximized = profile.GetInt("maximized", 0) != 0;
  // The rectangle dates from the last run, when the screen may have been larger, so it is checked
  // against the present size of the primary screen.
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  WindowPlacement_KeepReachable(r, screen);
  return true;
}

// Needs the frame's window, and the client's too for the tool windows' slot, so it has to run
// before either is destroyed.
void Frame_SaveLayout() {
  if (!frame || !frame->hwnd) return;
  WINDOWPLACEMENT wp = {};
  // GetWindowPlacement requires the length to be filled in before the call.
  wp.length = sizeof wp;
  if (!GetWindowPlacement(frame->hwnd, &wp)) return;
  // This is the restored rectangle even while the frame is maximised or minimised, so the size to
  // return to is kept apart from the maximised state.
  const RECT& r = wp.rcNormalPosition;
  WProfile profile(FRAME_SECTION, LAYOUT_PROFILE);
  // KeptFramePlace reads these same keys; a key renamed here must be renamed there as well.
  const struct {
    const char* key;
    int value;
  } keys[] = {
      {"saved", 1},
      {"x", (int)r.left},
      {"y", (int)r.top},
      {"cx", (int)(r.right - r.left)},
      {"cy", (int)(r.bottom - r.top)},
      {"maximized", IsZoomed(frame->hwnd) ? 1 : 0},
  };
  for (const auto& k : keys) profile.WriteInt(k.key, k.value);
  if (client && client->hwnd) WindowPlacement::SavePositions(LAST_LAYOUT_SLOT);
}

// ---------------------------------------------------------------- frame

TZEKApp::TZEKApp(const char* text)
    : Window(nullptr, text), textureList(nullptr), makeList(nullptr), makeButton(nullptr), barCount(0) {
  wc.lpszClassName = "ZekFrame";
  wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(FRAME_ICON));
  // Maximised is the default. The size below is then what the frame takes when it is restored: on
  // a 1920 by 1080 screen, 1872 by 1008 at 16, 16.
  style |= WS_CLIPCHILDREN | WS_MAXIMIZE;
  x = y = 16;
  width = GetSystemMetrics(SM_CXSCREEN) - 48;
  height = GetSystemMetrics(SM_CYSCREEN) - 72;
  RECT kept;
  bool maximized;
  if (KeptFramePlace(&kept, &maximized)) {
    x = kept.left;
    y = kept.top;
    width = kept.right - kept.left;
    height = kept.bottom - kept.top;
    // The kept rectangle is used in both cases; a frame that was maximised keeps the style and has
    // the rectangle to restore to.
    if (!maximized) style &= ~WS_MAXIMIZE;
  }
}

TZEKApp::~TZEKApp() {
  Bars_Destroy();
  if (client) {
    // DestroyWindow sends the client its last messages before it returns, so the object is deleted
    // only afterwards. Clearing the pointer then makes the tests elsewhere see that there is no
    // client.
    if (client->hwnd) DestroyWindow(client->hwnd);
    delete client;
    client = nullptr;
  }
}

void TZEKApp::SetCaption(const char* text) {
  char title[256];
  FormatFrameTitle(title, sizeof title, text);
  Window::SetCaption(title);
}

// The status bar's parts: width, in letters W or pixels, and whether it is framed.
static const struct {
  int width;
  bool in_letters;
  bool no_frame;
} status_parts[STATUS_PARTS] = {
    {0, false, false}, {12, true, false}, {20, false, true}, {9, true, false}, {8, true, false},
    {7, true, false},  {7, true, false},   {10, true, false}, {3, true, false},
};

static void MakeStatusBar(HWND owner) {
  status = new WStatus(owner, STATUS_PARTS);
  status->SetFont(CreateFontA(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "ms sans serif"));
  // Part 0 is skipped, so its row in status_parts only keeps the indexes in step.
  for (int i = 1; i < STATUS_PARTS; i++)
    status->SetPart(i, status_parts[i].width, status_parts[i].in_letters, status_parts[i].no_frame);
  status->SetPartCap(STATUS_MAP, MAP_PART_CAP, true);
  status->SetText(STATUS_MAP, "Map", false);
  Path gadgets("settings/gfx/misc/mapgadgets.bmp");
  HBITMAP strip = (HBITMAP)LoadImageA(nullptr, gadgets, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  // LoadImageA returns null when the bitmap cannot be read; the bar is then left without a strip
  // and start-up goes on.
  if (strip) status->SetBmp(strip, 16);
  status->SetPartBmp(STATUS_PICTURE, 3);
}

void TZEKApp::SetupWindow() {
  splash = new TZEKSplashWindow(SPLASH_BITMAP);
  // The splash object is made even with nosplash set; only its window is left out.
  if (!nosplash) splash->Create(true);
  SetIcon(FRAME_ICON);
  SetCaption("");
  client = new TZEKWindow(hwnd);
  client->Create(true);
  ConstructControlBars();
  MakeStatusBar(hwnd);
  // ResizeFrame does nothing until both the client and the status bar exist, so a height notice
  // from the rebar during the steps above has no effect. This call makes the first layout, before
  // the client sets up its own contents.
  ResizeFrame();
  client->SetupWindow();
}

// The client gets what the rebar and the status strip leave: in a frame area 700 high with a 60
// pixel rebar and a 20 pixel strip, it starts at 60 and is 620 high. client is used without a
// test, so callers must check it first, as WM_SIZE and ResizeFrame do.
void TZEKApp::EvSize(int cx, int cy) {
  int status_height = STATUS_HEIGHT;
  int rebar_height = 0;
  if (rebar && rebar->hwnd) {
    RECT r;
    GetClientRect(rebar->hwnd, &r);
    rebar_height = r.bottom;
  }
  ::SetWindowPos(client->hwnd, nullptr, 0, rebar_height, cx, cy - rebar_height - status_height, SWP_NOZORDER);
  if (rebar && rebar->hwnd) {
    RECT r;
    GetWindowRect(rebar->hwnd, &r);
    // SetWindowPos places a child in its parent's coordinates, while GetWindowRect answers in
    // screen coordinates; the 2 converts both corners.
    MapWindowPoints(nullptr, hwnd, (POINT*)&r, 2);
    ::SetWindowPos(rebar->hwnd, nullptr, r.left, r.top, cx, rebar_height, SWP_NOZORDER);
  }
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Resized...", true);
}

void TZEKApp::ResizeFrame() {
  if (!hwnd || !client || !client->hwnd || !status) return;
  RECT r;
  GetClientRect(hwnd, &r);
  EvSize(r.right, r.bottom);
}

void TZEKApp::EvLButtonDown(POINT point) {
  RECT part;
  // The bar is drawn on the frame itself, so its part rectangles and the mouse point share the
  // frame's client coordinates.
  status->GetPartRect(STATUS_MAP, &part);
  if (PtInRect(&part, point)) status_ShowOpenMapsMenu();
}

// Part 0 shows the info text of the item under the mouse; nothing for submenus.
void TZEKApp::MenuSelect(unsigned id, unsigned flags) {
  // For a submenu the id is a position in the menu, not a command, and must not be looked up. A
  // closing menu sends flags of 0xFFFF, which include MF_POPUP, so the text is cleared then too.
  const char* info = (flags & MF_POPUP) ? nullptr : Ccmd_GetInfoText((int)id);
  status->SetText(STATUS_MESSAGE, info ? info : "", false);
  status->DrawStatusBar();
}

LRESULT TZEKApp::Notify(NMHDR* header) {
  if (header->code == TBN_HOTITEMCHANGE) {
    NMTBHOTITEM* hot = (NMTBHOTITEM*)header;
    // Leaving a button gives no info text, which clears the message part.
    const char* info = (hot->dwFlags & HICF_LEAVING) ? nullptr : Ccmd_GetInfoText(hot->idNew);
    char text[128];
    snprintf(text, sizeof text, "%s", info ? info : "");
    status->SetText(STATUS_MESSAGE, text, false);
    status->DrawStatusBar();
  } else if (header->code == TTN_GETDISPINFOA) {
    NMTTDISPINFOA* tip = (NMTTDISPINFOA*)header;
    const char* info = header->idFrom ? Ccmd_GetInfoText((int)header->idFrom) : nullptr;
    // szText is a fixed buffer inside the notice, so a longer info text is cut to fit.
    if (info) snprintf(tip->szText, sizeof tip->szText, "%s", info);
  } else if (header->code == RBN_HEIGHTCHANGE) {
    ResizeFrame();
  }
  return 0;
}

// A dropped map opens, a dropped image opens in a view of its own; of any other file the status
// bar says it cannot be shown. Names that do not fit a path are skipped rather than cut, which
// could name another file.
void TZEKApp::DropFiles(HDROP drop) {
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; i++) {
    char name[260];
    UINT length = DragQueryFileA(drop, i, nullptr, 0);
    // The length leaves out the terminator: 259 characters still fit, 260 do not.
    if (length >= sizeof name) continue;
    DragQueryFileA(drop, i, name, sizeof name);
    // The last dot may belong to a directory: "C:\a.b\file" gives ".b\file", which does not match
    // and goes on to the image test.
    const char* dot = strrchr(name, '.');
    if (dot && _stricmp(dot, ".map") == 0) {
      OpenMapFile(name);
    } else if (!client || !OpenImageView(client->hwnd, name)) {
      char text[400];
      snprintf(text, sizeof text, "Dropped file [%s] is neither a map nor an image that can be shown...", name);
      Show_Frame(text, true);
    }
  }
  // Frees the memory Windows allocated for the drop, so the handle is not to be used after this.
  DragFinish(drop);
}

// A case that breaks goes on to DefFrameProcA, which MDI frames need for their default handling; a
// case that returns keeps the message from it.
LRESULT TZEKApp::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetupWindow();
      Ccmd_UpdateEnablers();
      break;
    case WM_SIZE:
      if (client && status) EvSize(LOWORD(lParam), HIWORD(lParam));
      // DefFrameProcA would answer WM_SIZE by stretching the MDI client over the whole frame area,
      // covering the rebar and the status bar.
      return 0;
    case WM_CLOSE:
      CmExitFinal();
      // The frame goes only if KillAllWindows is set once CmExitFinal returns. Otherwise returning
      // 0 drops the close and the frame stays open.
      if (KillAllWindows) DestroyWindow(hwnd);
      return 0;
    case WM_ACTIVATEAPP:
      ZEK_Active = wParam != 0;
      if (ZEK_Active) {
        CmMenuRefresh();
        // The idle timer runs only while the application is active; it is stopped on the switch
        // away and started again on the way back.
        SetTimer(hwnd, IDLE_TIMER, IDLE_MS, nullptr);
      } else {
        KillTimer(hwnd, IDLE_TIMER);
      }
      break;
    case WM_TIMER:
      if (wParam == BATCH_TIMER)
        Compile_BatchTimer();
      else if (client)
        client->IdleAction(1);
      break;
    case WM_COMMAND:
      Ccmd_Execute(LOWORD(wParam));
      if (!c_noupdate) Ccmd_UpdateEnablers();
      // The request to skip the enabler pass holds for one command, so it is cleared whether or
      // not it was used.
      c_noupdate = false;
      break;
    case WM_INITMENU:
      Ccmd_UpdateEnablers();
      return 0;
    case WM_MENUSELECT:
      if (status) MenuSelect(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      Notify((NMHDR*)lParam);
      break;
    case WM_PAINT:
      if (status) status->DrawStatusBar();
      break;
    case WM_LBUTTONDOWN:
      if (status) EvLButtonDown({(short)LOWORD(lParam), (short)HIWORD(lParam)});
      break;
    case WM_DROPFILES:
      DropFiles((HDROP)wParam);
      break;
    case WM_SYSCOMMAND:
      // The Alt of a bound combination, released, would leave the menu bar waiting for keys.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0 && ZEK_AltBindingRan()) return 0;
      break;
    case WM_DESTROY:
      KillTimer(hwnd, IDLE_TIMER);
      break;
  }
  return DefFrameProcA(hwnd, client ? client->hwnd : nullptr, message, wParam, lParam);
}

// ---------------------------------------------------------------- open maps

// The command ids of the map slots, looked up at the first use.
// lifetime: per run: the commands keep their ids once registered.
// threads: main thread only.
struct frame_ids_t {
  int selectMap[MAX_MAPS];
};
static frame_ids_t frameIds;

void status_ShowOpenMapsMenu() {
  int* ids = frameIds.selectMap;
  LookUpCommandIds("SelectMap%d", 1, ids, MAX_MAPS);
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < set.map_count; i++) {
    // WM_COMMAND carries a 16-bit id, which is why the id is cut to that width when the item is
    // added below.
    char base[256];
    MapMenuName(i, base);
    AppendMenuA(menu, MF_STRING | (i == set.map_current ? MF_CHECKED : 0), (UINT_PTR)(unsigned short)ids[i], base);
  }
  RECT part;
  status->GetPartRect(STATUS_MAP, &part);
  POINT at = {part.left, part.top};
  ClientToScreen(frame->hwnd, &at);
  // The choice reaches the frame as a WM_COMMAND and runs like any other command, so nothing is
  // read back here and the menu can be destroyed at once.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, frame->hwnd, nullptr);
  DestroyMenu(menu);
}
