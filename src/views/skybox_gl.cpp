// skybox_gl.cpp -- the OpenGL sky box: its six faces loaded by name, the stencil pass that lets
// it show through sky faces, and the command that lists the names a folder offers.
#include "views/skybox.h"
#include "views/glscene.h"
#include "views/glutil.h"
#include "views/skyname.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/maplist.h"
#include "textures/image.h"
#include <windows.h>
#include <GL/gl.h>
#include <cstdio>
#include <string>
#include <vector>

// Loads six face images as OpenGL textures and draws them as a cube centred on the camera, limited
// to marked pixels by the stencil buffer. glReloadSkybox fills skynames and sets
// set.skybox_loaded, and glUnloadSkybox undoes both. Surfaces drawn between glBeginAddToSkybox and
// glEndAddToSkybox leave a 1 in the stencil, after which glRenderSkybox draws the cube where that
// 1 stands. The marking has to come first, as the second pass only tests the marks.
unsigned skynames[6];
skybox_loads_t skyboxLoads;

void glUnloadSkybox() {
  // Texture names belong to a context, so the edit window's must be current before deletion. If it
  // cannot be, names and flag stay as they are and a later call can still free them.
  if (!set.skybox_loaded || !glMakeEditWindowCurrent()) return;
  // OpenGL ignores zeros here, so slots of faces that did not load can go in with the rest.
  glDeleteTextures(6, skynames);
  for (unsigned& n : skynames) n = 0;
  set.skybox_loaded = false;
}

void glReloadSkybox() {
  map* m = set.map_open ? CurrentMap() : nullptr;
  if (!m || !glMakeEditWindowCurrent()) return;
  // The old box goes before the name is chosen, so a refused name leaves no sky box rather than
  // the former one.
  glUnloadSkybox();
  Entity* world = m->findWorldSpawn();
  const char* mapSky = world ? world->valueForQKey("sky") : nullptr;
  std::string name, why;
  if (!SkyChooseName(set.gl_skybox_auto != 0, mapSky, set.gl_skybox_name, &name, &why)) {
    syserror("%s", why.c_str());
    return;
  }
  snprintf(skyboxLoads.name, sizeof(skyboxLoads.name), "%s", name.c_str());
  // The map's own sky becomes the setting, as the settings dialog and the saved settings show it.
  if (set.gl_skybox_auto) snprintf(set.gl_skybox_name, sizeof(set.gl_skybox_name), "%s", name.c_str());
  bool any = false;
  std::vector<std::string> missing;
  for (int i = 0; i < 6; i++) {
    // Zeroed first because both early continues below leave the slot without a texture.
    skynames[i] = 0;
    std::string path, pattern;
    if (!SkyFaceFile(set.gl_skybox_path, name.c_str(), skysuffix[i], &path, &pattern)) {
      missing.push_back(pattern);
      continue;
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    if (!LoadImageFile(Path("%s", path.c_str()), &pixels, &w, &h, true) || !pixels) {
      // A file that was found but did not load is reported here and stays out of `missing`, which
      // holds only search patterns without a match.
      syserror("skybox: failed to load %s", path.c_str());
      continue;
    }
    glGenTextures(1, &skynames[i]);
    glAddTexture((int)skynames[i], w, h, (unsigned*)pixels, GL_RGBA, GL_CLAMP);
    delete[] pixels;
    any = true;
  }
  bool named = !set.gl_skybox_auto || (mapSky && *mapSky);
  std::string line = SkyMissingLine(named, missing, &skyboxLoads.lastTold);
  if (!line.empty()) sysprintf("%s\r\n", line.c_str());
  // Loaded only when a face came: a sky left out for a box without faces would show nothing.
  set.skybox_loaded = any;
}

void CmListSkybox() {
  sysprintf("Skyboxes in directory: %s\n", set.gl_skybox_path);
  for (const std::string& name : SkyListNames(set.gl_skybox_path)) sysprintf("    %s\n", name.c_str());
}

void glBeginAddToSkybox() {
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 1);
  // With depth testing on, only fragments that pass it write the 1, so a sky surface hidden behind
  // nearer geometry marks nothing.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glShadingOff();
  // glEndAddToSkybox must follow, or later drawing stays invisible.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void glEndAddToSkybox() {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glShadingOn();
  glDisable(GL_STENCIL_TEST);
}

void glRenderSkybox() {
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  renderskybox();
  glDisable(GL_STENCIL_TEST);
}

// One quad a face, texture corners (0, 0), (1, 0), (1, 1), (0, 1).
static const float kSkyCube[6][4][3] = {
    {{-1024, 1024, 1024}, {-1024, -1024, 1024}, {1024, -1024, 1024}, {1024, 1024, 1024}},
    {{1024, 1024, -1024}, {1024, -1024, -1024}, {-1024, -1024, -1024}, {-1024, 1024, -1024}},
    {{1024, 1024, 1024}, {1024, -1024, 1024}, {1024, -1024, -1024}, {1024, 1024, -1024}},
    {{-1024, -1024, 1024}, {-1024, 1024, 1024}, {-1024, 1024, -1024}, {-1024, -1024, -1024}},
    {{1024, -1024, 1024}, {-1024, -1024, 1024}, {-1024, -1024, -1024}, {1024, -1024, -1024}},
    {{-1024, 1024, 1024}, {1024, 1024, 1024}, {1024, 1024, -1024}, {-1024, 1024, -1024}},
};
// Shared by all six faces: corner k goes with vertex k of a kSkyCube row. In the first row (-1024,
// 1024, 1024) takes (0, 0) and (1024, -1024, 1024) takes (1, 1).
static const float kSkyCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

void renderskybox() {
  map* m = CurrentMap();
  if (!m) return;
  if (set.gl_shading) glDisable(GL_LIGHTING);
  if (set.gl_fog) glDisable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // Turning the test off also stops depth writes, so the cube's half-width of 1024 neither hides
  // it behind nearer geometry nor blocks what is drawn later.
  glDisable(GL_DEPTH_TEST);
  // Seen from inside, the cube's faces would be culled as back faces.
  glDisable(GL_CULL_FACE);
  glPushMatrix();
  const float* eye = glCameraPosition(m);
  // Moving the cube with the eye keeps its faces at a constant distance, so the sky shows no
  // parallax.
  glTranslatef(eye[0], eye[1], eye[2]);
  glColor3ub(255, 225, 255);
  glTexCoordPointer(2, GL_FLOAT, 0, kSkyCorners);
  for (int i = 0; i < 6; i++) {
    glBindTexture(GL_TEXTURE_2D, skynames[i]);
    glVertexPointer(3, GL_FLOAT, 0, kSkyCube[i]);
    glDrawArrays(GL_QUADS, 0, 4);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glPopMatrix();
  // Culling and depth testing are switched on outright, not restored to an earlier state.
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_TEXTURE_2D);
  if (set.gl_fog) glFogOn();
  if (set.gl_shading) glEnable(GL_LIGHTING);
}
