// sys_win32.cpp -- the portable core's operating-system calls on Win32.
#include "sys.h"
#include <windows.h>
#include <io.h>

bool Sys_ProgramFile(char* out, size_t size) {
  DWORD n = GetModuleFileNameA(nullptr, out, (DWORD)size);
  return n > 0 && n < size;
}

bool Sys_SetCurrentDir(const char* dir) { return SetCurrentDirectoryA(dir) != 0; }

bool Sys_FullPath(const char* name, char* out, size_t size) {
  DWORD n = GetFullPathNameA(name, (DWORD)size, out, nullptr);
  if (n == 0 || n >= size) {
    if (size) out[0] = 0;
    return false;
  }
  return true;
}

bool Sys_ReplaceFile(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Sys_FlushFile(FILE* file) { return fflush(file) == 0 && _commit(_fileno(file)) == 0; }

const char* Sys_TextLineEnd() { return "\r\n"; }

int Sys_Processors() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || !process) return 1;
  int count = 0;
  for (; process; process &= process - 1) count++;
  return count;
}

// Locking brings the pages in; the lock itself is not wanted. A working set too small for the
// lock refuses it, and the pages come in on touch.
void Sys_Prefault(void* block, size_t size) {
  if (VirtualLock(block, size)) VirtualUnlock(block, size);
}

bool Sys_Exists(const char* name) { return _access(name, 0) == 0; }

void Sys_ScreenSize(int* width, int* height) {
  *width = GetSystemMetrics(SM_CXSCREEN);
  *height = GetSystemMetrics(SM_CYSCREEN);
}

void Sys_Exit(int code) { ExitProcess((UINT)code); }

void Sys_DeleteFont(HFONT font) {
  if (font) DeleteObject(font);
}
