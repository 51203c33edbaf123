// render.cpp -- the software rasteriser's camera, frustum, face pipeline and perspective-correct span filling.
#include "views/render.h"
#include "views/renderspan.h"
#include "core/settings.h"
#include "model/face.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include "textures/texcolor.h"
#include "textures/texture.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

unsigned char* r_picbuffer = nullptr;
float* r_zbuffer = nullptr;
int r_width = 0, r_height = 0;
float r_matrix[3][3];
float r_origin[3];
float r_width_2 = 0;
ren_camera_t renCamera;
plane_s frustum[4];
unsigned char r_drawwire = 0, r_drawflat = 0, r_noz = 0, r_drawent = 0, r_facetrans = 0;
ren_color_t r_flatcolor = {0, 0}, r_entitycolor = {0, 0};
face_s* r_face = nullptr;
SetBrush* REN_curBrush = nullptr;

unsigned char* t_data = nullptr;
int t_width = 0, t_height = 0;
float t_widthadd = 0, t_heightadd = 0;
// The colour map's row that leaves the palette's colours as they are.
enum { NEUTRAL_ROW = 31 };
int t_coloroffset = NEUTRAL_ROW * 256;

float leftside[5], rightside[5];

ren_size_t EditSize = {400, 300};

int REN_RowBytes(int width, bool wide) {
  if (width <= 0) return 0;
  return ((wide ? width * 3 : width) + 3) & ~3;
}

int REN_NearestIndex(COLORREF colour) { return GetPaletteIndex(256, set.palette, colour, 3); }

// ---------------------------------------------------------------- camera

void findQ(float M[4][4], float P[4][4], const float* eye, float, float pitch, float yaw) {
  // A field of view of 0 would make the picture infinitely wide.
  float fov = std::fabs(set.fov) < 0.001f ? 90.0f : set.fov;
  float k = 1.0f / (fov * PI_FLOAT / 180.0f);
  float st = std::sin(yaw), ct = std::cos(yaw), sp = std::sin(pitch), cp = std::cos(pitch);
  const float rows[3][3] = {{-ct, -st, 0}, {-st * sp, ct * sp, cp}, {st * cp, -ct * cp, sp}};
  memset(M, 0, sizeof(float[4][4]));
  memset(P, 0, sizeof(float[4][4]));
  for (int i = 0; i < 3; i++) {
    float scale = i < 2 ? k : 1.0f;
    for (int j = 0; j < 3; j++) {
      M[i][j] = rows[i][j] * scale;
      P[i][j] = rows[i][j];
    }
    M[i][3] = -eye[i];
    P[i][3] = -eye[i];
  }
}

void REN_BeginCamera() {
  if (!r_width || !r_height || std::fabs(set.ppd * set.mag) < 0.001f) return;
  renCamera.rowbytes = REN_RowBytes(r_width, set.sin_mode);
  // The picture frame is the OpenGL view's: `fov` the vertical angle, the axis at the centre of
  // the window, square pixels on screen. A buffer pixel covers pixel_x by pixel_y window pixels:
  // one by one when the buffer is the window's size, more when a fixed size is stretched over it.
  bool window = EditSize.cx > 0 && EditSize.cy > 0;
  float cx = window ? (float)EditSize.cx : (float)r_width, cy = window ? (float)EditSize.cy : (float)r_height;
  float pixel_x = set.render_auto ? 1.0f : cx / r_width, pixel_y = set.render_auto ? 1.0f : cy / r_height;
  float fov = std::fabs(set.fov) < 0.001f ? 90.0f : std::fmin(std::fabs(set.fov), 179.0f);
  float focal = cy * 0.5f / std::tan(fov * PI_FLOAT / 360.0f);
  REN_SetProjection(cx * 0.5f / pixel_x, cy * 0.5f / pixel_y, focal / pixel_x, focal / pixel_y);
}

void REN_SetProjection(float centreX, float centreY, float scaleX, float scaleY) {
  r_width_2 = centreX, renCamera.height_2 = centreY;
  renCamera.scale_x = scaleX, renCamera.scale_y = scaleY;
  // The four planes through the eye and the buffer's edges.
  float left = centreX / scaleX, right = (r_width - centreX) / scaleX;
  float up = centreY / scaleY, down = (r_height - centreY) / scaleY;
  const float normals[4][3] = {{-1, 0, right}, {1, 0, left}, {0, -1, up}, {0, 1, down}};
  for (int i = 0; i < 4; i++) {
    memcpy(frustum[i].normal, normals[i], sizeof(normals[i]));
    frustum[i].dist = 0;
  }
}

void REN_ClearBuffers() {
  REN_FinishBands();
  if (!r_picbuffer || !r_zbuffer || r_width <= 0 || r_height <= 0) return;
  memset(r_zbuffer, 0, sizeof(float) * (size_t)r_width * r_height);
  size_t bytes = (size_t)renCamera.rowbytes * r_height;
  COLORREF bg = set.color_3dbackground;
  if (!set.sin_mode) {
    int index = 0;
    if (!r_drawwire && RenSys_HaveTextureStore()) index = REN_NearestIndex(bg);
    memset(r_picbuffer, index, bytes);
    return;
  }
  unsigned char bgr[3] = {0, 0, 0};
  if (!r_drawwire) REN_ToBGR(bg, bgr);
  for (int y = 0; y < r_height; y++) {
    unsigned char* row = r_picbuffer + (size_t)y * renCamera.rowbytes;
    for (int x = 0; x < r_width; x++) memcpy(row + x * 3, bgr, 3);
  }
}

void REN_CopyBuffers(const float* srcZ, float* dstZ, const unsigned char* srcColour,
                     unsigned char* dstColour) {
  REN_FinishBands();
  if (!srcZ || !dstZ || !srcColour || !dstColour || r_width <= 0 || r_height <= 0) return;
  memcpy(dstZ, srcZ, sizeof(float) * (size_t)r_width * r_height);
  memcpy(dstColour, srcColour, (size_t)renCamera.rowbytes * r_height);
}

// ---------------------------------------------------------------- world to screen

// The points of a world winding in camera space, clipped to the frustum unless told it lies
// inside, into c; false when nothing is left. The cuts reuse c instead of a new winding each.
static bool CameraPoints(const winding_s* w, work_winding_s* c, bool inside = false) {
  if (w->numpoints > MAX_POINTS_ON_WINDING) return false;
  c->numpoints = w->numpoints;
  for (int i = 0; i < w->numpoints; i++) {
    const float* p = w->points[i];
    float* q = c->points[i];
    float d[3] = {p[0] - r_origin[0], p[1] - r_origin[1], p[2] - r_origin[2]};
    for (int k = 0; k < 3; k++)
      q[k] = d[0] * r_matrix[k][0] + d[1] * r_matrix[k][1] + d[2] * r_matrix[k][2];
    q[3] = p[3], q[4] = p[4];
  }
  for (int i = 0; !inside && i < 4; i++)
    if (!ClipWorkWinding(c, &frustum[i])) return false;
  return true;
}

// The frustum's planes in world axes for the camera they were made for: every brush of every
// frame is tested against them.
struct world_frustum_t {
  float matrix[3][3];
  plane_s planes[4];
  double w[4][3], size[4][3];
};

// Worked out again only when their input changes, so that no reset is needed.
// lifetime: per run. threads: main thread only.
struct ren_caches_t {
  world_frustum_t frustum = {};
  bool frustumMade = false;
  // Every face of a frame has the same yaw: its sine and cosine are kept.
  float yaw = NAN, sine = 0, cosine = 1;
  // Every face of every frame passes REN_DrawCameraFace: its camera winding is kept from face to
  // face, made at the first.
  winding_s* w = nullptr;
  bool wMade = false;
};
static ren_caches_t renCaches;

static const world_frustum_t& WorldFrustum() {
  world_frustum_t& f = renCaches.frustum;
  bool& made = renCaches.frustumMade;
  if (made && !memcmp(f.matrix, r_matrix, sizeof(f.matrix)) && !memcmp(f.planes, frustum, sizeof(f.planes)))
    return f;
  memcpy(f.matrix, r_matrix, sizeof(f.matrix));
  memcpy(f.planes, frustum, sizeof(f.planes));
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 3; j++) {
      const float* n = frustum[i].normal;
      double w = 0, size = 0;
      for (int k = 0; k < 3; k++) {
        w += (double)n[k] * r_matrix[k][j];
        size += std::fabs((double)n[k] * r_matrix[k][j]);
      }
      f.w[i][j] = w, f.size[i][j] = size;
    }
  made = true;
  return f;
}

int REN_BoxAgainstFrustum(const float* mins, const float* maxs) {
  const world_frustum_t& f = WorldFrustum();
  double lo[3], hi[3], far[3];
  for (int j = 0; j < 3; j++) {
    lo[j] = (double)mins[j] - r_origin[j], hi[j] = (double)maxs[j] - r_origin[j];
    far[j] = std::fmax(std::fabs(lo[j]), std::fabs(hi[j]));
  }
  bool inside = true;
  for (int i = 0; i < 4; i++) {
    // The plane's distance is linear in the world point: its extremes over the box are at the
    // corners each axis's sign picks. The margin covers what the float transform and the clip's
    // own distances may round, many times over.
    double least = -f.planes[i].dist, most = least, error = 0;
    for (int j = 0; j < 3; j++) {
      double w = f.w[i][j];
      most += w > 0 ? w * hi[j] : w * lo[j];
      least += w > 0 ? w * lo[j] : w * hi[j];
      error += f.size[i][j] * far[j];
    }
    if (most < -(ON_EPSILON + 1.0e-4 * error)) return -1;
    inside = inside && least > 1.0e-4 * error;
  }
  return inside ? 1 : 0;
}

bool REN_BoxOutsideFrustum(const float* mins, const float* maxs) { return REN_BoxAgainstFrustum(mins, maxs) < 0; }

// ---------------------------------------------------------------- culling by what is drawn

// Side of a square of pixels whose farthest drawn depth is kept.
const int OCCLUSION_TILE = 16;
// Boxes let through before the drawn depths are first read, and again each time as many more have
// passed: a read waits for the bands, so they grow further apart as the frame goes on.
const int OCCLUSION_FIRST_READ = 256;

// The farthest depth drawn in each tile of the buffer when last read, or by the occluders, which
// the frame draws again later: the larger of the two is a floor of the frame's own depths.
// lifetime: per pass of brushes, REN_BeginOcclusion to REN_EndOcclusion; the occluders' buffers
// are kept for the next pass.
// threads: main thread only; the depths are read after REN_FinishBands, with no band drawing.
struct ren_occlusion_t {
  bool on = false;
  bool read = false;
  int passed = 0, nextRead = 0;
  int cols = 0, rows = 0;
  std::vector<float> farthest, occluders;
  // The occluders' own buffers, and the frame's while the occluders are drawn.
  std::vector<float> depth;
  std::vector<unsigned char> colour;
  unsigned char* framePicture = nullptr;
  float* frameDepth = nullptr;
};
static ren_occlusion_t renOcclusion;

void REN_BeginOcclusion() {
  ren_occlusion_t& o = renOcclusion;
  o.on = !r_drawwire && !r_noz && r_zbuffer && r_width > 0 && r_height > 0 && EditSize.cx > 0 && EditSize.cy > 0;
  o.read = false;
  o.passed = 0, o.nextRead = OCCLUSION_FIRST_READ;
  o.cols = (r_width + OCCLUSION_TILE - 1) / OCCLUSION_TILE;
  o.rows = (r_height + OCCLUSION_TILE - 1) / OCCLUSION_TILE;
  o.occluders.assign(o.on ? (size_t)o.cols * o.rows : 0, 0.0f);
}

void REN_EndOcclusion() { renOcclusion.on = renOcclusion.read = false; }

// The farthest depth of every tile of the z buffer, raised to the occluders'; a depth that is not
// a number counts as empty, as the depth test lets anything over it.
static void ReadDrawnDepths(ren_occlusion_t& o, std::vector<float>& tiles) {
  REN_FinishBands();
  tiles.assign((size_t)o.cols * o.rows, INFINITY);
  for (int y = 0; y < r_height; y++) {
    const float* zb = r_zbuffer + (size_t)y * r_width;
    float* row = &tiles[(size_t)(y / OCCLUSION_TILE) * o.cols];
    for (int t = 0; t < o.cols; t++) {
      int end = std::min(r_width, (t + 1) * OCCLUSION_TILE);
      float least = row[t];
      for (int x = t * OCCLUSION_TILE; x < end; x++) {
        float z = zb[x] == zb[x] ? zb[x] : -1.0f;
        least = z < least ? z : least;
      }
      row[t] = least;
    }
  }
}

static void ReadFrameDepths(ren_occlusion_t& o) {
  ReadDrawnDepths(o, o.farthest);
  for (size_t i = 0; i < o.farthest.size(); i++) o.farthest[i] = std::max(o.farthest[i], o.occluders[i]);
  o.read = true;
}

bool REN_BeginOccluders() {
  ren_occlusion_t& o = renOcclusion;
  if (!o.on) return false;
  REN_FinishBands();
  o.depth.assign((size_t)r_width * r_height, 0.0f);
  o.colour.resize((size_t)renCamera.rowbytes * r_height);
  o.framePicture = r_picbuffer, o.frameDepth = r_zbuffer;
  r_picbuffer = o.colour.data(), r_zbuffer = o.depth.data();
  return true;
}

void REN_EndOccluders() {
  ren_occlusion_t& o = renOcclusion;
  ReadDrawnDepths(o, o.occluders);
  r_picbuffer = o.framePicture, r_zbuffer = o.frameDepth;
  o.farthest = o.occluders;
  o.read = true;
}

// Whether every tile the box's picture may touch was drawn nearer than the box's nearest point.
static bool BoxBehindDrawn(const ren_occlusion_t& o, const float* mins, const float* maxs) {
  // The box grown by what the float transform of its windings' points may round, and the bounds
  // themselves: its corners' pictures bound the picture of anything within it, when all of them
  // are ahead of the eye.
  double far = 0;
  for (int j = 0; j < 3; j++)
    far = std::fmax(far, std::fmax(std::fabs((double)mins[j] - r_origin[j]), std::fabs((double)maxs[j] - r_origin[j])));
  double pad = 0.5 + 1.0e-4 * far;
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY, nearest = INFINITY;
  for (int corner = 0; corner < 8; corner++) {
    double d[3], c[3];
    for (int j = 0; j < 3; j++) d[j] = (corner >> j & 1 ? maxs[j] + pad : mins[j] - pad) - r_origin[j];
    for (int k = 0; k < 3; k++) c[k] = d[0] * r_matrix[k][0] + d[1] * r_matrix[k][1] + d[2] * r_matrix[k][2];
    // Near the eye the projection changes its rule: such a box is drawn.
    if (!(c[2] > 1.0)) return false;
    double x = c[0] * renCamera.scale_x / c[2] + r_width_2, y = renCamera.height_2 - c[1] * renCamera.scale_y / c[2];
    x0 = std::fmin(x0, x), x1 = std::fmax(x1, x), y0 = std::fmin(y0, y), y1 = std::fmax(y1, y);
    nearest = std::fmin(nearest, c[2]);
  }
  // Two pixels round the picture of the box for the walk's steps; the nearest depth raised for
  // the steps of depth along edges and spans.
  int left = (int)std::fmax(0.0, std::floor(x0) - 2), right = (int)std::fmin(r_width - 1.0, std::floor(x1) + 2);
  int top = (int)std::fmax(0.0, std::floor(y0) - 2), bottom = (int)std::fmin(r_height - 1.0, std::floor(y1) + 2);
  if (left > right || top > bottom) return false;
  double depth = r_width_2 / nearest * 1.01 + 1.0e-6;
  for (int ty = top / OCCLUSION_TILE; ty <= bottom / OCCLUSION_TILE; ty++)
    for (int tx = left / OCCLUSION_TILE; tx <= right / OCCLUSION_TILE; tx++)
      if (!(o.farthest[(size_t)ty * o.cols + tx] > depth)) return false;
  return true;
}

bool REN_BoxHidden(const float* mins, const float* maxs) {
  ren_occlusion_t& o = renOcclusion;
  if (!o.on) return false;
  if (o.passed >= o.nextRead) {
    ReadFrameDepths(o);
    o.nextRead *= 2;
  }
  if (o.read && BoxBehindDrawn(o, mins, maxs)) return true;
  o.passed++;
  return false;
}

winding_s* REN_CameraWinding(const winding_s* w) {
  work_winding_s c;
  return CameraPoints(w, &c) ? KeepWorkWinding(&c) : nullptr;
}

void REN_ProjectPoint(const float* c, float* x, float* y, float* depth) {
  bool tiny = std::fabs(c[2]) < 0.01f;
  *x = c[0] * (tiny ? 1.0f : renCamera.scale_x / c[2]) + r_width_2;
  *y = renCamera.height_2 - c[1] * (tiny ? 1.0f : renCamera.scale_y / c[2]);
  *depth = tiny ? 1.0f : r_width_2 / c[2];
}

void REN_ProjectWinding(winding_s* w) {
  for (int i = 0; i < w->numpoints; i++) {
    float* p = w->points[i];
    float c[3] = {p[0], p[1], p[2]};
    REN_ProjectPoint(c, &p[0], &p[1], &p[2]);
  }
}

// ---------------------------------------------------------------- faces

bool REN_SetTexture(face_s* face) {
  if (!face->qtexture) face->qtexture = RenSys_FaceTexture(face);
  qtexture_s* q = face->qtexture;
  // An entity box needs no texture: it is drawn in the entity colour.
  if (!q && !r_drawent) return false;
  t_width = q ? q->width : 0;
  t_height = q ? q->height : 0;
  t_data = q ? q->pixels : nullptr;
  t_widthadd = t_width * 1024.0f;
  t_heightadd = t_height * 1024.0f;
  r_flatcolor.color = q ? q->flat_color : 0;
  r_flatcolor.index = q ? q->flat_index : 0;
  if (r_drawent) {
    r_flatcolor = r_entitycolor;
    t_coloroffset = set.flatlevel * 256;
  }
  float f = face->axis_shade;
  COLORREF c = r_flatcolor.color;
  r_flatcolor.color = MakeColor((int)((c & 255) * f), (int)(((c >> 8) & 255) * f),
                                (int)(((c >> 16) & 255) * f));
  return true;
}

// The light row of a face from the camera's heading. The light reaches 63 on a face turned to
// the camera, which then shows at the colour map's neutral row, the palette's own colours; less
// light takes it down the darker rows toward black (the rows above the neutral one are
// overbright and wash the colours out).
static int LightRow(const face_s* face) {
  if (!set.facelighting) return NEUTRAL_ROW;
  // The heading points one step ahead: a negative step looks back, no step counts as forward.
  float h = set.stepsize < 0 ? -1.0f : 1.0f;
  ren_caches_t& c = renCaches;
  if (!(renCamera.lightyaw == c.yaw)) c.yaw = renCamera.lightyaw, c.sine = std::sin(c.yaw), c.cosine = std::cos(c.yaw);
  float d[3] = {h * c.sine, -h * c.cosine, 0};
  float li = set.lightintensity;
  float shade = (63 - li) - (d[0] * face->plane.normal[0] + d[1] * face->plane.normal[1]) * li;
  if (shade < set.ambientintensity) shade = set.ambientintensity;
  bool lit = r_drawflat ? set.shadeflats : set.shadetextures;
  int row = lit ? 63 - (int)(std::fmin(shade, 63.0f) * (63 - NEUTRAL_ROW) / 63) : set.flatlevel;
  return row < 0 ? 0 : row > 63 ? 63 : row;
}

void REN_DrawCameraFace(face_s* face, int kind, bool inside) {
  if (EditSize.cx <= 0 || EditSize.cy <= 0 || !face || !face->w) return;
  r_face = face;
  const float* n = face->plane.normal;
  float eye = r_origin[0] * n[0] + r_origin[1] * n[1] + r_origin[2] * n[2];
  if (eye <= face->plane.dist && !(r_drawwire && !set.cull_wire)) return;
  if (!renCaches.wMade) renCaches.w = NewWinding(MAX_POINTS_ON_WINDING), renCaches.wMade = true;
  winding_s* w = renCaches.w;
  work_winding_s c;
  if (!w || !CameraPoints(face->w, &c, inside)) return;
  w->numpoints = c.numpoints;
  memcpy(w->points, c.points, sizeof(float[5]) * c.numpoints);
  t_coloroffset = LightRow(face) * 256;
  REN_ProjectWinding(w);
  if (REN_SetTexture(face)) {
    if (r_drawwire) {
      REN_RasterizeFaceWire(w, kind);
    } else {
      r_facetrans = face->trans_face;
      if (kind == REN_PLAIN && !set.outline)
        REN_RasterizeFace(w);
      else
        REN_RasterizeFaceOutline(w, kind);
    }
  }
}

void REN_RenderWinding(winding_s* w, int shade) {
  if (EditSize.cx <= 0 || EditSize.cy <= 0 || !w) return;
  winding_s* c = REN_CameraWinding(w);
  if (!c) return;
  t_coloroffset = (shade ? 20 : 31) * 256;
  r_flatcolor = r_entitycolor;
  REN_ProjectWinding(c);
  REN_RasterizeFace(c);
  FreeWinding(c);
}

// ---------------------------------------------------------------- polygon walk

// One edge of the walk: the point it starts from, the next point and the index direction.
struct ren_edge_t {
  int cur, next, dir;
};

static void StartEdge(const ren_polygon_t& p, ren_edge_t* e, int row, float* side, float* step) {
  int n = p.n;
  while (p.sy[e->next] <= row) {
    e->cur = e->next;
    e->next = (e->next + e->dir + n) % n;
  }
  const float* a = p.points[e->cur];
  const float* b = p.points[e->next];
  float rows = (float)(p.sy[e->next] - row);
  for (int i = 0; i < 5; i++) {
    side[i] = a[i];
    step[i] = (b[i] - a[i]) / rows;
  }
}

bool REN_PreparePolygon(winding_s* w, int height, ren_polygon_room_t* room) {
  ren_polygon_t* p = &room->poly;
  p->sy = room->sy;
  p->points = room->points;
  int n = w->numpoints;
  if (n < 1 || n > MAX_POINTS_ON_WINDING) return false;
  int top = 0, ymin = 0, ymax = 0;
  for (int i = 0; i < n; i++) {
    float* q = w->points[i];
    q[3] *= q[2];
    q[4] *= q[2];
    memcpy(room->points[i], q, sizeof(float[5]));
    int row = (int)q[1];
    room->sy[i] = row;
    if (i == 0 || row < ymin) ymin = row, top = i;
    if (i == 0 || row > ymax) ymax = row;
  }
  p->n = n, p->top = top, p->ymin = ymin, p->ymax = ymax;
  return ymin >= 0 && ymax <= height && ymin < ymax;
}

// Calls row(y) for the polygon's rows among rows, with the edges on them. The edges are stepped
// over every row from the top, so that each row's values are the same sums in every band.
template <class Row>
static void WalkRows(const ren_polygon_t& p, ren_rows_t rows, ren_edges_t& e, Row row) {
  int n = p.n;
  ren_edge_t left = {p.top, (p.top - 1 + n) % n, -1};
  ren_edge_t right = {p.top, (p.top + 1) % n, 1};
  StartEdge(p, &left, p.ymin, e.left, e.lstep);
  StartEdge(p, &right, p.ymin, e.right, e.rstep);
  const int end = p.ymax < rows.end ? p.ymax : rows.end;
  for (int y = p.ymin; y < end; y++) {
    if (p.sy[left.next] <= y) StartEdge(p, &left, y, e.left, e.lstep);
    if (p.sy[right.next] <= y) StartEdge(p, &right, y, e.right, e.rstep);
    if (REN_OwnsRow(rows, y)) row(y);
    for (int i = 0; i < 5; i++) {
      e.left[i] += e.lstep[i];
      e.right[i] += e.rstep[i];
    }
  }
}

bool REN_WalkPolygon(winding_s* w, bool (*rowTest)(int ymin, int ymax),
                     void (*span)(int row, int kind), int kind) {
  ren_polygon_room_t room;
  if (!REN_PreparePolygon(w, r_height, &room)) return false;
  const ren_polygon_t& p = room.poly;
  if (rowTest && !rowTest(p.ymin, p.ymax)) return false;
  ren_edges_t e;
  WalkRows(p, REN_ALL_ROWS, e, [&](int y) {
    memcpy(leftside, e.left, sizeof(leftside));
    memcpy(rightside, e.right, sizeof(rightside));
    span(y, kind);
  });
  return true;
}

void REN_DrawFaceRows(const ren_target_t& to, const ren_paint_t& paint, const ren_polygon_t& poly, ren_rows_t rows) {
  if (!REN_RowsMeet(rows, poly.ymin, poly.ymax - 1)) return;
  ren_edges_t e;
  WalkRows(poly, rows, e, [&](int y) { paint.row(paint, to, e, y); });
}

// ---------------------------------------------------------------- spans

// 1 / width for the widths of spans on the screen, made once: the division is the slowest step
// of a span's set-up, and a span is set up for every row of every face.
static const int RECIPROCALS = 2048;
static const struct reciprocals_t {
  float of[RECIPROCALS];
  reciprocals_t() {
    of[0] = 0.0f;
    for (int i = 1; i < RECIPROCALS; i++) of[i] = 1.0f / (float)i;
  }
} reciprocals;

static float SpanReciprocal(int width) {
  return width < RECIPROCALS ? reciprocals.of[width] : 1.0f / (float)width;
}

bool REN_SetupSpan(const ren_edges_t& e, const ren_target_t& to, int row, int minWidth, ren_span_t* s) {
  if (row < 0 || row >= to.height) return false;
  s->x0 = (int)e.left[0];
  s->x1 = (int)e.right[0];
  int width = s->x1 - s->x0;
  s->width = width;
  if (width < minWidth) return false;
  float inv = width > 0 ? SpanReciprocal(width) : 0.0f;
  s->z = e.left[2], s->sz = e.left[3], s->tz = e.left[4];
  s->dz = (e.right[2] - e.left[2]) * inv;
  s->dsz = (e.right[3] - e.left[3]) * inv;
  s->dtz = (e.right[4] - e.left[4]) * inv;
  if (s->x0 < 0) {
    float k = (float)-s->x0;
    s->z += s->dz * k, s->sz += s->dsz * k, s->tz += s->dtz * k;
    s->x0 = 0;
  }
  if (s->x1 > to.width) s->x1 = to.width;
  return true;
}

bool REN_SpanHidden(const float* zb, int x0, int last, float z, float dz) {
  float end = z + dz * (float)(last - x0);
  float bound = (z > end ? z : end) + (std::fabs(z) + std::fabs(end)) * (1.0f / 512);
  // Not hidden where a depth or the bound is not a number: the depth test would pass there.
  int x = x0;
#if defined(__SSE2__)
  const __m128 bounds = _mm_set1_ps(bound);
  for (; x + 15 <= last; x += 16) {
    __m128 a = _mm_and_ps(_mm_cmpgt_ps(_mm_loadu_ps(zb + x), bounds), _mm_cmpgt_ps(_mm_loadu_ps(zb + x + 4), bounds));
    __m128 b = _mm_and_ps(_mm_cmpgt_ps(_mm_loadu_ps(zb + x + 8), bounds), _mm_cmpgt_ps(_mm_loadu_ps(zb + x + 12), bounds));
    if (_mm_movemask_ps(_mm_and_ps(a, b)) != 15) return false;
  }
  for (; x + 3 <= last; x += 4)
    if (_mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(zb + x), bounds)) != 15) return false;
#endif
  for (; x <= last; x++)
    if (!(zb[x] > bound)) return false;
  return true;
}

static void TexturedRow(const ren_paint_t& p, const ren_target_t& to, const ren_edges_t& e, int row) {
  ren_span_t s;
  if (!REN_SetupSpan(e, to, row, 1, &s) || REN_SkipRow(p, row)) return;
  float* zb = to.zb + (size_t)row * to.width;
  if (REN_SpanHidden(zb, s.x0, s.x1 - 1, s.z, s.dz)) return;
  const ren_texture_t tex = p.tex;
  const unsigned char* shade = p.shade;
  const int skip = REN_SkipParity(p, row);
  unsigned char* pic = to.pic + (size_t)row * to.rowbytes;
  REN_EachTexel(s, s.x1 - 1, zb, [=](int x, float z, int ts, int tt) {
    if (zb[x] > z || (x & 1) == skip) return;
    zb[x] = z;
    pic[x] = REN_Shade(shade, tex.data[REN_TexelIndex(tex, ts, tt)]);
  });
}

static void TexturedRowNoZ(const ren_paint_t& p, const ren_target_t& to, const ren_edges_t& e, int row) {
  ren_span_t s;
  if (!REN_SetupSpan(e, to, row, 0, &s)) return;
  const ren_texture_t tex = p.tex;
  const unsigned char* shade = p.shade;
  unsigned char* pic = to.pic + (size_t)row * to.rowbytes;
  REN_EachTexel(s, s.x1 - 1, nullptr, [=](int x, float, int ts, int tt) {
    pic[x] = REN_Shade(shade, tex.data[REN_TexelIndex(tex, ts, tt)]);
  });
}

static void FlatRow(const ren_paint_t& p, const ren_target_t& to, const ren_edges_t& e, int row) {
  ren_span_t s;
  if (!REN_SetupSpan(e, to, row, 1, &s) || REN_SkipRow(p, row)) return;
  float* zb = to.zb + (size_t)row * to.width;
  if (REN_SpanHidden(zb, s.x0, s.x1 - 1, s.z, s.dz)) return;
  const unsigned char colour = p.flat8;
  const int skip = REN_SkipParity(p, row);
  unsigned char* pic = to.pic + (size_t)row * to.rowbytes;
  REN_EachPixel(s, s.x1 - 1, [=](int x, float z, float, float) {
    if (zb[x] > z || (x & 1) == skip) return;
    zb[x] = z;
    pic[x] = colour;
  });
}

static void TexturedRowSin(const ren_paint_t& p, const ren_target_t& to, const ren_edges_t& e, int row) {
  ren_span_t s;
  if (!REN_SetupSpan(e, to, row, 1, &s)) return;
  float* zb = to.zb + (size_t)row * to.width;
  if (REN_SpanHidden(zb, s.x0, s.x1 - 1, s.z, s.dz)) return;
  const ren_texture_t tex = p.tex;
  unsigned char* pic = to.pic + (size_t)row * to.rowbytes;
  REN_EachTexel(s, s.x1 - 1, zb, [=](int x, float z, int ts, int tt) {
    if (zb[x] > z) return;
    zb[x] = z;
    memcpy(pic + x * 3, tex.data + 3 * REN_TexelIndex(tex, ts, tt), 3);
  });
}

static void TexturedRowNoZSin(const ren_paint_t& p, const ren_target_t& to, const ren_edges_t& e, int row) {
  ren_span_t s;
  if (!REN_SetupSpan(e, to, row, 0, &s)) return;
  const ren_texture_t tex = p.tex;
  unsigned char* pic = to.pic + (size_t)row * to.rowbytes;
  REN_EachTexel(s, s.x1 - 1, nullptr, [=](int x, float, int ts, int tt) {
    memcpy(pic + x * 3, tex.data + 3 * REN_TexelIndex(tex, ts, tt), 3);
  });
}

static void FlatRowSin(const ren_paint_t& p, const ren_target_t& to, const ren_edges_t& e, int row) {
  ren_span_t s;
  if (!REN_SetupSpan(e, to, row, 1, &s)) return;
  float* zb = to.zb + (size_t)row * to.width;
  if (REN_SpanHidden(zb, s.x0, s.x1 - 1, s.z, s.dz)) return;
  const unsigned char b = p.flat24[0], g = p.flat24[1], r = p.flat24[2];
  unsigned char* pic = to.pic + (size_t)row * to.rowbytes;
  REN_EachPixel(s, s.x1 - 1, [=](int x, float z, float, float) {
    if (zb[x] > z) return;
    zb[x] = z;
    pic[x * 3] = b, pic[x * 3 + 1] = g, pic[x * 3 + 2] = r;
  });
}

// The plain rows of the drawing mode, their texture, colours and transparency.
static void PreparePlain(ren_paint_t* p) {
  static const ren_row_fn rows[2][3] = {{TexturedRow, TexturedRowNoZ, FlatRow},
                                        {TexturedRowSin, TexturedRowNoZSin, FlatRowSin}};
  // A texture without texels draws in its flat colour.
  bool flat = r_drawflat || !t_data || t_width <= 0 || t_height <= 0;
  p->row = rows[set.sin_mode ? 1 : 0][flat ? 2 : r_noz ? 1 : 0];
  p->tex = REN_CurrentTexture();
  p->shade = REN_ShadeRow();
  p->flat8 = REN_Shade(p->shade, (unsigned char)r_flatcolor.index);
  REN_ToBGR(r_flatcolor.color, p->flat24);
  p->skipOdd = r_facetrans && set.render_trans == 1;
  p->checker = r_facetrans && set.render_trans == 2;
}

void REN_RasterizeFace(winding_s* w) {
  if (!w) return;
  ren_face_job_t* f = REN_FaceSlot();
  if (!REN_PreparePolygon(w, r_height, &f->room)) return;
  f->to = REN_CurrentTarget();
  PreparePlain(&f->paint);
  REN_SubmitFace(f);
}
