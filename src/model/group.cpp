// group.cpp -- the brush-group table of a map.
#include "model/group.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/map.h"
#include <cstdio>
#include <cstring>

// Calls fn on every brush of the current map, drawable or not.
template <typename Fn>
static void EachBrush(Fn fn) {
  map* m = CurrentMap();
  // With no map open there is nothing to visit, so callers may run this without a check of their
  // own.
  if (!m) return;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) fn(b);
}

// Entry 0 is made here so that brushes of group 0 have an entry to refer to. The count must be 1
// before SetGroupColor runs, because that refuses an index outside the entries in use.
Group::Group() : count(1) {
  memset(entries, 0, sizeof(entries));
  snprintf(entries[0].name, sizeof(entries[0].name), "None");
  entries[0].visible = 1;
  SetGroupColor(0, set.color_foreground);
}

Group* Group::copy() {
  Group* g = new Group;
  g->count = count;
  // The entries hold no pointers, so a plain byte copy gives an independent table. The caller owns
  // it.
  memcpy(g->entries, entries, sizeof(entries));
  return g;
}

int Group::ClearGroups() {
  EachBrush([](SetBrush* b) { b->group = 0; });
  // Entry 0 keeps its name, colour and visibility; only the entries after it are wiped.
  memset(&entries[1], 0, sizeof(entries) - sizeof(entries[0]));
  count = 1;
  return 0;
}

// A double quote or a line break would end the group's header line early.
static bool FitsHeader(const char* name) {
  if (!strpbrk(name, "\"\r\n")) return true;
  syserror("Group:  a name with a double quote or line break is refused");
  return false;
}

int Group::addEntry(const char* name, bool spacer, const char* full) {
  if (!FitsHeader(name)) return -1;
  if (count >= MAX_GROUPS) {
    syserror("%s %i", full, count);
    return -1;
  }
  group_entry_s& e = entries[count];
  memset(&e, 0, sizeof(e));
  // A name longer than 63 characters is cut to fit.
  snprintf(e.name, sizeof(e.name), "%s", name);
  e.visible = !spacer;
  e.spacer = spacer;
  // The old count is the new entry's index: in a fresh table the first added group gets 1 and the
  // count becomes 2.
  return count++;
}

int Group::AddGroup(const char* name) {
  return addEntry(name, false, "Group:  Too many groups");
}

int Group::AddSpacer(const char* name) {
  return addEntry(name, true, "Group:  Too many groups/spacers");
}

int Group::GetIndex(const char* name) {
  for (int i = 0; i < count; i++)
    if (strcmp(entries[i].name, name) == 0) return i;
  // Duplicate names are not refused when added, so the lowest index wins.
  return -1;
}

void Group::DeleteGroup(int i) {
  if (count < 2 || !inRange(i) || !CurrentMap()) return;
  // Brush numbers must follow the entries that move down. Deleting 2 of 5 sends its brushes to
  // group 0, turns 3 into 2 and 4 into 3, then moves two entries and clears slot 4.
  EachBrush([i](SetBrush* b) {
    if (b->group == i) b->group = 0;
    else if (b->group > i) b->group--;
  });
  memmove(&entries[i], &entries[i + 1], sizeof(entries[0]) * (size_t)(count - 1 - i));
  count--;
  memset(&entries[count], 0, sizeof(entries[0]));
}

const char* Group::GetName(int i) {
  return inRange(i) ? entries[i].name : nullptr;
}

void Group::GetLongName(int i, char* out, int size) {
  if (!inRange(i)) {
    if (size > 0) out[0] = 0;
    return;
  }
  snprintf(out, (size_t)size, entries[i].visible ? "[V] %s" : "[I] %s", entries[i].name);
}

void Group::Rename(int i, const char* name) {
  if (inRange(i) && FitsHeader(name)) snprintf(entries[i].name, sizeof(entries[i].name), "%s", name);
}

unsigned long Group::GetGroupColor(int i) {
  if (!inRange(i)) return 0xFFFFFF;
  const group_entry_s& e = entries[i];
  // Red sits in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
  return (unsigned long)(e.red & 255) | (unsigned long)(e.green & 255) << 8 |
         (unsigned long)(e.blue & 255) << 16;
}

void Group::SetGroupColor(int i, unsigned long rgb) {
  if (!inRange(i)) return;
  entries[i].red = (int)(rgb & 255);
  entries[i].green = (int)((rgb >> 8) & 255);
  entries[i].blue = (int)((rgb >> 16) & 255);
}

int Group::GetVisible(int i) {
  return inRange(i) ? entries[i].visible : 0;
}

void Group::SetVisible(int i, int v) {
  if (inRange(i)) entries[i].visible = v;
}

bool Group::IsSpacer(int i) {
  return inRange(i) && entries[i].spacer;
}

// The counts are a snapshot, which later regrouping does not update, so run this before reading
// GetNumObjects.
void Group::CalcNumObjects() {
  if (!CurrentMap()) return;
  for (int i = 0; i < count; i++) entries[i].members = 0;
  EachBrush([this](SetBrush* b) {
    if (inRange(b->group)) entries[b->group].members++;
  });
}

int Group::GetNumObjects(int i) {
  return inRange(i) ? entries[i].members : 0;
}

void Group::AddSelectedToGroup(int i) {
  if (i >= count) return;
  EachBrush([i](SetBrush* b) {
    if (b->IsSelected()) b->group = i;
  });
}

void Group::SelectGroup(int i) {
  if (!inRange(i)) return;
  EachBrush([i](SetBrush* b) {
    if (b->group == i) b->setSelected(true);
  });
}

void Group::swapEntries(int a, int b) {
  // Brushes are renumbered along with the entries, so each stays with the group it belonged to.
  if (CurrentMap()) CurrentMap()->groupSwap(a, b);
  group_entry_s t = entries[a];
  entries[a] = entries[b];
  entries[b] = t;
}

void Group::MoveGroupUp(int i) {
  // Starting at 2 keeps group 1 from changing places with entry 0.
  if (i >= 2 && i < count) swapEntries(i, i - 1);
}

void Group::MoveGroupDown(int i) {
  if (i >= 1 && i < count - 1) swapEntries(i, i + 1);
}
