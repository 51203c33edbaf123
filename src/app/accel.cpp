// accel.cpp -- the frame's live key bindings and their accelerator table.
#include "accel.h"

KBSettings* kbset;
HACCEL acceltable;
bool KillAccels;
