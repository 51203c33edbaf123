// exportdlg.h -- the export options dialog: bounding walls, their textures and the exporter.
#pragma once
#include "ui/constructdlg.h"

// The openers fill the lists and the flag before every use; OK brings back the four texts.
struct TExportTransferBuffer {
  int withWalls = 1;
  ListData skyTextures, wallTextures, floorTextures, exportTypes;
  char skyTexture[128] = "", wallTexture[128] = "", floorTexture[128] = "", exportType[128] = "";
};

class TExportDlg : public TFieldDialog {
public:
  TExportDlg(HWND owner, TExportTransferBuffer* buffer);
};
