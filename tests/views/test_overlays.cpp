// test_overlays.cpp -- the 3D view's overlay geometry (portal area, size and plane), the
// orientation control's arithmetic and hit areas, and the sky-box name rules over a folder.
#include "views/orientation.h"
#include "views/portalgeom.h"
#include "views/skyname.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include "testsupport.h"
#include "tgafixture.h"
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

// Checks the pure helper functions behind the 3D view's overlays against tables of cases, with no
// window or drawing context. Each test lists inputs beside expected results and runs them through
// one loop that names the failing row. Windings are built by a small helper and owned by a smart
// pointer that releases them with FreeWinding. The sky folder tests write real files into a
// temporary directory made anew for each test, while the remaining sky tests work on strings
// alone.
struct WindingDeleter {
  void operator()(winding_s* w) const { FreeWinding(w); }
};
using WindingPtr = std::unique_ptr<winding_s, WindingDeleter>;

// Builds a winding from literal points. Values go into each point's row from index 0 with no bound
// check, so an inner list must not be longer than that row; the cases here give three coordinates
// each.
WindingPtr Make(std::initializer_list<std::initializer_list<float>> points) {
  winding_s* w = NewWinding((int)points.size());
  // The count is set by hand, so the cases do not depend on NewWinding doing it.
  w->numpoints = (int)points.size();
  int i = 0;
  for (const auto& p : points) {
    int k = 0;
    for (float v : p) w->points[i][k++] = v;
    i++;
  }
  return WindingPtr(w);
}

}  // namespace

// The size flag does not follow the area: the 4096 wall is not large, while the slanted one of
// about 2172 is. Lowering that one's height from 48 to 47.9 is enough to lose the flag. The
// pentagon's 2000 is a 40 x 40 square (1600) plus a triangle of base 40 and height 20 (400).
TEST(PortalGeometry, AreaAndSize) {
  const struct {
    const char* what;
    WindingPtr w;
    float area;
    bool large;
  } cases[] = {
      {"two points", Make({{0, 0, 0}, {64, 0, 0}}), 0, false},
      {"triangle 10 x 10", Make({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}), 50, false},
      {"wall 64 x 64 in y = 0", Make({{0, 0, 0}, {0, 0, 64}, {64, 0, 64}, {64, 0, 0}}), 4096, false},
      {"slanted 32 x 32 x 48", Make({{0, 0, 0}, {32, 32, 0}, {32, 32, 48}, {0, 0, 48}}), 48 * 32 * std::sqrt(2.0f), true},
      {"just short in z", Make({{0, 0, 0}, {32, 32, 0}, {32, 32, 47.9f}, {0, 0, 47.9f}}), 47.9f * 32 * std::sqrt(2.0f), false},
      {"pentagon in a plane", Make({{0, 0, 0}, {0, 40, 0}, {20, 60, 0}, {40, 40, 0}, {40, 0, 0}}), 2000, false},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(CalcWindingArea(c.w.get()), c.area, 0.01f) << c.what;
    EXPECT_EQ(CheckPortalSize(c.w.get()), c.large) << c.what;
  }
  EXPECT_EQ(CalcWindingArea(nullptr), 0);
  EXPECT_FALSE(CheckPortalSize(nullptr));
}

TEST(PortalGeometry, PlaneFromWinding) {
  const struct {
    WindingPtr w;
    float normal[3], dist;
  } cases[] = {
      // (p0 - p1) x (p2 - p1): this floor's points give an upward normal.
      {Make({{0, 0, 8}, {64, 0, 8}, {64, 64, 8}}), {0, 0, -1}, -8},
      {Make({{0, 0, 8}, {0, 64, 8}, {64, 64, 8}}), {0, 0, 1}, 8},
      {Make({{16, 0, 0}, {16, 0, 64}, {16, 64, 64}, {16, 64, 0}}), {1, 0, 0}, 16},
  };
  for (const auto& c : cases) {
    plane_s p;
    // First row traced: p0 - p1 = (-64, 0, 0) and p2 - p1 = (0, 64, 0), whose cross product points
    // along -z. The distance is a point dotted with that normal, 8 * -1 = -8, so reversing the
    // winding flips both signs.
    PlaneFromWinding(c.w.get(), &p);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(p.normal[k], c.normal[k], 1e-6f);
    EXPECT_NEAR(p.dist, c.dist, 1e-4f);
  }
}

TEST(OrientationControl, FieldOfViewStrip) {
  const struct {
    int y, gl, soft;
  } cases[] = {{-3, 16, 16}, {15, 16, 16}, {16, 16, 16}, {27, 16, 24}, {60, 60, 90},
               {104, 118, 178}, {105, 120, 180}, {400, 120, 180}};
  for (const auto& c : cases) {
    // The expected values fit (y - 15) * 4 / 3, truncated and held to 16..120, for the first mode,
    // and (y - 15) * 2, held to 16..180, for the other. At y = 104 that is 118 and 178.
    EXPECT_EQ(OrientationFov(c.y, true), c.gl) << c.y;
    EXPECT_EQ(OrientationFov(c.y, false), c.soft) << c.y;
  }
}

TEST(OrientationControl, DialAnglesSnapToSteps) {
  const int W = 400;  // the dial's centre is (375, 25); screen y grows downwards
  const struct {
    int dx, dy, steps;
    double yaw, pitch;
  } cases[] = {
      {20, 0, 16, 0, 0},        {0, -20, 16, 90, 90},     {-20, 0, 16, 180, 180},
      {0, 20, 16, 270, 270},    {20, -11, 8, 45, 45},     // 28.8 degrees to the nearer 45
      {20, -7, 8, 0, 0},        // 19.3 down to 0
      {20, 4, 8, 360, 360},     // -11.3 wraps to 348.7: the nearest step is a whole turn
      {20, -12, 360, 30, 31},   // 30.96: yaw truncates first, pitch keeps the fraction
      {20, -12, 0, 30, 31},     // no steps a turn: one degree a step, never a division by 0
  };
  for (const auto& c : cases) {
    // The offsets are taken from the dial's centre, so dy = -20 lands at y = 5, above the centre,
    // and must read as 90 degrees.
    int x = W - 25 + c.dx, y = 25 + c.dy;
    EXPECT_DOUBLE_EQ(OrientationYaw(x, y, W, c.steps), c.yaw) << c.dx << "," << c.dy << " / " << c.steps;
    EXPECT_DOUBLE_EQ(OrientationPitch(x, y, W, c.steps), c.pitch) << c.dx << "," << c.dy << " / " << c.steps;
  }
  // Unlike the dial, which may return 360, the shown angle folds a whole turn to 0 and a negative
  // angle to its positive equal. 3.1415926 falls just short of pi and must still show 180, not
  // 179.
  const struct {
    float radians;
    int shown;
  } shown[] = {{0, 0}, {6.2831853f, 0}, {3.1415926f, 180}, {-1.5707963f, 270}, {0.7853982f, 45}};
  for (const auto& c : shown) EXPECT_EQ(OrientationShownDegrees(c.radians), c.shown) << c.radians;
}

TEST(OrientationControl, WhereAPressLands) {
  const int W = 400;
  const struct {
    int x, y, hit;
  } cases[] = {
      {350, 10, ORIENT_DIAL},   {405, 55, ORIENT_DIAL},  {344, 10, ORIENT_NONE},  {406, 10, ORIENT_NONE},
      {375, 25, ORIENT_CENTRE}, {376, 26, ORIENT_CENTRE}, {377, 25, ORIENT_DIAL},
      {380, 56, ORIENT_STRIP},  {371, 104, ORIENT_STRIP}, {370, 80, ORIENT_NONE}, {394, 80, ORIENT_STRIP},
      {395, 80, ORIENT_NONE},   {380, 105, ORIENT_NONE},
  };
  // The rows sit on both sides of the borders: x = 405 is still the dial although it lies past the
  // width of 400, and 406 is not. The strip takes over at y = 56, just below the dial's last row
  // of 55.
  for (const auto& c : cases) EXPECT_EQ(OrientationHit(c.x, c.y, W), c.hit) << c.x << "," << c.y;
  // OrientationHit gives the centre for this same point, so the dial's areas must win over the
  // strip where they overlap.
  EXPECT_TRUE(OrientationInStrip(375, 25, W));  // the strip runs under the dial's square
  EXPECT_FALSE(OrientationInStrip(380, 5, W));
}

// A folder of sky files, removed with the scope.
class SkyFolder : public ::testing::Test {
protected:
  std::string file(const std::string& name) { return home.file(name); }
  // Every file gets the same TGA bytes whatever its extension; the lookups tested here depend on
  // names only.
  void Put(const std::string& name) { WriteFileBytes(file(name), SolidTga(2, 2, 255, 255, 255)); }
  void SetUp() override {
    for (const char* name : {"unit1_up.tga", "unit1_dn.tga", "unit1_bk.tga", "city_up.pcx", "a_bk.tga",
                             "bbk.png", "bk.tga", "_bk.tga"})
      Put(name);
  }
  std::string folder() { return home.dir(); }
  TempProgramDir home;
};

TEST_F(SkyFolder, FaceFilesByNamePattern) {
  const struct {
    const char *name, *suffix, *found;
  } cases[] = {
      {"unit1", "up", "unit1_up.tga"},    // any characters between the name and the suffix
      {"unit1_", "up", "unit1_up.tga"},
      {"unit1", "dn", "unit1_dn.tga"},
      {"unit1", "rt", nullptr},
      {"city", "up", "city_up.pcx"},      // found by the pattern; loading then refuses it
      {"nothing", "bk", nullptr},
  };
  for (const auto& c : cases) {
    std::string path, pattern;
    bool found = SkyFaceFile(folder().c_str(), c.name, c.suffix, &path, &pattern);
    // The pattern is checked for misses too, because it is what the message about missing faces
    // quotes.
    EXPECT_EQ(pattern, folder() + "/" + c.name + "*" + c.suffix + ".*");
    EXPECT_EQ(found, c.found != nullptr) << c.name << " " << c.suffix;
    if (c.found) {
      EXPECT_EQ(path, folder() + "/" + c.found);
    }
  }
}

TEST_F(SkyFolder, ListedNames) {
  // A name is listed for its bk file, less the suffix and an underscore before it: a_bk gives a,
  // bbk gives b. The city sky has only an up face and stays out, and a name left empty is dropped.
  // The comparison also fixes the order.
  std::vector<std::string> names = SkyListNames(folder().c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "unit1"}));  // not bk.tga, nor _bk.tga
  EXPECT_TRUE(SkyListNames(home.file("missing").c_str()).empty());
}

// Missing faces are told once per sky, and never for the name a map without a sky falls back on.
TEST(SkyName, MissingFacesAreToldOnce) {
  const std::vector<std::string> none, two = {"f/city*up.*", "f/city*dn.*"}, other = {"f/town*up.*"};
  const struct {
    bool named;
    const std::vector<std::string>* missing;
    const char* told;
  } steps[] = {
      {false, &two, ""},
      {true, &two, "skybox: not found: f/city*up.* f/city*dn.*"},
      {true, &two, ""},
      {true, &other, "skybox: not found: f/town*up.*"},
      {true, &none, ""},
      {true, &other, "skybox: not found: f/town*up.*"},
  };
  // The memory of what was last told is carried from step to step, so the order of the rows
  // matters. The unnamed first step must not mark the city faces as told, or the second would be
  // silent. The step with nothing missing clears the memory, which is why town is told again at
  // the end.
  std::string last;
  for (const auto& s : steps) EXPECT_EQ(SkyMissingLine(s.named, *s.missing, &last), s.told);
}

TEST(SkyName, ChosenNameAndRefusals) {
  // These strings must outlive the table, which keeps pointers into them. They sit on either side
  // of the length limit: 63 characters pass, 64 are refused.
  const std::string tooLong(64, 'a'), longest(63, 'a');
  const struct {
    bool automatic;
    const char *mapSky, *setting, *chosen;
  } cases[] = {
      {true, "city", "default", "city"},   {true, "", "default", "unit1_"},
      {true, nullptr, "default", "unit1_"}, {false, "city", "default", "default"},
      {true, longest.c_str(), "x", longest.c_str()},
      {true, tooLong.c_str(), "x", nullptr}, {true, "../secret", "x", nullptr},
      {true, "sub/name", "x", nullptr},    {true, "sub\\name", "x", nullptr},
      {true, "c:name", "x", nullptr},      {true, "*", "x", nullptr},
      {true, "na?e", "x", nullptr},        {false, "city", "..", nullptr},
  };
  for (const auto& c : cases) {
    std::string name = "unchanged", why;
    // With automatic on, the map's sky wins, and an empty or null one falls back to unit1_ under
    // the default setting. With it off, the setting is used as it stands. The refusal rules cover
    // both sources, as the last row's ".." setting shows.
    bool ok = SkyChooseName(c.automatic, c.mapSky, c.setting, &name, &why);
    EXPECT_EQ(ok, c.chosen != nullptr) << (c.mapSky ? c.mapSky : "(none)");
    if (c.chosen)
      EXPECT_EQ(name, c.chosen);
    else
      EXPECT_NE(why.find("refused"), std::string::npos);
  }
}
