// finddlg.h -- the find and replace dialog, the one modeless dialog of the program.
#pragma once
#include "toolkit/wcontrol.h"
#include "toolkit/wdialog.h"
#include <windows.h>

// The creator's result handler: ok with the two texts on "Replace All" (true closes the dialog),
// not ok with two empty texts on Cancel (true: the handler has destroyed the dialog).
typedef bool (*findreplace_callback_t)(bool ok, char* find, char* replace);

class FindReplaceDlg : public WDialog {
public:
  enum { TEXT_SIZE = 48 };  // 47 characters each
  // Creates and shows the dialog at once.
  FindReplaceDlg(HWND owner, const char* find, const char* replace, findreplace_callback_t callback);
  ~FindReplaceDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // In front of the frame and active, with the keyboard in the find box.
  void BringToFront();

  WEdit* findEdit = nullptr;
  WEdit* replaceEdit = nullptr;
  findreplace_callback_t callback;
};

// The open dialog, or null.
extern FindReplaceDlg* FindReplace;
// Its window while it is open (the message loop passes it every message); null otherwise.
HWND FindReplace_Window();
