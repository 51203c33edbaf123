// modelui_win32.cpp -- the map model's calls into the frame, the windows and the texture store.
#include "model/modelui.h"
#include "app/frame.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "app/splash.h"
#include "core/settings.h"
#include "textures/texcolor.h"
#include "textures/texwindow.h"
#include "toolkit/wstatus.h"
#include "ui/group.h"
#include "ui/keypair.h"
#include "views/editwin.h"
#include "views/render.h"
#include "views/xyview.h"
#include <cstdio>
#include <cstring>

// The map model reaches the texture, group, key and view windows through these free functions,
// most of which forward a single call. The windows are globals that may be null, so a function
// that needs one tests it first and otherwise does nothing or returns false, null or -1. The eye
// position and the picked brush need no window: they are read and written straight in the views'
// globals.
bool ModelUI_CurrentTextureDef(texturedef_s* out) {
  if (!texWindow) return false;
  texWindow->getTextureDef(out);
  return true;
}

void ModelUI_SetTextureDef(texturedef_s* td) {
  if (texWindow) texWindow->setTextureDef(td);
}

void ModelUI_UpdateTextureTransFlags(face_s* f) {
  UpdateTextureTransFlags(f);
}

texWad* ModelUI_TextureSource(const char* name, const char* path, game_id_t game) {
  return texWindow ? texWindow->UseWad(name, path, game) : nullptr;
}

void ModelUI_SetUpMap(map* m) {
  if (texWindow) texWindow->SetUpMap(m);
}

void ModelUI_SetUpMapToShow(map* m) {
  if (texWindow) texWindow->SetUpMap(m, false);
}

void ModelUI_AddUsedSet(map* m) {
  if (texWindow) texWindow->AddUsedSet(m);
}

// `attributes` needs room for three ints, filled in the order contents, flags, value. When the
// texture is not found, neither output is written.
bool ModelUI_TextureAttributes(map* m, const char* name, const char* dir, int* attributes, char* source,
                               int size) {
  texInfo_t* t = texWindow ? texWindow->GetTextureByName(m, name, dir) : nullptr;
  if (!t) return false;
  attributes[0] = t->q2_contents, attributes[1] = t->q2_flags, attributes[2] = t->q2_value;
  snprintf(source, size, "%s", t->source_name);
  return true;
}

texWad* ModelUI_TextureDirectory(const char* name, bool fromPak) {
  return texWindow ? texWindow->UseDirectory(name, fromPak) : nullptr;
}

void ModelUI_ChangeToMap(map* m) {
  if (texWindow) texWindow->ChangeToMap(m);
}

void ModelUI_ReleaseAnimationChain(texInfo_t* t) {
  ReleaseAnimationChain(t);
}

const char* ModelUI_TextureName(const texInfo_t* t) { return t->name; }
const char* ModelUI_TextureSourceName(const texInfo_t* t) { return t->source_name; }

void ModelUI_CurrentEntityChanged() {
  if (kpWindow) kpWindow->newCurrentEntity(false);
}

// Only the current entity of the open map is redrawn; a change to another entity leaves the window
// alone.
void ModelUI_EntityPairsChanged(Entity* e) {
  map* m = set.map_open ? CurrentMap() : nullptr;
  if (kpWindow && m && m->currentEntity() == e) kpWindow->drawSelf();
}

SetBrush* ModelUI_PickedBrush() {
  return REN_bestBrush;
}

void ModelUI_GroupsChanged() {
  if (groupWindow) groupWindow->RedrawReload();
}

int ModelUI_CurrentGroup() { return groupWindow ? groupWindow->CurrentGroup() : -1; }

void ModelUI_SetEye(const float* point) {
  for (int i = 0; i < 3; i++) xy_eye[i] = point[i];
}

void ModelUI_Eye(float* out) {
  for (int i = 0; i < 3; i++) out[i] = xy_eye[i];
}

// The index is checked against the count on each call, so with no plan view open (count 0) even
// index 0 gives null.
static TXYViewWindow* CurrentPlanView() {
  if (!xyWindow || set.xy_current < 0 || set.xy_current >= set.xy_count) return nullptr;
  return xyWindow[set.xy_current];
}

int ModelUI_PlanDepthAxis() {
  TXYViewWindow* view = CurrentPlanView();
  return view ? view->axisDepth : -1;
}

// Both ends are cut to whole units before the subtraction: 16.5 to 48.9 along the depth axis shows
// base 16 and height 32, not 32.4.
void ModelUI_ShowNewBrushBox(const float* mins, const float* maxs) {
  TXYViewWindow* view = status ? CurrentPlanView() : nullptr;
  if (!view) return;
  int a = view->axisDepth;
  XY_ShowBaseHeight((int)mins[a], (int)maxs[a] - (int)mins[a], true);
}

// The count goes up once per call, whatever the brush draws.
void ModelUI_CameraRender(SetBrush* b) {
  b->CameraRenderSelf();
  brushCount++;
}

void ModelUI_ClosestRender(SetBrush* b) {
  b->ClosestRenderSelf();
}

void ModelUI_CameraViewText(int x, int y, const char* text) {
  if (!editWindow || !editWindow->hwnd) return;
  HDC dc = GetDC(editWindow->hwnd);
  if (!dc) return;
  // The previous font goes back before the DC is released, so set.hFont is not left selected in
  // it.
  HGDIOBJ oldFont = set.hFont ? SelectObject(dc, set.hFont) : nullptr;
  SetTextColor(dc, set.color_foreground);
  SetBkColor(dc, set.color_background);
  TextOutA(dc, x, y, text, (int)strlen(text));
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(editWindow->hwnd, dc);
}

int ModelUI_BestColor(int r, int g, int b, int first, int last) {
  return BestPaletteColor(set.palette, r, g, b, first, last);
}
