// modelgl.cpp -- entity models in the OpenGL 3D view: each compiled once into a display list of
// model-space triangles, with its skin uploaded the first time.
#include "views/modelgl.h"
#include "views/glutil.h"
#include "core/settings.h"
#include "model/entmodel.h"
#include "model/vecmath.h"
#include <windows.h>
#include <GL/gl.h>
#include <cstring>
#include <vector>

// Compiles a model's triangles into a display list whose number the model keeps, with one builder
// for indexed triangles and one for strip and fan commands. Both upload the skin if the model has
// no texture yet, replace the old list, bind the texture and record normals, texture coordinates
// and positions. The upload has to come before glNewList, or its image calls would be recorded
// into the list. Palette skins go through a temporary RGB copy, a new[] array that the caller must
// delete[].
unsigned char* glPaletteToRGB(const unsigned char* indexes, int count) {
  unsigned char* rgb = new unsigned char[(size_t)count * 3];
  for (int i = 0; i < count; i++) memcpy(rgb + 3 * i, set.palette + 3 * indexes[i], 3);
  return rgb;
}

// Uploads RGB pixels (or palette indexes) as the model's texture once.
static void UploadSkin(unsigned* texture, const unsigned char* pixels, int w, int h, bool indexed) {
  // A non-zero id marks the skin as uploaded, so compiling the list again keeps the texture.
  if (*texture || !pixels || w <= 0 || h <= 0) return;
  glGenTextures(1, texture);
  unsigned char* rgb = indexed ? glPaletteToRGB(pixels, w * h) : nullptr;
  // Skins carry no alpha: plain RGB whatever "-texalpha" says.
  glAddTexture((int)*texture, w, h, (unsigned*)(rgb ? rgb : pixels), GL_RGB, GL_REPEAT);
  delete[] rgb;
}

// A new list in the model, after deleting its old one.
static unsigned NewList(unsigned* list) {
  if (*list) glDeleteLists(*list, 1);
  *list = glGenLists(1);
  return *list;
}

unsigned glCreateQ1ModelList(mdl_s* m) {
  if (!m) return 0;
  if (m->numskins > 0 && m->skins && m->skins[0].count > 0 && m->skins[0].images)
    UploadSkin(&m->texture_id, m->skins[0].images[0], m->skinwidth, m->skinheight, !set.sin_mode);
  if (!NewList(&m->list_id)) return 0;
  glNewList(m->list_id, GL_COMPILE);
  glBindTexture(GL_TEXTURE_2D, m->texture_id);
  const mdl_vertex_s* verts =
      m->numframes > 0 && m->frames[0].count > 0 && m->frames[0].verts ? m->frames[0].verts[0] : nullptr;
  // Without a first frame or a skin size to divide by, the list is still made but draws nothing.
  if (verts && m->skinwidth > 0 && m->skinheight > 0) {
    glBegin(GL_TRIANGLES);
    for (int t = 0; t < m->numtris; t++) {
      const mdl_triangle_s& tri = m->triangles[t];
      float p[3][3], st[3][2];
      for (int k = 0; k < 3; k++) {
        int v = tri.vertindex[k];
        for (int a = 0; a < 3; a++) p[k][a] = verts[v].v[a] * m->scale[a] + m->scale_origin[a];
        const mdl_stvert_s& s = m->stverts[v];
        // A back-side triangle takes its seam vertices from the right half of the skin: at width
        // 256, s = 10 becomes 138, and 138 / 256 = 0.539.
        float sc = (float)s.s + (!tri.facesfront && s.onseam ? m->skinwidth / 2 : 0);
        st[k][0] = sc / m->skinwidth, st[k][1] = (float)s.t / m->skinheight;
      }
      float n[3];
      VectorCalcNormal(p[0], p[1], p[2], n);
      glNormal3fv(n);
      for (int k = 0; k < 3; k++) {
        glTexCoord2fv(st[k]);
        glVertex3fv(p[k]);
      }
    }
    glEnd();
  }
  glEndList();
  return m->list_id;
}

// One vertex of a Quake 2 frame: scale, translate, name, then four bytes a vertex.
static void Q2FrameVertex(const dmdl_s* m, int frame, int index, float* out) {
  const unsigned char* f = m->frames + (size_t)frame * m->framesize;
  float scale[3], translate[3];
  memcpy(scale, f, sizeof scale);
  memcpy(translate, f + 12, sizeof translate);
  const unsigned char* v = f + 40 + 4 * (size_t)index;
  for (int a = 0; a < 3; a++) out[a] = v[a] * scale[a] + translate[a];
}

unsigned glCreateQ2ModelList(dmdl_s* m, dskindata_s* skin) {
  if (!m) return 0;
  if (skin) UploadSkin(&m->texture_id, skin->pixels, skin->width, skin->height, true);
  if (!NewList(&m->list_id)) return 0;
  glNewList(m->list_id, GL_COMPILE);
  glBindTexture(GL_TEXTURE_2D, m->texture_id);
  // A frame of 840 bytes holds (840 - 40) / 4 = 200 vertices; an index outside 0 to 199 is
  // replaced by 0 below.
  int vertices = m->framesize > 40 ? (m->framesize - 40) / 4 : 0;
  const int* cmd = m->glcmds;
  const int* end = m->glcmds ? m->glcmds + m->num_glcmds : nullptr;
  int f0 = 0, f1 = m->num_frames > 1 ? 1 : 0;
  std::vector<float> scratch;  // x, y, z, s, t per vertex: as long as the command
  // A command opens with its count: positive for a strip, negative for a fan, 0 for the end. -5
  // means a fan of 5 vertices, with 15 integers following; a command that would run past the end
  // stops the loop.
  while (m->num_frames > 0 && cmd && cmd < end && *cmd) {
    int n = *cmd++;
    bool fan = n < 0;
    n = fan ? -n : n;
    if (cmd + 3 * (size_t)n > end) break;
    scratch.assign((size_t)n * 5, 0);
    for (int i = 0; i < n; i++, cmd += 3) {
      float s, t;
      memcpy(&s, cmd, 4);
      memcpy(&t, cmd + 1, 4);
      int index = cmd[2] >= 0 && cmd[2] < vertices ? cmd[2] : 0;
      float a[3], b[3], *p = &scratch[(size_t)i * 5];
      Q2FrameVertex(m, f0, index, a);
      Q2FrameVertex(m, f1, index, b);
      // The pose lies halfway between the first two frames. With a single frame both are frame 0,
      // so the result is that frame.
      for (int k = 0; k < 3; k++) p[k] = a[k] + (b[k] - a[k]) * 0.5f;
      p[3] = skin && skin->width ? s * m->skin_scale_s / skin->width : s;
      p[4] = skin && skin->height ? t * m->skin_scale_t / skin->height : t;
    }
    glBegin(fan ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP);
    for (int j = 0; j < n; j++) {
      const float* P = &scratch[0];
      auto at = [&](int k) { return P + (size_t)k * 5; };
      float normal[3];
      if (j < 3) {
        if (n >= 3) VectorCalcNormal(at(0), at(1), at(2), normal), glNormal3fv(normal);
      } else if (fan) {
        VectorCalcNormal(at(0), at(j - 1), at(j), normal), glNormal3fv(normal);
      } else if (j % 2 == 0) {
        VectorCalcNormal(at(j - 2), at(j - 1), at(j), normal), glNormal3fv(normal);
      } else {
        // Every second triangle of a strip winds the other way, so odd vertices are taken in
        // reverse: vertex 3 uses 3, 2, 1 while vertex 4 uses 2, 3, 4. In one fixed order,
        // alternate normals would point to the opposite side.
        VectorCalcNormal(at(j), at(j - 1), at(j - 2), normal), glNormal3fv(normal);
      }
      glTexCoord2f(at(j)[3], at(j)[4]);
      glVertex3fv(at(j));
    }
    glEnd();
  }
  glEndList();
  return m->list_id;
}
