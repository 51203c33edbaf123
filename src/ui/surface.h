// surface.h -- the surface-properties window `surfaceWindow`: the fields, spin buttons and Quake 2
// check boxes over the texture window's current definition, and the buttons that apply it.
#pragma once
#include "core/game.h"
#include "toolwindow.h"
#include "toolkit/wcontrol.h"
#include "ui/surfacefields.h"

// A field of the window: while it has the focus, keys reach it instead of the accelerators.
class WEditSurf : public WEdit {
public:
  WEditSurf(HWND parent, int id, int x, int y, int w, int h);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
};

// A spin button that steps its value every 50 ms while it is held.
class TDownButton : public WButton {
public:
  TDownButton(HWND parent, int id, const char* text, int x, int y, int w, int h, int spinCode);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  int spinCode;

private:
  void Stop();
};

enum {
  SURF_ID_FLAG0 = 14000, SURF_ID_CONTENTS0 = 14050, SURF_ID_FACE = 14100, SURF_ID_BRUSH = 14101,
  SURF_ID_RESET = 14102, SURF_ID_WAL = 14103, SURF_ID_VALUE = 14104, SURF_ID_TOP = 14105,
  SURF_ID_ADD_FLAGS = 14110, SURF_ID_ADD_CONTENTS = 14111, SURF_ID_DEL_FLAGS = 14112,
  SURF_ID_DEL_CONTENTS = 14113, SURF_ID_SET_CONTENTS = 14114, SURF_ID_SET_FLAGS = 14115,
  SURF_SPIN_PERIOD = 50, SURF_FLAGS = 10
};

class TSurfaceWindow : public StandingToolWindow {
public:
  TSurfaceWindow(HWND parent, const char* caption);
  ~TSurfaceWindow() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // Ignores the text: the caption names the current definition's texture.
  void SetCaption(const char* text) override;

  void SetFlags(int bits);
  void SetContents(int bits);
  // The bits of the checked flag or contents boxes.
  int CheckedFlags();
  int CheckedContents();
  // One spin step (codes 0 to 9) on the current definition.
  void MouseFunc(int code);
  // The Quake 2 attributes of the current definition into its texture's .wal file.
  void ApplyWal();
  WEditSurf* Field(int field);

  // The game of the run: its rows, flags and texture names.
  const game_profile_t& game;
  int spinSize = 14;
  int columnWidth = 60;
  WStatic* flagsLabel = nullptr;
  WStatic* contentsLabel = nullptr;
  WStatic* fieldLabels[5] = {};
  TDownButton* spinButtons[10] = {};
  WEditSurf* fields[SURF_FIELDS] = {};   // S, T, R, SX, SY and the Quake 2 value
  WCheck* flagChecks[SURF_FLAGS] = {};
  WCheck* contentChecks[32] = {};
  WStatic* valueLabel = nullptr;
  WCheck* topCheck = nullptr;
  WButton* buttons[10] = {};   // the apply row and the six flag and contents buttons

private:
  void SetupWindow();
  void ShowField(int field);
  // The boxes' bits into the definition's flags (contents), and into the selection by mode.
  void FlagsOp(bool contents, int mode);
  void ShowBits(bool contents);
  void CheckTop();
};

// Null until the MDI client creates the standing tool windows.
extern TSurfaceWindow* surfaceWindow;

// ---------------------------------------------------------------- .wal attributes

enum { WAL_PATCHED, WAL_OUTSIDE, WAL_MISSING, WAL_UNOPENABLE, WAL_SHORT, WAL_UNWRITABLE };

// "%s\%s%s.wal" of the texture folder, directory and name; false when the directory or name
// would lead out of the folder (a "..", drive or root part).
bool Surface_WalPath(const char* folder, const char* dir, const char* name, char* out, int size);
// The flags, contents and value of a .wal header rewritten in place; nothing else of the file
// changes, and nothing at all unless WAL_PATCHED.
int Wal_PatchAttributes(const char* path, int flags, int contents, int value);
