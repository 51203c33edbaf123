// exportmap.h -- the selection and region exports: the export choices, the plain map written,
// and the exporter batch file run on it.
#pragma once
#include "toolkit/wutil.h"

class map;

// The choices offered for an export, as the export dialog shows them, and what it chose.
struct exportchoices_s {
  int withWalls;
  ListData skyTextures, wallTextures, floorTextures, exportTypes;
  char skyTexture[128], wallTexture[128], floorTexture[128], exportType[128];
};

// The walls box ticked, the map's textures in each texture list (those beginning with "sky"
// flagged in the sky list), the .bat files of bat_directory and then "none" as exporters.
void FillExportChoices(map* m, exportchoices_s* c);
// The dialog's defaults until it asks: the flagged (else the first) entry of each list.
void TakeExportDefaults(exportchoices_s* c);

void ExportSelected(map* m);
void ExportRegion(map* m);
// Runs the chosen batch file of bat_directory on the export's base name, or with "none" reports
// where the export went.
void DoExport(const char* base, const char* exporter, const char* caption);
