// frame.h -- the frame window `frame`: the MDI frame with its tool bars, MDI client and status bar.
#pragma once
#include "toolkit/window.h"
#include "toolkit/wstatus.h"
#include "toolkit/wprogram.h"
#include <shellapi.h>

class TZEKWindow;
class map;
class WStatus;
class WCombo;
class WButton;
class TTextureComboBox;
struct bar_control_t;

class TZEKApp : public Window {
public:
  explicit TZEKApp(const char* caption);
  ~TZEKApp() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // The frame's title around a map name (empty for none).
  void SetCaption(const char* text) override;

  // Builds the frame's contents; runs from WM_CREATE.
  void SetupWindow();
  void EvSize(int width, int height);
  // Lay out the rebar, the MDI client and the status bar in the current client area.
  void ResizeFrame();
  void EvLButtonDown(POINT point);
  // The rebar and the tool bars of settings\zekbars.cfg; once, from the set-up.
  void ConstructControlBars();
  // Adds one control read from the file to its bar (`bar`, 1-based).
  void ParseControl(const bar_control_t& control);

  TTextureComboBox* textureList;
  WCombo* makeList;
  WButton* makeButton;
  int barCount;

private:
  void MenuSelect(unsigned id, unsigned flags);
  void DropFiles(HDROP drop);
  LRESULT Notify(NMHDR* header);
};

extern TZEKApp* frame;
extern TZEKWindow* client;
// The application is active: the idle timer runs and the texture animation draws.
extern bool ZEK_Active;
// Set by a command that asks to skip the enabler pass after it.
extern bool c_noupdate;

// The frame's title for a map name (empty for none): game and texture mode, `apptitle`,
// the name in brackets, the OpenGL mark; at most 255 characters.
void FormatFrameTitle(char* out, int size, const char* name);

// The frame's window handle; null while there is none.
void* Frame_Window();
// The MDI client's window handle, owner of information boxes; null while there is none.
void* Frame_ClientWindow();
// Keeps the frame's place and size and the tool windows' placement for the next start.
void Frame_SaveLayout();

// Put a message into part 0 of the status bar; with `redraw`, while a map is open, redraw the
// views whose redraw flags are raised and clear the flags.
void Show_Frame(const char* message, bool redraw);
// Both kinds of view redrawn whole, then Show_Frame(message, true): the end of most commands.
void RedrawBoth(const char* message);
// Asks the next Show_Frame to redraw the selection over each view's saved picture of the rest,
// unless a larger redraw is already asked for.
void RaiseSelectionRedraw();
// While one lives, Show_Frame keeps the raised redraw flags instead of redrawing: an open draws
// the views once, when the map and its windows are ready, not at each step on the way.
struct ViewRedrawHold {
  ViewRedrawHold();
  ~ViewRedrawHold();
};
// Whether the frame's tool bar `index` is shown.
bool Frame_BarShown(int index);
// The popup of the open maps at status part 7.
void status_ShowOpenMapsMenu();
