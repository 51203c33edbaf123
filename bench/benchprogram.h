// benchprogram.h -- what the benchmarks of the started program share: its message loop, its
// commands as the menu sends them, and the settings file they must leave as they found it.
#pragma once
#include "benchmaps.h"
#include "benchtime.h"
#include "app/client.h"
#include "app/frame.h"
#include "app/mapslots.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "views/xyview.h"
#include <windows.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Everything queued, paints included, as the message loop would run it.
inline void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ZEK_HandleMessage(&msg);
}

// A command as the message loop runs it, with the paints and whatever else it leaves queued.
inline void Command(const char* name) {
  PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId(name), 0);
  PumpMessages();
}

// "<name> <quake|hexen2|quake2> <in.map>": the game and the map's full path, with every question
// of the run answered Cancel; false, after the usage line, for anything else.
inline bool MapArguments(int argc, char** argv, const char* name, int* game, char* path, int size) {
  *game = argc == 3 ? GameType(argv[1]) : -1;
  if (*game < 0 || !GetFullPathNameA(argv[2], (DWORD)size, path, nullptr)) {
    fprintf(stderr, "usage: %s <quake|hexen2|quake2> <in.map>\n", name);
    return false;
  }
  Prompt_SetFileResponder([](prompt_file_t&, char*, int) { return false; });
  Prompt_SetResponder([](const char*, const char*, unsigned) { return (int)PROMPT_IDCANCEL; });
  return true;
}

// The program started as from its folder, for a game, its frame moved off-screen.
inline void StartOffScreen(const char* name, int game) {
  char program[64], option[] = "-nosplash";
  snprintf(program, sizeof program, "%s", name);
  char* startArgs[] = {program, option};
  ZEK_Startup(2, startArgs);
  set.game = set.game_type = game;
  SetWindowPos(frame->hwnd, nullptr, -3000, -3000, 1280, 1024, SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages();
}

// The plan views moved to look at the brush a user would first look at, as the jump of the
// views to a point moves them, and drawn there; false when the map has none.
inline bool LookAtStartBrush(map* m) {
  float centre[3] = {0, 0, 0};
  if (!m || !StartBrush(m, centre)) return false;
  for (int i = 0; i < 3; i++) xy_eye[i] = centre[i];
  Command("CM_JUMPXY");
  return true;
}

// An open adds the map to the recent files in settings/zek.ini: the benchmark puts the file
// back as it found it.
struct KeptFile {
  const char* path;
  bool existed;
  std::string bytes;
  explicit KeptFile(const char* p) : path(p) {
    std::ifstream in(path, std::ios::binary);
    existed = (bool)in;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
  }
  void restore() const {
    if (!existed) {
      std::remove(path);
      return;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
};

// The started program with the map open and its plan views looking at the brush a user would
// first look at, and the map's brush count; a program that cannot get there says so, puts the
// settings back and ends.
inline map* OpenLookingAtStart(const char* name, int game, const char* path, const KeptFile& recent, int* brushes) {
  StartOffScreen(name, game);
  bool opened = OpenMapFile(path);
  PumpMessages();
  map* m = CurrentMap();
  if (!opened || !xyWindow || !LookAtStartBrush(m)) {
    fprintf(stderr, "%s: %s opened no brush in the plan views\n", name, path);
    recent.restore();
    ExitProcess(1);
  }
  *brushes = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) ++*brushes;
  return m;
}
