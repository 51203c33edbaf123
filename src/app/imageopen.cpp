// imageopen.cpp -- an image file opened in an image view.
#include "imageopen.h"
#include "textures/image.h"
#include "toolkit/palettewin.h"

ImageView* OpenImageView(HWND parent, const char* file) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  if (!parent || !LoadImageFile(Path("%s", file), &pixels, &w, &h, false) || !pixels) return nullptr;
  // The loaders give red, green, blue, alpha; the view's bitmap wants blue, green, red.
  TransformImageBytes(pixels, w, h, IMAGE_SWAP_RED_BLUE, true);
  ImageView* view = new ImageView(parent, file, pixels, w, h);
  delete[] pixels;
  if (!view->Create(true)) {
    delete view;
    return nullptr;
  }
  view->ResetSize();
  return view;
}
