// test_leakfile.cpp -- the compile tools' leak trail and portal files: what each reader keeps of good, short, cut and
// oversized files, the segment test, and the search for the portal a world brush plugs.
#include "model/leakfile.h"
#include "model/winding.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <array>
#include <string>
#include <vector>

namespace {

// Point i is (i, i + 1, -i), so a coordinate tells which point it came from.
std::string Points(int n) {
  std::string text;
  for (int i = 0; i < n; i++) text += std::to_string(i) + " " + std::to_string(i + 1) + " -" + std::to_string(i) + "\n";
  return text;
}

// The portals and nodes loaded are freed when the test ends.
struct PortalScope {
  ~PortalScope() { LeakFile_FreePortals(); }
};

TEST(LeakTrail, KeepsThePointsUpToTheFirstItemThatIsNotANumber) {
  // Parsing keeps whole points only: the 7 8 after the first point is dropped. A trail ends at
  // 2001 points however long the text is, and that is not an error.
  struct Case {
    const char* what;
    std::string text;
    int kept;
  } cases[] = {
      {"2500 points", Points(2500), 2001},
      {"a short trail", Points(3), 3},
      {"text first", "leaked here\n1 2 3\n", 0},
      {"text after two points", Points(2) + "end\n4 5 6\n", 2},
      {"a point cut short", Points(1) + "7 8", 1},
      {"exponent form and signs", "1e2 -2.5 +3\n", 1},
      {"nothing", "", 0},
      {"white space only", " \r\n\t", 0},
  };
  for (const Case& c : cases) {
    float(*points)[3];
    int n = LeakFile_ParsePoints(c.text.c_str(), &points);
    EXPECT_EQ(n, c.kept) << c.what;
    // With nothing kept there is no array, so callers must look at the count before the pointer.
    EXPECT_EQ(points == nullptr, n == 0) << c.what;
    // The exponent case keeps one point whose x is 100, not its index, so single points are left
    // out here; their values are checked below.
    if (n > 1) {
      EXPECT_EQ(points[n - 1][0], (float)(n - 1)) << c.what;
    }
    delete[] points;
  }
  float(*points)[3];
  ASSERT_EQ(LeakFile_ParsePoints("1e2 -2.5 +3", &points), 1);
  EXPECT_EQ(points[0][0], 100.0f);
  EXPECT_EQ(points[0][1], -2.5f);
  EXPECT_EQ(points[0][2], 3.0f);
  delete[] points;
}

TEST(LeakTrail, AFileLoadsOnceAndAMissingOneDoesNotOpen) {
  TempProgramDir home;
  WriteFileBytes(home.file("e1m1.pts"), Points(2500));
  WriteFileBytes(home.file("empty.lin"), "");
  ASSERT_TRUE(LeakFile_LoadPoints(home.file("e1m1.pts").c_str()));
  EXPECT_EQ(numLeakPoints, 2001);
  EXPECT_EQ(aLeakPoints[2000][1], 2001.0f);
  // An empty file still counts as loaded, and it replaces the long trail with none. A file that
  // cannot be opened returns false.
  EXPECT_TRUE(LeakFile_LoadPoints(home.file("empty.lin").c_str()));
  EXPECT_EQ(numLeakPoints, 0);
  EXPECT_EQ(aLeakPoints, nullptr);
  EXPECT_FALSE(LeakFile_LoadPoints(home.file("missing.pts").c_str()));
  EXPECT_EQ(numLeakPoints, 0);
}

// An outline of n points for a portal file: "n" then the points (i, 0, z).
std::string Outline(int n, int z = 0) {
  // The z value lets a test tell one outline from another.
  std::string text = std::to_string(n);
  for (int i = 0; i < n; i++) text += " " + std::to_string(i) + " 0 " + std::to_string(z);
  return text;
}

TEST(PortalFile, ReadsHeaderNodesAndPortalsAndHoldsBadCountsToTheText) {
  ModelLog log;
  PortalScope scope;
  // The text holds the portal count, an origin of three numbers, the node count, the node
  // outlines, and then a point and an outline for each portal. Counts are limited by the length of
  // the text, so a claim of 1000000000 portals yields 3. An outline that runs out keeps its
  // declared size of 2, and portals after it have none.
  struct Case {
    const char* what;
    std::string text;
    bool loaded;
    int portals;              // numLeakPortals
    int nodes;                // aLeakNode->count; -1: no more than the text could hold
    std::vector<int> outline;  // points of each portal's winding, -1 for none
  } cases[] = {
      {"two portals", "2\n1 2 3\n1\n" + Outline(3) + "\n5 5 5 " + Outline(4) + "\n6 6 6 " + Outline(3) + "\n", true,
       2, 1, {4, 3}},
      {"cut short in the second portal", "3\n0 0 0\n1\n" + Outline(3) + "\n5 5 5 " + Outline(4) + "\n6 6 6 2 1 1", true,
       3, 1, {4, 2, -1}},
      {"an outline over 64 points is read past", "2 0 0 0 1 0\n1 1 1 " + Outline(65) + "\n2 2 2 " + Outline(3), true, 2,
       1, {-1, 3}},
      {"an outline count over 255 ends the portals", "2 0 0 0 1 0\n1 1 1 256 1 1 1\n2 2 2 " + Outline(3), true,
       2, 1, {-1, -1}},
      {"an outline of no points", "1 0 0 0 1 0\n1 1 1 0", true, 1, 1, {0}},
      {"a portal count far beyond the text", "1000000000 0 0 0 1 " + Outline(3) + " 1 1 1 " + Outline(3), true, 3, 1,
       {3, -1, -1}},
      {"a node count far beyond the text", "1 0 0 0 2000000000 " + Outline(3) + " 1 1 1 " + Outline(3), true, 1,
       -1, {-1}},
      {"no portal", "0 0 0 0 1 0", false, 0, 0, {}},
      {"no node", "1 0 0 0 0", false, 0, 0, {}},
      {"origin cut short", "1 0 0", false, 0, 0, {}},
      {"text", "portals", false, 0, 0, {}},
      {"nothing", "", false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    // Each parse replaces the portals and nodes of the one before, so the cases can follow one
    // another; scope frees the last set.
    EXPECT_EQ(LeakFile_ParsePortals(c.text.c_str(), c.text.size()), c.loaded) << c.what;
    EXPECT_EQ(numLeakPortals, c.portals) << c.what;
    // A number takes at least a digit and a separator, so half the length is a generous limit for
    // the count.
    if (c.nodes < 0)
      EXPECT_LE(aLeakNode->count, (int)c.text.size() / 2) << c.what;
    else
      EXPECT_EQ(aLeakNode ? aLeakNode->count : 0, c.nodes) << c.what;
    // A refused text leaves no portals behind, not even those of the previous case.
    if (!c.loaded) {
      EXPECT_EQ(aLeakPortals, nullptr) << c.what;
      continue;
    }
    for (int i = 0; i < (int)c.outline.size(); i++) {
      winding_s* w = aLeakPortals[i].w;
      EXPECT_EQ(w ? w->numpoints : -1, c.outline[i]) << c.what << ", portal " << i;
    }
  }
  EXPECT_TRUE(log.has("NewWinding: MAX_POINTS_ON_WINDING 65 (max:64)"));
  // The read past an oversized outline keeps the next portal's point and outline in step.
  std::string text = "2 0 0 0 1 0\n1 1 1 " + Outline(65) + "\n7 8 9 " + Outline(3, 5);
  ASSERT_TRUE(LeakFile_ParsePortals(text.c_str(), text.size()));
  // Had the 65 points been left unread, this would be one of their coordinates instead of 7.
  EXPECT_EQ(aLeakPortals[1].point[0], 7.0f);
  EXPECT_EQ(aLeakPortals[1].w->points[2][0], 2.0f);
  EXPECT_EQ(aLeakPortals[1].w->points[2][2], 5.0f);
}

TEST(SegmentOnSegment, ComparesDirectionAndTheProjectionsOnTheFirstSegment) {
  struct Case {
    const char* what;
    // a to b is the reference and c to d is the one tested. It must be parallel, in either
    // direction, and its projection must stay between a and b. Distance to the side is ignored, so
    // a segment 32 units away passes, but one reaching x = 72 past the end at 64 fails.
    float a[3], b[3], c[3], d[3];
    bool on;
  } cases[] = {
      {"the same segment", {0, 0, 0}, {64, 0, 0}, {0, 0, 0}, {64, 0, 0}, true},
      {"the opposite direction", {0, 0, 0}, {64, 0, 0}, {64, 0, 0}, {0, 0, 0}, true},
      {"a part of it", {0, 0, 0}, {64, 0, 0}, {16, 0, 0}, {48, 0, 0}, true},
      {"parallel beside it", {0, 0, 0}, {64, 0, 0}, {8, 32, 5}, {40, 32, 5}, true},
      {"reaching past its end", {0, 0, 0}, {64, 0, 0}, {32, 0, 0}, {72, 0, 0}, false},
      {"starting before it", {0, 0, 0}, {64, 0, 0}, {-1, 0, 0}, {32, 0, 0}, false},
      {"across it", {0, 0, 0}, {64, 0, 0}, {32, -8, 0}, {32, 8, 0}, false},
      {"slightly tilted", {0, 0, 0}, {64, 0, 0}, {0, 0, 0}, {64, 0.01f, 0}, false},
      {"a point", {0, 0, 0}, {64, 0, 0}, {8, 0, 0}, {8, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SegmentOnSegment(c.a, c.b, c.c, c.d), c.on) << c.what;
}

// A portal file as the tools would write it for the portals given as outlines.
std::string PortalFile(const std::vector<std::vector<std::array<float, 3>>>& portals) {
  // One node with an outline of no points is the least header that loads, so the portals follow at
  // once.
  std::string text = std::to_string(portals.size()) + "\n0 0 0\n1\n0\n";
  for (const auto& outline : portals) {
    text += "32 32 32 " + std::to_string(outline.size());
    for (const auto& p : outline)
      text += " " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    text += "\n";
  }
  return text;
}

TEST(PlugPortal, FindsTheFirstPortalAlongAWorldBrushsEdges) {
  PickMap pm;
  pm.Box(pm.m.world, 0, 0, 0, 64, 64, 64);
  PortalScope scope;
  // The top face's own outline, turned the other way round, as a portal of the tools.
  face_s* top = nullptr;
  SetBrush* box = pm.m.world->objects.next;
  // The face list is a ring that ends at its head inside the brush. On a box a single face has a
  // normal with z above 0.5.
  for (face_s* f = box->faces.next; f != &box->faces; f = f->next)
    if (f->plane.normal[2] > 0.5f) top = f;
  ASSERT_TRUE(top && top->w);
  std::vector<std::array<float, 3>> lid;
  // Walks the outline backwards, so its edges run opposite to those of the face; the segment test
  // accepts both directions.
  for (int i = top->w->numpoints - 1; i >= 0; i--) lid.push_back({top->w->points[i][0], top->w->points[i][1], top->w->points[i][2]});
  // Two edges follow the box, but the one from (0, 0) to (64, 64) matches none of its edges, so
  // this portal must not be chosen.
  const std::vector<std::array<float, 3>> diagonal = {{0, 0, 64}, {64, 64, 64}, {0, 64, 64}};
  const std::vector<std::array<float, 3>> far = {{200, 0, 64}, {264, 0, 64}, {264, 64, 64}, {200, 64, 64}};
  struct Case {
    const char* what;
    std::vector<std::vector<std::array<float, 3>>> portals;
    // The index of the portal found, or -1 for none. An outline of no points is itself reported:
    // index 1 in the last case, although the lid comes after it.
    int plug;
  } cases[] = {
      {"the lid first", {lid, diagonal}, 0},
      {"the lid after a diagonal and a far square", {diagonal, far, lid}, 2},
      {"no portal on the box", {diagonal, far}, -1},
      {"an outline of no points ends the search", {far, {}, lid}, 1},
  };
  for (const Case& c : cases) {
    std::string text = PortalFile(c.portals);
    ASSERT_TRUE(LeakFile_ParsePortals(text.c_str(), text.size())) << c.what;
    // A value that no case expects, so the search has to write its result even when it finds
    // nothing.
    plugPortal = 99;
    FindPlugPortal(&pm.m);
    EXPECT_EQ(plugPortal, c.plug) << c.what;
  }
}

}  // namespace
