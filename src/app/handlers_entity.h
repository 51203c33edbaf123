// handlers_entity.h -- the entity commands of the Map and Application groups, defined in
// handlers_entity.cpp.
#pragma once

void CmRevert();
void CmReload();
