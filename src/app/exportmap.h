// exportmap.h -- the selection and region exports: the export choices, the plain map written,
// and the exporter batch file run on it.
#pragma once
#include "ui/exportdlg.h"

class map;

// The walls box ticked, the map's textures in each texture list (those beginning with "sky"
// flagged in the sky list), the .bat files of bat_directory and then "none" as exporters.
void FillExportChoices(map* m, TExportTransferBuffer* c);

void ExportSelected(map* m);
void ExportRegion(map* m);
// Runs the chosen batch file of bat_directory on the export's base name, or with "none" reports
// where the export went.
void DoExport(const char* base, const char* exporter, const char* caption);
