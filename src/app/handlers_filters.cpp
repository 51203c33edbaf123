// handlers_filters.cpp -- filters, face attributes, searches and map information.
// Each handler returns at once until its command is built.
#include "handlers_filters.h"

void CmAddDetail() {}
void CmRemoveDetail() {}
void CmOmitUnselected() {}
void CmOmitSky() {}
void CmOmitTarget() {}
void CmOmitLights() {}
void CmOmitWater() {}
void CmOmitClip() {}
void CmOmitWorld() {}
void CmOmitEntities() {}
void CmOmitDetail() {}
void CmOmitHint() {}
void CmSelectByTexture() {}
void CmFindBrush() {}
void CmMixed() {}
void CmTexSearch() {}
void CmShowPalette() {}
void CmMapInfo() {}
