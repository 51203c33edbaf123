// group.h -- `Group`: a map's table of at most 256 named brush groups.
#pragma once

const int MAX_GROUPS = 256;

struct group_entry_s {
  char name[64];
  int visible;
  int red, green, blue;
  int members;
  int spacer;
};

class Group {
public:
  Group();
  int count;  // entries in use, 1 to MAX_GROUPS
  group_entry_s entries[MAX_GROUPS];

  // A new visible, black, empty entry; its index, or -1 with a report when the table is full.
  int AddGroup(const char* name);
  int GetVisible(int i);
  void SetVisible(int i, int v);
  int NumGroups() { return count; }
};
