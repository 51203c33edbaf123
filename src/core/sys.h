// sys.h -- the handful of operating-system calls that the portable core needs.
#pragma once
#include <cstddef>
#include <cstdio>
#include "wintypes.h"

// The full name of the running program file; false when it does not fit.
bool Sys_ProgramFile(char* out, size_t size);
// Make a directory the process's current directory.
bool Sys_SetCurrentDir(const char* dir);
// The system's full path name of a (possibly relative) name; false when it fails or does not fit.
bool Sys_FullPath(const char* name, char* out, size_t size);
// Put file `from` in the place of `to`, replacing it; false when it fails (both then stay).
bool Sys_ReplaceFile(const char* from, const char* to);
// Writes a stream's buffers through to the disk, so a file that then replaces another is whole
// there; false when that fails.
bool Sys_FlushFile(FILE* file);
// The line end of the system's text files, for text written to a file opened in binary.
const char* Sys_TextLineEnd();
// Has the system supply every page of a block just allocated now, in one call, instead of one
// fault at each page's first touch, which costs far more on some machines; a block the system
// will not bring in at once is left to come in on touch.
void Sys_Prefault(void* block, size_t size);
// The processors this process may run on: fewer than the machine's when its affinity is set.
int Sys_Processors();
// True when the file or directory exists.
bool Sys_Exists(const char* name);
// Width and height of the primary screen in pixels.
void Sys_ScreenSize(int* width, int* height);
// End the process at once with the exit code.
[[noreturn]] void Sys_Exit(int code);

// Free a font made by the windowed code (null is ignored).
void Sys_DeleteFont(HFONT font);
