// exportdlg.h -- the export options dialog: bounding walls, their textures and the exporter.
#pragma once
#include "toolkit/wdialog.h"
#include "toolkit/wutil.h"

// The openers fill the lists and the flag before every use; OK brings back the four texts.
struct TExportTransferBuffer {
  int withWalls = 1;
  ListData skyTextures, wallTextures, floorTextures, exportTypes;
  char skyTexture[128] = "", wallTexture[128] = "", floorTexture[128] = "", exportType[128] = "";
};

class TExportDlg : public WDialog {
public:
  TExportDlg(HWND owner, TExportTransferBuffer* buffer);
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  TExportTransferBuffer* buffer;
};

// Centre a dialog on the screen's work area.
void CentreDialog(HWND dialog);
