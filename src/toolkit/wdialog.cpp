// wdialog.cpp -- dialogs: modal and modeless creation, the dialog router, the input dialog.
#include "wdialog.h"
#include "editkeys.h"
#include "wdialog_res.h"
#include "wprogram.h"
#include "core/report.h"

// ---------------------------------------------------------------- WDialog

WDialog::WDialog(HWND owner_, int id) : hwnd(nullptr), owner(owner_), resourceId(id) {}

// The object travels as the init parameter and reaches the router as the lParam of WM_INITDIALOG.
// Returns only after the dialog has ended, so the object may live on the caller's stack.
INT_PTR WDialog::Execute() {
  return DialogBoxParamA(hInstance, MAKEINTRESOURCEA(resourceId & 0xFFFF), owner, DialogProcRouter, (LPARAM)this);
}

HWND WDialog::CreateModeless() {
  return CreateDialogParamA(hInstance, MAKEINTRESOURCEA(resourceId & 0xFFFF), owner, DialogProcRouter,
                            (LPARAM)this);
}

// Works only while a message is being handled, since it needs a live hwnd.
void WDialog::SetResult(LRESULT result) { SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result); }

// WM_INITDIALOG brings the object; messages before it get no handling. Once the dialog is
// gone the object forgets its handle.
INT_PTR CALLBACK WDialog::DialogProcRouter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    WDialog* d = (WDialog*)lParam;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, lParam);
    if (!d) {
      syserror("WDialog failed to initialize");
      return FALSE;
    }
    // Set before DialogProc runs, so its WM_INITDIALOG code can already reach the controls.
    d->hwnd = hwnd;
    EditKeys_Install();
    return d->DialogProc(message, wParam, lParam);
  }
  WDialog* d = (WDialog*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  // FALSE leaves the message to the system's default dialog handling.
  if (!d) return FALSE;
  INT_PTR result = d->DialogProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    // Written after DialogProc returns, so DialogProc must not delete the object during
    // WM_NCDESTROY.
    d->hwnd = nullptr;
  }
  return result;
}

// ---------------------------------------------------------------- InputDialog

InputDialog::InputDialog(HWND owner_, const char* caption, const char* prompt, char* buf, int size)
    : WDialog(owner_, IDD_INPUT), captionText(caption), promptText(prompt), buffer(buf), bufferSize(size) {}

// The strings and the buffer are kept as pointers, so they must stay valid until the dialog ends.
INT_PTR InputDialog::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    SetWindowTextA(hwnd, captionText ? captionText : "");
    SetDlgItemTextA(hwnd, IDC_INPUT_PROMPT, promptText ? promptText : "");
    SetDlgItemTextA(hwnd, IDC_INPUT_EDIT, buffer ? buffer : "");
    return TRUE;
  case WM_COMMAND:
    // Only OK writes the buffer; Cancel leaves the initial text in it. Other commands, such as
    // edit notifications, count as handled and do nothing.
    EndOnOkCancel(LOWORD(wParam), [this] {
      if (buffer && bufferSize > 0) GetDlgItemTextA(hwnd, IDC_INPUT_EDIT, buffer, bufferSize);
    });
    return TRUE;
  case WM_KEYDOWN:
    // Reached when the dialog window itself has the focus; the dialog manager normally turns
    // Escape into an IDCANCEL command.
    if (wParam == VK_ESCAPE) EndDialog(hwnd, IDCANCEL);
    return TRUE;
  default:
    return FALSE;
  }
}
