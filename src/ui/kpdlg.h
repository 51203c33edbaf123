// kpdlg.h -- the key pair dialog: one key and value, and whether they go to every selected entity.
#pragma once
#include "keypair.h"
#include "toolkit/wdialog.h"

enum { IDD_KEYPAIR = 919, IDC_KP_APPLYALL = 101, IDC_KP_KEY = 647, IDC_KP_VALUE = 648 };

class TKPDlg : public WDialog {
public:
  // focusValue: the value edit takes the keyboard focus (an existing pair), else the key edit.
  TKPDlg(HWND owner, TKPTransferBuffer* buffer, int focusValue);
  ~TKPDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  TKPTransferBuffer* buffer;
  int focusValue;
  WEdit* key;
  WEdit* value;
  WCheck* applyAll;
};
