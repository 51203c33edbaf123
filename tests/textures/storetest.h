// storetest.h -- what the texture store tests share: a store standing as the texture window over a
// grey palette (entry k is k, k, k), and the maps the test opens one after another in the slots;
// the maps and the slots go with it.
#pragma once
#include "core/settings.h"
#include "model/map.h"
#include "model/maplist.h"
#include "textures/texwindow.h"
#include <vector>

struct StoreMaps {
  StoreMaps() {
    for (int k = 0; k < 256; k++) {
      set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
      set.palette_quad[k] = rgbquad_t{(uint8_t)k, (uint8_t)k, (uint8_t)k, 0};
    }
    texWindow = &store;
  }
  ~StoreMaps() {
    for (map*& m : maps) delete m;
    for (map*& slot : map_i) slot = nullptr;
    set.map_count = 0;
    set.map_current = 0;
    set.map_open = 0;
    texWindow = nullptr;
  }
  StoreMaps(const StoreMaps&) = delete;
  StoreMaps& operator=(const StoreMaps&) = delete;
  // The map, using the sources, in the next slot: current and open, freed with the fixture.
  map* Open(map* m, const std::vector<texWad*>& sources) {
    for (texWad* w : sources) m->wads[m->numwads++] = w;
    map_i[set.map_count] = m;
    set.map_current = set.map_count++;
    set.map_open = 1;
    maps.push_back(m);
    return m;
  }

  TTextureWindow store;
  std::vector<map*> maps;
};
