// handlers_display.h -- grid, scale, render size, translucency, draw mode and display toggles,
// defined in handlers_display.cpp.
#pragma once

void CmSetScale();
void GridUp();
void GridDown();
void CmScaleUp();
void CmScaleDown();
void CmGrid3D();
void CmAxes3D();
void R9();
void CmGlShading();
void CmModels();
void CmSolidModels();
void CmTransGL();
void CmOutlineUseGroup();
void CmOutlineUseFlat();
void CmToggleConnections();
void CmToggleGridStyle();
void CmToggleKnobs();
void CmModeWire();
void CmModeFlat();
void CmModeTexture();
void CmToggleOutline();
void CmGridMode();
void CmToggleNames();
void CmToggleCoordinates();
void CmToggleHits();
// The software 3D view's render buffers at a fixed size; nothing while it draws with OpenGL.
void RenModeFunc(int width, int height);
// The numbered families of the grid, scale, render size and translucency commands.
void CmGridSet(int size);
// The plan views' scale, given in 64ths.
void CmScaleSet(int sixtyfourths);
// Render size n of the fixed list, 1 .. 8.
void CmRenderSize(int n);
void CmTrans(int mode);
