// texdlgs.h -- the texture tool dialogs: the one-choice list (`TScanDlg`, also the OpenGL filter
// choice), the .wal browser (`TWalDlg`) and the mip grab (`TMipMapDlg`).
#pragma once
#include "texdlgs_res.h"
#include "textures/textoolui.h"
#include "textures/texture.h"
#include "toolkit/wdialog.h"
#include "toolkit/wutil.h"
#include <string>

struct TScanTransferBuffer {
  ListData choices;
  char chosen[260] = {};
  const char* caption = "";
  bool browse = false;  // the "Browse..." button shows; it ends the dialog with IDC_SCAN_BROWSE
  const char* label = nullptr;  // the text over the list; null keeps the dialog's own
};

// One drop-down list; OK brings back its text (the list shows and gives upper case).
class TScanDlg : public WDialog {
public:
  TScanDlg(HWND owner, TScanTransferBuffer* buffer, int resource = IDD_TEXSCAN);
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  TScanTransferBuffer* buffer;
};

typedef texwal_choice_t TWalTransferBuffer;

// The .wal files of the texture folders with a 128 x 128 preview and the Quake 2 attributes.
class TWalDlg : public WDialog {
public:
  TWalDlg(HWND owner, TWalTransferBuffer* buffer);
  ~TWalDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  void SetupWindow();
  void LoadListBox(const char* folder);
  void EvLBNSelChange();
  void EvCBNSelChange();
  void EvPaint();
  TWalTransferBuffer* buffer;
  texInfo_t* previewTexture = nullptr;
};

typedef texgrab_t TMipMapTransferBuffer;

// A picture and the rectangle dragged out on it that becomes a texture.
class TMipMapDlg : public WDialog {
public:
  TMipMapDlg(HWND owner, TMipMapTransferBuffer* buffer, const unsigned char* image, int imageWidth,
             int imageHeight);
  ~TMipMapDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  void SetupWindow();
  void PrepareImage();
  void ConstructMemDC();
  void RemoveMemDC();
  void Redraw(HDC dc);
  void MemDraw();
  void EvLButtonDown(POINT p);
  void EvMouseMove(POINT p);
  // The grab rectangle as drawn in the preview, in dialog coordinates.
  RECT DrawnRect() const;
  TMipMapTransferBuffer* buffer;
  const unsigned char* image;
  int imageWidth, imageHeight;
  // The picture as a DIB, built once: neither it nor the texture mode changes while the dialog is open.
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colours[256];
  } imageInfo = {};
  std::string paddedRows;
  const unsigned char* imageBits = nullptr;
  HDC memDC = nullptr;
  HBITMAP memBitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  RECT previewRect = {30, 50, 350, 250};
  struct {
    int top, left, width, height;
  } grabRect = {0, 0, 64, 64};
  POINT dragAnchor = {}, dragLast = {};
  int dragMode = 0;
  bool updating = false;
};
