// shell.h -- starting documents and programs through the shell, and the pak file check.
#pragma once

struct HWND__;
typedef HWND__* HWND;

// Start `file` (resolved against the program directory) through the shell with the verb (null
// for the default), parameters and working directory (either may be null) and show command;
// does not wait for it. 1 when it started, else 0 after logging "ShellExecute failed: " with
// the reason. With `process`, that gets the started process's handle for the caller to close
// (null when the shell handed the file to a program already running). Win32 build only.
int Zek_ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                     const char* directory, int show, void** process = nullptr);
// The reason text for a failed shell result (32 or below).
const char* ShellErrorText(long long result);

// True when `file` (resolved against the program directory) exists, opens and begins with a
// whole pak header whose magic is "PACK" in any case; else false after a warning box that says
// which of these failed, with the full path.
bool VerifyPak(const char* file);
