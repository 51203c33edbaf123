// test_mapshrink.cpp -- a map file that another program cuts short while it is read: the read ends
// with a message naming the file or holds the whole map, never a crash, and other open maps stay.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "docfixture.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <thread>

namespace {

// A world of `count` cubes side by side.
std::string CubesMap(int count) {
  std::string text = "{\n\"classname\" \"worldspawn\"\n";
  char brush[512];
  for (int i = 0; i < count; i++) {
    int x = (i % 200) * 32, y = (i / 200) * 32;
    snprintf(brush, sizeof brush,
             "{\n( %d %d 0 ) ( %d %d 0 ) ( %d %d 16 ) a 0 0 0 1 1\n( %d %d 0 ) ( %d %d 16 ) ( %d %d 0 ) a 0 0 0 1 1\n"
             "( %d %d 0 ) ( %d %d 0 ) ( %d %d 0 ) a 0 0 0 1 1\n( %d %d 16 ) ( %d %d 16 ) ( %d %d 16 ) a 0 0 0 1 1\n"
             "( %d %d 0 ) ( %d %d 16 ) ( %d %d 0 ) a 0 0 0 1 1\n( %d %d 0 ) ( %d %d 0 ) ( %d %d 16 ) a 0 0 0 1 1\n}\n",
             x, y, x, y + 16, x, y, x, y, x, y, x + 16, y, x, y, x + 16, y, x, y + 16, x, y, x, y + 16, x + 16, y,
             x + 16, y, x + 16, y + 16, x + 16, y, x, y + 16, x + 16, y + 16, x, y + 16);
    text += brush;
  }
  return text + "}\n";
}

// Cuts the file to `size` bytes the way another program does: under Wine a Unix program, whose
// cut the system does not refuse for a file another handle has open or in view.
void CutFile(const std::string& file, long size) {
  typedef char* (CDECL * unix_name_t)(const WCHAR*);
  unix_name_t unix_name = (unix_name_t)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
  if (unix_name) {
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
    char* name = unix_name(wide);
    std::string command = "Z:\\usr\\bin\\truncate -s " + std::to_string(size) + " " + name;
    HeapFree(GetProcessHeap(), 0, name);
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process;
    if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
      // A Unix program's handle is not signalled when it ends: the cut is seen in the file's size.
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
      WIN32_FILE_ATTRIBUTE_DATA data;
      for (int tries = 0; tries < 500; tries++, Sleep(10))
        if (GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
            (long)data.nFileSizeLow == size)
          return;
      return;
    }
  }
  HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER at;
  at.QuadPart = size;
  if (h != INVALID_HANDLE_VALUE && SetFilePointerEx(h, at, nullptr, FILE_BEGIN)) SetEndOfFile(h);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

}  // namespace

TEST(MapShrink, FileCutWhileReadFailsWithItsNameAndLeavesOtherMaps) {
  TempProgramDir home;
  TestDocument doc;
  ScriptedPrompts answers;
  const std::string small = home.file("other.map"), big = home.file("big.map");
  WriteFileBytes(small, CubesMap(3));
  map other;
  doc.Show(&other);
  ASSERT_TRUE(other.readMapFile(small.c_str(), GAME_QUAKE));
  other.modified = 1;

  const int count = 40000;
  const std::string text = CubesMap(count);
  static const struct {
    const char* what;
    int half;  // halves of the file left by the cut
  } cuts[] = {{"cut to nothing", 0}, {"cut to half", 1}};
  for (const auto& c : cuts) {
    long keep = (long)text.size() / 2 * c.half;
    WriteFileBytes(big, text);
    ScriptedPrompts prompts;
    map m;
    doc.Show(&m);
    std::thread cutter([&] { CutFile(big, keep); });
    bool read = m.readMapFile(big.c_str(), GAME_QUAKE);
    cutter.join();
    doc.Show(&other);
    // The cut lands before, during or after the read: a whole map, or a message naming the file.
    if (read && !m.partial) {
      EXPECT_EQ(m.numBrushes(), count) << c.what;
    } else {
      ASSERT_FALSE(prompts.boxes.empty()) << c.what;
      EXPECT_NE(prompts.boxes.back().text.find("[" + big + "]"), std::string::npos) << c.what << ": " << prompts.boxes.back().text;
    }
    EXPECT_EQ(other.numBrushes(), 3) << c.what;
    EXPECT_EQ(other.modified, 1) << c.what;
  }
}
