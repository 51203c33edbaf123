// testsupport.h -- what the tests share: settings and the run's game changed for a scope, scripted
// message boxes, a program directory of their own, and small file helpers.
#pragma once
#include "core/game.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A setting changed while the scope lives.
template <typename T>
class SettingScope {
public:
  SettingScope(T& field, T value) : field_(field), saved_(field) { field = value; }
  ~SettingScope() { field_ = saved_; }
  SettingScope(const SettingScope&) = delete;
  SettingScope& operator=(const SettingScope&) = delete;

private:
  T& field_;
  T saved_;
};

// The run's game (what a program start takes from the `game` setting) while the scope lives; the
// game before comes back when it ends.
class GameScope {
public:
  explicit GameScope(game_id_t game);
  ~GameScope();
  GameScope(const GameScope&) = delete;
  GameScope& operator=(const GameScope&) = delete;

private:
  int saved_;
};

// Answers every message box while it lives, recording what each box said.
class ScriptedPrompts {
public:
  struct Box {
    std::string text, caption;
    unsigned style;
  };
  // `answers` are given in turn; once used up, each box gets `fallback`.
  explicit ScriptedPrompts(std::vector<int> answers = {}, int fallback = 1);
  ~ScriptedPrompts();
  std::vector<Box> boxes;

private:
  std::vector<int> answers_;
  int fallback_;
};

// Answers every file chooser while it lives: each answer is a file name, or "" for Cancel. A
// chosen name comes with the filter of `filters` in turn, or, as in the real chooser, with the
// filter shown first.
class ScriptedFiles {
public:
  explicit ScriptedFiles(std::vector<std::string> answers, std::vector<int> filters = {});
  ~ScriptedFiles();
  std::vector<std::string> titles;  // the title of each chooser shown

private:
  std::vector<std::string> answers_;
  std::vector<int> filters_;
};

// A fresh, empty folder that stands in for the program directory while it lives: `homedir`,
// `gamedir` and the base of every `Path` point at it. The name is fixed per test, so a death
// test's child process works in the same folder as its parent.
class TempProgramDir {
public:
  TempProgramDir();
  ~TempProgramDir();
  const std::string& dir() const { return dir_; }
  // Full name of a file inside the folder.
  std::string file(const std::string& name) const;

private:
  std::string dir_;
  std::string saved_home_, saved_game_, saved_base_;
};

// A name written with '\\' as the system writes it: unchanged on Win32, '/' in the native build.
std::string SysPath(std::string name);
// A file of the shared real test data (maps, wads, .wal, definitions), by its name below the
// realdata folder beside the checkout, e.g. "maps/alignment.map".
std::string RealDataPath(const std::string& relative);
// Whether that folder is there; a test that reads it skips, rather than fails, without it.
bool RealDataPresent();
#define SKIP_WITHOUT_REALDATA() \
  if (!RealDataPresent()) GTEST_SKIP() << "no real test data at " << RealDataPath("")

// A 24-bit bottom-up .bmp file whose pixel (x, y), y counted from the top, is pixel(x, y) as
// 0x00RRGGBB.
std::string MakeBmp24(int w, int h, const std::function<uint32_t(int x, int y)>& pixel);

std::string ReadFileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::string& bytes);
bool FileExists(const std::string& name);
// The process's current directory.
std::string CurrentDir();
