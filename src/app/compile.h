// compile.h -- the compile pipeline: batch files of bat_directory and the exporter commands.
#pragma once
#include <windows.h>

// Append the exporter list to a menu; the number of items appended.
int BuildExporterMenu(HMENU menu);
