// help.h -- the help window's text channel: key lists, map information and help texts.
#pragma once
#include "core/report.h"

// A new caption and text; the window is shown.
void ZEKHelp(const char* title, const char* text);
// Append to the text.
void ZEKHelpAdd(const char* text);
void ZEKHelpAddV(const char* format, ...) ZEK_PRINTF(1, 2);
