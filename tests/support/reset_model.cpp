// reset_model.cpp -- the map model's program-wide state for a new test: empty map slots, an
// empty hit list and no drag's room. The maps a test put in a slot are its own to free.
#include "statereset.h"
#include "model/brushdrag.h"
#include "model/hits.h"
#include "model/maplist.h"
#include <cstring>

static void ResetModel() {
  for (map*& slot : map_i) slot = nullptr;
  memset(besthits, 0, sizeof besthits);
  memset(hitSelected, 0, sizeof hitSelected);
  numhits = curhit = 0;
  BrushDrag_FreeRoom();
}

static StateResetRegistration model_reset(ResetModel);
