// kpdlg.cpp -- the key pair dialog on its transfer buffer.
#include "kpdlg.h"
#include "toolkit/util.h"

TKPDlg::TKPDlg(HWND owner_, TKPTransferBuffer* buffer_, int focusValue_)
    : WDialog(owner_, IDD_KEYPAIR), buffer(buffer_), focusValue(focusValue_), key(nullptr), value(nullptr),
      applyAll(nullptr) {}

TKPDlg::~TKPDlg() {
  delete key;
  delete value;
  delete applyAll;
}

// The focus is set here, so the dialog answers FALSE to keep it.
INT_PTR TKPDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    CenterWindow(hwnd);
    key = new WEdit(hwnd, IDC_KP_KEY, buffer->kpKey, sizeof(buffer->kpKey), false);
    value = new WEdit(hwnd, IDC_KP_VALUE, buffer->kpValue, sizeof(buffer->kpValue), false);
    applyAll = new WCheck(hwnd, IDC_KP_APPLYALL, buffer->applyToAll, false);
    // The old text is selected, so that typing replaces it.
    SetFocus(focusValue ? value->hwnd : key->hwnd);
    SendMessageA(GetFocus(), EM_SETSEL, 0, -1);
    return FALSE;
  case WM_COMMAND:
    return EndOnOkCancel(LOWORD(wParam), [this] {
      key->GetText(buffer->kpKey, sizeof(buffer->kpKey));
      value->GetText(buffer->kpValue, sizeof(buffer->kpValue));
      buffer->applyToAll = applyAll->GetCheck() == BST_CHECKED;
    }) ? TRUE : FALSE;
  default:
    return FALSE;
  }
}
