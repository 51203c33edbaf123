// helpwindow.h -- the help window `helpWindow`: one standing tool window holding the longer
// read-outs (key bindings, map information, texture counts, mouse settings, entity comments).
#pragma once
#include "toolkit/tcwindow.h"
#include "toolkit/wcontrol.h"

class THelpWindow;

// The help text: an editable multi-line box, so a read-out can be marked and copied.
class WHelpEdit : public WEdit {
public:
  enum { ID = 98 };
  WHelpEdit(THelpWindow* owner, HWND parent);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  THelpWindow* help;
};

class THelpWindow : public TCWindow {
public:
  THelpWindow(HWND parent, const char* caption);
  ~THelpWindow() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // Hides the window until the program exits.
  bool CanClose() override;

  WHelpEdit* edit;   // made on WM_CREATE
  HFONT font;
};

// Null until the MDI client creates the standing tool windows.
extern THelpWindow* helpWindow;
