// pakdirs.cpp -- the texture folders of a pak's directory.
#include "pakdirs.h"
#include <algorithm>
#include <cstring>
#include <strings.h>

// Scan the entry names for the folder that follows "textures" and its separator, keep each folder
// the first time it appears, and sort the list once the scan is done.
std::vector<std::string> Pak_TextureDirectories(const pakentry_s* entries, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; i++) {
    const char* n = entries[i].name;
    size_t room = strnlen(n, sizeof(entries[i].name));
    if (room < 9 || strncasecmp(n, "textures", 8) || (n[8] != '/' && n[8] != '\\')) continue;
    const char* start = n + 9;
    size_t len = 0;
    while (9 + len < room && start[len] != '/' && start[len] != '\\') len++;
    // Reaching the end of the name without a second separator means a file, not a folder:
    // "textures/a.wal" is skipped, "textures/e1/a.wal" gives "e1".
    if (9 + len >= room || len == 0 || len > PAK_MAX_DIR_NAME) continue;
    std::string d(start, len);
    bool known = false;
    for (const auto& k : names) known = known || !strcasecmp(k.c_str(), d.c_str());
    if (!known && names.size() < PAK_MAX_TEXTURE_DIRS) names.push_back(d);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  return names;
}
