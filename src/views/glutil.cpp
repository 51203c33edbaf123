// glutil.cpp -- OpenGL state routines of the 3D view: clear colour, fog, light, texture upload.
#include "glutil.h"
#include "views/editwin.h"
#include "views/glscene.h"
#include "core/report.h"
#include "core/settings.h"
#include "textures/texmode.h"
#include "textures/texture.h"
#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <string>

// Turns colours and settings into OpenGL state on whichever context is current, so one has to be
// current before the state routines are called. glReloadZEKSettings sees to that itself: it makes
// the 3D view current, applies fog and light, then has the view redrawn. Textures take another
// path: glAddTexture looks up the filters of the configured mode, then builds the mipmaps under
// the id it is given. The last mode name without a filter is kept between uploads to limit
// logging.
int glZekRotate;
map* glMap;

// lifetime: per run. threads: main thread only (the thread of the GL contexts).
struct gl_run_t {
  std::string reportedFilter;  // the texture mode last reported as no filter: logged once per name
};
static gl_run_t glRun;

// A COLORREF holds red in its low byte, then green, then blue, hence the shifts of 0, 8 and 16 in
// the callers. 0x80FF gives red 255 / 255 = 1, green 128 / 255 = 0.502 and blue 0.
static float Channel(unsigned long colour, int shift) { return (float)((colour >> shift) & 255) / 255.0f; }

void glColorRef(unsigned long c) {
  glColor3ub(GetRValue(c), GetGValue(c), GetBValue(c));
}

void glSetBackgroundColor(unsigned long c) { glClearColor(Channel(c, 0), Channel(c, 8), Channel(c, 16), 0); }

void glSetFogColor(unsigned long c) {
  GLfloat rgba[4] = {Channel(c, 0), Channel(c, 8), Channel(c, 16), 1};
  glFogfv(GL_FOG_COLOR, rgba);
}

// The distances count only in the linear mode that glFogOn selects. With 1000 and 3000, a point at
// 2000 is half fog.
void glSetFogRange(float nearDistance, float farDistance) {
  glFogf(GL_FOG_START, nearDistance);
  glFogf(GL_FOG_END, farDistance);
}

void glFogOn() {
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glHint(GL_FOG_HINT, GL_DONT_CARE);
}

void glLightAmbient(unsigned long c) {
  GLfloat rgba[4] = {Channel(c, 0), Channel(c, 8), Channel(c, 16), 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, rgba);
}

void glLightColor(unsigned long c) {
  GLfloat rgba[4] = {Channel(c, 0), Channel(c, 8), Channel(c, 16), 1};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, rgba);
}

void glShadingOn() {
  if (set.gl_shading) glEnable(GL_LIGHTING);
}

void glShadingOff() {
  if (set.gl_shading) glDisable(GL_LIGHTING);
}

// Fog and light 0 from the settings, on the current context.
void glApplyFogAndLight() {
  if (set.gl_fog) {
    glFogOn();
    glSetFogColor(set.gl_fog_match_bg ? set.color_3dbackground : set.gl_fog_color);
    glSetFogRange((float)set.gl_fog_near, (float)set.gl_fog_far);
  } else {
    glDisable(GL_FOG);
  }
  // Enabled whatever gl_shading says; while that setting is off, glShadingOn and glShadingOff
  // leave this state alone.
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightAmbient(set.gl_ambient_color);
  glLightColor(set.gl_light_color);
}

void glReloadZEKSettings() {
  if (!set.gl_mode) return;
  if (glMakeEditWindowCurrent()) glApplyFogAndLight();
  if (editWindow) editWindow->RedrawContents();
}

bool glMakeEditWindowCurrent() {
  return editWindow && editWindow->glDC && editWindow->glRC && wglMakeCurrent(editWindow->glDC, editWindow->glRC);
}

// Both outputs are written even when the result is false, so glAddTexture can go on with them.
bool glTextureFilters(int value, int* minFilter, int* magFilter) {
  // Magnification has no mipmap variants, so the minification filters are paired with plain
  // nearest or linear.
  static const struct {
    int filter, magnify;
  } filters[] = {
      {GL_NEAREST, GL_NEAREST}, {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST}, {GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
      {GL_LINEAR, GL_LINEAR}, {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR}, {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
  };
  for (const auto& f : filters)
    if (f.filter == value) {
      *minFilter = f.filter, *magFilter = f.magnify;
      return true;
    }
  *minFilter = GL_NEAREST_MIPMAP_NEAREST, *magFilter = GL_NEAREST;
  return false;
}

void glAddTexture(int id, int width, int height, unsigned* pixels, int format, int wrap) {
  glBindTexture(GL_TEXTURE_2D, (GLuint)id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // The name decides: the stored value is only set once the setting's handler ran.
  int value = GetTextureModeValue(set.gl_texturemode);
  int minFilter, magFilter;
  if (!glTextureFilters(value, &minFilter, &magFilter)) {
    // Logged once per name: every texture of a set comes through here.
    if (glRun.reportedFilter != set.gl_texturemode)
      syserror("gl_texturemode \"%s\" is no OpenGL filter: GL_NEAREST_MIPMAP_NEAREST is used", set.gl_texturemode);
    glRun.reportedFilter = set.gl_texturemode;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
  // A positive format changes only how the pixels are read: with GL_RGB the texture still has four
  // components, and OpenGL fills alpha with 1.
  int components = 4;
  GLenum data = GL_RGBA;
  if (format <= 0) {
    components = cTextureAlpha ? 4 : 3;
    data = cTextureAlpha ? GL_RGBA : GL_RGB;
  } else {
    data = (GLenum)format;
  }
  gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, data, GL_UNSIGNED_BYTE, pixels);
}
