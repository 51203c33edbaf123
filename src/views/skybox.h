// skybox.h -- the OpenGL sky box: its six faces loaded by name, the stencil pass that lets it
// show through sky faces, and the command that lists the names a folder offers.
#pragma once
#include <string>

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
// What the last loads of the sky box left.
// lifetime: per run, each load setting it anew; the test listener clears it.
// threads: main thread only.
struct skybox_loads_t {
  // The sky name the sky box was last loaded for (the map's own with gl_skybox_auto); the
  // setting gl_skybox_name is left as the user set it.
  char name[64];
  // The line about missing faces printed last: the same one is not printed again.
  std::string lastTold;
};
extern skybox_loads_t skyboxLoads;
