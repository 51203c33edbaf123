// docfixture.cpp -- the tests' document in slot 0.
#include "docfixture.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/maplist.h"
#include "model/setbrush.h"
#include "testsupport.h"
#include <cstring>

// Keeps one map in slot 0 for a test and puts the global settings back byte for byte afterwards.
// New and ReadFile pass their map to Adopt, which owns it, while Show places a map without owning
// it. Both end in Slot, which sets shown_; Box with no entity given and AddEntity work on that
// map, so one must be in place first.
static std::vector<char> SettingsCopy() {
  std::vector<char> copy(sizeof(ZEKSettings));
  memcpy(copy.data(), (const void*)&set, sizeof(ZEKSettings));
  return copy;
}

// The settings are copied before the game changes, so the copy gives back the game of before.
TestDocument::TestDocument(game_id_t game) : saved_(SettingsCopy()), game_(game) { set.game = game; }

TestDocument::~TestDocument() {
  Close();
  memcpy((void*)&set, saved_.data(), sizeof(ZEKSettings));
  // The copied settings may say that a map is open, but the slot is empty by now.
  set.map_open = 0;
}

void TestDocument::Close() {
  set.map_open = 0;
  // The slot lets go of the map before own_ deletes it.
  map_i[0] = nullptr;
  shown_ = nullptr;
  own_.reset();
}

void TestDocument::Slot(map* m) {
  shown_ = m;
  map_i[0] = m;
  set.map_current = 0;
  set.map_open = 1;
}

void TestDocument::Adopt(map* m) {
  // Resetting a unique_ptr to the pointer it already holds would delete the map about to be shown.
  if (m != own_.get()) own_.reset(m);
  Slot(m);
}

void TestDocument::Show(map* m) {
  Slot(m);
}

map* TestDocument::doc() const { return shown_; }

map* TestDocument::New() {
  Adopt(new map);
  own_->newMap(Settings_Game());
  return own_.get();
}

bool TestDocument::ReadFile(const std::string& path) {
  Adopt(new map);
  return own_->readMapFile(path.c_str(), Settings_Game());
}

bool TestDocument::Read(const std::string& text, const std::string& path) {
  WriteFileBytes(path, text);
  return ReadFile(path);
}

SetBrush* TestDocument::Box(float x0, float y0, float z0, float x1, float y1, float z1, Entity* e) {
  if (!e) e = shown_->world;
  SetBrush* b = new SetBrush;
  float mins[3] = {x0, y0, z0}, maxs[3] = {x1, y1, z1};
  b->setMins(mins, maxs);
  b->setParent(e);
  e->addObject(b);
  b->setDrawable();
  return b;
}

Entity* TestDocument::AddEntity(const char* classname, bool brushEntity, float x0, float y0, float x1, float y1) {
  Entity* e = new Entity;
  e->setKey("classname", classname);
  e->setModifiable(brushEntity);
  shown_->addObject(e);
  Box(x0, y0, -16, x1, y1, 16, e);
  return e;
}
