// renderrig.h -- a small software picture for the rasteriser tests: buffers, camera, faces and textures.
#pragma once
#include "views/render.h"
#include <initializer_list>
#include <string>
#include <vector>

struct face_s;
struct qtexture_s;

// One world point of a face with its texture coordinates.
struct rig_point_t {
  float x, y, z, s, t;
};

// Owns a w x h picture and points the renderer at it while it lives; the settings the renderer
// reads are set to plain values (no lighting, no outline, fov 90) and restored afterwards.
class RenderRig {
public:
  RenderRig(int w, int h, bool wide = false);
  ~RenderRig();
  RenderRig(const RenderRig&) = delete;
  RenderRig& operator=(const RenderRig&) = delete;

  // The camera at eye with pitch and yaw in degrees; then clears the buffers.
  void Camera(float x, float y, float z, float pitch = 0, float yaw = 0);
  // A face on the plane through the points (clockwise seen from the front), textured with the
  // rig's texture unless `texture` is false. Owned by the rig.
  face_s* Face(std::initializer_list<rig_point_t> points, bool texture = true);
  // A square of half-size `half` facing the camera at the origin looking along -Y at distance d,
  // texture coordinates from s0, t0 growing by `texels` across.
  face_s* FacingSquare(float d, float half, float s0, float t0, float texels);
  // The texture faces get: w x h texels of the given indices (or 3-byte texels in the wide mode).
  void Texture(int w, int h, const std::vector<unsigned char>& texels);

  // The picture as text, one line a row: index 0 '.', 1-9 digits, 10-35 letters, else '#'.
  // In the wide mode each pixel is shown by its red byte the same way.
  std::string Picture() const;
  unsigned char Pixel(int x, int y) const;
  float Depth(int x, int y) const;

  int width, height;
  bool wide;
  std::vector<unsigned char> colour;
  std::vector<float> depth;

private:
  std::vector<face_s*> faces_;
  std::vector<std::vector<unsigned char>*> texels_;
  int texw_ = 0, texh_ = 0;
  unsigned char* texdata_ = nullptr;
  std::vector<unsigned char> saved_settings_;
};

// A grey game palette (entry k = k, k, k) and a light table for it that the renderer shades
// with while the object lives: row r scales by 2 - 2r / 63, or every row is the identity when
// `flat`.
class GreyColorMap {
public:
  explicit GreyColorMap(bool flat);
  ~GreyColorMap();
  unsigned char table[64 * 256];
};

class Entity;
class SetBrush;

// A box brush from mins to maxs with its windings, linked into `owner`; every face has a size x
// size texture of the texels, drawn flat as palette entry 40.
SetBrush* TexturedBox(Entity* owner, const float mins[3], const float maxs[3], unsigned char* texels, int size);
