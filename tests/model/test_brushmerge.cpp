// test_brushmerge.cpp -- joining brushes face to face (point match, convexity, texture rules, the face cap, the passes
// over a map) and sealing faces that nearly meet.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/brushmerge.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The face of b whose normal is nearest to `direction`.
face_s* FaceToward(SetBrush* b, float x, float y, float z) {
  face_s* best = nullptr;
  // Lower than the dot product of any two unit vectors, so the first face is always taken and null
  // comes back only for a brush without faces. On a tie the earlier face stays.
  float bestDot = -2;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    float d = f->plane.normal[0] * x + f->plane.normal[1] * y + f->plane.normal[2] * z;
    if (d > bestDot) bestDot = d, best = f;
  }
  return best;
}

// Puts the plane through three points in place of the face facing `direction`, keeping it facing
// out of the brush; the windings follow.
void ReplacePlane(SetBrush* b, const float direction[3], const float p[3][3]) {
  // The face is looked up by its present normal, so this has to come before its points are
  // overwritten.
  face_s* f = FaceToward(b, direction[0], direction[1], direction[2]);
  float a[3], c[3], n[3];
  VectorSubtract(p[0], p[1], a);
  VectorSubtract(p[2], p[1], c);
  CrossProduct(a, c, n);
  // The normal is (p0 - p1) x (p2 - p1). Storing the points in reverse order negates it, so a
  // plane given facing inwards still ends up facing along `direction`.
  bool flip = DotProduct(n, direction) < 0;
  for (int i = 0; i < 3; i++) VectorCopy(p[flip ? 2 - i : i], f->planepts[i]);
  b->calcWindings();
}

// A prism of `sides` vertical faces round the z axis from z0 to z1, linked into the entity.
SetBrush* Prism(Entity* e, int sides, float z0, float z1) {
  SetBrush* b = new SetBrush;
  const double radius = 256;
  // Corner i lies at i / sides of a full turn. Two prisms with the same number of sides get
  // identical x and y, so stacked ones share a full face.
  auto corner = [&](int i, float z, double* out) {
    double t = 2 * 3.14159265358979323846 * i / sides;
    out[0] = (float)(radius * std::cos(t)), out[1] = (float)(radius * std::sin(t)), out[2] = z;
  };
  for (int i = 0; i < sides; i++) {
    face_s* f = NewFace();
    // (p0 - p1) x (p2 - p1) points away from the axis.
    corner(i + 1, z0, f->planepts[0]);
    corner(i, z0, f->planepts[1]);
    corner(i, z1, f->planepts[2]);
    b->addObject(f);
  }
  // The caps' point orders differ so that the same cross product gives +z for the top and -z for
  // the bottom. With them the prism has sides + 2 faces.
  const double caps[2][3][3] = {{{0, 0, z1}, {0, 1, z1}, {1, 0, z1}}, {{0, 0, z0}, {1, 0, z0}, {0, 1, z0}}};
  for (const auto& cap : caps) {
    face_s* f = NewFace();
    memcpy(f->planepts, cap, sizeof cap);
    b->addObject(f);
  }
  b->calcWindings();
  b->setParent(e);
  e->addObject(b);
  b->setDrawable();
  return b;
}

TEST(MergeBrushes, JoinsOnlyFullFacePairsWhoseUnionStaysConvex) {
  ModelLog log;
  struct Case {
    const char* what;
    float second[6];        // the second box
    bool flare;             // the second box's +y face slants out to y 96 at x 128
    const char* texture;    // the second box's first face texture, null for the same
    int sameTexture;
    bool merged;
  } cases[] = {
      {"cubes sharing a face", {64, 0, 0, 128, 64, 64}, false, nullptr, 1, true},
      {"sharing part of a face", {64, 0, 0, 128, 32, 64}, false, nullptr, 1, false},
      {"an L of two boxes", {64, 0, 0, 128, 64, 128}, false, nullptr, 1, false},
      {"a union that is not convex", {64, 0, 0, 128, 64, 64}, true, nullptr, 1, false},
      {"1.5 units apart", {65.5f, 0, 0, 129.5f, 64, 64}, false, nullptr, 1, false},
      {"another texture", {64, 0, 0, 128, 64, 64}, false, "OTHER", 1, false},
      {"another texture allowed", {64, 0, 0, 128, 64, 64}, false, "OTHER", 0, true},
  };
  for (const Case& c : cases) {
    PickMap pm;
    SetBrush* a = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
    const float* s = c.second;
    SetBrush* b = pm.Box(pm.m.world, s[0], s[1], s[2], s[3], s[4], s[5]);
    if (c.flare) {
      // The slanted plane passes through y 64 at x 64, so the shared face still matches in full.
      // Beyond it the side rises to y 96, which bends the joined +y side inwards at x 64; only the
      // convexity test can refuse this pair.
      const float up[3] = {0, 1, 0}, slant[3][3] = {{64, 64, 0}, {128, 96, 0}, {64, 64, 64}};
      ReplacePlane(b, up, slant);
    }
    if (c.texture) strcpy(b->faces.next->texdef.name, c.texture);
    // True in every row, even at 1.5 units apart, so being near is only a first filter and each
    // refusal below is the work of MergeBrushes.
    EXPECT_TRUE(BoxesNear(a, b)) << c.what;
    EXPECT_EQ(MergeBrushes(a, b, c.sameTexture, 1) != 0, c.merged) << c.what;
    // On success the first brush takes over the union and the second is left invalid; on refusal
    // both stay valid.
    EXPECT_EQ(b->IsInvalid(), c.merged) << c.what;
    if (c.merged) {
      // Two boxes have 12 faces. The shared pair goes, leaving 10, and the four coplanar pairs
      // along the sides become one face each, leaving 6.
      EXPECT_EQ(a->num_faces, 6) << c.what;
      EXPECT_EQ(a->maxs[0], 128) << c.what;
      EXPECT_FALSE(a->IsInvalid()) << c.what;
    }
  }
}

TEST(MergeBrushes, SameAttributesCompareValueContentsAndFlags) {
  struct Case {
    // Each of the three fields, differing alone on a single face, is enough to refuse the join.
    // The last row differs in all of them and still joins, because sameAttributes is 0.
    int value, contents, flags, sameAttributes;
    bool merged;
  } cases[] = {{0, 0, 0, 1, true}, {7, 0, 0, 1, false}, {0, 1, 0, 1, false}, {0, 0, 4, 1, false}, {7, 1, 4, 0, true}};
  for (const Case& c : cases) {
    PickMap pm;
    SetBrush* a = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
    SetBrush* b = pm.Box(pm.m.world, 0, 0, 64, 64, 64, 128);
    texturedef_s& td = b->faces.next->next->texdef;
    td.value = c.value, td.contents = c.contents, td.flags = c.flags;
    EXPECT_EQ(MergeBrushes(a, b, 1, c.sameAttributes) != 0, c.merged) << c.value << c.contents << c.flags;
  }
}

TEST(MergeBrushes, AUnionOfMoreThan64FacesIsRefusedWithAReport) {
  struct Case {
    int sides;
    // The cap counts faces before coplanar ones are joined. With 31 sides that is 33 + 33 - 2 =
    // 64, which just fits; with 32 it is 34 + 34 - 2 = 66, which is refused.
    bool merged;
  } cases[] = {{31, true}, {32, false}};
  for (const Case& c : cases) {
    ModelLog log;
    PickMap pm;
    SetBrush* lower = Prism(pm.m.world, c.sides, 0, 64);
    SetBrush* upper = Prism(pm.m.world, c.sides, 64, 128);
    ASSERT_EQ(lower->num_faces, c.sides + 2);
    ASSERT_FALSE(lower->IsInvalid() || upper->IsInvalid());
    EXPECT_EQ(MergeBrushes(lower, upper, 1, 1) != 0, c.merged) << c.sides;
    // The same number either way: a refused brush is untouched, and in a joined one each pair of
    // coplanar sides has become a single face.
    EXPECT_EQ(lower->num_faces, c.sides + 2) << c.sides;
    EXPECT_EQ(upper->IsInvalid(), c.merged) << c.sides;
    EXPECT_EQ(log.has("Merge Brushes: the joined brush would have 66 faces, more than 64; the two brushes stay apart"),
              !c.merged)
        << c.sides;
  }
}

TEST(MergeMapBrushes, PassesUntilNothingJoinsAndKeepsToTheSelection) {
  struct Case {
    const char* what;
    bool selectedOnly;
    bool selectThird;
    int brushesAfter;
  } cases[] = {
      {"every brush", false, false, 1},
      {"selected only, third unselected", true, false, 2},
      {"selected only, all selected", true, true, 1},
  };
  for (const Case& c : cases) {
    PickMap pm;
    SetBrush* row[3] = {pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64), pm.Box(pm.m.world, 64, 0, 0, 128, 64, 64),
                        pm.Box(pm.m.world, 128, 0, 0, 192, 64, 64)};
    // The first two are selected in every row. The first row shows that the selection has no
    // effect when selectedOnly is false.
    row[0]->setSelected(true);
    row[1]->setSelected(true);
    row[2]->setSelected(c.selectThird);
    int merges = MergeMapBrushes(&pm.m, c.selectedOnly, 1, 1);
    EXPECT_EQ(pm.m.numBrushes(), c.brushesAfter) << c.what;
    // Each merge takes one brush out of the map, so three boxes ending as one count as 2 merges.
    // The second of them joins the result of the first to the remaining box.
    EXPECT_EQ(merges, 3 - c.brushesAfter) << c.what;
    EXPECT_EQ(pm.m.modified, 1) << c.what;
  }
  // A gap of 36 units leaves nothing to join, and a run without merges must not mark the map as
  // modified.
  PickMap apart;
  apart.Box(apart.m.world, 0, 0, 0, 64, 64, 64);
  apart.Box(apart.m.world, 100, 0, 0, 164, 64, 64);
  EXPECT_EQ(MergeMapBrushes(&apart.m, false, 1, 1), 0);
  EXPECT_EQ(apart.m.numBrushes(), 2);
  EXPECT_EQ(apart.m.modified, 0);
}

// Box b2 from x 64 to 128 beside box b1 from 0 to 64, its -x face turned about the vertical line
// through (64 + off, 0) so that its normal differs from the opposite one by e.
struct NearMiss {
  NearMiss(double e, float off) {
    b1 = pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
    b2 = pm.Box(pm.m.world, 64, 0, 0, 128, 64, 64);
    // Two unit normals an angle t apart differ by a vector of length 2 sin(t / 2), so this t makes
    // the difference exactly e. For e 0.03 and off 0.4 the turned face runs from x 64.4 at y 0 to
    // about 62.48 at y 64.
    double t = 2 * std::asin(e / 2);
    float x = 64 + off, c = (float)std::cos(t), s = (float)std::sin(t);
    const float back[3] = {-1, 0, 0};
    const float plane[3][3] = {{x, 0, 0}, {x - 64 * s, 64 * c, 0}, {x, 0, 64}};
    ReplacePlane(b2, back, plane);
    // Looked up after the turn. The tilt is small enough that the turned face is still the one
    // nearest to -x.
    f1 = FaceToward(b1, 1, 0, 0);
    f2 = FaceToward(b2, -1, 0, 0);
  }
  PickMap pm;
  SetBrush *b1, *b2;
  face_s *f1, *f2;
};

TEST(CompareFaces, SealsNearlyOppositeFacesWithinTheTolerances) {
  struct Case {
    const char* what;
    double e;
    float off;
    std::vector<int> answers;  // none: automatic
    // `finished` is the return value and is false only after a cancel; a pair left alone, or
    // refused with no, still counts as finished.
    bool sealed, finished;
    size_t asked;
  } cases[] = {
      {"tilted by 0.03, 0.4 off", 0.03, 0.4f, {}, true, true, 0},
      {"tilted by 0.06", 0.06, 0.4f, {}, false, true, 0},
      {"exactly opposite", 0, 0, {}, false, true, 0},
      {"exactly opposite, asking", 0, 0, {PROMPT_IDYES}, false, true, 0},
      {"1.2 off", 0.03, 1.2f, {}, false, true, 0},
      {"asked, yes", 0.03, 0.4f, {PROMPT_IDYES}, true, true, 1},
      {"asked, no", 0.03, 0.4f, {PROMPT_IDNO}, false, true, 1},
      {"asked, cancel", 0.03, 0.4f, {PROMPT_IDCANCEL}, false, false, 1},
  };
  for (const Case& c : cases) {
    NearMiss n(c.e, c.off);
    n.b1->setSelected(false);
    ScriptedPrompts prompts(c.answers, PROMPT_IDNO);
    bool automatic = c.answers.empty();
    EXPECT_EQ(CompareFaces(n.b1, n.b2, automatic), c.finished) << c.what;
    ASSERT_EQ(prompts.boxes.size(), c.asked) << c.what;
    if (c.asked) {
      EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Leak Search") << c.what;
      // rfind with position 0 can match only at the start, so this checks how the text begins. The
      // number shown is the length of the difference between the normals, the e of the row.
      EXPECT_EQ(prompts.boxes[0].text.rfind("Confirm merging brush faces:\nNormal Epsilon 0.0300", 0), 0u) << c.what;
      EXPECT_FALSE(n.b1->IsSelected()) << c.what;
    }
    face_s* f2 = FaceToward(n.b2, -1, 0, 0);
    // Sealing gives the second face the first one's plane turned round: normal x 1 and distance 64
    // become -1 and -64. The values are copied, not approximated, hence the plain ==.
    bool exact = f2->plane.normal[0] == -n.f1->plane.normal[0] && f2->plane.dist == -n.f1->plane.dist;
    // With e 0 the planes are opposite from the start, so `exact` would be true although nothing
    // was sealed.
    if (c.e != 0) {
      EXPECT_EQ(exact, c.sealed) << c.what;
    }
    if (c.sealed) {
      EXPECT_FLOAT_EQ(n.b2->mins[0], 64) << c.what;
    }
  }
}

TEST(SealMapLeaks, SealsEveryPairOfTheMapAndMarksItModified) {
  NearMiss n(0.03, 0.4f);
  // Cleared so that the 1 checked below can only come from the sealing.
  n.pm.m.modified = 0;
  int sealed;
  EXPECT_TRUE(SealMapLeaks(&n.pm.m, 1, &sealed));
  EXPECT_EQ(sealed, 1);
  EXPECT_EQ(n.pm.m.modified, 1);
  // The first run left the pair exactly opposite, so a second one finds nothing to seal and still
  // returns true.
  EXPECT_TRUE(SealMapLeaks(&n.pm.m, 1, &sealed));
  EXPECT_EQ(sealed, 0);
}

}  // namespace
