// findfile_win32.cpp -- the file search through the Win32 search calls.
#include "core/findfile.h"
#include <windows.h>

bool Sys_FindFiles(const char* pattern, sys_found_fn found, void* data) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(pattern, &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    found(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, data);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return true;
}
