// programtest.h -- what the tests of the started program share: the built installation and a
// copy of it in a folder of the test's own.
#pragma once
#include <windows.h>
#include <filesystem>

// The built program folder, as this process names it.
std::filesystem::path ProgramFolder();
// A copy of the installation in `to`, so the program's log and files are the test's.
void CopyInstallation(const std::filesystem::path& to);

// A zekedit.exe started in a folder of its own, ended by force if a test leaves it running.
struct ProgramProcess {
  ProgramProcess() = default;
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;
  ~ProgramProcess();
  PROCESS_INFORMATION pi = {};
  HWND frame = nullptr;   // its frame window, once it has its menu
};
// Starts zekedit.exe -nosplash of `folder` there and waits for its frame; false when no frame
// appeared in time.
bool StartProgram(const std::filesystem::path& folder, ProgramProcess* p);
