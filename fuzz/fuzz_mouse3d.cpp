// fuzz_mouse3d.cpp -- the 3D view's mouse set-up reader over arbitrary text; every set-up read
// must keep its counts, names and buttons within their bounds.
#include "fuzz_input.h"
#include "views/mouse3d.h"
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char file_name[Path::SIZE];
  FuzzProgramDir("mouse3d", "log.txt", file_name, sizeof file_name);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogFileReset(Path("zek.log"));
  std::string text((const char*)data, size);
  Mouse3d_ReadSetups(text.c_str());
  if (numEventTypes3d < 0 || numEventTypes3d > MOUSE_MAX_SETUPS) abort();
  if (numEventTypes3d && (curEventType3d < 0 || curEventType3d >= numEventTypes3d)) abort();
  for (int i = 0; i < MOUSE_MAX_SETUPS; i++) {
    if (strlen(EventTypes3d[i]) >= MOUSE_NAME_SIZE) abort();
    for (const mouseEventType* b = head3d[i]; b; b = b->next) {
      if (b->numActions < 1 || b->numActions > MOUSE_MAX_ACTIONS || b->button < 0 || b->button > MOUSE_X2) abort();
      for (int a = 0; a < b->numActions; a++)
        if (strlen(b->actions[a]) >= MOUSE_NAME_SIZE) abort();
    }
  }
  Mouse3d_HelpText();
  Mouse3d_FreeSetups();
  return 0;
}
