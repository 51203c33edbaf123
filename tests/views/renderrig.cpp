// renderrig.cpp -- the rasteriser tests' picture, camera, faces and textures.
#include "renderrig.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/face.h"
#include "model/setbrush.h"
#include "model/winding.h"
#include "textures/texture.h"
#include <cmath>
#include <cstring>

// Gives the rasteriser small buffers to draw in and turns the result into values and text a test
// can compare. RenderRig points the renderer's globals at its own vectors; Camera then sets the
// view and clears them, faces are drawn, and Pixel, Depth or Picture read them. Texture has to
// come before the Face calls that use it. As the globals and settings are shared, one rig at a
// time can be in place.
static const float DEG = 3.14159265358979f / 180.0f;

RenderRig::RenderRig(int w, int h, bool wide_) : width(w), height(h), wide(wide_) {
  saved_settings_.resize(sizeof set);
  memcpy(saved_settings_.data(), (void*)&set, sizeof set);
  set.sin_mode = wide;
  set.fov = 90;
  set.ppd = 32, set.mag = 4;
  set.facelighting = 0;
  set.outline = 0;
  set.render_trans = 0;
  set.cull_wire = 1;
  set.color_wire = 1;
  set.color_3dbackground = 0x808080;
  int rowbytes = REN_RowBytes(w, wide);
  // One spare row and a few elements follow the picture: at 32 x 24, depth holds 32 * 25 + 1 = 801
  // floats. The renderer keeps raw pointers into both vectors, so they must not be resized while
  // the rig lives.
  colour.assign((size_t)rowbytes * (h + 1) + 3, 0xEE);
  depth.assign((size_t)w * (h + 1) + 1, -1.0f);
  r_picbuffer = colour.data();
  r_zbuffer = depth.data();
  r_width = w, r_height = h;
  EditSize = {w, h};
  r_drawwire = r_drawflat = r_noz = r_drawent = r_facetrans = 0;
  // Comes last because it clears the buffers through the pointers and sizes set above.
  Camera(0, 0, 0);
}

RenderRig::~RenderRig() {
  // The faces go before the texel vectors that their textures point into.
  for (face_s* f : faces_) DeleteFace(f);
  for (auto* t : texels_) delete t;
  r_picbuffer = nullptr;
  r_zbuffer = nullptr;
  r_width = r_height = 0;
  r_drawwire = r_drawflat = r_noz = r_drawent = r_facetrans = 0;
  EditSize = {400, 300};
  memcpy((void*)&set, saved_settings_.data(), sizeof set);
}

void RenderRig::Camera(float x, float y, float z, float pitch, float yaw) {
  float M[4][4], P[4][4];
  const float origin[3] = {0, 0, 0};
  // The matrix is pure rotation, built about a zero origin; the eye's position goes separately
  // into r_origin.
  findQ(M, P, origin, 0, pitch * DEG, yaw * DEG);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) r_matrix[i][j] = M[i][j];
  r_origin[0] = x, r_origin[1] = y, r_origin[2] = z;
  renCamera.lightyaw = yaw * DEG;
  REN_BeginCamera();
  // The rasteriser's pictures are drawn in a frame of their own: the camera matrix scaled by the
  // field of view, the axis a third down the picture, a unit across half its width.
  REN_SetProjection(width * 0.5f, height / 3.0f, width * 0.5f, width * 0.5f);
  REN_ClearBuffers();
}

void RenderRig::Texture(int w, int h, const std::vector<unsigned char>& texels) {
  // Each copy stays on the heap until the destructor, so faces made with an earlier texture keep
  // their pixels after another call.
  texels_.push_back(new std::vector<unsigned char>(texels));
  texw_ = w, texh_ = h;
  texdata_ = texels_.back()->data();
}

face_s* RenderRig::Face(std::initializer_list<rig_point_t> points, bool texture) {
  face_s* f = NewFace();
  winding_s* w = NewWinding((int)points.size());
  int i = 0;
  for (const rig_point_t& p : points) {
    float* q = w->points[i++];
    q[0] = p.x, q[1] = p.y, q[2] = p.z, q[3] = p.s, q[4] = p.t;
  }
  f->w = w;
  // The plane from the first three points, clockwise seen from the front.
  VectorCalcNormal(w->points[0], w->points[1], w->points[2], f->plane.normal);
  // For FacingSquare at distance 100 the normal is (0, 1, 0) and dist is -100.
  f->plane.dist = DotProduct(w->points[0], f->plane.normal);
  f->axis_shade = 1.0f;
  qtexture_s* q = new qtexture_s();
  snprintf(q->name, sizeof(q->name), "rig");
  if (texture) {
    q->width = texw_, q->height = texh_;
    q->pixels = texdata_;
  }
  q->flat_color = 0x102030;
  q->flat_index = 7;
  f->qtexture = q;
  faces_.push_back(f);
  return f;
}

// The corners run top left, top right, bottom right, bottom left, the clockwise order Face needs;
// s grows to the right and t downwards.
face_s* RenderRig::FacingSquare(float d, float half, float s0, float t0, float texels) {
  // Seen from the camera (looking along -Y), screen right is -X and up is +Z.
  return Face({{half, -d, half, s0, t0},
               {-half, -d, half, s0 + texels, t0},
               {-half, -d, -half, s0 + texels, t0 + texels},
               {half, -d, -half, s0, t0 + texels}});
}

static char PixelChar(unsigned char v) {
  if (v == 0) return '.';
  if (v < 10) return (char)('0' + v);
  if (v < 36) return (char)('a' + v - 10);
  return '#';
}

unsigned char RenderRig::Pixel(int x, int y) const {
  // Steps by the stride the buffer was sized with, which need not be taken as the width; x and y
  // are not range-checked.
  size_t row = (size_t)y * REN_RowBytes(width, wide);
  return wide ? colour[row + x * 3 + 2] : colour[row + x];
}

float RenderRig::Depth(int x, int y) const { return depth[(size_t)y * width + x]; }

std::string RenderRig::Picture() const {
  std::string out = "\n";
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) out += PixelChar(Pixel(x, y));
    out += '\n';
  }
  return out;
}

GreyColorMap::GreyColorMap(bool flat) {
  for (int k = 0; k < 256; k++) set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
  for (int row = 0; row < 64; row++)
    for (int k = 0; k < 256; k++) {
      // Row 0 doubles, row 63 gives black: in row 0, entry 100 becomes 200 and entry 200, at 400,
      // is capped at 254. Entry 255 maps to itself in every row, and the cap keeps other entries
      // from reaching it.
      int v = flat || k == 255 ? k : (int)(k * (2.0f - row * 2.0f / 63.0f) + 0.5f);
      table[row * 256 + k] = (unsigned char)(v > 254 && k != 255 ? 254 : v);
    }
  renCamera.colormap = table;
}

GreyColorMap::~GreyColorMap() { renCamera.colormap = nullptr; }

SetBrush* TexturedBox(Entity* owner, const float mins[3], const float maxs[3], unsigned char* texels, int size) {
  SetBrush* b = new SetBrush;
  b->setMins(mins, maxs);
  b->calcWindings();
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    qtexture_s* q = new qtexture_s();
    q->width = q->height = size;
    // The faces share the caller's texels without a copy, so that array must outlive the drawing.
    q->pixels = texels;
    q->flat_index = 40;
    f->qtexture = q;
  }
  owner->addObject(b);
  b->setParent(owner);
  return b;
}
