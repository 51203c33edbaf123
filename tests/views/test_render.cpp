// test_render.cpp -- the software rasteriser's pictures: faces, spans, lines, markers, grid and pick.
#include "renderrig.h"
#include "core/settings.h"
#include "model/face.h"
#include "model/winding.h"
#include "textures/texture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

static const std::vector<unsigned char> kTexture4 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// ---------------------------------------------------------------- faces

TEST(RenderFace, TexturedQuadWrapsMinusOneToTheLastTexel) {
  GreyColorMap cmap(true);
  RenderRig rig(32, 24);
  rig.Texture(4, 4, kTexture4);
  // s and t start at -1: the first column and row show the last texel column and row.
  REN_DrawCameraFace(rig.FacingSquare(64, 40, -1, -1, 8), REN_PLAIN);
  EXPECT_EQ(rig.Picture(), R"(
................................
.........ggddeffggdeef..........
.........ggddeffggdeef..........
.........4411233441223..........
.........4411233441223..........
.........8855677885667..........
.........cc99abbcc9aab..........
.........cc99abbcc9aab..........
.........ggddeffggdeef..........
.........ggddeffggdeef..........
.........4411233441223..........
.........8855677885667..........
.........8855677885667..........
.........cc99abbcc9aab..........
................................
................................
................................
................................
................................
................................
................................
................................
................................
................................
)");
  // The depth value is proportional to 1 / distance: half the width over 64 units.
  EXPECT_FLOAT_EQ(rig.Depth(15, 5), 16.0f / 64.0f);
  EXPECT_EQ(rig.Depth(0, 0), 0.0f);
}

TEST(RenderFace, HugeAndNegativeShiftsWrapInsideTheTexture) {
  GreyColorMap cmap(true);
  const float shifts[] = {-1.0e12f, -3.0e9f, -65537.5f, 4.0e9f, 1.0e30f, -1.0e30f};
  for (float shift : shifts) {
    RenderRig rig(32, 24);
    rig.Texture(4, 4, kTexture4);
    REN_DrawCameraFace(rig.FacingSquare(64, 40, shift, shift, 8), REN_PLAIN);
    for (int x = 9; x < 22; x++)
      for (int y = 1; y < 14; y++) {
        unsigned char v = rig.Pixel(x, y);
        EXPECT_TRUE(v >= 1 && v <= 16) << "shift " << shift << " at " << x << "," << y;
      }
  }
}

TEST(RenderFace, TextureWithoutTexelsDrawsFlat) {
  GreyColorMap cmap(true);
  RenderRig rig(32, 24);
  rig.Texture(0, 0, {});
  REN_DrawCameraFace(rig.FacingSquare(64, 40, 0, 0, 8), REN_PLAIN);
  EXPECT_EQ(rig.Pixel(15, 5), 7);  // the record's flat index through the colour map
}

TEST(RenderFace, CulledByTheEyePlaneAndClippedBehindTheEye) {
  GreyColorMap cmap(true);
  RenderRig rig(32, 24);
  rig.Texture(4, 4, kTexture4);
  face_s* f = rig.FacingSquare(64, 40, 0, 0, 8);
  // The eye on the face's plane: culled, the test includes equality.
  rig.Camera(0, -64, 0);
  REN_DrawCameraFace(f, REN_PLAIN);
  EXPECT_EQ(rig.Picture().find_first_not_of(".\n"), std::string::npos);
  // A floor reaching behind the eye is cut by the side planes and still drawn in front.
  rig.Camera(0, 0, 0);
  face_s* floor = rig.Face({{-64, 32, -16, 0, 0}, {64, 32, -16, 8, 0}, {64, -96, -16, 8, 8}, {-64, -96, -16, 0, 8}});
  REN_DrawCameraFace(floor, REN_PLAIN);
  EXPECT_EQ(rig.Picture(), R"(
................................
................................
................................
................................
................................
................................
................................
................................
................................
.........1433211443221..........
......9ccbbaaa99ccbbbaa99.......
...5888777666555888777666555....
14443333222211114444333322221111
43333322222111114444443333322222
ffffeeeeeedddddddggggggffffffeee
ffeeeeeeedddddddggggggggfffffffe
feeeeeeeddddddddgggggggggfffffff
eeeeeeeddddddddddgggggggggffffff
eeeeeeddddd99999cccccccccccbbbbb
aaaaa999999999999cccccccccccbbbb
aaaa999999999999cccccccccccccbbb
aaa99999999999999cccccccccccccbb
aa999999999999999ccccccccccccccb
a999999999999999cccccccccccccccc
)");
}

// The faces of a box, as the six square windings of its sides.
static std::vector<winding_s*> BoxWindings(const float* mins, const float* maxs) {
  std::vector<winding_s*> out;
  for (int axis = 0; axis < 3; axis++)
    for (int side = 0; side < 2; side++) {
      winding_s* w = NewWinding(4);
      w->numpoints = 4;
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; k++) {
        float* p = w->points[k];
        p[axis] = side ? maxs[axis] : mins[axis];
        p[u] = corners[k][0] ? maxs[u] : mins[u];
        p[v] = corners[k][1] ? maxs[v] : mins[v];
        p[3] = p[4] = 0;
      }
      out.push_back(w);
    }
  return out;
}

// Looking along the diagonal between +X and -Y with a side plane of the frustum on y = 0, as far
// as the float camera makes it.
static void LookAlongTheDiagonal(RenderRig& rig) {
  rig.Camera(0, 0, 0, 0, 45);
  const float k = 2.0f / 3.14159265f;
  REN_SetProjection(16, 12, 16 / k, 16 / k);
}

TEST(RenderFace, BoxOutsideTheFrustumOnlyWhenNoFaceOfItIsLeft) {
  RenderRig rig(32, 24);
  LookAlongTheDiagonal(rig);
  struct {
    float mins[3], maxs[3];
    bool outside, seen;
  } cases[] = {
      {{40, -60, -10}, {60, -40, 10}, false, true},       // ahead
      {{-60, 40, -10}, {-40, 60, 10}, true, false},       // behind the eye
      {{-200, -260, -10}, {-180, -240, 10}, true, false}, // beside the view
      {{40, -60, 300}, {60, -40, 320}, true, false},      // above it
      {{10, -20, -10}, {50, 20, 10}, false, true},        // across the side plane
      // A side on the side plane, in the clip's tolerance either way: that side is kept.
      {{10, 0.05f, -10}, {50, 20, 10}, false, true},
      {{10, -20, -10}, {50, -0.05f, 10}, false, true},
  };
  for (const auto& c : cases) {
    bool seen = false;
    for (winding_s* w : BoxWindings(c.mins, c.maxs)) {
      winding_s* kept = REN_CameraWinding(w);
      seen = seen || kept;
      if (kept) FreeWinding(kept);
      FreeWinding(w);
    }
    EXPECT_EQ(REN_BoxOutsideFrustum(c.mins, c.maxs), c.outside) << c.mins[0] << "," << c.mins[1] << "," << c.mins[2];
    EXPECT_EQ(seen, c.seen) << c.mins[0] << "," << c.mins[1] << "," << c.mins[2];
  }
}

TEST(RenderFace, BoxInsideTheFrustumOnlyWhenTheClipLeavesEveryFaceAsItIs) {
  RenderRig rig(32, 24);
  LookAlongTheDiagonal(rig);
  // -2: no expectation beyond what the clip shows.
  struct {
    float mins[3], maxs[3];
    int place;
  } cases[] = {
      {{40, -60, -10}, {60, -40, 10}, 1},     // ahead, well inside
      {{-60, 40, -10}, {-40, 60, 10}, -1},    // behind the eye
      {{10, -20, -10}, {50, 20, 10}, 0},      // across the side plane
      {{10, 0.05f, -10}, {50, 20, 10}, -2},   // sides on the side plane, in the clip's tolerance
      {{10, -20, -10}, {50, -0.05f, 10}, -2},
      {{100, -101, -1}, {101, -100, 1}, -2},  // far along the diagonal, between the side planes
      {{1, -2, -0.5f}, {2, -1, 0.5f}, -2},    // near the eye
  };
  for (const auto& c : cases) {
    int place = REN_BoxAgainstFrustum(c.mins, c.maxs);
    if (c.place != -2) {
      EXPECT_EQ(place, c.place) << c.mins[0] << "," << c.mins[1] << "," << c.mins[2];
    }
    EXPECT_EQ(place < 0, REN_BoxOutsideFrustum(c.mins, c.maxs));
    for (winding_s* w : BoxWindings(c.mins, c.maxs)) {
      winding_s* kept = REN_CameraWinding(w);
      if (place < 0) {
        EXPECT_EQ(kept, nullptr);
      }
      if (place > 0) {
        // Inside: the clip keeps every point as the camera transform makes it.
        ASSERT_NE(kept, nullptr);
        ASSERT_EQ(kept->numpoints, w->numpoints);
        for (int i = 0; i < w->numpoints; i++) {
          const float* p = w->points[i];
          float d[3] = {p[0] - r_origin[0], p[1] - r_origin[1], p[2] - r_origin[2]};
          for (int j = 0; j < 3; j++)
            EXPECT_EQ(kept->points[i][j], d[0] * r_matrix[j][0] + d[1] * r_matrix[j][1] + d[2] * r_matrix[j][2]);
        }
      }
      if (kept) FreeWinding(kept);
      FreeWinding(w);
    }
  }
}

TEST(RenderFace, TranslucencyRowsAndCheckerboard) {
  GreyColorMap cmap(true);
  for (int mode = 1; mode <= 2; mode++) {
    RenderRig rig(16, 12);
    set.render_trans = mode;
    rig.Texture(1, 1, {5});
    face_s* f = rig.FacingSquare(32, 40, 0, 0, 1);
    f->trans_face = true;
    REN_DrawCameraFace(f, REN_PLAIN);
    std::string picture = rig.Picture();
    if (mode == 1) {
      EXPECT_EQ(picture, R"(
.5555555555555..
................
.5555555555555..
................
.5555555555555..
................
.5555555555555..
................
.5555555555555..
................
................
................
)");
      EXPECT_EQ(rig.Depth(3, 1), 0.0f);  // skipped rows keep their depth too
    } else {
      EXPECT_EQ(picture, R"(
..5.5.5.5.5.5...
.5.5.5.5.5.5.5..
..5.5.5.5.5.5...
.5.5.5.5.5.5.5..
..5.5.5.5.5.5...
.5.5.5.5.5.5.5..
..5.5.5.5.5.5...
.5.5.5.5.5.5.5..
..5.5.5.5.5.5...
.5.5.5.5.5.5.5..
................
................
)");
    }
  }
}

// The light row of each face as the 8-bit picture shows it through the shaded colour map.
TEST(RenderFace, LightRowsFromTheColourMap) {
  GreyColorMap cmap(false);
  struct {
    const char* what;
    int facelighting, shadetextures, flatlevel;
    float yaw;   // the face always faces the camera; the light heading turns with yaw
    int row;
  } cases[] = {
      {"normal against the heading: the neutral row", 1, 1, 32, 0, 31},
      {"normal at 45 degrees to the heading: light 53.6 of 63", 1, 1, 32, 45, 36},
      {"lighting off: neutral row", 0, 1, 32, 0, 31},
      {"shadetextures off: flatlevel", 1, 0, 40, 0, 40},
  };
  for (const auto& c : cases) {
    RenderRig rig(16, 12);
    set.facelighting = c.facelighting;
    set.shadetextures = c.shadetextures;
    set.flatlevel = c.flatlevel;
    set.lightintensity = 32;
    set.ambientintensity = 16;
    set.stepsize = 16;
    rig.Texture(1, 1, {100});
    face_s* f = rig.FacingSquare(32, 40, 0, 0, 1);
    rig.Camera(0, 0, 0);
    renCamera.lightyaw = c.yaw * 3.14159265f / 180.0f;
    REN_DrawCameraFace(f, REN_PLAIN);
    EXPECT_EQ(rig.Pixel(8, 6), renCamera.colormap[c.row * 256 + 100]) << c.what;
  }
  // Normal along the heading: 63 - 2 x 32 is below the ambient level, raised to 16: row 55.
  RenderRig rig(16, 12);
  set.facelighting = 1, set.shadetextures = 1, set.lightintensity = 32, set.ambientintensity = 16;
  rig.Texture(1, 1, {100});
  renCamera.lightyaw = 3.14159265f;
  REN_DrawCameraFace(rig.FacingSquare(32, 40, 0, 0, 1), REN_PLAIN);
  EXPECT_EQ(rig.Pixel(8, 6), renCamera.colormap[55 * 256 + 100]);
  // An entity box is lit with flatlevel whatever the lighting says.
  rig.Camera(0, 0, 0);
  set.flatlevel = 50;
  r_drawent = 1;
  r_entitycolor = {0xFFFFFF, 200};
  set.outline = 0;
  r_drawflat = 1;
  REN_DrawCameraFace(rig.FacingSquare(32, 40, 0, 0, 1), REN_PLAIN);
  EXPECT_EQ(rig.Pixel(8, 6), renCamera.colormap[50 * 256 + 200]);
}

// A light wall texture and a warm brick one (ramps of a game palette: 16 hues of 16 levels each)
// on a face turned to the camera, through the light table of that palette: each pixel is
// within a few levels of its texel's palette colour, not washed out toward white or yellow.
TEST(RenderFace, AFaceTurnedToTheCameraShowsItsPaletteColours) {
  static const int hues[16][3] = {{255, 255, 255}, {255, 250, 235}, {240, 150, 80}, {250, 220, 100},
                                  {90, 60, 40},    {120, 110, 100}, {60, 80, 120}, {200, 60, 40},
                                  {60, 120, 50},   {140, 100, 160}, {180, 170, 80}, {100, 140, 140},
                                  {170, 90, 60},   {50, 50, 60},    {220, 200, 180}, {150, 130, 90}};
  unsigned char palette[768];
  for (int k = 0; k < 256; k++)
    for (int c = 0; c < 3; c++) palette[k * 3 + c] = (unsigned char)(hues[k / 16][c] * (k % 16 + 1) / 16);
  // The light table of that palette as the program makes it: row r scales every colour by
  // 2 - 2r / 63 and takes the nearest palette entry.
  std::vector<unsigned char> shaded(64 * 256);
  for (int row = 0; row < 64; row++)
    for (int k = 0; k < 256; k++) {
      float x = 2.0f - 2.0f * row / 63.0f;
      int best = 0, bestDistance = 1 << 30;
      for (int e = 1; e < 255; e++) {
        int d = 0;
        for (int c = 0; c < 3; c++) {
          int diff = (int)(palette[k * 3 + c] * x) - palette[e * 3 + c];
          d += diff * diff;
        }
        if (d < bestDistance) best = e, bestDistance = d;
      }
      shaded[row * 256 + k] = (unsigned char)best;
    }
  renCamera.colormap = shaded.data();
  // Light texels of the wall (near-white levels) and the brick (bright oranges), each as the
  // whole texture of the face.
  static const struct {
    const char* what;
    unsigned char texel;
  } cases[] = {{"wall", 26}, {"wall", 28}, {"wall", 29}, {"brick", 43}, {"brick", 44}, {"brick", 46}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.texel));
    RenderRig rig(16, 12);
    set.facelighting = 1, set.shadetextures = 1, set.lightintensity = 32, set.ambientintensity = 16;
    set.stepsize = 16;
    rig.Texture(1, 1, {c.texel});
    face_s* f = rig.FacingSquare(32, 40, 0, 0, 1);
    rig.Camera(0, 0, 0);
    renCamera.lightyaw = 0;
    REN_DrawCameraFace(f, REN_PLAIN);
    int worst = 0, drawn = 0;
    for (int y = 0; y < rig.height; y++)
      for (int x = 0; x < rig.width; x++) {
        unsigned char p = rig.Pixel(x, y);
        if (!p) continue;
        drawn++;
        for (int k = 0; k < 3; k++) worst = std::max(worst, std::abs(palette[p * 3 + k] - palette[c.texel * 3 + k]));
      }
    EXPECT_GT(drawn, 100);
    EXPECT_LE(worst, 8);
  }
  renCamera.colormap = nullptr;
}

TEST(RenderFace, OneRowHighPolygonDrawsNothing) {
  GreyColorMap cmap(true);
  RenderRig rig(16, 12);
  winding_s* w = NewWinding(3);
  const float pts[3][5] = {{2, 5.2f, 1, 0, 0}, {12, 5.7f, 1, 0, 0}, {6, 5.9f, 1, 0, 0}};
  memcpy(w->points, pts, sizeof(pts));
  rig.Texture(1, 1, {3});
  t_data = nullptr;
  r_flatcolor = {0, 3};
  REN_RasterizeFace(w);
  FreeWinding(w);
  EXPECT_EQ(rig.Picture().find_first_not_of(".\n"), std::string::npos);
}

TEST(RenderFace, WidePictureStoresBlueGreenRed) {
  RenderRig rig(8, 6, true);
  EXPECT_EQ(rig.colour[0], 0x80);  // the 3D background colour
  r_drawflat = 1;
  face_s* f = rig.FacingSquare(16, 40, 0, 0, 1);
  f->qtexture->flat_color = 0x332211;  // red 0x11, green 0x22, blue 0x33
  REN_DrawCameraFace(f, REN_PLAIN);
  const unsigned char* p = &rig.colour[(size_t)3 * REN_RowBytes(8, true) + 4 * 3];
  EXPECT_EQ(p[0], 0x33);
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x11);
  // Rows are padded to a multiple of 4 bytes, as a device-independent bitmap wants them.
  EXPECT_EQ(REN_RowBytes(5, true), 16);
  EXPECT_EQ(REN_RowBytes(5, false), 8);
}

// A face over a depth buffer filled with one value, by each span drawer that tests depth: the
// face lies at depth 16/64 = 0.25; what is held nearer keeps it out, what is as near or farther
// lets it in (ties go to the later face), and so does a depth that is not a number.
TEST(RenderFace, DepthTestAgainstHeldDepthsInEveryDrawer) {
  GreyColorMap cmap(true);
  const struct {
    const char* what;
    bool wide, flat, outline;
  } drawers[] = {{"textured", false, false, false}, {"flat", false, true, false},
                 {"outlined", false, false, true},  {"flat outlined", false, true, true},
                 {"24-bit textured", true, false, false}, {"24-bit flat", true, true, false},
                 {"24-bit outlined", true, false, true}};
  const struct {
    float held;
    bool drawn;
  } depths[] = {{0.0f, true},     {0.2499f, true},  {0.25f, true},  {0.25001f, false},
                {0.2501f, false}, {1.0f, false},    {1.0e30f, false}, {NAN, true}};
  for (const auto& d : drawers)
    for (const auto& h : depths) {
      RenderRig rig(32, 24, d.wide);
      set.outline = d.outline;
      r_drawflat = d.flat;
      rig.Texture(1, 1, d.wide ? std::vector<unsigned char>{5, 5, 5} : std::vector<unsigned char>{5});
      face_s* f = rig.FacingSquare(64, 40, 0, 0, 1);
      f->qtexture->flat_color = 0x050505;
      f->qtexture->flat_index = 5;
      for (float& z : rig.depth) z = h.held;
      REN_DrawCameraFace(f, REN_PLAIN);
      for (int x = 9; x < 22; x++) {
        EXPECT_EQ(rig.Pixel(x, 5) != (d.wide ? 0x80 : 0), h.drawn) << d.what << " over " << h.held << " at " << x;
        if (h.drawn) {
          EXPECT_FLOAT_EQ(rig.Depth(x, 5), 0.25f) << d.what << " over " << h.held << " at " << x;
        }
      }
    }
}

// ---------------------------------------------------------------- outlines

TEST(RenderOutline, SpanEndsTakeTheColourOfTheKind) {
  GreyColorMap cmap(true);
  set.ren_color_index[0] = 20, set.ren_color_index[1] = 21, set.ren_color_index[2] = 22,
  set.ren_color_index[3] = 23;
  const struct {
    int kind, color_wire;
    unsigned char end;
  } cases[] = {{REN_PLAIN, 0, 20}, {REN_PLAIN, 1, 7}, {REN_SELECTED, 1, 21}, {REN_CURFACE, 1, 22},
               {REN_LOCKED, 1, 23}, {9, 1, 21}};
  for (const auto& c : cases) {
    RenderRig rig(16, 12);
    set.color_wire = c.color_wire;
    set.outline = 1;
    set.ren_color_index[0] = 20, set.ren_color_index[1] = 21, set.ren_color_index[2] = 22,
    set.ren_color_index[3] = 23;
    rig.Texture(1, 1, {5});
    REN_DrawCameraFace(rig.FacingSquare(64, 40, 0, 0, 1), c.kind);
    EXPECT_EQ(rig.Pixel(4, 5), c.end) << "kind " << c.kind;
    EXPECT_EQ(rig.Pixel(6, 5), 5) << "kind " << c.kind;
  }
}

TEST(RenderOutline, CheckerboardNeverSkipsTheEnds) {
  GreyColorMap cmap(true);
  RenderRig rig(16, 12);
  set.render_trans = 2;
  set.outline = 1;
  set.ren_color_index[1] = 9;
  rig.Texture(1, 1, {5});
  face_s* f = rig.FacingSquare(64, 40, 0, 0, 1);
  f->trans_face = true;
  REN_DrawCameraFace(f, REN_SELECTED);
  EXPECT_EQ(rig.Picture(), R"(
....9.5.5.9.....
....95.5.59.....
....9.5.5.9.....
....95.5.59.....
....9.5.5.9.....
....95.5.59.....
....9.5.5.9.....
................
................
................
................
................
)");
}

// ---------------------------------------------------------------- lines

// Draws one line between screen points at depth 1 on a cleared 100 x 20 picture.
static std::string Line(float x0, float y0, float x1, float y1, int w = 16, int h = 12) {
  GreyColorMap cmap(true);
  RenderRig rig(w, h);
  set.ren_color_index[1] = 1;
  const float a[3] = {x0, y0, 1}, b[3] = {x1, y1, 1};
  REN_LineDrawZ(a, b, REN_SELECTED);
  return rig.Picture();
}

TEST(RenderLine, ClippingAndRuns) {
  // Column 0 is never drawn: a line from x = -10 starts at column 1.
  std::string row = Line(-10, 5, 50, 5, 100, 12);
  EXPECT_EQ(row.substr(1 + 5 * 101, 100), "." + std::string(50, '1') + std::string(49, '.'));
  // Coinciding endpoints: one pixel.
  std::string dot = Line(3, 4, 3, 4);
  EXPECT_EQ(std::count(dot.begin(), dot.end(), '1'), 1);
  EXPECT_EQ(dot[1 + 4 * 17 + 3], '1');
  // The table of slopes: a shallow and a steep run-length line, one endpoint above the picture
  // (cut at row 0 where the line crosses it) and a diagonal.
  EXPECT_EQ(Line(1, 1, 14, 5), R"(
................
.11.............
...111..........
......1111......
..........111...
.............11.
................
................
................
................
................
................
)");
  EXPECT_EQ(Line(2, 1, 5, 10), R"(
................
..1.............
..1.............
...1............
...1............
...1............
....1...........
....1...........
....1...........
.....1..........
.....1..........
................
)");
  EXPECT_EQ(Line(12, -6, 6, 6), R"(
.........1......
........1.......
........1.......
.......1........
.......1........
......1.........
......1.........
................
................
................
................
................
)");
  EXPECT_EQ(Line(10, 2, 3, 9), Line(3, 9, 10, 2));
}

TEST(RenderLine, DepthTestedAgainstTheBuffer) {
  GreyColorMap cmap(true);
  RenderRig rig(16, 12);
  set.ren_color_index[1] = 1;
  for (int x = 0; x < 16; x++) rig.depth[5 * 16 + x] = x < 8 ? 2.0f : 0.5f;
  const float a[3] = {1, 5, 1}, b[3] = {15, 5, 1};
  REN_LineDrawZ(a, b, REN_SELECTED);
  EXPECT_EQ(rig.Picture().substr(1 + 5 * 17, 16), "........11111111");
  EXPECT_FLOAT_EQ(rig.Depth(9, 5), 1.0f);
  // A zero depth value at either end draws nothing.
  const float c[3] = {1, 7, 0};
  REN_LineDrawZ(c, b, REN_SELECTED);
  EXPECT_EQ(rig.Picture().substr(1 + 7 * 17, 16), "................");
}

// ---------------------------------------------------------------- points, handles, grid

TEST(RenderPoints, HandlesAndPoints) {
  GreyColorMap cmap(true);
  RenderRig rig(16, 12);
  const float p[3] = {0, -64, 0};
  // A hidden centre draws nothing; a visible one paints all nine pixels over nearer geometry.
  rig.depth[4 * 16 + 8] = 1.0f;
  REN_DrawCameraHandle(p, MakeColor(9, 9, 9));
  EXPECT_EQ(rig.Picture().find_first_not_of(".\n"), std::string::npos);
  rig.depth[4 * 16 + 8] = 0;
  rig.depth[3 * 16 + 7] = 5.0f;
  REN_DrawCameraHandle(p, MakeColor(9, 9, 9));
  EXPECT_EQ(rig.Picture().substr(1 + 3 * 17, 3 * 17), ".......999......\n.......999......\n.......999......\n");
  int x, y;
  EXPECT_TRUE(REN_FindCameraPoint(p, 0, &x, &y));
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 4);
  EXPECT_TRUE(REN_PointToScreen(p, &x, &y));
  const float behind[3] = {0, 64, 0};
  EXPECT_FALSE(REN_FindCameraPoint(behind, 0, &x, &y));
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(REN_PointToScreen(behind, &x, &y));  // its scale is negative: always hidden
  const float eye[3] = {0, 0, 0};
  EXPECT_FALSE(REN_PointToScreen(eye, &x, &y));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  // A point: one depth-tested pixel.
  const float q[3] = {-40, -64, -20};
  REN_DrawVec(q, MakeColor(3, 3, 3));
  EXPECT_TRUE(REN_PointToScreen(q, &x, &y));
  EXPECT_EQ(rig.Pixel(x, y), 3);
  EXPECT_FALSE(REN_PointToScreen(q, &x, &y) && rig.Depth(x, y) > 1.0f);
}

TEST(RenderGrid, LinesLeaveOutTheAxesWhenTheyAreShown) {
  GreyColorMap cmap(true);
  RenderRig rig(64, 48);
  set.grid_style = 0;
  set.color_3dgrid = MakeColor(12, 12, 12);
  rig.Camera(0, 0, 512, -90, 0);   // looking straight down at the grid
  set.show_world_axes = 0;
  REN_Draw3DGrid();
  std::string all = rig.Picture();
  rig.Camera(0, 0, 512, -90, 0);
  set.show_world_axes = 1;
  REN_Draw3DGrid();
  std::string without = rig.Picture();
  EXPECT_GT(std::count(all.begin(), all.end(), 'c'), std::count(without.begin(), without.end(), 'c'));
  EXPECT_EQ(r_drawent, 0);
  // Dots: one pixel each, none on the axes when they are shown.
  rig.Camera(0, 0, 512, -90, 0);
  set.grid_style = 1;
  REN_Draw3DGrid();
  std::string dots = rig.Picture();
  EXPECT_GT(std::count(dots.begin(), dots.end(), 'c'), 0);
}

// ---------------------------------------------------------------- band drawing

// Many overlapping quads, some tilted, some see-through, and lines drawn between them.
struct band_scene_t {
  std::vector<face_s*> faces;
  std::vector<std::array<float, 6>> lines;  // after every fifth face: two screen points with depth
};

static band_scene_t BandScene(RenderRig& rig) {
  band_scene_t scene;
  unsigned seed = 12345;
  auto next = [&](int range) {
    seed = seed * 1103515245u + 12345u;
    return (float)((seed >> 16) % range);
  };
  for (int i = 0; i < 150; i++) {
    float d = 30 + next(200), x = next(160) - 80, z = next(120) - 60, half = 4 + next(40), k = next(20) - 10;
    face_s* f = rig.Face({{x + half, -d - k, z + half, 0, 0},
                          {x - half, -d + k, z + half, 5, 0},
                          {x - half, -d + k, z - half, 5, 5},
                          {x + half, -d - k, z - half, 0, 5}});
    f->trans_face = i % 7 == 0;
    scene.faces.push_back(f);
    if (i % 5 == 0)
      scene.lines.push_back({next(rig.width + 20) - 10, next(rig.height + 20) - 10, 0.01f + next(100) / 100,
                             next(rig.width + 20) - 10, next(rig.height + 20) - 10, 0.01f + next(100) / 100});
  }
  return scene;
}

static void DrawBandScene(const band_scene_t& scene) {
  for (size_t i = 0; i < scene.faces.size(); i++) {
    REN_DrawCameraFace(scene.faces[i], i % 11 == 0 ? REN_SELECTED : i % 13 == 0 ? REN_CURFACE : REN_PLAIN);
    if (i % 5 == 0) {
      const float* l = scene.lines[i / 5].data();
      if (set.sin_mode)
        REN_LineDrawZSin(l, l + 3, REN_SELECTED);
      else
        REN_LineDrawZ(l, l + 3, REN_SELECTED);
    }
  }
}

TEST(RenderBands, SamePictureAndDepthsAsDrawnOneAfterAnother) {
  GreyColorMap cmap(false);
  for (bool wide : {false, true}) {
    // Rows enough for several bands, with a last band cut short.
    RenderRig rig(72, 90, wide);
    std::vector<unsigned char> texels;
    for (int i = 0; i < 16 * (wide ? 3 : 1); i++) texels.push_back((unsigned char)(1 + i * 7 % 31));
    rig.Texture(4, 4, texels);
    band_scene_t scene = BandScene(rig);
    for (int mode = 0; mode < 3; mode++)
      for (int outline = 0; outline < 2; outline++)
        for (int trans = 0; trans < 3; trans++)
          for (int noz = 0; noz < 2; noz++) {
            r_drawwire = mode == 0, r_drawflat = mode == 1, r_noz = (unsigned char)noz;
            set.outline = outline, set.render_trans = trans, set.facelighting = outline;
            rig.Camera(0, 0, 0, trans * 3.0f - 3, outline * 5.0f);
            const std::vector<unsigned char> blank = rig.colour;
            // Drawn over itself a dozen times: more jobs than one round of the bands takes.
            for (int again = 0; again < 12; again++) DrawBandScene(scene);
            std::vector<unsigned char> colour = rig.colour;
            std::vector<float> depth = rig.depth;
            rig.Camera(0, 0, 0, trans * 3.0f - 3, outline * 5.0f);
            REN_BeginBands();
            for (int again = 0; again < 12; again++) DrawBandScene(scene);
            REN_EndBands();
            SCOPED_TRACE(testing::Message() << "wide " << wide << " mode " << mode << " outline " << outline
                                            << " trans " << trans << " noz " << noz);
            EXPECT_TRUE(rig.colour == colour);
            EXPECT_EQ(0, memcmp(rig.depth.data(), depth.data(), depth.size() * sizeof(float)));
            // The scene fills most of the picture, its faces over one another.
            size_t drawn = 0;
            for (size_t i = 0; i < blank.size(); i++) drawn += colour[i] != blank[i];
            EXPECT_GT(drawn, blank.size() / (mode == 0 ? 20 : 2));
          }
    r_drawwire = r_drawflat = r_noz = 0;
  }
}

// ---------------------------------------------------------------- pick

TEST(RenderPick, NearestLaterOnTiesAndNeverEdgeOn) {
  GreyColorMap cmap(true);
  RenderRig rig(32, 24);
  face_s* far = rig.FacingSquare(128, 100, 0, 0, 1);
  face_s* nearer = rig.FacingSquare(64, 40, 0, 0, 1);
  face_s* twin = rig.FacingSquare(64, 40, 0, 0, 1);
  face_s* edgeOn = rig.Face({{0, 0, 50, 0, 0}, {0, -100, 50, 0, 0}, {0, -100, -50, 0, 0}, {0, 0, -50, 0, 0}});
  auto pick = [&](std::initializer_list<face_s*> faces, int x, int y) {
    Render::clickX = x, Render::clickY = y;
    REN_bestDistance = 32765;
    REN_bestFace = nullptr;
    for (face_s* f : faces) {
      REN_testFace = f;
      REN_FindClosestFace(f);
    }
    return REN_bestFace;
  };
  EXPECT_EQ(pick({far, nearer}, 16, 8), nearer);
  EXPECT_EQ(pick({nearer, far}, 16, 8), nearer);
  EXPECT_FLOAT_EQ(REN_bestDistance, -16.0f / 64.0f);
  EXPECT_EQ(pick({nearer, twin}, 16, 8), twin);        // equal depth: the later face
  EXPECT_EQ(pick({twin, nearer}, 16, 8), nearer);
  EXPECT_EQ(pick({far, nearer}, 8, 8), far);           // outside the nearer square
  EXPECT_EQ(pick({edgeOn}, 16, 8), nullptr);           // the eye lies on its plane
  EXPECT_EQ(pick({nearer}, 31, 23), nullptr);
  // Nothing is drawn by the pick.
  EXPECT_EQ(rig.Picture().find_first_not_of(".\n"), std::string::npos);
}
