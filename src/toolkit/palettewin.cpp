// palettewin.cpp -- the palette window and the image view.
#include "palettewin.h"
#include "wstatus.h"
#include "core/settings.h"
#include <cstdio>

// Draws two kinds of picture, each scaled to the whole client area. WM_PAINT and WM_SIZE both lead
// to the class's Redraw, which draws through GetDC, so the entire area is repainted and not just
// its invalid part, and then validates the window. The palette window keeps no colours of its own
// but reads `set.palette` at each use. An image view owns its bitmap and deletes itself on
// WM_DESTROY, so it has to be created with new.
PaletteWindow::PaletteWindow(HWND parent, const char* caption) : TCWindow(parent, caption) {
  wc.lpszClassName = "ZEK_PALETTE";
  width = height = 275;
}

// Each edge is computed from its own index, so a cell's right edge equals the next one's left: at
// w = 275, column 0 spans 0 to 17 and column 1 spans 17 to 34.
RECT Palette_CellRect(int a, int i, int w, int h) {
  return RECT{i * w / 16, a * h / 16, (i + 1) * w / 16, (a + 1) * h / 16};
}

int Palette_CellIndex(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return 0;
  // In a 275 x 275 area the point (100, 40) gives column 1600 / 275 = 5 and row 640 / 275 = 2, so
  // index 37.
  int row = y * 16 / h, column = x * 16 / w;
  row = row < 0 ? 0 : row > 15 ? 15 : row;
  column = column < 0 ? 0 : column > 15 ? 15 : column;
  return row * 16 + column;
}

void PaletteWindow::Redraw() {
  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  for (int a = 0; a < 16; a++)
    for (int i = 0; i < 16; i++) {
      const unsigned char* c = set.palette + (a * 16 + i) * 3;
      HBRUSH brush = CreateSolidBrush(RGB(c[0], c[1], c[2]));
      RECT cell = Palette_CellRect(a, i, client.right, client.bottom);
      FillRect(dc, &cell, brush);
      DeleteObject(brush);
    }
  ReleaseDC(hwnd, dc);
  // GetDC, unlike BeginPaint, leaves the update region alone; without this call WM_PAINT would
  // keep coming.
  ValidateRect(hwnd, nullptr);
}

LRESULT PaletteWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_PAINT:
    Redraw();
    return 0;
  case WM_MOUSEMOVE:
    if (status) {
      RECT client;
      GetClientRect(hwnd, &client);
      // A point outside the client area (a captured drag) names the nearest cell.
      int k = Palette_CellIndex((short)LOWORD(lParam), (short)HIWORD(lParam), client.right, client.bottom);
      const unsigned char* c = set.palette + k * 3;
      char text[64];
      snprintf(text, sizeof text, "Palette Index: %d (#%.2X%.2X%.2X)", k, c[0], c[1], c[2]);
      status->SetText(STATUS_MESSAGE, text, true);
    }
    break;
  case WM_SIZE:
    Redraw();
    break;
  }
  return TCWindow::WndProc(message, wParam, lParam);
}

ImageView::ImageView(HWND parent, const char* caption, const unsigned char* pixels, int w, int h)
    : TCWindow(parent, caption), imageWidth(w), imageHeight(h), bitmap(nullptr) {
  wc.lpszClassName = "ZEK_IMAGEVIEW";
  wc.style |= CS_DBLCLKS;
  width = w;
  height = h;
  // CreateBitmap copies the pixels. Without usable input the handle stays null, which WndProc
  // checks before drawing.
  if (pixels && w > 0 && h > 0) bitmap = CreateBitmap(w, h, 1, 32, pixels);
}

ImageView::~ImageView() {
  if (bitmap) DeleteObject(bitmap);
}

void ImageView::Redraw() {
  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, imageWidth, imageHeight, SRCCOPY);
  // A bitmap still selected into a DC can't be deleted, so the old object goes back first.
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(hwnd, dc);
  ValidateRect(hwnd, nullptr);
}

void ImageView::ResetSize() {
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // Window size minus client size is the frame: a 120-wide window with a 112-wide client and a
  // 64-wide image becomes 72 wide.
  int w = window.right - window.left + imageWidth - client.right;
  int h = window.bottom - window.top + imageHeight - client.bottom;
  ::SetWindowPos(hwnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT ImageView::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_PAINT:
    if (bitmap) Redraw();
    else ValidateRect(hwnd, nullptr);
    return 0;
  case WM_SIZE:
    if (bitmap) Redraw();
    break;
  case WM_LBUTTONDBLCLK:
    ResetSize();
    break;
  case WM_DESTROY: {
    // Deleted here rather than at WM_NCDESTROY, after which the window router still writes
    // to the object; the window's last messages go to the default handling.
    LRESULT result = TCWindow::WndProc(message, wParam, lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    hwnd = nullptr;
    delete this;
    return result;
  }
  }
  return TCWindow::WndProc(message, wParam, lParam);
}
