// handlers_maps.h -- the monster browser command, defined in handlers_maps.cpp.
#pragma once

void CmMonsterWindow();
