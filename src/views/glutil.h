// glutil.h -- OpenGL state routines of the 3D view that settings changes call.
#pragma once

// In OpenGL mode: fog and light 0 from the settings, then redraw the 3D view.
void glReloadZEKSettings();
// Clear and fog colours from COLORREF values.
void glSetBackgroundColor(unsigned long colour);
void glSetFogColor(unsigned long colour);
// Load the six sky-box faces again, or drop them.
void glReloadSkybox();
void glUnloadSkybox();
