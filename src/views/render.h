// render.h -- the software rasteriser: its state, the camera, face filling, lines, markers, grid and pick.
#pragma once
#include "core/wintypes.h"

struct face_s;
struct winding_s;
struct plane_s;
class SetBrush;

// ---------------------------------------------------------------- state

// A colour of the renderer: the Windows RGB value and the game-palette index of the same colour.
struct ren_color_t {
  COLORREF color;
  int index;
};

// A client size in pixels.
struct ren_size_t {
  int cx, cy;
};

// The buffers: rows top first. A colour row holds r_width pixels of 1 byte (palette index) or,
// in the extended texture modes, 3 bytes (blue, green, red), padded to renCamera.rowbytes (a
// multiple of 4), so that the buffer is a device-independent bitmap as it stands. The z buffer has
// r_width floats a row; 0 is empty, a larger value is nearer.
extern unsigned char* r_picbuffer;
extern float* r_zbuffer;
extern int r_width, r_height;
// Camera rotation: screen right and up, viewing direction.
extern float r_matrix[3][3];
extern float r_origin[3];
// Projection: the view axis meets the picture at column r_width_2.
extern float r_width_2;
extern plane_s frustum[4];
// The software camera's buffers and projection beyond the values above.
// lifetime: per camera set-up (REN_BeginCamera and REN_SetProjection set it; the light's yaw is
// set by the window that draws).
// threads: main thread only: band jobs take what they need when they are queued.
struct ren_camera_t {
  int rowbytes = 0;  // the bytes of a colour row, a multiple of 4
  // The view axis meets the picture at row height_2; a point at x / z and y / z from it lies
  // scale_x x / z columns right (of r_width_2) and scale_y y / z rows up.
  float height_2 = 0, scale_x = 0, scale_y = 0;
  // The camera's yaw that faces are lit from (the map's current camera, not a preview turn).
  float lightyaw = 0;
  // The light-level table pictures are shaded with (64 rows of 256 palette indexes), set by the
  // window that draws; null shows texels as they are.
  const unsigned char* colormap = nullptr;
};
extern ren_camera_t renCamera;
extern unsigned char r_drawwire, r_drawflat, r_noz, r_drawent, r_facetrans;
extern ren_color_t r_flatcolor, r_entitycolor;
extern face_s* r_face;
// The selected brush whose current face gets the current-face outline.
extern SetBrush* REN_curBrush;

// Texture state of the face being drawn.
extern unsigned char* t_data;
extern int t_width, t_height;
extern float t_widthadd, t_heightadd;
extern int t_coloroffset;           // light row x 256 into the colour map

// The polygon edges on the row the pick walks: screen x, screen y, depth, s x depth, t x depth.
extern float leftside[5], rightside[5];

// The 3D view's client size; nothing is drawn while either side is 0.
extern ren_size_t EditSize;

namespace Render {
extern int clickX, clickY;          // the picked pixel, in buffer coordinates
}

// Pick results: the caller sets REN_bestDistance to 32765 and clears the best pair first.
extern SetBrush* REN_testBrush;
extern face_s* REN_testFace;
extern float REN_bestDistance;      // minus the depth value of the best hit
extern SetBrush* REN_bestBrush;
extern face_s* REN_bestFace;

// Outline kinds.
enum { REN_PLAIN = 0, REN_SELECTED = 1, REN_CURFACE = 2, REN_LOCKED = 3 };

// Bytes per colour row for a width, padded to a multiple of 4.
int REN_RowBytes(int width, bool wide);
// The game-palette entry nearest to a colour (three bytes an entry in every texture mode).
int REN_NearestIndex(COLORREF colour);

// ---------------------------------------------------------------- camera and faces (render.cpp)

// Camera matrices for the angles in radians (roll unused): M scaled by the field of view, with
// the negated eye in its fourth column; P the same rotation unscaled.
void findQ(float M[4][4], float P[4][4], const float* eye, float roll, float pitch, float yaw);
// Projection constants, row stride and frustum for the current size.
void REN_BeginCamera();
// The projection of REN_BeginCamera set directly: the axis's column and row in the buffer, the
// columns and rows a unit of x / z and y / z spans; the frustum through the buffer's edges.
void REN_SetProjection(float centreX, float centreY, float scaleX, float scaleY);
void REN_ClearBuffers();
void REN_CopyBuffers(const float* srcZ, float* dstZ, const unsigned char* srcColour,
                     unsigned char* dstColour);
// Texture state for a face; false when the face has no texture record to draw with.
bool REN_SetTexture(face_s* face);
// A face of the map; `inside` when its brush's box lies inside the frustum (REN_BoxAgainstFrustum
// 1), so that the clip, which would leave it as it is, is passed over.
void REN_DrawCameraFace(face_s* face, int kind, bool inside = false);
// A world-space winding filled with the texture state the caller set; shade 0 lights it with
// row 31, anything else row 20.
void REN_RenderWinding(winding_s* w, int shade);
void REN_RasterizeFace(winding_s* w);

// Band drawing: between REN_BeginBands and REN_EndBands the faces and lines asked for are queued
// and drawn on the machine's processors, each worker writing only its own rows; every pixel sees
// the same writes in the same order as when drawn one after another. REN_FinishBands waits for
// what is queued: whatever reads or writes the buffers directly calls it first. One processor
// draws at once as before.
void REN_BeginBands();
void REN_EndBands();
void REN_FinishBands();

// A working copy of a world winding in camera space, clipped to the frustum; null when nothing
// is left. `project` then turns it into screen x, y and depth (scale 1 for |z| < 0.01).
winding_s* REN_CameraWinding(const winding_s* w);
void REN_ProjectWinding(winding_s* w);
// True when a world box lies wholly outside one plane of the frustum, by more than the clip
// tolerates and the transform rounds: no winding within it is left by REN_CameraWinding.
bool REN_BoxOutsideFrustum(const float* mins, const float* maxs);
// Where a world box lies against the frustum: -1 as REN_BoxOutsideFrustum, 1 wholly inside all
// four planes by more than the transform rounds (the clip leaves every winding within it as it
// is), 0 across.
int REN_BoxAgainstFrustum(const float* mins, const float* maxs);
// Culling by what is drawn: between REN_BeginOcclusion and REN_EndOcclusion, REN_BoxHidden tells
// a world box whose every pixel is already drawn nearer than any point of it. Depths only grow
// as faces are drawn, so the box's faces could never show: passing over them leaves the picture
// as it is, whatever is drawn after. Off in the wire and no-depth modes, whose lines and pixels do
// not all keep to the depth test. The drawn depths are read again now and then, as boxes pass.
void REN_BeginOcclusion();
void REN_EndOcclusion();
bool REN_BoxHidden(const float* mins, const float* maxs);
// Occluders: faces the pass draws later anyway, drawn between these two into the renderer's own
// buffers first, so that what they hide is passed over from the start. False when the pass culls
// nothing, and nothing is to be drawn.
bool REN_BeginOccluders();
void REN_EndOccluders();
// A camera-space point's buffer column, row and depth value (larger is nearer).
void REN_ProjectPoint(const float* c, float* x, float* y, float* depth);

// ---------------------------------------------------------------- outlines, lines, pick (renderline.cpp)

void REN_SetupColors(unsigned char* index, int kind);
void REN_SetupColorsSin(unsigned char* c0, unsigned char* c1, unsigned char* c2, int kind);
void REN_RasterizeFaceOutline(winding_s* w, int kind);
void REN_RasterizeFaceWire(winding_s* w, int kind);
void REN_RasterizeLineWire(winding_s* w, int kind);
// One z-tested line between projected points (screen x, screen y, depth).
void REN_LineDrawZ(const float* p0, const float* p1, int kind);
void REN_LineDrawZSin(const float* p0, const float* p1, int kind);
void REN_DrawWinding(winding_s* w, int kind);
void REN_DrawLineWinding(winding_s* w, int kind);
void REN_DrawCameraHandle(const float* p, COLORREF colour);
void REN_DrawCameraHandleSin(const float* p, unsigned char red, unsigned char green,
                             unsigned char blue);
bool REN_FindCameraPoint(const float* p, float unused, int* x, int* y);
// The pixel of a world point (-1, -1 when none) and whether nothing nearer is drawn there.
bool REN_PointToScreen(const float* p, int* x, int* y);
void REN_DrawVec(const float* p, COLORREF colour);
void REN_Draw3DGrid();
void REN_FindClosestFace(face_s* face);
void REN_CheckDistanceRasterizeFace(winding_s* w);
void REN_CheckClosestSpan(int row);

// ---------------------------------------------------------------- what the renderer asks of the texture store (rensys_*.cpp)

// The texture store exists (the game palette is set up).
bool RenSys_HaveTextureStore();
// A new texture record for the face's texture from the map being drawn; null without a store.
struct qtexture_s* RenSys_FaceTexture(face_s* face);
