// exportdlg.cpp -- the export options dialog: its controls in the order of the buffer's fields.
#include "exportdlg.h"
#include "configdlg_res.h"
#include <cstddef>

#define EXPORT_COMBO(id, list, text)                                                          \
  {dlgfield_t::COMBO, id, offsetof(TExportTransferBuffer, list), (int)sizeof(TExportTransferBuffer::text), \
   offsetof(TExportTransferBuffer, text)}

static const dlgfield_t EXPORT_FIELDS[] = {
    {dlgfield_t::CHECK, IDC_EXPORT_WALLS, offsetof(TExportTransferBuffer, withWalls), 0, 0},
    EXPORT_COMBO(IDC_EXPORT_SKY, skyTextures, skyTexture),
    EXPORT_COMBO(IDC_EXPORT_WALL, wallTextures, wallTexture),
    EXPORT_COMBO(IDC_EXPORT_FLOOR, floorTextures, floorTexture),
    EXPORT_COMBO(IDC_EXPORT_TYPE, exportTypes, exportType),
};

TExportDlg::TExportDlg(HWND owner_, TExportTransferBuffer* b)
    : TFieldDialog(owner_, IDD_EXPORT, b, EXPORT_FIELDS, sizeof EXPORT_FIELDS / sizeof EXPORT_FIELDS[0]) {}
