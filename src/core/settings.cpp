// settings.cpp -- construction of the settings object: built-in defaults and the program directory.
#include "settings.h"
#include "path.h"
#include "sys.h"
#include <cstring>
#include <initializer_list>

// Constructed before every other static object: they may read settings or make paths.
// lifetime: the whole run; the settings files and the settings commands change its fields.
// threads: the main thread writes it; the plan-view and renderer band workers read it while they
// draw, when nothing writes it.
ZEKSettings set __attribute__((init_priority(101)));

// Cut a full program file name just before its last component.
static void CutLastComponent(char* name) {
  char* sep = strrchr(name, '\\');
  char* slash = strrchr(name, '/');
  if (!sep || (slash && slash > sep)) sep = slash;
  if (sep) *sep = 0;
}

static void StoreDefaults(ZEKSettings& s) {
#define CSET_GROUP(name)
#define CSET_INT(key, def, handler) s.key = def;
#define CSET_FLOAT(key, def, handler) s.key = def;
#define CSET_COLOR(key, def, handler) s.key = def;
#define CSET_VECTOR(key, x, y, z, handler) s.key[0] = x, s.key[1] = y, s.key[2] = z;
#define CSET_STRING(key, size, def, handler) \
  static_assert(sizeof(def) <= size, #key " default too long"); \
  memcpy(s.key, def, sizeof(def));
#define CSET_HEAPSTRING(key, handler) s.key = nullptr;
#include "settings_catalogue.h"
}

static void SetVector(vec3_t v, float x, float y, float z) { v[0] = x, v[1] = y, v[2] = z; }

ZEKSettings::ZEKSettings() {
  memset((void*)this, 0, sizeof *this);
  if (!Sys_ProgramFile(homedir, sizeof homedir)) homedir[0] = 0;
  CutLastComponent(homedir);
  Path::ChangeDir(Path("%s", homedir));

  StoreDefaults(*this);
  strcpy(gamedir, homedir);
  region_mode = 1;
  connections_3d = connections_xy = 1;
  redraw_xy = redraw_3d = 1;
  ppd = 32, mag = 4;
  turn_step = (float)(3.14159265358979323846 / 4);
  q2_load_used = 1;
  SetVector(run_velocity, 0, 0, 0);
  SetVector(run_accel, 32, 32, 32);
  SetVector(run_limit, 128, 128, 128);
  SetVector(run_decay, 16, 16, 16);
  int cx, cy;
  Sys_ScreenSize(&cx, &cy);
  screen_half_cx = cx / 2, screen_half_cy = cy / 2;
  dirsep = '/';
}

ZEKSettings::~ZEKSettings() {
  delete[] gl_highres_path;
  for (HFONT f : {hFont, hFontBold, hFont9, hFont10, hFontView}) Sys_DeleteFont(f);
}
