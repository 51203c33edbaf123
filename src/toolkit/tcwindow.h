// tcwindow.h -- tool windows: `TCWindow` with its own caption and boxes, and the `DockWindow`.
#pragma once
#include "window.h"

// ---------------------------------------------------------------- caption geometry

// Hit codes of the own caption (the system's HTSYSMENU, HTCAPTION, HTMINBUTTON, HTMAXBUTTON).
enum { TCW_HIT_CAPTION = 2, TCW_HIT_SYSBOX = 3, TCW_HIT_MINBOX = 8, TCW_HIT_MAXBOX = 9 };

// All in window coordinates (origin at the window's top-left corner); ch is the caption height.
RECT TCW_CaptionRect(int windowWidth, bool docked, int ch);
RECT TCW_SysBoxRect(const RECT& caption, int ch);
RECT TCW_MaxBoxRect(const RECT& caption, int ch);
// The minimise box sits left of the maximise box when there is one and the window is free.
RECT TCW_MinBoxRect(const RECT& maxBox, int ch, bool besideMaxBox);
// The client rectangle inside a window rectangle: caption on top, a 4-pixel border when free,
// room for the scroll bars.
void TCW_ClientRect(RECT* r, bool docked, int ch, int hscrollHeight, int vscrollWidth);

// The box glyphs are stacks of horizontal lines, each drawn from x0 up to (not including) x1.
struct glyph_line_t {
  int x0, x1, y;
};
enum { GLYPH_MINIMIZE, GLYPH_MAXIMIZE, GLYPH_RESTORE };
// The lines of a glyph in a box (moved by one pixel right and down when pressed); their count.
int TCW_GlyphLines(RECT box, bool pressed, int glyph, glyph_line_t* lines, int max);

// ---------------------------------------------------------------- TCWindow

class DockWindow;

// An MDI child of the MDI client. With `draw_old_style` on it has no system caption: it draws
// and hit-tests a caption strip with a system box, minimise and maximise box of its own, in
// the height `CaptionHeight` and the font `g_hCaptionFont`.
class TCWindow : public MDIChild {
public:
  TCWindow(HWND parent, const char* caption);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  virtual int DoNCHitTest(POINT* screenPoint);
  virtual bool DoNCRButtonDown(int hitCode, POINTS* point);
  virtual bool DoNCLButtonDown(int hitCode, POINTS* point);
  virtual bool DoMouseMove();
  virtual void PaintCaption(bool active);

  void GetCaptionRect(RECT* r);
  void GetSysBoxRect(RECT* r);
  void GetMaxBoxRect(RECT* r);
  void GetMinBoxRect(RECT* r);

  static void PaintButton(HDC dc, RECT* r, bool pressed);
  void PaintSysBox(HDC dc);
  void PaintMinBox(HDC dc, bool pressed);
  void PaintMaxBox(HDC dc, bool pressed);
  // The system, minimise and maximise boxes the style asks for, and the caption's bottom line.
  void PaintCaptionBoxes(HDC dc);

  LRESULT DoNCCalcSize(NCCALCSIZE_PARAMS* params);
  void DoNCPaint();
  // The icon of the minimised window: without a system caption nothing would name it, so the
  // whole icon is drawn as a caption strip with the window's icon and text.
  void PaintIconTitle();
  LRESULT DoNCActivate(bool active);
  bool DoLButtonUp();
  void DoSysMenu();
  bool DoSysCommand(int code);
  // Makes this the one tool window kept above the others (1), or stops that (0).
  int ToggleAlwaysOnTop();

  LRESULT DefaultProc(unsigned message, WPARAM wParam, LPARAM lParam);
  DWORD LiveStyle() const;

  bool menuPending;
  bool captionMenuShown;  // the last right press on the frame opened the window's own menu
  int pressedBox;        // hit code of the box under the held left button; 0 for none
  bool pressedLook;
  DockWindow* dock;      // the container this window is docked into
  static HWND topmost;
};

// ---------------------------------------------------------------- DockWindow

// The quadrant a dock place fills in a client area of w x h.
RECT Dock_PlaceRect(int place, int w, int h);

// A tool window that holds up to four others in the quadrants of its client area.
class DockWindow : public TCWindow {
public:
  enum { PLACES = 4 };
  DockWindow(HWND parent, const char* caption);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  bool CanClose() override;

  bool Dock(TCWindow* w);
  bool UnDock(TCWindow* w);
  void PositionWindows();

  struct place_t {
    bool used;
    TCWindow* window;
    DWORD style;        // the docked window's own style, given back when it leaves
  } places[PLACES];
};
