// fuzz_portals.cpp -- the leak portal reader over arbitrary text, then the plugged-portal search
// against a one-box world.
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/leakfile.h"
#include "model/map.h"
#include "model/winding.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

static map* level;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A private program directory, so the log of oversized outlines stays out of the build tree.
  char dir[] = "/tmp/zek-fuzz-portals-XXXXXX";
  if (!mkdtemp(dir)) abort();
  snprintf(set.homedir, sizeof set.homedir, "%s", dir);
  Path::ChangeDir(Path("%s", dir));
  level = new map;
  level->world = new Entity;
  level->world->setKey("classname", "worldspawn");
  level->world->setModifiable(true);
  level->addObject(level->world);
  SetBrush* b = new SetBrush;
  const float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
  b->setMins(lo, hi);
  b->setParent(level->world);
  level->world->addObject(b);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogFileReset(Path("zek.log"));
  std::string text((const char*)data, size);
  if (LeakFile_ParsePortals(text.c_str(), text.size())) {
    if (numLeakPortals < 1 || !aLeakPortals || !aLeakNode || aLeakNode->count < 1) __builtin_trap();
    for (int i = 0; i < numLeakPortals; i++)
      if (aLeakPortals[i].w && aLeakPortals[i].w->numpoints > MAX_POINTS_ON_WINDING) __builtin_trap();
    FindPlugPortal(level);
    if (plugPortal < -1 || plugPortal >= numLeakPortals) __builtin_trap();
  } else if (numLeakPortals || aLeakPortals || aLeakNode) {
    __builtin_trap();
  }
  LeakFile_FreePortals();
  return 0;
}
