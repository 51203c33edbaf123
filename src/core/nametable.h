// nametable.h -- what the settings and command registries share: names hashed alike in either
// case, lists kept in the names' natural order, lookup without case and the completion of a
// name's beginning. Each works on a registry's own records through their `name` and a link.
#pragma once
#include "parse.h"
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <strings.h>

// The hash chain of a name among `size` chains; letters hash alike in either case.
inline unsigned NameTable_Hash(const char* name, unsigned size) {
  unsigned sum = 0;
  for (const unsigned char* p = (const unsigned char*)name; *p; p++) sum += *p & 0xDF;
  return sum % size;
}

// Links `item` into the list at `head` (through `link`) before the first record whose name comes
// after its name in natural order, so a list stays sorted as it is built.
template <typename T>
void NameTable_Insert(T** head, T* item, T* T::*link) {
  T** at = head;
  while (*at && compare_strings_int_parts((*at)->name, item->name) < 0) at = &((*at)->*link);
  item->*link = *at;
  *at = item;
}

// The first record of the list at `first` (through `link`) with the name, case ignored; null when
// there is none.
template <typename T>
T* NameTable_Find(T* first, T* T::*link, const char* name) {
  for (T* r = first; r; r = r->*link)
    if (strcasecmp(r->name, name) == 0) return r;
  return nullptr;
}

// The records of the list at `first` whose names begin with `prefix` (case ignored), each handed
// to `found` in list order: their count; `out` gets the longest beginning their names share. 0,
// with nothing handed, for a bad buffer or a prefix longer than it.
template <typename T, typename Found>
int NameTable_Complete(T* first, T* T::*link, const char* prefix, char* out, int size, Found found) {
  if (!prefix || !out || size <= 0) return 0;
  size_t len = strlen(prefix);
  if (len > (size_t)size) return 0;
  out[0] = 0;
  int count = 0;
  for (T* r = first; r; r = r->*link) {
    if (strncasecmp(r->name, prefix, len) != 0) continue;
    if (count == 0) {
      snprintf(out, size, "%s", r->name);
    } else {
      int i = 0;
      while (out[i] && out[i] == r->name[i]) i++;
      out[i] = 0;
    }
    found(r);
    count++;
  }
  return count;
}
