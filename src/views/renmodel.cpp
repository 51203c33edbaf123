// renmodel.cpp -- entity models in the software rasteriser: triangles placed, then outlined or textured.
#include "views/renmodel.h"
#include "views/render.h"
#include "model/entmodel.h"
#include "model/winding.h"
#include "views/xymath.h"
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The turn and the place of one drawing call.
struct placement_t {
  float sx, cx, sy, cy, sz, cz;
  float x, y, z;
};

placement_t MakePlacement(float ax, float ay, float az, int x, int y, float z) {
  const float k = (float)(XY_PI / 180.0);
  placement_t p;
  p.sx = std::sin(ax * k), p.cx = std::cos(ax * k);
  p.sy = std::sin(ay * k), p.cy = std::cos(ay * k);
  p.sz = std::sin(az * k), p.cz = std::cos(az * k);
  p.x = (float)x, p.y = (float)y, p.z = z;
  return p;
}

// Turns a model-space point about x, then y, then z, and moves it to the origin.
void Place(const placement_t& p, float px, float py, float pz, float* out) {
  float y1 = py * p.cx - pz * p.sx;
  float z1 = py * p.sx + pz * p.cx;
  float x2 = px * p.cy + z1 * p.sy;
  float z2 = z1 * p.cy - px * p.sy;
  float x3 = x2 * p.cz + y1 * p.sz;
  float y3 = y1 * p.cz - x2 * p.sz;
  out[0] = x3 + p.x, out[1] = y3 + p.y, out[2] = z2 + p.z;
}

int WrapFrame(int frame, int count) {
  int f = frame % count;
  return f < 0 ? f + count : f;
}

// The triangles of a Quake model in one frame, each handed over as a three-point winding with
// texture coordinates on the skin.
void EachTriangle(mdl_s* m, const placement_t& p, int frame, void (*draw)(winding_s*, int), int shade) {
  if (!m || m->numtris <= 0 || m->numframes <= 0) return;
  const mdl_frame_s& fr = m->frames[WrapFrame(frame, m->numframes)];
  if (fr.count < 1 || !fr.verts || !fr.verts[0]) return;
  const mdl_vertex_s* verts = fr.verts[0];
  winding_s* w = NewWinding(3);
  if (!w) return;
  w->numpoints = 3;
  for (int t = 0; t < m->numtris; t++) {
    const mdl_triangle_s& tri = m->triangles[t];
    for (int k = 0; k < 3; k++) {
      int v = tri.vertindex[k];
      float* out = w->points[k];
      Place(p, verts[v].v[0] * m->scale[0] + m->scale_origin[0], verts[v].v[1] * m->scale[1] + m->scale_origin[1],
            verts[v].v[2] * m->scale[2] + m->scale_origin[2], out);
      const mdl_stvert_s& st = m->stverts[v];
      out[3] = (float)st.s + (!tri.facesfront && st.onseam ? m->skinwidth / 2 : 0);
      out[4] = (float)st.t;
    }
    draw(w, shade);
  }
  FreeWinding(w);
}

// Decoded points of one Quake 2 command: x, y, z, s, t each.
const int Q2_SCRATCH = 64;

// The scratch point of a command vertex, halfway between the two frames.
void Q2HalfwayVertex(const dmdl_s* m, const int* cmd, const unsigned char* f0, const unsigned char* f1,
                     const placement_t& p, float* out) {
  float s, t;
  std::memcpy(&s, &cmd[0], 4);
  std::memcpy(&t, &cmd[1], 4);
  int index = cmd[2];
  float s0[3], t0[3], s1[3], t1[3], pos[3];
  std::memcpy(s0, f0, 12), std::memcpy(t0, f0 + 12, 12);
  std::memcpy(s1, f1, 12), std::memcpy(t1, f1 + 12, 12);
  const unsigned char* v0 = f0 + 40 + 4 * index;
  const unsigned char* v1 = f1 + 40 + 4 * index;
  for (int k = 0; k < 3; k++) {
    float a = v0[k] * s0[k] + t0[k];
    float b = v1[k] * s1[k] + t1[k];
    pos[k] = a + (b - a) * 0.5f;
  }
  Place(p, pos[0], pos[1], pos[2], out);
  out[3] = s * m->skin_scale_s;
  out[4] = t * m->skin_scale_t;
}

void CopyPoint(float* dst, const float* src) { std::memcpy(dst, src, 5 * sizeof(float)); }

// The triangles of a Quake 2 model's command list: strips keep one orientation by swapping the
// last two points of every odd triangle.
void EachTriangleQ2(dmdl_s* m, const placement_t& p, int frame, void (*draw)(winding_s*, int), int shade) {
  if (!m || !m->glcmds || m->num_frames <= 0 || !m->frames) return;
  int a = WrapFrame(frame, m->num_frames), b = (a + 1) % m->num_frames;
  const unsigned char* f0 = m->frames + (size_t)a * m->framesize;
  const unsigned char* f1 = m->frames + (size_t)b * m->framesize;
  float scratch[Q2_SCRATCH][5];
  winding_s* w = NewWinding(3);
  if (!w) return;
  w->numpoints = 3;
  const int* cmd = m->glcmds;
  const int* end = m->glcmds + m->num_glcmds;
  while (cmd < end && *cmd) {
    int n = *cmd++;
    bool fan = n < 0;
    if (fan) n = -n;
    if (end - cmd < 3 * (long)n) break;
    // A command longer than the scratch list cannot be one of a sound model: skip it.
    if (n <= Q2_SCRATCH) {
      for (int i = 0; i < n; i++) Q2HalfwayVertex(m, cmd + 3 * i, f0, f1, p, scratch[i]);
      for (int t = 0; t + 2 < n; t++) {
        int i0 = fan ? 0 : t, i1 = t + 1, i2 = t + 2;
        if (!fan && (t & 1)) std::swap(i1, i2);
        CopyPoint(w->points[0], scratch[i0]);
        CopyPoint(w->points[1], scratch[i1]);
        CopyPoint(w->points[2], scratch[i2]);
        draw(w, shade);
      }
    }
    cmd += 3 * n;
  }
  FreeWinding(w);
}

// The texture state and flags of a textured model, put back when the drawing ends.
struct textured_scope_t {
  textured_scope_t(unsigned char* data, int w, int h) : flat(r_drawflat) {
    r_drawflat = 0;
    r_facetrans = 0;
    t_data = data;
    t_width = w, t_height = h;
    t_widthadd = w * 1024.0f, t_heightadd = h * 1024.0f;
  }
  ~textured_scope_t() { r_drawflat = flat; }
  unsigned char flat;
};

}  // namespace

void REN_DrawModel(mdl_s* m, int shade, float ax, float ay, float az, int frame, int x, int y, float z) {
  EachTriangle(m, MakePlacement(ax, ay, az, x, y, z), frame, REN_DrawWinding, shade);
}

void REN_RenderModel(mdl_s* m, int shade, float ax, float ay, float az, int frame, int x, int y, float z,
                     int skin) {
  if (!m || m->numtris <= 0) return;
  int k = skin < m->numskins - 1 ? skin : m->numskins - 1;
  if (k < 0) k = 0;
  unsigned char* pixels = m->numskins > 0 && m->skins && m->skins[k].count > 0 ? m->skins[k].images[0] : nullptr;
  // A model without a skin image has nothing to texture with: it shows as its outline instead.
  if (!pixels) {
    REN_DrawModel(m, shade, ax, ay, az, frame, x, y, z);
    return;
  }
  textured_scope_t scope(pixels, m->skinwidth, m->skinheight);
  EachTriangle(m, MakePlacement(ax, ay, az, x, y, z), frame, REN_RenderWinding, shade);
}

void REN_DrawModelQ2(dmdl_s* m, int shade, float ax, float ay, float az, int frame, int x, int y, float z) {
  EachTriangleQ2(m, MakePlacement(ax, ay, az, x, y, z), frame, REN_DrawWinding, shade);
}

void REN_RenderModelQ2(dmdl_s* m, dskindata_s* skin, int shade, float ax, float ay, float az, int frame,
                       int x, int y, float z) {
  if (!skin || !skin->pixels) {
    REN_DrawModelQ2(m, shade, ax, ay, az, frame, x, y, z);
    return;
  }
  textured_scope_t scope(skin->pixels, skin->width, skin->height);
  EachTriangleQ2(m, MakePlacement(ax, ay, az, x, y, z), frame, REN_RenderWinding, shade);
}
