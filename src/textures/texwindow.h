// texwindow.h -- the texture store and browser window `TTextureWindow` (`texWindow`): the loaded
// texture sources with their loaders, the per-map sets, and the browser that shows them.
#pragma once
#include "core/game.h"
#include "texture.h"
#include "texlayout.h"
#include "toolkit/placement.h"
#include "toolkit/tcwindow.h"
#include "toolkit/wutil.h"

class WCombo;

// The texture store and the browser window in one object. The store half needs no window: it
// works as well before the window exists (and in tests that never make one).
class TTextureWindow : public TCWindow, public WindowPlacement {
public:
  explicit TTextureWindow(HWND parent = nullptr, const char* caption = "Textures");
  ~TTextureWindow() override;
  TTextureWindow(const TTextureWindow&) = delete;
  TTextureWindow& operator=(const TTextureWindow&) = delete;

  // Lookup.
  // The texture of that name in m's set, or null; a Quake 2 directory picks among textures of
  // one name from several directories.
  texInfo_t* GetTextureByName(map* m, const char* name, const char* dir = nullptr);
  // A new per-face record for the name from the map being drawn; the badtex copy when unknown.
  qtexture_s* GetQTexture(const char* name, const char* dir = nullptr);
  texWad* QueryWadLoaded(const char* name);
  void FreeTextures(texWad* w);

  // The name hash of the used-texture scanner.
  int GetHashValue(const char* name, const char* dir);
  pakentry_s* SearchHash(const char* name, const char* dir, texture_hash** table);
  void AddToHash(const char* name, const char* dir, texture_hash** table);
  void AddToHashPak(const char* name, const char* dir, const pakentry_s* e, texture_hash** table);

  // Palette matching and derived images.
  int BestColor(const unsigned char* palette, int r, int g, int b, int first, int last);
  unsigned long long TranslateColors(int count, const unsigned char* palette, int step,
                                     const unsigned char* pixels, int n);
  int GetRandomFlat();
  int AveragePixels(int n);
  void CalcGLBits(texInfo_t* t, const unsigned char* palette, int step);
  void CreateSkyBits(int w, int h, sky_s* sky, void* out);
  void CreateWaterBits(int w, int h, sky_s* sky, void* out);

  // The steps every loader shares: finish a record that has its name, size and pixels and
  // insert it into the current source; then list the filled source.
  void CompleteTexture(texInfo_t* t);
  // Show a finished record and insert it into the current source in name order.
  void InsertTexture(texInfo_t* t);
  void ListCurrentSource();
  // Make a source's empty list between its two sentinels.
  static void InitSourceList(texWad* w);

  // The per-map texture set: a new source linked in as the current one and loaded; the set of
  // a map's sources rebuilt, and drawn unless the window changes to the map next.
  void AddWad(texWad* source, const char* name, const char* path, game_id_t game);
  void SetUpMap(map* m, bool draw = true);
  // The loaded source of that name, or a new one loaded from path for that game.
  texWad* UseWad(const char* name, const char* path, game_id_t game);
  // Quake 2: the loaded source of a texture directory, or a new one loaded from the pak file or
  // from the texture folder.
  texWad* UseDirectory(const char* name, bool fromPak);
  // The map's used-texture set scanned again and appended to its slots; its set is not rebuilt.
  void AddUsedSet(map* m);
  // The map's used-texture set scanned again, then its set rebuilt.
  void ScanInUse(map* m);
  // Remove a source from every open map and from the store, and free it.
  void UnloadWad(const char* name, bool verbose);
  // One texture ("dir/name") that m names but its set lacks, loaded into its used-texture set.
  texInfo_t* TryLoadTextureWal(map* m, const char* fullName);

  // Wad files.
  bool CheckWad(char* path);
  void LoadTextures(char* path, int showProgress);
  void CreateFakeWad(char* path);

  // Quake 2 .wal textures: one texture directory of a pak, one on disk, the textures a map
  // uses (disk before pak), and a pak's textures as a name hash.
  void LoadPakDirectory(const char* dir, const char* pakPath);
  void LoadTextureDirectory(const char* texturePath, const char* dir);
  void LoadTexturesInUse(const char* texturePath, map* m);
  void GatherPakTextures(const char* pakPath, texture_hash** table);
  // The file texturePath\dir\base.wal as a record of the current source, or null.
  texInfo_t* LoadWalFile(const char* texturePath, const char* dir, const char* base, int index);

  // ------------------------------------------------------------ the window
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // "[Texture - %s]", "[Texture/QII- %s]" for Quake 2.
  void SetCaption(const char* text) override;
  // Minimises instead of closing until the program shuts down.
  bool CanClose() override;
  const char* WP_WindowName() override { return "Texture"; }
  HWND WP_GetHwnd() override { return hwnd; }

  void SetupWindow();
  void CalcFF();
  void CalcMetrics();
  void UpdateScrollbar(bool setPosition, bool apply);
  // The cell size from the thumbnail size and the names setting.
  void CalcCell();
  void ConstructMemDC();
  void RemoveMemDC();
  void ClearContents();
  // After a layout change: memory pictures rebuilt for the new metrics, then a full redraw.
  void Rebuild();

  // ------------------------------------------------------------ drawing
  void RedrawClient(HDC dc);
  void EvEraseBkgnd(HDC dc);
  static void GetTextureDisplayRects(int x, int y, RECT* src, RECT* dst, texInfo_t* tex,
                                     int cellW, int cellH);
  void RedrawFavorite();
  void RedrawFrequent();
  void RedrawContents();
  void DrawCells(map* m);
  void Paint();
  void EvSize(int width, int height);
  // Each texture drawn at the window's top-left corner as it loads.
  void PreviewTexture(texInfo_t* t);
  // Layout commands.
  void ToggleNames();
  void ToggleFav();
  void ToggleFrq();
  void ToggleStretch();
  void TDButton();
  void TUButton();
  void SetWH();
  void ToggleSmalls();

  // ------------------------------------------------------------ selection and mouse
  bool WasTextureClicked(POINT* p, int* index, map* m);
  void Select(int index, bool scroll);
  void SelectFF(HDC dc);
  void ZoomTexture(POINT* p);
  void EvMouseMove(unsigned flags, POINT* p);
  void EvLButtonDown(unsigned flags, POINT* p);
  void EvLButtonUp(unsigned flags, POINT* p);
  void EvLButtonDblClk(unsigned flags, POINT* p);
  void EvRButtonDown(unsigned flags, POINT* p);
  void MouseWheel(WPARAM wParam, LPARAM lParam);
  void EvCBNSelChange();
  void PickListed(map* m, int k);
  void ChangeTexture();
  void ChangeToMap(map* m);
  void SelectAll();
  void DeselectAll();
  void SelectUsed();
  int NumSelected();
  void CalcFrequents();
  void CalcUsage();
  // The index of a texture in the current map's set; -1 when absent.
  int IndexOf(texInfo_t* t);
  // Texture k of the current set becomes current in every place that shows it.
  void MakeCurrent(texInfo_t* t, int k);
  void ScrollTo(int k);
  // The context menu's command table; false for ids that are not the window's.
  bool Command(int id, int notify);
  void ShowContextMenu();

  // The name list at the window's top left and the tool-bar texture list.
  void ClearNameList();
  void InsertName(int position, const char* name);
  void SetNameText(const char* name);
  void RefillToolbarList(texWad* w);
  void ToolbarSelect(int index);
  // The tool-bar list forgets every record it holds (before records are freed).
  void ClearToolbarList();
  // The caption set and the own caption repainted.
  void SetWindowCaption(const char* text);

  // ------------------------------------------------------------ the current texture definition
  // The definition of a window that nothing has been picked in yet.
  void InitTextureDef();
  void getTextureDef(texturedef_s* out);
  void setTextureDef(texturedef_s* td);
  void GetEditBoxes();
  void SetEditBoxes();
  void NewCurrentTexture(texInfo_t* t);
  void ResetDefaults();
  void ResetButton();
  void SetShiftStep();
  void SetScaleStep();
  void SetRotateStep();

  // ------------------------------------------------------------ commands of other parts of the store
  // Loading and unloading sources, the image and clipboard commands and the wad writer.
  void ScanNewWad();
  void UnloadWad();
  void ScanNewWalFromPak(bool choose);
  void WadToWal();
  void ScanNewWalDirectory();
  void ScanNewTexture();
  void SaveSelected();
  // A texture of the region w x h at (x, y) of the 3D view's picture (one index, or blue, green
  // and red bytes, per pixel; rows `stride` pixels apart) into `source`, made current.
  void AddToWad(texWad* source, const char* name, const unsigned char* image, int stride, int, int x, int y,
                int w, int h);
  // The frame's reload of the current map's used textures, reported.
  void ScanInUseCommand();
  void CopyImageClipboard();
  void PasteFromClipboard();
  void CopyToClipboard();
  void FakeSave();
  void ClickglZekSettings();

  // ------------------------------------------------------------ animation
  void StartAnimation();
  void StopAnimation();
  void EvTimer(unsigned id);
  void RedrawAnimated();

  // The combo box of the window's texture names, and its control id.
  enum { NAME_LIST_ID = 326 };
  WCombo* name_list = nullptr;
  WScroll scroll{nullptr};
  HDC grid_dc = nullptr;
  HBITMAP grid_bitmap = nullptr;
  HDC strip_dc = nullptr;
  HBITMAP strip_bitmap = nullptr;
  RECT grid_rect = {};
  RECT strip_rect = {};
  int built_width = -1, built_height = -1;
  texInfo_t* right_clicked = nullptr;
  int mouse_mode = 0;          // 0 idle, 1 left button held, 2 zooming
  int press_x = 0;
  int pressed_texture = -1;
  int press_source = 0;        // 0 grid, 1 favourites, 2 frequents
  float last_zoom = 0;
  RECT fav_strip = {};
  RECT frq_strip = {};
  int grid_top = 0;
  char header_text[132] = {};
  texturedef_s* texdef = nullptr;
  int cell_width = 0, cell_height = 0;
  int normal_width = 0, normal_height = 0;
  int small_thumbs = 0;
  int saved_names = 0;
  int header_height = TEXWIN_HEADER;
  int row_count = 0;
  int top_row = 0;
  int visible_rows = 1;
  int columns = 1;
  // A full redraw is still due before Select draws its frames; Select's own full redraw runs.
  bool need_redraw = true, in_select = false;
  texWad* sources = nullptr;  // newest first; the sentinel source "None" stays last
  texWad* current = nullptr;  // the source the loaders fill
  qtexture_s* badtex = nullptr;
  int current_index = 0;
  int anim_tick = 0;
  float warp_amp_x = 4.0f, warp_amp_y = 4.0f;
  float warp_wavelength_x = 64.0f, warp_wavelength_y = 64.0f;
  int warp_phases = 16;
  float* warp_sin = nullptr;
  float* warp_cos = nullptr;
};

// One item of the browser's context menu as it is offered now.
struct texmenu_entry_t {
  char text[300];
  int id;
  bool checked;
  bool separator;
};
int TexMenu_Items(const TTextureWindow* w, texmenu_entry_t* out, int max);

// The map of the current slot, whether or not a map counts as open; null for an empty slot.
map* TexWin_SlotMap();
// A message in the status bar's message part, repainted at once.
void TexWin_Status(const char* text);

// The name a source is shown by: a used-texture set ("Use(...)") whole, a file or folder by its
// last path part.
const char* TexSet_SourceName(const texWad* w);
// The window's caption for a map: its sources' names joined by ";" (a used-texture set by its
// whole name); empty without sources.
void TexSet_SourceCaption(const map* m, char* out, size_t size);
// The OpenGL textures of a map's set made again (after the filter or the high-resolution
// settings change): the old ones deleted, the set uploaded anew, the faces' records dropped.
void TexSet_ReloadGL(map* m);

// The text a surface field shows for a definition.
void TexDef_FieldText(int field, const texturedef_s& td, char* out, size_t size);
// What a definition's alignment holds beyond the plain one (no shift, no rotation, scales 1), as
// "shift 8 0, rotate 45, scale 0.5 0.5"; false, and an empty text, when it is plain.
bool TexDef_AlignmentText(const texturedef_s& td, char* out, size_t size);
// One surface field's text read into the definition; true when an empty position field was
// given the text "0".
bool TexDef_ReadField(int field, char* text, size_t size, texturedef_s* td);
