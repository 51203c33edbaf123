// modelui.h -- the map model's seam to the subsystems that own windows and the texture store.
// The Win32 file forwards to the owners' declared functions; the native (sanitizer and fuzzer)
// build has no windows, no map slots and no texture store.
#pragma once
#include "core/game.h"

class Entity;
class SetBrush;
class map;
struct face_s;
struct texturedef_s;
struct texWad;
struct texInfo_t;

// The texture window's current definition; false (out untouched) without a texture window.
bool ModelUI_CurrentTextureDef(texturedef_s* out);
// The texture window takes a face's definition as its current one.
void ModelUI_SetTextureDef(texturedef_s* td);
// Marks a face transparent or sky from its texture definition.
void ModelUI_UpdateTextureTransFlags(face_s* f);
// The loaded texture collection of that name, or a new one loaded from path for that game; null
// without a texture store.
texWad* ModelUI_TextureSource(const char* name, const char* path, game_id_t game);
// Rebuilds the map's texture set.
void ModelUI_SetUpMap(map* m);
// The same for a map read to be shown: the texture window is drawn when it changes to the map.
void ModelUI_SetUpMapToShow(map* m);
// Quake 2: the map's used-texture collection built from its faces, appended to its slots; the
// set is not rebuilt.
void ModelUI_AddUsedSet(map* m);
// Contents, flags and value of the texture in the map's set, and the directory (or wad) it came
// from; false when the set lacks it.
bool ModelUI_TextureAttributes(map* m, const char* name, const char* dir, int* attributes, char* source,
                               int size);
// Quake 2: the loaded collection of a texture directory, or a new one loaded from the pak file or
// from the texture folder; null without a texture store.
texWad* ModelUI_TextureDirectory(const char* name, bool fromPak);
// The texture window shows the map's set.
void ModelUI_ChangeToMap(map* m);
// Drops the animation chain that the texture store attached to a texture of a map's set.
void ModelUI_ReleaseAnimationChain(texInfo_t* t);
// The name of a texture and of its source, as the map file's favourites line gives them.
const char* ModelUI_TextureName(const texInfo_t* t);
const char* ModelUI_TextureSourceName(const texInfo_t* t);
// The entity window shows the current map's current entity.
void ModelUI_CurrentEntityChanged();
// An entity's pairs changed under the entity window: it shows them again when it shows that entity.
void ModelUI_EntityPairsChanged(Entity* e);
// The brush last picked in the 3D view; null when none.
SetBrush* ModelUI_PickedBrush();
// The group window reloads the current map's groups.
void ModelUI_GroupsChanged();
// The row chosen in the group window; -1 while there is none.
int ModelUI_CurrentGroup();
// The plan views' shared eye point, set and read.
void ModelUI_SetEye(const float* point);
void ModelUI_Eye(float* out);
// The depth axis (0 x, 1 y, 2 z) of the current plan view; -1 when there is none.
int ModelUI_PlanDepthAxis();
// The new-brush base and height on the current plan view's depth axis, in the status bar,
// while the plan views exist.
void ModelUI_ShowNewBrushBox(const float* mins, const float* maxs);
// One brush in the software 3D view's pass (counted in its brush count), and its picking test.
void ModelUI_CameraRender(SetBrush* b);
void ModelUI_ClosestRender(SetBrush* b);
// A progress text drawn straight into the 3D view's window at (x, y), while it exists.
void ModelUI_CameraViewText(int x, int y, const char* text);
// The game palette entry nearest to a colour among first..last (the texture store's match).
int ModelUI_BestColor(int r, int g, int b, int first, int last);
