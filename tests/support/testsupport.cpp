// testsupport.cpp -- the run's game for a scope, scripted message boxes and the temporary program directory.
#include "testsupport.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/settings.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Lends a test a changed environment for one scope, and reads and writes the files it needs. The
// constructors set the game, the prompt responders or the program folder, and the destructors undo
// this in reverse as scopes close. The scripted responders hold a pointer to their object, so that
// object must stay at its address while installed; its destructor removes the responder and does
// not bring back an earlier one.
GameScope::GameScope(game_id_t game) : saved_(set.game_type) { set.game_type = game; }

GameScope::~GameScope() { set.game_type = saved_; }

ScriptedPrompts::ScriptedPrompts(std::vector<int> answers, int fallback)
    : answers_(std::move(answers)), fallback_(fallback) {
  Prompt_SetResponder([this](const char* text, const char* caption, unsigned style) {
    boxes.push_back({text, caption, style});
    // The box is recorded before this check, so boxes also counts those answered by the fallback.
    // With answers {6, 7} and fallback 1, three boxes get 6, 7 and 1.
    if (answers_.empty()) return fallback_;
    int a = answers_.front();
    answers_.erase(answers_.begin());
    return a;
  });
}

ScriptedPrompts::~ScriptedPrompts() { Prompt_SetResponder(nullptr); }

ScriptedFiles::ScriptedFiles(std::vector<std::string> answers, std::vector<int> filters)
    : answers_(std::move(answers)), filters_(std::move(filters)) {
  Prompt_SetFileResponder([this](prompt_file_t& request, char* file, int size) {
    titles.push_back(request.title ? request.title : "");
    std::string answer;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.erase(answers_.begin());
    }
    // An exhausted list leaves the answer empty too, so extra choosers are cancelled. A cancelled
    // chooser uses up no entry of filters_.
    if (answer.empty()) return false;
    snprintf(file, size, "%s", answer.c_str());
    // Filters count from 1, so a request with no positive index gets the first one.
    request.chosen_filter = request.filter_index > 0 ? request.filter_index : 1;
    if (!filters_.empty()) {
      request.chosen_filter = filters_.front();
      filters_.erase(filters_.begin());
    }
    return true;
  });
}

ScriptedFiles::~ScriptedFiles() { Prompt_SetFileResponder(nullptr); }

static void CopyField(char* field, size_t size, const std::string& value) {
  snprintf(field, size, "%s", value.c_str());
}

TempProgramDir::TempProgramDir() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // Named by the test alone: a death test's child process must find its parent's folder.
  std::string name = std::string("zektest-") + (info ? info->test_suite_name() : "suite") + "-" +
                     (info ? info->name() : "test");
  // A whole-program run names itself, so that it never shares a folder with the same test run alone.
  if (const char* run = getenv("ZEK_TEST_RUN")) name += std::string("-") + run;
  // Parameterised tests have '/' in their names, which would otherwise make nested folders. The
  // cast keeps isalnum defined for negative char values.
  for (char& c : name)
    if (!isalnum((unsigned char)c) && c != '-') c = '_';
  fs::path base = fs::temp_directory_path() / name;
  std::error_code ec;
  // Leftovers of an earlier run are removed without throwing, while a failure to create the folder
  // does throw and stops the test.
  fs::remove_all(base, ec);
  fs::create_directories(base);
  // The canonical form has symbolic links resolved, so it can be compared with the current
  // directory the system reports.
  dir_ = fs::canonical(base).string();

  saved_home_ = set.homedir;
  saved_game_ = set.gamedir;
  saved_base_ = Path::_curdir;
  CopyField(set.homedir, sizeof set.homedir, dir_);
  CopyField(set.gamedir, sizeof set.gamedir, dir_);
  CopyField(Path::_curdir, sizeof Path::_curdir, dir_);
  fs::current_path(dir_);
}

TempProgramDir::~TempProgramDir() {
  CopyField(set.homedir, sizeof set.homedir, saved_home_);
  CopyField(set.gamedir, sizeof set.gamedir, saved_game_);
  CopyField(Path::_curdir, sizeof Path::_curdir, saved_base_);
  std::error_code ec;
  // The process leaves the folder first, because Windows does not remove a directory that is some
  // process's current one. It goes to the saved Path base, which need not be the directory it was
  // in before.
  fs::current_path(saved_base_, ec);
  fs::remove_all(dir_, ec);
}

std::string TempProgramDir::file(const std::string& name) const { return (fs::path(dir_) / name).string(); }

std::string SysPath(std::string name) {
#ifndef _WIN32
  for (char& c : name)
    if (c == '\\') c = '/';
#endif
  return name;
}

std::string RealDataPath(const std::string& relative) {
  std::string dir = ZEK_REALDATA_DIR;
#ifdef _WIN32
  if (!dir.empty() && dir[0] == '/') dir = "Z:" + dir;  // a Unix path seen through Wine's Z: drive
#endif
  return dir + "/" + relative;
}

bool RealDataPresent() {
  std::error_code error;
  // The error code makes an unreadable or absent folder count as false instead of throwing.
  return std::filesystem::is_directory(RealDataPath(""), error);
}

std::string MakeBmp24(int w, int h, const std::function<uint32_t(int x, int y)>& pixel) {
  // Each row is padded to a multiple of four bytes: w = 3 needs 9 and takes 12. The pixels follow
  // 54 bytes of headers.
  int row = (w * 3 + 3) & ~3, size = 54 + row * h;
  std::string b(size, '\0');
  // Writes the low n bytes of v, lowest first, whatever the byte order of the machine.
  auto put = [&](int at, uint32_t v, int n) {
    for (int i = 0; i < n; i++) b[at + i] = (char)(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, w, 4);
  put(22, h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, row * h, 4);
  // The file stores the bottom row first, so y = 0 lands in the last row: with h = 2 and 8-byte
  // rows it starts at 54 + 8 = 62. Three bytes of 0x00RRGGBB come out as blue, green, red.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) put(54 + (h - 1 - y) * row + x * 3, pixel(x, y), 3);
  return b;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& name, const std::string& bytes) {
  fs::create_directories(fs::path(name).parent_path());
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

bool FileExists(const std::string& name) { return fs::exists(name); }

std::string CurrentDir() { return fs::current_path().string(); }
