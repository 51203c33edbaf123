// map.h -- `map`: one open level, owning its entities and its brush-group table.
#pragma once
#include "core/game.h"
#include "model/clipper.h"
#include "model/ent.h"
#include <vector>

class Group;
class PickIndex;
struct pickcandidate_t;
struct mouseobject_t;
struct texWad;
struct texInfo_t;

enum { EXPORT_REGION = 0, EXPORT_SELECTION = 1 };
// What the export dialog chose: walls or not, and their textures (Quake 2: "dir/name").
struct exportopts_s {
  int mode;            // EXPORT_SELECTION or EXPORT_REGION
  int walls;
  char sky[48], wall[48], floor[48];
};

// What map::saveForUndo keeps before a change.
enum undo_mode_t {
  UNDO_MODE_SELECTION = 0,  // the selected brushes, or the whole map (by the undo threshold settings)
  UNDO_MODE_PICKED = 1,     // the brush picked in the 3D view, or the whole map without one
  UNDO_MODE_GROUPS = 2,     // the group table
  UNDO_MODE_DROP = 3,       // no record: the old one goes, so the change cannot be undone
  UNDO_MODE_WHOLE_MAP = 4,  // a copy of the whole map
};

// The one undo record of a map.
enum { UNDO_MAP = 0, UNDO_BRUSH, UNDO_GROUPS, UNDO_SELECTION };
struct undoinfo_s {
  char label[64];
  int kind;                // 0 whole map, 1 one brush, 2 group table, 3 selection copies
  map* map_copy;           // kind 0
  Entity* entity_copy;     // kind 1: an entity copy holding one brush copy
  Entity** entity_copies;  // kind 3
  int entity_copy_count;
  Group* group_copy;       // kind 2
};

const int MAP_TEXTURE_SLOTS = 64;

const int MAP_CAMERAS = 5;
// A typed light count beyond this would fill memory with entities.
const int MAX_LIGHTS_PER_AXIS = 16;

// A save gathers the map's text in blocks of this many bytes (128 KB), each handed to a writer
// thread at the end of a brush or entity. Tests make it small, so that a small map crosses many
// block ends. Gives the size it replaces; saves only, never while one runs.
size_t Map_SetWriteBlock(size_t bytes);

class map {
public:
  map();
  // Frees every entity with its brushes, then the group table.
  ~map();
  map(const map&) = delete;
  map& operator=(const map&) = delete;

  int numentities;     // the world included
  int modified;
  char name[256];      // path of the map file
  Entity* world;
  Entity* current_entity;
  float new_mins[3];   // the box new brushes are made in
  float new_maxs[3];
  Entity entities;     // sentinel of the circular entity list
  Group* groups;
  float cameras[MAP_CAMERAS][3];
  int current_camera;
  // The current camera's index, 0 when the stored one is out of range.
  int cameraIndex() const { return current_camera >= 0 && current_camera < MAP_CAMERAS ? current_camera : 0; }
  float camera_angles[MAP_CAMERAS][3];
  unsigned char region;
  SetBrush* region_brush;  // owned
  texWad** wads;       // MAP_TEXTURE_SLOTS slots naming the texture collections the map uses
  int numwads;
  // The texture set the texture store builds from the sources: sorted, one record a name.
  texInfo_t** texture_list;
  int texture_count;
  texInfo_t** favorites;      // 10 places, tex_numfav of them used
  texInfo_t** frequents;      // 10 places, tex_numfrq of them used
  char** favorite_names;      // from the map file; new[] strings
  int favorite_count;
  int map_type;        // the game the map is for, as its file stores it (game_id_t)
  Clipper clipper;
  char current_texture[64] = {};  // the texture chosen in the texture window for this map
  char current_texdir[64] = {};   // its Quake 2 directory
  undoinfo_s* undo;    // the one undo record, null when there is none
  // The picks' grids of brush bounds: made by the first pick, then kept in step by the lists.
  PickIndex* pick_index = nullptr;
  PickIndex* pickIndex();
  // The pick index while some brush anywhere is selected, else null: with nothing selected the
  // selection queries answer without building it.
  PickIndex* selectionIndex();
  // The reader left out part of the file (bad lines, or fields this game's face lines do not
  // hold): saving over the file asks first. `partial_note` says what, for that question.
  bool partial = false;
  char partial_note[400] = {};

  // Undo: the record taken before a change (undo_mode_t), a copy of the document for it, and the restore
  // of m's record (replacement receives the restored document of a whole-map record, else null).
  // Undo is true when only selected brushes changed: each one it put back is selected, and so
  // was each one it took out, so the picture of the unselected brushes stands.
  void saveForUndo(const char* label, undo_mode_t mode);
  // Whether saveForUndo in that mode takes no record for the size of the selection (the
  // nothresholdundo setting).
  bool refusesRecord(undo_mode_t mode);
  map* undoCopy();
  // Makes a copy taken by undoCopy before a change the whole-map record (owning it).
  void keepUndoCopy(map* copy, const char* label);
  bool Undo(map* m, map** replacement);
  void undoGetRest(map* copy);
  void RemoveUndo();

  // Every face drops its cached texture record, so the next drawing looks it up again.
  void UnloadTextures();

  // Fills a freshly constructed document as an empty level.
  // An empty map for `game`: the world alone, with the default wads.
  void newMap(game_id_t game);
  // The game whose face lines every writer and search of the map follows: the run's. The type the
  // file's header gave (map_type) is only kept and written back.
  game_id_t game() const;

  // The .map file: read a whole level, merge one in, write it (the editor's header or not, every
  // brush or only the selected ones). Each reports its own failures; false then.
  // A read takes the face lines of the game given, or of the run's game.
  bool readMapFile(const char* path, game_id_t game);
  bool readMapFile(const char* path);
  bool mergeMapFile(const char* path, game_id_t game);
  bool mergeMapFile(const char* path);
  // The face lines are those of the map's own game, or of `game` where it is given.
  bool writeMapFile(const char* path, map_header_t header, map_brushes_t selectedOnly);
  // The same; when the target does not open, the save chooser offers another name, which then
  // replaces `path` (room for 256 characters).
  bool writeMapFile(char* path, map_header_t header, map_brushes_t selectedOnly, game_id_t game);
  bool writeMapFile(char* path, map_header_t header, map_brushes_t selectedOnly) {
    return writeMapFile(path, header, selectedOnly, game());
  }
  // Export maps for the compile tools (mapexport.cpp): plain maps without the editor's comments.
  // One group (-1: every visible group) into a file the user chooses.
  void groupExport(int group);
  void groupExportWrite(FILE* f, Entity* e, int group);
  // The selection (EXPORT_SELECTION) or the region (EXPORT_REGION), with the six walls when
  // chosen and a player start when the part holds none (a selection's at its centre).
  void exportWrite(FILE* f, const exportopts_s& options);
  // The number of brushes (not point entities' boxes) that export would write.
  int exportedBrushCount(int mode);
  // The six walls round sb_mins..sb_maxs, gridsize thick.
  void writeBox(FILE* f, const char* wallTexture, const char* topTexture, const char* bottomTexture);
  // Whether an entity belongs in an export: the world with walls; else, mode 1, a drawable,
  // selected brush; mode 0, a brush the region does not hide; any other mode, any brush.
  int getVisibility(Entity* e, int walls, int mode);
  void writeSelected(FILE* f, Entity* e);
  Entity* findPlayerStart();
  Entity* findWorldSpawn();

  // Entity list. A linked entity given to addObject is refused with a report and left alone.
  void addObject(Entity* e);
  // The same at the tail of the list: the map reader keeps the file's order.
  void appendObject(Entity* e);
  void removeObject(Entity* e);
  bool lookForEntity(Entity* e);
  // Deletes the invalid brushes and then the entities that lost their last brush (not the world).
  void cleanUpInvalidObjects();

  // Selection queries; a null current entity is first set to the world.
  SetBrush* selectedBrush();
  // The selected drawn brushes in visiting order, what the commands on the selection act on;
  // while no brush at all is selected, found without building the pick index.
  void chosenBrushes(std::vector<pickcandidate_t>& out);
  int numSelected();
  int numSelectedTotal();
  int numBrushes();
  // The mean centre of the drawable, selected brushes into sb_ctr.
  void getSelectedCenter();
  void getCenter(float* out);
  // 0: each selected brush snaps its axial planes, 1: its plane points; point entities move
  // their box centres onto the grid when the user agrees.
  void snapSelected(int mode);
  // The numbered brush operations (PM_ codes) over the drawable selected, drawable unselected,
  // drawable, or all brushes. An unknown code is reported once per visited brush.
  void makeSelectedPerform(int code);
  void makeUnselectedPerform(int code);
  void makeAllPerform(int code);
  void makeGlobalPerform(int code);
  // With exactly one selected brush: a box of its plan extent from -4032 to 4032 (tall), 0 to 16
  // (short) or its bottom and the height (sized) takes its place in the world, selected.
  void tallBrush();
  void shortBrush();
  void sizeBrush(int height);
  // The selected brushes of the current entity cut out of its other brushes, which give way to
  // their pieces outside every cutter; the cutters stay, selected.
  void subtractSelection();
  // Turns the selection by sel_x, sel_y, sel_z about its grid-snapped centre.
  void transformSelection();
  // The drawable selected brushes into a plan view's layer (views), at most max when positive;
  // the group table is not used.
  void makeSelectedXYDraw(HDC__* dc, int view, int max, Group* groups);
  // The 3D view's orientation control over the picture (views): drawn with GDI into a DC, or in
  // OpenGL in window coordinates; and the OpenGL brightness veil.
  void DrawOrientation(HDC__* dc);
  void glDrawOrientation();
  void glBrightness();
  // Every brush's drawable flag again from the filters, its group's visibility and the region.
  void UpdateMapVisibility();
  // The brushes of groups a and b exchange their group numbers.
  void groupSwap(int a, int b);

  // Picking from the plan views (pick.cpp). A ray runs from p to q through the whole world; h
  // and v are the view's horizontal and vertical axes, plan the pointer's position on them.
  // Selecting by ray or centre fills the hit list and does not mark the map modified; it turns
  // the selection of the brush it returns (null for none) and, where it makes another entity
  // current, may deselect every other brush.
  void getMouseObject(mouseobject_t* mo, float* p, float* q, float* plan, int viewType, int h, int v);
  SetBrush* grabRay(float* p, float* q);
  SetBrush* selectRay(float* p, float* q, bool entitiesFirst);
  SetBrush* selectKnob(float* p, float* q, int h, int v, bool entitiesFirst);
  void setTextureRay(float* p, float* q, bool wholeBrush);
  // Links the current entity to the one under the ray by its "target" key; true when linked.
  bool entityConnect(float* p, float* q);
  // Also flags the faces that an edge drag from a to b moves.
  int countSelectedBrushesWithEdge(float* a, float* b);

  // The selection as a whole (mapselection.cpp): a new map of copies replacing *dest, with the
  // links among the copies renamed t0, t1, ...; the current camera turned towards the selection;
  // the current entity taken from the selection.
  void copySelection(map** dest, bool withWindings);
  bool lookAtSelection(bool force);
  void UpdateCurrent();
  // The fixed quarter turns and mirrors of the selection about its grid-snapped centre; only the
  // brushes of a brush entity move (mapselection.cpp).
  void rotate_x();
  void rotate_y();
  void rotate_z();
  void flip_x();
  void flip_y();
  void flip_z();
  static void swapvectors(float* a, float* b);
  // The one selected brush of the current entity as a box: it goes, and the unselected drawable
  // brushes inside it (or touching it) are selected; or it becomes the region brush.
  void selbox(int code);
  void selectCompletelyInside();
  void selectPartiallyInside();
  void makeRegionBrush();
  void makeRegionBrushPartial();
  // The pair on every entity but the world with a drawable selected brush; a class or link key
  // is asked about first.
  void GlobalSetKey(const char* key, const char* value);
  // Every entity's class looked up again by its class name, after the class list was rebuilt.
  void lookUpClasses();

  // The clipboard and new entities (mappaste.cpp): the clipboard map's contents added, moved by
  // the clone deltas; the selection duplicated in place; the selection made an entity of the
  // class the entity window offers.
  void pasteSelection();
  void cloneSelection();
  void makeEntity();

  // Rooms and extrusion (maproom.cpp): walls of the wall thickness around the one selected brush,
  // box-wise or face-wise, and a new brush grown out of its current face.
  void makeRoom();
  void extrudeRoom();
  void extrudeFace();

  // Selects the brushes of every entity whose class, key or value matches (case ignored); the
  // last match becomes current (mapselectvalue.cpp).
  void selectByEntityKeyValue(bool byClass, bool byKey, bool byValue, const char* className, const char* key,
                              const char* value);
  // Gives every searched face named `find` the name `replace` (Quake 2: "dir/name", both
  // parts compared); the number of faces changed (mapreplace.cpp).
  int replaceTexture(const char* find, const char* replace);

  // Searches over the drawable brushes of the brush entities (mapsearch.cpp). The surface kind of
  // a face: Quake 2 its contents; else 1 clip, 2 lava, 3 slime, 4 other liquid, 5 sky, 0 other.
  int MixFilter(const texturedef_s* td);
  // The selection replaced by the brushes whose faces mix kinds, or that have a face of that
  // texture name (any case, any directory); their number.
  int MixedFaceSearch();
  int TextureSearch(const char* name);
  // The brushes with a face of that texture ("dir/name" in Quake 2) added to the selection; the
  // number added.
  int selectByTexture(const char* name);
  // Quake 2 only: the detail contents bit set or cleared on every face of the selected brushes,
  // as one undo step.
  void SetDetail(bool on);
  void AddDetail() { SetDetail(true); }
  void RemoveDetail() { SetDetail(false); }
  // Every brush of every entity read as number n selected, hidden ones too; how many.
  int selectBrushNumber(int n);

  // Turns the selection by whole degrees about origin, keeping the textures of locked brushes in
  // place on their faces (maprotate.cpp).
  void rotateBrushOrg(int roll, int pitch, int yaw, float* origin);

  // Construction from the box of one seed brush (mapconstruct.cpp, mapsolids.cpp). The new
  // brushes are selected; the seed goes only once at least one valid brush took its place, and
  // only an applying call marks the map modified. Stairs give the step height; wedge and arch 0
  // when built, 1 when not (arch: seed too low), 2 without one selected seed.
  int makeStairs(Entity* owner, SetBrush* seed, int apply, int type, int steps, int width, int gap,
                 int goingDown, int onXAxis, float turns, int centreDistance);
  int makeWedge(Entity* owner, SetBrush* seed, int apply, int axis, bool flip);
  int makeArch(Entity* owner, SetBrush* seed, int apply, int stones, int onXAxis, int postWidthPercent,
               int rectangularTop);
  // The solids replace the single selected brush with brushes in the world; each gives the
  // number of brushes made (0: nothing was made and the seed stays).
  int makeSphere(int horizontalStrips, int verticalStrips, int innerRadius, int outerRadius, int boundsFromSeed,
                 int innerPercent);
  int makeCylinder(int sides, int strips, int innerRadius, int outerRadius, int boundsFromSeed, int innerPercent,
                   int changeAlignment);
  int makeNSided(int sides, int radius, int changeAlignment, int boundsFromSeed);
  int makePyramid(int sides, int radius, int height, int changeAlignment, int boundsFromSeed);
  // The selection turned by whole degrees, or scaled, about its grid-snapped centre
  // (maptransform.cpp); the scale gives the number of brushes that came out invalid and went.
  void rotateBrush(int roll, int pitch, int yaw);
  int scaleBrush(float sx, float sy, float sz);
  // The single selected brush gives way to a grid of light entities filling its box, at most
  // MAX_LIGHTS_PER_AXIS along each axis (maplights.cpp).
  void makeLights(int nx, int ny, int nz, int lightValue, const char* className);

  Entity* currentEntity() { return current_entity; }
  void setCurrentEntity(Entity* e);
  float currentMinZ(int axis) { return new_mins[axis]; }
  float currentMaxZ(int axis) { return new_maxs[axis]; }
  void setCurrentMinZ(const float* v);
  void setCurrentMaxZ(const float* v);
  void MoveEyePosition(const float* point, int flag);

private:
  void linkEntity(Entity* e, Entity* after);
  bool hasBrushToSave();
  bool writeMapTo(const char* path, map_header_t header, map_brushes_t selectedOnly, game_id_t game, bool* opened);
  void ensureCurrent();
  void walk(int code, int which, const char* unknown);
  SetBrush* pickSelect(float* p, float* q, int h, int v, bool entitiesFirst, bool byCentre);
  void makeCurrentBySelection(Entity* e);
  void makeRegion(int code, const char* label);
  void fixedTurn(float* a, float* b, int mirrorAxis);
};

// The operands of the per-brush steps, set by the caller before a run.
extern float sb_ctr[3];         // selection centre sum (pivot of transforms)
extern int BBoxCount;
extern float sb_translate[3];   // move vector
extern float sel_x[3], sel_y[3], sel_z[3];  // rows of the transform matrix
extern float sb_mins[3], sb_maxs[3];        // bounds gathered by addToBBox
extern Entity* sb_newowner;     // target entity of moveToEntity
extern float select_min[3], select_max[3];  // selection box
extern int select_deselect;     // the box selects clear the selection of brushes outside it
extern float sb_floor_dir;      // 1: search the floor upwards, else downwards
extern float sb_floor_dist;
// The piece split off by a split is selected.
extern bool splitSelect;

// Operation codes of the brush walkers.
enum {
  PM_DESELECT = 0, PM_ADDTOBBOX, PM_TRANSFORM, PM_FLIPNORMALS, PM_MOVETOENTITY, PM_DELETE,
  PM_SELECTCOMPLETE, PM_SELECTPARTIAL, PM_CARVE, PM_TRANSLATE, PM_FEETTOFLOOR, PM_SELECT,
  PM_CAMERARENDER, PM_SPLIT, PM_FILTER, PM_CLOSESTRENDER, PM_REGION, PM_REGIONPARTIAL,
  PM_CALCWINDINGS, PM_UNREGION, PM_LOCK = 98, PM_UNLOCK = 99,
};

// The nearest multiple of the gridsize setting, halves away from zero.
int snapToGrid(float v);
// The map of the current slot while a map is open; null otherwise.
map* CurrentMap();
// The current map while one is open, or null: where a command on the map starts.
map* OpenMap();
// The clipboard map: replaced by each copy, read by paste; null before the first copy.
extern map* copymap;
