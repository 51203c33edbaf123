// compile.h -- the compile pipeline: the batch files of bat_directory run on the saved map.
#pragma once
#include <windows.h>

enum { MAX_EXPORTERS = 16 };
// The frame's timer that watches the running batches, and how often it looks.
enum { BATCH_TIMER = 2, BATCH_POLL_MS = 100 };

// The exporter list: lower-cased names of the .bat files found when the menu was built.
// lifetime: per menu build (RemoveExportNames empties the names); the command ids, looked up
// once, stay for the run.
// threads: main thread only.
struct exporters_t {
  char* names[MAX_EXPORTERS];
  int count;
  int ids[MAX_EXPORTERS];  // of CM_EXPORTER0 onwards
};
extern exporters_t exporters;

// Save the map and start `bat` of bat_directory on it (the six compile commands).
void CmExportFunc(const char* bat);
// The body of the exporter commands.
void Exporter(int index);
// Append the exporter list to a menu; the number of entries (0 with the "empty" item).
int BuildExporterMenu(HMENU menu);
void RemoveExportNames();
// Whether the command processor would read a map name other than as one plain argument.
bool UnsafeBatchArgument(const char* name);
// Starts a batch file on a map's base name, quoted, in map_directory, without waiting; a name the
// command processor would act on is refused with a box. False when refused or not started. When
// the batch ends, the keyboard focus goes back to `focus` (if given) unless another program has
// been brought to the front meanwhile.
bool SpawnBatch(const char* file, const char* base, HWND focus = nullptr);
// The batch timer's tick: the batches that have ended are let go and the focus given back.
void Compile_BatchTimer();
// The name a batch file gets for a map file: the file's name without its folder and its last
// extension only ("castle.v2.map" gives "castle.v2"); `base` holds 256 characters.
void BatchBaseName(const char* path, char* base);

// The commands of this file.
void CmRegionExport();
void CmExportQZEK();
void CmExportFull();
void CmExportFast();
void CmExportNoVis();
void CmExportReLight();
void CmExportLeakTest();
void CmExportSelected();
