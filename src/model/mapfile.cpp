// mapfile.cpp -- reading and writing .map files.
#include "map.h"
#include "core/report.h"

// The reader and writer arrive with the map file format; until then every call fails and says so.
bool map::readMapFile(const char* path) {
  syserror("Map file [%s] not read: the map file reader is not available", path);
  return false;
}

bool map::mergeMapFile(const char* path) { return readMapFile(path); }

bool map::writeMapFile(const char* path, int, int) {
  syserror("Map file [%s] not written: the map file writer is not available", path);
  return false;
}
