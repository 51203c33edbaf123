// sys_native.cpp -- the portable core's operating-system calls for the native (sanitizer) build.
#include "sys.h"
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sched.h>
#include <unistd.h>

bool Sys_ProgramFile(char* out, size_t size) {
  ssize_t n = readlink("/proc/self/exe", out, size - 1);
  if (n <= 0 || (size_t)n >= size - 1) return false;
  out[n] = 0;
  return true;
}

bool Sys_SetCurrentDir(const char* dir) { return chdir(dir) == 0; }

// Like GetFullPathName: relative names join the current directory, "." and ".." fold away,
// and the file need not exist.
bool Sys_FullPath(const char* name, char* out, size_t size) {
  std::string full;
  if (name[0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return false;
    full = cwd;
    full += '/';
  }
  full += name;
  std::string result;
  size_t i = 0;
  while (i < full.size()) {
    size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      size_t k = result.rfind('/');
      result.erase(k == std::string::npos ? 0 : k);
    } else if (!part.empty() && part != ".") {
      result += '/';
      result += part;
    }
    i = j + 1;
  }
  if (result.empty()) result = "/";
  if (full.back() == '/' && result != "/") result += '/';
  if (result.size() + 1 > size) {
    if (size) out[0] = 0;
    return false;
  }
  memcpy(out, result.c_str(), result.size() + 1);
  return true;
}

bool Sys_ReplaceFile(const char* from, const char* to) { return rename(from, to) == 0; }

bool Sys_FlushFile(FILE* file) { return fflush(file) == 0 && fsync(fileno(file)) == 0; }

const char* Sys_TextLineEnd() { return "\n"; }

int Sys_Processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? (int)count : 1;
}

// Pages come in on touch: the native build is for checking, not for timing.
void Sys_Prefault(void*, size_t) {}

bool Sys_Exists(const char* name) { return access(name, F_OK) == 0; }

void Sys_ScreenSize(int* width, int* height) {
  *width = 1024;
  *height = 768;
}

void Sys_Exit(int code) { _exit(code); }

void Sys_DeleteFont(HFONT) {}
