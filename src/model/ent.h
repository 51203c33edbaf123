// ent.h -- `Entity`: one entity of a level, its key/value pairs and its brushes.
#pragma once
#include "model/setbrush.h"
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>

class EntityClass;
class map;
class PickIndex;
class Tokenizer;
struct MapParse;

// The most pairs one entity holds. Real entities have fewer than 100; every edit of an entity
// copies all of its pairs for undo (up to 4.4 MB at this bound) and the entity window lists each
// one, so an entity of a file past it keeps the first ones and the rest are reported and dropped.
const int MAX_PAIRS_ON_ENTITY = 4096;

// The longest value a pair keeps; a longer one is cut.
const size_t MAX_VALUE_LENGTH = 1023;

struct keypair_s {
  keypair_s() = default;
  ~keypair_s() { delete[] value; }
  keypair_s(const keypair_s&) = delete;
  keypair_s& operator=(const keypair_s&) = delete;

  keypair_s* next = nullptr;
  char key[64] = {};
  // Owned, as long as the text it holds: a level's pairs are thousands and most values short.
  char* value = nullptr;
};

class Entity {
public:
  Entity();
  // Unlinks itself and its brushes (without deleting them); frees the pairs.
  ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  Entity* next;         // links in the owning map's entity list; null while unlinked
  Entity* prev;
  bool empty_flag;      // the last brush left an entity that is not the world
  bool modifiable;      // a brush entity; false for a point entity
  EntityClass* eclass;
  int numobjects;
  SetBrush objects;     // sentinel of the circular brush list
  map* owner;
  keypair_s* pairs;     // newest first; change the list only through the pair operations
  Entity* source;       // for an undo copy, the entity it was copied from
  // Never reused within a run: a copy can tell its source from a later entity at the same address.
  uint32_t serial;
  uint32_t source_serial;
  // The values of these pairs, or an empty string while the pair is missing.
  char* classname;
  char* targetname;
  char* target;
  char* angle;

  // Links the brush at the head of the list; a brush already in a list is refused with a report.
  void addObject(SetBrush* b);
  // Links the brush just before one of this entity's brushes, keeping the list's order.
  void addObjectBefore(SetBrush* b, SetBrush* at);
  void removeObject(SetBrush* b);
  bool lookForBrush(SetBrush* b);
  // The picks' index of the map whose list holds this entity, while it has one.
  PickIndex* linkedIndex() const;
  // Unlinks every brush, deleting each when del is non-zero.
  void freeObjects(int del);
  // Unlinks every brush without deleting it.
  void empty();
  // Moves every brush of other here; invalid ones are deleted instead.
  void appendList(Entity* other);
  void setModifiable(bool on) { modifiable = on; }
  bool isModifiable() const { return modifiable; }

  // The value of a key, the pair's own text; an empty string when the key is missing.
  const char* valueForQKey(const char* key);
  // Up to three numbers of the value; (0, 0, 0) without them.
  void getVector(float* out, const char* key);
  // The "origin" where the point entity's box stands: a coordinate beyond the world limit, or no
  // number, counts as 0 and gives false. The pair itself keeps what it holds.
  bool getBoxOrigin(float* out);
  void setKey(const char* key, const char* value);
  // The same, but a new pair goes to the tail: the map reader keeps the file's order.
  void appendKey(const char* key, const char* value);
  void removeKeyPair(const char* key);
  // Turns the pair list end for end.
  void reversePairs();
  int numPairs() const { return numpairs; }
  // The targetname, made up as "t%i" above every other one of the current map when empty.
  char* get_targetname();
  // The pair follows the point entity's box: the writer and every move of the box end here.
  void setOriginKey();
  // A typed origin: three numbers inside the world, into out; false for any other text.
  static bool ReadOrigin(const char* text, float* out);
  // A pair the user gives. A typed origin moves a point entity's box there, as a move does, and
  // the pair keeps the text typed; false, with nothing changed, for an origin ReadOrigin refuses.
  bool editKey(const char* key, const char* value);
  SetBrush* createFixedBrush(const float* point);
  void initClass(const char* name);

  // The .map file block: 1 an entity was read, 0 the text ended before "{", -1 another token.
  int initFromTokens(map* m, Tokenizer& t, MapParse& p);
  void writeToFILE(FILE* f, map_header_t header, map_brushes_t selectedOnly, map* m);

  Entity* copy();
  Entity* undoCopy();
  Entity* undoCopyNoBrushes();

private:
  Entity* copyWith(bool brushes, bool windings);
  void storeKey(const char* key, const char* value, bool atTail);
  keypair_s* findPair(const char* key);
  char** cachedValue(const char* key);

  keypair_s* pairs_tail;  // where the map reader appends
  int numpairs;
  // Key to pair, made once the list outgrows a short walk; the keys are views of the pairs' own.
  std::unique_ptr<std::unordered_map<std::string_view, keypair_s*>> pair_index;
};
