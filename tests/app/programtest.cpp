// programtest.cpp -- the built installation and its copies for the tests of the started program.
#include "programtest.h"
#include <cstring>
#include <string>

namespace fs = std::filesystem;

// Finds the built program, copies it into a test's folder and starts it there, so that a test can
// work on the real frame window. CopyInstallation reads from ProgramFolder, and StartProgram fills
// the ProgramProcess whose destructor ends the process and closes its handles.
fs::path ProgramFolder() {
  std::string dir = ZEK_BIN_DIR;
  if (!dir.empty() && dir[0] == '/') dir = "Z:" + dir;  // a Unix path seen through Wine's Z: drive
  return fs::path(dir);
}

void CopyInstallation(const fs::path& to) {
  for (const fs::directory_entry& e : fs::directory_iterator(ProgramFolder())) {
    std::string name = e.path().filename().string();
    // Of the executables only zekedit.exe is copied.
    if (e.is_regular_file() && e.path().extension() == ".exe" && name != "zekedit.exe") continue;
    if (name == "zek.log") continue;
    fs::copy(e.path(), to / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

ProgramProcess::~ProgramProcess() {
  if (!pi.hProcess) return;
  // A wait of zero only asks whether the process still runs.
  if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

static BOOL CALLBACK FindProgramFrame(HWND hwnd, LPARAM param) {
  ProgramProcess* p = (ProgramProcess*)param;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[64];
  GetClassNameA(hwnd, cls, sizeof cls);
  // TRUE goes on to the next window; FALSE ends the enumeration.
  if (pid != p->pi.dwProcessId || strcmp(cls, "ZekFrame") != 0 || !GetMenu(hwnd)) return TRUE;
  p->frame = hwnd;
  return FALSE;
}

bool StartProgram(const fs::path& folder, ProgramProcess* p) {
  std::string command = "\"" + (folder / "zekedit.exe").string() + "\" -nosplash";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.string().c_str(), &si, &p->pi))
    return false;
  // 300 rounds of 50 ms give the frame about 15 seconds to appear.
  for (int i = 0; i < 300 && !p->frame; i++) {
    Sleep(50);
    EnumWindows(FindProgramFrame, (LPARAM)p);
  }
  return p->frame != nullptr;
}
