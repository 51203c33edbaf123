// shell_win32.cpp -- documents and programs started through the Win32 shell.
#include "shell.h"
#include "path.h"
#include "report.h"
#include <windows.h>
#include <shellapi.h>

int Zek_ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                     const char* directory, int show, void** process) {
  Path path("%s", file);
  SHELLEXECUTEINFOA run = {};
  run.cbSize = sizeof run;
  // No box of the shell's own on a failure: the reason goes to the log.
  run.fMask = SEE_MASK_FLAG_NO_UI | (process ? SEE_MASK_NOCLOSEPROCESS : 0);
  run.hwnd = owner;
  run.lpVerb = verb;
  run.lpFile = path.valid ? path.text : file;
  run.lpParameters = parameters;
  run.lpDirectory = directory;
  run.nShow = show;
  if (process) *process = nullptr;
  // The shell's result is an old-style instance handle: above 32 means it started.
  bool started = ShellExecuteExA(&run) && (INT_PTR)run.hInstApp > 32;
  if (started) {
    if (process) *process = run.hProcess;
    return 1;
  }
  if (run.hProcess) CloseHandle(run.hProcess);
  syserror("ShellExecute failed: %s", ShellErrorText((INT_PTR)run.hInstApp));
  return 0;
}
