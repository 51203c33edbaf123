// exportdlg.cpp -- the export options dialog: its controls in the order of the buffer's fields.
#include "exportdlg.h"
#include "configdlg_res.h"
#include "ui/dlgfields.h"

static const dlgfield_t EXPORT_FIELDS[] = {
    CHECK(TExportTransferBuffer, IDC_EXPORT_WALLS, withWalls),
    COMBO(TExportTransferBuffer, IDC_EXPORT_SKY, skyTextures, skyTexture),
    COMBO(TExportTransferBuffer, IDC_EXPORT_WALL, wallTextures, wallTexture),
    COMBO(TExportTransferBuffer, IDC_EXPORT_FLOOR, floorTextures, floorTexture),
    COMBO(TExportTransferBuffer, IDC_EXPORT_TYPE, exportTypes, exportType),
};

TExportDlg::TExportDlg(HWND owner_, TExportTransferBuffer* b)
    : TFieldDialog(owner_, IDD_EXPORT, b, FIELDS(EXPORT_FIELDS)) {}
