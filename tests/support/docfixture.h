// docfixture.h -- the document a test works on: a map in slot 0, current and open, made for the
// run's game (the one given, set as a program start sets it): made new, read from a file or from
// map text, or a map the test holds. The settings and the slot come back when the fixture ends; a map it made or
// was handed goes with it.
#pragma once
#include "core/game.h"
#include "testsupport.h"
#include <memory>
#include <string>
#include <vector>

class map;
class Entity;
class SetBrush;

class TestDocument {
public:
  explicit TestDocument(game_id_t game = GAME_QUAKE);
  ~TestDocument();
  TestDocument(const TestDocument&) = delete;
  TestDocument& operator=(const TestDocument&) = delete;

  // A new map (its world and keys) in place of the one before.
  map* New();
  // The map read from the file in place of the one before; false when the reader refused it.
  bool ReadFile(const std::string& path);
  // The text written to `path`, then read from there as above.
  bool Read(const std::string& text, const std::string& path);
  // The fixture takes over the map (an undo's replacement) as the document.
  void Adopt(map* m);
  // A map the test holds, current in the slot until another takes its place or the fixture ends.
  void Show(map* m);
  map* doc() const;
  // The slot empties and no map is open; a map the fixture made or was handed goes. The settings
  // stay as they are until the fixture ends.
  void Close();

  // A drawable box brush linked into the entity (the world when null).
  SetBrush* Box(float x0, float y0, float z0, float x1, float y1, float z1, Entity* e = nullptr);
  // A point or brush entity linked into the map, with one box brush from z -16 to 16.
  Entity* AddEntity(const char* classname, bool brushEntity, float x0, float y0, float x1, float y1);

private:
  void Slot(map* m);
  std::vector<char> saved_;
  GameScope game_;
  std::unique_ptr<map> own_;
  map* shown_ = nullptr;
};
