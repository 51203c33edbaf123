// handlers_filters.h -- filters, searches and map information, defined in handlers_filters.cpp.
#pragma once

void CmAddDetail();
void CmRemoveDetail();
void CmOmitUnselected();
void CmOmitSky();
void CmOmitTarget();
void CmOmitLights();
void CmOmitWater();
void CmOmitClip();
void CmOmitWorld();
void CmOmitEntities();
void CmOmitDetail();
void CmOmitHint();
void CmSelectByTexture();
void CmFindBrush();
void CmMixed();
void CmTexSearch();
void CmShowPalette();
void CmMapInfo();
