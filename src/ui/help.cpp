// help.cpp -- the help window's text channel.
// Until the help window is built, its texts go nowhere.
#include "help.h"

void ZEKHelp(const char*, const char*) {}
void ZEKHelpAdd(const char*) {}
void ZEKHelpAddV(const char*, ...) {}
