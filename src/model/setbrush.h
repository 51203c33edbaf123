// setbrush.h -- `SetBrush`: one convex solid of the level, its faces, state flags and geometry.
#pragma once
#include "core/game.h"
#include "core/wintypes.h"
#include "model/face.h"
#include <cstdint>
#include <cstdio>
#include <vector>

class Entity;
class map;
class Tokenizer;
struct MapParse;
// The drawing operations take the system's drawing handles; the model itself never uses them.
struct HDC__;
struct HPEN__;
struct tagRECT;
struct tagSIZE;

const int MAX_FACES_ON_BRUSH = 64;

// What calcWindings made of a brush's planes.
enum brush_shape_t {
  BRUSH_SOLID,  // a convex solid with a volume
  BRUSH_OPEN,   // the planes close nothing: a face reaches past the world or its winding is broken
  BRUSH_FLAT,   // the planes close no volume: across one face the solid has no thickness
};

// State bits of SetBrush::flags.
enum {
  SB_SELECTED = 0x01,
  SB_REGIONED = 0x02,      // outside the region: hidden while region_mode is on
  SB_INVALID = 0x04,       // the faces do not close a convex solid; the map's clean-up deletes it
  SB_FILTERED = 0x08,      // hidden by a view filter
  SB_LOCKED = 0x10,        // texture lock: moves carry the textures along
  SB_SAVESELECTED = 0x20,  // a saved copy of the selected bit
  SB_DRAWABLE = 0x40,      // result of setDrawable
};

// What the map writers write: the editor's comments (the header, and the group line of each
// brush and point entity) or a plain map, and every brush or the selected ones only (a merge file).
enum map_header_t { MAP_NO_HEADER = 0, MAP_WITH_HEADER = 1 };
enum map_brushes_t { MAP_EVERY_BRUSH = 0, MAP_SELECTED_ONLY = 1 };

class SetBrush {
public:
  SetBrush();
  ~SetBrush();
  SetBrush(const SetBrush&) = delete;
  SetBrush& operator=(const SetBrush&) = delete;
  // From the brush pool, as the faces are: a map's brushes are many and small.
  static void* operator new(size_t size);
  static void operator delete(void* brush, size_t size);

  SetBrush* next;     // links in the parent entity's brush list; null while unlinked
  SetBrush* prev;
  uint32_t flags;
  // Places in SelectedBrushes() and InvalidBrushes() while the bit is set, else -1.
  int32_t selected_slot, invalid_slot;
  Entity* parent;
  float mins[3], maxs[3];
  float center[3];    // mean of the centroids of the faces that have a winding
  uint32_t entity_color;
  int num_faces;
  face_s* current_face;
  face_ring_s faces;  // sentinel of the circular face list
  int group;          // brush group index; negative for none
  int brush_number;   // place in the map file it was read from
  SetBrush* copied_from;
  // Never reused within a run: a copy can tell its source from a later brush at the same address.
  uint32_t serial;
  uint32_t copied_from_serial;

  // The .map file block. A face line without its "(" or ")" leaves the brush invalid.
  void initFromTokens(map* m, Entity* owner, Tokenizer& t, MapParse& p);
  // The faces of the block, each face's line in `lines`, without their windings: whether the
  // brush is still to have them made (false when it is invalid already).
  bool readFaces(map* m, Entity* owner, Tokenizer& t, MapParse& p, int* lines);
  void writeToFILE(FILE* f, map_header_t header, game_id_t game);

  // Lists.
  // An unlinked copy with the same state and faces (in reverse order); no windings, no centre.
  SetBrush* copy();
  // Links the face at the head of the list. The brush owns the face from then on: a 65th face is
  // refused with a report and deleted, and the result is false.
  bool addObject(face_s* face);
  // The same at the tail of the list: the map reader keeps the file's order.
  bool appendObject(face_s* face);
  void removeObject(face_s* face);
  int CountFaces() { return num_faces; }
  void setParent(Entity* e) { parent = e; }
  void setEntityColor(unsigned long c) { entity_color = (uint32_t)c; }
  void freeWindings(bool withTextures);
  void removeAllFaces();
  void getMins(float* outMins, float* outMaxs);
  // Whether either link is set (a list sentinel's links to itself do not count).
  bool isLinked() const;
  // The sentinel where a face is wanted: it is only ever reached through its links.
  face_s* faceRing() { return static_cast<face_s*>(&faces); }

  // State.
  void setSelected(bool on);
  bool IsSelected() const { return flags & SB_SELECTED; }
  void setLocked(bool on) { setFlag(SB_LOCKED, on); }
  bool IsLocked() const { return flags & SB_LOCKED; }
  bool IsInvalid() const { return flags & SB_INVALID; }
  bool IsRegioned() const { return flags & SB_REGIONED; }
  bool IsDrawable() const { return flags & SB_DRAWABLE; }
  // Selected and drawn: what the commands on the selection act on.
  bool IsChosen() const { return IsDrawable() && IsSelected(); }
  void setSaveSelected(bool on) { setFlag(SB_SAVESELECTED, on); }
  bool getSaveSelected() const { return flags & SB_SAVESELECTED; }
  void setInvalid(bool on);
  // In InvalidBrushes() or out of it, as the invalid bit says: after an InvalidListHold.
  void trackInvalid();
  void setRegioned(bool on);
  void setDrawable();

  // Geometry and texture. The texture coordinates of the corners follow the game given (the
  // run's game without one).
  brush_shape_t calcWindings(game_id_t game);
  brush_shape_t calcWindings();
  // Rebuilds the brush as an axis-aligned box with the current texture definition.
  void setMins(const float* boxMins, const float* boxMaxs);
  void initOwner(Entity* e, const float* boxMins, const float* boxMaxs, texturedef_s* td);
  void setTexturedef(texturedef_s* td);
  void setTexturedef(texturedef_s* td, face_s* face);
  // The first face's definition; a brush without faces has the zero one.
  const texturedef_s* texturedef() const;
  texturedef_s* texturedefForFace(face_s* face) { return &face->texdef; }
  void snapPlanes();
  void snapSelf();
  void removeUnusedFaces();
  // Writes s and t of one winding point from its position and the face's definition.
  static void EmitTextureCoordinates(float* point, face_s* face);

  // Per-brush steps of the brush operations, on their operands in program-wide variables.
  // Moves every plane point by sb_translate; a locked brush keeps its textures in place.
  void translate();
  // sb_ctr += center and BBoxCount += 1, for a brush of at least 4 faces.
  void addToBBoxCtr();
  // Every plane point p becomes M (p - sb_ctr) + sb_ctr, M's rows sel_x, sel_y, sel_z.
  void transform();
  // Every face turns round.
  void flipNormals();
  // The brush joins sb_newowner (not a point entity's box while multi_select is on).
  void moveToEntity();
  // sb_mins and sb_maxs widened by the bounds, for a brush of at least 4 faces.
  void addToBBox();
  // Selected when inside the selection box (touching it, for selectPartial); otherwise
  // deselected when select_deselect is set.
  void selectComplete();
  void selectPartial();
  // The regioned bit from the current map's region brush: kept strictly inside, or touching it.
  void setRegioned();
  void setRegionedPartial();
  // Clears the selected bit; the bounds become the base and top for new brushes.
  void deselect();
  // Leaves the parent's list (not deleted); a valid brush hands its bounds on as deselect does.
  void remove();
  void takeCurrentTexture();
  // The view-filter test: true when the brush is hidden.
  int CalcFiltered();
  void setFiltered();
  // The floor below (or above) the current camera, into sb_floor_dist.
  void feetToFloor();

  // Cutting by planes. A copy of face joins target with target's first texture definition and
  // cuts away what lies in front of it; refused with a report at 64 faces.
  void addFace(SetBrush* target, face_s* face);
  // The brush keeps the part behind the current map's clip plane.
  void carveByClipper();
  // The part in front of the clip plane becomes a new brush of the same entity.
  void splitByClipper();
  // Makes this brush the one that carve cuts by (brushclip.h).
  void setCarveVars();

  // Hit tests. Status in f1 and f2: 0 entry and exit found, -1 the segment misses the brush,
  // -2 no entry and exit pair (it starts or ends inside).
  void clipRay(const float* p1, const float* p2, float* frontpoint, face_s** frontface,
               float* backpoint, face_s** backface, int* f1, int* f2);
  // Distance from p1 to where the ray enters, and the face entered; -1 for a miss, 0 with no
  // face for a ray that starts inside.
  void hitByRay(const float* p1, const float* p2, float* dist, face_s** face);

  // Drag handles (brushdrag.cpp). Each fills controlpoints or appends to mcontrolpoints; a
  // point-entity brush has none. type is a plan view's type (0 top, 1 side, 2 front).
  bool checkModifiable();
  void getZdragface(float* pos, int type);
  float checkXYmultidragfaces(float* pos, int type, face_s** face);
  void getXYmultidragfaces(face_s* ref, int useDist);
  void getXYdragface(float* pos, int type);
  bool vertexClicked(float* pos, int type);
  void getXYdragvertex(float* pos, int type);
  bool checkEdgeDragFaces(float* a, float* b);
  void getEdgeDragFaces(float* a, float* b);
  bool checkXYEdgeDragFaces(float* pos, int type);
  void getXYEdgeDragFaces(float* pos, int type);
  void getXYShearPoints(float* pos, int type);
  void getShearPoints(face_s* face);

  // Plan-view drawing (views): the outline into a view's memory DC, with its symbols.
  // XYDrawSelf also runs on the plan view's band workers, each on its own band DC, for unselected
  // brushes only (so the clipper's cut copy and `fakebrush` are never made there), inside an
  // XYPenScope the worker opened on that DC. It reads the brush, the settings, the current map
  // and the views, all frozen while the bands draw, and writes only into the DC and the scope.
  void XYDrawSelf(HDC__* hdc, const float* eye, int viewIndex);
  void XYDrawSelfCur(HDC__* hdc, const float* eye, int viewIndex);
  // A new pen for this brush; the caller deletes it.
  HPEN__* GetBrushPen(Entity* world, Entity* current);
  void DrawCenterKnob(HDC__* hdc, int viewIndex, tagSIZE client, float eyeU, float eyeV);
  void DrawCenterAngle(HDC__* hdc, float radians, tagSIZE client, float eyeU, float eyeV);
  void DrawDetail(HDC__* hdc, int viewIndex, tagSIZE client, float eyeU, float eyeV);
  void drawConnections(HDC__* hdc, int viewIndex);
  // The clipper preview: draws what the cut leaves of a selected brush; true when it drew.
  bool fakeBrush(HDC__* hdc, int kind, const float* eye, int unused, int viewIndex, bool unused2);
  // Perspective wireframe through a view matrix, clipped to a depth slab and a rectangle.
  void CameraDrawSelfSpecial(HDC__* dc, float focal, COLORREF colour, float m[4][4], float first,
                             float second, tagRECT* r, tagSIZE* size);

  // Drawing in the software 3D view (views/brush3d.cpp).
  void CameraRenderSelf();
  void ClosestRenderSelf();
  void CameraRenderEdges();
  void renderConnections();
  bool pointAlreadyProcessed(const float* p, face_s* face);
  // Each edge knob (an edge's middle, once for edges faces share) handed to `visit`.
  void forEachEdgeKnob(void (*visit)(const float* point));
  // Drawing in the OpenGL 3D view (views/brush3d_gl.cpp), one method a pass of the scene; the
  // Trans forms skip the faces whose transparency flag equals the argument.
  void glCameraRenderSkybox();
  void glCameraRenderSelfTexture();
  void glCameraRenderSelfTextureTrans(bool skipTransparent);
  void glCameraRenderSelfFixed();
  // `frontOnly` leaves out the edges hidden behind the brush itself where the fill pass hides them.
  void glCameraRenderSelfOutline(bool frontOnly = false);
  void glCameraRenderSelfSelected();
  void glCameraRenderSelfFlat();
  void glCameraRenderSelfFlatTrans(bool skipTransparent);
  void glCameraRenderSelfWireframe();
  void glCameraRenderEdges();
  // The clip preview's copy drawn by the OpenGL pass of a preview mode (3 to 10).
  void glCameraRenderKind(int mode);

private:
  void setFlag(uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
  // Joins or leaves the list of brushes with the bit, whose place this brush keeps in slot.
  void track(std::vector<SetBrush*>& list, int32_t SetBrush::*slot, bool on);
  void unlinkFace(face_s* face);
  bool linkFace(face_s* face, face_s* after);
};

// Every brush alive whose selected (or invalid) bit is set, in no order, so that a big map's few
// selected or invalid brushes are found without a walk of the map (the map's pick index tells
// which are its own).
const std::vector<SetBrush*>& SelectedBrushes();
const std::vector<SetBrush*>& InvalidBrushes();

// While one lives on a thread, a brush whose invalid bit is set or cleared there keeps its place
// in InvalidBrushes() as it was: the list is the main thread's, and a job on a worker leaves it to
// the main thread, which then puts each of the job's brushes in place (SetBrush::trackInvalid).
class InvalidListHold {
public:
  InvalidListHold();
  ~InvalidListHold();
  InvalidListHold(const InvalidListHold&) = delete;
  InvalidListHold& operator=(const InvalidListHold&) = delete;
};

// A new zero-filled face without links.
face_s* NewFace();
// Frees a face's winding and cached texture record, then the face.
void DeleteFace(face_s* face);
