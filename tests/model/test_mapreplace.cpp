// test_mapreplace.cpp -- one texture replaced by another: every matching face and nothing else,
// the Quake 2 directory taking part, and the change undoable and marked.
#include "core/settings.h"
#include "model/map.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Two brushes of the world and one of a door, with the texture to replace on some faces in
// either letter case; %D stands for the Quake 2 directory of a face.
const char FIXTURE[] = R"({
"classname" "worldspawn"
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) %Dwall1 0 0 0 1 1
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) %Dfloor 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) %DWALL1 0 0 0 1 1
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) %Dwall10 0 0 0 1 1
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) %Dfloor 0 0 0 1 1
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) %Dfloor 0 0 0 1 1
}
{
( 116 16 0 ) ( 116 80 0 ) ( 116 16 64 ) %Dfloor 16 8 45 2 0.5
( 116 16 64 ) ( 180 16 64 ) ( 116 16 0 ) %Dfloor 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) %Dfloor 0 0 0 1 1
( 116 80 64 ) ( 180 80 64 ) ( 116 16 64 ) %Dfloor 0 0 0 1 1
( 116 80 0 ) ( 180 80 0 ) ( 116 80 64 ) %Dwall1 16 8 45 2 0.5
( 180 16 0 ) ( 180 16 64 ) ( 180 80 0 ) %Dfloor 0 0 0 1 1
}
}
{
"classname" "func_door"
{
( 216 16 0 ) ( 216 80 0 ) ( 216 16 64 ) %Dwall1 0 0 0 1 1
( 216 16 64 ) ( 280 16 64 ) ( 216 16 0 ) %Dfloor 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) %Dfloor 0 0 0 1 1
( 216 80 64 ) ( 280 80 64 ) ( 216 16 64 ) %Dfloor 0 0 0 1 1
( 216 80 0 ) ( 280 80 0 ) ( 216 80 64 ) %Dfloor 0 0 0 1 1
( 280 16 0 ) ( 280 16 64 ) ( 280 80 0 ) %Dfloor 0 0 0 1 1
}
}
)";

std::string Fill(std::string text, const std::string& dir) {
  for (size_t at = text.find("%D"); at != std::string::npos; at = text.find("%D", at)) text.replace(at, 2, dir);
  return text;
}

std::string Written(map& m, const std::string& path) {
  EXPECT_TRUE(m.writeMapFile(path.c_str(), MAP_NO_HEADER, MAP_EVERY_BRUSH));
  std::string out;
  for (char c : ReadFileBytes(path))
    if (c != '\r') out += c;
  return out;
}

// Every occurrence of `from` in the text as `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(MapReplace, EveryMatchingFaceAndNothingElse) {
  static const struct {
    game_id_t game;
    const char* dir;      // of the fixture's faces
    const char* find;
    const char* with;
    int replaced;
    const char* before;   // the written name of a matching face
    const char* after;    // and what it becomes
  } cases[] = {
      {GAME_QUAKE, "", "WALL1", "WALL2", 4, " WALL1 ", " WALL2 "},
      {GAME_QUAKE, "", "wall1", "wall2", 4, " WALL1 ", " wall2 "},  // matched in any case, stored as given
      {GAME_QUAKE, "", "NOSUCH", "WALL2", 0, " WALL1 ", " WALL1 "},
      {GAME_QUAKE2, "e1u1/", "E1U1/WALL1", "E1U2/WALL2", 4, " e1u1/wall1 ", " e1u2/wall2 "},
      {GAME_QUAKE2, "e1u1/", "E1U1\\WALL1.WAL", "E1U1/WALL2", 4, " e1u1/wall1 ", " e1u1/wall2 "},
      // The directory must match too.
      {GAME_QUAKE2, "e1u1/", "E2U1/WALL1", "E2U1/WALL2", 0, " e1u1/wall1 ", " e1u1/wall1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.find);
    ModelLog log;
    TempProgramDir dir;
    GameScope game(c.game);
    WriteFileBytes(dir.file("in.map"), Fill(FIXTURE, c.dir));
    map m;
    ASSERT_TRUE(m.readMapFile(dir.file("in.map").c_str()));
    std::string before = Written(m, dir.file("before.map"));
    m.modified = 0;
    EXPECT_EQ(m.replaceTexture(c.find, c.with), c.replaced);
    // Undoable and marked only when something changed.
    EXPECT_EQ(m.modified != 0, c.replaced > 0);
    EXPECT_EQ(m.undo != nullptr, c.replaced > 0);
    std::string after = Written(m, dir.file("after.map"));
    EXPECT_EQ(after, ReplaceAll(before, c.before, c.after));
  }
}

TEST(MapReplace, UndoGivesTheOldNamesBack) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(GAME_QUAKE);
  WriteFileBytes(dir.file("in.map"), Fill(FIXTURE, ""));
  map m;
  ASSERT_TRUE(m.readMapFile(dir.file("in.map").c_str()));
  std::string before = Written(m, dir.file("before.map"));
  ASSERT_EQ(m.replaceTexture("WALL1", "WALL2"), 4);
  map* restored = nullptr;
  m.Undo(&m, &restored);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(Written(*restored, dir.file("undone.map")), before);
  delete restored;
}

}  // namespace
