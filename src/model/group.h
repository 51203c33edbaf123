// group.h -- `Group`: a map's table of at most 256 named brush groups.
#pragma once

const int MAX_GROUPS = 256;

struct group_entry_s {
  char name[64];
  int visible;
  int red, green, blue;
  int members;   // brushes counted by CalcNumObjects
  int spacer;    // non-zero: only separates the list in the group window
};

// The operations that renumber, count or select brushes work on the current map.
class Group {
public:
  Group();
  int count;  // entries in use, 1 to MAX_GROUPS
  group_entry_s entries[MAX_GROUPS];

  Group* copy();
  // Every brush of the current map to group 0; entries 1 and above dropped. Returns 0.
  int ClearGroups();
  // A new visible, black, empty entry; its index, or -1 with a report when the table is full.
  int AddGroup(const char* name);
  int AddSpacer(const char* name);
  int GetIndex(const char* name);
  void DeleteGroup(int i);
  // The accessors give a neutral answer outside the table.
  const char* GetName(int i);
  void GetLongName(int i, char* out, int size);
  void Rename(int i, const char* name);
  unsigned long GetGroupColor(int i);
  void SetGroupColor(int i, unsigned long rgb);
  int GetVisible(int i);
  void SetVisible(int i, int v);
  bool IsSpacer(int i);
  int NumGroups() { return count; }
  void CalcNumObjects();
  int GetNumObjects(int i);
  void AddSelectedToGroup(int i);
  void SelectGroup(int i);
  void MoveGroupUp(int i);
  void MoveGroupDown(int i);

private:
  bool inRange(int i) const { return i >= 0 && i < count; }
  int addEntry(const char* name, bool spacer, const char* full);
  void swapEntries(int a, int b);
};
