// test_renmodel.cpp -- entity models in the software rasteriser: placement, wire and textured
// triangles, frames, skins and the Quake 2 command list.
#include "renderrig.h"
#include "views/renmodel.h"
#include "model/entmodel.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// A Quake model of one triangle per frame, made of vectors the test owns: frame k is the
// triangle moved by `step` k units along model x. The triangle faces -y (towards a camera
// looking along -Y from the origin) and spans 32 units square.
struct TestMdl {
  explicit TestMdl(int frames, int skins = 1, int step = 0) {
    std::memset(&m, 0, sizeof m);
    m.scale[0] = m.scale[1] = m.scale[2] = 1;
    m.scale_origin[0] = -16, m.scale_origin[2] = -16;
    m.skinwidth = m.skinheight = 4;
    for (int s = 0; s < skins; s++) pixels.emplace_back(16, (unsigned char)(s + 1));
    skinRecs.resize(skins);
    for (int s = 0; s < skins; s++) {
      images.push_back(pixels[s].data());
      skinRecs[s].count = 1;
    }
    for (int s = 0; s < skins; s++) skinRecs[s].images = &images[s];
    m.numskins = skins;
    m.skins = skins ? skinRecs.data() : nullptr;
    stverts = {{0, 0, 0}, {0, 4, 0}, {0, 4, 4}};
    m.numverts = 3;
    m.stverts = stverts.data();
    tri.facesfront = 1;
    tri.vertindex[0] = 0, tri.vertindex[1] = 1, tri.vertindex[2] = 2;
    m.numtris = 1;
    m.triangles = &tri;
    verts.resize(frames);
    vertPtrs.resize(frames);
    frameRecs.resize(frames);
    for (int f = 0; f < frames; f++) {
      unsigned char dx = (unsigned char)(f * step);
      // Screen left-top, right-top, right-bottom: clockwise seen from the camera.
      verts[f] = {{{(unsigned char)(32 + dx), 0, 32}, 0}, {{dx, 0, 32}, 0}, {{dx, 0, 0}, 0}};
      vertPtrs[f] = verts[f].data();
      frameRecs[f].count = 1;
      frameRecs[f].verts = &vertPtrs[f];
    }
    m.numframes = frames;
    m.frames = frameRecs.data();
  }
  mdl_s m;
  std::vector<std::vector<unsigned char>> pixels;
  std::vector<unsigned char*> images;
  std::vector<mdl_skin_s> skinRecs;
  std::vector<mdl_stvert_s> stverts;
  mdl_triangle_s tri;
  std::vector<std::vector<mdl_vertex_s>> verts;
  std::vector<mdl_vertex_s*> vertPtrs;
  std::vector<mdl_frame_s> frameRecs;
};

// A Quake 2 model whose frames hold the given vertices (x, y, z bytes each) with scale 1 and a
// translate of (tx[f], 0, -16), drawn by the given command list.
struct TestMd2 {
  TestMd2(const std::vector<std::vector<int>>& frameVerts, const std::vector<float>& tx, std::vector<int> cmds) {
    std::memset(&m, 0, sizeof m);
    int nv = (int)frameVerts[0].size() / 3;
    m.framesize = 40 + 4 * nv;
    m.num_frames = (int)frameVerts.size();
    frames.assign((size_t)m.framesize * m.num_frames, 0);
    for (int f = 0; f < m.num_frames; f++) {
      unsigned char* p = frames.data() + (size_t)f * m.framesize;
      float head[6] = {1, 1, 1, tx[f], 0, -16};
      std::memcpy(p, head, sizeof head);
      for (int v = 0; v < nv; v++)
        for (int k = 0; k < 3; k++) p[40 + 4 * v + k] = (unsigned char)frameVerts[f][3 * v + k];
    }
    m.frames = frames.data();
    glcmds = std::move(cmds);
    m.glcmds = glcmds.data();
    m.num_glcmds = (int)glcmds.size();
    m.skin_scale_s = m.skin_scale_t = 1;
    m.skinwidth = m.skinheight = 4;
  }
  dmdl_s m;
  std::vector<unsigned char> frames;
  std::vector<int> glcmds;
};

int F(float v) {
  int i;
  std::memcpy(&i, &v, 4);
  return i;
}

// A command vertex: s, t (texels) and the vertex index.
void Vert(std::vector<int>& c, float s, float t, int index) {
  c.push_back(F(s)), c.push_back(F(t)), c.push_back(index);
}

int Count(const RenderRig& rig, unsigned char v) {
  int n = 0;
  for (int y = 0; y < rig.height; y++)
    for (int x = 0; x < rig.width; x++) n += rig.Pixel(x, y) == v;
  return n;
}

// Every pixel that is neither the background nor `v`.
int Others(const RenderRig& rig, unsigned char v) {
  int n = 0;
  for (int y = 0; y < rig.height; y++)
    for (int x = 0; x < rig.width; x++) n += rig.Pixel(x, y) != v && rig.Pixel(x, y) != 0;
  return n;
}

// Pixels set outside the box from (x0, y0) to (x1, y1).
int SetOutside(const RenderRig& rig, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = 0; y < rig.height; y++)
    for (int x = 0; x < rig.width; x++) n += (x < x0 || x > x1 || y < y0 || y > y1) && rig.Pixel(x, y) != 0;
  return n;
}

class RenderModel : public ::testing::Test {
protected:
  RenderModel() : cmap(true), rig(32, 24) {
    saved = r_entitycolor;
    r_entitycolor = {0, 9};
  }
  ~RenderModel() override { r_entitycolor = saved; }
  void Clear() { rig.Camera(0, 0, 0); }
  GreyColorMap cmap;
  RenderRig rig;
  ren_color_t saved;
};

}  // namespace

TEST_F(RenderModel, TexturedFillsTheTriangleWithTheSkinAndNothingElse) {
  TestMdl mdl(1);
  REN_RenderModel(&mdl.m, 0, 0, 0, 0, 0, 0, -32, 0, 0);
  // The triangle's upper right half of the square: its corners project to columns 10..20, rows
  // 2..12.
  EXPECT_GT(Count(rig, 1), 40);
  EXPECT_EQ(Others(rig, 1), 0);
  EXPECT_EQ(rig.Pixel(18, 4), 1) << "inside, near the right-angle corner";
  EXPECT_EQ(rig.Pixel(12, 10), 0) << "the other half of the square";
  EXPECT_EQ(SetOutside(rig, 9, 1, 21, 13), 0) << "nothing beyond the projected corners";
  EXPECT_GT(rig.Depth(18, 4), 0.0f);
}

TEST_F(RenderModel, WireOutlinesTheTriangleInTheEntityColour) {
  TestMdl mdl(1);
  REN_DrawModel(&mdl.m, REN_PLAIN, 0, 0, 0, 0, 0, -32, 0);
  EXPECT_GT(Count(rig, 9), 20);
  EXPECT_EQ(Others(rig, 9), 0);
  EXPECT_EQ(rig.Pixel(18, 4), 0) << "the inside stays open";
  EXPECT_EQ(SetOutside(rig, 9, 1, 21, 13), 0) << "nothing beyond the projected corners";
}

TEST_F(RenderModel, TriangleFacingAwayIsOutlinedButNotFilled) {
  TestMdl mdl(1);
  // Placed at y = +32 and seen by a camera looking along +Y: its back is towards the camera.
  rig.Camera(0, 0, 0, 0, 180);
  REN_RenderModel(&mdl.m, 0, 0, 0, 0, 0, 0, 32, 0, 0);
  EXPECT_EQ(Count(rig, 1), 0);
  REN_DrawModel(&mdl.m, REN_PLAIN, 0, 0, 0, 0, 0, 32, 0);
  EXPECT_GT(Count(rig, 9), 20);
}

TEST_F(RenderModel, TurnAboutZMatchesTheTurnedPlacement) {
  // A yaw of 180 turns model (x, y) into (-x, -y): the triangle placed at y = +32 with that yaw
  // shows its front to a camera looking along +Y, the same picture as the unturned one seen
  // from the other side.
  TestMdl mdl(1);
  REN_RenderModel(&mdl.m, 0, 0, 0, 0, 0, 0, -32, 0, 0);
  std::string front = rig.Picture();
  rig.Camera(0, 0, 0, 0, 180);
  REN_RenderModel(&mdl.m, 0, 0, 0, 180, 0, 0, 32, 0, 0);
  EXPECT_EQ(rig.Picture(), front);
}

TEST_F(RenderModel, FramesWrapAtTheFrameCount) {
  TestMdl mdl(10, 1, 2);
  struct Case {
    int frame, same;
  } cases[] = {{12, 2}, {10, 0}, {-1, 9}, {23, 3}};
  for (const Case& c : cases) {
    Clear();
    REN_RenderModel(&mdl.m, 0, 0, 0, 0, c.frame, 0, -32, 0, 0);
    std::string got = rig.Picture();
    Clear();
    REN_RenderModel(&mdl.m, 0, 0, 0, 0, c.same, 0, -32, 0, 0);
    EXPECT_EQ(got, rig.Picture()) << c.frame;
  }
  Clear();
  REN_RenderModel(&mdl.m, 0, 0, 0, 0, 0, 0, -32, 0, 0);
  std::string f0 = rig.Picture();
  Clear();
  REN_RenderModel(&mdl.m, 0, 0, 0, 0, 5, 0, -32, 0, 0);
  EXPECT_NE(f0, rig.Picture()) << "frames differ";
}

TEST_F(RenderModel, SkinNumberIsKeptInsideTheSkins) {
  TestMdl mdl(1, 3);
  struct Case {
    int skin, texel;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {7, 3}, {-4, 1}};
  for (const Case& c : cases) {
    Clear();
    REN_RenderModel(&mdl.m, 0, 0, 0, 0, 0, 0, -32, 0, c.skin);
    EXPECT_GT(Count(rig, (unsigned char)c.texel), 40) << c.skin;
    EXPECT_EQ(Others(rig, (unsigned char)c.texel), 0) << c.skin;
  }
  // Without a skin image the model is still seen, as its outline.
  TestMdl bare(1, 0);
  Clear();
  REN_RenderModel(&bare.m, 0, 0, 0, 0, 0, 0, -32, 0, 0);
  EXPECT_GT(Count(rig, 9), 20);
}

TEST_F(RenderModel, TexturedModelRestoresTheFlatFlag) {
  TestMdl mdl(1);
  r_drawflat = 1;
  REN_RenderModel(&mdl.m, 0, 0, 0, 0, 0, 0, -32, 0, 0);
  EXPECT_EQ(r_drawflat, 1);
  EXPECT_GT(Count(rig, 1), 40) << "textured, not flat in the entity colour";
  EXPECT_EQ(Count(rig, 9), 0);
  r_drawflat = 0;
}

TEST_F(RenderModel, Quake2PoseLiesHalfwayToTheNextFrame) {
  // Two frames of one triangle: frame 0 moved by -32 along x, frame 1 by 0. Their blend, whichever
  // frame is asked for, is the triangle moved by -16: the Quake model's frame 0 picture.
  std::vector<int> tri = {32, 0, 32, 0, 0, 32, 0, 0, 0};
  std::vector<int> cmds;
  cmds.push_back(3);
  Vert(cmds, 0, 0, 0), Vert(cmds, 4, 0, 1), Vert(cmds, 4, 4, 2);
  cmds.push_back(0);
  TestMd2 md2({tri, tri}, {-32, 0}, cmds);
  unsigned char texels[16];
  std::memset(texels, 1, sizeof texels);
  dskindata_s skin = {4, 4, texels};

  TestMdl mdl(1);
  REN_RenderModel(&mdl.m, 0, 0, 0, 0, 0, 0, -32, 0, 0);
  std::string expected = rig.Picture();
  for (int frame : {0, 1, 3}) {
    Clear();
    REN_RenderModelQ2(&md2.m, &skin, 0, 0, 0, 0, frame, 0, -32, 0);
    EXPECT_EQ(rig.Picture(), expected) << frame;
  }
  Clear();
  REN_DrawModelQ2(&md2.m, REN_PLAIN, 0, 0, 0, 0, 0, -32, 0);
  std::string wire = rig.Picture();
  Clear();
  REN_DrawModel(&mdl.m, REN_PLAIN, 0, 0, 0, 0, 0, -32, 0);
  EXPECT_EQ(wire, rig.Picture());
}

TEST_F(RenderModel, Quake2StripsAndFansKeepOneOrientation) {
  // A square of four vertices as a strip and as a fan: both fill all of it (a strip's odd
  // triangle turned the wrong way would be culled and leave half the square empty).
  std::vector<int> quad = {32, 0, 32, 0, 0, 32, 32, 0, 0, 0, 0, 0};  // LT, RT, LB, RB on screen
  std::vector<int> strip = {4};
  Vert(strip, 0, 0, 0), Vert(strip, 4, 0, 1), Vert(strip, 0, 4, 2), Vert(strip, 4, 4, 3);
  strip.push_back(0);
  std::vector<int> fan = {-4};
  Vert(fan, 0, 0, 0), Vert(fan, 4, 0, 1), Vert(fan, 4, 4, 3), Vert(fan, 0, 4, 2);
  fan.push_back(0);
  unsigned char texels[16];
  std::memset(texels, 1, sizeof texels);
  dskindata_s skin = {4, 4, texels};
  std::string pictures[2];
  int i = 0;
  for (auto* cmds : {&strip, &fan}) {
    TestMd2 md2({quad}, {-16}, *cmds);
    Clear();
    REN_RenderModelQ2(&md2.m, &skin, 0, 0, 0, 0, 0, 0, -32, 0);
    EXPECT_EQ(rig.Pixel(12, 10), 1) << i << " lower left";
    EXPECT_EQ(rig.Pixel(18, 4), 1) << i << " upper right";
    pictures[i++] = rig.Picture();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(RenderModel, Quake2CommandLongerThanTheScratchListIsSkipped) {
  std::vector<int> tri = {32, 0, 32, 0, 0, 32, 0, 0, 0};
  std::vector<int> cmds = {-65};
  for (int i = 0; i < 65; i++) Vert(cmds, 0, 0, i % 3);
  cmds.push_back(3);
  Vert(cmds, 0, 0, 0), Vert(cmds, 4, 0, 1), Vert(cmds, 4, 4, 2);
  cmds.push_back(0);
  TestMd2 md2({tri}, {-16}, cmds);
  REN_DrawModelQ2(&md2.m, REN_PLAIN, 0, 0, 0, 0, 0, -32, 0);
  std::string got = rig.Picture();
  TestMdl mdl(1);
  Clear();
  REN_DrawModel(&mdl.m, REN_PLAIN, 0, 0, 0, 0, 0, -32, 0);
  EXPECT_EQ(got, rig.Picture()) << "the short command after it is drawn";
}
