// path.cpp -- path resolution against the program directory, whole-file reads, name surgery.
#include "path.h"
#include "parallel.h"
#include "settings.h"
#include "sys.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

char Path::_curdir[Path::SIZE];

static bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void Path::Resolve(const char* format, va_list args) {
  text[0] = 0;
  valid = false;
  char name[1024];
  int n = vsnprintf(name, sizeof name, format, args);
  // An empty name, or one too long to become a path, stays unresolved rather than cut.
  if (n <= 0 || n >= SIZE) return;
  Sys_SetCurrentDir(_curdir);
  valid = Sys_FullPath(name, text, SIZE);
}

Path::Path(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Resolve(format, args);
  va_end(args);
}

void Path::SetPath(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Resolve(format, args);
  va_end(args);
}

void Path::ChangeDir(Path path) { snprintf(_curdir, SIZE, "%s", path.text); }

bool Path::Exists() const { return valid && Sys_Exists(text); }

const char* Path::ext() const {
  const char* end = text + strlen(text);
  for (const char* p = end - 1; p >= text && !IsSeparator(*p); p--)
    if (*p == '.' && p + 1 != end) return p + 1;
  return "";
}

// A file this large is read into pages the system supplies at once (see Sys_Prefault).
static const long PREFAULT_SIZE = 1 << 20;
// A big file is read in ranges at once, one a thread, each of at least this many bytes: copying a
// big file into memory the process has never used costs several times what the system's copy
// does. A file of less than two ranges is read in one piece.
static const long RANGE_BYTES = 2 << 20;

// Reads bytes [at, at + count) of the file into buffer + at; false when the file holds fewer.
// Runs on a worker: it opens the file for itself and writes only its own range of the buffer.
static bool ReadRange(const char* name, char* buffer, long at, long count) {
  FILE* f = fopen(name, "rb");
  if (!f) return false;
  bool read = fseek(f, at, SEEK_SET) == 0 && fread(buffer + at, 1, (size_t)count, f) == (size_t)count;
  fclose(f);
  return read;
}

// The whole of a file of `size` bytes, in ranges for a big one; false when any range comes up
// short, as when another program cuts the file while it is read.
static bool ReadWhole(const char* name, FILE* f, char* buffer, long size) {
  int ranges = (int)std::min<long>(Parallel_Workers() + 1, size / RANGE_BYTES);
  if (ranges < 2) return fread(buffer, 1, (size_t)size, f) == (size_t)size;
  long share = size / ranges;
  // Bytes, not a vector of bool: each job writes its own element.
  std::vector<char> read((size_t)ranges, 0);
  Parallel_Run(ranges, [&](int i) {
    long at = i * share;
    read[(size_t)i] = ReadRange(name, buffer, at, i == ranges - 1 ? size - at : share);
  });
  return std::all_of(read.begin(), read.end(), [](char r) { return r != 0; });
}

char* file_get_contents(Path path, int* length) {
  if (!path.valid) return nullptr;
  FILE* f = fopen(path.text, "rb");
  if (!f) return nullptr;
  long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  if (size <= 0 || fseek(f, 0, SEEK_SET) != 0) {
    fclose(f);
    return nullptr;
  }
  char* buffer = new char[size + 1];
  if (size >= PREFAULT_SIZE) Sys_Prefault(buffer, (size_t)size + 1);
  // A large read goes straight into the buffer.
  bool read = ReadWhole(path.text, f, buffer, size);
  fclose(f);
  if (!read) {
    delete[] buffer;
    return nullptr;
  }
  buffer[size] = 0;
  if (length) *length = (int)size;
  return buffer;
}

void expand_path(const char* name, char* buffer, int size) {
  Sys_SetCurrentDir(set.homedir);
  if (!Sys_FullPath(name, buffer, size) && size > 0) buffer[0] = 0;
}

bool file_exists(const char* name) {
  char full[260];
  expand_path(name, full, sizeof full);
  return full[0] && Sys_Exists(full);
}

// Cut at the last '.' of the last component; a leading dot names a file, not an extension.
void StripExtension(char* name) {
  for (int i = (int)strlen(name) - 1; i > 0; i--) {
    if (IsSeparator(name[i])) return;
    if (name[i] == '.') {
      name[i] = 0;
      return;
    }
  }
}

void ExtractFileBase(const char* path, char* out, int strip) {
  const char* base = path;
  for (const char* p = path; *p; p++)
    if (IsSeparator(*p)) base = p + 1;
  int n = 0;
  while (base[n] && !(strip && base[n] == '.')) {
    out[n] = base[n];
    n++;
  }
  out[n] = 0;
}

// A drive root keeps its separator: "c:\" is a directory, "c:" is the drive's current one.
char* RemoveTrailingSlash(char* name) {
  int len = (int)strlen(name);
  while (len > 2 && IsSeparator(name[len - 1]) && name[len - 2] != ':') name[--len] = 0;
  return name;
}

bool TempNameFor(const char* path, char* out, int size) {
  int limit = size < SYSTEM_PATH_LIMIT ? size : SYSTEM_PATH_LIMIT;
  if (snprintf(out, size, "%s.zektmp", path) < limit) return true;
  const char* slash = strrchr(path, '\\');
  const char* other = strrchr(path, '/');
  if (!slash || (other && other > slash)) slash = other;
  int folder = slash ? (int)(slash - path) + 1 : 0;
  for (int n = 0; n < 1000; n++) {
    if (snprintf(out, size, "%.*szek~%i.tmp", folder, path, n) >= limit) return false;
    if (!file_exists(out)) return true;
  }
  return false;
}
