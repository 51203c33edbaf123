// monster.h -- the model browser `monsterWindow`: an entity class's model drawn by the software renderer.
#pragma once
#include "toolkit/tcwindow.h"
#include "toolkit/wcontrol.h"

class TMonsterWindow : public TCWindow {
public:
  enum {
    ID_LIST = 2000, ID_LEFT = 2001, ID_RIGHT = 2002, ID_DOWN = 2003, ID_UP = 2004, ID_RESET = 2005,
    FRAME_TIMER = 3, RENDER_WIDTH = 640, RENDER_HEIGHT = 480
  };
  enum { DRAG_NONE = 0, DRAG_TURN = 1, DRAG_ZOOM = 2, DRAG_FORWARD = 99, DRAG_BACKWARD = 100 };

  TMonsterWindow(HWND parent, const char* caption);
  ~TMonsterWindow() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  // Draws the chosen class's model into the picture and shows it.
  void RedrawContents();

  void LeftButton();
  void RightButton();
  void PUp();
  void PDown();
  void RUp();
  void RDown();

  HDC memDC;
  HBITMAP memBitmap;
  int lastClientW, lastClientH;
  BITMAPINFOHEADER dibHeader;
  unsigned char* dibInfo;     // dibHeader and 256 colour-table entries
  int renderWidth, renderHeight;
  float modelYaw, modelRoll, modelPitch;  // radians
  unsigned char* colourBuffer;
  float* zBuffer;
  float modelDistance;
  float zoom;
  WCombo* modelList;
  WButton *upButton, *downButton, *leftButton, *rightButton, *resetAnglesButton;
  int frameIndex;
  float modelHeight;
  HFONT browserFont;
  RECT viewRect;
  POINT dragLast;
  int dragMode;
  HBITMAP oldBitmap;          // the memory DC's own bitmap, put back before it is deleted

private:
  void SetupWindow();
  void EvSize(int cx, int cy);
  void ConstructMemDC();
  void RemoveMemDC();
  void PlaceBottomButtons(int cx, int cy);
  void MouseDown(bool right, int x, int y, bool shift);
  void MouseUp();
  void MouseMove(int x, int y);
  void Timer();
};

// The skin shown, shared by every model and every browser.
extern int skin;
// Null until the first CM_MONSTERWINDOW; never deleted.
extern TMonsterWindow* monsterWindow;
