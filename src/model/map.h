// map.h -- `map`: one open level, owning its entities and its brush-group table.
#pragma once

class Entity;
class Group;

class map {
public:
  map();
  ~map();
  map(const map&) = delete;
  map& operator=(const map&) = delete;

  Entity* world;
  Group* groups;
};

// The nearest multiple of the gridsize setting, halves away from zero.
int snapToGrid(float v);
