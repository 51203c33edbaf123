// standing.cpp -- the standing tool windows in the order their placement is saved.
// None is made yet, so there is nothing to save or restore.
#include "toolkit/placement.h"

int WindowPlacement_Standing(WindowPlacement**, int) { return 0; }
