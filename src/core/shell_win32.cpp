// shell_win32.cpp -- documents and programs started through the Win32 shell.
#include "shell.h"
#include "path.h"
#include "report.h"
#include <windows.h>
#include <shellapi.h>

int Zek_ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                     const char* directory, int show) {
  Path path("%s", file);
  // The shell's result is an old-style instance handle: above 32 means it started.
  INT_PTR result = (INT_PTR)ShellExecuteA(owner, verb, path.valid ? path.text : file, parameters,
                                          directory, show);
  if (result > 32) return 1;
  syserror("ShellExecute failed: %s", ShellErrorText(result));
  return 0;
}
