// finddlg.cpp -- the find and replace dialog.
#include "finddlg.h"
#include "configdlg_res.h"

// Runs a modeless dialog and passes its two texts to the creator's callback. The constructor makes
// the window first, because both edit controls need its handle. The callback's answer decides
// whether the window closes after OK.
FindReplaceDlg* FindReplace = nullptr;

HWND FindReplace_Window() { return FindReplace ? FindReplace->hwnd : nullptr; }

FindReplaceDlg::FindReplaceDlg(HWND owner_, const char* find, const char* replace, findreplace_callback_t cb)
    : WDialog(owner_, IDD_FINDREPLACE), callback(cb) {
  if (!CreateModeless()) return;
  ::ShowWindow(hwnd, SW_SHOW);
  findEdit = new WEdit(hwnd, IDC_FIND_TEXT, find, TEXT_SIZE, false);
  replaceEdit = new WEdit(hwnd, IDC_REPLACE_TEXT, replace, TEXT_SIZE, false);
}

void FindReplaceDlg::BringToFront() {
  if (!hwnd) return;
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
  if (findEdit && findEdit->hwnd) SetFocus(findEdit->hwnd);
}

FindReplaceDlg::~FindReplaceDlg() {
  delete findEdit;
  delete replaceEdit;
  if (hwnd) DestroyWindow(hwnd);
}

INT_PTR FindReplaceDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
  case IDOK: {
    char find[TEXT_SIZE] = "", replace[TEXT_SIZE] = "";
    // The edits are null if the window could not be created or is still being set up; the texts
    // then stay empty.
    if (findEdit) findEdit->GetText(find, sizeof find);
    if (replaceEdit) replaceEdit->GetText(replace, sizeof replace);
    if (!callback(true, find, replace)) return FALSE;
    DestroyWindow(hwnd);
    return TRUE;
  }
  case IDCANCEL: {
    // The callback takes writable char pointers, so it gets two local one-byte buffers, not string
    // literals.
    char none[2][1] = {{0}, {0}};
    // The callback deletes this object: nothing of it may be touched afterwards.
    return callback(false, none[0], none[1]) ? TRUE : FALSE;
  }
  }
  return FALSE;
}
