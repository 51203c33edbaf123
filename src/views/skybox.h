// skybox.h -- the OpenGL sky box: its six faces loaded by name, the stencil pass that lets it
// show through sky faces, and the command that lists the names a folder offers.
#pragma once

// Prints the sky names found in gl_skybox_path.
void CmListSkybox();
// The sky faces of the map mark the stencil (no colour written), then the box is drawn where
// they marked.
void glBeginAddToSkybox();
void glEndAddToSkybox();
void glRenderSkybox();
// The cube of the six faces around the current camera.
void renderskybox();
// The OpenGL texture of each face, in skysuffix order; 0 where none loaded.
extern unsigned skynames[6];
// The sky name the sky box was last loaded for (the map's own with gl_skybox_auto); the
// setting gl_skybox_name is left as the user set it.
extern char skybox_name[64];
