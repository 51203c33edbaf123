// group.cpp -- the brush-group table of a map.
#include "model/group.h"
#include "core/report.h"
#include "core/settings.h"
#include <cstdio>
#include <cstring>

Group::Group() : count(1) {
  memset(entries, 0, sizeof(entries));
  snprintf(entries[0].name, sizeof(entries[0].name), "None");
  entries[0].visible = 1;
  COLORREF c = set.color_foreground;
  entries[0].red = c & 255;
  entries[0].green = (c >> 8) & 255;
  entries[0].blue = (c >> 16) & 255;
}

int Group::AddGroup(const char* name) {
  if (count >= MAX_GROUPS) {
    syserror("Group:  Too many groups %i", count);
    return -1;
  }
  group_entry_s& e = entries[count];
  memset(&e, 0, sizeof(e));
  snprintf(e.name, sizeof(e.name), "%s", name);
  e.visible = 1;
  return count++;
}

int Group::GetVisible(int i) {
  return (i >= 0 && i < count) ? entries[i].visible : 0;
}

void Group::SetVisible(int i, int v) {
  if (i >= 0 && i < count) entries[i].visible = v;
}
