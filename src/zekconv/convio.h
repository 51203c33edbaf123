// convio.h -- zekconv's console output, message boxes and Win32 file helpers.
#pragma once
#include <string>
#include <windows.h>

// The longest path a switch or a dialog field takes, terminator included.
enum { CONV_PATH_LIMIT = 260 };

// ============================================================================================
// Console and boxes
// ============================================================================================

// Every message of the program goes to standard output, or into `sink` while one is set.
void Conv_Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Conv_PrintText(const std::string& text);
void Conv_SetOutputSink(std::string* sink);

// Message boxes go through here so that a test can answer them; null restores MessageBoxA.
typedef int (*conv_msgbox_f)(HWND owner, const char* text, const char* caption, UINT style);
int Conv_MessageBox(HWND owner, const char* text, const char* caption, UINT style);
void Conv_SetMessageBox(conv_msgbox_f box);
// Back to a fresh program's output and boxes: no sink, no box hook.
void Conv_Reset();

// ============================================================================================
// Files and folders
// ============================================================================================

// `name` made absolute against the current directory; false when the system cannot.
bool Conv_FullPath(const std::string& name, std::string& full);
// `folder` and `name` with one backslash between them.
std::string Conv_Join(const std::string& folder, const std::string& name);
bool Conv_Exists(const std::string& path);
bool Conv_IsFolder(const std::string& path);
// Whether two existing names open one file (hard links, short names, case).
bool Conv_SameFile(const std::string& a, const std::string& b);

bool Conv_ReadFile(const std::string& path, std::string& bytes);
// Writes the whole file under a temporary name first and then puts it in place, so a failed
// write never leaves half a file where a good one was.
bool Conv_WriteFile(const std::string& path, const std::string& bytes);
// Creates the folder and any missing parents; an existing folder is fine.
bool Conv_MakeFolders(const std::string& path);
// Copies a file; fails when the target exists (it is never overwritten).
bool Conv_CopyNew(const std::string& from, const std::string& to);

// The profile section of the windows' placement, in zek.ini and the older zekwin.ini.
const char window_section[] = "Window Placement";
// The whole of a profile section as the profile functions give it: "key=value" entries, each
// ended by a NUL. Empty when the file or section is missing or empty.
std::string Conv_ReadProfileSection(const std::string& file, const char* section);
bool Conv_WriteProfileSection(const std::string& file, const char* section,
                              const std::string& entries);
