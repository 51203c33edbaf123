// skyname.cpp -- the sky-box files: which name a map asks for, the face file of each suffix, the
// names a folder offers.
#include "views/skyname.h"
#include "core/findfile.h"
#include <algorithm>
#include <cstring>
#include <strings.h>

// Maps sky names to image files and back. SkyChooseName picks a name and vets it with
// SkyNameAllowed; SkyFaceFile then searches for one face at a time, and SkyMissingLine words the
// report of failed searches. SkyListNames goes the other way, from back-face files to names.
// SkyFaceFile does not check the name it puts into its pattern, so vetting has to come first.
const char* const skysuffix[6] = {"up", "dn", "rt", "lf", "ft", "bk"};

bool SkyNameAllowed(const char* name) {
  if (!name || !*name || strlen(name) > SKY_NAME_MAX) return false;
  if (strstr(name, "..")) return false;
  return !strpbrk(name, "/\\:*?");
}

bool SkyChooseName(bool automatic, const char* mapSky, const char* setting, std::string* name,
                   std::string* why) {
  const char* chosen = automatic ? (mapSky && *mapSky ? mapSky : "unit1_") : setting;
  if (!SkyNameAllowed(chosen)) {
    // A null name is shown as empty, and a long one is cut to 80 characters to keep the message
    // short.
    std::string shown(chosen ? chosen : "", 0, chosen ? std::min<size_t>(strlen(chosen), 80) : 0);
    *why = "skybox: the name \"" + shown + "\" is refused (empty, too long, or holds a path or wildcard)";
    return false;
  }
  *name = chosen;
  return true;
}

// Every file (not folder) a pattern matches, sorted without regard to case.
static std::vector<std::string> FilesMatching(const std::string& pattern) {
  std::vector<std::string> names;
  // The lambda captures nothing, so it can serve as a plain function pointer; the list travels
  // through `data`.
  Sys_FindFiles(pattern.c_str(), [](const char* file, bool directory, void* data) {
    if (!directory) static_cast<std::vector<std::string>*>(data)->push_back(file);
  }, &names);
  // Sorting makes the choice of a first match independent of the order in which the search reports
  // files.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  return names;
}

bool SkyFaceFile(const char* folder, const char* name, const char* suffix, std::string* path,
                 std::string* pattern) {
  *pattern = std::string(folder) + "/" + name + "*" + suffix + ".*";
  // The pattern is already stored, so the caller can report it on failure. With both
  // "unit1_up.pcx" and "unit1_up.tga" present, the first wins.
  std::vector<std::string> files = FilesMatching(*pattern);
  if (files.empty()) return false;
  *path = std::string(folder) + "/" + files[0];
  return true;
}

std::vector<std::string> SkyListNames(const char* folder) {
  std::vector<std::string> names;
  for (const std::string& file : FilesMatching(std::string(folder) + "/*bk.*")) {
    const char* at = nullptr;
    // Starting at the second character leaves at least one for the name: "bk.tga" yields nothing,
    // while "unit1_bk.tga" matches at 6.
    for (const char* p = file.c_str() + 1; *p && !at; p++)
      if (!strncasecmp(p, "bk.", 3)) at = p;
    if (!at) continue;
    size_t cut = (size_t)(at - file.c_str());
    // Here "unit1_bk.tga" goes from 6 to 5 and gives "unit1"; "_bk.tga" goes from 1 to 0 and is
    // dropped as empty.
    if (cut > 0 && file[cut - 1] == '_') cut--;
    if (cut == 0) continue;
    names.push_back(file.substr(0, cut));
  }
  return names;
}

std::string SkyMissingLine(bool named, const std::vector<std::string>& missing, std::string* lastTold) {
  std::string line;
  if (named && !missing.empty()) {
    line = "skybox: not found:";
    for (const std::string& pattern : missing) line += " " + pattern;
  }
  // An empty line is stored too, so after a complete load the same missing faces are reported
  // again.
  if (line == *lastTold) return "";
  *lastTold = line;
  return line;
}
