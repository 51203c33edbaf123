// test_glscreen.cpp -- zekedit started with its shipped settings shows the OpenGL 3D view on the
// screen: what the X server shows where the view stands, read through the desktop DC, is the
// frame OpenGL drew, and it follows the camera.
#include "app/client.h"
#include "app/frame.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "model/maplist.h"
#include "ui/console.h"
#include "views/editwin.h"
#include "views/glutil.h"
#include "imagefixtures.h"
#include "programtest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <GL/gl.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Pixels as red, green, blue bytes, rows top down.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[((size_t)y * w + x) * 3]; }
};

// What the screen shows in a rectangle of screen coordinates: a BitBlt from the desktop DC,
// which reads the X server's own picture.
Picture Screen(const RECT& r) {
  Picture p;
  p.w = r.right - r.left, p.h = r.bottom - r.top;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = p.w;
  bi.bmiHeader.biHeight = -p.h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, p.w, p.h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  p.rgb.resize((size_t)p.w * p.h * 3);
  const unsigned char* bgra = (const unsigned char*)bits;
  for (size_t i = 0; i < (size_t)p.w * p.h; i++)
    for (int k = 0; k < 3; k++) p.rgb[i * 3 + k] = bgra[i * 4 + 2 - k];
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return p;
}

// The frame as OpenGL holds it, rows top down.
Picture Drawn(int w, int h) {
  Picture p;
  p.w = w, p.h = h;
  std::vector<unsigned char> up((size_t)w * h * 3);
  if (!glMakeEditWindowCurrent()) return p;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, up.data());
  p.rgb.resize(up.size());
  for (int y = 0; y < h; y++) memcpy(&p.rgb[(size_t)y * w * 3], &up[(size_t)(h - 1 - y) * w * 3], (size_t)w * 3);
  return p;
}

bool Near(const unsigned char* a, const unsigned char* b) {
  for (int k = 0; k < 3; k++)
    if (abs(a[k] - b[k]) > 2) return false;
  return true;
}

// The share of pixels in which two pictures of one size agree.
double Agreement(const Picture& a, const Picture& b) {
  if (a.w != b.w || a.h != b.h || a.rgb.empty() || b.rgb.empty()) return 0;
  size_t same = 0;
  for (int y = 0; y < a.h; y++)
    for (int x = 0; x < a.w; x++) same += Near(a.at(x, y), b.at(x, y));
  return (double)same / ((double)a.w * a.h);
}

// The share of pixels that are the view's plain background.
double Background(const Picture& p) {
  unsigned long c = set.color_3dbackground;
  unsigned char bg[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  size_t n = 0;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) n += Near(p.at(x, y), bg);
  return p.w && p.h ? (double)n / ((double)p.w * p.h) : 1;
}

// The 3D view's client rectangle on the screen, once the view is the window the screen shows at
// its corners and centre; empty if another window stays over it.
RECT ViewOnScreen(HWND view) {
  RECT r;
  GetClientRect(view, &r);
  MapWindowPoints(view, nullptr, (POINT*)&r, 2);
  for (int tries = 0; tries < 100; tries++) {
    PumpMessages();
    bool shown = true;
    POINT probes[] = {{r.left + 1, r.top + 1},       {r.right - 2, r.top + 1}, {r.left + 1, r.bottom - 2},
                      {r.right - 2, r.bottom - 2}, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
    for (POINT p : probes) shown = shown && WindowFromPoint(p) == view;
    if (shown) return r;
    Sleep(20);
  }
  return RECT{};
}

// The view drawn anew; the screen's and OpenGL's pictures once the screen shows the frame, or
// after a few seconds of waiting for it (the system copies a window's picture to the screen in
// its own time).
void Frame(const RECT& where, Picture* screen, Picture* drawn) {
  editWindow->RedrawContents();
  for (int tries = 0; tries < 60; tries++) {
    PumpMessages();
    Sleep(50);
    *screen = Screen(where);
    *drawn = Drawn(where.right - where.left, where.bottom - where.top);
    if (Agreement(*screen, *drawn) > 0.98) return;
  }
}

// The picture as a PNG in the build tree (a Unix name there, seen through Wine's Z: drive).
void WriteGrab(const Picture& p) {
  std::string name = ZEK_SCREEN_GRAB;
  if (!name.empty() && name[0] == '/') name = "Z:" + name;
  WriteFileBytes(name, MakePNG(p.w, p.h, 2, 8, p.rgb));
}

}  // namespace

// The shipped settings open a map in the OpenGL view, textured: the screen shows the frame OpenGL
// drew (not a plain panel), and after the camera moves it shows the new frame. The first grab is
// written as a PNG in the build tree for a person to look at, and the console names the path taken.
TEST(GLScreen, ViewShowsTheDrawnFrameAndFollowsTheCamera) {
  TempProgramDir home;
  CopyInstallation(home.dir());
  char program[] = "zekedit.exe", option[] = "-nosplash";
  char* argv[] = {program, option};
  ZEK_Startup(2, argv);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(editWindow, nullptr);
  ASSERT_TRUE(set.gl_mode) << "the shipped settings start with the OpenGL view";
  ASSERT_TRUE(editWindow->glRC) << "no OpenGL context on this display";
  ScriptedPrompts oks;
  ASSERT_TRUE(OpenMapFile(home.file("sample/maps/hall.map").c_str()));
  // Textured: the faces fill the view, so a plain panel on the screen cannot pass for the frame.
  Ccmd_Execute("CM_MODETEXTURE");
  SetWindowPos(frame->hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SendMessageA(GetParent(editWindow->hwnd), WM_MDIACTIVATE, (WPARAM)editWindow->hwnd, 0);
  BringWindowToTop(editWindow->hwnd);
  RECT where = ViewOnScreen(editWindow->hwnd);
  ASSERT_GT(where.right - where.left, 50) << "the 3D view is not on top of the screen";
  ASSERT_GT(where.bottom - where.top, 50);

  Picture first, drawn;
  Frame(where, &first, &drawn);
  WriteGrab(first);
  ASSERT_LT(Background(drawn), 0.9) << "OpenGL drew no map here: the check would prove nothing";
  EXPECT_GT(Agreement(first, drawn), 0.98) << "the screen does not show the OpenGL frame";

  // A step forward and a turn: another frame, and the screen follows.
  Ccmd_Execute("CM_FORWARD");
  Ccmd_Execute("CM_LEFT");
  Picture second, moved;
  Frame(where, &second, &moved);
  EXPECT_LT(Agreement(drawn, moved), 0.9) << "the camera's move changed nothing OpenGL drew";
  EXPECT_GT(Agreement(second, moved), 0.98) << "the screen does not follow the camera";
  EXPECT_LT(Agreement(first, second), 0.9);

  // The console said which path the frames take.
  std::vector<char> said(32768);
  GetWindowTextA(wconsole->display->hwnd, said.data(), (int)said.size());
  EXPECT_NE(std::string(said.data()).find("OpenGL: frames drawn "), std::string::npos) << said.data();

  PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  EXPECT_EQ(ZEK_Run(), 0);
}
