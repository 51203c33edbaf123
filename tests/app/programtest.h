// programtest.h -- what the tests of the started program share: the built installation and a
// copy of it in a folder of the test's own.
#pragma once
#include <filesystem>

// The built program folder, as this process names it.
std::filesystem::path ProgramFolder();
// A copy of the installation in `to`, so the program's log and files are the test's.
void CopyInstallation(const std::filesystem::path& to);
