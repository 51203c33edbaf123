// test_frame_bars.cpp -- zekedit started for real from the shipped installation: the rebar with
// the bars of zekbars.cfg, a button's picture and click, the make button and its list, the
// texture list's bar, showing and hiding a bar; the first arrangement of the windows with no
// zek.ini, a saved arrangement read back by the next run, and the Window menu's commands.
#include "app/client.h"
#include "app/firstarrange.h"
#include "app/frame.h"
#include "app/imagelist.h"
#include "app/toolbars.h"
#include "app/zek.h"
#include "app/zekresp_catalogue.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/clipper.h"
#include "model/map.h"
#include "model/vecmath.h"
#include "textures/texwindow.h"
#include "ui/console.h"
#include "ui/keypair.h"
#include "ui/surface.h"
#include "programtest.h"
#include "testsupport.h"
#include "textures/texcombo.h"
#include "toolkit/wcontrol.h"
#include "toolkit/wstatus.h"
#include "toolkit_fixture.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void StartHere(const TempProgramDir& home) {
  CopyInstallation(home.dir());
  char program[] = "zekedit.exe", option[] = "-nosplash";
  char* argv[] = {program, option};
  ZEK_Startup(2, argv);
}

// The command through the frame, as a menu item sends it; its message is read before anything
// else (the views' hover read-out among it) can write the status bar.
void SendCommand(const char* command) {
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId(command), 0);
}

void RunCommand(const char* command) {
  SendCommand(command);
  PumpMessages();
}

// The pixels of a window as drawn, x across, y down.
std::vector<COLORREF> Grab(HWND hwnd, int* w, int* h) {
  RECT r;
  GetClientRect(hwnd, &r);
  *w = r.right, *h = r.bottom;
  HDC dc = GetDC(hwnd);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, *w, *h);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, *w, *h, dc, 0, 0, SRCCOPY);
  std::vector<COLORREF> px((size_t)*w * *h);
  for (int y = 0; y < *h; y++)
    for (int x = 0; x < *w; x++) px[(size_t)y * *w + x] = GetPixel(mem, x, y);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(hwnd, dc);
  return px;
}

// The command's 20 x 20 picture as the image list draws it on the button face.
std::vector<COLORREF> Picture(int image) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 20, 20);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all = {0, 0, 20, 20};
  FillRect(mem, &all, GetSysColorBrush(COLOR_BTNFACE));
  ImageList_Draw(imagelist.list20, image, mem, 0, 0, ILD_NORMAL);
  std::vector<COLORREF> px(400);
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) px[y * 20 + x] = GetPixel(mem, x, y);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return px;
}

// Whether the picture stands somewhere inside the rectangle of the grabbed pixels; its
// background (the button face it was drawn on) is not compared, a flat bar shows what lies behind.
bool PictureIn(const std::vector<COLORREF>& px, int w, const RECT& r, const std::vector<COLORREF>& pic) {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  int drawn = 0;
  for (COLORREF c : pic) drawn += c != face;
  if (drawn < 20) return false;
  for (int oy = r.top; oy + 20 <= r.bottom; oy++)
    for (int ox = r.left; ox + 20 <= r.right; ox++) {
      int same = 0;
      for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
          same += pic[y * 20 + x] != face && px[(size_t)(oy + y) * w + ox + x] == pic[y * 20 + x];
      if (same == drawn) return true;
    }
  return false;
}

bool BandHidden(int band) {
  REBARBANDINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_STYLE;
  SendMessageA(rebar->hwnd, RB_GETBANDINFOA, band, (LPARAM)&info);
  return (info.fStyle & RBBS_HIDDEN) != 0;
}

}  // namespace

TEST(FrameBars, RebarButtonsMakeListAndTextureList) {
  TempProgramDir home;
  StartHere(home);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(rebar, nullptr);
  ASSERT_EQ(frame->barCount, 2);
  EXPECT_EQ(SendMessageA(rebar->hwnd, RB_GETBANDCOUNT, 0, 0), 2);
  char name[32];
  GetWindowTextA(cbars[1]->hwnd, name, sizeof name);
  EXPECT_STREQ(name, "ZEK Bar 2");
  // The MDI client starts below the rebar.
  RECT bar, mdi;
  GetWindowRect(rebar->hwnd, &bar);
  GetWindowRect(client->hwnd, &mdi);
  EXPECT_GT(bar.bottom - bar.top, 20);
  EXPECT_GE(mdi.top, bar.bottom);

  // The new-map button shows its picture, and a click on it runs its command.
  ShowWindow(frame->hwnd, SW_SHOW);
  SetForegroundWindow(frame->hwnd);
  RedrawWindow(frame->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  ccmd_s* file_new = Ccmd_FindCmd("CM_FILENEW");
  ASSERT_NE(file_new, nullptr);
  ASSERT_GE(file_new->image, 0);
  HWND tb = cbars[0]->hwnd;
  RECT button;
  ASSERT_TRUE(SendMessageA(tb, TB_GETRECT, (WPARAM)(unsigned short)file_new->id, (LPARAM)&button));
  int w, h;
  std::vector<COLORREF> px = Grab(tb, &w, &h);
  EXPECT_TRUE(PictureIn(px, w, button, Picture(file_new->image)));
  LPARAM centre = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  SendMessageA(tb, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  SendMessageA(tb, WM_LBUTTONUP, 0, centre);
  PumpMessages();
  EXPECT_EQ(set.map_count, 1);

  // The make list holds the things to build, the first selected after the map arrived; the
  // make button builds the shown one.
  ASSERT_NE(frame->makeList, nullptr);
  ASSERT_NE(frame->makeButton, nullptr);
  EXPECT_EQ(frame->makeList->GetCount(), MAKE_ENTRIES);
  for (int i = 0; i < MAKE_ENTRIES; i++) {
    char text[64];
    frame->makeList->GetString(text, i);
    EXPECT_STREQ(text, make_entries[i]);
  }
  EXPECT_EQ(frame->makeList->GetSelIndex(), 0);
  EXPECT_EQ(GetDlgCtrlID(frame->makeButton->hwnd), (int)(unsigned short)Ccmd_GetId("CM_MAKE"));
  frame->makeList->SetSelIndex(3);
  RunCommand("CM_FILENEW");
  EXPECT_EQ(frame->makeList->GetSelIndex(), 0) << "a map switch selects the first entry again";
  SendMessageA(frame->makeButton->hwnd, BM_CLICK, 0, 0);
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Made selected brush tall...");

  // The texture list sits on bar 2, whose procedure alone was replaced.
  ASSERT_NE(frame->textureList, nullptr);
  EXPECT_EQ(frame->textureList, texcombo.toolbarTextureList);
  EXPECT_EQ(GetDlgCtrlID(frame->textureList->hwnd), 347);
  EXPECT_EQ(GetParent(frame->textureList->hwnd), cbars[1]->hwnd);
  EXPECT_EQ((WNDPROC)GetWindowLongPtrA(cbars[1]->hwnd, GWLP_WNDPROC), tbWndProc);
  EXPECT_NE((WNDPROC)GetWindowLongPtrA(cbars[0]->hwnd, GWLP_WNDPROC), tbWndProc);

  // CM_BAR2 hides bar 2 and shows it again; the enabler ticks the menu item.
  EXPECT_TRUE(Frame_BarShown(1));
  RunCommand("CM_BAR2");
  EXPECT_FALSE(Frame_BarShown(1));
  EXPECT_TRUE(BandHidden(1));
  EXPECT_FALSE(BandHidden(0));
  RunCommand("CM_BAR2");
  EXPECT_TRUE(Frame_BarShown(1));
  EXPECT_FALSE(BandHidden(1));
  // The buttons follow their enablers: with nothing selected the copy button is grey, the save
  // button is not; the wire mode button is ticked while the views draw wires.
  WPARAM copy = (WPARAM)(unsigned short)Ccmd_GetId("CM_EDITCOPY"), save = (WPARAM)(unsigned short)Ccmd_GetId("CM_FILESAVE");
  EXPECT_FALSE(SendMessageA(tb, TB_ISBUTTONENABLED, copy, 0));
  EXPECT_TRUE(SendMessageA(tb, TB_ISBUTTONENABLED, save, 0));
  set.drawmode = 0;
  Ccmd_UpdateEnablers();
  EXPECT_TRUE(SendMessageA(cbars[1]->hwnd, TB_ISBUTTONCHECKED, (WPARAM)(unsigned short)Ccmd_GetId("CM_MODEWIRE"), 0));
  // A tool tip longer than its buffer is cut to fit.
  NMTTDISPINFOA tip = {};
  tip.hdr.hwndFrom = tb;
  tip.hdr.idFrom = (UINT_PTR)(unsigned short)file_new->id;
  tip.hdr.code = TTN_GETDISPINFOA;
  char* saved = file_new->info_text;
  std::string longText(300, 'x');
  file_new->info_text = &longText[0];
  SendMessageA(frame->hwnd, WM_NOTIFY, 0, (LPARAM)&tip);
  file_new->info_text = saved;
  EXPECT_EQ(strlen(tip.szText), sizeof tip.szText - 1);

  // The dock test docks the three plan views and the 3D view into a new window.
  RunCommand("CM_HACK");
  ASSERT_NE(xyWindow[0]->dock, nullptr);
  char title[64];
  GetWindowTextA(xyWindow[0]->dock->hwnd, title, sizeof title);
  EXPECT_STREQ(title, "HACKING TEST");
  EXPECT_EQ(xyWindow[2]->dock, xyWindow[0]->dock);
  EXPECT_EQ(editWindow->dock, xyWindow[0]->dock);
}

// A bar hidden stays hidden when the bars are built again at the next start, and comes back shown.
TEST(FrameBars, HiddenBarStaysHiddenAtTheNextStart) {
  TempProgramDir home;
  StartHere(home);
  ASSERT_GE(frame->barCount, 2);
  RunCommand("CM_BAR2");
  ASSERT_FALSE(Frame_BarShown(1));
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    Bars_Destroy();
    frame->ConstructControlBars();
    EXPECT_TRUE(Frame_BarShown(0));
    EXPECT_EQ(Frame_BarShown(1), shown);
    EXPECT_EQ(BandHidden(1), !shown);
    RunCommand("CM_BAR2");
  }
}

TEST(FrameBars, BarsCommandsBeyondTheBarsDoNothing) {
  TempProgramDir home;
  CopyInstallation(home.dir());
  WriteFileBytes(home.file("settings/zekbars.cfg"), "bars 1\nbar 1 CM_FILENEW\n");
  char program[] = "zekedit.exe", option[] = "-nosplash";
  char* argv[] = {program, option};
  ZEK_Startup(2, argv);
  ASSERT_EQ(frame->barCount, 1);
  EXPECT_EQ(frame->textureList, nullptr);
  EXPECT_EQ(frame->makeList, nullptr);
  RunCommand("CM_BAR2");
  EXPECT_TRUE(Frame_BarShown(0));
  EXPECT_FALSE(Frame_BarShown(1));
  RunCommand("CM_BAR1");
  EXPECT_FALSE(Frame_BarShown(0));
  // A map switch with no make list is harmless.
  RunCommand("CM_FILENEW");
  EXPECT_EQ(set.map_count, 1);
}

TEST(FrameBars, NoBarsFileLeavesTheFrameWithoutBars) {
  TempProgramDir home;
  CopyInstallation(home.dir());
  fs::remove(home.file("settings/zekbars.cfg"));
  char program[] = "zekedit.exe", option[] = "-nosplash";
  char* argv[] = {program, option};
  ZEK_Startup(2, argv);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(rebar, nullptr);
  EXPECT_EQ(frame->barCount, 0);
  EXPECT_NE(ReadFileBytes(home.file("zek.log")).find("*** Parsing Button Bars: Error opening settings\\zekbars.cfg"),
            std::string::npos);
  RECT mdi;
  GetWindowRect(client->hwnd, &mdi);
  POINT origin = {0, 0};
  ClientToScreen(frame->hwnd, &origin);
  EXPECT_EQ(mdi.top, origin.y);
  RunCommand("CM_BAR1");
  EXPECT_FALSE(Frame_BarShown(0));
}

// The first start: no zek.ini, a map opened; the views and the tool windows shown with it lie
// side by side in the MDI client, none over another.
TEST(FrameBars, FirstStartShowsEveryWindowUncovered) {
  ASSERT_GE(GetSystemMetrics(SM_CXSCREEN), 1280);
  ASSERT_GE(GetSystemMetrics(SM_CYSCREEN), 1024);
  TempProgramDir home;
  StartHere(home);
  ASSERT_FALSE(fs::exists(home.file("settings/zek.ini")));
  RunCommand("CM_FILENEW");
  ASSERT_EQ(set.map_count, 1);
  RECT area;
  GetClientRect(client->hwnd, &area);
  std::vector<std::pair<std::string, RECT>> shown;
  for (HWND w = GetTopWindow(client->hwnd); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsWindowVisible(w)) continue;
    char text[128];
    GetWindowTextA(w, text, sizeof text);
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, client->hwnd, (POINT*)&r, 2);
    shown.push_back({text, r});
  }
  EXPECT_EQ(shown.size(), 7u);
  for (size_t i = 0; i < shown.size(); i++) {
    const RECT& r = shown[i].second;
    SCOPED_TRACE(shown[i].first);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, area.right);
    EXPECT_LE(r.bottom, area.bottom);
    EXPECT_GE(r.right - r.left, 160);
    EXPECT_GE(r.bottom - r.top, 150);
    for (size_t j = i + 1; j < shown.size(); j++) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &r, &shown[j].second)) << "covers " << shown[j].first;
    }
  }
}

// What the screen shows in a rectangle of screen coordinates, as the root window shows it, x across,
// y down.
static std::vector<COLORREF> ScreenPixels(const RECT& r) {
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  std::vector<COLORREF> px((size_t)w * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) px[(size_t)y * w + x] = GetPixel(mem, x, y);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return px;
}

// What the screen shows of each tool window shown.
static std::vector<std::vector<COLORREF>> ToolWindowsOnScreen() {
  std::vector<std::vector<COLORREF>> out;
  for (HWND w = GetTopWindow(client->hwnd); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsWindowVisible(w)) continue;
    RECT r;
    GetWindowRect(w, &r);
    out.push_back(ScreenPixels(r));
  }
  return out;
}

// The tool windows hide with the last map and come back with the next one: each is painted with
// the frame's next paint, on the screen as it was the first time.
TEST(FrameBars, ToolWindowsShownForTheNextMapArePaintedAsBefore) {
  TempProgramDir home;
  StartHere(home);
  RunCommand("CM_FILENEW");
  std::vector<std::vector<COLORREF>> first = ToolWindowsOnScreen();
  ASSERT_EQ(first.size(), 7u);
  RunCommand("CM_FILECLOSE");
  ASSERT_EQ(ToolWindowsOnScreen().size(), 0u);
  RunCommand("CM_FILENEW");
  std::vector<std::vector<COLORREF>> again = ToolWindowsOnScreen();
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); i++) {
    ASSERT_EQ(again[i].size(), first[i].size()) << i;
    size_t same = 0;
    for (size_t k = 0; k < first[i].size(); k++) same += again[i][k] == first[i][k];
    EXPECT_GE(same, first[i].size() * 99 / 100) << "window " << i;
  }
}

// Every tool window, shown or not, opens wholly inside the MDI client at the program's size,
// the surface window of every game among them.
TEST(FrameBars, FirstArrangementKeepsEveryToolWindowInsideTheClient) {
  TempProgramDir home;
  StartHere(home);
  RunCommand("CM_FILENEW");
  RECT area;
  GetClientRect(client->hwnd, &area);
  for (game_id_t game : {GAME_QUAKE, GAME_HEXEN2, GAME_QUAKE2}) {
    SCOPED_TRACE(game);
    GameScope type(game);
    delete surfaceWindow;
    surfaceWindow = new TSurfaceWindow(client->hwnd, "Surface Property Window...");
    surfaceWindow->Create(false);
    ApplyFirstArrangement(client->hwnd);
    for (HWND w = GetTopWindow(client->hwnd); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char text[128];
      GetWindowTextA(w, text, sizeof text);
      SCOPED_TRACE(text);
      RECT r;
      GetWindowRect(w, &r);
      MapWindowPoints(nullptr, client->hwnd, (POINT*)&r, 2);
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.right, area.right);
      EXPECT_LE(r.bottom, area.bottom);
    }
  }
}

namespace {

// zekedit.exe of `home` with a new map open.
void StartWithMap(const TempProgramDir& home, ProgramProcess* p, HWND* mdi) {
  ASSERT_TRUE(StartProgram(home.dir(), p));
  *mdi = FindWindowExA(p->frame, nullptr, "MDICLIENT", nullptr);
  ASSERT_NE(*mdi, nullptr);
  SendMessageA(p->frame, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_FILENEW"), 0);
}

// The shown windows of the MDI client by caption, with their rectangles in it.
std::map<std::string, RECT> Shown(HWND mdi) {
  std::map<std::string, RECT> out;
  for (HWND w = GetTopWindow(mdi); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsWindowVisible(w)) continue;
    char text[128];
    GetWindowTextA(w, text, sizeof text);
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, mdi, (POINT*)&r, 2);
    out[text] = r;
  }
  return out;
}

// Each window's caption and rectangle as one line, for comparing whole arrangements.
std::vector<std::string> Described(const std::map<std::string, RECT>& windows) {
  std::vector<std::string> out;
  for (const auto& [caption, r] : windows) {
    char line[200];
    snprintf(line, sizeof line, "%s %ld,%ld,%ld,%ld", caption.c_str(), r.left, r.top, r.right, r.bottom);
    out.push_back(line);
  }
  return out;
}

// Moves and sizes the shown windows of the MDI client, each its own way: window k to `first`
// (left, top, width, height) plus k times `step`; the count of windows moved.
int MoveEveryShown(HWND mdi, const RECT& first, const RECT& step) {
  std::vector<HWND> windows;
  for (HWND w = GetTopWindow(mdi); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w)) windows.push_back(w);
  for (int k = 0; k < (int)windows.size(); k++)
    SetWindowPos(windows[k], nullptr, first.left + step.left * k, first.top + step.top * k, first.right + step.right * k,
                 first.bottom + step.bottom * k, SWP_NOZORDER | SWP_NOACTIVATE);
  return (int)windows.size();
}

HWND FindDialogTitled(const char* title) {
  for (int i = 0; i < 200; i++) {
    HWND d = FindWindowA("#32770", title);
    if (d && IsWindowVisible(d)) return d;
    Sleep(50);
  }
  return nullptr;
}

}  // namespace

TEST(FrameBars, SavedArrangementComesBackAfterARestart) {
  TempProgramDir home;
  CopyInstallation(home.dir());
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  std::map<std::string, RECT> moved;
  {
    ProgramProcess first;
    HWND mdi = nullptr;
    StartWithMap(home, &first, &mdi);
    ASSERT_NE(mdi, nullptr);
    ASSERT_GE(MoveEveryShown(mdi, RECT{10, 5, 300, 200}, RECT{37, 23, 7, 5}), 5);
    moved = Shown(mdi);
    PostMessageA(first.frame, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_SAVE_WINDOWS"), 0);
    HWND dialog = FindDialogTitled("Save Window Arrangement");
    ASSERT_NE(dialog, nullptr);
    char proposal[16] = "";
    GetDlgItemTextA(dialog, 4090, proposal, sizeof proposal);
    EXPECT_STREQ(proposal, "1");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 100 && IsWindow(dialog); i++) Sleep(50);
    PostMessageA(first.frame, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
    ASSERT_EQ(WaitForSingleObject(first.pi.hProcess, 20000), WAIT_OBJECT_0);
  }
  std::string ini = ReadFileBytes(home.file("settings/zek.ini"));
  EXPECT_NE(ini.find("slot0_Texture_x="), std::string::npos) << ini;

  ProgramProcess second;
  HWND mdi = nullptr;
  StartWithMap(home, &second, &mdi);
  ASSERT_NE(mdi, nullptr);
  std::map<std::string, RECT> restored = Shown(mdi);
  ASSERT_EQ(restored.size(), moved.size());
  for (const auto& [caption, r] : moved) {
    SCOPED_TRACE(caption);
    ASSERT_TRUE(restored.count(caption));
    EXPECT_TRUE(SameRect(restored[caption], r));
  }
  PostMessageA(second.frame, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  EXPECT_EQ(WaitForSingleObject(second.pi.hProcess, 20000), WAIT_OBJECT_0);
}

// Without any arrangement saved by command, the program comes up as it was left: the frame's
// place and size, maximised or not, and the tool windows' places in it.
TEST(FrameBars, LayoutLeftAtExitIsBackAtTheNextStart) {
  TempProgramDir home;
  CopyInstallation(home.dir());
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  const RECT frame_place = {40, 30, 40 + 900, 30 + 700};
  auto frame_rect = [](HWND frame) {
    RECT r = {};
    GetWindowRect(frame, &r);
    return r;
  };
  auto exit_program = [](ProgramProcess* p) {
    PostMessageA(p->frame, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
    return WaitForSingleObject(p->pi.hProcess, 20000) == WAIT_OBJECT_0;
  };
  std::map<std::string, RECT> moved;
  {
    ProgramProcess first;
    HWND mdi = nullptr;
    StartWithMap(home, &first, &mdi);
    ASSERT_NE(mdi, nullptr);
    ASSERT_TRUE(IsZoomed(first.frame));
    SendMessageA(first.frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    SetWindowPos(first.frame, nullptr, frame_place.left, frame_place.top, frame_place.right - frame_place.left,
                 frame_place.bottom - frame_place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(SameRect(frame_rect(first.frame), frame_place));
    ASSERT_GE(MoveEveryShown(mdi, RECT{12, 7, 250, 180}, RECT{31, 19, 9, 3}), 5);
    moved = Shown(mdi);
    ASSERT_TRUE(exit_program(&first));
  }
  {
    ProgramProcess second;
    HWND mdi = nullptr;
    StartWithMap(home, &second, &mdi);
    ASSERT_NE(mdi, nullptr);
    EXPECT_FALSE(IsZoomed(second.frame));
    EXPECT_TRUE(SameRect(frame_rect(second.frame), frame_place));
    EXPECT_EQ(Described(Shown(mdi)), Described(moved));
    SendMessageA(second.frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(exit_program(&second));
  }
  ProgramProcess third;
  ASSERT_TRUE(StartProgram(home.dir(), &third));
  EXPECT_TRUE(IsZoomed(third.frame));
  SendMessageA(third.frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(SameRect(frame_rect(third.frame), frame_place)) << "the place it comes back to";
  EXPECT_TRUE(exit_program(&third));
}

TEST(FirstArrangement, NoWindowOverAnotherAtEverySize) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 880}, {1232, 820}, {1024, 700}, {1920, 1100}, {2560, 1400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    first_layout_t l = FirstArrangement(c.w, c.h, SIZE{382, 80});
    std::vector<RECT> shown = {l.texture, l.views[0], l.views[1], l.views[2], l.views[3], l.entity, l.group};
    for (size_t i = 0; i < shown.size(); i++) {
      const RECT& r = shown[i];
      EXPECT_GE(r.left, 0) << i;
      EXPECT_GE(r.top, 0) << i;
      EXPECT_LE(r.right, c.w) << i;
      EXPECT_LE(r.bottom, c.h) << i;
      EXPECT_GE(r.right - r.left, 160) << i;
      for (size_t j = i + 1; j < shown.size(); j++) {
        RECT both;
        EXPECT_FALSE(IntersectRect(&both, &r, &shown[j])) << i << " and " << j;
      }
    }
    // The console lies under the views, where no shown window is.
    for (int i = 0; i < 4; i++) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &l.console, &l.views[i])) << i;
    }
    EXPECT_EQ(l.console.bottom, c.h);
  }
}

namespace {

// The program started here with a new map; its tool windows by their globals.
struct Started {
  Started() {
    StartHere(home);
    SetForegroundWindow(frame->hwnd);
    // Away from the plan views, whose hover read-out would write part 0 of the status bar.
    SetCursorPos(0, 0);
    RunCommand("CM_FILENEW");
  }
  TempProgramDir home;
};

std::vector<HWND> Visible() {
  std::vector<HWND> out;
  for (HWND w = GetTopWindow(client->hwnd); w; w = GetWindow(w, GW_HWNDNEXT))
    if (IsWindowVisible(w) && !IsIconic(w)) out.push_back(w);
  return out;
}

RECT InClient(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, client->hwnd, (POINT*)&r, 2);
  return r;
}

}  // namespace

TEST(WindowCommands, TileLeavesAMinimisedWindowAndCascadeSteps) {
  Started p;
  // The console shown and minimised: tiling leaves it where it is.
  RunCommand("CM_TOGGLE_CONSOLE");
  ShowWindow(wconsole->hwnd, SW_MINIMIZE);
  RECT iconic = InClient(wconsole->hwnd);
  RunCommand("CM_TILECHILDREN");
  EXPECT_TRUE(SameRect(InClient(wconsole->hwnd), iconic));
  std::vector<HWND> shown = Visible();
  ASSERT_EQ(shown.size(), 7u);  // 3 columns, 3 rows
  RECT area;
  GetClientRect(client->hwnd, &area);
  int cw = area.right / 3, ch = area.bottom / 3;
  std::vector<std::pair<int, int>> cells;
  for (HWND w : shown) {
    RECT r = InClient(w);
    EXPECT_EQ(r.right - r.left, cw);
    EXPECT_EQ(r.bottom - r.top, ch);
    cells.push_back({r.top / ch, r.left / cw});
  }
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end()) << "one window per cell";
  EXPECT_EQ(cells.back(), std::make_pair(2, 0)) << "the last row holds one window";

  RunCommand("CM_CASCADECHILDREN");
  std::vector<HWND> order = Visible();
  for (size_t k = 0; k < order.size(); k++) {
    RECT r = InClient(order[order.size() - 1 - k]);
    EXPECT_EQ(r.left, 18 * (int)k);
    EXPECT_EQ(r.top, 18 * (int)k);
    EXPECT_EQ(r.right - r.left, cw) << "cascading keeps the size";
  }
}

TEST(WindowCommands, RestoreHidesTheFocusedWindowAndShowsItAgain) {
  Started p;
  SetFocus(editWindow->hwnd);
  ASSERT_EQ(GetFocus(), editWindow->hwnd);
  SendCommand("CM_RESTORE_3D");
  EXPECT_FALSE(IsWindowVisible(editWindow->hwnd));
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "3D Window Hidden...");
  SendCommand("CM_RESTORE_3D");
  EXPECT_TRUE(IsWindowVisible(editWindow->hwnd));
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "3D Window Shown...");
  // Not focused and shown: brought to the top without moving.
  SetFocus(xyWindow[0]->hwnd);
  RECT before = InClient(texWindow->hwnd);
  SendCommand("CM_RESTORE_TEXTURE");
  EXPECT_EQ(GetTopWindow(client->hwnd), texWindow->hwnd);
  EXPECT_TRUE(SameRect(InClient(texWindow->hwnd), before));
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Texture Window Brought to Front...");
  ShowWindow(kpWindow->hwnd, SW_MINIMIZE);
  SendCommand("CM_RESTORE_ENTITY");
  EXPECT_FALSE(IsIconic(kpWindow->hwnd));
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Entity Window Shown...");
}

TEST(WindowCommands, SwitchMapViewCyclesTheCurrentPlanView) {
  Started p;
  set.xy_current = 0;
  TXYViewWindow* v = xyWindow[0];
  ASSERT_EQ(v->viewType, 0);
  const int expected[] = {1, 2, 0, 1};
  for (int type : expected) {
    SendCommand("CM_SWITCH_MAP_VIEW");
    EXPECT_EQ(v->viewType, type);
    int h, vv, d;
    GetAxes(type, &h, &vv, &d);
    EXPECT_EQ(v->axisU, h);
    EXPECT_EQ(v->axisDepth, d);
    EXPECT_EQ(v->eyeDir[d], -1);
    EXPECT_EQ(v->eyeDir[h], 0);
  }
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Map View Toggled...");
  // Two placed clip points become three.
  CurrentMap()->clipper.num_points = 2;
  RunCommand("CM_SWITCH_MAP_VIEW");
  EXPECT_EQ(CurrentMap()->clipper.num_points, 3);
}

TEST(WindowCommands, SaveArrangementTakesOnlySlotsOneToFour) {
  Started p;
  struct Case {
    const char* typed;
    bool ok;
    const char* key;  // present afterwards, or null for no zek.ini section at all
  } cases[] = {{"7", true, nullptr}, {"0", true, nullptr}, {"x", true, nullptr}, {"3", false, nullptr},
               {"3", true, "slot2_Texture_x="}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    InputAnswer answer;
    AnswerInputDialog(c.typed, c.ok, &answer);
    RunCommand("CM_SAVE_WINDOWS");
    EXPECT_EQ(answer.caption, "Save Window Arrangement");
    EXPECT_EQ(answer.prompt, "Which slot to save to (1-4)");
    EXPECT_EQ(answer.proposal, "1");
    std::string ini = FileExists(p.home.file("settings/zek.ini")) ? ReadFileBytes(p.home.file("settings/zek.ini")) : "";
    if (c.key) {
      EXPECT_NE(ini.find(c.key), std::string::npos) << ini;
    } else {
      EXPECT_EQ(ini.find("slot"), std::string::npos) << ini;
    }
  }
  EXPECT_EQ(set.arrangement, 0) << "saving does not change the current slot";
  // Loading slot 3 brings back the saved rectangles.
  RECT saved = InClient(texWindow->hwnd);
  SetWindowPos(texWindow->hwnd, nullptr, 300, 200, 250, 150, SWP_NOZORDER);
  SendCommand("CM_S3");
  EXPECT_EQ(set.arrangement, 2);
  EXPECT_TRUE(SameRect(InClient(texWindow->hwnd), saved));
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Window positions loaded");
}

TEST(WindowCommands, WritingTheSettingsFilesSplitsTheGameGroup) {
  TempProgramDir home;
  StartHere(home);
  SendCommand("CM_WRITECFG");
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "settings\\zek.cfg written...");
  std::string cfg = ReadFileBytes(home.file("settings/zek.cfg"));
  EXPECT_NE(cfg.find("gridsize"), std::string::npos);
  EXPECT_EQ(cfg.find("// Game\r\n"), std::string::npos);
  EXPECT_NE(cfg.find("// Display\r\n"), std::string::npos);
  SendCommand("CM_WRITEGAMECFG");
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "game.cfg written...");
  std::string game = ReadFileBytes(std::string(set.gamedir) + "/game.cfg");
  EXPECT_NE(game.find("// Game\r\n"), std::string::npos);
  EXPECT_EQ(game.find("// Display"), std::string::npos);
  EXPECT_EQ(game.find("gridsize"), std::string::npos);

  // A write that cannot finish says so and keeps the old file.
  WriteFileBytes(home.file("settings/zek.cfg"), "gridsize \"16\"\n");
  fs::create_directories(home.file("settings/zek.cfg.new"));
  SendCommand("CM_WRITECFG");
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Writing settings\\zek.cfg failed!");
  EXPECT_EQ(ReadFileBytes(home.file("settings/zek.cfg")), "gridsize \"16\"\n");
}

// The pixels of a screen rectangle that differ from its bottom right one, as the root window shows them.
static int InkedOnScreen(int left, int top, int w, int h) {
  std::vector<COLORREF> px = ScreenPixels({left, top, left + w, top + h});
  COLORREF background = px.back();
  return (int)std::count_if(px.begin(), px.end(), [&](COLORREF c) { return c != background; });
}

// As a user calls it up: Shift+F1 typed into the started program opens the key list, and the list
// stands drawn on the screen before anything is clicked.
TEST(FrameBars, KeyListTypedIsDrawnBeforeAnyClick) {
  TempProgramDir home;
  CopyInstallation(home.dir());
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  ProgramProcess child;
  HWND mdi = nullptr;
  StartWithMap(home, &child, &mdi);
  ASSERT_NE(mdi, nullptr);
  SetForegroundWindow(child.frame);
  for (int i = 0; i < 40 && GetForegroundWindow() != child.frame; i++) Sleep(50);
  ASSERT_EQ(GetForegroundWindow(), child.frame);
  SetCursorPos(0, 0);
  keybd_event(VK_SHIFT, 0, 0, 0);
  keybd_event(VK_F1, 0, 0, 0);
  keybd_event(VK_F1, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  HWND list = nullptr;
  for (int i = 0; i < 100 && !(list && IsWindowVisible(list)); i++, Sleep(50))
    list = FindWindowExA(mdi, nullptr, nullptr, "Key Mappings");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(IsWindowVisible(list));
  HWND edit = FindWindowExA(list, nullptr, "EDIT", nullptr);
  ASSERT_NE(edit, nullptr);
  RECT r;
  GetWindowRect(edit, &r);
  int w = std::min<int>(r.right - r.left, 120), h = std::min<int>(r.bottom - r.top, 60);
  ASSERT_GT(w, 20);
  ASSERT_GT(h, 20);
  // Nothing is clicked while the screen is watched for the list's first lines.
  int inked = 0;
  for (int i = 0; i < 100 && inked <= 40; i++, Sleep(50)) inked = InkedOnScreen(r.left + 2, r.top + 2, w, h);
  EXPECT_GT(inked, 40) << "the list's first lines on the screen";
  PostMessageA(child.frame, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  EXPECT_EQ(WaitForSingleObject(child.pi.hProcess, 20000), WAIT_OBJECT_0);
}
