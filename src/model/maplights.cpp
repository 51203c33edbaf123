// maplights.cpp -- the single selected brush replaced by a regular grid of light entities.
#include "model/construct.h"
#include <cstdio>

// Positions of n lights along [lo, hi] into out (n of them; fewer than 2 means one in the middle).
static int LightPositions(int n, float lo, float hi, float* out, int room) {
  // Taking this case apart also keeps n - 1 below from being zero.
  if (n < 2) {
    out[0] = RoundEven((lo + hi) * 0.5f);
    return 1;
  }
  // The cut comes before the step is worked out, so fewer lights still spread over the whole
  // extent.
  if (n > room) n = room;
  // Whole steps keep the spacing even, but the last light can stop short of hi: 4 lights over 0 to
  // 100 step by 33 and stand at 0, 33, 66 and 99.
  float step = Trunc((hi - lo) / (n - 1));
  for (int k = 0; k < n; k++) out[k] = lo + k * step;
  return n;
}

void map::makeLights(int nx, int ny, int nz, int lightValue, const char* className) {
  if (numSelected() != 1 || !className || !*className) return;
  SetBrush* seed = selectedBrush();
  if (!seed) return;
  modified = 1;
  float lo[3], hi[3];
  // The bounds and group are copied out first, since the seed is deleted before the lights are
  // made.
  seed->getMins(lo, hi);
  int group = seed->group;
  seed->remove();
  delete seed;

  float pos[3][MAX_LIGHTS_PER_AXIS];
  int count[3] = {LightPositions(nx, lo[0], hi[0], pos[0], MAX_LIGHTS_PER_AXIS),
                  LightPositions(ny, lo[1], hi[1], pos[1], MAX_LIGHTS_PER_AXIS),
                  LightPositions(nz, lo[2], hi[2], pos[2], MAX_LIGHTS_PER_AXIS)};
  // One entity for each combination of the three axes: counts of 3, 2 and 1 make 6.
  for (int i = 0; i < count[0]; i++)
    for (int j = 0; j < count[1]; j++)
      for (int k = 0; k < count[2]; k++) {
        float P[3] = {pos[0][i], pos[1][j], pos[2][k]};
        Entity* e = new Entity;
        sb_newowner = e;
        e->setKey("classname", className);
        char text[64];
        snprintf(text, sizeof(text), "%i %i %i", (int)Trunc(P[0]), (int)Trunc(P[1]), (int)Trunc(P[2]));
        e->setKey("origin", text);
        SetBrush* b = e->createFixedBrush(P);
        snprintf(text, sizeof(text), "%i", lightValue);
        e->setKey("light", text);
        b->group = group;
        addObject(e);
        b->setDrawable();
      }
  // A current entity that the lookup no longer finds gives way to the world.
  if (current_entity && !lookForEntity(current_entity)) current_entity = world;
}
