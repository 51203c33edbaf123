// test_brushdrag.cpp -- drag handles of a brush: face, multi-face, vertex, edge and shear drags on a 64-unit cube, and
// the brushes of point entities that have none.
#include "core/settings.h"
#include "model/brushdrag.h"
#include "model/ent.h"
#include "model/setbrush.h"
#include "model/winding.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The settings the drags read, reset to their defaults for a test and restored after it; the
// drag lists are emptied both times.
class DragSettings {
public:
  // The initializer list copies the settings before the body overwrites them, so the destructor
  // can put back what the test found. The values set here fix numbers used below: the pick radius
  // is select_delta / scale, 4 / 1 = 4 world units, unless a test changes either.
  DragSettings()
      : select_delta_(set.select_delta), scale_(set.scale), face_drag_(set.face_drag),
        normal_eps_(set.multi_face_normal_eps), distance_eps_(set.multi_face_distance_eps),
        mode_(set.vertex_select_mode), sensitivity_(set.vertex_drag_sensitivity),
        gridsize_(set.gridsize) {
    set.select_delta = 4, set.scale = 1, set.face_drag = 0;
    set.multi_face_normal_eps = 0.1f, set.multi_face_distance_eps = 2;
    set.vertex_select_mode = 2, set.vertex_drag_sensitivity = 32, set.gridsize = 8;
    ClearLists();
  }
  // Clearing the lists after the settings are restored keeps pointers into a test's deleted
  // brushes from reaching the next test.
  ~DragSettings() {
    set.select_delta = select_delta_, set.scale = scale_, set.face_drag = face_drag_;
    set.multi_face_normal_eps = normal_eps_, set.multi_face_distance_eps = distance_eps_;
    set.vertex_select_mode = mode_, set.vertex_drag_sensitivity = sensitivity_;
    set.gridsize = gridsize_;
    ClearLists();
  }
  // Setting the count to zero is enough for controlpoints, whose old entries are then out of
  // range. mcontrolpoints and bestface are pointers themselves, so they have to be nulled.
  static void ClearLists() {
    numcontrolpoints = 0;
    mcontrolpoints = nullptr;
    multicontrolpoints = maxmulticontrolpoints = 0;
    bestface = nullptr;
  }

private:
  int select_delta_;
  float scale_, face_drag_, normal_eps_, distance_eps_;
  int mode_, sensitivity_, gridsize_;
};

// A caller's array for a drag over several brushes.
class MultiList {
public:
  // The vector gets its full size here and never grows, so the address handed to mcontrolpoints
  // stays valid for the object's life. The globals describe one list at a time: a second MultiList
  // would take them over, and its destructor would leave the first one disconnected.
  explicit MultiList(int capacity) : points_(capacity) {
    mcontrolpoints = points_.data();
    multicontrolpoints = 0;
    maxmulticontrolpoints = capacity;
  }
  // This body runs before points_ is destroyed, so the global never points at freed memory.
  ~MultiList() {
    mcontrolpoints = nullptr;
    multicontrolpoints = maxmulticontrolpoints = 0;
  }

private:
  std::vector<double*> points_;
};

// The caller owns the brush and deletes it. The tests rely on its corners lying at 0 and 64 on
// each axis, with outward axis normals.
SetBrush* Cube() { return BoxBrush(0, 0, 0, 64, 64, 64); }

// The face list is a ring with b->faces as its head, which is not a face itself. The copy keeps
// list order, which several tests need because the drags add faces in that order.
std::vector<face_s*> Faces(SetBrush* b) {
  std::vector<face_s*> list;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) list.push_back(f);
  return list;
}

// The comparison is exact, which suits the axis normals of an unchanged cube. A face tilted by a
// drag is no longer found, and a zero normal finds nothing, which the Z drag table uses to mean no
// face.
face_s* FaceWithNormal(SetBrush* b, float x, float y, float z) {
  for (face_s* f : Faces(b))
    if (f->plane.normal[0] == x && f->plane.normal[1] == y && f->plane.normal[2] == z) return f;
  return nullptr;
}

// The face and plane-point slot a control pointer addresses, or null.
face_s* FaceOfPointer(SetBrush* b, const double* p, int* slot = nullptr) {
  // Addresses are compared, not coordinates: three faces of the cube hold the same corner, so
  // equal values could not tell which face a pointer would change.
  for (face_s* f : Faces(b))
    for (int i = 0; i < 3; i++)
      if (p == f->planepts[i]) {
        if (slot) *slot = i;
        return f;
      }
  return nullptr;
}

template <class T> bool Same(const T* a, float x, float y, float z) {
  return std::fabs(a[0] - x) < 0.01f && std::fabs(a[1] - y) < 0.01f && std::fabs(a[2] - z) < 0.01f;
}

// This reads the windings, not the plane points, so after a drag it sees the new shape only once
// calcWindings has run. Faces without a winding are skipped.
bool HasCorner(SetBrush* b, float x, float y, float z) {
  for (face_s* f : Faces(b))
    if (f->w)
      for (int i = 0; i < f->w->numpoints; i++)
        if (Same(f->w->points[i], x, y, z)) return true;
  return false;
}

// Index of a point in a face's winding, or -1.
int WindingIndex(face_s* f, const double* p) {
  // The face must have a winding, and the index refers to the winding as it stands, so ask before
  // calcWindings rebuilds it.
  for (int i = 0; i < f->w->numpoints; i++)
    if (Same(f->w->points[i], p[0], p[1], p[2])) return i;
  return -1;
}

// The pointers lead straight into the faces' plane points, so this edits the brush. Planes,
// windings and bounds stay as they were until calcWindings. It covers controlpoints alone; drags
// that use the caller's list move mcontrolpoints themselves.
void MoveControlPoints(float dx, float dy, float dz) {
  for (int i = 0; i < numcontrolpoints; i++) {
    controlpoints[i][0] += dx;
    controlpoints[i][1] += dy;
    controlpoints[i][2] += dz;
  }
}

}  // namespace

// ==========================================================================
// Point-entity brushes
// ==========================================================================

TEST(BrushDrag, PointEntityBrushHasNoHandles) {
  DragSettings settings;
  SetBrush* b = Cube();
  EXPECT_TRUE(b->checkModifiable()) << "a brush without a parent";
  Entity brushEntity;
  brushEntity.setModifiable(true);
  b->parent = &brushEntity;
  EXPECT_TRUE(b->checkModifiable());

  Entity point;
  point.setModifiable(false);
  b->parent = &point;
  // A current face is set because vertexClicked also fails without one; the refusal below must
  // come from the parent.
  b->current_face = FaceWithNormal(b, 0, 0, 1);
  EXPECT_FALSE(b->checkModifiable());

  float beyondX[3] = {80, 32, 32}, above[3] = {32, 32, 100};
  // The 5 is just a marker with no pointers behind it. It shows which calls empty the list and
  // which return without touching it.
  numcontrolpoints = 5;
  b->getXYdragface(beyondX, 0);
  EXPECT_EQ(numcontrolpoints, 0) << "the face drag empties the list always";
  numcontrolpoints = 5;
  b->getZdragface(above, 0);
  EXPECT_EQ(numcontrolpoints, 5) << "the Z drag keeps the list";
  b->getXYShearPoints(beyondX, 0);
  EXPECT_EQ(numcontrolpoints, 5) << "the shear keeps the list";
  b->getShearPoints(FaceWithNormal(b, 1, 0, 0));
  EXPECT_EQ(numcontrolpoints, 5);

  float corner[3] = {64, 64, 64}, edgeEnd[3] = {64, 64, 0};
  EXPECT_FALSE(b->vertexClicked(corner, 0));
  EXPECT_FALSE(b->checkEdgeDragFaces(corner, edgeEnd));
  EXPECT_FALSE(b->checkXYEdgeDragFaces(corner, 0));
  // Starting from a real face shows that the call writes null itself. On an ordinary cube this
  // cursor is 16 in front of +x.
  face_s* face = FaceWithNormal(b, 1, 0, 0);
  EXPECT_EQ(b->checkXYmultidragfaces(beyondX, 0, &face), 99999);
  EXPECT_EQ(face, nullptr);

  // There is ample room, so a count of zero means that the calls refused and not that the list was
  // full.
  MultiList multi(16);
  b->getEdgeDragFaces(corner, edgeEnd);
  b->getXYEdgeDragFaces(corner, 0);
  // The +x face of an equal cube is parallel to this brush's own, so without the parent's refusal
  // it would match and add three pointers.
  SetBrush* other = Cube();
  b->getXYmultidragfaces(FaceWithNormal(other, 1, 0, 0), 0);
  EXPECT_EQ(multicontrolpoints, 0);
  delete other;
  // The entity is a local that never took the brush into its list, so the link is cut before the
  // brush is deleted.
  b->parent = nullptr;
  delete b;
}

// ==========================================================================
// Face drags
// ==========================================================================

TEST(BrushDrag, FaceDragTakesTheFacesSeenEdgeOnInFrontOfTheCursor) {
  DragSettings settings;
  struct {
    int type;
    float pos[3];
    float face_drag;
    std::vector<std::vector<float>> normals;  // the faces added, in list order
  } cases[] = {
      {0, {80, 32, 0}, 0, {{1, 0, 0}}},       // top view: only +x; the +-z faces are not edge-on
      {0, {80, 32, 500}, 0, {{1, 0, 0}}},     // the depth coordinate plays no part
      {0, {80, 80, 32}, 0, {{1, 0, 0}, {0, 1, 0}}},
      {0, {32, 32, 32}, 0, {}},               // inside: nothing in front
      {1, {0, 32, 80}, 0, {{0, 0, 1}}},       // side view: y across, z up
      {2, {-20, 0, 32}, 0, {{-1, 0, 0}}},     // front view: x across, z up
      {0, {32, 32, 80}, 1, {{0, 0, 1}}},      // face_drag 1 takes faces facing the viewer too
  };
  for (auto& c : cases) {
    // Set anew for each row, since the last row raises it to 1. There the cursor at z 80 is 16
    // above the top face, which looks straight at the viewer and is skipped at 0.
    set.face_drag = c.face_drag;
    SetBrush* b = Cube();
    b->current_face = nullptr;
    b->getXYdragface(c.pos, c.type);
    // The expected faces are gathered by walking the brush, not the table, because the pointers
    // come in the brush's list order whatever order the row names its normals in.
    std::vector<face_s*> expected;
    for (face_s* f : Faces(b))
      for (auto& n : c.normals)
        if (f->plane.normal[0] == n[0] && f->plane.normal[1] == n[1] && f->plane.normal[2] == n[2])
          expected.push_back(f);
    ASSERT_EQ(numcontrolpoints, 3 * (int)expected.size()) << "view " << c.type << " at " << c.pos[0];
    for (size_t i = 0; i < expected.size(); i++)
      for (int k = 0; k < 3; k++) EXPECT_EQ(controlpoints[3 * i + k], expected[i]->planepts[k]);
    // The last face added becomes the current one; with none added, the null set above remains.
    EXPECT_EQ(b->current_face, expected.empty() ? nullptr : expected.back());
    delete b;
  }
}

// The depth axis is z in view 0, x in view 1 and y in view 2, and the other two coordinates are
// ignored: (500, -9, -1) lies far off the cube sideways, yet takes the bottom face because z is
// below 0.
TEST(BrushDrag, ZDragTakesTheFacesAlongTheDepthAxis) {
  DragSettings settings;
  struct {
    int type;
    float pos[3];
    float normal[3];  // zero: none
  } cases[] = {
      {0, {32, 32, 100}, {0, 0, 1}},
      {0, {500, -9, -1}, {0, 0, -1}},
      {0, {32, 32, 32}, {0, 0, 0}},
      {1, {70, 0, 0}, {1, 0, 0}},
      {2, {0, -5, 0}, {0, -1, 0}},
  };
  for (auto& c : cases) {
    SetBrush* b = Cube();
    // A leftover count shows that an ordinary brush has its list emptied even when no face
    // qualifies, unlike the brush of a point entity.
    numcontrolpoints = 7;
    b->getZdragface(c.pos, c.type);
    face_s* f = FaceWithNormal(b, c.normal[0], c.normal[1], c.normal[2]);
    ASSERT_EQ(numcontrolpoints, f ? 3 : 0) << "view " << c.type;
    if (f) {
      EXPECT_EQ(controlpoints[0], f->planepts[0]);
      EXPECT_EQ(controlpoints[2], f->planepts[2]);
      EXPECT_EQ(b->current_face, f);
    }
    delete b;
  }
}

TEST(BrushDrag, MultiFaceDragFindsTheNearestFaceAndItsParallels) {
  DragSettings settings;
  SetBrush* b = Cube();
  face_s* face = nullptr;
  float pos[3] = {80, 32, 0};
  // The result is the distance from the cursor to the face's plane: 80 - 64 = 16.
  EXPECT_FLOAT_EQ(b->checkXYmultidragfaces(pos, 0, &face), 16);
  EXPECT_EQ(face, FaceWithNormal(b, 1, 0, 0));

  // A tie between +x and +y: the later face in the list wins.
  float corner[3] = {80, 80, 0};
  // Both planes are 16 away. The expected winner is found by walking the list, so the test does
  // not depend on the order in which the cube's faces were built.
  b->checkXYmultidragfaces(corner, 0, &face);
  face_s* later = nullptr;
  for (face_s* f : Faces(b))
    if (f == FaceWithNormal(b, 1, 0, 0) || f == FaceWithNormal(b, 0, 1, 0)) later = f;
  EXPECT_EQ(face, later);

  float inside[3] = {32, 32, 32};
  // 99999 is the answer for no face in front, and the face left from the call before is replaced
  // by null.
  EXPECT_EQ(b->checkXYmultidragfaces(inside, 0, &face), 99999);
  EXPECT_EQ(face, nullptr);

  // Parallel faces over several brushes: normal within the squared tolerance, distance only
  // when asked.
  SetBrush* distant = BoxBrush(128, 0, 0, 192, 64, 64);
  face_s* ref = FaceWithNormal(b, 1, 0, 0);
  struct {
    int useDist;
    float distance_eps;
    int capacity;
    int added;
  } cases[] = {{0, 2, 16, 3}, {1, 2, 16, 0}, {1, 200, 16, 3}, {0, 2, 2, 2}};
  // The two +x planes lie at 64 and 192, 128 apart: a tolerance of 2 refuses them when distance
  // counts, and 200 accepts them. The last row has room for two pointers, so the third plane point
  // is left out and nothing is written past the array.
  for (auto& c : cases) {
    set.multi_face_distance_eps = c.distance_eps;
    MultiList multi(c.capacity);
    distant->current_face = nullptr;
    distant->getXYmultidragfaces(ref, c.useDist);
    ASSERT_EQ(multicontrolpoints, c.added) << "useDist " << c.useDist;
    face_s* parallel = FaceWithNormal(distant, 1, 0, 0);
    if (c.added) {
      EXPECT_EQ(distant->current_face, parallel);
      for (int k = 0; k < c.added; k++) EXPECT_EQ(mcontrolpoints[k], parallel->planepts[k]);
    }
  }
  delete distant;
  delete b;
}

// ==========================================================================
// Vertex search and drag
// ==========================================================================

TEST(BrushDrag, VertexClickedWithinThePickRadius) {
  DragSettings settings;
  // The radius is 4 / 2 = 2, and the limit itself still hits: (66, 64) is exactly 2 away. The
  // distance is measured in a straight line, so (65.5, 65.5), 1.5 off on both axes and about 2.12
  // away, misses.
  set.select_delta = 4, set.scale = 2;  // radius 2 world units
  SetBrush* b = Cube();
  face_s* top = FaceWithNormal(b, 0, 0, 1);
  struct {
    float x, y;
    bool hit;
  } cases[] = {{66.5f, 64, false}, {66, 64, true}, {64, 62, true}, {65.5f, 65.5f, false}};
  for (auto& c : cases) {
    b->current_face = top;
    // The depth of -300 must not matter in the top view.
    float pos[3] = {c.x, c.y, -300};
    EXPECT_EQ(b->vertexClicked(pos, 0), c.hit) << c.x << " " << c.y;
    if (c.hit) {
      // bestface is set only when the corner had to be looked for on other faces, so null together
      // with a hit means the current face.
      EXPECT_EQ(bestface, nullptr) << "found on the current face";
    } else {
      EXPECT_EQ(bestd, 99999);
    }
  }
  b->current_face = nullptr;
  float corner[3] = {64, 64, 0};
  EXPECT_FALSE(b->vertexClicked(corner, 0)) << "no current face";
  delete b;
}

TEST(BrushDrag, VertexOnAnotherFacePrefersTheFaceTurnedToTheViewer) {
  DragSettings settings;
  SetBrush* b = Cube();
  // Seen from above, its nearest corner is 65 away from the cursor, so the search has to go on to
  // the other faces. Several of them have a corner at the same distance of 1, which leaves the
  // choice to their direction.
  b->current_face = FaceWithNormal(b, -1, 0, 0);  // its corners are far from (64, 64)
  float pos[3] = {65, 64, 0};
  ASSERT_TRUE(b->vertexClicked(pos, 0));
  EXPECT_FLOAT_EQ(bestd, 1);
  EXPECT_EQ(bestface, FaceWithNormal(b, 0, 0, 1)) << "the top face looks at the top view";
  // In the side view the bottom face's corners lie at z 0, 65 below the cursor, so the current
  // face fails again.
  b->current_face = FaceWithNormal(b, 0, 0, -1);
  float side[3] = {0, 64, 65};
  ASSERT_TRUE(b->vertexClicked(side, 1));
  EXPECT_EQ(bestface, FaceWithNormal(b, 1, 0, 0)) << "the +x face looks at the side view";
  delete b;
}

TEST(BrushDrag, CornerDragRewritesTheThreeFacesThroughTheCorner) {
  DragSettings settings;
  SetBrush* b = Cube();
  b->current_face = FaceWithNormal(b, 0, 0, 1);
  float pos[3] = {63, 64, 0};
  b->getXYdragvertex(pos, 0);
  ASSERT_EQ(numcontrolpoints, 3);
  std::vector<face_s*> seen;
  for (int i = 0; i < 3; i++) {
    int s = -1;
    face_s* f = FaceOfPointer(b, controlpoints[i], &s);
    ASSERT_NE(f, nullptr);
    seen.push_back(f);
    EXPECT_TRUE(Same(controlpoints[i], 64, 64, 64));
    // Corner and its two winding neighbours, in winding order.
    int j = WindingIndex(f, f->planepts[s]);
    // The three slots keep the winding's cyclic order around the corner, so the plane goes on
    // facing outward. With the corner in slot 0 and at index 0 of four points, slot 2 holds point
    // 3 and slot 1 holds point 1.
    int n = f->w->numpoints;
    EXPECT_EQ(WindingIndex(f, f->planepts[(s + 2) % 3]), (j + n - 1) % n);
    EXPECT_EQ(WindingIndex(f, f->planepts[(s + 1) % 3]), (j + 1) % n);
  }
  // Three different faces must be hit: a corner is where three planes meet, and it moves as a
  // whole only if all three move.
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_NE(seen[0], seen[2]);

  // The same shift reaches the corner in all three faces, so their planes meet at (80, 80, 80).
  // The three faces through the origin are not changed, which keeps that corner in place.
  MoveControlPoints(16, 16, 16);
  b->calcWindings();
  EXPECT_FALSE(b->IsInvalid());
  EXPECT_TRUE(HasCorner(b, 80, 80, 80));
  EXPECT_FALSE(HasCorner(b, 64, 64, 64));
  EXPECT_TRUE(HasCorner(b, 0, 0, 0));
  EXPECT_FLOAT_EQ(b->maxs[0], 80);
  delete b;
}

TEST(BrushDrag, CornerDragInPushModeMovesTheNeighbours) {
  DragSettings settings;
  set.vertex_select_mode = 1;
  // In this mode the other two plane points of each face end up sensitivity * gridsize = 2 * 8 =
  // 16 from the corner, instead of at the winding's neighbours 64 away.
  set.vertex_drag_sensitivity = 2, set.gridsize = 8;  // 16 units
  SetBrush* b = Cube();
  b->current_face = FaceWithNormal(b, 0, 0, 1);
  float pos[3] = {64, 64, 0};
  b->getXYdragvertex(pos, 0);
  ASSERT_EQ(numcontrolpoints, 3);
  for (int i = 0; i < 3; i++) {
    int s = -1;
    face_s* f = FaceOfPointer(b, controlpoints[i], &s);
    for (int k = 1; k < 3; k++) {
      double* p = f->planepts[(s + k) % 3];
      double d[3] = {p[0] - 64, p[1] - 64, p[2] - 64};
      EXPECT_FLOAT_EQ(VectorLength(d), 16) << "neighbour " << k;
    }
  }
  MoveControlPoints(0, 0, 8);
  b->calcWindings();
  EXPECT_FALSE(b->IsInvalid());
  EXPECT_TRUE(HasCorner(b, 64, 64, 72));
  delete b;
}

TEST(BrushDrag, CornerOfOnlyTwoFacesGivesNoPointers) {
  DragSettings settings;
  // Two faces close no solid, so planes and windings are written by hand and calcWindings is not
  // called.
  SetBrush* b = new SetBrush;
  face_s* top = NewFace();
  top->plane = MakePlane(0, 0, 1, 64);
  top->w = MakeWinding({{0, 0, 64}, {0, 64, 64}, {64, 64, 64}, {64, 0, 64}});
  face_s* side = NewFace();
  side->plane = MakePlane(1, 0, 0, 64);
  side->w = MakeWinding({{64, 0, 0}, {64, 0, 64}, {64, 64, 64}, {64, 64, 0}});
  // Recognisable values that lie on neither face, so that any rewriting of the plane points shows.
  const double before[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  memcpy(top->planepts, before, sizeof(before));
  b->addObject(side);
  b->addObject(top);
  b->current_face = top;
  float pos[3] = {64, 64, 0};
  // The corner itself is found, so the empty list below is due to the missing third face and not
  // to a failed search.
  ASSERT_TRUE(b->vertexClicked(pos, 0));
  numcontrolpoints = 4;
  b->getXYdragvertex(pos, 0);
  EXPECT_EQ(numcontrolpoints, 0);
  EXPECT_EQ(memcmp(top->planepts, before, sizeof(before)), 0) << "no face is rewritten";
  delete b;
}

// ==========================================================================
// Edge drags
// ==========================================================================

TEST(BrushDrag, CheckEdgeMatchesEndsWithinHalfAUnit) {
  DragSettings settings;
  SetBrush* b = Cube();
  struct {
    float a[3], b[3];
    bool edge;
  } cases[] = {
      {{64, 0, 64}, {0, 0, 64}, true},
      {{0, 0, 64}, {64, 0, 64}, true},         // either direction
      {{64.4f, 0, 63.6f}, {0, 0.4f, 64}, true},
      {{64.5f, 0, 64}, {0, 0, 64}, false},     // half a unit is too far
      {{0, 0, 64}, {64, 64, 64}, false},       // a diagonal of the top face
      {{64, 64, 0}, {64, 64, 64}, true},       // a vertical edge
  };
  // The tolerance applies to each axis and excludes its limit: (64.4, 0, 63.6) is about 0.57 from
  // the corner in a straight line but 0.4 on each axis, and matches, while 0.5 on one axis does
  // not. Both ends must also be neighbours in a winding, which rules out the diagonal.
  for (auto& c : cases) EXPECT_EQ(b->checkEdgeDragFaces(c.a, c.b), c.edge) << c.a[0] << " " << c.b[0];
  delete b;
}

TEST(BrushDrag, EdgeDragChangesTheTwoFacesOfTheEdge) {
  for (int mode : {2, 1}) {
    // Built inside the loop so that each mode starts from the same settings and empty lists.
    DragSettings settings;
    set.vertex_select_mode = mode;
    SetBrush* b = Cube();
    MultiList multi(16);
    float a[3] = {64, 0, 64}, e[3] = {0, 0, 64};
    b->getEdgeDragFaces(a, e);
    // Each of the two faces that share the edge gives a pointer to both of its ends.
    ASSERT_EQ(multicontrolpoints, 4) << "mode " << mode;
    face_s* top = FaceWithNormal(b, 0, 0, 1);
    face_s* front = FaceWithNormal(b, 0, -1, 0);
    for (int i = 0; i < 4; i++) {
      face_s* f = FaceOfPointer(b, mcontrolpoints[i]);
      EXPECT_TRUE(f == top || f == front);
      // i & 2 turns 0 and 1 into 0, and 2 and 3 into 2, the first pointer of each pair.
      EXPECT_EQ(f, FaceOfPointer(b, mcontrolpoints[i & 2])) << "two pointers per face";
      EXPECT_TRUE(Same(mcontrolpoints[i], 64, 0, 64) || Same(mcontrolpoints[i], 0, 0, 64));
    }
    EXPECT_NE(FaceOfPointer(b, mcontrolpoints[0]), FaceOfPointer(b, mcontrolpoints[2]));
    if (mode == 1) {
      // The third plane point was the winding's (64, 64, 64), 64 from the edge, and is pushed to
      // twice that distance. It stays on z = 64, so rebuilding the windings before the edge moves
      // gives the same top plane.
      EXPECT_TRUE(Same(top->planepts[0], 64, 128, 64));
      EXPECT_TRUE(HasCorner(b, 64, 128, 64)) << "the winding point moved too";
    } else {
      EXPECT_TRUE(Same(top->planepts[0], 64, 64, 64));
    }
    b->calcWindings();
    EXPECT_FALSE(b->IsInvalid());
    EXPECT_TRUE(Same(FaceWithNormal(b, 0, 0, 1)->plane.normal, 0, 0, 1));

    // Lifting the edge by 16 tilts the two faces.
    for (int i = 0; i < multicontrolpoints; i++) mcontrolpoints[i][2] += 16;
    // In mode 2 the top falls from 80 to 64 between y 0 and y 64. In mode 1 it takes until y 128,
    // which leaves 80 - 8 = 72 at y 64.
    b->calcWindings();
    EXPECT_FALSE(b->IsInvalid());
    EXPECT_TRUE(HasCorner(b, 64, 0, 80));
    EXPECT_TRUE(HasCorner(b, 0, 0, 80));
    // The pushed point holds the top face at (64, 128, 64), so the tilt there is half as steep.
    EXPECT_TRUE(mode == 1 ? HasCorner(b, 64, 64, 72) : HasCorner(b, 64, 64, 64)) << "mode " << mode;
    delete b;
  }
}

TEST(BrushDrag, EdgeDragStopsAtTheCapacityOfTheCallersList) {
  DragSettings settings;
  SetBrush* b = Cube();
  // The edge needs four pointers, so the list fills up halfway through the second face.
  MultiList multi(3);
  float a[3] = {64, 0, 64}, e[3] = {0, 0, 64};
  b->getEdgeDragFaces(a, e);
  EXPECT_EQ(multicontrolpoints, 3);
  delete b;
}

TEST(BrushDrag, EdgeSeenEndOnInAPlanView) {
  DragSettings settings;
  SetBrush* b = Cube();
  struct {
    int type;
    float pos[3];
    bool edge;
  } cases[] = {
      {0, {64, 64, 0}, true},    // a vertical edge from above
      {0, {66, 61, 0}, true},    // 3.6 away
      {0, {67, 61, 0}, false},   // 4.2 away
      {0, {68, 64, 0}, true},
      {0, {68.5f, 64, 0}, false},
      {0, {32, 32, 0}, false},   // the middle of a face
      {0, {32, 64, 0}, false},   // the middle of an edge seen from above
      {2, {0, 64, 64}, true},    // front view: the edge along y
  };
  // The radius of 4 includes its limit: (68, 64) is a hit. Only edges that shrink to a point in
  // the view count, so a cursor on the middle of an edge seen lengthwise finds nothing.
  for (auto& c : cases) EXPECT_EQ(b->checkXYEdgeDragFaces(c.pos, c.type), c.edge) << c.pos[0] << " " << c.pos[1];

  MultiList multi(16);
  float pos[3] = {64, 64, 0};
  b->getXYEdgeDragFaces(pos, 0);
  ASSERT_EQ(multicontrolpoints, 4);
  face_s* f0 = FaceOfPointer(b, mcontrolpoints[0]);
  face_s* f2 = FaceOfPointer(b, mcontrolpoints[2]);
  EXPECT_TRUE(f0 == FaceWithNormal(b, 1, 0, 0) || f0 == FaceWithNormal(b, 0, 1, 0));
  EXPECT_TRUE(f2 == FaceWithNormal(b, 1, 0, 0) || f2 == FaceWithNormal(b, 0, 1, 0));
  EXPECT_NE(f0, f2);
  // Both faces must have their points moved alike, or their planes would no longer meet in the
  // shifted vertical line at x 72.
  for (int i = 0; i < 4; i++) mcontrolpoints[i][0] += 8;
  b->calcWindings();
  EXPECT_FALSE(b->IsInvalid());
  EXPECT_TRUE(HasCorner(b, 72, 64, 0));
  EXPECT_TRUE(HasCorner(b, 72, 64, 64));
  delete b;
}

// ==========================================================================
// Shear
// ==========================================================================

TEST(BrushDrag, ShearBeyondOneFaceMovesItWholeAndItsNeighboursEdges) {
  // The cursor beyond +x and the +x face given directly must lead to the same set of pointers.
  for (bool given : {false, true}) {
    DragSettings settings;
    SetBrush* b = Cube();
    face_s* px = FaceWithNormal(b, 1, 0, 0);
    float pos[3] = {80, 32, 32};
    if (given) b->getShearPoints(px);
    else b->getXYShearPoints(pos, 0);
    // The moving face gives its three plane points, and each of its four neighbours the two that
    // lie on it. The neighbours' third points stay behind, so those faces can tilt along.
    ASSERT_EQ(numcontrolpoints, 3 + 4 * 2) << (given ? "given face" : "cursor");
    int whole = 0;
    for (int i = 0; i < numcontrolpoints; i++) {
      face_s* f = FaceOfPointer(b, controlpoints[i]);
      ASSERT_NE(f, nullptr);
      EXPECT_NE(f, FaceWithNormal(b, -1, 0, 0)) << "the far face stays";
      if (f == px) whole++;
      else EXPECT_FLOAT_EQ(controlpoints[i][0], 64) << "a neighbour's point on the moving face";
    }
    EXPECT_EQ(whole, 3);

    // The +x face slides within its own plane x = 64, while the faces across y tilt to follow it:
    // (64, 64, 64) goes to (64, 80, 64) and (64, 0, 0) to (64, 16, 0).
    MoveControlPoints(0, 16, 0);
    b->calcWindings();
    EXPECT_FALSE(b->IsInvalid());
    EXPECT_TRUE(HasCorner(b, 64, 80, 64));
    EXPECT_TRUE(HasCorner(b, 64, 16, 0));
    EXPECT_TRUE(HasCorner(b, 0, 64, 64));
    EXPECT_TRUE(HasCorner(b, 0, 0, 0));
    delete b;
  }
}

TEST(BrushDrag, ShearBeyondTwoFacesMovesTheirCommonEdge) {
  DragSettings settings;
  SetBrush* b = Cube();
  float pos[3] = {80, 80, 32};
  b->getXYShearPoints(pos, 0);
  // With two moving faces neither moves whole: each gives just its two points on the shared
  // vertical edge.
  ASSERT_EQ(numcontrolpoints, 4);
  for (int i = 0; i < 4; i++) {
    face_s* f = FaceOfPointer(b, controlpoints[i]);
    EXPECT_TRUE(f == FaceWithNormal(b, 1, 0, 0) || f == FaceWithNormal(b, 0, 1, 0));
    EXPECT_FLOAT_EQ(controlpoints[i][0], 64);
    EXPECT_FLOAT_EQ(controlpoints[i][1], 64);
  }
  MoveControlPoints(8, 8, 0);
  b->calcWindings();
  EXPECT_FALSE(b->IsInvalid());
  EXPECT_TRUE(HasCorner(b, 72, 72, 0));
  // The far end of the +x face keeps its place, so that face now runs from (64, 0) to (72, 72)
  // seen from above.
  EXPECT_TRUE(HasCorner(b, 64, 0, 64));

  SetBrush* c = Cube();
  float inside[3] = {32, 32, 32};
  numcontrolpoints = 3;
  c->getXYShearPoints(inside, 0);
  EXPECT_EQ(numcontrolpoints, 0) << "no moving face: the list is emptied";
  delete c;
  delete b;
}

TEST(BrushDrag, ShearTakesFacesJustBehindTheCursor) {
  DragSettings settings;
  SetBrush* b = Cube();
  float onBottom[3] = {80, 32, -0.05f};  // beyond +x and within 0.1 behind the bottom face
  // The shear reads the depth coordinate too. At z 32 the same x and y move the +x face whole;
  // here the bottom face joins it, and only their common edge at x 64, z 0 is taken.
  b->getXYShearPoints(onBottom, 0);
  ASSERT_EQ(numcontrolpoints, 4) << "the edge the two moving faces share";
  for (int i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(controlpoints[i][0], 64);
    EXPECT_FLOAT_EQ(controlpoints[i][2], 0);
  }
  numcontrolpoints = 2;
  b->getShearPoints(nullptr);
  EXPECT_EQ(numcontrolpoints, 0) << "no face: nothing moves";
  delete b;
}

TEST(BrushDrag, ShearStopsWhenAFaceCannotHoldItsPlane) {
  DragSettings settings;
  // The square's opposite corners lie on the moving diagonal face: two free points are too few.
  SetBrush* b = new SetBrush;
  face_s* square = NewFace();
  square->plane = MakePlane(0, 0, 1, 64);
  square->w = MakeWinding({{0, 0, 64}, {0, 64, 64}, {64, 64, 64}, {64, 0, 64}});
  // Marker values that show afterwards which slots were written.
  const double before[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  memcpy(square->planepts, before, sizeof(before));
  face_s* diagonal = NewFace();
  diagonal->plane = MakePlane(0.70710678f, -0.70710678f, 0, 0);
  diagonal->w = MakeWinding({{0, 0, 0}, {0, 0, 64}, {64, 64, 64}, {64, 64, 0}});
  b->addObject(square);
  b->addObject(diagonal);  // first in the list: added whole before the square fails
  b->getShearPoints(diagonal);
  // The diagonal's three pointers had already been added; the failure empties the whole list, so
  // no partial drag is left to move.
  EXPECT_EQ(numcontrolpoints, 0);
  // The plane points are not rolled back: slots 0 and 1 now hold the two free corners and slot 2
  // still has its old value. An empty list therefore does not mean that the brush is unchanged.
  EXPECT_TRUE(Same(square->planepts[0], 0, 64, 64)) << "the slots already filled keep their points";
  EXPECT_TRUE(Same(square->planepts[1], 64, 0, 64));
  EXPECT_TRUE(Same(square->planepts[2], 7, 8, 9));
  delete b;
}
