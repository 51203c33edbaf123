// barscfg.h -- the reader of settings\zekbars.cfg: how many tool bars there are and the
// controls of each, checked against the command registry.
#pragma once
#include <vector>

struct ccmd_s;

enum { BARCTL_BUTTON, BARCTL_SEPARATOR, BARCTL_TEXTURELIST, BARCTL_MAKE };
// More bars than this are not made: each is a window of its own.
enum { BARS_MAX = 32 };

struct bar_control_t {
  int bar;                 // 1-based
  int kind;                // BARCTL_*
  const ccmd_s* command;   // the button's command
};

struct bars_plan_t {
  int count = 0;
  std::vector<bar_control_t> controls;   // in file order
};

// Reads the file's text into the plan; false, with the reason logged, when the text names no
// bars. Controls of bars beyond the count are dropped silently; a second texture list or make
// button and a name that is no command are logged and dropped.
bool Bars_Read(const char* text, bars_plan_t* plan);
