// palettewin.h -- tool windows of pictures: the game palette as a 16 x 16 grid (`PaletteWindow`)
// and one image at its own size (`ImageView`).
#pragma once
#include "tcwindow.h"

class PaletteWindow : public TCWindow {
public:
  PaletteWindow(HWND parent, const char* caption);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  void Redraw();
};

// The palette index under a point of a client area of w x h.
int Palette_CellIndex(int x, int y, int w, int h);
// The cell of row a, column i in a client area of w x h; the cells tile it without gaps.
RECT Palette_CellRect(int a, int i, int w, int h);

// An image given as 32-bit pixels (blue, green, red, unused; rows top first); it deletes itself
// when its window is destroyed.
class ImageView : public TCWindow {
public:
  ImageView(HWND parent, const char* caption, const unsigned char* pixels, int width, int height);
  ~ImageView() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  void Redraw();
  // The client area made exactly the image's size, without moving the window.
  void ResetSize();
  int imageWidth, imageHeight;
  HBITMAP bitmap;
};
