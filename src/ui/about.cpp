// about.cpp -- the About dialog.
#include "about.h"
#include "about_res.h"
#include "toolkit/wprogram.h"
#include "core/path.h"
#include "toolkit/util.h"
#include <cstdio>

// Fills a dialog from fixed strings and two text files, draws its icon by hand on WM_PAINT and
// ends it on OK, Cancel or Escape. The wrappers for the five texts are created in WM_INITDIALOG,
// once the dialog's window exists. SetupWindow writes through all of them, so it must run after
// the last one is made.
enum { ABOUT_ICON = 400 };

TAboutDlg::TAboutDlg(HWND owner_)
    : WDialog(owner_, IDD_ABOUT), title(nullptr), thanks(nullptr), about(nullptr), version(nullptr), date(nullptr) {}

// The pointers are still null if WM_INITDIALOG never arrived, and delete accepts null.
TAboutDlg::~TAboutDlg() {
  delete title;
  delete thanks;
  delete about;
  delete version;
  delete date;
}

// A text file of the program directory shown whole in a text of the dialog, or the note that it
// is not there.
static void ShowTextFile(WStatic* text, const char* name) {
  char* contents = file_get_contents(Path("%s", name), nullptr);
  if (contents) {
    text->SetText(contents);
    delete[] contents;
    return;
  }
  char missing[64];
  // snprintf cuts the note at 63 characters, so a long name cannot overrun the buffer.
  snprintf(missing, sizeof missing, "Couldn't locate %s :<", name);
  text->SetText(missing);
}

void TAboutDlg::SetupWindow() {
  CenterWindow(hwnd);
  title->SetText("About ZEK...");
  ShowTextFile(about, "about.txt");
  ShowTextFile(thanks, "thanks.txt");
  char line[64];
  snprintf(line, sizeof line, "Version %d.%de (%d.%d)", 1, 0, 1, 0);
  version->SetText(line);
  date->SetText("Date:  15-12-2026");
}

INT_PTR TAboutDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    title = new WStatic(hwnd, IDC_ABOUT_TITLE, false);
    thanks = new WStatic(hwnd, IDC_ABOUT_THANKS, false);
    about = new WStatic(hwnd, IDC_ABOUT_ABOUTTEXT, false);
    version = new WStatic(hwnd, IDC_ABOUT_VERSION, false);
    date = new WStatic(hwnd, IDC_ABOUT_DATE, false);
    SetupWindow();
    return TRUE;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // LoadIconA returns a shared icon, which is why it is not destroyed after drawing.
    HICON icon = LoadIconA(hInstance, MAKEINTRESOURCEA(ABOUT_ICON));
    if (icon) DrawIcon(dc, 10, 10, icon);
    EndPaint(hwnd, &ps);
    return FALSE;
  }
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, 0);
    return TRUE;
  case WM_KEYDOWN:
    if (wParam == VK_ESCAPE) EndDialog(hwnd, 0);
    return TRUE;
  }
  return FALSE;
}
