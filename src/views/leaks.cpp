// leaks.cpp -- the leak trail of the compile tools.
#include "leaks.h"

float (*aLeakPoints)[3] = nullptr;
int numLeakPoints = 0;
