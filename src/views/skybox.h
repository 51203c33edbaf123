// skybox.h -- the sky box commands.
#pragma once

void CmListSkybox();
