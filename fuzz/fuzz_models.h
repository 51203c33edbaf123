// fuzz_models.h -- what the model fuzz targets share: message boxes answered, every part read.
#pragma once
#include "core/prompt.h"
#include "model/entmodel.h"

inline void QuietModelErrors() {
  static bool quiet = [] {
    Prompt_SetResponder([](const char*, const char*, unsigned) { return PROMPT_IDOK; });
    return true;
  }();
  (void)quiet;
}
