// texname.cpp -- texture names as a map holds them: folder and name apart, wad lists counted.
#include "model/texname.h"
#include <cstdio>
#include <cstring>

// Splits texture names at their first slash of either kind and counts the entries of wad lists.
// Here both outputs need room for 32 bytes, and a name without a separator gets the directory
// "BAD/".
void SplitBase(const char* texture, char* directory, char* name) {
  const char* sep = strpbrk(texture, "/\\");
  if (!sep) {
    snprintf(directory, 32, "BAD%c", '/');
    snprintf(name, 32, "%s", texture);
    return;
  }
  int length = (int)(sep - texture);
  // 30 characters, the slash and the terminator fill the 32 bytes exactly.
  snprintf(directory, 32, "%.*s/", length < 30 ? length : 30, texture);
  snprintf(name, 32, "%s", sep + 1);
}

void SplitBaseQuiet(const char* full, char* dir, size_t dirSize, char* name, size_t nameSize) {
  if (!full) return;
  const char* sep = strpbrk(full, "/\\");
  if (!sep) {
    snprintf(dir, dirSize, "%s", "");
    snprintf(name, nameSize, "%s", full);
    return;
  }
  snprintf(dir, dirSize, "%.*s/", (int)(sep - full), full);
  snprintf(name, nameSize, "%s", sep + 1);
}

int CountWads(const char* list) {
  if (!list || !*list) return 1;
  int n = 1;
  // Empty entries count too: "a;b;" gives 3.
  for (const char* p = list; *p; p++)
    if (*p == ';') n++;
  return n;
}
