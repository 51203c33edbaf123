// skybox.cpp -- the sky box commands.
// Each returns at once until its command is built.
#include "skybox.h"

void CmListSkybox() {}
