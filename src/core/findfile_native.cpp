// findfile_native.cpp -- the file search over a directory listing, matched as Windows would.
#include "core/findfile.h"
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>

// Lists the pattern's directory and hands each entry whose name fnmatch accepts to the callback;
// as FNM_PERIOD is not passed, "*" also reports "." and "..".
bool Sys_FindFiles(const char* pattern, sys_found_fn found, void* data) {
  std::string text(pattern);
  size_t cut = text.find_last_of("/\\");
  std::string dir = cut == std::string::npos ? "." : text.substr(0, cut);
  std::string name = cut == std::string::npos ? text : text.substr(cut + 1);
  for (char& c : dir)
    if (c == '\\') c = '/';
  DIR* listing = opendir(dir.empty() ? "/" : dir.c_str());
  if (!listing) return false;
  bool any = false;
  while (dirent* entry = readdir(listing)) {
    if (fnmatch(name.c_str(), entry->d_name, FNM_CASEFOLD) != 0) continue;
    struct stat info;
    std::string full = dir + "/" + entry->d_name;
    // stat follows symbolic links, so a link to a directory counts as one; a dangling link fails
    // here and is still reported, as no directory.
    bool directory = stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    found(entry->d_name, directory, data);
    any = true;
  }
  closedir(listing);
  return any;
}
