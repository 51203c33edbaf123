// mapexport.cpp -- export maps for the compile tools.
#include "map.h"
#include "core/report.h"

// The export arrives with the export maps; until then it says so.
void map::selectedExport() { syserror("Export Selected: the map export is not available yet"); }

void map::regionExport() { syserror("Region Export: the map export is not available yet"); }
