// programtest.cpp -- the built installation and its copies for the tests of the started program.
#include "programtest.h"
#include <string>

namespace fs = std::filesystem;

fs::path ProgramFolder() {
  std::string dir = ZEK_BIN_DIR;
  if (!dir.empty() && dir[0] == '/') dir = "Z:" + dir;  // a Unix path seen through Wine's Z: drive
  return fs::path(dir);
}

void CopyInstallation(const fs::path& to) {
  for (const fs::directory_entry& e : fs::directory_iterator(ProgramFolder())) {
    std::string name = e.path().filename().string();
    if (e.is_regular_file() && e.path().extension() == ".exe" && name != "zekedit.exe") continue;
    if (name == "zek.log") continue;
    fs::copy(e.path(), to / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}
