// mapinfo.h -- the statistics of a map that Map Info reports.
#pragma once
#include <string>

class map;

struct mapinfo_t {
  int total_brushes, modifiable, world_brushes, brush_faces, modifiable_entities, fixed_entities, lights,
      sky, water, clip, targets, targetnames, detail, hint, selected, unselected, other;
};

mapinfo_t MapInfo_Count(map* m);
// The report's lines, "\r\n" after each, headed by the map's name.
std::string MapInfo_Text(const char* mapName, const mapinfo_t& info);
