// about.h -- the About dialog: the program's title, version and date, about.txt and thanks.txt.
#pragma once
#include "toolkit/wcontrol.h"
#include "toolkit/wdialog.h"

class TAboutDlg : public WDialog {
public:
  explicit TAboutDlg(HWND owner);
  ~TAboutDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  void SetupWindow();

  WStatic *title, *thanks, *about, *version, *date;
};
