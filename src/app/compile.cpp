// compile.cpp -- the compile pipeline: save the map, then start a batch file of bat_directory
// with the map's base name, in map_directory, without waiting for it.
#include "compile.h"
#include "cmdprotocol.h"
#include "exportmap.h"
#include "frame.h"
#include "mapslots.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/zekresp.h"
#include "model/map.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

exporters_t exporters;

bool UnsafeBatchArgument(const char* name) {
  return !name[0] || strpbrk(name, "&|<>^%\"()!") != nullptr;
}

// The batches started and not yet ended, each with the window that had the keyboard before it,
// and the window that gets it back once the last one to end has let go of the front.
// Filled as a batch starts, emptied by the frame's batch timer as each ends.
// lifetime: per batch: from its start until the front is the frame's again or nobody's.
// threads: main thread only.
struct RunningBatches {
  struct batch_t {
    HANDLE process;
    HWND focus;
  };
  std::vector<batch_t> list;
  bool returning = false;
  HWND giveBack = nullptr;
};
static RunningBatches running;

// The batch's window took the keyboard and, as it goes, nothing gets it back. A window of another
// program may still stand in front as the batch ends (its console closing, a program it started):
// that one is left alone and watched, and once the front is nobody's the frame comes to the front
// with the focus where it was. Answers whether the watch is over.
static bool GiveFocusBack(HWND had) {
  HWND owner = (HWND)Frame_Window();
  if (!owner) return true;
  HWND front = GetForegroundWindow();
  if (front && front != owner && GetAncestor(front, GA_ROOTOWNER) != owner) return false;
  if (front != owner) SetForegroundWindow(owner);
  if (had && IsWindow(had) && IsChild(owner, had)) SetFocus(had);
  return true;
}

void Compile_BatchTimer() {
  for (size_t i = 0; i < running.list.size();) {
    RunningBatches::batch_t b = running.list[i];
    if (WaitForSingleObject(b.process, 0) == WAIT_TIMEOUT) {
      i++;
      continue;
    }
    CloseHandle(b.process);
    running.list.erase(running.list.begin() + (long)i);
    running.returning = true;
    running.giveBack = b.focus;
  }
  if (running.returning && GiveFocusBack(running.giveBack)) running.returning = false;
  if (running.list.empty() && !running.returning && Frame_Window())
    KillTimer((HWND)Frame_Window(), BATCH_TIMER);
}

bool SpawnBatch(const char* file, const char* base, HWND focus) {
  // The batch file runs under the command processor: a name it would read as more than one
  // plain argument could run other commands, so it is refused.
  if (UnsafeBatchArgument(base)) {
    Msgbox("The map name [%s] holds characters the batch file's command processor would act on "
           "(& | < > ^ %% \" ( ) !): rename the map to compile it.", base);
    return false;
  }
  char argument[260];
  snprintf(argument, sizeof argument, "\"%s\"", base);
  void* process = nullptr;
  if (!Zek_ShellExecute(nullptr, nullptr, file, argument, set.map_directory, SW_SHOW, &process)) {
    char text[400];
    snprintf(text, sizeof text, "Could not start [%s]...", file);
    Show_Frame(text, false);
    return false;
  }
  // Watched from the frame's timer, so the editor goes on while the batch runs.
  HWND owner = (HWND)Frame_Window();
  if (process && owner && SetTimer(owner, BATCH_TIMER, BATCH_POLL_MS, nullptr))
    running.list.push_back({(HANDLE)process, focus});
  else if (process)
    CloseHandle((HANDLE)process);
  return true;
}

void BatchBaseName(const char* path, char* base) {
  ExtractFileBase(path, base, 0);
  StripExtension(base);
}

enum spawn_t { SPAWN_DECLINED, SPAWN_FAILED, SPAWN_STARTED };

// The question, the save and the started batch file take the keyboard focus away; it goes back
// to the window that had it (a view, whose keys the user goes on typing).
struct FocusReturn {
  HWND had = GetFocus();
  ~FocusReturn() {
    if (had && IsWindow(had) && GetFocus() != had) SetFocus(had);
  }
};

// Ask, save, then start the batch file on the map's base name. A failed or cancelled save, an
// unsafe name or a failed start ends it with the reason shown; a declined question shows none.
static spawn_t SaveAndSpawn(const char* bat) {
  FocusReturn focus;
  if (Prompt_MessageBox(Frame_ClientWindow(), "Okay to save map ? ", "ZEK - Export",
                        PROMPT_YESNO | PROMPT_ICONQUESTION) != PROMPT_IDYES)
    return SPAWN_DECLINED;
  if (!SaveMapInSlot(set.map_current)) {
    Show_Frame("Map not saved: nothing spawned...", false);
    return SPAWN_FAILED;
  }
  char base[256];
  BatchBaseName(CurrentMap()->name, base);
  char file[300];
  snprintf(file, sizeof file, "%s\\%s", set.bat_directory, bat);
  return SpawnBatch(file, base, focus.had) ? SPAWN_STARTED : SPAWN_FAILED;
}

void CmExportFunc(const char* bat) {
  if (!set.map_open || !CurrentMap()) return;
  if (SaveAndSpawn(bat) != SPAWN_STARTED) return;
  char text[300];
  snprintf(text, sizeof text, "Spawning %s on current .map file...", bat);
  Show_Frame(text, true);
}

void CmExportQZEK() { CmExportFunc("super.bat"); }
void CmExportFull() { CmExportFunc("full.bat"); }
void CmExportFast() { CmExportFunc("fast.bat"); }
void CmExportNoVis() { CmExportFunc("novis.bat"); }
void CmExportReLight() { CmExportFunc("relight.bat"); }
void CmExportLeakTest() { CmExportFunc("leaktest.bat"); }

void Exporter(int index) {
  if (!set.map_open || !CurrentMap() || index < 0 || index >= exporters.count || !exporters.names[index]) return;
  // A failure has shown its reason in the status bar, where it stays; a No empties it.
  spawn_t spawned = SaveAndSpawn(exporters.names[index]);
  if (spawned == SPAWN_FAILED) return;
  char text[300] = "";
  if (spawned == SPAWN_STARTED) snprintf(text, sizeof text, "Spawning %s on current .map file...", exporters.names[index]);
  Show_Frame(text, true);
}


void RemoveExportNames() {
  for (char*& name : exporters.names) {
    delete[] name;
    name = nullptr;
  }
  exporters.count = 0;
}

int BuildExporterMenu(HMENU menu) {
  int* ids = exporters.ids;
  LookUpCommandIds("CM_EXPORTER%d", 0, ids, MAX_EXPORTERS);
  RemoveExportNames();
  char pattern[128];
  snprintf(pattern, sizeof pattern, "%s\\*.bat", set.bat_directory);
  WIN32_FIND_DATAA found;
  HANDLE search = set.bat_directory[0] ? FindFirstFileA(Path("%s", pattern), &found) : INVALID_HANDLE_VALUE;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      int j = exporters.count;
      exporters.names[j] = new char[strlen(found.cFileName) + 1];
      strcpy(exporters.names[j], found.cFileName);
      for (char* c = exporters.names[j]; *c; c++) *c = (char)tolower((unsigned char)*c);
      char text[260];
      snprintf(text, sizeof text, j < 9 ? "&%d %s" : "%d %s", j + 1, exporters.names[j]);
      AppendMenuA(menu, MF_STRING, (UINT_PTR)(unsigned short)ids[j], text);
      exporters.count++;
    } while (exporters.count < MAX_EXPORTERS && FindNextFileA(search, &found));
    FindClose(search);
  }
  if (!exporters.count) AppendMenuA(menu, MF_STRING | MF_GRAYED, 0, "Exporter list empty");
  return exporters.count;
}

// The export of the selection or the region is the map model's.
void CmExportSelected() {
  if (set.map_open && CurrentMap()) ExportSelected(CurrentMap());
}

void CmRegionExport() {
  if (set.map_open && CurrentMap()) ExportRegion(CurrentMap());
}
