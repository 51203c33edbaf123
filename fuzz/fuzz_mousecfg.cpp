// fuzz_mousecfg.cpp -- the plan views' mouse set-up reader (zekmouse.cfg) over arbitrary text; every
// set-up it keeps must be within the table's bounds and its help text must build.
#include "views/xymousecfg.h"
#include "fuzz_input.h"
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char unused[Path::SIZE];
  FuzzProgramDir("mousecfg", "zekmouse.cfg", unused, sizeof unused);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text((const char*)data, size);
  Mouse_ReadSetups(text.c_str());
  if (numEventTypes < 0 || numEventTypes > MOUSE_MAX_SETUPS) abort();
  if (numEventTypes && (curEventType < 0 || curEventType >= numEventTypes)) abort();
  for (int s = 0; s < numEventTypes; s++) {
    if (strnlen(EventTypes[s], MOUSE_NAME_SIZE) == MOUSE_NAME_SIZE) abort();
    for (const mouseEventType* e = mouse_events[s]; e; e = e->next) {
      if (e->numActions < 0 || e->numActions > MOUSE_MAX_ACTIONS) abort();
      for (int a = 0; a < e->numActions; a++)
        if (strnlen(e->actions[a], MOUSE_NAME_SIZE) == MOUSE_NAME_SIZE) abort();
    }
  }
  for (int s = 0; s < numEventTypes; s++) {
    Mouse_SetCurrent(s);
    Mouse_HelpText();
    for (int button : {(int)MOUSE_LEFT, (int)MOUSE_MIDDLE, (int)MOUSE_RIGHT, MOUSE_DOUBLECLICK})
      for (unsigned modifiers = 0; modifiers < 8; modifiers++) Mouse_FindBinding(button, modifiers);
  }
  Mouse_FreeSetups();
  return 0;
}
