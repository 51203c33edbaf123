// modelui_native.cpp -- the native (sanitizer and fuzzer) build has no windows and no texture
// store: nothing is shown, no texture is known, the eye stays at the origin.
#include "model/modelui.h"

// Stateless stubs that satisfy the map model's calls: setters drop their arguments and queries
// give a fixed answer, so nothing set can be read back. The false returned here makes
// map::setTextureRay leave before it marks the map modified or touches a brush.
bool ModelUI_CurrentTextureDef(texturedef_s*) { return false; }
void ModelUI_SetTextureDef(texturedef_s*) {}
void ModelUI_UpdateTextureTransFlags(face_s*) {}
texWad* ModelUI_TextureSource(const char*, const char*, game_id_t) { return nullptr; }
void ModelUI_SetUpMap(map*) {}
void ModelUI_SetUpMapToShow(map*) {}
void ModelUI_AddUsedSet(map*) {}
// Neither attributes nor source is written, so a caller may read them only after true.
bool ModelUI_TextureAttributes(map*, const char*, const char*, int*, char*, int) { return false; }
texWad* ModelUI_TextureDirectory(const char*, bool) { return nullptr; }
void ModelUI_ChangeToMap(map*) {}
void ModelUI_ReleaseAnimationChain(texInfo_t*) {}
const char* ModelUI_TextureName(const texInfo_t*) { return ""; }
const char* ModelUI_TextureSourceName(const texInfo_t*) { return ""; }
void ModelUI_CurrentEntityChanged() {}
void ModelUI_EntityPairsChanged(Entity*) {}
SetBrush* ModelUI_PickedBrush() { return nullptr; }
void ModelUI_GroupsChanged() {}
int ModelUI_CurrentGroup() { return -1; }
void ModelUI_SetEye(const float*) {}
void ModelUI_Eye(float* out) { out[0] = out[1] = out[2] = 0; }
// Zero would mean the x axis, so the lack of a view needs -1.
int ModelUI_PlanDepthAxis() { return -1; }
void ModelUI_ShowNewBrushBox(const float*, const float*) {}
void ModelUI_CameraRender(SetBrush*) {}
void ModelUI_ClosestRender(SetBrush*) {}
void ModelUI_CameraViewText(int, int, const char*) {}
int ModelUI_BestColor(int, int, int, int, int) { return 0; }
