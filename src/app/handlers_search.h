// handlers_search.h -- the detail bit, the brush searches, Map Info and the palette window.
#pragma once

class PaletteWindow;

void CmAddDetail();
void CmRemoveDetail();
void CmSelectByTexture();
void CmTexSearch();
void CmMixed();
void CmFindBrush();
void CmShowPalette();
void CmMapInfo();

// The palette window of CmShowPalette; deleted with the MDI client.
extern PaletteWindow* palettewindow;
