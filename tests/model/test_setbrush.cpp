// test_setbrush.cpp -- brushes: boxes, windings, duplicate planes, open boxes, copies, state, texturing, snapping,
// the face limit, deletion of a linked brush, and ray hits.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/group.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "model/winding.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

// Snapshot of the ring that starts and ends at the brush's own `faces` link, in list order. The
// pointers stay owned by the brush, so a snapshot taken before faces are removed must not be used
// afterwards.
static std::vector<face_s*> Faces(SetBrush* b) {
  std::vector<face_s*> list;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) list.push_back(f);
  return list;
}

// Compares the normals exactly, which suits axis-aligned planes; a slanted one would need a
// tolerance. With several matches the first in the list wins, and null means none has that normal.
static face_s* FaceWithNormal(SetBrush* b, float x, float y, float z) {
  for (face_s* f : Faces(b))
    if (f->plane.normal[0] == x && f->plane.normal[1] == y && f->plane.normal[2] == z) return f;
  return nullptr;
}

// A face on the plane through three points (clockwise seen from the front).
static face_s* FaceThrough(const float (&p)[3][3], const char* texture = "") {
  // Only the plane points and the texture name are set here. The caller either adds the face to a
  // brush or frees it with DeleteFace.
  face_s* f = NewFace();
  for (int i = 0; i < 3; i++) VectorCopy(p[i], f->planepts[i]);
  snprintf(f->texdef.name, sizeof(f->texdef.name), "%s", texture);
  return f;
}

// A horizontal face at height z facing up (+z).
static face_s* FaceUp(float z, const char* texture = "") {
  // The order of the points decides the side: (p0 - p1) x (p2 - p1) = (0, -64, 0) x (64, 0, 0) =
  // (0, 0, 4096), which points up.
  return FaceThrough({{0, 0, z}, {0, 64, z}, {64, 64, z}}, texture);
}

static void ExpectVector(const float* v, float x, float y, float z, const char* what) {
  EXPECT_FLOAT_EQ(v[0], x) << what;
  EXPECT_FLOAT_EQ(v[1], y) << what;
  EXPECT_FLOAT_EQ(v[2], z) << what;
}

TEST(Brush, CubeFacesBoundsCentreAndOrder) {
  ModelLog log;
  SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
  EXPECT_EQ(b->CountFaces(), 6);
  EXPECT_FALSE(b->IsInvalid());
  EXPECT_TRUE(b->IsDrawable());
  ExpectVector(b->mins, 0, 0, 0, "mins");
  ExpectVector(b->maxs, 64, 64, 64, "maxs");
  ExpectVector(b->center, 32, 32, 32, "center");
  // List order: bottom, top, side 3 (-y), side 2 (+x), side 1 (+y), side 0 (-x).
  const float normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  const float dists[6] = {0, 64, 0, 64, 64, 0};
  // The size is asserted before the loop, since a shorter list would be indexed past its end.
  std::vector<face_s*> faces = Faces(b);
  ASSERT_EQ(faces.size(), 6u);
  for (int i = 0; i < 6; i++) {
    ExpectVector(faces[i]->plane.normal, normals[i][0], normals[i][1], normals[i][2], "normal");
    EXPECT_EQ(faces[i]->plane.dist, dists[i]) << i;
    ASSERT_NE(faces[i]->w, nullptr) << i;
    EXPECT_EQ(faces[i]->w->numpoints, 4) << i;
    EXPECT_EQ(CheckFace(faces[i]), FACE_BOUNDS) << i;
  }
  // A new box has its first listed face, the bottom, as the current one.
  EXPECT_EQ(b->current_face, faces[0]);
  // Without a texture window the definition is all zero, and the scales read as 1.
  EXPECT_EQ(faces[1]->texdef.scale[0], 1.0f);
  EXPECT_TRUE(log.empty());
  delete b;
}

// The y extent is 0, so no faces are made at all, yet the bounds are still those passed in rather
// than cleared or inverted ones.
TEST(Brush, ZeroExtentIsInvalidWithTheGivenBounds) {
  SetBrush* b = BoxBrush(0, 0, 0, 64, 0, 64);
  EXPECT_EQ(b->CountFaces(), 0);
  EXPECT_TRUE(b->IsInvalid());
  ExpectVector(b->mins, 0, 0, 0, "mins");
  ExpectVector(b->maxs, 64, 0, 64, "maxs");
  delete b;
}

// Planes within the duplicate tolerance are one plane and the earlier face keeps it; a plane
// beyond it, just outside another, bounds nothing and goes, whichever came first.
TEST(Brush, DuplicatePlanesKeepTheEarlierFace) {
  // The box's own top is at 64. Planes 0.04 away on either side still count as the same plane,
  // 0.06 does not, so the tolerance lies between the two.
  struct Case {
    float z;
    bool added_wound, top_wound;
    const char* first_texture;
  } cases[] = {{64.005f, true, false, "ADDED"},
               {64.04f, true, false, "ADDED"},
               {63.96f, true, false, "ADDED"},
               {64.06f, false, true, ""}};
  for (const Case& c : cases) {
    SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
    // Looked up before the extra face goes in, so this is the box's own top and not the added one.
    face_s* top = FaceWithNormal(b, 0, 0, 1);
    face_s* added = FaceUp(c.z, "ADDED");
    ASSERT_TRUE(b->addObject(added));  // at the head: the earlier face
    b->calcWindings();
    EXPECT_EQ(added->w != nullptr, c.added_wound) << c.z;
    EXPECT_EQ(top->w != nullptr, c.top_wound) << c.z;
    EXPECT_FALSE(b->IsInvalid()) << c.z;
    // Seven faces become six as the one without a winding goes. The windings are checked before
    // this call, while both faces are still in the brush. The first texture then tells which
    // survived: "ADDED" if the head face stayed, "" if the box's untextured bottom is first again.
    b->removeUnusedFaces();
    EXPECT_EQ(b->CountFaces(), 6) << c.z;
    EXPECT_STREQ(b->texturedef()->name, c.first_texture) << c.z;
    delete b;
  }
}

TEST(Brush, FaceOnALineGetsNoWindingAndChangesNothing) {
  SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
  // The steps between the points are both (10, 10, 0), so their cross product is zero and they
  // define no plane.
  b->addObject(FaceThrough({{0, 0, 10}, {10, 10, 10}, {20, 20, 10}}));
  b->calcWindings();
  EXPECT_EQ(b->faces.next->w, nullptr);
  EXPECT_FALSE(b->IsInvalid());
  ExpectVector(b->maxs, 64, 64, 64, "maxs");
  std::vector<face_s*> faces = Faces(b);
  // Starts at 1 because the face without a winding sits at the head; reading its numpoints would
  // go through a null pointer.
  for (size_t i = 1; i < faces.size(); i++) EXPECT_EQ(faces[i]->w->numpoints, 4);
  delete b;
}

TEST(Brush, OpenBoxAndTooFewFaces) {
  SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
  face_s* top = FaceWithNormal(b, 0, 0, 1);
  // removeObject only unlinks the face; freeing it is a separate step and has to come second.
  b->removeObject(top);
  DeleteFace(top);
  b->calcWindings();
  b->removeUnusedFaces();
  EXPECT_EQ(b->CountFaces(), 5);
  EXPECT_FALSE(b->IsInvalid());
  // With nothing to cut them off, the sides run up to 32765, the far limit of the windings, and
  // the bounds follow. A missing side does not by itself make the brush invalid.
  EXPECT_EQ(b->maxs[2], 32765.0f);
  face_s* side = FaceWithNormal(b, 1, 0, 0);
  float highest = -1;
  for (int i = 0; i < side->w->numpoints; i++) highest = std::max(highest, side->w->points[i][2]);
  EXPECT_EQ(highest, 32765.0f);

  // Three faces left: invalid.
  for (int i = 0; i < 2; i++) {
    face_s* f = b->faces.next;
    b->removeObject(f);
    DeleteFace(f);
  }
  // Five faces less two leaves three, and at least four planes are needed to enclose a volume.
  b->calcWindings();
  b->removeUnusedFaces();
  EXPECT_TRUE(b->IsInvalid());
  delete b;
}

// An offset of 0.005 is pulled to the whole number and 0.02 is kept, so the snapping distance lies
// between them.
TEST(Brush, WindingCoordinatesSnapToWholeNumbers) {
  struct Case {
    float top, expected;
  } cases[] = {{64.005f, 64}, {63.995f, 64}, {64.02f, 64.02f}, {-0.005f, 0}};
  for (const Case& c : cases) {
    // A negative case value is used as the height of the bottom, so the edge to check is then in
    // mins instead of maxs.
    SetBrush* b = c.top > 0 ? BoxBrush(0, 0, 0, 64, 64, c.top) : BoxBrush(0, 0, c.top, 64, 64, 64);
    float edge = c.top > 0 ? b->maxs[2] : b->mins[2];
    EXPECT_EQ(edge, c.expected) << c.top;
    delete b;
  }
}

TEST(Brush, CopyReversesTheFacesAndKeepsTheState) {
  SetBrush* b = new SetBrush;
  const char* names[] = {"C", "B", "A"};  // added at the head: the list reads A, B, C
  for (int i = 0; i < 3; i++) b->addObject(FaceUp(8 * i, names[i]));
  // B is the middle face, so it has index 1 in both the original and the reversed order. The copy
  // must point at its own B, not at the one in the source.
  b->current_face = b->faces.next->next;  // B
  b->setSelected(true);
  b->group = 3;
  b->entity_color = 0x123456;
  SetBrush* c = b->copy();
  std::vector<face_s*> faces = Faces(c);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_STREQ(faces[0]->texdef.name, "C");
  EXPECT_STREQ(faces[1]->texdef.name, "B");
  EXPECT_STREQ(faces[2]->texdef.name, "A");
  EXPECT_STREQ(c->texturedef()->name, "C");
  EXPECT_EQ(c->current_face, faces[1]);
  EXPECT_EQ(c->copied_from, b);
  EXPECT_TRUE(c->IsSelected());
  EXPECT_EQ(c->group, 3);
  EXPECT_EQ(c->entity_color, 0x123456u);
  // The copy carries the selected state and group but is in no list until someone links it.
  EXPECT_EQ(c->next, nullptr);
  for (face_s* f : faces) EXPECT_EQ(f->w, nullptr);
  delete c;
  delete b;
}

// A brush without faces has only the links of its face list: what reads its first face's texture
// (new brushes from it, the view filters) reads the zero definition instead.
TEST(Brush, WithoutFacesReadsTheZeroTextureDefinition) {
  SetBrush empty;
  EXPECT_STREQ(empty.texturedef()->name, "");
  EXPECT_EQ(empty.texturedef()->contents, 0);
  // All three filters are on, so the 0 below shows that an empty name and zero contents match none
  // of them.
  SettingScope<int> clip(set.omit_clip, 1), water(set.omit_water, 1), sky(set.omit_sky, 1);
  EXPECT_EQ(empty.CalcFiltered(), 0);
}

TEST(Brush, StateBits) {
  SetBrush b;
  EXPECT_EQ(b.entity_color, 0xffffu);
  // The two selection bits are independent: each is changed here while the other is checked to
  // have kept its value.
  b.setSaveSelected(true);
  EXPECT_TRUE(b.getSaveSelected());
  EXPECT_FALSE(b.IsSelected());
  b.setSelected(true);
  b.setSaveSelected(false);
  EXPECT_FALSE(b.getSaveSelected());
  EXPECT_TRUE(b.IsSelected());

  b.setRegioned(true);
  set.region_mode = 1;
  // Drawability is worked out by setDrawable, so it is called again after each change of the
  // region setting. The regioned bit hides the brush only while region_mode is on.
  b.setDrawable();
  EXPECT_FALSE(b.IsDrawable());
  set.region_mode = 0;
  b.setDrawable();
  EXPECT_TRUE(b.IsDrawable());
  b.setInvalid(true);
  EXPECT_TRUE(b.IsDrawable()) << "the invalid bit plays no part";
}

TEST(Brush, HiddenGroupIsNotDrawable) {
  map m;
  Entity world;
  world.owner = &m;
  m.world = &world;
  int hidden = m.groups->AddGroup("hidden");
  m.groups->SetVisible(hidden, 0);
  SetBrush* b = BoxBrush(0, 0, 0, 8, 8, 8);
  world.addObject(b);
  // The parent is set by hand besides the linking, giving the brush a way to its entity and from
  // there to the map's groups.
  b->parent = &world;
  b->group = hidden;
  set.group_mode = 1;
  b->setDrawable();
  EXPECT_FALSE(b->IsDrawable());
  set.group_mode = 0;
  b->setDrawable();
  EXPECT_TRUE(b->IsDrawable());
  set.group_mode = 1;
  // Group 0 stays visible even with group mode on.
  b->group = 0;
  b->setDrawable();
  EXPECT_TRUE(b->IsDrawable());
  // Unlinked first, because deleting a brush that is still in a list raises a warning box.
  world.removeObject(b);
  delete b;
}

TEST(Brush, TextureDefinitions) {
  float mins[3] = {0, 0, 0}, maxs[3] = {32, 32, 32};
  texturedef_s td = {};
  snprintf(td.name, sizeof(td.name), "entity");
  Entity e;
  SetBrush* b = new SetBrush;
  b->initOwner(&e, mins, maxs, &td);
  EXPECT_EQ(b->parent, &e);
  EXPECT_EQ(b->CountFaces(), 6);
  for (face_s* f : Faces(b)) EXPECT_STREQ(f->texdef.name, "entity");

  texturedef_s one = {};
  snprintf(one.name, sizeof(one.name), "one");
  face_s* top = FaceWithNormal(b, 0, 0, 1);
  b->setTexturedef(&one, top);
  for (face_s* f : Faces(b)) EXPECT_STREQ(f->texdef.name, f == top ? "one" : "entity");
  // A null definition or a null face is accepted, and the top face still reads "one" after both
  // calls.
  b->setTexturedef(nullptr, top);
  b->setTexturedef(&one, nullptr);
  EXPECT_STREQ(top->texdef.name, "one");
  delete b;
}

TEST(Brush, Quake2RecomputesTextureCoordinatesFromSnappedPoints) {
  GameScope quake2(GAME_QUAKE2);
  // The top corners snap from 64.005 to 64. On the side face t must therefore be -64 there; a
  // value left from before the snap would be -64.005 and fail the exact comparison.
  SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64.005f);
  face_s* top = FaceWithNormal(b, 0, 0, 1);
  for (int i = 0; i < top->w->numpoints; i++) {
    // Columns 3 and 4 of a winding point hold the texture coordinates: on the top face s is x and
    // t is -y.
    EXPECT_EQ(top->w->points[i][3], top->w->points[i][0]);
    EXPECT_EQ(top->w->points[i][4], -top->w->points[i][1]);
  }
  face_s* side = FaceWithNormal(b, 1, 0, 0);
  for (int i = 0; i < side->w->numpoints; i++)
    EXPECT_EQ(side->w->points[i][4], -side->w->points[i][2]) << "t from the snapped z";
  delete b;
}

TEST(Brush, SnapSelfAndSnapPlanes) {
  set.gridsize = 8;
  SetBrush* b = BoxBrush(1, 2, 3, 61, 62, 63);
  // Each coordinate goes to the nearest multiple of 8, not outward or inward: 3 drops to 0 and 61
  // rises to 64.
  b->snapSelf();
  ExpectVector(b->mins, 0, 0, 0, "snapSelf mins");
  ExpectVector(b->maxs, 64, 64, 64, "snapSelf maxs");
  delete b;
  b = BoxBrush(1, 2, 3, 61, 62, 63);
  b->snapPlanes();
  ExpectVector(b->mins, 0, 0, 0, "snapPlanes mins");
  ExpectVector(b->maxs, 64, 64, 64, "snapPlanes maxs");
  for (face_s* f : Faces(b))
    for (int k = 0; k < 3; k++)
      for (int j = 0; j < 3; j++) EXPECT_EQ((int)f->planepts[k][j] % 8, 0);
  delete b;
}

TEST(Brush, SixtyFifthFaceIsRefused) {
  ModelLog log;
  SetBrush b;
  for (int i = 0; i < 64; i++) ASSERT_TRUE(b.addObject(FaceUp((float)i)));
  EXPECT_TRUE(log.empty());
  // The limit is 64 faces; the next one is refused with a logged message and a false return, and
  // the count stays put.
  EXPECT_FALSE(b.addObject(FaceUp(64)));
  EXPECT_EQ(b.CountFaces(), 64);
  EXPECT_TRUE(log.has("Brush with too many faces..."));
  // All 64 faces take part without running past the tables; only the lowest keeps a winding.
  b.calcWindings();
  // All the faces point up, so the solid lies below the lowest, at height 0, and the other 63
  // bound nothing. One face alone is too few, hence invalid.
  b.removeUnusedFaces();
  EXPECT_EQ(b.CountFaces(), 1);
  EXPECT_TRUE(b.IsInvalid());
}

TEST(Brush, FacesLeaveTheListSafely) {
  ModelLog log;
  SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
  face_s* first = b->faces.next;
  b->current_face = first;
  b->removeObject(first);
  // Removing the current face moves current_face to the new head, so it does not keep pointing at
  // a face outside the brush.
  EXPECT_EQ(b->current_face, b->faces.next);
  EXPECT_EQ(b->CountFaces(), 5);
  b->removeObject(first);  // no links: ignored
  // The ring's own link is not a face, and asking to remove it changes nothing.
  b->removeObject(b->faceRing());
  EXPECT_EQ(b->CountFaces(), 5);
  // Only next is set while prev stays null. Such a face is reported in the log and left alone, as
  // unlinking it would damage the ring.
  first->next = b->faces.next;  // half linked
  b->removeObject(first);
  EXPECT_TRUE(log.has("removeObject, face mislinked..."));
  EXPECT_EQ(b->CountFaces(), 5);
  // The borrowed link is cleared so that the face is fully unlinked again when it is freed.
  first->next = nullptr;
  DeleteFace(first);
  delete b;
}

TEST(Brush, DeletingALinkedBrushWarnsAndUnlinksIt) {
  ScriptedPrompts prompts;
  Entity e;
  SetBrush* keep = BoxBrush(0, 0, 0, 8, 8, 8);
  SetBrush* doomed = BoxBrush(8, 0, 0, 16, 8, 8);
  e.addObject(keep);
  e.addObject(doomed);
  // Tells the brush which entity holds it, which the deletion below needs to take it off that
  // list.
  doomed->parent = &e;
  delete doomed;
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Deletion of linked brush!");
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK");
  EXPECT_EQ(prompts.boxes[0].style, (unsigned)(PROMPT_OK | PROMPT_ICONWARNING));
  EXPECT_EQ(e.numobjects, 1);
  // The remaining brush must be joined to the entity's ring in both directions, with no link left
  // to the deleted one.
  EXPECT_EQ(e.objects.next, keep);
  EXPECT_EQ(keep->next, &e.objects);
  EXPECT_EQ(e.objects.prev, keep);
  e.removeObject(keep);
  delete keep;
  // Still one box: a brush removed from its list before deletion gives no warning.
  EXPECT_EQ(prompts.boxes.size(), 1u);
}

// Distances run from the start point to the face entered: 1000 - 64 = 936 going down, 0 - (-1000)
// = 1000 going up. A miss gives -1, while a ray with either end inside gives 0 and no face, so a
// test for dist >= 0 counts it as a hit.
TEST(BrushHit, RaysThroughACube) {
  SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
  face_s* top = FaceWithNormal(b, 0, 0, 1);
  face_s* bottom = FaceWithNormal(b, 0, 0, -1);
  struct Case {
    const char* what;
    float p1[3], p2[3];
    int status;
    face_s *entry, *exit;
    float dist;
  } cases[] = {
      {"down through", {32, 32, 1000}, {32, 32, -1000}, 0, top, bottom, 936},
      {"up through", {32, 32, -1000}, {32, 32, 1000}, 0, bottom, top, 1000},
      {"beside", {100, 32, 1000}, {100, 32, -1000}, -1, nullptr, nullptr, -1},
      {"starts inside", {32, 32, 32}, {32, 32, -1000}, -2, nullptr, nullptr, 0},
      {"ends inside", {32, 32, 1000}, {32, 32, 32}, -2, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    float front[3] = {}, back[3] = {};
    face_s *frontface, *backface;
    int f1, f2;
    b->clipRay(c.p1, c.p2, front, &frontface, back, &backface, &f1, &f2);
    EXPECT_EQ(f1, c.status) << c.what;
    EXPECT_EQ(f2, c.status) << c.what;
    EXPECT_EQ(frontface, c.entry) << c.what;
    EXPECT_EQ(backface, c.exit) << c.what;
    // Entry and exit points are compared only when the ray passes right through, status 0.
    if (c.status == 0) {
      EXPECT_NEAR(front[2], c.entry == top ? 64 : 0, 1e-3) << c.what;
      EXPECT_NEAR(back[2], c.exit == top ? 64 : 0, 1e-3) << c.what;
      EXPECT_NEAR(front[0], 32, 1e-3) << c.what;
    }
    float dist;
    face_s* face;
    b->hitByRay(c.p1, c.p2, &dist, &face);
    EXPECT_NEAR(dist, c.dist, 1e-3) << c.what;
    EXPECT_EQ(face, c.entry) << c.what;
  }
  // A hidden brush is never hit.
  b->flags |= SB_FILTERED;
  // Setting the flag alone is not enough; this call turns it into the drawable state that the hit
  // test looks at.
  b->setDrawable();
  float dist;
  // Starts as a real face so that the null afterwards proves hitByRay wrote it. The ray is the
  // "down through" one, which hit before the brush was hidden.
  face_s* face = top;
  float p1[3] = {32, 32, 1000}, p2[3] = {32, 32, -1000};
  b->hitByRay(p1, p2, &dist, &face);
  EXPECT_EQ(dist, -1);
  EXPECT_EQ(face, nullptr);
  delete b;
}
