// zek.cpp -- the program entry: start-up in its fixed order, the message loop, shut-down.
#include "zek.h"
#include "core/report.h"
#include "core/settings.h"
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

HINSTANCE hInstance;
int cTextureAlpha, singleBuffer, timeRender, nosplash;
int cColorBits = 24, cDepthBits = 32;
int PALSTEP = 3, LUMP_NAME_LENGTH = 16;

// ---------------------------------------------------------------- command line

static const char USAGE[] =
    "ZEK: %s '%s'\nUsage:  %s [options] \n\t options are \n"
    "-game dirname : uses settings from game.cfg file in the dirname directory\n"
    "-gl\tRuns glZEK, the following options are for glZEK\n"
    "-texalpha\tToggles use of GL_RGBA texture style (vs. GL_RGB)\n"
    "-colorbits <num>\tSets number of color bits (try 16, 24, 32)\n"
    "-depthbits <num>\tSets number of z buffer bits (try 16 or 32)\n"
    "-single\tForces single buffering\n \n"
    "-nosplash\tHide the splash screen at startup...";

// The switches, in the order they are tested; the valued ones compare exactly.
struct option_t {
  const char* name;
  int* flag;        // set to 1 by a switch
  int* also;        // a second flag the switch sets
  int* number;      // the value of "-colorbits" and "-depthbits"
  bool game;        // "-game dirname"
};

static const option_t options[] = {
    {"-texalpha", &cTextureAlpha, nullptr, nullptr, false},
    {"-single", &singleBuffer, nullptr, nullptr, false},
    {"-s_1", &set.sin_mode, nullptr, nullptr, false},
    {"-v_1", &set.hl_mode, &set.sin_mode, nullptr, false},
    {"-gl", &set.gl_mode, nullptr, nullptr, false},
    {"-time", &timeRender, nullptr, nullptr, false},
    {"-nosplash", &nosplash, nullptr, nullptr, false},
    {"-game", nullptr, nullptr, nullptr, true},
    {"-colorbits", nullptr, nullptr, &cColorBits, false},
    {"-depthbits", nullptr, nullptr, &cDepthBits, false},
};

static const option_t* FindOption(const char* arg) {
  for (const option_t& o : options) {
    bool valued = o.number || o.game;
    if (valued ? strcmp(arg, o.name) == 0 : _stricmp(arg, o.name) == 0) return &o;
  }
  return nullptr;
}

void ParseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc && argv[i][0] == '-'; i++) {
    const option_t* o = FindOption(argv[i]);
    if (!o) sysfatal(USAGE, "Unknown option", argv[i], argv[0]);
    if (o->flag) {
      *o->flag = 1;
      if (o->also) *o->also = 1;
      continue;
    }
    if (i + 1 >= argc) sysfatal(USAGE, "Missing value for option", argv[i], argv[0]);
    const char* value = argv[++i];
    if (o->number)
      *o->number = atoi(value);
    else
      snprintf(set.gamedir, sizeof set.gamedir, "%s/%s", set.homedir, value);
  }
}

void SetTextureModeWidths() {
  PALSTEP = 3, LUMP_NAME_LENGTH = 16;
  if (set.sin_mode && !set.hl_mode) PALSTEP = 4, LUMP_NAME_LENGTH = 32;
}

// ---------------------------------------------------------------- entry

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hInstance = instance;
  time_t now = time(nullptr);
  LogFileReset(Path("zek.log"));
  sysprintf("cZEK %d.%de (%d.%d)\r\n", 1, 0, 1, 0);
  sysprintf("Started: %s\r\n", asctime(localtime(&now)));
  ParseCommandLine(__argc, __argv);
  SetTextureModeWidths();
  return 0;
}
