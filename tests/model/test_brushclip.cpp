// test_brushclip.cpp -- cutting brushes by planes without a current map: one more face, the two halves of a cut, and the
// carve of a brush by every face of a carving brush.
#include "core/settings.h"
#include "model/brushclip.h"
#include "model/ent.h"
#include "model/setbrush.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>

namespace {

SetBrush* Cube(float x0, float y0, float z0, float x1, float y1, float z1, const char* texture = "WALL") {
  SetBrush* b = new SetBrush;
  float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
  b->setMins(lo, hi);
  texturedef_s td = {};
  snprintf(td.name, sizeof(td.name), "%s", texture);
  b->setTexturedef(&td);
  return b;
}

// The plane z = height; facing up it keeps what lies below.
face_s Horizontal(float height, bool up, const char* texture = "CLIP") {
  face_s f = {};
  const double upward[3][3] = {{0, 0, height}, {0, 64, height}, {64, 64, height}};
  memcpy(f.planepts, upward, sizeof(upward));
  if (!up) {
    memcpy(f.planepts[0], upward[2], sizeof(upward[2]));
    memcpy(f.planepts[2], upward[0], sizeof(upward[0]));
  }
  snprintf(f.texdef.name, sizeof(f.texdef.name), "%s", texture);
  return f;
}

// A valid brush of 64 faces: the cube with its top face 58 more times (the copies get no winding).
SetBrush* FullCube() {
  SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
  face_s* top = b->faces.next;
  while (top != &b->faces && top->plane.normal[2] != 1) top = top->next;
  while (b->num_faces < MAX_FACES_ON_BRUSH) {
    face_s* f = NewFace();
    memcpy(f->planepts, top->planepts, sizeof(f->planepts));
    f->texdef = top->texdef;
    b->addObject(f);
  }
  b->calcWindings();
  return b;
}

float Volume(const SetBrush* b) {
  return (b->maxs[0] - b->mins[0]) * (b->maxs[1] - b->mins[1]) * (b->maxs[2] - b->mins[2]);
}

bool HasFaceFacing(SetBrush* b, float x, float y, float z) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    if (f->plane.normal[0] == x && f->plane.normal[1] == y && f->plane.normal[2] == z) return true;
  return false;
}

// carve_out and carve_in for one test, freed with every piece they collected.
struct CarveScope {
  CarveScope() {
    carve_out = new Entity;
    carve_in = new Entity;
  }
  ~CarveScope() {
    for (Entity* e : {carve_out, carve_in}) {
      e->freeObjects(1);
      delete e;
    }
    carve_out = carve_in = nullptr;
    carvefaces = nullptr;
  }
};

}  // namespace

TEST(AddFace, CutsAwayWhatLiesInFrontOfThePlane) {
  struct Case {
    float height;
    float top;   // the brush's top afterwards
    int faces;
  } cases[] = {{32, 32, 6}, {100, 64, 6}, {64, 64, 6}, {0.5f, 0.5f, 6}};
  for (const Case& k : cases) {
    SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
    face_s cut = Horizontal(k.height, true);
    b->addFace(b, &cut);
    EXPECT_FALSE(b->IsInvalid()) << k.height;
    EXPECT_EQ(b->maxs[2], k.top) << k.height;
    EXPECT_EQ(b->mins[2], 0) << k.height;
    EXPECT_EQ(b->CountFaces(), k.faces) << k.height << ": the face without a winding went";
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      EXPECT_STREQ(f->texdef.name, "WALL") << "the new face takes the brush's first texture";
      EXPECT_NE(f->w, nullptr);
    }
    delete b;
  }
  // A plane with the whole cube in front of it leaves nothing.
  SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
  face_s below = Horizontal(-8, true);
  b->addFace(b, &below);
  EXPECT_TRUE(b->IsInvalid());
  delete b;

  // The brush the call is made on plays no part; a brush without faces gets the zero definition.
  SetBrush* other = Cube(0, 0, 0, 8, 8, 8, "OTHER");
  SetBrush empty;
  face_s lone = Horizontal(32, true);
  other->addFace(&empty, &lone);
  EXPECT_EQ(empty.CountFaces(), 1);
  EXPECT_STREQ(empty.faces.next->texdef.name, "");
  EXPECT_EQ(other->CountFaces(), 6);
  delete other;
}

TEST(AddFace, RefusedAtSixtyFourFaces) {
  ModelLog log;
  SetBrush* b = FullCube();
  ASSERT_EQ(b->CountFaces(), MAX_FACES_ON_BRUSH);
  ASSERT_FALSE(b->IsInvalid());
  face_s cut = Horizontal(32, true);
  b->addFace(b, &cut);
  EXPECT_TRUE(log.has("Brush with too many faces..."));
  EXPECT_EQ(b->CountFaces(), MAX_FACES_ON_BRUSH);
  EXPECT_EQ(b->maxs[2], 64);
  delete b;
}

TEST(ClipByFace, TwoCutCopiesAndTheBrushUnchanged) {
  struct Case {
    float height;
    bool outside, inside;
    float outsideLow, insideTop;
  } cases[] = {{32, true, true, 32, 32}, {100, false, true, 0, 64}, {-8, true, false, 0, 0}};
  for (const Case& k : cases) {
    SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
    face_s face = Horizontal(k.height, true);
    SetBrush *out = nullptr, *in = nullptr;
    clipByFace(&face, b, &out, &in);
    EXPECT_EQ(b->CountFaces(), 6) << k.height;
    EXPECT_EQ(b->maxs[2], 64) << k.height;
    ASSERT_EQ(out != nullptr, k.outside) << k.height;
    ASSERT_EQ(in != nullptr, k.inside) << k.height;
    if (out) {
      EXPECT_EQ(out->mins[2], k.outsideLow) << k.height;
      EXPECT_EQ(out->maxs[2], 64) << k.height;
      EXPECT_TRUE(HasFaceFacing(out, 0, 0, -1));
    }
    if (in) {
      EXPECT_EQ(in->mins[2], 0) << k.height;
      EXPECT_EQ(in->maxs[2], k.insideTop) << k.height;
    }
    delete out;
    delete in;
    delete b;
  }
}

// A brush at the face limit takes no cut, so no piece keeps a solid that another piece keeps too.
TEST(ClipByFace, ABrushAtTheFaceLimitCountsAsOutside) {
  ModelLog log;
  SetBrush* b = FullCube();
  face_s face = Horizontal(32, true);
  SetBrush *out = nullptr, *in = nullptr;
  clipByFace(&face, b, &out, &in);
  EXPECT_TRUE(log.has("Brush with too many faces..."));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(in, nullptr);
  EXPECT_EQ(out->maxs[2], 64);
  EXPECT_FALSE(out->IsInvalid());
  delete out;
  delete b;
}

TEST(Carve, AHollowedCubeGivesSixPiecesAndTheInnerBox) {
  CarveScope scope;
  SetBrush* cutter = Cube(16, 16, 16, 48, 48, 48);
  cutter->setCarveVars();
  EXPECT_EQ(carvemin[0], 16);
  EXPECT_EQ(carvemax[2], 48);
  EXPECT_EQ(carvefaces, &cutter->faces);

  SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
  carve(&b);
  EXPECT_EQ(carve_out->numobjects, 6);
  ASSERT_EQ(carve_in->numobjects, 1);
  EXPECT_EQ(b, carve_in->objects.next);
  for (int a = 0; a < 3; a++) {
    EXPECT_EQ(b->mins[a], 16);
    EXPECT_EQ(b->maxs[a], 48);
  }
  float outside = 0;
  for (SetBrush* p = carve_out->objects.next; p != &carve_out->objects; p = p->next) {
    EXPECT_FALSE(p->IsInvalid());
    outside += Volume(p);
  }
  EXPECT_EQ(outside, 64.0f * 64 * 64 - 32.0f * 32 * 32) << "the pieces fill the rest without overlap";
  delete cutter;
}

TEST(Carve, BrushesLeftWhole) {
  SettingScope<int> region(set.region_mode, 0);
  struct Case {
    const char* what;
    float x0, x1;
    bool regioned;
  } cases[] = {
      {"touching the carving box", 64, 128, false},
      {"beyond it", 80, 128, false},
      {"regioned", 16, 48, true},
  };
  for (const Case& k : cases) {
    CarveScope scope;
    SetBrush* cutter = Cube(k.x0, 16, 16, k.x1, 48, 48);
    cutter->setCarveVars();
    SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
    set.region_mode = k.regioned;
    b->setRegioned(k.regioned);
    SetBrush* handed = b;
    carve(&b);
    EXPECT_EQ(b, handed) << k.what;
    EXPECT_EQ(carve_in->numobjects, 0) << k.what;
    ASSERT_EQ(carve_out->numobjects, 1) << k.what;
    EXPECT_EQ(carve_out->objects.next, handed) << k.what;
    EXPECT_EQ(handed->CountFaces(), 6) << k.what;
    delete cutter;
  }

  // A carving brush without faces takes the whole brush inside.
  CarveScope scope;
  SetBrush faceless;
  faceless.setCarveVars();
  carvemin[0] = carvemin[1] = carvemin[2] = -100;
  carvemax[0] = carvemax[1] = carvemax[2] = 100;
  SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
  SetBrush* handed = b;
  carve(&b);
  EXPECT_EQ(b, handed);
  EXPECT_EQ(carve_in->numobjects, 1);
  EXPECT_EQ(carve_out->numobjects, 0);
}

// The pieces of a brush reached by only some faces of the carving brush.
TEST(Carve, ACornerOverlapKeepsTheRestOutside) {
  CarveScope scope;
  SetBrush* cutter = Cube(32, 32, 32, 96, 96, 96);
  cutter->setCarveVars();
  SetBrush* b = Cube(0, 0, 0, 64, 64, 64);
  carve(&b);
  ASSERT_EQ(carve_in->numobjects, 1);
  for (int a = 0; a < 3; a++) {
    EXPECT_EQ(b->mins[a], 32);
    EXPECT_EQ(b->maxs[a], 64);
  }
  EXPECT_EQ(carve_out->numobjects, 3);
  float outside = 0;
  for (SetBrush* p = carve_out->objects.next; p != &carve_out->objects; p = p->next) outside += Volume(p);
  EXPECT_EQ(outside, 64.0f * 64 * 64 - 32.0f * 32 * 32);
  delete cutter;
}
