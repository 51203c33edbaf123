// splash.cpp -- the splash window: a picture and one progress line while the frame is built.
#include "splash.h"
#include "zek.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "toolkit/wcontrol.h"
#include <cstdio>

// Puts up a centred popup with a picture above a white strip that carries one line of progress
// text. The constructor loads the bitmap and derives the window's size from it; WM_CREATE then
// centres the window, makes the text control and draws at once. SetText changes the line as
// start-up moves on, and the destructor frees the control and the bitmap.
TZEKSplashWindow* splash = nullptr;

enum { SPLASH_TEXT_ID = 100 };

TZEKSplashWindow::TZEKSplashWindow(int bitmap)
    : Window(nullptr, ""), text(nullptr), bitmap_id(bitmap), picture_width(0), picture_height(0) {
  wc.lpszClassName = "ZekSplashWin";
  style = WS_POPUP | WS_BORDER;
  exstyle = WS_EX_TOOLWINDOW;
  picture = LoadBitmapA(hInstance, MAKEINTRESOURCEA(bitmap));
  if (picture) {
    BITMAP info;
    GetObjectA(picture, sizeof info, &info);
    picture_width = info.bmWidth, picture_height = info.bmHeight;
  }
  // The 2 extra pixels are the border, one on each side, and the 32 leave room for the strip: a
  // 400x300 picture gives 402x332, so a client area of 400x330 with the strip in its last 30 rows.
  // A bitmap that fails to load counts as 0x0.
  width = picture_width + 2;
  height = picture_height + 32;
}

TZEKSplashWindow::~TZEKSplashWindow() {
  delete text;
  if (picture) DeleteObject(picture);
}

void TZEKSplashWindow::SetText(const char* line) {
  Sleep(5);
  // A line sent before WM_CREATE has made the control is dropped.
  if (text && text->hwnd) text->SetText(line);
}

void TZEKSplashWindow::Paint(HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (picture) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, picture);
    BitBlt(dc, 0, 0, picture_width, picture_height, mem, 0, 0, SRCCOPY);
    // The memory DC gets its own bitmap back first, so the picture is free for the next Paint and
    // for DeleteObject in the destructor.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  RECT strip = {0, picture_height, r.right, r.bottom};
  FillRect(dc, &strip, (HBRUSH)GetStockObject(WHITE_BRUSH));
  char version[32];
  snprintf(version, sizeof version, "Version %i.%ie", 0, 96);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "small fonts");
  HGDIOBJ old_font = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 255, 0));
  SetBkMode(dc, TRANSPARENT);
  RECT place = {0, 5, r.right - 5, r.bottom};
  DrawTextA(dc, version, -1, &place, DT_RIGHT | DT_TOP | DT_SINGLELINE);
  SelectObject(dc, old_font);
  DeleteObject(font);
}

LRESULT TZEKSplashWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      RECT r;
      GetWindowRect(hwnd, &r);
      int w = r.right - r.left, h = r.bottom - r.top;
      ::SetWindowPos(hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER);
      text = new WStatic(hwnd, SPLASH_TEXT_ID, "", 2, height - 24, width - 4, 16);
      text->Create();
      if (set.hFont) ::SendMessageA(text->hwnd, WM_SETFONT, (WPARAM)set.hFont, 0);
      ::ShowWindow(hwnd, SW_SHOW);
      // Start-up runs before the message loop, so a posted paint could wait until the frame is
      // built; drawing through GetDC shows the picture at once.
      HDC dc = GetDC(hwnd);
      Paint(dc);
      ReleaseDC(hwnd, dc);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      Paint((HDC)wParam);
      return 0;
    case WM_KILLFOCUS:
      // On top of the frame being built, but never over a question that took the focus.
      ::SetWindowPos(hwnd, Prompt_Waiting() ? HWND_BOTTOM : HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case WM_CTLCOLORSTATIC:
      return (LRESULT)GetStockObject(WHITE_BRUSH);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
