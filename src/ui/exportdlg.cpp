// exportdlg.cpp -- the export options dialog.
#include "exportdlg.h"
#include "configdlg_res.h"
#include "toolkit/wcontrol.h"

void CentreDialog(HWND dialog) {
  RECT r, screen;
  GetWindowRect(dialog, &r);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  SetWindowPos(dialog, nullptr, screen.left + (screen.right - screen.left - (r.right - r.left)) / 2,
               screen.top + (screen.bottom - screen.top - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

TExportDlg::TExportDlg(HWND owner_, TExportTransferBuffer* b) : WDialog(owner_, IDD_EXPORT), buffer(b) {}

// The combos in the order of the buffer's lists and texts.
static const int COMBOS[4] = {IDC_EXPORT_SKY, IDC_EXPORT_WALL, IDC_EXPORT_FLOOR, IDC_EXPORT_TYPE};

INT_PTR TExportDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  ListData* lists[4] = {&buffer->skyTextures, &buffer->wallTextures, &buffer->floorTextures, &buffer->exportTypes};
  char* texts[4] = {buffer->skyTexture, buffer->wallTexture, buffer->floorTexture, buffer->exportType};
  switch (message) {
  case WM_INITDIALOG:
    CentreDialog(hwnd);
    CheckDlgButton(hwnd, IDC_EXPORT_WALLS, buffer->withWalls ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 4; i++) {
      WCombo combo(hwnd, COMBOS[i], sizeof buffer->skyTexture, false);
      lists[i]->FillCombo(combo.hwnd);
    }
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK) {
      buffer->withWalls = IsDlgButtonChecked(hwnd, IDC_EXPORT_WALLS) == BST_CHECKED;
      for (int i = 0; i < 4; i++) GetDlgItemTextA(hwnd, COMBOS[i], texts[i], sizeof buffer->skyTexture);
      EndDialog(hwnd, IDOK);
      return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      EndDialog(hwnd, IDCANCEL);
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}
