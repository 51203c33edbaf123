// handlers_omit.h -- the view filters: classes of brushes hidden or shown in every open map.
#pragma once

void CmOmitDetail();
void CmOmitHint();
void CmOmitLights();
void CmOmitUnselected();
void CmOmitSky();
void CmOmitTarget();
void CmOmitEntities();
void CmOmitWorld();
void CmOmitWater();
void CmOmitClip();
// Every brush of every open map filtered again from the flags.
void RecalcFiltered();
