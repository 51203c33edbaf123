// wdialog.h -- dialogs bound to objects (`WDialog`, modal or modeless) and the input dialog.
#pragma once
#include <windows.h>

// A dialog resource whose messages reach the object's `DialogProc`.
class WDialog {
public:
  WDialog(HWND owner, int resourceId);
  virtual ~WDialog() = default;
  WDialog(const WDialog&) = delete;
  WDialog& operator=(const WDialog&) = delete;

  virtual INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) = 0;

  // Runs the dialog modally; what it passed to EndDialog, or -1 when it could not be made.
  INT_PTR Execute();
  // Makes the dialog modeless; its window, or null. The caller keeps the object alive while
  // the window exists and passes its keyboard messages through IsDialogMessage.
  HWND CreateModeless();
  static INT_PTR CALLBACK DialogProcRouter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // The answer to the message being handled (the dialog's message result, at full width);
  // DialogProc then returns TRUE.
  void SetResult(LRESULT result);

  // The OK and Cancel tail of a dialog's WM_COMMAND: the OK button `takeFields` (the controls
  // into the transfer buffer) and ends the dialog with IDOK, the Cancel button ends it with
  // IDCANCEL. Whether the command was either button.
  template <typename TakeFields>
  bool EndOnOkCancel(int id, TakeFields takeFields, int okId = IDOK, int cancelId = IDCANCEL) {
    if (id == okId) {
      takeFields();
      EndDialog(hwnd, IDOK);
      return true;
    }
    if (id == cancelId) {
      EndDialog(hwnd, IDCANCEL);
      return true;
    }
    return false;
  }

  HWND hwnd;    // null until WM_INITDIALOG, and again once the dialog is destroyed
  HWND owner;
  int resourceId;
};

// The one-line text prompt: a caption, a prompt and an edit box holding the buffer's text.
class InputDialog : public WDialog {
public:
  // The buffer holds the initial text; OK brings back at most bufferSize - 1 characters.
  InputDialog(HWND owner, const char* caption, const char* prompt, char* buffer, int bufferSize);
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  const char* captionText;
  const char* promptText;
  char* buffer;
  int bufferSize;
};
