// zekresp_win32.cpp -- where the command registry meets the tool-bar image list.
#include "core/sysui.h"
#include "app/imagelist.h"
#include "core/path.h"
#include "core/zekresp.h"
#include <cstdio>

// The image list takes its file name as a format, so a '%' in it is doubled.
int SysUI_CommandImage(const ccmd_s* c) {
  char file[Path::SIZE];
  int n = 0;
  for (const char* p = "settings/gfx/toolbar/"; *p && n < (int)sizeof file - 1; p++) file[n++] = *p;
  for (const char* p = c->name; *p && n < (int)sizeof file - 2; p++) {
    if (*p == '%') file[n++] = '%';
    file[n++] = *p;
  }
  file[n] = 0;
  char name[Path::SIZE];
  snprintf(name, sizeof name, "%s.bmp", file);
  return imagelist.Add(name, c->id);
}
