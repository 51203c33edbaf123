// reset_core.cpp -- the core's questions for a new test: no scripted answers, no frame owning the
// boxes, no question open.
#include "statereset.h"
#include "core/prompt.h"

static StateResetRegistration core_reset(Prompt_Reset);
